// SPDX-License-Identifier: GPL-3.0-or-later
// Golly's own Generations and Larger than Life patterns against bgolly: each
// file of the two folders that fits opens, holds the cells of each state
// bgolly reads from it, and after 100 generations on the same bounded grid
// holds the cells of each state bgolly's run leaves. Skipped without bgolly
// or Golly's patterns.
#include "BgollyRun.h"
#include "core/engine/StateField.h"
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace Life;

namespace {

const fs::path GollyPatterns = "/usr/share/golly/Patterns";
constexpr int Generations = 100;

using StateCounts = std::map<int, std::uint64_t>;

std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

PatternReadResult ReadAny(const std::string &text)
{
    PatternReadOptions o;
    o.AcceptAllFamilies = true;
    o.AcceptNonTotalistic = true;
    return ReadTextPattern(text, o);
}

StateCounts CountsOf(const TextPattern &p)
{
    StateCounts counts;
    for (std::size_t i = 0; i < p.Cells.size(); ++i)
        ++counts[p.States.empty() ? 1 : p.States[i]];
    return counts;
}

// bgolly's pattern after `generations`, as the RLE it writes; nothing when
// it complains or writes nothing.
std::optional<TextPattern> Bgolly(const std::string &bgolly, const std::string &algorithm, const fs::path &in,
                                  int generations, const fs::path &out)
{
    fs::remove(out);
    const std::string cmd = bgolly + " -a \"" + algorithm + "\" -q -q -m " + std::to_string(generations) + " -o " +
                            out.string() + " " + in.string() + " 2>&1";
    FILE *p = ::popen(cmd.c_str(), "r");
    if (!p)
        return std::nullopt;
    std::string said;
    char line[256];
    while (std::fgets(line, sizeof line, p))
        said += line;
    ::pclose(p);
    if (said.find("rror") != std::string::npos || said.find("arning") != std::string::npos) {
        ADD_FAILURE() << in << ": bgolly: " << said;
        return std::nullopt;
    }
    const std::string text = ReadAll(out);
    if (text.empty())
        return TextPattern{};
    PatternReadResult r = ReadAny(text);
    if (!r.Pattern)
        ADD_FAILURE() << in << ": bgolly's output not read: " << DescribePatternError(r.Error, true);
    return r.Pattern;
}

} // namespace

TEST(GollyFamiliesPeer, GollysPatternsRunAsBgollyRunsThem)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty() || !fs::exists(GollyPatterns / "Generations"))
        GTEST_SKIP() << "bgolly or Golly's patterns not installed";
    const fs::path dir = fs::temp_directory_path() / ("jorlife-families-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int checked = 0, files = 0;
    for (const char *folder : {"Generations", "Larger-than-Life"}) {
        std::vector<fs::path> paths;
        for (const auto &entry : fs::directory_iterator(GollyPatterns / folder))
            if (entry.path().extension() == ".rle" || entry.path().extension() == ".mcl")
                paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        const std::string algorithm = std::string(folder) == "Generations" ? "Generations" : "Larger than Life";
        for (const fs::path &path : paths) {
            ++files;
            SCOPED_TRACE(path.filename().string());
            const PatternReadResult read = ReadAny(ReadAll(path));
            ASSERT_TRUE(read.Pattern) << DescribePatternError(read.Error, true);
            const TextPattern &p = *read.Pattern;
            ASSERT_TRUE(p.AnyRule);
            const std::optional<TextPattern> golly0 = Bgolly(bgolly, algorithm, path, 0, dir / "g0.rle");
            ASSERT_TRUE(golly0);
            EXPECT_EQ(CountsOf(p), CountsOf(*golly0)) << "generation 0";

            // The file's grid, or a plane large enough that the pattern
            // comes nowhere near its edge; both programs run the same start.
            const std::uint32_t margin = 100;
            const GridSuffix grid = p.AnyGrid.value_or(GridSuffix{false, std::uint32_t(p.Width) + 2 * margin,
                                                                  std::uint32_t(p.Height) + 2 * margin});
            if (p.Width > std::int32_t(grid.Width) || p.Height > std::int32_t(grid.Height))
                continue; // larger than its grid: does not fit
            const std::string rule = WriteRule(*p.AnyRule) + WriteGridSuffix(grid);
            const std::string start = p.AnyRule->IsTwoState() ? WriteRle(p, rule) : WriteStateRle(p, rule);
            std::ofstream(dir / "start.rle") << start;
            const std::optional<TextPattern> golly = Bgolly(bgolly, algorithm, dir / "start.rle", Generations, dir / "g.rle");
            ASSERT_TRUE(golly);

            // Golly computes every cell, as own rules do (and as Open runs a
            // pattern's rule), and centres the pattern on the grid's middle cell.
            TRule own = *p.AnyRule;
            own.OwnRules = true;
            TStateField field(grid.Width, grid.Height, grid.Torus ? FieldEdge::Torus : FieldEdge::Plane, own);
            const std::int64_t left = grid.Width / 2 - p.Width / 2, top = grid.Height / 2 - p.Height / 2;
            for (std::size_t i = 0; i < p.Cells.size(); ++i)
                field.SetCell(left + p.Cells[i].Col, top + p.Cells[i].Row, p.States.empty() ? 1 : p.States[i]);
            field.RunGenerations(Generations);
            StateCounts ours;
            const auto counts = field.StateCounts();
            for (int s = 1; s < 256; ++s)
                if (counts[std::size_t(s)])
                    ours[s] = counts[std::size_t(s)];
            EXPECT_EQ(ours, CountsOf(*golly)) << "generation " << Generations << ", rule " << rule;
            ++checked;
        }
    }
    fs::remove_all(dir);
    EXPECT_EQ(files, 35);
    EXPECT_EQ(checked, files); // every file fits its grid
}
