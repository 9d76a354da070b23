// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/Identify.h"

#include "core/analysis/PatternStats.h"
#include "core/engine/PlaneLayout.h"
#include "core/engine/StateField.h"

#include <algorithm>
#include <cstdio>
#include <bit>
#include <cstring>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Life {

namespace {

// The pattern's shape independent of where it sits: two 64-bit hashes of
// the live cells relative to the bounding box's corner, and the box's size.
// Two independent hashes make a false repeat far less likely than a fault
// of the machine.
struct Shape {
    // ShapeOf folds the box's width and height into these two words rather than keeping them as
    // fields, so equality compares both hashes and nothing else.
    std::uint64_t h1 = 0, h2 = 0;
    bool operator==(const Shape &) const = default;
};

// Buckets use h1 alone. h2 is checked only when operator== compares shapes whose buckets coincide.
struct ShapeHash {
    std::size_t operator()(const Shape &s) const { return static_cast<std::size_t>(s.h1); }
};

// Folds the word v and the per-use constant k into h. The multiply and the xor-shift spread each
// input bit over the whole result, and the result depends on the order in which words are mixed.
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v, std::uint64_t k)
{
    h ^= v + k + (h << 6) + (h >> 2);
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// Reads each row of the box from its left column in 64-cell chunks. The hash therefore depends
// only on where cells lie relative to the box's corner, so the same pattern shifted anywhere gives
// the same Shape.
Shape ShapeOf(const std::uint8_t *plane, std::size_t bytes, std::int64_t cols, const TPatternBox &box)
{
    Shape s{0x243F6A8885A308D3ull, 0x13198A2E03707344ull};
    s.h1 = Mix(s.h1, static_cast<std::uint64_t>(box.Width), 1);
    s.h2 = Mix(s.h2, static_cast<std::uint64_t>(box.Height) * 0xA4093822299F31D0ull, 2);
    for (std::int64_t r = 0; r < box.Height; ++r) {
        // A row's cells are consecutive bits from this index, so one LoadBits fetches up to 64 of
        // them.
        const std::int64_t first = FieldBit(cols, box.Top + r, box.Left);
        for (std::int64_t c = 0; c < box.Width; c += 64) {
            std::uint64_t w = LoadBits(plane, bytes, first + c);
            const std::int64_t n = box.Width - c;
            // Drops cells past the box's right edge. For example, with a width of 70 the second
            // chunk has c = 64 and n = 6, so bits 0 .. 5 are kept; the rest are cells outside the
            // box and would tie the hash to them.
            if (n < 64)
                w &= (std::uint64_t{1} << n) - 1;
            s.h1 = Mix(s.h1, w, 0x452821E638D01377ull);
            // h2 mixes a rotated word with its own constants, so the two hashes are different
            // functions and a collision in one is unlikely to repeat in the other.
            s.h2 = Mix(s.h2, std::rotl(w, 23) ^ 0xBE5466CF34E90C6Cull, 0xC0AC29B7C97C50DDull);
        }
    }
    return s;
}

// Counts the bits that differ between two planes of equal size: the cells born or died between
// them. It takes eight bytes at a time through memcpy, then the remaining bytes one by one.
std::uint64_t ChangedCells(const std::uint8_t *a, const std::uint8_t *b, std::size_t bytes)
{
    std::uint64_t n = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        n += static_cast<std::uint64_t>(std::popcount(x ^ y));
    }
    for (; i < bytes; ++i)
        n += static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(a[i] ^ b[i])));
    return n;
}

// The same hash as ShapeOf over a buffer of one byte per cell covering a region whose top-left
// cell is (left, top) and whose rows are width cells long. It takes eight cells per word instead
// of 64.
Shape ShapeOfStates(const std::vector<std::uint8_t> &cells, std::int64_t width, std::int64_t left,
                    std::int64_t top, const TPatternBox &box)
{
    Shape s{0x243F6A8885A308D3ull, 0x13198A2E03707344ull};
    s.h1 = Mix(s.h1, static_cast<std::uint64_t>(box.Width), 1);
    s.h2 = Mix(s.h2, static_cast<std::uint64_t>(box.Height) * 0xA4093822299F31D0ull, 2);
    for (std::int64_t r = 0; r < box.Height; ++r) {
        // Maps box coordinates into the region. For example, with the region at (-4, -4), width
        // 20, and the box at left 3, top 2, row 0 starts at (2 + 4) * 20 + 3 + 4 = 127.
        const std::uint8_t *row = &cells[static_cast<std::size_t>((box.Top - top + r) * width + box.Left - left)];
        for (std::int64_t c = 0; c < box.Width; c += 8) {
            std::uint64_t w = 0;
            // w is zeroed first, so a short last chunk (2 bytes when the width is 10) leaves its
            // upper bytes 0.
            std::memcpy(&w, row + c, static_cast<std::size_t>(std::min<std::int64_t>(8, box.Width - c)));
            s.h1 = Mix(s.h1, w, 0x452821E638D01377ull);
            s.h2 = Mix(s.h2, std::rotl(w, 23) ^ 0xBE5466CF34E90C6Cull, 0xC0AC29B7C97C50DDull);
        }
    }
    return s;
}

