// State of the engine and the plane operations that are not the step itself.
#include "core/engine/Planes.h"

#include "core/engine/PlaneLayout.h"
#include "core/engine/StepEngine.h"

#include <algorithm>
#include <cstring>

namespace Life {

Matr CurrentPlane;
Matr NextPlane;
std::uint32_t PlaneBytes = 0;

std::uint8_t CellSize = 10;
int PanelWidth = 100;
int StatusBarSpace = 15;
std::uint16_t FieldCols = 0;
std::uint16_t FieldRows = 0;
std::uint16_t FieldPixelWidth = 0;
std::uint16_t FieldPixelHeight = 0;

std::uint16_t SurviveSet = 12;
std::uint16_t BirthSet = 8;
std::int32_t Generation = 1;

namespace {

bool ownRulesValue = false;

inline bool BitOf(const Matr &plane, std::int64_t k)
{
    return (plane[static_cast<std::size_t>(k >> 3)] >> (k & 7)) & 1u;
}

inline void WriteBit(Matr &plane, std::int64_t k, std::uint8_t value)
{
    std::uint8_t &byte = plane[static_cast<std::size_t>(k >> 3)];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (k & 7));
    if (value == 1)
        byte |= bit;
    else if (value == 0)
        byte &= static_cast<std::uint8_t>(~bit);
}

} // namespace

std::int64_t CellBit(std::int32_t row, std::int32_t col)
{
    return FieldBit(FieldCols, row, col);
}

int GetCell(std::int32_t row, std::int32_t col)
{
    return BitOf(CurrentPlane, CellBit(row, col));
}

void SetCell(std::int32_t row, std::int32_t col, std::uint8_t value)
{
    if (value > 1)
        return;
    WriteBit(CurrentPlane, CellBit(row, col), value);
}

int GetNextCell(std::int32_t row, std::int32_t col)
{
    return BitOf(NextPlane, CellBit(row, col));
}

void SetNextCell(std::int32_t row, std::int32_t col, std::uint8_t value)
{
    WriteBit(NextPlane, CellBit(row, col), value);
}

bool PlaneEmpty()
{
    return AllZero(CurrentPlane.data(), CurrentPlane.size());
}

bool PlanesEqual()
{
    return CurrentPlane.size() == NextPlane.size() &&
           std::memcmp(CurrentPlane.data(), NextPlane.data(), CurrentPlane.size()) == 0;
}

bool HasLiveNeighbour(std::int32_t row, std::int32_t col)
{
    return GetCell(row - 1, col - 1) || GetCell(row - 1, col) || GetCell(row - 1, col + 1) ||
           GetCell(row, col - 1) || GetCell(row, col + 1) ||
           GetCell(row + 1, col - 1) || GetCell(row + 1, col) || GetCell(row + 1, col + 1);
}

bool EdgeStripEmpty()
{
    const std::uint8_t *plane = CurrentPlane.data();
    bool live = false;
    ForEachEdgeStripRun(FieldCols, FieldRows, [&](std::int64_t first, std::int64_t last) {
        live = live || AnyBitInRange(plane, first, last);
    });
    return !live;
}

void DropOffFieldCells()
{
    if (!EdgeStripEmpty())
        return;
    std::uint8_t *plane = CurrentPlane.data();
    ForEachMarginRun(FieldCols, FieldRows,
                     [plane](std::int64_t first, std::int64_t last) { ClearBitRange(plane, first, last); });
}

void ComputeNextPlane()
{
    StepCurrentToNext();
}

void CommitGeneration()
{
    CommitNextToCurrent();
}

void SetUpFieldSize(std::uint16_t cols, std::uint16_t rows)
{
    FieldCols = cols;
    FieldRows = rows;
    FieldPixelWidth = static_cast<std::uint16_t>(CellSize * cols);
    FieldPixelHeight = static_cast<std::uint16_t>(CellSize * rows);
    PlaneBytes = PlaneBytesForField(cols, rows);
    CurrentPlane.assign(PlaneBytes, 0);
    NextPlane.assign(PlaneBytes, 0);
    ResetStepEngine();
}

void SetUpFieldGeometry(int clientWidth, int clientHeight)
{
    // A client narrower than the strip, or a cell size of 0, gives an empty
    // field instead of a negative size wrapped round to a huge one.
    const int pitch = std::max<int>(CellSize, 1);
    const int cols = std::clamp((clientWidth - PanelWidth) / pitch, 0, 65535);
    const int rows = std::clamp((clientHeight - StatusBarSpace) / pitch, 0, 65535);
    SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
}

void SetOwnRules(bool ownRules)
{
    ownRulesValue = ownRules;
}

bool OwnRulesSelected()
{
    return ownRulesValue;
}

} // namespace Life
