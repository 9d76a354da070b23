// SPDX-License-Identifier: GPL-3.0-or-later
// Files of the unbounded universe: macrocell and RLE written and read back
// with the same cells at the same places, bgolly reading our macrocell with
// the same cells, and jorlife-run without --size.
#include "core/engine/UnboundedUniverse.h"
#include "core/formats/Gzip.h"
#include "core/formats/RuleText.h"
#include "core/formats/UnboundedFile.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace Life;

namespace {

using Cells = std::set<std::pair<std::int64_t, std::int64_t>>;

Cells CellsOf(const TUniverse &u)
{
    Cells cells;
    if (const auto box = u.BoundingBox())
        u.ForEachCell(*box, [&](std::int64_t x, std::int64_t y, int) { cells.insert({x, y}); });
    return cells;
}

// Scattered clusters, some far from the origin and on negative coordinates.
void Scatter(TUnboundedUniverse &u, std::int64_t far)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> cell(0, 39);
    for (const auto &[cx, cy] : {std::pair<std::int64_t, std::int64_t>{-3, -5}, {far, -far / 3}, {-far, far}, {77, 13}})
        for (int i = 0; i < 300; ++i)
            u.SetCell(cx + cell(rng), cy + cell(rng), 1);
}

} // namespace

TEST(UnboundedFiles, MacrocellAndRleRoundTrip)
{
    for (std::int64_t far : {std::int64_t(1000), std::int64_t(1) << 40, std::numeric_limits<std::int64_t>::max() / 2}) {
        SCOPED_TRACE(far);
        TUnboundedUniverse u;
        ASSERT_TRUE(u.SetRule(ReadRule("B2-a/S12").Rule.value()));
        Scatter(u, far);
        const Cells cells = CellsOf(u);
        const std::string mc = WriteMacrocell(u);
        EXPECT_EQ(CellsOf(u), cells); // writing leaves the cells where they are
        for (const std::string &text : {mc, Gzip(mc)}) {
            TUnboundedUniverse back;
            const UnboundedReadResult r = ReadUnbounded(text, back, std::uint64_t(1) << 30);
            ASSERT_TRUE(r.Ok()) << DescribePatternError(r.Error, true);
            EXPECT_TRUE(r.Macrocell);
            EXPECT_EQ(back.Rule(), u.Rule());
            EXPECT_EQ(CellsOf(back), cells);
        }
        const auto rle = WriteUnboundedRle(u);
        if (far > std::numeric_limits<std::int64_t>::max() / 4) {
            EXPECT_FALSE(rle); // a box wider than a header can say
            continue;
        }
        ASSERT_TRUE(rle);
        TUnboundedUniverse back;
        const UnboundedReadResult rr = ReadUnbounded(*rle, back, std::uint64_t(1) << 30);
        ASSERT_TRUE(rr.Ok()) << DescribePatternError(rr.Error, true) << rle->substr(0, 200);
        EXPECT_EQ(CellsOf(back), cells);
        EXPECT_EQ(back.Rule(), u.Rule());
    }
    // An empty universe, and a rule with birth on 0 refused.
    TUnboundedUniverse empty, back;
    ASSERT_TRUE(ReadUnbounded(WriteMacrocell(empty), back, 1 << 30).Ok());
    EXPECT_EQ(back.Population(), 0u);
    const UnboundedReadResult b0 = ReadUnbounded("x = 1, y = 1, rule = B03/S23\no!\n", back, 1 << 30);
    EXPECT_EQ(b0.Refusal, UnboundedRuleRefusal::BirthOnZero);
    EXPECT_FALSE(b0.Ok());
}

// bgolly loads our macrocell with every cell where we have it.
TEST(UnboundedFiles, BgollyReadsOurMacrocellWithTheSameCells)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly is not installed";
    const fs::path dir = fs::temp_directory_path() / ("jorlife_mc_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TUnboundedUniverse u;
    Scatter(u, 1000);
    u.Step(100); // HashLife's tree as a jump leaves it
    std::ofstream(dir / "out.mc") << WriteMacrocell(u);
    const TCellRect box = *u.BoundingBox();
    {
        std::ofstream script(dir / "script.txt");
        script << "load " << (dir / "out.mc").string() << "\ncopy " << box.X << " " << box.Y << " "
               << box.X + box.Width - 1 << " " << box.Y + box.Height - 1 << "\nshowcut\n";
    }
    const auto cuts = JorTest::RunBgollyScript(bgolly, "HashLife", dir / "script.txt");
    ASSERT_EQ(cuts.size(), 1u);
    Cells golly;
    for (const auto &[x, y] : cuts[0])
        golly.insert({x + box.X, y + box.Y});
    EXPECT_EQ(golly, CellsOf(u));
    fs::remove_all(dir);
}

// jorlife-run without --size: an unbounded universe, 64-bit generations,
// the output by its ending.
TEST(UnboundedFiles, RunnerWithoutASize)
{
    const fs::path dir = fs::temp_directory_path() / ("jorlife_run_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto run = [&](const std::string &args) {
        const std::string cmd = std::string(JORLIFE_RUN_PATH) + " " + args + " 2>" + (dir / "err").string();
        std::string out;
        if (FILE *p = ::popen(cmd.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, p))
                out += buf;
            ::pclose(p);
        }
        std::ifstream e(dir / "err");
        const std::string err((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
        return std::make_pair(out, err);
    };
    const std::string glider = (dir / "glider.rle").string();
    std::ofstream(glider) << "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    // A glider far beyond any bounded field, by tiles and by HashLife.
    EXPECT_EQ(run("--in " + glider + " --generations 1000").first, "generation=1001 alive=5 end=running\n");
    EXPECT_EQ(run("--unbounded --in " + glider + " --generations 1000000000000000000").first,
              "generation=1000000000000000001 alive=5 end=running\n");
    for (const char *name : {"g.mc", "g.mc.gz", "g.rle", "g.rle.gz"}) {
        const std::string out = (dir / name).string();
        EXPECT_EQ(run("--in " + glider + " --generations 12345678901 --out " + out).second, "");
        TUnboundedUniverse written;
        std::ifstream in(out, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(ReadUnbounded(text, written, 1 << 30).Ok()) << name;
        // 12345678901 = 4 * 3086419725 + 1: the glider has moved 3086419725
        // cells down and right and is one phase on.
        TUnboundedUniverse expected;
        for (const auto &[x, y] : Cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
            expected.SetCell(x - 1 + 3086419725, y - 1 + 3086419725, 1);
        expected.Step(1);
        EXPECT_EQ(CellsOf(written), CellsOf(expected)) << name;
    }
    const std::string b0 = (dir / "b0.rle").string();
    std::ofstream(b0) << "x = 1, y = 1, rule = B03/S23\no!\n";
    EXPECT_NE(run("--in " + b0).second.find("empty space"), std::string::npos);
    EXPECT_NE(run("--in " + glider + " --out " + (dir / "x.lif").string()).second.find("--size"), std::string::npos);
    EXPECT_NE(run("--rule B0/S8").second.find("empty space"), std::string::npos);
    fs::remove_all(dir);
}
