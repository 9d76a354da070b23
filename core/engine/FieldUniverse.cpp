// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/FieldUniverse.h"

#include "core/analysis/PatternStats.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Life {

namespace {

// The cells a plane's field keeps alive beyond its edges (the step computes
// rows and columns -4 .. size + 7).
constexpr std::int64_t MarginBefore = 4, MarginAfter = 8;

// Gives the overlap of two rectangles. When they don't meet, the width or height is 0, and X and Y
// may then lie outside both rectangles.
TCellRect Intersect(const TCellRect &a, const TCellRect &b)
{
    const std::int64_t x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const std::int64_t x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    return {x0, y0, std::max<std::int64_t>(0, x1 - x0), std::max<std::int64_t>(0, y1 - y0)};
}

} // namespace

std::optional<TCellRect> TFieldUniverse::Bounds() const
{
    return TCellRect{0, 0, field_->FieldCols, field_->FieldRows};
}

TCellRect TFieldUniverse::Reach() const
{
    // On a plane with FieldCols 100, the reach runs from X -4 with Width 112, so columns -4..107
    // are included. On a torus the reach is exactly the field.
    const std::int64_t m0 = field_->Wrap ? 0 : MarginBefore, m1 = field_->Wrap ? 0 : MarginAfter;
    return {-m0, -m0, field_->FieldCols + m0 + m1, field_->FieldRows + m0 + m1};
}

void TFieldUniverse::SetGeneration(std::int64_t generation)
{
    // The field keeps a 32-bit generation, so larger or more negative counts are clamped instead
    // of wrapping.
    field_->Generation = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(generation, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

int TFieldUniverse::GetCell(std::int64_t x, std::int64_t y) const
{
    // Cells outside the field and its margin read as dead instead of indexing past the plane.
    if (!Reach().Contains(x, y))
        return 0;
    return field_->GetCell(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x));
}

void TFieldUniverse::SetCell(std::int64_t x, std::int64_t y, int state)
{
    // Writes outside the reach and states other than 0 and 1 are ignored without any report.
    if (Reach().Contains(x, y) && (state == 0 || state == 1))
        field_->SetCell(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x), static_cast<std::uint8_t>(state));
}

void TFieldUniverse::Clear()
{
    // Both planes are zeroed, so no next generation left from an earlier step survives the clear.
    std::fill(field_->CurrentPlane.begin(), field_->CurrentPlane.end(), 0);
    std::fill(field_->NextPlane.begin(), field_->NextPlane.end(), 0);
}

void TFieldUniverse::ForEachCell(const TCellRect &area,
                                 const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const
{
    // Clipping the area to the reach first keeps every word that is read within the plane's rows.
    const TCellRect in = Intersect(area, Reach());
    const std::uint8_t *plane = field_->CurrentPlane.data();
    const std::size_t bytes = field_->CurrentPlane.size();
    for (std::int64_t y = in.Y; y < in.Y + in.Height; ++y) {
        // Takes a row's cells as consecutive bits starting at its first column, then reads them 64
        // at a time from that position.
        const std::int64_t first = field_->CellBit(static_cast<std::int32_t>(y), static_cast<std::int32_t>(in.X));
        for (std::int64_t dx = 0; dx < in.Width; dx += 64) {
            std::uint64_t word = LoadBits(plane, bytes, first + dx);
            // Masks off the cells past the area in a row's last, partial word. With a width of 70,
            // the second word (dx 64) keeps only its low 6 bits.
            if (in.Width - dx < 64)
                word &= (std::uint64_t{1} << (in.Width - dx)) - 1;
            // `word &= word - 1` clears the lowest set bit, so each live cell is visited once, in
            // column order, and dead cells cost nothing.
            for (; word; word &= word - 1)
                visit(in.X + dx + std::countr_zero(word), y, 1);
        }
    }
}

std::uint64_t TFieldUniverse::Population() const
{
    // Counts every set bit of CurrentPlane.
    return PlanePopulation(field_->CurrentPlane.data(), field_->CurrentPlane.size());
}

std::optional<TCellRect> TFieldUniverse::BoundingBox() const
{
    const TPatternBox box = PlaneBoundingBox(field_->CurrentPlane.data(), field_->FieldCols, field_->FieldRows);
    if (box.Empty)
        return std::nullopt;
    return TCellRect{box.Left, box.Top, box.Width, box.Height};
}

TStepResult TFieldUniverse::Step(std::uint64_t generations, const TStepPoll &poll)
{
    // How often a long step reports: often enough to answer a cancel at
    // once, seldom enough to cost nothing beside the generations.
    constexpr std::uint64_t PollEvery = 256;
    TStepResult result;
    // A request for zero generations returns Done 0 at once, without opening a batch.
    if (generations == 0)
        return result;
    field_->BeginBatch();
    while (result.Done < generations) {
        const GenerationEnd end = field_->RunGeneration(GenerationOrder::Next, &field_->Generation);
        if (end == GenerationEnd::Died) {
            result.End = StepEnd::Died;
            break;
        }
        if (end == GenerationEnd::Static) {
            result.End = StepEnd::Static;
            break;
        }
        ++result.Done;
        // The poll is skipped after the last generation, so 1000 generations report only at 256,
        // 512 and 768.
        if (result.Done % PollEvery == 0 && result.Done < generations) {
            if (poll.Progress)
                poll.Progress(result.Done);
            if (poll.Cancelled && poll.Cancelled()) {
                result.End = StepEnd::Cancelled;
                break;
            }
        }
    }
    // Every exit from the loop, whether Died, Static or Cancelled, comes through here, so each
    // batch that was begun is ended.
    field_->EndBatch();
    return result;
}

void TFieldUniverse::Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const
{
    // Only whole pixels count, each 2^shift cells on a side. With an area Width of 102 and shift
    // 2, the image is 25 pixels wide and covers 100 cells, so the last 2 columns are dropped.
    const std::int64_t width = area.Width >> shift, height = area.Height >> shift;
    pixels.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, width) * std::max<std::int64_t>(0, height)), 0);
    if (width <= 0 || height <= 0)
        return;
    ForEachCell({area.X, area.Y, width << shift, height << shift}, [&](std::int64_t x, std::int64_t y, int state) {
        std::uint8_t &p = pixels[static_cast<std::size_t>(((y - area.Y) >> shift) * width + ((x - area.X) >> shift))];
        // A pixel is 1 when any cell under it lives.
        p = std::max(p, static_cast<std::uint8_t>(state));
    });
}

std::unique_ptr<TUniverse> TFieldUniverse::Clone() const
{
    // The clone is built from its own TLifeField, constructed from this universe's field, and it
    // owns that field.
    return std::make_unique<TFieldUniverse>(std::make_unique<TLifeField>(*field_));
}

} // namespace Life
