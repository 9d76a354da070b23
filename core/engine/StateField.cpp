// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/StateField.h"

#include <algorithm>
#include <cstring>

namespace Life {

// The region is the visible field, plus the margin under the Margin geometry. The buffers add a
// one-cell ring on every side. Example: 80 x 50 with a margin gives a region of 92 x 62, stride
// 94, and 64 x 94 = 6016 bytes a buffer.
TStateField::TStateField(std::uint32_t cols, std::uint32_t rows, FieldEdge edge, const TRule &rule)
    : cols_(cols), rows_(rows), edge_(edge)
{
    if (edge == FieldEdge::Margin) {
        // The classic field's computed region: 4 rows and columns before the
        // visible field, 8 after it; the ring beyond is never made alive.
        originX_ = originY_ = -4;
        width_ = cols_ + 12;
        height_ = rows_ + 12;
    } else {
        width_ = cols_;
        height_ = rows_;
    }
    // Two extra columns a row, one each side; At adds 1 to both coordinates, so region cell
    // (-1,-1) is index 0.
    stride_ = width_ + 2;
    cur_.assign(static_cast<std::size_t>((height_ + 2) * stride_), 0);
    next_ = cur_;
    // SetRule also rescans curBox_, which on a new all-zero field comes out empty.
    SetRule(rule);
}

bool TStateField::SetRule(const TRule &rule)
{
    // A rejected rule changes nothing; a Life-like rule is run with two states whatever
    // rule.States says.
    if (rule.States < 2 || rule.States > 256)
        return false;
    rule_ = rule;
    const int states = rule.Family == RuleFamily::LifeLike ? 2 : rule.States;
    // decay_ covers all 256 states. State 0 takes the table's bit (born or not). State 1 stays on
    // a kept bit; otherwise it goes to 2 when there are more than two states, else to 0. Higher
    // states count up and wrap to 0 whatever the bit. Example with 4 states: 2 -> 3 -> 0. States
    // at or above the count map to 0.
    for (int s = 0; s < 256; ++s) {
        for (int bit = 0; bit < 2; ++bit) {
            int next = 0;
            if (s == 0)
                next = bit;
            else if (s == 1)
                next = bit ? 1 : (states > 2 ? 2 : 0);
            else
                next = s + 1 < states ? s + 1 : 0;
            decay_[static_cast<std::size_t>(s * 2 + bit)] = static_cast<std::uint8_t>(next);
        }
    }
    // One entry per 9-bit neighbourhood of state-1 cells, in the bit order StepTable builds.
    for (unsigned i = 0; i < 512; ++i)
        table_[i] = rule.Table.Next(i) ? 1 : 0;
    // As the classic field does, a cell without a live neighbour is left
    // out unless own rules are chosen: it is not born, and a live one does
    // not survive.
    if (!rule.OwnRules) {
        // Index 0 is the all-dead neighbourhood; the other index has only the centre bit set.
        table_[0] = 0;
        table_[1u << HenselCentre] = 0;
    }
    // Cells left in states the new rule lacks are zeroed, then the box is rescanned, since curBox_
    // must hold every cell above 0.
    for (std::uint8_t &c : cur_)
        if (c >= states)
            c = 0;
    curBox_ = ScanBox(WholeRegion(), false);
    return true;
}

// When this holds, empty cells may come alive anywhere. The step then covers the whole region, and
// an empty field is not Died.
bool TStateField::BornFromNothing() const
{
    if (rule_.Family == RuleFamily::LargerThanLife)
        return rule_.BirthMin == 0;
    return rule_.OwnRules && rule_.Table.Next(0);
}

int TStateField::GetCell(std::int64_t x, std::int64_t y) const
{
    // Universe coordinates are shifted by the origin; under the margin geometry (-4,-4) is region
    // cell (0,0).
    const std::int64_t rx = x - originX_, ry = y - originY_;
    if (rx < 0 || ry < 0 || rx >= width_ || ry >= height_)
        return 0;
    return cur_[At(rx, ry)];
}

void TStateField::SetCell(std::int64_t x, std::int64_t y, int state)
{
    const std::int64_t rx = x - originX_, ry = y - originY_;
    const int states = rule_.Family == RuleFamily::LifeLike ? 2 : rule_.States;
    if (rx < 0 || ry < 0 || rx >= width_ || ry >= height_ || state < 0 || state >= states)
        return;
    cur_[At(rx, ry)] = static_cast<std::uint8_t>(state);
    // Writing 0 leaves the box as it is: it may then be larger than the cells, but it still holds
    // every cell above 0.
    if (state != 0) {
        // x0 and y0 are set before x1 and y1, so Empty() is still true for both min lines on a
        // fresh box (x1 = -1 < rx).
        curBox_.x0 = curBox_.Empty() ? rx : std::min(curBox_.x0, rx);
        curBox_.y0 = curBox_.Empty() ? ry : std::min(curBox_.y0, ry);
        curBox_.x1 = std::max(curBox_.x1, rx);
        curBox_.y1 = std::max(curBox_.y1, ry);
    }
}

void TStateField::Clear()
{
    std::fill(cur_.begin(), cur_.end(), 0);
    std::fill(next_.begin(), next_.end(), 0);
    // generation_ is kept.
    curBox_ = nextBox_ = staleBox_ = Box{};
}

TStateField::Box TStateField::ScanBox(const Box &within, bool liveOnly) const
{
    Box box;
    const auto counts = [liveOnly](std::uint8_t c) { return liveOnly ? c == 1 : c != 0; };
    for (std::int64_t y = within.y0; y <= within.y1; ++y) {
        // From both ends inwards, eight cells at a time over empty ground:
        // a busy row stops at once, an empty one costs little.
        const std::uint8_t *row = &cur_[At(0, y)];
        std::int64_t first = within.x0;
        // Whole words are read only while all 8 bytes lie inside within.x1. In liveOnly mode, a
        // word holding only dying states does not stop the skip.
        for (; first + 8 <= within.x1 + 1; first += 8) {
            std::uint64_t w;
            std::memcpy(&w, row + first, 8);
            if (liveOnly ? AnyByteIsOne(w) : w != 0)
                break;
        }
        while (first <= within.x1 && !counts(row[first]))
            ++first;
        if (first > within.x1)
            continue;
        std::int64_t last = within.x1;
        // Needs no bound: the cell at `first` counts, so the scan stops there at the latest.
        while (!counts(row[last]))
            --last;
        // Rows come in increasing y, as AddRow expects.
        box.AddRow(first, y, last);
    }
    return box;
}

TStateField::Box TStateField::Grown(const Box &box, std::int64_t by) const
{
    if (box.Empty())
        return box;
    // Example: box x 0..5 grown by 1 is -1..6. On a torus of width 20 it becomes 0..19; on a plane
    // or margin it is clamped to 0..6. An empty box stays empty.
    Box g{box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by};
    // On a torus a reach beyond one edge comes back at the other.
    if (edge_ == FieldEdge::Torus && (g.x0 < 0 || g.x1 >= width_)) {
        g.x0 = 0;
        g.x1 = width_ - 1;
    }
    if (edge_ == FieldEdge::Torus && (g.y0 < 0 || g.y1 >= height_)) {
        g.y0 = 0;
        g.y1 = height_ - 1;
    }
    return {std::max<std::int64_t>(g.x0, 0), std::max<std::int64_t>(g.y0, 0), std::min(g.x1, width_ - 1),
            std::min(g.y1, height_ - 1)};
}

void TStateField::ClearBox(std::vector<std::uint8_t> &cells, const Box &box)
{
    for (std::int64_t y = box.y0; y <= box.y1; ++y)
        std::memset(&cells[At(box.x0, y)], 0, static_cast<std::size_t>(box.x1 - box.x0 + 1));
}

bool TStateField::Empty() const
{
    for (std::int64_t y = curBox_.y0; y <= curBox_.y1; ++y) {
        const std::uint8_t *row = &cur_[At(curBox_.x0, y)];
        const std::size_t n = static_cast<std::size_t>(curBox_.x1 - curBox_.x0 + 1);
        // The shifted memcmp is equal only when every byte equals its neighbour, so with row[0] ==
        // 0 the whole row is 0. An empty curBox_ skips the loop and reads as empty.
        if (row[0] != 0 || std::memcmp(row, row + 1, n - 1) != 0)
            return false;
    }
    return true;
}

void TStateField::WrapPadding()
{
    for (std::int64_t y = 0; y < height_; ++y) {
        // Columns first: the two padding rows copied next span the whole stride, so the corners
        // take the wrapped columns too.
        cur_[At(-1, y)] = cur_[At(width_ - 1, y)];
        cur_[At(width_, y)] = cur_[At(0, y)];
    }
    std::memcpy(&cur_[At(-1, -1)], &cur_[At(-1, height_ - 1)], static_cast<std::size_t>(stride_));
    std::memcpy(&cur_[At(-1, height_)], &cur_[At(-1, 0)], static_cast<std::size_t>(stride_));
}

void TStateField::ComputeNext()
{
    // Only what next_ still holds from before is zeroed, not the whole buffer.
    ClearBox(next_, staleBox_);
    if (rule_.Family == RuleFamily::LargerThanLife)
        StepLargerThanLife();
    else
        StepTable();
    // next_ now holds this result. If it is not committed (a Static end), the next ComputeNext
    // clears it again.
    staleBox_ = nextBox_;
}

// Generations and the Life-like rules: the table of the 3 x 3 neighbourhood
// of live (state 1) cells says whether a live cell survives or a dead one is
// born; the index slides along the row a column at a time.
void TStateField::StepTable()
{
    if (edge_ == FieldEdge::Torus)
        WrapPadding();
    // curBox_ includes dying states, so their decay is stepped too. An empty curBox_ with no birth
    // from nothing steps no row.
    const Box box = BornFromNothing() ? WholeRegion() : Grown(curBox_, 1);
    nextBox_ = Box{};
    const std::uint8_t *table = table_.data();
    const std::uint8_t *decay = decay_.data();
    for (std::int64_t y = box.y0; y <= box.y1; ++y) {
        // The pointers start one column left of the box, so pointer index i is column box.x0 - 1 +
        // i.
        const std::uint8_t *up = &cur_[At(box.x0 - 1, y - 1)];
        const std::uint8_t *mid = &cur_[At(box.x0 - 1, y)];
        const std::uint8_t *dn = &cur_[At(box.x0 - 1, y + 1)];
        std::uint8_t *out = &next_[At(box.x0, y)];
        const auto column = [&](std::int64_t i) {
            return unsigned(up[i] == 1) | unsigned(mid[i] == 1) << 3 | unsigned(dn[i] == 1) << 6;
        };
        // Seeds the first two columns so the loop's first shift puts them at bits 0,3,6 and 1,4,7.
        // Each step then shifts right, and mask 0xDB drops the bits that would cross rows; the new
        // right column goes in at bits 2,5,8. Output cell i's centre is mid[i + 1].
        unsigned index = column(0) << 1 | column(1) << 2;
        const std::int64_t n = box.x1 - box.x0 + 1;
        std::uint8_t any = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            index = ((index >> 1) & 0xDBu) | column(i + 2) << 2;
            // Indexed by the centre's current state and the table's verdict on its state-1
            // neighbourhood.
            const std::uint8_t v = decay[mid[i + 1] * 2u + table[index]];
            out[i] = v;
            any |= v;
        }
        // AddRow(Row) needs a nonzero cell in the row, which `any` guarantees.
        if (any)
            nextBox_.AddRow(Row{out, box.x0, n}, y);
    }
}

