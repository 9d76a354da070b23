// SPDX-License-Identifier: GPL-3.0-or-later
// jorlife-run driven as other tools drive it: its one output line, the file
// it writes and its refusals.
#include "core/formats/Gzip.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A successful run: its arguments and the line it prints.
struct LineCase {
    std::string args, line;
};

struct RunResult {
    int status = -1;
    std::string out, err;
};

class RunCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("jorlife-run-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string &name) const { return (dir_ / name).string(); }

    std::string Write(const std::string &name, const std::string &content) const
    {
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }

    std::vector<unsigned char> Read(const std::string &path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    RunResult Run(const std::string &args) const
    {
        const std::string errFile = Path("stderr.txt");
        const std::string cmd = std::string(JORLIFE_RUN_PATH) + " " + args + " 2>" + errFile;
        RunResult r;
        FILE *p = ::popen(cmd.c_str(), "r");
        if (!p)
            return r;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            r.out += buf;
        const int st = ::pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::ifstream e(errFile);
        r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return r;
    }

    // A run that succeeds with the one line given.
    void ExpectLine(const std::string &args, const std::string &line) const
    {
        const RunResult r = Run(args);
        EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
        EXPECT_EQ(r.out, line) << args;
    }

    fs::path dir_;
};

TEST_F(RunCliTest, EndsAndCounts)
{
    const std::string blinker = Write("blinker.rle", "#C a blinker\nx = 3, y = 1, rule = B36/S23\n3o!\n");
    const std::string block = Write("block.cells", "!Name: block\nOO\nOO\n");
    const std::string single = Write("single.cells", "O\n");
    const LineCase cases[] = {
        {"--size 10x10 --in " + blinker + " --generations 5", "generation=6 alive=3 end=running\n"},
        {"--size 10x10 --in " + blinker + " --generations 0", "generation=1 alive=3 end=running\n"},
        {"--size 10x10 --in " + blinker, "generation=2 alive=3 end=running\n"},
        {"--size 10x10 --in " + block + " --generations 9", "generation=1 alive=4 end=static\n"},
        // The single cell's death is counted; the empty plane is found a step later.
        {"--size 10x10 --in " + single + " --generations 9", "generation=2 alive=0 end=died\n"},
        {"--size 1x1 --generations 3", "generation=1 alive=0 end=died\n"},
    };
    for (const LineCase &c : cases)
        ExpectLine(c.args, c.line);
}

// Rules are read as Rule as text reads them. A blinker's first generation
// tells them apart: its centre has 2 neighbours, its ends 1, the cells above
// and below the centre 3 and those beside these 2.
TEST_F(RunCliTest, RulesInEveryNotationAndByName)
{
    const std::string blinker = Write("blinker.cells", "OOO\n");
    struct Case {
        std::string rule;
        int alive;
    };
    const Case cases[] = {
        {"B3/S23", 3}, {"23/3", 3}, {"S23/B3", 3}, {"b3s23", 3}, {"Life", 3}, {"HighLife", 3},
        {"Seeds", 4},                // B2/S: the four corners around the centre
        {"'Day & Night'", 2},        // B3678/S34678: only the two births
        {"2x2", 5},                  // B36/S125: all three stay, two are born
        {"'life without death'", 5}, // B3/S012345678
    };
    for (const Case &c : cases)
        ExpectLine("--size 10x10 --in " + blinker + " --rule " + c.rule,
                   "generation=2 alive=" + std::to_string(c.alive) + " end=running\n");
}

// Rules with Hensel's letters, from --rule or from the file. The blinker's
// neighbourhoods: the centre's two neighbours are opposite (2i), the cells
// beside the ends' diagonals see an edge and a corner together (2a).
TEST_F(RunCliTest, RulesWithLetters)
{
    const std::string blinker = Write("blinker.cells", "OOO\n");
    const std::string lettered = Write("lettered.rle", "x = 3, y = 1, rule = B2a/S1\n3o!\n");
    const LineCase cases[] = {
        {"--in " + blinker + " --rule B2-a/S12", "generation=1 alive=3 end=static\n"},
        {"--in " + blinker + " --rule B2a/S1", "generation=2 alive=6 end=running\n"},
        {"--in " + blinker + " --rule B3/S23-a", "generation=2 alive=3 end=running\n"},
        {"--in " + blinker + " --rule b2n3s2-i3", "generation=2 alive=2 end=running\n"},
        {"--in " + lettered, "generation=2 alive=6 end=running\n"},
        {"--in " + lettered + " --rule B3/S23", "generation=2 alive=3 end=running\n"},
        // At the bottom-right corner: the births below the last row are in
        // the computed margin, and counted.
        {"--in " + lettered + " --at 7x9", "generation=2 alive=6 end=running\n"},
    };
    for (const LineCase &c : cases)
        ExpectLine("--size 10x10 " + c.args, c.line);
}

// Every kind of file a Life user brings: a glider as macrocell, and as RLE
// compressed by gzip (bytes from the gzip tool), keeps its five cells.
TEST_F(RunCliTest, MacrocellAndGzipFiles)
{
    const std::string mc = Write("glider.mc", "[M2] (golly 4.2)\n#R B3/S23\n.*$..*$***$\n4 1 0 0 0\n");
    const std::string gz = Write(
        "glider.rle.gz",
        std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x53\x76\x56\x48\x54\x48\xcf\xc9\x4c\x49\x2d\xd2\x51"
                    "\x48\xce\xcf\x2d\x28\x4a\x2d\x2e\x4e\x4d\xe1\xaa\x50\xb0\x55\x30\xd6\x51\xa8\x84\x50\x45"
                    "\xa5\x39\xa9\x40\x96\x93\xb1\x7e\xb0\x91\x31\x57\x52\xbe\x8a\x11\x10\x1b\xe7\x2b\x72\x01"
                    "\x00\x32\x66\x68\x19\x3f\x00\x00\x00",
                    76));
    const LineCase cases[] = {
        {"--in " + mc + " --generations 4", "generation=5 alive=5 end=running\n"},
        {"--in " + gz + " --generations 4", "generation=5 alive=5 end=running\n"},
        {"--in " + gz + " --generations 0", "generation=1 alive=5 end=running\n"},
    };
    for (const LineCase &c : cases)
        ExpectLine("--size 20x20 " + c.args, c.line);
}

