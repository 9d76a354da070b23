// SPDX-License-Identifier: GPL-3.0-or-later
// Golly as the check of rules in Hensel's notation: the patterns of Golly's
// Non-Totalistic collection, and random soups under rules with letters (B0
// among them), run by StepHensel and by bgolly's QuickLife on a bounded plane
// (or torus) that is exactly the computed region, then compared cell by cell.
#include "core/engine/LifeField.h"
#include "core/engine/PlaneLayout.h"
#include "core/engine/Planes.h"
#include "core/engine/StepHensel.h"
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using namespace Life;
using JorTest::GollyCells;

namespace {

struct Field {
    int cols = 0, rows = 0;
    Matr plane;
    Field(int c, int r) : cols(c), rows(r), plane(PlaneBytesForField(c, r)) {}
    bool At(int r, int c) const
    {
        const std::int64_t k = FieldBit(cols, r, c);
        return (plane[k >> 3] >> (k & 7)) & 1;
    }
    void Set(int r, int c, bool alive = true)
    {
        const std::int64_t k = FieldBit(cols, r, c);
        plane[k >> 3] = static_cast<std::uint8_t>(alive ? plane[k >> 3] | (1u << (k & 7)) : plane[k >> 3] & ~(1u << (k & 7)));
    }
    // The ring of cells just outside the computed region, which its cells
    // read as neighbours.
    void SetRing(bool alive)
    {
        for (int c = -5; c <= cols + 8; ++c) {
            Set(-5, c, alive);
            Set(rows + 8, c, alive);
        }
        for (int r = -4; r <= rows + 7; ++r) {
            Set(r, -5, alive);
            Set(r, cols + 8, alive);
        }
    }
    // The ring as the far edges of the region: a torus of the region's size.
    void WrapRing()
    {
        const auto wrap = [&](int v, int lo, int hi) { return v < lo ? hi : v > hi ? lo : v; };
        for (int c = -5; c <= cols + 8; ++c) {
            const int from = wrap(c, -4, cols + 7);
            Set(-5, c, At(rows + 7, from));
            Set(rows + 8, c, At(-4, from));
        }
        for (int r = -4; r <= rows + 7; ++r) {
            Set(r, -5, At(r, cols + 7));
            Set(r, cols + 8, At(r, -4));
        }
    }
    // The computed region's live cells, (column + 4, row + 4).
    GollyCells Cells() const
    {
        GollyCells cells;
        for (int r = -4; r <= rows + 7; ++r)
            for (int c = -4; c <= cols + 7; ++c)
                if (At(r, c))
                    cells.insert({c + 4, r + 4});
        return cells;
    }
};

// The region as an RLE whose header is the grid's size and rule, so that
// Golly puts its top-left cell on the grid's top-left cell.
std::string RegionRle(const Field &f, const std::string &rule, bool torus = false)
{
    const int w = f.cols + 12, h = f.rows + 12;
    TextPattern p;
    for (const auto &[x, y] : f.Cells())
        p.Cells.push_back({y, x});
    std::sort(p.Cells.begin(), p.Cells.end());
    p.Width = w;
    p.Height = h;
    std::string rle = WriteRle(p, ConwayRule);
    rle.erase(0, rle.find('\n'));
    return "x = " + std::to_string(w) + ", y = " + std::to_string(h) + ", rule = " + rule + (torus ? ":T" : ":P") + std::to_string(w) +
           "," + std::to_string(h) + rle;
}

// The region after `generations` steps of bgolly's QuickLife.
std::vector<GollyCells> GollyAfter(const std::string &bgolly, const Field &f, const std::string &rule, bool torus,
                                   const std::vector<int> &checkpoints, const fs::path &dir)
{
    const int w = f.cols + 12, h = f.rows + 12;
    std::ofstream(dir / "start.rle") << RegionRle(f, rule, torus);
    JorTest::WriteGridScript(dir / "script.txt", dir / "start.rle", w, h, checkpoints);
    return JorTest::RunBgollyScript(bgolly, "QuickLife", dir / "script.txt");
}

// QuickLife runs a B0 rule without S8 as an infinite universe whose empty
// background is born at once and dies again: it keeps odd generations
// complemented, and on a bounded plane its "dead" outside is then the live
// background. Its copy of the cells gives them as kept. The test gives our
// plane the same outside for those generations (the ring of cells the
// region reads as neighbours) and complements what bgolly shows. Golly's own
// definition of a bounded plane, every cell outside dead, is what StepHensel
// does with its ring left dead: SameAsLargerThanLifeWithB0 checks that.
bool BlinkingBackground(const HenselRule &rule, int generation)
{
    return rule.Next(0) && !rule.Next(511) && generation % 2 == 1;
}

GollyCells Complement(const GollyCells &cells, int w, int h)
{
    GollyCells out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!cells.count({x, y}))
                out.insert({x, y});
    return out;
}

