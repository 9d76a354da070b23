// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunArgs.h"

#include "core/formats/RuleText.h"

#include <limits>

namespace LifeRun {

const char *const Usage =
    "usage: jorlife-run --size COLSxROWS [--wrap | --plane] [--rule RULE] [--own-rules]\n"
    "                   [--generations N] [--in FILE [--at COLxROW]] [--out FILE]\n"
    "       jorlife-run --in FILE [--rule RULE] [--own-rules] [--generations N] [--out FILE]\n"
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
    "RULE: B3/S23, S23/B3, 23/3, Hensel's letters (B2-a/S12) or a name such as\n"
    "HighLife or Seeds. Without --rule a pattern's own rule applies, with\n"
    "\"Make your own rules\" as Open selects it, and Conway's where it names none.\n"
    "Without --own-rules cells with no live neighbour are skipped, as in Conway mode.\n"
    "--help prints this text, --version the version.\n";

namespace {

// A decimal number without sign, within max.
std::optional<std::uint64_t> ParseCount(const std::string &text, std::uint64_t max)
{
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > max)
        return std::nullopt;
    return v;
}

// "COLSxROWS", each 0..65535 (1..65535 unless zero is allowed).
bool ParseCells(const std::string &text, bool zero, std::uint16_t &cols, std::uint16_t &rows)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const auto c = ParseCount(text.substr(0, x), 65535);
    const auto r = ParseCount(text.substr(x + 1), 65535);
    if (!c || !r || (!zero && (*c == 0 || *r == 0)))
        return false;
    cols = static_cast<std::uint16_t>(*c);
    rows = static_cast<std::uint16_t>(*r);
    return true;
}

} // namespace

std::optional<RunArgs> ParseRunArgs(const std::vector<std::string> &args, std::string &error)
{
    RunArgs a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &opt = args[i];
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
            if (a.wrap && a.plane) {
                error = "--wrap and --plane are two kinds of edges: give one";
                return std::nullopt;
            }
            continue;
        }
        const bool takesValue = opt == "--size" || opt == "--at" || opt == "--rule" || opt == "--generations" ||
                                opt == "--in" || opt == "--out";
        if (!takesValue) {
            error = "unknown option '" + opt + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + opt + " needs a value";
            return std::nullopt;
        }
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
            const Life::RuleReadResult r = Life::ReadFieldRule(value, a.rule);
            if (!a.rule) {
                error = "bad --rule: " + Life::DescribeRuleProblem(r, value, true);
                return std::nullopt;
            }
        } else if (opt == "--generations") {
            // The counter starts at 1 and must stay a 32-bit signed number.
            const auto n = ParseCount(value, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) - 1);
            if (!n) {
                error = "bad --generations '" + value + "': expected a whole number from 0 to 2147483646";
                return std::nullopt;
            }
            a.generations = static_cast<std::uint32_t>(*n);
        } else if (opt == "--in") {
            a.inFile = value;
        } else {
            a.outFile = value;
        }
    }
    // Without --size the input must name its grid, which only the file tells.
    if (!a.haveSize && a.inFile.empty()) {
        error = "missing --size COLSxROWS (see --help)";
        return std::nullopt;
    }
    return a;
}

} // namespace LifeRun