// What the search reads of a generation: the packed plane of a two-state
// field, or the cells of a field of more states, a byte each.
class Generation
{
public:
    // The subject's States() is read once here; a non-null result selects the byte-per-cell path
    // for every later call.
    explicit Generation(const TIdentifySubject &subject) : subject_(subject), states_(subject.States()) {}

    // Takes the subject's current generation; returns the cells changed
    // since the one taken before.
    std::uint64_t Take()
    {
        std::uint64_t changed = 0;
        if (states_) {
            // The new cells go to scratch_, are compared with cells_, and the two are swapped, so
            // cells_ always holds the latest generation and the old buffer is reused.
            states_->CopyRegion(scratch_);
            // The size check makes the first Take, with cells_ still empty, report 0. A generation
            // whose region differs in size from the last also reports 0.
            if (cells_.size() == scratch_.size())
                for (std::size_t i = 0; i < cells_.size(); ++i)
                    changed += cells_[i] != scratch_[i];
            std::swap(cells_, scratch_);
        } else {
            const std::size_t bytes = subject_.PlaneBytes();
            // The count must come before the assign below, which overwrites the previous
            // generation.
            if (cells_.size() == bytes)
                changed = ChangedCells(cells_.data(), subject_.Plane(), bytes);
            cells_.assign(subject_.Plane(), subject_.Plane() + bytes);
        }
        return changed;
    }
    // In the plane path every bit counts, margin included; in the state path every non-zero cell
    // counts.
    std::uint64_t Population() const
    {
        if (!states_)
            return PlanePopulation(cells_.data(), cells_.size());
        return static_cast<std::uint64_t>(
            std::count_if(cells_.begin(), cells_.end(), [](std::uint8_t c) { return c != 0; }));
    }
    TPatternBox Box() const
    {
        if (!states_)
            return PlaneBoundingBox(cells_.data(), subject_.Cols(), subject_.Rows());
        const std::optional<TCellRect> b = states_->BoundingBox();
        return b ? TPatternBox{false, b->X, b->Y, b->Width, b->Height} : TPatternBox{};
    }
    // Maps box coordinates through the region's origin and width, which must be the layout cells_
    // was copied with.
    Shape ShapeOf(const TPatternBox &box) const
    {
        if (!states_)
            return Life::ShapeOf(cells_.data(), cells_.size(), subject_.Cols(), box);
        const TCellRect region = states_->Region();
        return ShapeOfStates(cells_, region.Width, region.X, region.Y, box);
    }

private:
    const TIdentifySubject &subject_;
    // Non-null only for fields of more than two states; it belongs to the subject.
    const TStateField *states_;
    std::vector<std::uint8_t> cells_, scratch_;
};

// On a torus a shift of d cells is also one of d - side: the shorter way
// round is the ship's, the way it can be seen to move.
std::int64_t ShortestShift(std::int64_t d, std::int64_t side)
{
    // A side of 0 or less gives no modulus, so the shift is kept as it is.
    if (side <= 0)
        return d;
    // C++ % keeps the sign of d, leaving it in (-side, side). The steps below bring it into -(side
    // - 1) / 2 .. side / 2. For side 10: 7 becomes -3, -6 becomes 4, 5 stays 5, and -5 becomes 5.
    d %= side;
    if (d > side / 2)
        d -= side;
    else if (d < -((side - 1) / 2))
        d += side;
    return d;
}

// The first generation at which a shape was seen, and its box's corner then.
struct Seen {
    int generation;
    std::int64_t left, top;
};

} // namespace

