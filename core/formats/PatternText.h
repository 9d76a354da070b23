// SPDX-License-Identifier: GPL-3.0-or-later
// Readers for the text pattern formats other Life programs write: RLE,
// plaintext ".cells", Life 1.06 and Life 1.05. The format is recognised from
// the content, whatever the file's extension. Plain C++ only.
#pragma once

#include "core/engine/Rule.h"
#include "core/formats/RuleValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Life {

enum class PatternFormat { Rle, Plaintext, Life105, Life106, Macrocell, MCell };

struct PatternCell {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool operator==(const PatternCell &) const = default;
    auto operator<=>(const PatternCell &) const = default;
};

// Live cells relative to the top-left corner of their bounding box, sorted by
// row then column, each once; Width x Height is that box (0 x 0 when empty).
struct TextPattern {
    PatternFormat Format = PatternFormat::Rle;
    std::vector<PatternCell> Cells;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::optional<PatternRule> Rule;   // only when the file names a rule of counts alone
    std::optional<LifeRule> FullRule;  // whenever the file names a rule, with its grid suffix
    // With PatternReadOptions::AcceptAllFamilies: the rule of any family as
    // ReadRule reads it (FullRule as well when it is Life-like on the
    // Moore neighbourhood), and its grid suffix apart. An MCell file's grid
    // is its board: a torus when it wraps, a plane otherwise.
    std::optional<TRule> AnyRule;
    std::optional<GridSuffix> AnyGrid;
    // The state of each cell of Cells, when a cell has a state other than 1;
    // empty: every cell is live (state 1).
    std::vector<std::uint8_t> States;
    // Where the file puts its cells on a bounded grid, in Golly's coordinates
    // (x to the right, y down, 0 the grid's middle cell; UniverseFile.h maps
    // them to a universe's cells). Position: where the file's first cell goes
    // when the file says so: an RLE's leading "#CXRLE Pos=x,y" (the first
    // cell the top-left of its first row, before any dead rows or columns are
    // dropped), a macrocell's root square (centred on 0 0). HeaderSize: an RLE header's x and
    // y. BoxLeft, BoxTop: the top-left cell of the box in the file's own
    // coordinates (from that first cell; Life 1.06 and 1.05: from their 0 0).
    std::optional<std::pair<std::int64_t, std::int64_t>> Position;
    std::optional<std::pair<std::int64_t, std::int64_t>> HeaderSize;
    // An RLE's "#C" line MarginEdgesComment before its header: this
    // program's universe whose cells vanish beyond a margin, which Golly's
    // suffixes cannot say (Golly reads the file as its plane).
    bool MarginEdges = false;
    std::int64_t BoxLeft = 0;
    std::int64_t BoxTop = 0;
};

enum class PatternProblem {
    None,
    NotAPattern,       // the content is not one of the formats
    UnknownVersion,    // "#Life" with a version other than 1.05 or 1.06
    BadHeader,         // an RLE "x = …, y = …" line that cannot be read
    BadRule,           // a rule with a character or form that is not understood
    BadCharacter,      // a character the format does not allow at that place
    BadCount,          // a run count with a leading zero, blanks inside, or too large
    BadCoordinates,    // a Life 1.06 cell or a Life 1.05 "#P" line that cannot be read
    TooLarge,          // wider or higher than any field can be
    TooManyCells,
    MultiState,        // a macrocell file of more than two states
    BadCompressed,     // gzip data that cannot be inflated
    InflatesTooFar,    // gzip data that inflates beyond the bound; Detail: the bound in megabytes
    MCell,             // an MCell file (".mcl"); Detail: its "#GAME", when it names one
    NoGrid,            // read as a universe, but the rule names no bounded grid
    NotEnoughMemory,   // a universe larger than the memory there is; Detail: the need in megabytes
};

struct PatternError {
    PatternError() = default;
    PatternError(PatternProblem problem, int line, std::string detail = {})
        : Problem(problem), Line(line), Detail(std::move(detail))
    {
    }
    PatternProblem Problem = PatternProblem::None;
    int Line = 0;              // 1-based; CR, LF and CRLF each end one line
    std::string Detail;        // the offending character or text, when there is one
    RuleProblem Rule = RuleProblem::None; // BadRule: what is wrong with the rule
    std::string RuleDetail;
};

struct PatternReadResult {
    std::optional<TextPattern> Pattern;  // set on success
    PatternError Error;                  // set on failure
};

// Limits that keep a hostile file from exhausting memory; no field is larger.
// MaxPatternCells is the list's limit unless the reader is given the one
// the memory allows (PatternCellsFor).
inline constexpr std::int64_t MaxPatternSide = 65535;
inline constexpr std::size_t MaxPatternCells = std::size_t(1) << 22;