// A pattern's own rule applies as Open applies it, with "Make your own
// rules" selected: a lone cell survives under S0. A pattern without a rule
// runs under Conway's; --rule overrides either, and then --own-rules alone
// decides the mode.
TEST_F(RunCliTest, PatternsBringTheirRuleUnlessOneIsGiven)
{
    const std::string seeds = Write("seeds.rle", "x = 3, y = 1, rule = B2/S\n3o!\n");
    const std::string lone = Write("lone.rle", "x = 1, y = 1, rule = B3/S0\no!\n");
    const std::string plain = Write("blinker.cells", "OOO\n");
    const std::string life106 = Write("blinker.lif", "#Life 1.06\n0 0\n1 0\n2 0\n");
    const LineCase cases[] = {
        {"--in " + seeds, "generation=2 alive=4 end=running\n"},
        {"--in " + seeds + " --rule B3/S23", "generation=2 alive=3 end=running\n"},
        {"--in " + seeds + " --rule 23/3 --generations 2", "generation=3 alive=3 end=running\n"},
        {"--in " + lone + " --generations 5", "generation=1 alive=1 end=static\n"},
        {"--in " + lone + " --rule B3/S0 --generations 5", "generation=2 alive=0 end=died\n"},
        {"--in " + lone + " --rule B3/S0 --own-rules --generations 5", "generation=1 alive=1 end=static\n"},
        {"--in " + plain, "generation=2 alive=3 end=running\n"},
        {"--in " + life106, "generation=2 alive=3 end=running\n"},
    };
    for (const LineCase &c : cases)
        ExpectLine("--size 10x10 " + c.args, c.line);
}

