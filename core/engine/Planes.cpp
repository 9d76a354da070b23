// State of the engine and the plane operations that are not the step itself.
#include "core/engine/Planes.h"

#include "core/engine/PlaneLayout.h"
#include "core/engine/StepEngine.h"

#include <algorithm>
#include <cstring>

namespace Life {

// The one engine state that every function below reads or writes: field size, both planes and the
// own-rules flag.
TEngineState Engine;

void ResetEngineState()
{
    Engine = {};
    // Runs after the reset, so the step engine restarts together with the emptied state.
    ResetStepEngine();
}

namespace {

inline bool BitOf(const Matr &plane, std::int64_t k)
{
    return (plane[static_cast<std::size_t>(k >> 3)] >> (k & 7)) & 1u;
}

inline void WriteBit(Matr &plane, std::int64_t k, std::uint8_t value)
{
    std::uint8_t &byte = plane[static_cast<std::size_t>(k >> 3)];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (k & 7));
    // Any value other than 0 or 1 leaves the bit as it is; SetCell filters those values out first,
    // but SetNextCell passes them through.
    if (value == 1)
        byte |= bit;
    else if (value == 0)
        byte &= static_cast<std::uint8_t>(~bit);
}

} // namespace

std::int64_t CellBit(std::int32_t row, std::int32_t col)
{
    // Example FieldCols=10, cell (1, 1): (1+7)*(10+16)+1+1 = 210.
    return FieldBit(Engine.FieldCols, row, col);
}

int GetCell(std::int32_t row, std::int32_t col)
{
    return BitOf(Engine.CurrentPlane, CellBit(row, col));
}

void SetCell(std::int32_t row, std::int32_t col, std::uint8_t value)
{
    if (value > 1)
        return;
    WriteBit(Engine.CurrentPlane, CellBit(row, col), value);
}

int GetNextCell(std::int32_t row, std::int32_t col)
{
    return BitOf(Engine.NextPlane, CellBit(row, col));
}

void SetNextCell(std::int32_t row, std::int32_t col, std::uint8_t value)
{
    WriteBit(Engine.NextPlane, CellBit(row, col), value);
}

bool PlaneEmpty()
{
    // Scans the whole plane, margins and outer rows included, not only the field.
    return AllZero(Engine.CurrentPlane.data(), Engine.CurrentPlane.size());
}

bool PlanesEqual()
{
    // The size test comes first, so memcmp never reads past the shorter plane.
    return Engine.CurrentPlane.size() == Engine.NextPlane.size() &&
           std::memcmp(Engine.CurrentPlane.data(), Engine.NextPlane.data(), Engine.CurrentPlane.size()) == 0;
}

bool HasLiveNeighbour(std::int32_t row, std::int32_t col)
{
    // Reads CurrentPlane only, and stops at the first live neighbour it finds.
    return GetCell(row - 1, col - 1) || GetCell(row - 1, col) || GetCell(row - 1, col + 1) ||
           GetCell(row, col - 1) || GetCell(row, col + 1) ||
           GetCell(row + 1, col - 1) || GetCell(row + 1, col) || GetCell(row + 1, col + 1);
}

bool EdgeStripEmpty()
{
    const std::uint8_t *plane = Engine.CurrentPlane.data();
    bool live = false;
    ForEachEdgeStripRun(Engine.FieldCols, Engine.FieldRows, [&](std::int64_t first, std::int64_t last) {
        // Once a run is live, the || skips AnyBitInRange for the remaining runs.
        live = live || AnyBitInRange(plane, first, last);
    });
    return !live;
}

void DropOffFieldCells()
{
    // While any edge-strip cell lives, the margin is left untouched.
    if (!EdgeStripEmpty())
        return;
    std::uint8_t *plane = Engine.CurrentPlane.data();
    ForEachMarginRun(Engine.FieldCols, Engine.FieldRows,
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
    Engine.FieldCols = cols;
    Engine.FieldRows = rows;
    Engine.PlaneBytes = PlaneBytesForField(cols, rows);
    // Both planes start zeroed at the same size, which PlanesEqual needs. Example 10 x 10: 26*26 =
    // 676 bits, 676/8 + 1 = 85 bytes.
    Engine.CurrentPlane.assign(Engine.PlaneBytes, 0);
    Engine.NextPlane.assign(Engine.PlaneBytes, 0);
    // Called after the planes take their new size.
    ResetStepEngine();
}

void SetOwnRules(bool ownRules)
{
    Engine.OwnRules = ownRules;
}

bool OwnRulesSelected()
{
    return Engine.OwnRules;
}

} // namespace Life
