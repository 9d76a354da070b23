// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/UniverseFile.h"

#include "core/engine/LifeField.h"
#include "core/formats/Gzip.h"
#include "core/formats/RleWriter.h"
#include "core/formats/RuleText.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <optional>

namespace Life {

namespace {

// The whole-word read in forEachRowRun takes plane bytes in memory order, so bit k of the plane
// lands at bit k of the word only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "a plane's bit k is bit k % 8 of byte k / 8");

// f(first, last) for each run of live cells of a row of the universe,
// columns 0 .. FieldCols - 1, left to right. The row is read 56 cells at a
// time: eight bytes from wherever its bits begin, shifted into place (the
// plane's margin rows lie after the last row, so the reads stay inside it).
template <class F>
void forEachRowRun(const TLifeField &field, std::int64_t row, F f)
{
    // An 8-byte read that starts anywhere in its first byte still has at least 57 whole bits after
    // the shift, so 56 per chunk always fits.
    constexpr int Chunk = 56;
    const std::uint8_t *plane = field.CurrentPlane.data();
    const std::int64_t cols = field.FieldCols;
    // The plane is one bit string: a row's cells are consecutive bits that begin at base.
    const std::int64_t base = field.CellBit(static_cast<std::int32_t>(row), 0);
    std::int64_t runStart = -1;
    for (std::int64_t col = 0; col < cols; col += Chunk) {
        const std::int64_t bit = base + col;
        std::uint64_t word;
        std::memcpy(&word, plane + (bit >> 3), sizeof word);
        const int n = static_cast<int>(std::min<std::int64_t>(Chunk, cols - col));
        // With bit = 13, the read starts at byte 1; shifting right by 5 puts the row's first cell
        // at bit 0, and the mask keeps n cells. Bits past the row are cleared, so runs never spill
        // beyond column cols - 1.
        word = (word >> (bit & 7)) & ((std::uint64_t(1) << n) - 1);
        for (int pos = 0; pos < n;) {
            if (runStart >= 0) {
                // Cleared bits above n stop the count of ones, so pos reaches at most n; when it
                // does, the run carries on into the next chunk with runStart kept.
                pos += std::countr_one(word >> pos);
                if (pos < n) {
                    // pos is the first dead cell, so the run ended one column before it.
                    f(runStart, col + pos - 1);
                    runStart = -1;
                }
            } else {
                const std::uint64_t rest = word >> pos;
                // No live cell is left in this chunk, so the rest is skipped.
                if (rest == 0)
                    break;
                pos += std::countr_zero(rest);
                runStart = col + pos;
            }
        }
    }
    // A run that reaches the row's last column has no dead cell after it and is closed here.
    if (runStart >= 0)
        f(runStart, cols - 1);
}

// Runs of a file's live cells set in the universe from a given origin; what
// lies beyond the universe's edges is counted and left out.
class TUniversePlacer
{
public:
    TUniversePlacer(TLifeField &field, UniverseCell origin) : field_(field), origin_(origin) {}

    void Run(std::int64_t row, std::int64_t col, std::int64_t count)
    {
        // Clipping: with first = -3 and count = 5, lo = 0 and hi = 1, so 2 cells are placed and 3
        // are counted as outside.
        const std::int64_t r = origin_.Row + row, first = origin_.Col + col;
        const std::int64_t lo = std::max<std::int64_t>(first, 0);
        const std::int64_t hi = std::min<std::int64_t>(first + count - 1, std::int64_t(field_.FieldCols) - 1);
        // A row off the grid, or a run that lies wholly left or right of it, counts all of its
        // cells as outside.
        if (r < 0 || r >= field_.FieldRows || lo > hi) {
            Outside += static_cast<std::uint64_t>(count);
            return;
        }
        Outside += static_cast<std::uint64_t>(count - (hi - lo + 1));
        Placed += static_cast<std::uint64_t>(hi - lo + 1);
        for (std::int64_t c = lo; c <= hi; ++c)
            field_.SetCell(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), 1);
    }

    std::uint64_t Placed = 0;
    std::uint64_t Outside = 0;

private:
    TLifeField &field_;
    UniverseCell origin_;
};

// The reader's side of a universe file: the grid from the header, then,
// when there is a field to fill and memory for it, the cells.
class TUniverseSink : public TPatternRunSink
{
public:
    TUniverseSink(UniverseReadResult &result, TLifeField *field, std::uint64_t memoryAvailable)
        : result_(result), field_(field), memoryAvailable_(memoryAvailable)
    {
    }

    bool Begin(const TextPattern &header) override
    {
        // A file whose rule has no grid cannot size a universe, so the read stops before any cell.
        if (!header.FullRule || !header.FullRule->Grid) {
            result_.Error = {PatternProblem::NoGrid, 0, {}};
            return false;
        }
        result_.Rule = *header.FullRule;
        result_.Grid = *header.FullRule->Grid;
        // A torus has no edge, so a margin comment in the file is dropped for it.
        result_.MarginEdges = header.MarginEdges && !result_.Grid.Torus;
        const std::uint32_t cols = result_.Grid.Width, rows = result_.Grid.Height;
        result_.MemoryNeed = TLifeField::MemoryNeed(cols, rows);
        // A header-only read stops here, once the size, rule and MemoryNeed are known and nothing
        // has been allocated.
        if (!field_)
            return false;
        if (result_.MemoryNeed > memoryAvailable_) {
            // Rounds up to whole megabytes: a need of 1.5 MiB is reported as 2.
            const std::uint64_t megabytes = (result_.MemoryNeed + (1u << 20) - 1) >> 20;
            result_.Error = {PatternProblem::NotEnoughMemory, 0, std::to_string(megabytes)};
            return false;
        }
        // The size and rule are set only after the memory check, so a refused grid leaves the
        // field untouched.
        field_->SetUpFieldSize(static_cast<std::uint16_t>(cols), static_cast<std::uint16_t>(rows));
        field_->SetRule(result_.Rule.Rule);
        placer_.emplace(*field_, UniverseCellOf(PatternOrigin(header, cols, rows), cols, rows));
        return true;
    }

