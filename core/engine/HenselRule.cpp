// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/HenselRule.h"

#include <bit>

namespace Life {

namespace {

// The eight neighbours clockwise from north, as index bits.
constexpr unsigned RingBit[8] = {1, 2, 5, 8, 7, 6, 3, 0}; // N NE E SE S SW W NW

// The letters of each neighbour count, indexed by count; counts 5 to 8 repeat 3 to 0 in reverse
// because a configuration and its complement share a letter.
constexpr std::string_view Letters[9] = {"", "ce", "ceaikn", "ceaiknjqry", "ceaiknjqrytwz",
                                         "ceaiknjqry", "ceaikn", "ce", ""};

// One configuration of each letter of counts 1 to 4, clockwise from north
// (N first). Counts 5 to 7 are the complements of 3 to 1, letter for letter.
struct Representative {
    int count;
    char letter;
    const char *ring; // "10000000": N alive
};
// Character i of each ring is the neighbour i steps clockwise from north, so "01000000" has only
// NE alive.
constexpr Representative Representatives[] = {
    {1, 'c', "01000000"}, {1, 'e', "10000000"},
    {2, 'c', "01010000"}, {2, 'e', "10100000"}, {2, 'a', "11000000"},
    {2, 'i', "10001000"}, {2, 'k', "10010000"}, {2, 'n', "01000100"},
    {3, 'c', "01010100"}, {3, 'e', "10101000"}, {3, 'a', "11100000"}, {3, 'i', "11000001"},
    {3, 'k', "10100100"}, {3, 'n', "11010000"}, {3, 'j', "11000010"}, {3, 'q', "11000100"},
    {3, 'r', "11001000"}, {3, 'y', "10010100"},
    {4, 'c', "01010101"}, {4, 'e', "10101010"}, {4, 'a', "11110000"}, {4, 'i', "11011000"},
    {4, 'k', "11010010"}, {4, 'n', "11010001"}, {4, 'j', "11001010"}, {4, 'q', "11100100"},
    {4, 'r', "11101000"}, {4, 'y', "11010100"}, {4, 't', "11001001"}, {4, 'w', "11000110"},
    {4, 'z', "11001100"},
};

// Moves each clockwise ring bit to its neighbourhood index bit through RingBit: ring 0b101 (N and
// E) becomes index bits 1 and 5, that is 34. RingBit never yields bit 4, so the cell's own bit
// stays clear.
unsigned ringToIndex(unsigned ring)
{
    unsigned index = 0;
    for (int i = 0; i < 8; ++i)
        if (ring & (1u << i))
            index |= 1u << RingBit[i];
    return index;
}

// The letter of each configuration of the eight neighbours (index bits, the
// cell's own bit clear), under the eight rotations and reflections.
struct LetterTable {
    std::array<char, 512> letter{};
    // Each representative is written under all eight rotations and reflections, and for counts 1
    // to 3 so is its complement, which gives counts 7 to 5. Entries never reached stay 0: counts 0
    // and 8, and every index with the centre bit set.
    LetterTable()
    {
        for (const Representative &r : Representatives) {
            unsigned ring = 0;
            for (int i = 0; i < 8; ++i)
                if (r.ring[i] == '1')
                    ring |= 1u << i;
            // Count 4's complements are count 4 again, under other letters.
            const unsigned complement = r.count < 4 ? ~ring & 0xFFu : ring;
            for (unsigned base : {ring, complement}) {
                for (int reflect = 0; reflect < 2; ++reflect) {
                    for (int turn = 0; turn < 4; ++turn) {
                        unsigned image = 0;
                        for (int i = 0; i < 8; ++i) {
                            if (!(base & (1u << i)))
                                continue;
                            // (8 - i) % 8 mirrors across the north-south line: N stays at 0, NE
                            // (1) and NW (7) swap, and E (2) and W (6) swap.
                            int j = reflect ? (8 - i) % 8 : i;
                            // Two ring steps make a quarter turn clockwise, so N (0) turned once
                            // lands on E (2).
                            j = (j + 2 * turn) % 8;
                            image |= 1u << j;
                        }
                        letter[ringToIndex(image)] = r.letter;
                    }
                }
            }
        }
    }
};

// A function-local static, so the table is built once, on first use.
const LetterTable &letters()
{
    static const LetterTable table;
    return table;
}

// The neighbour count with the cell's own bit masked out: index 511 gives 8.
int countOf(unsigned index) { return std::popcount(index & ~(1u << HenselCentre)); }

} // namespace

// Any count outside 0..8 gives an empty view.
std::string_view HenselLetters(int count) { return count >= 0 && count <= 8 ? Letters[count] : std::string_view{}; }

// Clearing the centre bit and keeping nine bits keeps any index inside the table: 0x12 (N plus the
// cell) reads entry 0x02, which is 'e'.
char HenselLetterOf(unsigned index) { return letters().letter[index & ~(1u << HenselCentre) & 511u]; }

// Each index takes the survive mask when its centre is alive, otherwise the birth mask, and reads
// the bit of its neighbour count. With birth 8 (B3), a dead cell with three neighbours gives (8 >>
// 3) & 1 = 1.
HenselRule HenselRule::Totalistic(std::uint16_t survive, std::uint16_t birth)
{
    HenselRule rule;
    for (unsigned index = 0; index < 512; ++index) {
        const bool alive = index & (1u << HenselCentre);
        rule.Set(index, ((alive ? survive : birth) >> countOf(index)) & 1u);
    }
    return rule;
}

// Eight 64-bit words hold the 512 entries: index >> 6 selects the word and index & 63 selects the
// bit, so the index must be below 512.
void HenselRule::Set(unsigned index, bool alive)
{
    const std::uint64_t bit = 1ull << (index & 63);
    if (alive)
        table_[index >> 6] |= bit;
    else
        table_[index >> 6] &= ~bit;
}

void HenselRule::SetLetter(bool survival, int count, char letter, bool on)
{
    for (unsigned index = 0; index < 512; ++index)
        if (bool(index & (1u << HenselCentre)) == survival && countOf(index) == count
            && (letter == 0 || HenselLetterOf(index) == letter))
            Set(index, on);
}

// True only when every matching configuration leads to a live cell. When nothing matches, for
// example a letter the count does not have, the loop finds no counter-example and the result is
// true.
bool HenselRule::HasLetter(bool survival, int count, char letter) const
{
    for (unsigned index = 0; index < 512; ++index)
        if (bool(index & (1u << HenselCentre)) == survival && countOf(index) == count
            && (letter == 0 || HenselLetterOf(index) == letter) && !Next(index))
            return false;
    return true;
}

// The masks hold only counts whose configurations are all on, so rebuilding from them reproduces
// the table only when each count is entirely on or entirely off.
bool HenselRule::IsTotalistic() const { return *this == Totalistic(SurviveMask(), BirthMask()); }

// Bit n is set for count n from 0 to 8; bits 9 to 15 stay clear.
std::uint16_t HenselRule::mask(bool survival) const
{
    std::uint16_t m = 0;
    for (int n = 0; n <= 8; ++n)
        if (HasLetter(survival, n, 0))
            m = static_cast<std::uint16_t>(m | (1u << n));
    return m;
}

} // namespace Life
