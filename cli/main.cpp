// jorlife-run: the engine without a window. Loads a field or a pattern, runs
// generations as the running evolution does, prints one line and optionally
// writes the result as a ".lif" field file.
#include "cli/RunArgs.h"
#include "core/formats/FieldFile.h"
#include "core/formats/PatternText.h"
#include "core/engine/LifeField.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure("cannot open '" + path + "': " + std::strerror(errno));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw Failure("cannot read '" + path + "'");
    return bytes;
}

// Fills CurrentPlane from the file; returns the 8 header bytes of a field
// file, or nothing for a text pattern.
std::optional<std::vector<std::uint8_t>> LoadInput(Life::TLifeField &field, const std::string &path)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    if (Life::LooksLikeTextPattern(bytes)) {
        const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        const Life::PatternReadResult r = Life::ReadTextPattern(text);
        if (!r.Pattern)
            throw Failure("'" + path + "': " + Life::DescribePatternError(r.Error, true));
        const Life::TextPattern &p = *r.Pattern;
        if (p.Width > field.FieldCols || p.Height > field.FieldRows)
            throw Failure("'" + path + "': the pattern of " + std::to_string(p.Width) + "x" +
                          std::to_string(p.Height) + " cells is larger than the field of " +
                          std::to_string(field.FieldCols) + "x" + std::to_string(field.FieldRows));
        for (const Life::PatternCell &c : p.Cells)
            field.SetCell(c.Row, c.Col, 1);
        return std::nullopt;
    }
    if (bytes.size() < Life::FieldFileHeaderSize)
        throw Failure("'" + path + "' is neither a field file (shorter than its 8-byte header) nor a text pattern");
    Life::DecodeFieldFilePlane(bytes, field.CurrentPlane);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + Life::FieldFileHeaderSize);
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
            throw Failure("cannot write '" + path + "': " + std::strerror(errno));
        out.write(reinterpret_cast<const char *>(header.data()), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char *>(field.CurrentPlane.data()),
                  static_cast<std::streamsize>(field.PlaneBytes));
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            throw Failure("cannot write '" + path + "'");
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw Failure("cannot write '" + path + "': " + why);
    }
}

int Run(const LifeRun::RunArgs &a)
{
    Life::TLifeField field;
    field.SurviveSet = a.survive;
    field.BirthSet = a.birth;
    field.SetOwnRules(a.ownRules);
    try {
        field.SetUpFieldSize(a.cols, a.rows);
    } catch (const std::bad_alloc &) {
        throw Failure("the field of " + std::to_string(a.cols) + "x" + std::to_string(a.rows) +
                      " cells is too large for memory");
    }
    std::optional<std::vector<std::uint8_t>> inputHeader;
    if (!a.inFile.empty())
        inputHeader = LoadInput(field, a.inFile);

    field.Generation = 1;
    const char *end = "running";
    std::uint64_t alive = 0;
    try {
        field.BeginBatch();
        for (std::uint32_t i = 0; i < a.generations; ++i) {
            const Life::GenerationEnd e = field.RunGeneration(Life::GenerationOrder::Timer, &field.Generation);
            if (e != Life::GenerationEnd::Running) {
                end = e == Life::GenerationEnd::Died ? "died" : "static";
                break;
            }
        }
        alive = field.BatchLiveCells();
        field.EndBatch();
    } catch (const std::bad_alloc &) {
        throw Failure("the field of " + std::to_string(a.cols) + "x" + std::to_string(a.rows) +
                      " cells is too large for memory");
    }

    if (!a.outFile.empty())
        WriteOutput(field, a.outFile, inputHeader);
    std::cout << "generation=" << field.Generation << " alive=" << alive << " end=" << end << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = LifeRun::ParseRunArgs(args, error);
    if (!parsed) {
        std::cerr << "jorlife-run: " << error << '\n';
        return 2;
    }
    if (parsed->help) {
        std::cout << LifeRun::Usage;
        return 0;
    }
    if (parsed->version) {
        std::cout << "jorlife-run " JORLIFE_VERSION "\n";
        return 0;
    }
    try {
        return Run(*parsed);
    } catch (const Failure &f) {
        std::cerr << "jorlife-run: " << f.what() << '\n';
        return 2;
    }
}