void RunBoth(const std::string &bgolly, Field f, const HenselRule &rule, const std::vector<int> &checkpoints,
             const fs::path &dir, const std::string &what, bool torus = false)
{
    const std::vector<GollyCells> golly = GollyAfter(bgolly, f, WriteLifeRule(rule), torus, checkpoints, dir);
    ASSERT_EQ(golly.size(), checkpoints.size()) << what;
    const HenselLogic logic(rule);
    Matr next(f.plane.size());
    int done = 0;
    for (std::size_t k = 0; k < checkpoints.size(); ++k) {
        for (; done < checkpoints[k]; ++done) {
            if (torus)
                f.WrapRing();
            else
                f.SetRing(BlinkingBackground(rule, done));
            StepHensel(f.plane.data(), next.data(), f.cols, f.rows, logic);
            f.SetRing(false);
            std::swap(f.plane, next);
        }
        const GollyCells ours = f.Cells();
        const GollyCells theirs = BlinkingBackground(rule, checkpoints[k])
                                      ? Complement(golly[k], f.cols + 12, f.rows + 12)
                                      : golly[k];
        ASSERT_EQ(ours.size(), theirs.size()) << what << " population, generation " << checkpoints[k];
        ASSERT_EQ(ours, theirs) << what << " generation " << checkpoints[k];
    }
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("jorlife-hensel-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// The collection's RLE files, in a fixed order.
std::vector<fs::path> CollectionFiles(const fs::path &collection)
{
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(collection))
        if (entry.path().extension() == ".rle")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

PatternReadResult ReadPatternFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ReadTextPattern(text.str(), {.AcceptNonTotalistic = true});
}

} // namespace

TEST(GollyHenselPeer, NonTotalisticCollectionRunsAsInGolly)
{
    const std::string bgolly = JorTest::FindBgolly();
    const fs::path collection = "/usr/share/golly/Patterns/Non-Totalistic";
    if (bgolly.empty() || !fs::exists(collection))
        GTEST_SKIP() << "bgolly or Golly's patterns not installed";
    TempDir dir;
    int run = 0;
    for (const fs::path &path : CollectionFiles(collection)) {
        const PatternReadResult r = ReadPatternFile(path);
        ASSERT_TRUE(r.Pattern) << path << ": " << DescribePatternError(r.Error, true);
        ASSERT_TRUE(r.Pattern->FullRule) << path;
        const TextPattern &p = *r.Pattern;
        constexpr int Margin = 20;
        Field f(p.Width + 2 * Margin, p.Height + 2 * Margin);
        for (const PatternCell &c : p.Cells)
            f.Set(c.Row + Margin, c.Col + Margin);
        RunBoth(bgolly, f, p.FullRule->Rule, {1, 37, 100}, dir.path, path.filename().string());
        ++run;
    }
    EXPECT_GE(run, 10);
}