bool TStateField::NextEqualsCurrent() const
{
    // Outside both boxes both buffers are 0, so only their union is compared. Both boxes empty
    // means equal.
    Box u = curBox_;
    if (u.Empty())
        u = nextBox_;
    else if (!nextBox_.Empty())
        u = {std::min(u.x0, nextBox_.x0), std::min(u.y0, nextBox_.y0), std::max(u.x1, nextBox_.x1),
             std::max(u.y1, nextBox_.y1)};
    for (std::int64_t y = u.y0; y <= u.y1; ++y)
        if (std::memcmp(&cur_[At(u.x0, y)], &next_[At(u.x0, y)], static_cast<std::size_t>(u.x1 - u.x0 + 1)) != 0)
            return false;
    return true;
}

void TStateField::Commit()
{
    std::swap(cur_, next_);
    // After the swap next_ holds the previous generation, whose box was curBox_.
    staleBox_ = curBox_;
    curBox_ = nextBox_;
}

void TStateField::DropOff()
{
    if (edge_ != FieldEdge::Margin)
        return;
    // The edge strip, in visible coordinates as TLifeField has it: rows 1,
    // 2, rows - 1 and rows, columns 1, 2, cols + 1 and cols + 2.
    const auto live = [&](std::int64_t r, std::int64_t c0, std::int64_t c1) {
        for (std::int64_t c = c0; c <= c1; ++c)
            if (GetCell(c, r))
                return true;
        return false;
    };
    // Any state above 0 counts as live in the strip, dying states included.
    for (std::int64_t r : {std::int64_t{1}, std::int64_t{2}, rows_, rows_ - 1})
        if (live(r, 1, cols_ + 1))
            return;
    for (std::int64_t r = 1; r <= rows_; ++r)
        if (GetCell(1, r) || GetCell(2, r) || GetCell(cols_ + 1, r) || GetCell(cols_ + 2, r))
            return;
    // Cleared: rows -6 .. rows + 6 and columns -8 .. cols + 6 outside rows
    // 0 .. rows and columns 0 .. cols; the region's last row and column lie
    // beyond that range and keep their cells.
    for (std::int64_t r = -4; r <= rows_ + 6; ++r)
        for (std::int64_t c = -4; c <= cols_ + 6; ++c)
            if (r < 0 || r > rows_ || c < 0 || c > cols_)
                cur_[At(c - originX_, r - originY_)] = 0;
}

