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
    std::optional<Life::HenselRule> rule;  // --rule, letters and all, V and H as their tables
    std::optional<Life::TRule> familyRule; // --rule of Generations or Larger than Life: the multi-state field
    bool ownRules = false;
    bool wrap = false;  // --wrap: a torus of COLS x ROWS, without the margin
    bool plane = false; // --plane: dead cells beyond the edge, without the margin
    // --size given; without it a pattern's grid suffix gives the universe,
    // and without either the universe is unbounded.
    bool haveSize = false;
    // An unbounded universe: --unbounded, or neither --size nor --in. Whether
    // a file without --size runs unbounded only the file tells.
    bool unbounded = false;
    std::string algorithm;  // --algorithm: auto, tiles or hashlife (unbounded only)
    std::uint64_t generations = 1;
    std::string inFile;
    std::uint16_t atCol = 0, atRow = 0;  // --at: where a pattern's top-left cell goes
    bool haveAt = false;
    // Not an option: set by the runner when the universe is a pattern's own
    // grid, whose cells go where the file puts them rather than at --at.
    bool gridFromFile = false;
    std::string outFile;
    bool help = false;
    bool version = false;
};

extern const char *const Usage;

// What of the command line a bounded field cannot take (--generations beyond
// its counter, --algorithm), or one an unbounded universe cannot take (edges,
// --at), in one line; empty when all of it applies.
std::string BoundedConflict(const RunArgs &a);
std::string UnboundedConflict(const RunArgs &a);

// Parses argv[1..]; on failure returns nothing and sets error to a one-line message.
std::optional<RunArgs> ParseRunArgs(const std::vector<std::string> &args, std::string &error);

} // namespace LifeRun