TIdentifyResult IdentifyPattern(TIdentifySubject &subject, int maxGenerations, const TIdentifyProgress &progress)
{
    TIdentifyResult result;
    const std::int64_t cols = subject.Cols(), rows = subject.Rows();
    Generation current(subject);

    std::vector<std::uint64_t> population;  // per generation
    std::vector<std::uint64_t> changes;     // cells changed by the step into each generation
    // Maps each shape to its first sighting.
    std::unordered_map<Shape, Seen, ShapeHash> seen;
    // Stores generation 0. Its count is discarded, and the loop does not step at g = 0.
    current.Take();

    for (int g = 0;; ++g) {
        if (g > 0) {
            // Polled only every 64 generations and before stepping, so Generations is the count
            // already computed when the callback cancels.
            if (progress && g % 64 == 0 && !progress(g)) {
                result.Kind = TPatternKind::Cancelled;
                result.Generations = g;
                return result;
            }
            subject.Step();
            // changes[g] is the step from g - 1 into g. The 0 pushed for g = 0 keeps changes
            // aligned with population.
            changes.push_back(current.Take());
        } else {
            changes.push_back(0);
        }
        const std::uint64_t pop = current.Population();
        population.push_back(pop);
        // Empty if nothing lived at the start; otherwise Dies, with Generations being the first
        // empty generation.
        if (pop == 0) {
            result.Kind = g == 0 ? TPatternKind::Empty : TPatternKind::Dies;
            result.Generations = g;
            return result;
        }
        const TPatternBox box = current.Box();
        // The box spans the margin, so any live cell outside the visible field stops the search,
        // whether or not the field wraps.
        if (box.Left < 0 || box.Top < 0 || box.Left + box.Width > cols || box.Top + box.Height > rows) {
            result.Kind = TPatternKind::NoPeriod;
            result.LeftField = true;
            result.Generations = g;
            return result;
        }
        const Shape shape = current.ShapeOf(box);
        // try_emplace keeps the earliest sighting, and the loop ends at the first repeat. For a
        // shape seen at 3 and again at 7, Period is 4 and SettlesAfter is 3.
        const auto [it, isNew] = seen.try_emplace(shape, Seen{g, box.Left, box.Top});
        if (!isNew) {
            const Seen &first = it->second;
            result.Period = g - first.generation;
            result.SettlesAfter = first.generation;
            result.Generations = g;
            // The shapes match relative to their corners, so the corners' shift is the pattern's
            // shift.
            result.Dx = box.Left - first.left;
            result.Dy = box.Top - first.top;
            if (subject.Wraps()) {
                result.Dx = ShortestShift(result.Dx, cols);
                result.Dy = ShortestShift(result.Dy, rows);
            }
            if (result.Dx != 0 || result.Dy != 0)
                result.Kind = TPatternKind::Spaceship;
            else
                result.Kind = result.Period == 1 ? TPatternKind::StillLife : TPatternKind::Oscillator;
            // Covers generations first .. g - 1, one full cycle. population already holds g + 1
            // entries, so the range is in bounds.
            const auto popFirst = population.begin() + first.generation;
            const auto [lo, hi] = std::minmax_element(popFirst, popFirst + result.Period);
            result.MinPopulation = *lo;
            result.MaxPopulation = *hi;
            // The offset of 1 takes the steps into first + 1 .. g. A blinker changes 4 cells on
            // each step, so its Heat is 4.
            const auto changesFirst = changes.begin() + first.generation + 1;
            result.Heat = static_cast<double>(std::accumulate(changesFirst, changesFirst + result.Period,
                                                              std::uint64_t{0})) /
                          result.Period;
            return result;
        }
        // Checked after the repeat test, so a repeat at g == maxGenerations still counts.
        if (g >= maxGenerations) {
            result.Kind = TPatternKind::NoPeriod;
            result.Generations = g;
            return result;
        }
    }
}

std::string SpaceshipSpeedText(int period, std::int64_t dx, std::int64_t dy, bool english)
{
    // Sign and axis are dropped, with a as the larger component: (-1, 2) gives a = 2, b = 1.
    std::int64_t a = dx < 0 ? -dx : dx, b = dy < 0 ? -dy : dy;
    if (a < b)
        std::swap(a, b);
    // Divides cells and period by their gcd: 2 cells in 4 gives "c/2", 4 in 4 gives "c", and 2 in
    // 5 gives "2c/5".
    const auto reduced = [period](std::int64_t cells) {
        const std::int64_t g = std::gcd(cells, static_cast<std::int64_t>(period));
        const std::int64_t k = cells / g, p = period / g;
        std::string text = k == 1 ? "c" : std::to_string(k) + "c";
        if (p != 1)
            text += "/" + std::to_string(p);
        return text;
    };
    if (b == 0)
        return reduced(a) + (english ? " orthogonal" : " по ортогонали");
    if (a == b)
        return reduced(a) + (english ? " diagonal" : " по диагонали");
    // Oblique speeds stay unreduced; a == 2b, as in (2,1)c/6, is named a knightship.
    const std::string speed = "(" + std::to_string(a) + "," + std::to_string(b) + ")c/" + std::to_string(period);
    if (a == 2 * b)
        return speed + (english ? " knightship" : " (ход коня)");
    return speed + (english ? " oblique" : " наклонно");
}