GenerationEnd TStateField::RunGeneration(GenerationOrder order)
{
    if (order != GenerationOrder::NoDropOff)
        DropOff();
    // The Timer order computes the generation before testing for death; the other orders test
    // first and skip the computation.
    const bool emptyFirst = order != GenerationOrder::Timer;
    if (emptyFirst && Dead())
        return GenerationEnd::Died;
    ComputeNext();
    if (!emptyFirst && Dead())
        return GenerationEnd::Died;
    // Static commits nothing and does not advance the generation.
    if (NextEqualsCurrent())
        return GenerationEnd::Static;
    ++generation_;
    Commit();
    return GenerationEnd::Running;
}

GoToResult TStateField::RunGenerations(std::uint32_t m, const TGoToPoll &poll)
{
    const std::int64_t generation = generation_;
    // At most about 512 reports: m = 1000 reports every 2nd generation. Cancellation is polled
    // only when a report is made.
    const std::uint32_t reportEvery = m / 512 + 1;
    std::uint32_t i = 0, committed = 0, reported = 0;
    bool cancelled = false;
    const auto report = [&](std::uint32_t at, bool force) {
        if (at > 0 && at != reported && (force || at % reportEvery == 0)) {
            if (poll.Progress)
                poll.Progress(at);
            reported = at;
            cancelled = cancelled || (poll.Cancelled && poll.Cancelled());
        }
    };
    GoToEnd end = GoToEnd::Finished;
    while (i < m) {
        ++i;
        // The clean-up follows each generation: the first is computed
        // without one before it, the last one's comes after the loop.
        const GenerationEnd e = RunGeneration(i == 1 ? GenerationOrder::NoDropOff : GenerationOrder::Next);
        if (e == GenerationEnd::Died) {
            // Generation i was not committed, so progress stops at i - 1.
            report(i - 1, true);
            end = GoToEnd::Died;
            break;
        }
        if (e == GenerationEnd::Static) {
            report(i, true);
            end = GoToEnd::Static;
            break;
        }
        report(i, i == m);
        ++committed;
        // A cancel noticed at the last generation still counts as Finished.
        if (cancelled && i < m) {
            end = GoToEnd::Cancelled;
            break;
        }
    }
    if (end == GoToEnd::Finished || end == GoToEnd::Cancelled) {
        report(i, true);
        if (committed > 0)
            DropOff();
    }
    // RunGeneration advanced generation_ for each commit; that is undone here, and the caller adds
    // `committed` itself.
    generation_ = generation;
    return {end, committed, 0};
}