TEST_F(RunCliTest, OwnRulesDecideTheSkipping)
{
    // B0 round one cell of a 2x2 field: with own rules every cell of the
    // computed region (14 x 14) without a live neighbour is born, which is
    // all but the cell and its eight neighbours; in Conway mode none is.
    const std::string single = Write("single.cells", "O\n");
    RunResult r = Run("--size 2x2 --rule B0/S --own-rules --in " + single);
    EXPECT_EQ(r.out, "generation=2 alive=187 end=running\n") << r.err;
    r = Run("--size 2x2 --rule B0/S --in " + single);
    EXPECT_EQ(r.out, "generation=2 alive=0 end=running\n") << r.err;
}

TEST_F(RunCliTest, FieldFilesRoundTripWithTheirHeader)
{
    const std::string rle = Write("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    const std::string first = Path("first.lif");
    RunResult r = Run("--size 43x35 --in " + rle + " --generations 0 --out " + first);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<unsigned char> bytes = Read(first);
    ASSERT_EQ(bytes.size(), 8u + 377u);
    // A header whose window lays out this field at cell size 10: 430 pixels
    // of cells, the strip and the border, room for a frame; choice 4.
    const std::vector<unsigned char> defaultHeader{15, 100, 416 & 0xFF, 416 >> 8, 551 & 0xFF, 551 >> 8, 10, 4};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8), defaultHeader);
    // Cell (0, 1) is bit 415: byte 51, value 128.
    EXPECT_EQ(bytes[8 + 51], 128);

    // A field file keeps its own header.
    bytes[0] = 0;
    bytes[7] = 2;
    {
        std::ofstream out(Path("edited.lif"), std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string second = Path("second.lif");
    r = Run("--size 43x35 --in " + Path("edited.lif") + " --generations 4 --out " + second);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "generation=5 alive=5 end=running\n");
    const std::vector<unsigned char> after = Read(second);
    ASSERT_EQ(after.size(), 8u + 377u);
    EXPECT_EQ(std::vector<unsigned char>(after.begin(), after.begin() + 8),
              std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8));
    // Four generations move the glider one cell down and right.
    auto alive = [&](int r, int c) {
        const int bit = (r + 7) * (43 + 16) + c + 1;
        return (after[8 + bit / 8] >> (bit % 8)) & 1;
    };
    EXPECT_EQ(alive(0, 1), 0);
    for (auto [r, c] : {std::pair{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}})
        EXPECT_EQ(alive(r, c), 1) << r << "," << c;
}