TEST(GollyHenselPeer, SoupsUnderRulesWithLetters)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    TempDir dir;
    std::mt19937 rng(11);
    // Every letter of every count in some rule, for birth and for survival.
    std::vector<std::string> rules = {"B0123ae/S1c2", "B02ce/S0123-a", "B01e2-a/S2-a34i", "B2-a/S12", "B2ak3nr4iy/S3-nr4ent5er", "B1e2cn3jqy4tw5k6i7c/S1c2ek3ar4cjz5iq6n7e8",
                                      "B1c2aik3ceik4aeiknq5aceik6ce7e8/S0-4ce5-ny6-ai7-e"};
    for (int k = 0; k < 6; ++k) {
        // A random isotropic rule: each letter on or off; B0 with S8 is left
        // to the Larger than Life check.
        HenselRule rule = HenselRule::Totalistic(0, 0);
        for (int survival = 0; survival < 2; ++survival)
            for (int n = 0; n <= 8; ++n) {
                if (HenselLetters(n).empty())
                    rule.SetLetter(survival, n, 0, rng() & 1);
                for (char l : HenselLetters(n))
                    rule.SetLetter(survival, n, l, rng() & 1);
            }
        if (rule.Next(0) && rule.Next(511))
            rule.SetLetter(true, 8, 0, false);
        rules.push_back(WriteLifeRule(rule));
    }
    for (const std::string &text : rules) {
        const auto rule = ReadLifeRule(text);
        ASSERT_TRUE(rule.Rule) << text;
        Field f(60, 45);
        for (int r = -4; r <= f.rows + 7; ++r)
            for (int c = -4; c <= f.cols + 7; ++c)
                if (rng() % 100 < 35)
                    f.Set(r, c);
        RunBoth(bgolly, f, rule.Rule->Rule, {1, 2, 3, 50, 100}, dir.path, text);
    }
}

TEST(GollyHenselPeer, TorusWhenTheRingHoldsTheFarEdges)
{
    // The step reads the ring around the region as it finds it: filled with
    // the region's far edges before each step, the region is Golly's torus.
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    TempDir dir;
    std::mt19937 rng(23);
    for (const char *text : {"B2-a/S12", "B37/S2-i34q", "B3/S23"}) {
        Field f(48, 29);
        for (int r = -4; r <= f.rows + 7; ++r)
            for (int c = -4; c <= f.cols + 7; ++c)
                if (rng() % 100 < 40)
                    f.Set(r, c);
        RunBoth(bgolly, f, ReadLifeRule(text).Rule->Rule, {1, 50, 100}, dir.path, std::string(text) + " torus", true);
    }
    // Golly's own torus sample: a LifeHistory glider on a 31 x 20 torus, run
    // long enough to cross every edge several times.
    const fs::path sample = "/usr/share/golly/Patterns/Life/Bounded-Grids/torus.rle";
    if (fs::exists(sample)) {
        std::ifstream in(sample);
        std::stringstream text;
        text << in.rdbuf();
        const PatternReadResult r = ReadTextPattern(text.str());
        ASSERT_TRUE(r.Pattern && r.Pattern->FullRule && r.Pattern->FullRule->Grid);
        const GridSuffix grid = *r.Pattern->FullRule->Grid;
        ASSERT_TRUE(grid.Torus);
        Field f(static_cast<int>(grid.Width) - 12, static_cast<int>(grid.Height) - 12);
        for (const PatternCell &c : r.Pattern->Cells)
            f.Set(c.Row - 4, c.Col - 4);
        RunBoth(bgolly, f, r.Pattern->FullRule->Rule, {100, 620}, dir.path, "torus.rle", true);
    }
}