TStepResult TStateField::Step(std::uint64_t generations, const TStepPoll &poll)
{
    TStepResult result;
    while (result.Done < generations) {
        const std::uint64_t done = result.Done;
        // Chunks of at most 2^30 keep m in 32 bits. Progress adds the generations already done, so
        // it counts from the start of the call.
        const auto m = static_cast<std::uint32_t>(std::min<std::uint64_t>(generations - done, 1u << 30));
        TGoToPoll goPoll;
        if (poll.Progress)
            goPoll.Progress = [&](std::uint32_t at) { poll.Progress(done + at); };
        goPoll.Cancelled = poll.Cancelled;
        const GoToResult r = RunGenerations(m, goPoll);
        result.Done += r.committed;
        generation_ += r.committed;
        // Any end but Finished stops the loop. Zero generations return the default result.
        if (r.end != GoToEnd::Finished) {
            result.End = r.end == GoToEnd::Died     ? StepEnd::Died
                         : r.end == GoToEnd::Static ? StepEnd::Static
                                                    : StepEnd::Cancelled;
            break;
        }
    }
    return result;
}

std::array<std::uint64_t, 256> TStateField::StateCounts() const
{
    std::array<std::uint64_t, 256> counts{};
    const Box box = curBox_;
    for (std::int64_t y = box.y0; y <= box.y1; ++y)
        for (std::int64_t x = box.x0; x <= box.x1; ++x)
            ++counts[cur_[At(x, y)]];
    // Zeros inside the box were counted too, so state 0's count is dropped.
    counts[0] = 0;
    return counts;
}

