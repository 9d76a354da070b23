// SPDX-License-Identifier: GPL-3.0-or-later
// jorlife-run: the engine without a window. Loads a field or a pattern, runs
// generations as the running evolution does, prints one line and optionally
// writes the result as a ".lif" field file; without --size, in an unbounded
// universe (cli/RunUnbounded.h). Whatever goes wrong ends in one
// line on standard error and exit status 2, never in an abort.
#include "core/program/Memory.h"
#include "cli/RunArgs.h"
#include "cli/RunUnbounded.h"
#include "cli/StateRun.h"
#include "core/engine/LifeField.h"
#include "core/formats/FieldFile.h"
#include "core/formats/FileKind.h"
#include "core/formats/PatternText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// No pattern or field file the runner takes is larger: the largest field
// file (65535 x 65535 cells) is 537 MB, but such a field is run from a
// pattern, not from a file of its every cell.
constexpr std::uint64_t MaxInputBytes = std::uint64_t(64) << 20;

std::string Quoted(const std::string &path) { return "'" + path + "'"; }

std::string FieldName(const LifeRun::RunArgs &a) { return std::to_string(a.cols) + "x" + std::to_string(a.rows); }

std::vector<std::uint8_t> ReadInput(const std::string &path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Failure(Quoted(path) + " is a folder, not a pattern or field file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure("cannot open " + Quoted(path) + ": " + std::strerror(errno));
    // Read in pieces up to one byte past the limit, so that neither a huge
    // file nor a pipe that never ends is read whole.
    std::vector<std::uint8_t> bytes;
    char buffer[1 << 16];
    while (in && bytes.size() <= MaxInputBytes) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad())
        throw Failure("cannot read " + Quoted(path));
    if (bytes.size() > MaxInputBytes)
        throw Failure(Quoted(path) + " is larger than 64 MB: not a pattern or field file");
    return bytes;
}

// The input as read and told apart; a field file's length already checked
// against the field.
struct Input {
    Life::FileKind kind = Life::FileKind::NotAPatternOrField;
    std::vector<std::uint8_t> bytes;
};

Input CheckInput(const std::string &path, const LifeRun::RunArgs &a)
{
    Input in{Life::FileKind::NotAPatternOrField, ReadInput(path)};
    in.kind = Life::ClassifyFile(in.bytes);
    switch (in.kind) {
    case Life::FileKind::NotAPatternOrField:
        throw Failure(Quoted(path) + ": not a pattern or field file");
    case Life::FileKind::FieldFile: {
        const std::uint64_t want = Life::FieldFileHeaderSize + Life::PlaneBytesForField(a.cols, a.rows);
        if (in.bytes.size() != want)
            throw Failure(Quoted(path) + " is " + std::to_string(in.bytes.size()) +
                          " bytes, not a field file of " + FieldName(a) + " cells, which is " +
                          std::to_string(want) + " bytes");
        break;
    }
    case Life::FileKind::TextPattern:
        break;
    }
    return in;
}

// The field's memory, with what the input already holds, against what the
// machine can give: refused before anything is allocated.
void CheckMemory(const LifeRun::RunArgs &a, std::uint64_t inputBytes)
{
    const std::uint64_t need = Life::TLifeField::MemoryNeed(a.cols, a.rows) + inputBytes;
    const std::uint64_t available = Life::AvailableMemory();
    if (need > available)
        throw Failure("the field of " + FieldName(a) + " cells is too large for memory: it needs " +
                      std::to_string(need >> 20) + " MB, " + std::to_string(available >> 20) + " MB are available");
}

// The rule: --rule when given. Otherwise a pattern's own rule, taken as Open
// takes it: the rules dialog's "Make your own rules" with that rule, and
// Conway's for a pattern that names none. A field file names no rule.
void ApplyRule(Life::TLifeField &field, const LifeRun::RunArgs &a, const std::optional<Life::TextPattern> &pattern)
{
    field.SetOwnRules(a.ownRules);
    Life::HenselRule rule = Life::HenselRule::Totalistic(Life::ConwayRule.Survive, Life::ConwayRule.Birth);
    if (a.rule) {
        rule = *a.rule;
    } else if (pattern) {
        // A grid suffix is read and left unused: the field is the one --size
        // and --wrap make.
        if (pattern->FullRule)
            rule = pattern->FullRule->Rule;
        else if (pattern->AnyRule) // von Neumann or hexagonal: its 3 x 3 table
            rule = pattern->AnyRule->Table;
        field.SetOwnRules(true);
    }
    field.SetRule(rule);
}

std::optional<Life::TextPattern> ReadPattern(const LifeRun::RunArgs &a, const Input &in, const Life::TLifeField &field)
{
    const std::string &path = a.inFile;
    const std::string_view text(reinterpret_cast<const char *>(in.bytes.data()), in.bytes.size());
    Life::PatternReadResult r = Life::ReadTextPattern(text, {.AcceptNonTotalistic = true, .AcceptAllFamilies = true});
    if (!r.Pattern)
        throw Failure(Quoted(path) + ": " + Life::DescribePatternError(r.Error, true));
    const Life::TextPattern &p = *r.Pattern;
    if (p.Width + a.atCol > field.FieldCols || p.Height + a.atRow > field.FieldRows)
        throw Failure(Quoted(path) + ": the pattern of " + std::to_string(p.Width) + "x" + std::to_string(p.Height) +
                      " cells" + (a.atCol || a.atRow ? " at " + std::to_string(a.atCol) + "x" + std::to_string(a.atRow) : "") +
                      " is larger than the field of " + std::to_string(field.FieldCols) + "x" +
                      std::to_string(field.FieldRows));
    return std::move(r.Pattern);
}

