// SPDX-License-Identifier: GPL-3.0-or-later
// Command line of jorlife-run.
#pragma once

#include "core/formats/PatternText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LifeRun {

struct RunArgs {
    std::uint16_t cols = 0;
    std::uint16_t rows = 0;
    bool haveSize = false;  // --size given; without it a pattern's grid suffix gives the universe
    std::optional<Life::HenselRule> rule;  // --rule, letters and all
    bool ownRules = false;
    bool wrap = false;  // --wrap: a torus of COLS x ROWS, without the margin
    bool plane = false; // --plane: dead cells beyond the edge, without the margin
    std::uint32_t generations = 1;
    std::string inFile;
    std::uint16_t atCol = 0, atRow = 0;  // --at: where a pattern's top-left cell goes
    bool haveAt = false;
    std::string outFile;
    bool help = false;
    bool version = false;
};

extern const char *const Usage;

// Parses argv[1..]; on failure returns nothing and sets error to a one-line message.
std::optional<RunArgs> ParseRunArgs(const std::vector<std::string> &args, std::string &error);

} // namespace LifeRun