TEST_F(RunCliTest, BadInputIsRefused)
{
    const std::string out = Path("never.lif");
    const std::string tiny = Write("tiny.bin", std::string("\x00\x01\x02", 3));
    const std::string badRle = Write("bad.rle", "#C fine\nx = 3, y = 2\nbo$2b%o!\n");
    const std::string big = Write("big.rle", "x = 12, y = 1\n12o!\n");
    const std::string lettered = Write("lettered.rle", "x = 3, y = 1, rule = B2a/S1\n3o!\n");
    const std::string notes = Write("notes.txt", "Remember the glider gun.\n");
    const std::string empty = Write("empty.rle", "");
    const std::string gzip = Write("glider.rle.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8));
    // Zeros compressed a thousandfold, as "head -c 4G /dev/zero | gzip"
    // makes them: told at the first block.
    std::string zerosBomb = Life::Gzip(std::string(1 << 20, '\0'));
    for (int i = 0; i < 12; ++i)
        zerosBomb += zerosBomb;
    // A field file of 43x35 cells is 8 + 377 bytes; a window of 551 x 416
    // pixels at cell size 10 lays such a field out.
    const std::string header = std::string("\x0f\x64\xa0\x01\x27\x02\x0a\x03", 8);
    // The first bytes of a PNG read as a header: a window of 2573 x 18254
    // pixels and cell size 26, which no screen has.
    const std::string png = Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(315, '\x42'));
    // A 40x30 field saved on a bare X screen (501 x 337 pixels, cell size 10)
    // and other fields of its byte length.
    const std::string field40x30 = Write("f40x30.lif", std::string("\x0f\x64\x51\x01\xf5\x01\x0a\x03", 8) + std::string(323, '\0'));
    const std::string shortField = Write("short.lif", header + std::string(376, '\0'));
    const std::string longField = Write("long.lif", header + std::string(378, '\0'));
    const std::string headerOnly = Write("header.lif", header);
    const std::string huge = Path("huge.rle");
    std::ofstream(huge) << "x = 1, y = 1\no!\n";
    fs::resize_file(huge, (std::uintmax_t(512) << 20) + 1);
    struct Case {
        std::string args, mentions;
    };
    const Case cases[] = {
        {"--size 10x10 --in " + Path("missing.rle"), "missing.rle"},
        {"--size 10x10 --in " + dir_.string(), "not a pattern or field file"},
        {"--size 10x10 --in " + tiny, "tiny.bin"},
        {"--size 10x10 --in " + badRle, "Line 3"},
        {"--size 10x10 --in " + big, "larger than the field"},
        {"--size 10x10 --in " + notes, "not a pattern or field file"},
        {"--size 10x10 --in " + empty, "not a pattern or field file"},
        {"--size 10x10 --in " + gzip, "the compressed file is damaged"},
        {"--size 10x10 --in " + Write("zeros.rle.gz", zerosBomb), "neither a field file nor a known pattern format"},
        // MCell's Generations and Larger than Life files run; other games do not.
        {"--size 10x10 --in " + Write("game.mcl", "#MCell\n#GAME Weighted Life\n#L .*\n"), "MCell file"},
        {"--size 10x10 --in " + Write("norule.mcl", "#MCell\n#GAME Generations\n#L .*\n"), "rule"},
        {"--size 10x10 --in " + lettered + " --at 8x0", "larger than the field"},
        {"--size 5x5 --at 1", "--at"},
        {"--size 5x5 --rule B2a/S12:T10,10", "--rule"},
        {"--size 43x35 --in " + shortField, "not a field file of 43x35 cells, which is 385 bytes"},
        {"--size 43x35 --in " + longField, "not a field file of 43x35 cells"},
        {"--size 43x35 --in " + headerOnly, "not a field file of 43x35 cells"},
        {"--size 43x36 --in " + Write("right.lif", header + std::string(377, '\0')), "not a field file of 43x36"},
        {"--size 10x10 --in " + huge, "larger than 512 MB"},
        {"--size 40x30 --in " + png, "not a pattern or field file"},
        {"--size 40x30 --in " + Write("zeros.lif", std::string(331, '\0')), "not a pattern or field file"},
        {"--size 30x40 --in " + field40x30, "holds no field of 30x40 cells"},
        {"--size 44x27 --in " + field40x30, "holds no field of 44x27 cells"},
        {"--in " + field40x30, "needs --size"},
        // A pattern without a grid and without --size runs unbounded, which has no edges.
        {"--plane --in " + Write("noGrid.rle", "x = 1, y = 1\no!\n"), "--plane needs --size"},
        {"--size 5x5 --wrap --plane", "--plane"},
        {"--size 10x0", "--size"},
        {"--size 65536x2", "--size"},
        {"--size 10", "--size"},
        {"--unbounded --size 5x5", "--size"},
        {"--wrap", "--wrap"},
        {"--generations 1000000000000000001", "--generations"},
        {"--size 5x5 --generations 2147483647", "2147483646"},
        {"--size 5x5 --rule B9/S23", "--rule"},
        {"--size 5x5 --rule Bogus", "--rule"},
        {"--size 5x5 --rule B3/S23:T10,10", "--rule"},
        {"--size 5x5 --generations -1", "--generations"},
        {"--size 5x5 --bogus", "--bogus"},
    };
    for (const Case &c : cases) {
        const RunResult r = Run(c.args + " --out " + out);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << " said: " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args;
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
}

// --wrap: a glider on a 20 x 20 torus is back on its cells after 80
// generations; without it the glider leaves the field and dies at the
// margin's edge.
TEST_F(RunCliTest, WrapMakesATorus)
{
    const std::string glider = Write("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    const std::string at = " --at 17x17 --in " + glider;
    ExpectLine("--size 20x20 --wrap --generations 0 --out " + Path("start.lif") + at,
               "generation=1 alive=5 end=running\n");
    ExpectLine("--size 20x20 --wrap --generations 80 --out " + Path("torus.lif") + at,
               "generation=81 alive=5 end=running\n");
    EXPECT_EQ(Read(Path("torus.lif")), Read(Path("start.lif")));
    ExpectLine("--size 20x20 --generations 80" + at, "generation=14 alive=0 end=died\n");
}

// A pattern that names a bounded grid runs on it, its cells where the file
// puts them; --size, --wrap and --plane may be given only as the file says.
TEST_F(RunCliTest, GridSuffixGivesTheUniverse)
{
    const std::string torus = Write("torus.rle", "x = 3, y = 3, rule = B3/S23:T20,20\nbo$2bo$3o!\n");
    const std::string plane = Write("plane.rle", "x = 3, y = 3, rule = B3/S23:P20,20\nbo$2bo$3o!\n");
    const LineCase cases[] = {
        {"--in " + torus + " --generations 200", "generation=201 alive=5 end=running\n"},
        {"--size 20x20 --wrap --in " + torus + " --generations 200", "generation=201 alive=5 end=running\n"},
        // Golly's plane: the glider ends as a block in the corner.
        {"--in " + plane + " --generations 200", "generation=36 alive=4 end=static\n"},
        {"--size 20x20 --plane --in " + plane + " --generations 200", "generation=36 alive=4 end=static\n"},
        // The program's universe whose cells vanish beyond a margin: the
        // glider leaves the grid and dies in the margin.
        {"--in " + Write("margin.rle", "#C JOR Life: cells vanish beyond a margin around the grid\n"
                                       "x = 3, y = 3, rule = B3/S23:P20,20\nbo$2bo$3o!\n") + " --generations 200",
         "generation=46 alive=0 end=died\n"},
        // --plane for a pattern without a grid: the same glider on --size.
        {"--size 20x20 --plane --at 9x9 --in " + Write("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n") + " --generations 200",
         "generation=36 alive=4 end=static\n"},
        // Without --size and without a grid there are no edges at all, and
        // --unbounded leaves a file's grid aside: the glider flies on.
        {"--in " + Path("glider.rle") + " --generations 200", "generation=201 alive=5 end=running\n"},
        {"--unbounded --in " + torus + " --generations 200", "generation=201 alive=5 end=running\n"},
        // A Generations pattern on its own plane, placed as Golly places it:
        // bgolly -a Generations gives 30, 18 and 15 cells of states 1 to 3.
        {"--in " + Write("brain.rle", "x = 3, y = 3, rule = 345/2/4:P20,20\n2o$o$b2o!\n") + " --generations 30",
         "generation=31 alive=30 end=running states=30,18,15\n"},
    };
    for (const LineCase &c : cases)
        ExpectLine(c.args, c.line);

    const std::string tube = Write("tube.rle", "x = 3, y = 1, rule = B3/S23:T0,68\n3o!\n");
    struct Refusal {
        std::string args, mentions;
    };
    const Refusal refusals[] = {
        {"--size 20x20 --in " + torus, "names the grid :T20,20, a torus (--wrap) of 20x20 cells, not the field with its margin"},
        {"--size 30x20 --wrap --in " + torus, "not --size 30x20"},
        {"--plane --in " + torus, "not a plane with dead cells beyond its edge"},
        {"--wrap --in " + plane, "names the grid :P20,20, a plane with dead cells beyond its edge (--plane)"},
        {"--size 20x20 --in " + plane, "not the field with its margin"},
        {"--in " + torus + " --at 3x3", "--at does not apply"},
        {"--in " + tube, "\":T0,68\" has no width"},
        {"--size 100x100 --in " + tube, "has no width"},
    };
    for (const Refusal &c : refusals) {
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << " said: " << r.err;
    }
    const fs::path golly = "/usr/share/golly/Patterns/Life/Bounded-Grids/pulsars-in-tube.rle";
    if (fs::exists(golly)) {
        const RunResult r = Run("--in " + golly.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("has no width"), std::string::npos) << r.err;
    }
}

// Golly's bounded plane as bgolly runs it: the population of patterns that
// meet the edge, placed where the file puts them (centred on the header's
// size, or at "#CXRLE Pos="), after the generations given.
TEST_F(RunCliTest, PlaneFilesRunAsBgollyRunsThem)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty())
        GTEST_SKIP() << "bgolly not installed";
    struct Case {
        const char *name, *text;
        int generations;
    };
    const Case cases[] = {
        {"acorn.rle", "x = 7, y = 3, rule = B3/S23:P50,37\nbo5b$3bo3b$2o2b3o!\n", 1000},
        {"rpent.rle", "x = 3, y = 3, rule = B3/S23:P40,30\nb2o$2o$bo!\n", 300},
        {"corner.rle", "#CXRLE Pos=-30,-20\nx = 3, y = 3, rule = B3/S23:P61,41\nb2o$2o$bo!\n", 500},
        {"seeds.rle", "x = 4, y = 2, rule = B2/S:P33,21\n2o$b2o!\n", 50},
        {"hensel.rle", "x = 5, y = 5, rule = B2-a/S12:P45,35\n2bo2b$b3ob$5o$b3ob$2bo!\n", 100},
    };
    for (const Case &c : cases) {
        const std::string path = Write(c.name, c.text);
        const std::string cmd = bgolly + " -m " + std::to_string(c.generations) + " " + path + " 2>&1";
        FILE *p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[256];
        std::string last;
        while (std::fgets(line, sizeof line, p))
            last = line;
        ::pclose(p);
        std::string count = last.substr(last.find(": ") + 2);
        count.erase(std::remove_if(count.begin(), count.end(), [](char ch) { return ch < '0' || ch > '9'; }), count.end());
        const RunResult r = Run("--in " + path + " --generations " + std::to_string(c.generations));
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_NE(r.out.find(" alive=" + count + " "), std::string::npos) << c.name << ": " << r.out << " bgolly: " << last;
    }
}