    // The placer is made only on Begin's success path; each run goes to it, clipped to the grid.
    void LiveRun(std::int64_t row, std::int64_t col, std::int64_t count) override { placer_->Run(row, col, count); }

    // Without a placer (a header-only or refused read) Population and CellsOutside stay 0.
    void Finish()
    {
        if (placer_) {
            result_.Population = placer_->Placed;
            result_.CellsOutside = placer_->Outside;
        }
    }

private:
    UniverseReadResult &result_;
    TLifeField *field_;
    std::uint64_t memoryAvailable_;
    std::optional<TUniversePlacer> placer_;
};

UniverseReadResult readUniverse(std::string_view text, TLifeField *field, std::uint64_t memoryAvailable)
{
    UniverseReadResult result;
    TUniverseSink sink(result, field, memoryAvailable);
    // A universe that is not RLE (a macrocell file with a grid, say) is
    // listed first, within what the memory allows.
    const PatternReadResult read = ReadTextPatternRuns(
        text, sink, {.AcceptNonTotalistic = true, .MaxCells = PatternCellsFor(memoryAvailable)});
    // When the reader yields no pattern, its error becomes the result's.
    if (!read.Pattern)
        result.Error = read.Error;
    // Called on failure too, so the cells set before an error are still counted.
    sink.Finish();
    return result;
}

} // namespace

std::string WriteUniverseRle(const TLifeField &field, bool wrap, bool marginEdges)
{
    const std::uint32_t cols = field.FieldCols, rows = field.FieldRows;
    // top < 0 means that no live cell has been seen yet; left starts at the largest value so the
    // first run replaces it.
    std::int64_t top = -1, bottom = -1, left = INT64_MAX, right = -1;
    for (std::int64_t row = 0; row < rows; ++row)
        forEachRowRun(field, row, [&](std::int64_t first, std::int64_t last) {
            if (top < 0)
                top = row;
            bottom = row;
            left = std::min(left, first);
            right = std::max(right, last);
        });
    const std::string rule = WriteLifeRule(field.Rule().Table, GridSuffix{wrap, cols, rows});
    // An empty universe gets Pos=0,0.
    const GollyPoint pos = top < 0 ? GollyPoint{} : GollyPointOf({top, left}, cols, rows);
    std::string out = "#CXRLE Pos=" + std::to_string(pos.X) + "," + std::to_string(pos.Y) + "\n";
    if (marginEdges && !wrap)
        out += std::string(MarginEdgesComment) + "\n";
    if (top < 0) {
        TRleWriter(out, 0, 0, rule).Finish();
        return out;
    }
    // The second pass writes every run relative to the box's top-left.
    TRleWriter writer(out, right - left + 1, bottom - top + 1, rule);
    for (std::int64_t row = top; row <= bottom; ++row)
        forEachRowRun(field, row, [&](std::int64_t first, std::int64_t last) {
            writer.Run(row - top, first - left, last - left);
        });
    writer.Finish();
    return out;
}

GollyPoint PatternOrigin(const TextPattern &pattern, std::uint32_t cols, std::uint32_t rows)
{
    // A position given by the file takes precedence over every other rule.
    if (pattern.Position)
        return {pattern.Position->first, pattern.Position->second};
    // No header: the origin is (0,0), so the file's 0 0 falls on the grid's middle cell.
    if (!pattern.HeaderSize)
        return {};
    const auto [width, height] = *pattern.HeaderSize;
    // Grid 100x80 with header 11x7: the origin is (-5,-3), which UniverseCellOf maps to row 37,
    // column 45.
    if (width > 0 && width <= cols && height > 0 && height <= rows)
        return {-(width / 2), -(height / 2)};
    // This maps to row 0, column 0, the grid's top-left corner.
    return {-std::int64_t(cols / 2), -std::int64_t(rows / 2)};
}

std::uint64_t PlaceInUniverse(TLifeField &field, const TextPattern &pattern)
{
    const std::uint32_t cols = field.FieldCols, rows = field.FieldRows;
    TUniversePlacer placer(field, UniverseCellOf(PatternOrigin(pattern, cols, rows), cols, rows));
    for (const PatternCell &cell : pattern.Cells)
        placer.Run(pattern.BoxTop + cell.Row, pattern.BoxLeft + cell.Col, 1);
    return placer.Outside;
}

UniverseReadResult ReadUniverseHeader(std::string_view text, std::uint64_t memoryAvailable)
{
    // A null field makes the sink stop after the header.
    return readUniverse(text, nullptr, memoryAvailable);
}

UniverseReadResult ReadUniverse(std::string_view text, TLifeField &field, std::uint64_t memoryAvailable)
{
    return readUniverse(text, &field, memoryAvailable);
}

} // namespace Life
