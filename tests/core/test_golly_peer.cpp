// SPDX-License-Identifier: GPL-3.0-or-later
// Golly as an independent check: the same random planes and rules run in
// bgolly on a bounded grid that is exactly our computed region (the cells
// around it stay dead in both), compared cell by cell every generation.
// There is no margin clean-up here, which Golly does not have.
#include "core/engine/LifeField.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Life;

namespace {

using JorTest::FindBgolly;

using Cells = std::set<std::pair<int, int>>;  // (x, y) from the region's top-left

// Our live cells of the computed region, (column + 4, row + 4).
Cells OurCells(const TLifeField &field)
{
    Cells cells;
    for (int r = -4; r <= field.FieldRows + 7; ++r)
        for (int c = -4; c <= field.FieldCols + 7; ++c)
            if (field.GetCell(r, c))
                cells.insert({c + 4, r + 4});
    return cells;
}

// The plane as an RLE whose header is the grid's size, so Golly puts its
// top-left cell on the grid's top-left cell.
std::string RegionRle(const TLifeField &field, const std::string &rule, int w, int h)
{
    std::ostringstream out;
    out << "x = " << w << ", y = " << h << ", rule = " << rule << ":P" << w << "," << h << "\n";
    std::string body;
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            const int v = field.GetCell(y - 4, x - 4);
            int run = 0;
            while (x < w && field.GetCell(y - 4, x - 4) == v) {
                ++x;
                ++run;
            }
            body += (run > 1 ? std::to_string(run) : "") + (v ? "o" : "b");
        }
        body += y + 1 < h ? "$" : "!";
        if (body.size() > 60) {
            out << body << "\n";
            body.clear();
        }
    }
    out << body << "\n";
    return out.str();
}

// Runs bgolly for `generations` single steps and returns the cells after
// each of them.
std::vector<Cells> GollyRun(const TLifeField &field, const std::string &bgolly, const std::string &algorithm,
                            const std::string &rule, int generations, const fs::path &dir)
{
    const int w = field.FieldCols + 12, h = field.FieldRows + 12;
    const int left = -(w / 2), top = -(h / 2);
    std::ofstream(dir / "start.rle") << RegionRle(field, rule, w, h);
    {
        std::ofstream script(dir / "script.txt");
        script << "load " << (dir / "start.rle").string() << "\n";
        const std::string copy = "copy " + std::to_string(left) + " " + std::to_string(top) + " " +
                                 std::to_string(left + w - 1) + " " + std::to_string(top + h - 1) + "\nshowcut\n";
        for (int g = 0; g < generations; ++g)
            script << "step 1\n" << copy;
    }
    return JorTest::RunBgollyScript(bgolly, algorithm, dir / "script.txt");
}

struct PeerCase {
    int cols, rows;
    std::uint16_t survive, birth;
    bool own;
    const char *algorithm;
    std::string golly;  // the rule as Golly writes it
    int generations;
};

std::string QuickLifeRule(std::uint16_t survive, std::uint16_t birth)
{
    std::string r = "B";
    for (int n = 0; n <= 8; ++n)
        if ((birth >> n) & 1)
            r += static_cast<char>('0' + n);
    r += "/S";
    for (int n = 0; n <= 8; ++n)
        if ((survive >> n) & 1)
            r += static_cast<char>('0' + n);
    return r;
}

TEST(GollyPeer, SameCellsAsBoundedGolly)
{
    const std::string bgolly = FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    const fs::path dir = fs::temp_directory_path() / ("jorlife-golly-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    std::mt19937 rng(77);
    std::vector<PeerCase> cases = {
        {30, 20, 12, 8, false, "QuickLife", "B3/S23", 300},
        {57, 9, 12, 8, true, "QuickLife", "B3/S23", 300},
        {1, 1, 12, 8, true, "QuickLife", "B3/S23", 50},
        {113, 40, 0x48 | 0x0C, 0x48, false, "QuickLife", "B36/S236", 200},  // HighLife-like
        // Own rules with 0 in the birth set: Golly's bounded Larger than Life
        // grid, counts including the cell itself for survival (M1).
        {25, 14, 0x0C, 0x03, true, "Larger than Life", "R1,C0,M1,S3..4,B0..1,NM", 200},
        {40, 30, 0x1F0, 0x01, true, "Larger than Life", "R1,C0,M1,S5..9,B0..0,NM", 200},
    };
    for (int k = 0; k < 4; ++k) {
        // Random rules without 0 in the birth set, own rules (no cell skipped).
        const std::uint16_t survive = static_cast<std::uint16_t>(rng() & 0x1FF);
        const std::uint16_t birth = static_cast<std::uint16_t>(rng() & 0x1FE);
        cases.push_back({20 + k * 13, 10 + k * 7, survive, birth, true, "QuickLife", QuickLifeRule(survive, birth), 200});
    }

    for (const PeerCase &pc : cases) {
        TLifeField field;
        field.SetUpFieldSize(static_cast<std::uint16_t>(pc.cols), static_cast<std::uint16_t>(pc.rows));
        field.SetRule(Life::HenselRule::Totalistic(pc.survive, pc.birth));
        field.SetOwnRules(pc.own);
        std::uniform_int_distribution<int> coin(0, 99);
        for (int r = -4; r <= field.FieldRows + 7; ++r)
            for (int c = -4; c <= field.FieldCols + 7; ++c)
                field.SetCell(r, c, coin(rng) < 35 ? 1 : 0);

        const std::vector<Cells> golly = GollyRun(field, bgolly, pc.algorithm, pc.golly, pc.generations, dir);
        ASSERT_EQ(static_cast<int>(golly.size()), pc.generations) << pc.golly << " " << pc.cols << "x" << pc.rows;
        for (int g = 0; g < pc.generations; ++g) {
            field.ComputeNextPlane();
            field.CommitGeneration();
            ASSERT_EQ(OurCells(field), golly[g]) << pc.golly << " " << pc.cols << "x" << pc.rows << " generation " << g + 1;
        }
    }
    fs::remove_all(dir);
}

} // namespace
