// SPDX-License-Identifier: GPL-3.0-or-later
// jorlife-run in an unbounded universe: the pattern where its file puts it,
// single generations by tiles and long runs by HashLife, the result written
// as RLE or macrocell by the output's ending.
#pragma once

#include "cli/RunArgs.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace LifeRun {

// What makes the run impossible, said in one line.
struct UnboundedFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the generations on the input's bytes (none without --in) and prints
// the runner's line; throws UnboundedFailure.
int RunUnbounded(const RunArgs &args, const std::vector<std::uint8_t> &input);

} // namespace LifeRun