TEST(GollyHenselPeer, SameAsLargerThanLifeWithB0)
{
    // Golly's bounded planes keep every cell outside dead in Larger than Life,
    // whose rules are intervals of counts (M1: survival counts the cell).
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    TempDir dir;
    struct Case { std::uint16_t survive, birth; const char *ltl; };
    const Case cases[] = {
        {0x1F0, 0x001, "R1,C0,M1,S5..9,B0..0,NM"},
        {0x1FE, 0x003, "R1,C0,M1,S2..9,B0..1,NM"},
        {0x00C, 0x007, "R1,C0,M1,S3..4,B0..2,NM"},
    };
    std::mt19937 rng(5);
    for (const Case &c : cases) {
        Field f(50, 33);
        for (int r = -4; r <= f.rows + 7; ++r)
            for (int col = -4; col <= f.cols + 7; ++col)
                if (rng() % 100 < 40)
                    f.Set(r, col);
        const int w = f.cols + 12, h = f.rows + 12;
        std::string rle = RegionRle(f, "B3/S23");
        rle.replace(0, rle.find('\n'), "x = " + std::to_string(w) + ", y = " + std::to_string(h) + ", rule = " + c.ltl +
                                           ":P" + std::to_string(w) + "," + std::to_string(h));
        std::ofstream(dir.path / "start.rle") << rle;
        {
            std::ofstream script(dir.path / "script.txt");
            script << "load " << (dir.path / "start.rle").string() << "\n";
            for (int g = 0; g < 60; ++g)
                script << "step 1\ncopy " << -(w / 2) << " " << -(h / 2) << " " << -(w / 2) + w - 1 << " "
                       << -(h / 2) + h - 1 << "\nshowcut\n";
        }
        const auto golly = JorTest::RunBgollyScript(bgolly, "Larger than Life", dir.path / "script.txt");
        ASSERT_EQ(golly.size(), 60u) << c.ltl;
        const HenselLogic logic(HenselRule::Totalistic(c.survive, c.birth));
        // The field object as the program runs it with "Make your own
        // rules": a B0 rule is born only inside the computed region.
        TLifeField field;
        field.SetUpFieldSize(static_cast<std::uint16_t>(f.cols), static_cast<std::uint16_t>(f.rows));
        field.CurrentPlane = f.plane;
        field.SetOwnRules(true);
        field.SetRule(HenselRule::Totalistic(c.survive, c.birth));
        Field fromField(f.cols, f.rows);
        Matr next(f.plane.size());
        for (int g = 0; g < 60; ++g) {
            StepHensel(f.plane.data(), next.data(), f.cols, f.rows, logic);
            std::swap(f.plane, next);
            ASSERT_EQ(f.Cells(), golly[g]) << c.ltl << " generation " << g + 1;
            field.ComputeNextPlane();
            field.CommitGeneration();
            fromField.plane = field.CurrentPlane;
            ASSERT_EQ(fromField.Cells(), golly[g]) << c.ltl << " field, generation " << g + 1;
        }
    }
}

// The same collection through jorlife-run, the way a user runs a file: the
// pattern placed with a margin no cell can cross in 100 generations, so that the
// field's drop-off never acts, and the population after 100 generations set
// against bgolly's on a plane of the computed region. Rules whose empty
// background blinks in QuickLife are left to the test above.
TEST(GollyHenselPeer, NonTotalisticCollectionThroughTheRunner)
{
    const std::string bgolly = JorTest::FindBgolly();
    const fs::path collection = "/usr/share/golly/Patterns/Non-Totalistic";
    if (bgolly.empty() || !fs::exists(collection))
        GTEST_SKIP() << "bgolly or Golly's patterns not installed";
    TempDir dir;
    constexpr int Margin = 105, Generations = 100;
    int run = 0;
    for (const fs::path &path : CollectionFiles(collection)) {
        const PatternReadResult r = ReadPatternFile(path);
        ASSERT_TRUE(r.Pattern && r.Pattern->FullRule) << path;
        const TextPattern &p = *r.Pattern;
        const HenselRule &rule = p.FullRule->Rule;
        if (BlinkingBackground(rule, 1) || p.FullRule->Grid || p.Width > 400 || p.Height > 400)
            continue;
        Field f(p.Width + 2 * Margin, p.Height + 2 * Margin);
        for (const PatternCell &c : p.Cells)
            f.Set(c.Row + Margin, c.Col + Margin);
        const std::vector<GollyCells> golly = GollyAfter(bgolly, f, WriteLifeRule(rule), false, {Generations}, dir.path);
        ASSERT_EQ(golly.size(), 1u) << path;

        const std::string cmd = std::string(JORLIFE_RUN_PATH) + " --size " + std::to_string(f.cols) + "x" +
                                std::to_string(f.rows) + " --generations " + std::to_string(Generations) + " --in " +
                                path.string() + " --at " + std::to_string(Margin) + "x" + std::to_string(Margin);
        FILE *pipe = ::popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        ASSERT_TRUE(read) << cmd;
        unsigned long long alive = 0;
        ASSERT_EQ(std::sscanf(std::strstr(line, "alive="), "alive=%llu", &alive), 1) << line;
        EXPECT_EQ(alive, golly[0].size()) << path.filename() << ": " << line;
        ++run;
    }
    EXPECT_GE(run, 10);
}
