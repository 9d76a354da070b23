// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunArgs.h"

#include "core/formats/RuleText.h"

#include <limits>

namespace LifeRun {

// Its limits, sizes 1..65535 and N up to 10^18, are those that ParseCells and
// MaxUnboundedGenerations enforce below.
const char *const Usage =
    "usage: jorlife-run --size COLSxROWS [--wrap | --plane] [--rule RULE] [--own-rules]\n"
    "                   [--generations N] [--in FILE [--at COLxROW]] [--out FILE]\n"
    "       jorlife-run [--unbounded] [--rule RULE] [--own-rules] [--generations N]\n"
    "                   [--in FILE] [--out FILE.rle|FILE.mc] [--algorithm auto|tiles|hashlife]\n"
    "Runs N generations (default 1) of a COLS x ROWS field (1..65535 each) and prints\n"
    "  generation=G alive=A end=E\n"
    "with E one of running, static, died. --in reads a .lif field file of exactly\n"
    "this size (its window must lay out such a field), or an RLE, plaintext or\n"
    "Life 1.05/1.06 pattern, placed at the top-left visible cell (or with its\n"
    "top-left at --at); 512 MB at most. A macrocell file and any of these\n"
    "compressed with gzip are read too. --out writes a .lif.\n"
    "A pattern whose rule names a grid (Golly's :TCOLS,ROWS or :PCOLS,ROWS) runs\n"
    "on that grid, its cells where the file puts them; --size is then not needed,\n"
    "and --size, --wrap and --plane must agree with the grid.\n"
    "--wrap makes the field a torus: opposite edges are neighbours and there is\n"
    "no margin (Golly's :TCOLS,ROWS). --plane gives it dead cells beyond its edge\n"
    "and no margin (Golly's :PCOLS,ROWS). Without either, cells live on in a\n"
    "margin around the field until its border is quiet, as in the program.\n"
    "Without --size (or with --unbounded), and unless the pattern names a grid,\n"
    "the universe has no edges: the pattern goes where Golly puts it, N may be up\n"
    "to 10^18 (long runs go by HashLife), every cell is computed as with\n"
    "--own-rules, rules with birth on 0 are refused, and --out writes RLE (.rle)\n"
    "or macrocell (.mc), either with .gz. --unbounded runs a pattern that names\n"
    "a grid without its edges.\n"
    "--algorithm: tiles for single generations, HashLife for jumps (auto, the\n"
    "default), or either alone.\n"
    "RULE: B3/S23, S23/B3, 23/3, Hensel's letters (B2-a/S12) or a name such as\n"
    "HighLife or Seeds; on the von Neumann or hexagonal neighbourhood B2/S34V,\n"
    "B2/S34H; Generations 345/2/4 or B2/S345/C4 (2..256 states); Larger than\n"
    "Life R5,C0,M1,S34..58,B34..45,NM (NM, NN or NC, range 1..500). These and\n"
    "patterns of more than two states (multi-state RLE, MCell .mcl, macrocell)\n"
    "run on a field of a byte a cell with the same edges (or the grid a pattern\n"
    "names); the line then ends in states=N1,N2,... (cells of state 1, 2, ...)\n"
    "and --out writes multi-state RLE of every cell, margin included.\n"
    "Without --rule a pattern's own rule applies, with\n"
    "\"Make your own rules\" as Open selects it, and Conway's where it names none.\n"
    "Without --own-rules cells with no live neighbour are skipped, as in Conway mode.\n"
    "--help prints this text, --version the version.\n";

namespace {

// 10^18 has 19 digits, which ParseCount's length cap allows.
constexpr std::uint64_t MaxUnboundedGenerations = 1'000'000'000'000'000'000ull;
// A bounded field's counter starts at 1 and must stay a 32-bit signed number.
constexpr std::uint64_t MaxBoundedGenerations = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) - 1;

// A decimal number without sign, within max.
std::optional<std::uint64_t> ParseCount(const std::string &text, std::uint64_t max)
{
    // Nineteen digits at most keep the sum below 10^19, which fits in 64 bits, so the accumulation
    // cannot overflow; an empty text is refused as well.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        // A sign, a space or any other non-digit refuses the whole text; leading zeros pass, so
        // "007" gives 7.
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The range test comes after parsing: "65536" against a max of 65535 is refused.
    if (v > max)
        return std::nullopt;
    return v;
}

// "COLSxROWS", each 0..65535 (1..65535 unless zero is allowed).
bool ParseCells(const std::string &text, bool zero, std::uint16_t &cols, std::uint16_t &rows)
{
    // The text is split at the first x or X: "10x20x30" leaves "20x30" for the rows, which
    // ParseCount refuses, and "x20" leaves an empty column count.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const auto c = ParseCount(text.substr(0, x), 65535);
    const auto r = ParseCount(text.substr(x + 1), 65535);
    // Zero passes only when `zero` is set, as for --at; --size needs at least one cell each way.
    if (!c || !r || (!zero && (*c == 0 || *r == 0)))
        return false;
    cols = static_cast<std::uint16_t>(*c);
    rows = static_cast<std::uint16_t>(*r);
    return true;
}

} // namespace

