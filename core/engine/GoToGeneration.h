// SPDX-License-Identifier: GPL-3.0-or-later
// What the go-to-generation loop (TLifeField::RunGenerations) reports. The
// loop runs up to m generations in a row, each one
//   if PlaneEmpty: the field has died (planes untouched), stop;
//   ComputeNextPlane; progress(i);
//   if PlanesEqual: NextPlane cleared, the field is static, stop;
//   CommitGeneration; DropOffFieldCells.
// Messages, command states, the progress bar, painting and Generation stay
// with the caller. Progress may be reported for fewer values of i, but
// always for the last i the loop reached after a computation (m when it ran
// to the end).
//
// Once the plane repeats one from at most a few dozen generations back, the
// rest of the loop is known: it jumps ahead by whole periods and computes
// only the remainder, with exactly the planes the full loop would leave.
#pragma once

#include <cstdint>
#include <functional>

namespace Life {

enum class GoToEnd {
    Finished,   // all m generations were made
    Static,
    Died,
    Cancelled,  // the caller asked to stop: the planes are those of the
                // generations committed, as if m had been that many
};

struct GoToResult {
    GoToEnd end;
    std::uint32_t committed;       // generations committed
    std::uint32_t repeatsChecked;  // repeats found by hash and checked against the planes
};

// How the loop reaches its caller while it runs, as Golly's lifepoll does:
// the caller's progress bar and its way of asking to stop stay the caller's
// own. Either function may be empty. Cancelled is asked each time progress
// is reported, so a caller that lets its events be handled in Progress can
// answer a click on a cancel button at once.
struct TGoToPoll {
    std::function<void(std::uint32_t i)> Progress;
    std::function<bool()> Cancelled;
};

} // namespace Life
