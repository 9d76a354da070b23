// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunUnbounded.h"

#include "core/engine/UnboundedUniverse.h"
#include "core/formats/FileKind.h"
#include "core/formats/Gzip.h"
#include "core/formats/UnboundedFile.h"
#include "core/program/Memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace LifeRun {

namespace {

// Wraps a path in single quotes so that every refusal in this file names it the same way.
std::string Quoted(const std::string &path) { return "'" + path + "'"; }

// Compares the last characters of s with tail, ignoring the case of s only, so tail must be
// lowercase to match. For example, "X.MC" ends with ".mc", but nothing ends with ".MC".
bool EndsWith(const std::string &s, const char *tail)
{
    const std::size_t n = std::strlen(tail);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i])
            return false;
    return true;
}

// The output's text by its ending, checked before the run so that a long
// run does not end in a refusal.
enum class OutKind { Rle, Macrocell };

// Sets gzip before the stem is tested, so "out.MC.gz" gives gzip true, the stem "out.MC" and
// Macrocell. Any other ending throws before the universe is built.
OutKind OutKindOf(const std::string &path, bool &gzip)
{
    gzip = EndsWith(path, ".gz");
    const std::string stem = gzip ? path.substr(0, path.size() - 3) : path;
    if (EndsWith(stem, ".mc"))
        return OutKind::Macrocell;
    if (EndsWith(stem, ".rle"))
        return OutKind::Rle;
    throw UnboundedFailure("cannot write " + Quoted(path) +
                           ": an unbounded universe is written as .rle or .mc (either with .gz); a .lif field "
                           "file needs --size");
}

void WriteText(const std::string &path, const std::string &text)
{
    // Written beside the target and renamed, so a failed write leaves no half file.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // A failure to open reports errno's text. Nothing has been created to remove at this
        // point.
        if (!out)
            throw UnboundedFailure("cannot write " + Quoted(path) + ": " + std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        // The stream is checked only after flush, so a short write or a flush failure both land
        // here, and the partial .part file is deleted.
        if (!out) {
            std::remove(temp.c_str());
            throw UnboundedFailure("cannot write " + Quoted(path));
        }
    }
    // rename replaces the target in one step. errno is saved before remove, because remove could
    // overwrite it.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw UnboundedFailure("cannot write " + Quoted(path) + ": " + why);
    }
}

} // namespace

int RunUnbounded(const RunArgs &a, const std::vector<std::uint8_t> &input)
{
    bool gzip = false;
    // Without --out the kind goes unused and gzip stays false. With --out a bad ending is refused
    // before any generation runs.
    const OutKind outKind = a.outFile.empty() ? OutKind::Rle : OutKindOf(a.outFile, gzip);
    Life::TUnboundedUniverse universe;
    // Any other value, "auto" included, leaves the universe's default algorithm in place.
    if (a.algorithm == "tiles")
        universe.SetAlgorithm(Life::UnboundedAlgorithm::Tiles);
    else if (a.algorithm == "hashlife")
        universe.SetAlgorithm(Life::UnboundedAlgorithm::HashLife);
    // The file is read before --rule is applied, so the SetRule below replaces whatever rule the
    // file set.
    if (!a.inFile.empty()) {
        if (Life::ClassifyFile(input) != Life::FileKind::TextPattern)
            throw UnboundedFailure(Quoted(a.inFile) + ": not a pattern file (a .lif field file needs --size)");
        const std::string_view text(reinterpret_cast<const char *>(input.data()), input.size());
        const Life::UnboundedReadResult r = Life::ReadUnbounded(text, universe, Life::AvailableMemory());
        // A refused rule is checked before Ok(), so it gets its own message rather than the
        // generic pattern error.
        if (r.Refusal != Life::UnboundedRuleRefusal::None)
            throw UnboundedFailure(Quoted(a.inFile) + ": its rule cannot run unbounded: " +
                                   Life::TUnboundedUniverse::DescribeRefusal(r.Refusal, true));
        if (!r.Ok())
            throw UnboundedFailure(Quoted(a.inFile) + ": " + Life::DescribePatternError(r.Error, true));
    }
    if (a.rule) {
        const Life::TRule rule = Life::TRule::LifeLike(*a.rule);
        if (!universe.SetRule(rule))
            throw UnboundedFailure("--rule cannot run unbounded: " +
                                   Life::TUnboundedUniverse::DescribeRefusal(Life::TUnboundedUniverse::Refusal(rule),
                                                                             true));
    }

    // Numbering starts at 1, as the bounded runners do.
    universe.SetGeneration(1);
    const Life::TStepResult r = universe.Step(a.generations);
    // MemoryLimit is in bytes, and >> 20 gives whole MB: 1073741824 >> 20 = 1024.
    if (r.End == Life::StepEnd::NoMemory)
        throw UnboundedFailure("too large for memory: HashLife's nodes passed " +
                               std::to_string(universe.MemoryLimit() >> 20) + " MB after garbage collection");
    // Any end other than Died or Static is printed as "running".
    const char *end = r.End == Life::StepEnd::Died ? "died" : r.End == Life::StepEnd::Static ? "static" : "running";

    if (!a.outFile.empty()) {
        std::string text;
        if (outKind == OutKind::Macrocell) {
            text = Life::WriteMacrocell(universe);
        } else {
            const auto rle = Life::WriteUnboundedRle(universe);
            // WriteUnboundedRle gives nothing when the population is too large for RLE, and the
            // message points to .mc instead.
            if (!rle)
                throw UnboundedFailure("cannot write " + Quoted(a.outFile) + " as RLE: " +
                                       std::to_string(universe.Population()) + " cells are too many (write .mc)");
            text = *rle;
        }
        // The whole text is compressed in memory before the single atomic write.
        WriteText(a.outFile, gzip ? Life::Gzip(text) : text);
    }
    // Printed only after a successful write, so a failed write throws and prints no result line.
    std::cout << "generation=" << universe.Generation() << " alive=" << universe.Population() << " end=" << end
              << '\n';
    return 0;
}

} // namespace LifeRun
