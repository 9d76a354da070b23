// The generation step behind ComputeNextPlane and CommitGeneration, and the
// batch form that loops of many generations use.
//
// The engine keeps its own word-aligned copy of the two planes, cut into
// tiles. A generation computes only the tiles whose neighbourhood changed
// since the generation before last; any other tile already holds its next
// state in the buffer it is computed into (the two buffers alternate, so a
// still life and a period-2 oscillator cost nothing). Writes to CurrentPlane
// made outside the step are found by comparing it with the engine's copy
// when the next step begins, so no caller can leave the engine stale.
#pragma once

#include <cstdint>
#include <vector>

namespace Life {

// Used by the plane operations.
void ResetStepEngine();           // the geometry changed; the planes are empty
void StepCurrentToNext();         // ComputeNextPlane
void CommitNextToCurrent();       // CommitGeneration

// Many generations without CurrentPlane and NextPlane in between: Begin
// takes CurrentPlane (NextPlane all zero, as between steps), the calls in
// between work on the engine's copy, End writes it back into CurrentPlane
// and leaves NextPlane zero. Each call is the plane operation it names.
namespace Batch {
void Begin();
void DropOff();                  // DropOffFieldCells
void Compute();                  // ComputeNextPlane
bool CurrentEmpty();             // PlaneEmpty
bool NextEqualsCurrent();        // PlanesEqual, after Compute
void Commit();                   // CommitGeneration
void DiscardNext();              // NextPlane cleared after Compute
void End();

// A 64-bit hash of the current plane, kept up to date tile by tile while
// tracking is on (off by default: it costs time on busy fields).
void TrackHash(bool on);
std::uint64_t CurrentHash();
std::vector<std::uint64_t> CurrentWords();
bool CurrentEquals(const std::vector<std::uint64_t> &words);
std::uint64_t CurrentLiveCells();
} // namespace Batch

} // namespace Life
