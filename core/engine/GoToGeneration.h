// The go-to-generation dialog's computation without the dialog: up to m
// generations in a row, each one
//   if PlaneEmpty: the field has died (planes untouched), stop;
//   ComputeNextPlane; progress(i);
//   if PlanesEqual: NextPlane cleared, the field is static, stop;
//   CommitGeneration; DropOffFieldCells.
// Messages, command states, the progress bar, painting and Generation stay
// with the caller. progress may be called for fewer values of i, but always
// for the last i the loop reached after a computation (m when it ran to the
// end).
//
// Once the plane repeats one from at most a few dozen generations back, the
// rest of the loop is known: it jumps ahead by whole periods and computes
// only the remainder, with exactly the planes the full loop would leave.
#pragma once

#include <cstdint>
#include <functional>

namespace Life {

enum class GoToEnd { Finished, Static, Died };

struct GoToResult {
    GoToEnd end;
    std::uint32_t committed;       // generations committed
    std::uint32_t repeatsChecked;  // repeats found by hash and checked against the planes
};

GoToResult RunGenerations(std::uint32_t m, const std::function<void(std::uint32_t i)> &progress);

// For tests: maps the plane hash that the search for a repeat compares, so
// that unequal planes can be made to look alike. An empty function puts the
// engine's own hash back.
void SetRepeatHashForTest(std::function<std::uint64_t(std::uint64_t)> hash);

} // namespace Life
