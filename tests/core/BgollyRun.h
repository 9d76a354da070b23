// SPDX-License-Identifier: GPL-3.0-or-later
// Driving bgolly (Golly's headless runner) from a test: where it is, and the
// live cells it shows after each "copy ... / showcut" of a script. Any
// warning or error it prints fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace JorTest {

inline std::string FindBgolly()
{
    for (const char *p : {"/usr/games/bgolly", "/usr/bin/bgolly", "/usr/local/bin/bgolly"})
        if (std::filesystem::exists(p))
            return p;
    return {};
}

using GollyCells = std::set<std::pair<int, int>>; // (x, y) from the copied rectangle's top-left

// A script that loads `start` and copies the whole bounded grid of w x h
// cells (which Golly centres on 0,0) after each checkpoint's generations.
inline void WriteGridScript(const std::filesystem::path &script, const std::filesystem::path &start, int w, int h,
                            const std::vector<int> &checkpoints)
{
    std::ofstream out(script);
    out << "load " << start.string() << "\n";
    int done = 0;
    for (int g : checkpoints) {
        for (; done < g; ++done)
            out << "step 1\n";
        out << "copy " << -(w / 2) << " " << -(h / 2) << " " << -(w / 2) + w - 1 << " " << -(h / 2) + h - 1
            << "\nshowcut\n";
    }
}

// Runs the --exec script with the algorithm and returns one set of cells per
// "showcut" in the script (empty when nothing was live).
inline std::vector<GollyCells> RunBgollyScript(const std::string &bgolly, const std::string &algorithm,
                                               const std::filesystem::path &script)
{
    const std::string cmd = bgolly + " -a \"" + algorithm + "\" --exec " + script.string() + " 2>&1";
    FILE *p = ::popen(cmd.c_str(), "r");
    std::vector<GollyCells> result;
    if (!p)
        return result;
    char line[256];
    GollyCells *current = nullptr;
    int expected = 0;
    while (std::fgets(line, sizeof line, p)) {
        int n = 0, x = 0, y = 0;
        const std::string text = line;
        if (text.find("arning") != std::string::npos || text.find("rror") != std::string::npos) {
            ADD_FAILURE() << "bgolly: " << text;
        } else if (std::sscanf(line, "%d pixels copied.", &n) == 1 && text.find("pixels") != std::string::npos) {
            result.emplace_back();
            current = &result.back();
            expected = n;
        } else if (text.find("No pixels") != std::string::npos || text.find("empty") != std::string::npos) {
            result.emplace_back();
            current = nullptr;
        } else if (current && expected > 0 && std::sscanf(line, "%d %d", &x, &y) == 2) {
            current->insert({x, y});
            --expected;
        }
    }
    ::pclose(p);
    return result;
}

} // namespace JorTest