void WriteOutput(const Life::TLifeField &field, const std::string &path,
                 const std::optional<std::vector<std::uint8_t>> &inputHeader)
{
    std::vector<std::uint8_t> header;
    if (inputHeader) {
        header = *inputHeader;
    } else {
        Life::FieldFileHeader h;
        h.StatusBarShown = 15;
        h.ButtonsShown = 100;
        h.WindowHeight = 400;
        h.WindowWidth = 500;
        h.CellSize = 10;
        h.FieldSizeChoice = 3;
        const auto encoded = Life::EncodeFieldFileHeader(h);
        header.assign(encoded.begin(), encoded.end());
    }
    // Written beside the target and renamed, so a failed write leaves no half file.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw Failure("cannot write " + Quoted(path) + ": " + std::strerror(errno));
        out.write(reinterpret_cast<const char *>(header.data()), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char *>(field.CurrentPlane.data()),
                  static_cast<std::streamsize>(field.PlaneBytes));
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            throw Failure("cannot write " + Quoted(path));
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw Failure("cannot write " + Quoted(path) + ": " + why);
    }
}

int Run(const LifeRun::RunArgs &a)
{
    if (a.unbounded)
        return LifeRun::RunUnbounded(a, a.inFile.empty() ? std::vector<std::uint8_t>{} : ReadInput(a.inFile));
    std::optional<Input> input;
    if (!a.inFile.empty())
        input = CheckInput(a.inFile, a);
    std::string stateError;
    const bool text = input && input->kind == Life::FileKind::TextPattern;
    if (const auto status = LifeRun::RunOnStateField(a, text ? &input->bytes : nullptr, input && !text, stateError)) {
        if (!stateError.empty())
            throw Failure(stateError);
        return *status;
    }
    CheckMemory(a, input ? input->bytes.size() : 0);

    Life::TLifeField field;
    field.SetUpFieldSize(a.cols, a.rows);
    field.SetWrap(a.wrap);
    // The runner makes its generations in one batch, on the step engine's
    // own planes, and never computes into NextPlane: a plane's worth of
    // memory a large field can do without.
    Life::Matr().swap(field.NextPlane);
    std::optional<Life::TextPattern> pattern;
    std::optional<std::vector<std::uint8_t>> inputHeader;
    if (input && input->kind == Life::FileKind::TextPattern) {
        pattern = ReadPattern(a, *input, field);
        for (const Life::PatternCell &c : pattern->Cells)
            field.SetCell(c.Row + a.atRow, c.Col + a.atCol, 1);
        // The cells are on the field now; only the rule is needed further,
        // and a large pattern's list would stay beside the step's buffers.
        std::vector<Life::PatternCell>().swap(pattern->Cells);
    } else if (input) {
        Life::DecodeFieldFilePlane(input->bytes, field.CurrentPlane);
        inputHeader.emplace(input->bytes.begin(), input->bytes.begin() + Life::FieldFileHeaderSize);
    }
    input.reset();
    ApplyRule(field, a, pattern);

    field.Generation = 1;
    const char *end = "running";
    field.BeginBatch();
    for (std::uint64_t i = 0; i < a.generations; ++i) {
        const Life::GenerationEnd e = field.RunGeneration(Life::GenerationOrder::Timer, &field.Generation);
        if (e != Life::GenerationEnd::Running) {
            end = e == Life::GenerationEnd::Died ? "died" : "static";
            break;
        }
    }
    const std::uint64_t alive = field.BatchLiveCells();
    field.EndBatch();

    if (!a.outFile.empty())
        WriteOutput(field, a.outFile, inputHeader);
    std::cout << "generation=" << field.Generation << " alive=" << alive << " end=" << end << '\n';
    return 0;
}

int Refuse(const std::string &why)
{
    std::cerr << "jorlife-run: " << why << '\n';
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        std::string error;
        const std::vector<std::string> args(argv + 1, argv + argc);
        const auto parsed = LifeRun::ParseRunArgs(args, error);
        if (!parsed)
            return Refuse(error);
        if (parsed->help) {
            std::cout << LifeRun::Usage;
            return 0;
        }
        if (parsed->version) {
            std::cout << "jorlife-run " JORLIFE_VERSION "\n";
            return 0;
        }
        return Run(*parsed);
    } catch (const Failure &f) {
        return Refuse(f.what());
    } catch (const LifeRun::UnboundedFailure &f) {
        return Refuse(f.what());
    } catch (const std::bad_alloc &) {
        return Refuse("too large for memory: an allocation failed");
    } catch (const std::exception &e) {
        return Refuse(std::string("unexpected failure: ") + e.what());
    } catch (...) {
        return Refuse("unexpected failure");
    }
}