// Arguments are read left to right, with value options taking the next one; a repeated option
// overwrites the earlier value. The first error returns nullopt with its text in `error`, and the
// cross-option checks run only after the whole list has been read.
std::optional<RunArgs> ParseRunArgs(const std::vector<std::string> &args, std::string &error)
{
    RunArgs a;
    // A bad count is reported after the loop, because its allowed range depends on --size, which
    // may come later.
    std::string generationsText; // a --generations value that is not a number in range
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &opt = args[i];
        // Returns at once, so arguments after --help or --version are not checked at all.
        if (opt == "--help" || opt == "-h") {
            a.help = true;
            return a;
        }
        if (opt == "--version") {
            a.version = true;
            return a;
        }
        if (opt == "--own-rules") {
            a.ownRules = true;
            continue;
        }
        if (opt == "--wrap" || opt == "--plane") {
            (opt == "--wrap" ? a.wrap : a.plane) = true;
            // The same flag given twice is accepted; only the two together are refused.
            if (a.wrap && a.plane) {
                error = "--wrap and --plane are two kinds of edges: give one";
                return std::nullopt;
            }
            continue;
        }
        if (opt == "--unbounded") {
            a.unbounded = true;
            continue;
        }
        // Anything else, including a bare word with no option before it, is unknown.
        const bool takesValue = opt == "--size" || opt == "--at" || opt == "--rule" || opt == "--generations" ||
                                opt == "--in" || opt == "--out" || opt == "--algorithm";
        if (!takesValue) {
            error = "unknown option '" + opt + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + opt + " needs a value";
            return std::nullopt;
        }
        // Advancing i consumes the value, so it is never read as an option; "--out --wrap" names
        // an output file "--wrap".
        const std::string &value = args[++i];
        if (opt == "--size") {
            if (!ParseCells(value, false, a.cols, a.rows)) {
                error = "bad --size '" + value + "': expected COLSxROWS, each 1..65535";
                return std::nullopt;
            }
            a.haveSize = true;
        } else if (opt == "--at") {
            if (!ParseCells(value, true, a.atCol, a.atRow)) {
                error = "bad --at '" + value + "': expected COLxROW, each 0..65535";
                return std::nullopt;
            }
            a.haveAt = true;
        } else if (opt == "--rule") {
            // Life-like rules on the von Neumann and hexagonal neighbourhoods
            // are 3 x 3 tables the classic field runs; the other families go
            // to the multi-state field.
            const Life::TRuleReadResult any = Life::ReadRule(value);
            // A readable rule naming no grid or history and not life-like on the Moore
            // neighbourhood is kept here: a life-like table on another neighbourhood in a.rule,
            // any other family in familyRule. Moore life-like rules and rules with a grid or
            // history fall through to ReadFieldRule.
            if (any.Rule && !any.Grid && !any.History && !any.Rule->IsMooreLifeLike()) {
                if (any.Rule->Family == Life::RuleFamily::LifeLike)
                    a.rule = any.Rule->Table;
                else
                    a.familyRule = any.Rule;
                continue;
            }
            // By the test below, a.rule still empty afterwards means the classic field could not
            // take the rule.
            Life::RuleReadResult r = Life::ReadFieldRule(value, a.rule);
            // A rule of another family that cannot be read says what is
            // wrong with it, not that the classic field does not run it.
            if (!a.rule && (r.Problem == Life::RuleProblem::Generations ||
                            r.Problem == Life::RuleProblem::LargerThanLife ||
                            r.Problem == Life::RuleProblem::Neighbourhood)) {
                // A rule with a grid suffix is reported as a topology problem naming that suffix;
                // otherwise ReadRule's own problem and detail are used.
                r.Problem = any.Grid ? Life::RuleProblem::Topology : any.Problem;
                r.Detail = any.Grid ? Life::WriteGridSuffix(*any.Grid) : any.Detail;
            }
            if (!a.rule) {
                error = "bad --rule: " + Life::DescribeRuleProblem(r, value, true);
                return std::nullopt;
            }
        } else if (opt == "--generations") {
            // A non-number or a count above 10^18 keeps its text for the deferred error and sets a
            // value above both limits.
            const auto n = ParseCount(value, MaxUnboundedGenerations);
            if (!n) {
                generationsText = value;
                a.generations = MaxUnboundedGenerations + 1;
            } else {
                a.generations = *n;
            }
        } else if (opt == "--in") {
            a.inFile = value;
        } else if (opt == "--algorithm") {
            // Only these three spellings are accepted, in lower case.
            if (value != "auto" && value != "tiles" && value != "hashlife") {
                error = "bad --algorithm '" + value + "': expected auto, tiles or hashlife";
                return std::nullopt;
            }
            a.algorithm = value;
        } else {
            // By takesValue, the one option left is --out.
            a.outFile = value;
        }
    }
    if (a.haveSize && a.unbounded) {
        error = "--unbounded and --size exclude each other (see --help)";
        return std::nullopt;
    }
    // With --size the message states the bounded limit, 2147483646, otherwise 10^18.
    if (!generationsText.empty()) {
        error = "bad --generations '" + generationsText + "': expected a whole number from 0 to " +
                std::to_string(a.haveSize ? MaxBoundedGenerations : MaxUnboundedGenerations);
        return std::nullopt;
    }
    // Without --size a pattern file may still name its grid; without a file
    // nothing can, and the universe is unbounded.
    if (!a.haveSize && a.inFile.empty())
        a.unbounded = true;
    // With a file and neither --size nor --unbounded, no conflict check runs, since the file may
    // still name a grid.
    if (a.haveSize)
        error = BoundedConflict(a);
    else if (a.unbounded)
        error = UnboundedConflict(a);
    // Both checks return an empty string when nothing conflicts, so an empty error means success.
    if (!error.empty())
        return std::nullopt;
    return a;
}

std::string BoundedConflict(const RunArgs &a)
{
    // A count that passed parsing against 10^18 can still be too large here: 3000000000 is
    // refused, since from 1 the counter may reach at most 2147483647.
    if (a.generations > MaxBoundedGenerations)
        return "bad --generations '" + std::to_string(a.generations) + "': expected a whole number from 0 to " +
               std::to_string(MaxBoundedGenerations);
    // Any --algorithm value, "auto" included, is refused with a bounded field.
    if (!a.algorithm.empty())
        return "--algorithm needs an unbounded universe (no --size)";
    return {};
}

std::string UnboundedConflict(const RunArgs &a)
{
    // Only the first of --wrap, --plane and --at that is set is named in the message.
    if (a.wrap || a.plane || a.haveAt)
        return std::string(a.wrap ? "--wrap" : a.plane ? "--plane" : "--at") +
               " needs --size: an unbounded universe has no edges or corner";
    return {};
}

} // namespace LifeRun