// The live cells a pattern's list may have with memoryAvailable bytes free:
// the list (8 bytes a cell) may take a quarter of it, the rest left to the
// universe the cells go into; never fewer than MaxPatternCells. The program
// and jorlife-run read plain patterns with it, so the same file opens in
// both.
std::size_t PatternCellsFor(std::uint64_t memoryAvailable);

// The largest pattern file read whole, compressed or not (a universe of
// millions of cells is tens of megabytes of RLE): the program and
// jorlife-run refuse a larger one before reading it.
inline constexpr std::uint64_t MaxPatternFileBytes = std::uint64_t(512) << 20;

// The comment line this program writes into a universe's RLE whose cells
// vanish beyond a margin around the grid.
inline constexpr std::string_view MarginEdgesComment = "#C JOR Life: cells vanish beyond a margin around the grid";

// True when the bytes are text in one of the pattern formats' shapes. The
// binary field file starts with the byte 0 or 15, never text.
bool LooksLikeTextPattern(std::span<const std::uint8_t> bytes);

struct PatternReadOptions {
    // Rules with Hensel's letters are refused (BadRule, NotTotalistic) unless
    // the caller can run them; FullRule then holds them.
    bool AcceptNonTotalistic = false;
    // How large gzip-compressed text may inflate; 0: MaxInflatedBytes.
    std::size_t InflateLimit = 0;
    // How many live cells a TextPattern may list; 0: MaxPatternCells.
    std::size_t MaxCells = 0;
    // Rules of every family ReadRule reads (Generations, Larger than Life,
    // the V and H neighbourhoods), cells of more than two states (RLE's
    // ".", "A".."X", "pA".., a macrocell's level-1 nodes) and MCell files:
    // for a reader that runs them (the multi-state field). Without it they
    // are refused as before.
    bool AcceptAllFamilies = false;
};

// Text in any of the formats, macrocell ("[M2]", two states) included, and
// the same gzip-compressed (told by its first bytes, 1f 8b; inflated up to
// MaxInflatedBytes or the options' InflateLimit). A rule's grid suffix is returned in FullRule.
PatternReadResult ReadTextPattern(std::string_view text, const PatternReadOptions &options = {});

// A reader of more cells than a TextPattern can hold: ReadTextPatternRuns
// hands over the file's runs of live cells one by one instead of collecting
// them. RLE is read straight through, with no limit on its size or cells;
// the other formats are read whole, within the limits above, then handed
// over the same way.
class TPatternRunSink
{
public:
    virtual ~TPatternRunSink() = default;
    // Once the rule, the header and the position are known, before any cell:
    // the pattern without cells (RLE: without its box either). False stops
    // the reading there, as a success.
    virtual bool Begin(const TextPattern &header) = 0;
    // count live cells from (row, col) to the right, in the file's own
    // coordinates; any row, column or count, however large.
    virtual void LiveRun(std::int64_t row, std::int64_t col, std::int64_t count) = 0;
};

// ReadTextPattern through a sink; Pattern is the header as given to Begin.
PatternReadResult ReadTextPatternRuns(std::string_view text, TPatternRunSink &sink,
                                      const PatternReadOptions &options = {});

// "B3/S23", "S23/B3", "B36S23", "B234" (birth only) and bare "23/3"
// (survival first) in any case; a ":…" topology suffix is ignored; counts
// alone (a rule with Hensel's letters gives nothing).
std::optional<PatternRule> ParsePatternRule(std::string_view text);
// The rule as "B3/S23".
std::string FormatPatternRule(const PatternRule &rule);

// RLE as Golly writes it: the header "x = W, y = H, rule = B…/S…", then the
// rows as runs of "b" and "o" (dead cells at a row's end left out), "n$"
// for the end of a row and n - 1 blank rows after it, and "!" at the end.
// No line is longer than 70 characters; a run is never split.
std::string WriteRle(const TextPattern &pattern, const PatternRule &rule);
// The same with any rule in Golly's canonical form ("B2-a/S12"), its grid
// suffix after it, or with a rule already written as text.
std::string WriteRle(const TextPattern &pattern, const LifeRule &rule);
std::string WriteRle(const TextPattern &pattern, const std::string &ruleText);
// Multi-state RLE as Golly writes it for a rule of more than two states:
// "." for state 0, "A".."X" for 1..24, then "pA".."pX", "qA".. up to "yO"
// (255), the rule in its canonical form. A pattern without States is
// written with "A" for its cells.
std::string WriteStateRle(const TextPattern &pattern, const std::string &ruleText);

// Plaintext ".cells": "!Name: name", then one line of "." and "O" per row,
// dead cells at a row's end left out; a blank row is written ".".
std::string WritePlaintext(const TextPattern &pattern, std::string_view name);

// "Line 7: …" in English or in Russian (UTF-8).
std::string DescribePatternError(const PatternError &error, bool english);

} // namespace Life