// The digits of |n| get a separator inserted every three from the right: 1234567 gets insertions
// at index 4, then 1, giving "1,234,567". Russian uses a no-break space and leaves four-digit
// numbers ungrouped, so 4000 stays "4000" while 12345 becomes "12 345".
std::string GroupedNumber(std::int64_t n, bool english)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Four-digit numbers stay whole in Russian typesetting.
    if (english || digits.size() > 4)
        for (std::size_t i = digits.size(); i > 3; i -= 3)
            digits.insert(i - 3, english ? "," : "\u00A0");
    return n < 0 ? "-" + digits : digits;
}

namespace {

// "1 поколение", "2 поколения", "5 поколений": after "через" and "за" the
// count takes the accusative, whose forms follow the number's last digits.
std::string RussianGenerations(std::int64_t n)
{
    // Last two digits 11 .. 14 override the last digit: 11 and 112 take "поколений", 21 takes
    // "поколение", and 23 takes "поколения".
    const std::int64_t tens = n % 100, units = n % 10;
    const char *word = (tens >= 11 && tens <= 14) ? "поколений"
                       : units == 1               ? "поколение"
                       : (units >= 2 && units <= 4) ? "поколения"
                                                  : "поколений";
    return GroupedNumber(n, false) + " " + word;
}

} // namespace

std::string IdentifyResultText(const TIdentifyResult &r, bool english)
{
    const auto num = [english](std::int64_t n) { return GroupedNumber(n, english); };
    const auto gens = [english, &num](std::int64_t n) {
        return english ? num(n) + (n == 1 ? " generation" : " generations") : RussianGenerations(n);
    };
    // Empty when SettlesAfter is 0, so the sentence ends plainly; otherwise it adds, say, " (after
    // 3 generations)".
    const std::string settles =
        r.SettlesAfter == 0 ? std::string()
                            : (english ? " (after " : " (через ") + gens(r.SettlesAfter) + ")";
    // Two decimals: a Heat of 4 prints "4.00".
    char heat[32];
    std::snprintf(heat, sizeof heat, "%.2f", r.Heat);
    switch (r.Kind) {
    case TPatternKind::Empty:
        return english ? "The field is empty." : "Поле пусто.";
    case TPatternKind::Dies:
        return english ? "Dies: no cell lives after " + gens(r.Generations) + "."
                       : "Вымирает: через " + gens(r.Generations) + " не остаётся ни одной клетки.";
    case TPatternKind::StillLife:
        return (english ? "Still life" : "Устойчивая фигура") + settles + ".";
    case TPatternKind::Oscillator:
        return english ? "Oscillator, period " + std::to_string(r.Period) + settles + ". Heat " + heat +
                             ", population " + num(static_cast<std::int64_t>(r.MinPopulation)) + " to " +
                             num(static_cast<std::int64_t>(r.MaxPopulation)) + "."
                       : "Осциллятор, период " + std::to_string(r.Period) + settles + ". Активность " + heat +
                             ", популяция от " + num(static_cast<std::int64_t>(r.MinPopulation)) + " до " +
                             num(static_cast<std::int64_t>(r.MaxPopulation)) + ".";
    case TPatternKind::Spaceship: {
        // Shows the signed displacement, while the speed text uses its absolute values.
        const std::string move = "(" + std::to_string(r.Dx) + ", " + std::to_string(r.Dy) + ")";
        return english ? "Spaceship, period " + std::to_string(r.Period) + settles + ", moves " + move +
                             " each period: " + SpaceshipSpeedText(r.Period, r.Dx, r.Dy, true) + "."
                       : "Космический корабль, период " + std::to_string(r.Period) + settles +
                             ", смещение " + move + " за период: " + SpaceshipSpeedText(r.Period, r.Dx, r.Dy, false) +
                             ".";
    }
    case TPatternKind::NoPeriod:
        if (r.LeftField)
            return english ? "No period found before the pattern reached the field's edge (after " +
                                 gens(r.Generations) + ")."
                           : "Период не найден: фигура дошла до края поля (через " + gens(r.Generations) + ").";
        return english ? "No period found up to " + gens(r.Generations) + "."
                       : "Период не найден за " + gens(r.Generations) + ".";
    case TPatternKind::Cancelled:
        return english ? "Cancelled after " + gens(r.Generations) + "."
                       : "Прервано через " + gens(r.Generations) + ".";
    }
    // Reached only by a Kind value outside the enumerators.
    return {};
}

} // namespace Life
