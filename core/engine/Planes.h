// The packed cell planes, the field geometry and the rule: the state of the
// engine, shared by the desktop program, the tests, the benchmarks and
// jorlife-run. Plain C++ only: nothing here may include a Qt header.
#pragma once

#include "core/engine/ConwayRule.h"

#include <cstdint>
#include <vector>

namespace Life {

// One bit per cell, in the byte layout that field files and the snapshot store.
// CurrentPlane may be written anywhere, cell by cell or byte by byte (an
// edit, a loaded file, a pasted snapshot, a test): the step compares it with
// its own copy when it begins and takes over what changed, so no writer has
// to announce a write.
using Matr = std::vector<std::uint8_t>;

// The engine's state: the planes, the field in cells and the rule. One
// instance, Engine; assigning {} to it gives the state at start.
struct TEngineState {
    Matr CurrentPlane;               // the generation on the screen
    Matr NextPlane;                  // the generation being computed; all zero between steps
    std::uint32_t PlaneBytes = 0;    // ((FieldCols + 16) * (FieldRows + 16)) / 8 + 1
    std::uint16_t FieldCols = 0;     // visible field width in cells
    std::uint16_t FieldRows = 0;     // visible field height in cells
    std::uint16_t SurviveSet = ConwaySurvive; // bit n set: a live cell with n neighbours survives
    std::uint16_t BirthSet = ConwayBirth;     // bit n set: a dead cell with n neighbours is born
    bool OwnRules = false;           // "Make your own rules": cells without a live neighbour are computed too
    std::int32_t Generation = 1;     // number of the generation on the screen, 1 after a clear
};
extern TEngineState Engine;

// Back to the state at start, the step's own copy of the planes included.
void ResetEngineState();

// Cell access, (row, column) in plane coordinates; no bounds checks, callers
// stay within the neighbour reach.
int GetCell(std::int32_t row, std::int32_t col);
void SetCell(std::int32_t row, std::int32_t col, std::uint8_t value);
int GetNextCell(std::int32_t row, std::int32_t col);
void SetNextCell(std::int32_t row, std::int32_t col, std::uint8_t value);

bool PlaneEmpty();
bool PlanesEqual();
bool HasLiveNeighbour(std::int32_t row, std::int32_t col);
bool EdgeStripEmpty();
void DropOffFieldCells();

void ComputeNextPlane();
void CommitGeneration();

// Bit number of the cell (row, col): (row + 7) * (FieldCols + 16) + col + 1.
std::int64_t CellBit(std::int32_t row, std::int32_t col);

// PlaneBytes for a field of cols x rows cells. Inline, so that the field-file
// code can use it without linking the engine.
inline std::uint32_t PlaneBytesForField(std::uint32_t cols, std::uint32_t rows)
{
    // 64-bit product: the largest field (65535 x 65535) overflows 32 bits.
    const std::uint64_t bits = (static_cast<std::uint64_t>(cols) + 16) * (static_cast<std::uint64_t>(rows) + 16);
    return static_cast<std::uint32_t>(bits / 8 + 1);
}

// Sets the field to cols x rows cells and re-sizes and clears both planes.
// Generation is kept.
void SetUpFieldSize(std::uint16_t cols, std::uint16_t rows);

// The rule mode, Engine.OwnRules: whether "Make your own rules" is selected
// in the rules dialog. The dialog writes it whenever its choice changes; the
// step reads the value, as tests and jorlife-run do after setting it.
void SetOwnRules(bool ownRules);
bool OwnRulesSelected();

} // namespace Life
