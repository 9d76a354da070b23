// SPDX-License-Identifier: GPL-3.0-or-later
// Golly's own collection in the unbounded universe: every pattern file of
// its Life, Life-Like, Non-Totalistic and HashLife folders whose rule this
// program runs opens unbounded and has bgolly's population at generation
// 1,000 (bgolly's QuickLife, or HashLife for a macrocell file, which
// QuickLife cannot read); the HashLife folder's files also at 2^16, against
// `bgolly -h`, as long tests. One test a file, so that ctest shares them
// between cores.
// Skipped where bgolly or the collection is not installed.
#include "core/engine/UnboundedUniverse.h"
#include "core/formats/UnboundedFile.h"
#include "tests/core/BgollyRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Life;

namespace {

const fs::path Collection = "/usr/share/golly/Patterns";

std::vector<std::string> PatternFiles(std::initializer_list<const char *> folders)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const char *folder : folders) {
        for (auto it = fs::recursive_directory_iterator(Collection / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path &p = it->path();
            const std::string ext = p.extension().string();
            // Scripts and archives are not patterns.
            if (it->is_regular_file() && ext != ".py" && ext != ".lua" && ext != ".zip")
                files.push_back(fs::relative(p, Collection).string());
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
        files.push_back("none"); // one test, which skips
    return files;
}

// bgolly's population after `generations`, or nothing when it printed none
// (or warned).
std::optional<std::uint64_t> GollyPopulation(const std::string &bgolly, const fs::path &file, std::uint64_t generations,
                                             bool hashlife)
{
    const std::string cmd = bgolly + (hashlife ? " -h" : "") + " -m " + std::to_string(generations) + " '" +
                            file.string() + "' 2>&1";
    FILE *p = ::popen(cmd.c_str(), "r");
    if (!p)
        return std::nullopt;
    std::string last;
    char line[512];
    bool warned = false;
    while (std::fgets(line, sizeof line, p)) {
        const std::string text = line;
        warned = warned || text.find("arning") != std::string::npos || text.find("rror") != std::string::npos;
        if (text.find(':') != std::string::npos)
            last = text;
    }
    ::pclose(p);
    const auto colon = last.find(": ");
    if (warned || colon == std::string::npos)
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : last.substr(colon + 2))
        if (c >= '0' && c <= '9')
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
    return n;
}

// The file opened unbounded, stepped to each generation and compared with
// bgolly there; skipped when the file's rule is not one this program runs
// unbounded.
void ExpectGollyPopulations(const std::string &relative, const std::vector<std::uint64_t> &generations)
{
    const std::string bgolly = JorTest::FindBgolly();
    if (bgolly.empty() || relative == "none")
        GTEST_SKIP() << "bgolly or Golly's patterns are not installed";
    const fs::path file = Collection / relative;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TUnboundedUniverse universe;
    const UnboundedReadResult read = ReadUnbounded(text, universe, std::uint64_t(1) << 32);
    if (read.Refusal != UnboundedRuleRefusal::None || read.Error.Problem == PatternProblem::BadRule ||
        read.Error.Problem == PatternProblem::MultiState || read.Error.Problem == PatternProblem::MCell)
        GTEST_SKIP() << "a rule this program does not run unbounded";
    if (read.BoundedGrid || read.History)
        GTEST_SKIP() << "a bounded grid or a multi-state history, which Golly counts otherwise";
    ASSERT_TRUE(read.Ok()) << DescribePatternError(read.Error, true);
    std::uint64_t done = 0;
    for (std::uint64_t generation : generations) {
        const TStepResult r = universe.Step(generation - done);
        ASSERT_NE(r.End, StepEnd::NoMemory);
        done = generation;
        const bool hashlife = read.Macrocell || generation > 1000;
        const auto expected = GollyPopulation(bgolly, file, generation, hashlife);
        ASSERT_TRUE(expected) << "bgolly gave no population";
        EXPECT_EQ(universe.Population(), *expected) << "generation " << generation;
    }
}

class UnboundedPeer : public testing::TestWithParam<std::string>
{
};

TEST_P(UnboundedPeer, PopulationAt1000) { ExpectGollyPopulations(GetParam(), {1000}); }

// The HashLife folder at 2^16 takes bgolly itself minutes (the wick
// extruder alone most of one): run under the label "long"
// (ctest -L long, make test-long), skipped in make test.
class UnboundedPeerLong : public testing::TestWithParam<std::string>
{
};

TEST_P(UnboundedPeerLong, PopulationAt65536)
{
    if (!std::getenv("JORLIFE_LONG_TESTS"))
        GTEST_SKIP() << "a long test: JORLIFE_LONG_TESTS=1 runs it";
    ExpectGollyPopulations(GetParam(), {std::uint64_t(1) << 16});
}

std::string TestName(const testing::TestParamInfo<std::string> &info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Golly, UnboundedPeer, testing::ValuesIn(PatternFiles({"Life", "Life-Like", "Non-Totalistic", "HashLife"})), TestName);
INSTANTIATE_TEST_SUITE_P(Golly, UnboundedPeerLong, testing::ValuesIn(PatternFiles({"HashLife"})), TestName);

} // namespace