// Under a rule with birth on 0 an empty field is a generation like any
// other: B013/S012 from one cell fills the computed region, empties it and
// fills it again; B0/S blinks from an empty field. Only the static and
// repeat tests end such a run.
TEST_F(RunCliTest, BirthOnZeroIsNoDeath)
{
    const std::string single = Write("single.cells", "O\n");
    const LineCase cases[] = {
        {"--size 10x10 --rule B013/S012 --own-rules --in " + single + " --generations 3", "generation=4 alive=484 end=running\n"},
        {"--size 10x10 --rule B0/S --own-rules --generations 5", "generation=6 alive=484 end=running\n"},
        {"--size 10x10 --plane --rule B0/S --own-rules --generations 5", "generation=6 alive=100 end=running\n"},
        // B0/S8 on a torus: the full field stands still.
        {"--size 10x10 --wrap --rule B0/S8 --own-rules --generations 5", "generation=2 alive=100 end=static\n"},
        // In Conway mode count 0 is skipped: the empty field is the end.
        {"--size 10x10 --rule B0/S --generations 5", "generation=1 alive=0 end=died\n"},
    };
    for (const LineCase &c : cases)
        ExpectLine(c.args, c.line);
}

// Compressed text inflates as far as 256 MB and no further; the refusal
// says why. The bomb: members of a megabyte of "b" each, 257 of them.
TEST_F(RunCliTest, CompressedTextBeyondTheBoundIsRefused)
{
    std::string bomb = Life::Gzip("x = 1, y = 1\n");
    const std::string member = Life::Gzip(std::string(1 << 20, 'b'));
    for (int i = 0; i < 257; ++i)
        bomb += member;
    const RunResult r = Run("--size 10x10 --in " + Write("bomb.rle.gz", bomb));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the compressed data inflates to more than 256 MB"), std::string::npos) << r.err;
}

