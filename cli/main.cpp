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
#include "core/formats/RuleText.h"
#include "core/formats/UniverseFile.h"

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

// The input as read and told apart.
struct Input {
    Life::FileKind kind = Life::FileKind::NotAPatternOrField;
    std::vector<std::uint8_t> bytes;
};

std::string Quoted(const std::string &path) { return "'" + path + "'"; }

std::string CellsName(std::uint32_t cols, std::uint32_t rows) { return std::to_string(cols) + "x" + std::to_string(rows); }

std::vector<std::uint8_t> ReadInput(const std::string &path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Failure(Quoted(path) + " is a folder, not a pattern or field file");
    const std::string tooLarge = Quoted(path) + " is larger than " + std::to_string(Life::MaxPatternFileBytes >> 20) +
                                 " MB: not a pattern or field file this program reads";
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > Life::MaxPatternFileBytes)
        throw Failure(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure("cannot open " + Quoted(path) + ": " + std::strerror(errno));
    // Read in pieces up to one byte past the limit, so that a pipe that
    // never ends is not read whole.
    std::vector<std::uint8_t> bytes;
    char buffer[1 << 16];
    while (in && bytes.size() <= Life::MaxPatternFileBytes) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad())
        throw Failure("cannot read " + Quoted(path));
    if (bytes.size() > Life::MaxPatternFileBytes)
        throw Failure(tooLarge);
    return bytes;
}