std::optional<TCellRect> TStateField::BoundingBox() const
{
    // curBox_ may be larger than the cells (cleared cells, decay), so the exact box is scanned
    // within it.
    const Box b = ScanBox(curBox_, false);
    if (b.Empty())
        return std::nullopt;
    return TCellRect{b.x0 + originX_, b.y0 + originY_, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1};
}

void TStateField::ForEachCell(const TCellRect &area,
                              const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const
{
    // The area in region coordinates is intersected with curBox_; an empty intersection visits
    // nothing.
    const std::int64_t x0 = std::max(area.X - originX_, curBox_.x0), y0 = std::max(area.Y - originY_, curBox_.y0);
    const std::int64_t x1 = std::min(area.X + area.Width - originX_ - 1, curBox_.x1);
    const std::int64_t y1 = std::min(area.Y + area.Height - originY_ - 1, curBox_.y1);
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x)
            if (const std::uint8_t s = cur_[At(x, y)])
                visit(x + originX_, y + originY_, s);
}

void TStateField::Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const
{
    // A pixel covers 2^shift x 2^shift cells and keeps the highest state among them. Example:
    // shift 2 and width 10 give 2 pixels covering 8 columns; the last 2 are left out.
    const std::int64_t w = area.Width >> shift, h = area.Height >> shift;
    pixels.assign(static_cast<std::size_t>(std::max<std::int64_t>(w, 0) * std::max<std::int64_t>(h, 0)), 0);
    if (w <= 0 || h <= 0)
        return;
    ForEachCell({area.X, area.Y, w << shift, h << shift}, [&](std::int64_t x, std::int64_t y, int state) {
        std::uint8_t &p = pixels[static_cast<std::size_t>(((y - area.Y) >> shift) * w + ((x - area.X) >> shift))];
        p = std::max(p, static_cast<std::uint8_t>(state));
    });
}

std::uint64_t TStateField::AllocatedBytes() const
{
    return cur_.capacity() + next_.capacity() + sums_.capacity() * sizeof(std::uint32_t);
}

void TStateField::CopyRegion(std::vector<std::uint8_t> &out) const
{
    // Rows are copied without the padding ring.
    out.resize(static_cast<std::size_t>(width_ * height_));
    for (std::int64_t y = 0; y < height_; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y * width_)], &cur_[At(0, y)], static_cast<std::size_t>(width_));
}

} // namespace Life