// The program's own universes and large plain patterns: the limit on a
// pattern's cells follows the memory there is, as in the program.
TEST_F(RunCliTest, MillionsOfCells)
{
    std::string universe = "#CXRLE Pos=-1500,-1500\nx = 3000, y = 1500, rule = B3/S23:P3000,3000\n";
    std::string plain = "x = 7280, y = 700, rule = B3/S23\n";
    for (int i = 0; i < 1500; ++i)
        universe += "3000o$";
    for (int i = 0; i < 700; ++i)
        plain += "7280o$";
    ExpectLine("--in " + Write("universe.rle", universe + "!\n") + " --generations 0",
               "generation=1 alive=4500000 end=running\n");
    ExpectLine("--size 7280x700 --in " + Write("plain.rle", plain + "!\n") + " --generations 0",
               "generation=1 alive=5096000 end=running\n");
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(RunCliTest, FieldTooLargeForMemory)
{
    const std::string out = Path("never.lif");
    // Memory is limited for this run so that the refusal can be seen; it
    // comes from the reckoning made before the field is allocated.
    const std::string cmd = "sh -c 'ulimit -v 400000; " + std::string(JORLIFE_RUN_PATH) +
                            " --size 30000x30000 --out " + out + "' 2>" + Path("err.txt");
    const int st = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, 2);
    std::ifstream e(Path("err.txt"));
    const std::string err{std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>()};
    EXPECT_NE(err.find("too large for memory: it needs"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out));
}
#endif

