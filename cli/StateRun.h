// SPDX-License-Identifier: GPL-3.0-or-later
// jorlife-run on the multi-state field: the rules two bit planes cannot hold
// (Generations, Larger than Life, Life-like rules on the von Neumann and
// hexagonal neighbourhoods) and patterns of more than two states.
#pragma once

#include "cli/RunArgs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LifeRun {

// Runs the field when --rule or the pattern (`text`, when the input is a
// text pattern) calls for the multi-state field and returns the exit
// status; nothing when the classic field runs it. A field file holds two
// states for the classic field and is refused with a rule of another family. What goes wrong is left
// in `error` (exit status 2).
std::optional<int> RunOnStateField(const RunArgs &a, const std::vector<std::uint8_t> *text, bool fieldFile,
                                   std::string &error);

} // namespace LifeRun