std::string_view TextOf(const std::vector<std::uint8_t> &bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

const char *EdgesName(Life::FieldEdges edges)
{
    switch (edges) {
    case Life::FieldEdges::Torus:
        return "a torus (--wrap)";
    case Life::FieldEdges::Plane:
        return "a plane with dead cells beyond its edge (--plane)";
    case Life::FieldEdges::Margin:
        break;
    }
    return "the field with its margin";
}

// The universe the run takes place in: --size with --wrap or --plane, or the
// grid a pattern file names (":Tw,h", ":Pw,h"), which any of these must then
// agree with: the runner never runs a file in another universe than its own.
struct Universe {
    std::uint16_t cols = 0, rows = 0;
    Life::FieldEdges edges = Life::FieldEdges::Margin;
    bool fromFile = false;  // the file's grid, its cells placed where the file puts them
};

Life::FieldEdges AskedEdges(const LifeRun::RunArgs &a)
{
    return a.wrap ? Life::FieldEdges::Torus : a.plane ? Life::FieldEdges::Plane : Life::FieldEdges::Margin;
}

// The grid a pattern's rule names, of any family, and whether its cells
// vanish beyond a margin; read no further than the header.
struct NamedGrid {
    Life::GridSuffix grid;
    bool marginEdges = false;
};

std::optional<NamedGrid> GridOf(const Input &in, const std::string &path)
{
    if (in.kind != Life::FileKind::TextPattern)
        return std::nullopt;
    struct HeaderSink : Life::TPatternRunSink {
        std::optional<NamedGrid> named;
        bool Begin(const Life::TextPattern &header) override
        {
            const std::optional<Life::GridSuffix> g =
                header.FullRule && header.FullRule->Grid ? header.FullRule->Grid : header.AnyGrid;
            if (g)
                named = NamedGrid{*g, header.MarginEdges && !g->Torus};
            return false;
        }
        void LiveRun(std::int64_t, std::int64_t, std::int64_t) override {}
    } sink;
    // A header no reader takes (a grid without a size, say) is refused here,
    // before it could be run in a universe without that grid.
    const Life::PatternReadResult r =
        Life::ReadTextPatternRuns(TextOf(in.bytes), sink, {.AcceptNonTotalistic = true, .AcceptAllFamilies = true});
    if (!r.Pattern)
        throw Failure(Quoted(path) + ": " + Life::DescribePatternError(r.Error, true));
    return sink.named;
}

Universe ChooseUniverse(const LifeRun::RunArgs &a, const std::optional<Input> &in)
{
    const std::optional<NamedGrid> grid = in ? GridOf(*in, a.inFile) : std::nullopt;
    if (!grid) {
        if (!a.haveSize)
            throw Failure("missing --size COLSxROWS (see --help)");
        return {a.cols, a.rows, AskedEdges(a), false};
    }
    const Life::GridSuffix &g = grid->grid;
    const Life::FieldEdges edges = g.Torus           ? Life::FieldEdges::Torus
                                   : grid->marginEdges ? Life::FieldEdges::Margin
                                                       : Life::FieldEdges::Plane;
    const std::string named = Quoted(a.inFile) + " names the grid " + Life::WriteGridSuffix(g) + ", " +
                              EdgesName(edges) + " of " + CellsName(g.Width, g.Height) + " cells";
    if (a.haveSize && (a.cols != g.Width || a.rows != g.Height))
        throw Failure(named + ", not --size " + CellsName(a.cols, a.rows));
    if ((a.haveSize || a.wrap || a.plane) && AskedEdges(a) != edges)
        throw Failure(named + ", not " + EdgesName(AskedEdges(a)));
    if (a.haveAt)
        throw Failure(named + ", which places its cells: --at does not apply");
    return {static_cast<std::uint16_t>(g.Width), static_cast<std::uint16_t>(g.Height), edges, true};
}

// A field file's header against the field: the window it stores must be one
// that lays out this field (the frame of the window left open), else its
// bytes would fill the plane of another field.
void CheckFieldFile(const LifeRun::RunArgs &a, const Input &in, const Universe &u)
{
    const Life::FieldFileHeader h = *Life::DecodeFieldFileHeader(in.bytes);
    if (!Life::FieldFileHeaderFits(h, u.cols, u.rows))
        throw Failure(Quoted(a.inFile) + " is a field file of a window of " + std::to_string(h.WindowWidth) + "x" +
                      std::to_string(h.WindowHeight) + " pixels at cell size " + std::to_string(h.CellSize) +
                      ", which holds no field of " + CellsName(u.cols, u.rows) + " cells");
    const std::uint64_t want = Life::FieldFileHeaderSize + Life::PlaneBytesForField(u.cols, u.rows);
    if (in.bytes.size() != want)
        throw Failure(Quoted(a.inFile) + " is " + std::to_string(in.bytes.size()) + " bytes, not a field file of " +
                      CellsName(u.cols, u.rows) + " cells, which is " + std::to_string(want) + " bytes");
}

Input CheckInput(const std::string &path)
{
    Input in{Life::FileKind::NotAPatternOrField, ReadInput(path)};
    in.kind = Life::ClassifyFile(in.bytes);
    if (in.kind == Life::FileKind::NotAPatternOrField)
        throw Failure(Quoted(path) + ": not a pattern or field file");
    return in;
}

// The field's memory, with what the input already holds, against what the
// machine can give: refused before anything is allocated.
void CheckMemory(const Universe &u, std::uint64_t inputBytes)
{
    const std::uint64_t need = Life::TLifeField::MemoryNeed(u.cols, u.rows) + inputBytes;
    const std::uint64_t available = Life::AvailableMemory();
    if (need > available)
        throw Failure("the field of " + CellsName(u.cols, u.rows) + " cells is too large for memory: it needs " +
                      std::to_string(need >> 20) + " MB, " + std::to_string(available >> 20) + " MB are available");
}

// The rule: --rule when given. Otherwise a pattern's own rule, taken as Open
// takes it: the rules dialog's "Make your own rules" with that rule, and
// Conway's for a pattern that names none. A field file names no rule.
void ApplyRule(Life::TLifeField &field, const LifeRun::RunArgs &a, const std::optional<Life::HenselRule> &patternRule,
               bool pattern)
{
    field.SetOwnRules(a.ownRules);
    Life::HenselRule rule = Life::HenselRule::Totalistic(Life::ConwayRule.Survive, Life::ConwayRule.Birth);
    if (a.rule) {
        rule = *a.rule;
    } else if (pattern) {
        if (patternRule)
            rule = *patternRule;
        field.SetOwnRules(true);
    }
    field.SetRule(rule);
}

// A pattern without a grid, its box's top-left cell at --at. Its list of
// cells may be as long as the memory allows, as the program's is.
Life::TextPattern ReadPattern(const LifeRun::RunArgs &a, const Input &in, const Life::TLifeField &field)
{
    const std::string &path = a.inFile;
    Life::PatternReadResult r =
        Life::ReadTextPattern(TextOf(in.bytes), {.AcceptNonTotalistic = true,
                                                 .MaxCells = Life::PatternCellsFor(Life::AvailableMemory()),
                                                 .AcceptAllFamilies = true});
    if (!r.Pattern)
        throw Failure(Quoted(path) + ": " + Life::DescribePatternError(r.Error, true));
    const Life::TextPattern &p = *r.Pattern;
    if (p.Width + a.atCol > field.FieldCols || p.Height + a.atRow > field.FieldRows)
        throw Failure(Quoted(path) + ": the pattern of " + std::to_string(p.Width) + "x" + std::to_string(p.Height) +
                      " cells" + (a.atCol || a.atRow ? " at " + std::to_string(a.atCol) + "x" + std::to_string(a.atRow) : "") +
                      " is larger than the field of " + std::to_string(field.FieldCols) + "x" +
                      std::to_string(field.FieldRows));
    return std::move(*r.Pattern);
}

// The header --out writes: the input's own, or one whose window lays out
// this field, as the program and the runner read it back.
std::vector<std::uint8_t> OutputHeader(const Universe &u, const std::optional<Input> &in)
{
    if (in && in->kind == Life::FileKind::FieldFile)
        return {in->bytes.begin(), in->bytes.begin() + Life::FieldFileHeaderSize};
    const auto h = Life::FieldFileHeaderFor(u.cols, u.rows);
    if (!h)
        throw Failure("--out: a field of " + CellsName(u.cols, u.rows) +
                      " cells is larger than any window a field file can store, even at cell size 2");
    const auto encoded = Life::EncodeFieldFileHeader(*h);
    return {encoded.begin(), encoded.end()};
}

void WriteOutput(const Life::TLifeField &field, const std::string &path, const std::vector<std::uint8_t> &header)
{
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

int Run(LifeRun::RunArgs a)
{
    if (a.unbounded)
        return LifeRun::RunUnbounded(a, a.inFile.empty() ? std::vector<std::uint8_t>{} : ReadInput(a.inFile));
    std::optional<Input> input;
    if (!a.inFile.empty())
        input = CheckInput(a.inFile);
    // Without --size a pattern that names its grid runs on it; anything else
    // runs unbounded.
    if (!a.haveSize && !a.unbounded && !(input && GridOf(*input, a.inFile)))
        a.unbounded = true;
    if (a.unbounded) {
        if (const std::string conflict = LifeRun::UnboundedConflict(a); !conflict.empty())
            throw Failure(conflict);
        return LifeRun::RunUnbounded(a, input ? input->bytes : std::vector<std::uint8_t>{});
    }
    const Universe u = ChooseUniverse(a, input);
    if (const std::string conflict = LifeRun::BoundedConflict(a); !conflict.empty())
        throw Failure(conflict);
    if (input && input->kind == Life::FileKind::FieldFile)
        CheckFieldFile(a, *input, u);
    // The multi-state field takes the universe chosen here, the file's grid included.
    a.cols = u.cols;
    a.rows = u.rows;
    a.wrap = u.edges == Life::FieldEdges::Torus;
    a.plane = u.edges == Life::FieldEdges::Plane;
    a.gridFromFile = u.fromFile;
    std::string stateError;
    const bool text = input && input->kind == Life::FileKind::TextPattern;
    if (const auto status = LifeRun::RunOnStateField(a, text ? &input->bytes : nullptr, input && !text, stateError)) {
        if (!stateError.empty())
            throw Failure(stateError);
        return *status;
    }
    CheckMemory(u, input ? input->bytes.size() : 0);
    std::vector<std::uint8_t> header;
    if (!a.outFile.empty())
        header = OutputHeader(u, input);

    Life::TLifeField field;
    std::optional<Life::HenselRule> patternRule;
    const bool pattern = input && input->kind == Life::FileKind::TextPattern;
    if (!(pattern && u.fromFile))
        field.SetUpFieldSize(u.cols, u.rows);
    field.SetEdges(u.edges);
    if (pattern && u.fromFile) {
        // Set where the file puts its cells, as Golly and the program's Open
        // put them, read run by run without a list of the cells.
        const Life::UniverseReadResult r = Life::ReadUniverse(TextOf(input->bytes), field, Life::AvailableMemory());
        if (!r.Ok())
            throw Failure(Quoted(a.inFile) + ": " + Life::DescribePatternError(r.Error, true));
        patternRule = r.Rule.Rule;
        field.SetEdges(u.edges);
    } else if (pattern) {
        Life::TextPattern p = ReadPattern(a, *input, field);
        for (const Life::PatternCell &c : p.Cells)
            field.SetCell(c.Row + a.atRow, c.Col + a.atCol, 1);
        if (p.FullRule)
            patternRule = p.FullRule->Rule;
        else if (p.AnyRule) // von Neumann or hexagonal: its 3 x 3 table
            patternRule = p.AnyRule->Table;
    } else if (input) {
        Life::DecodeFieldFilePlane(input->bytes, field.CurrentPlane);
    }
    input.reset();
    // The runner makes its generations in one batch, on the step engine's
    // own planes, and never computes into NextPlane: a plane's worth of
    // memory a large field can do without.
    Life::Matr().swap(field.NextPlane);
    ApplyRule(field, a, patternRule, pattern);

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
        WriteOutput(field, a.outFile, header);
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