TEST_F(RunCliTest, HelpAndVersionAnswerWithoutASize)
{
    const RunResult help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--size COLSxROWS"), std::string::npos);
    EXPECT_NE(help.out.find("--wrap"), std::string::npos);
    EXPECT_NE(help.out.find("--plane"), std::string::npos);
    const RunResult version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "jorlife-run " JORLIFE_VERSION "\n");
}

} // namespace

// Rules of the other families and patterns of more states run on the
// multi-state field: the line gives the cells of each state, --out writes
// multi-state RLE.
TEST_F(RunCliTest, OtherRuleFamiliesAndStates)
{
    const std::string ship = Write("ship.rle", "x = 2, y = 2, rule = /2/3\n2A$2B!\n");
    RunResult r = Run("--size 20x20 --in " + ship + " --at 5x12 --generations 5 --out " + Path("out.rle"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "generation=6 alive=2 end=running states=2,2\n");
    const std::vector<unsigned char> out = Read(Path("out.rle"));
    EXPECT_EQ(std::string(out.begin(), out.end()), "x = 2, y = 2, rule = /2/3\n2A$2B!\n");

    // --rule of another family runs a two-state pattern under it.
    const std::string block = Write("block.rle", "x = 2, y = 2\n2o$2o!\n");
    r = Run("--size 10x10 --rule B3/S2V --in " + block + " --generations 3");
    EXPECT_EQ(r.out, "generation=1 alive=4 end=static\n");
    r = Run("--size 30x30 --wrap --rule R2,C0,M1,S0..0,B0..0,NM --generations 2");
    EXPECT_EQ(r.out, "generation=3 alive=0 end=running\n");

    const RunResult bad = Run("--size 10x10 --rule 345/2/257");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("2 to 256 states, not 257"), std::string::npos) << bad.err;
}
