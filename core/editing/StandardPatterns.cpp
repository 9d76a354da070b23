// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/StandardPatterns.h"

#include <algorithm>

#include "core/engine/LifeField.h"

#include <string_view>

namespace Life {

namespace {

// Each pattern is written as its live cells by row, "row:col,col-col;row:...",
// so that the table reads like the list it was taken from.
constexpr std::array<std::string_view, StandardPatternCount> PatternRows = {
    "13:23;14:24;15:22-24",
    "12:14,23,33;13:15,24,34;14:11,15,19,24,28,34;15:12-15,20-24,29-34",
    "6:14;7:14-15;8:3-4,11-12,25-26;9:3,10-12,27;10:11-12,28;11:14-15,28,37-38;"
    "12:14,28,37;13:27;14:25-26",
    "12:17,22;13:15-16,18-21,23-24;14:17,22",
    "15:1-50",
    "5:19-20;6:19-20;8:14-15,19-22,26-27;9:14,16,18,23,25,27;10:16,18-19,23,25;"
    "11:14,16,18,23,25,27;12:14-15,19-22,26-27;14:19-20;15:19-20",
    "10:20-21,23-24;11:20-21,23-24;12:21,23;13:19,21,23,25;14:19,21,23,25;15:19-20,24-25",
    "3:15-17,21-23;5:13,18,20,25;6:13,18,20,25;7:13,18,20,25;8:15-17,21-23;"
    "10:15-17,21-23;11:13,18,20,25;12:13,18,20,25;13:13,18,20,25;15:15-17,21-23",
    "9:23;10:22,24;12:21-22,26;13:21,27;14:24,26;15:23-24",
    "8:19-20;9:18,21;10:17,22;11:16,23;12:16,23;13:17,22;14:18,21;15:19-20",
    "8:14-15;9:14-15;11:14;12:13,15;13:13,16,19-20;14:17,19-20;15:15-16",
    "6:22;7:21;8:20;9:19;10:18;11:17;12:16;13:14-16;14:13,16;15:14-15",
    "6:22;7:21;8:20;9:19;10:18;11:17;12:16;13:14-16;14:14-15;15:13-14",
    "6:23;7:22;8:21;9:20;10:19;11:18;12:17;13:16;14:13-15;15:14",
    "6:22;7:21;8:20;9:19;10:18;11:17;12:16;13:15;14:13-14;15:13",
    "13:14-16;14:13;15:13",
    "13:13-15;14:16;15:16-17",
    "11:13-15;13:14;14:14;15:14",
    "14:14;15:13-14,16-18",
    "12:14;13:14;14:13,15;15:13,15-16",
    "13:14;14:16;15:13-14,17-19",
};

// Reads the decimal digits that start at `at` and leaves `at` on the first non-digit. With no
// digit there it returns 0 and leaves `at` where it was.
constexpr int ReadNumber(std::string_view s, std::size_t &at)
{
    int n = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9')
        n = n * 10 + (s[at++] - '0');
    return n;
}

// Runs at compile time over each PatternRows string, in which groups separated by ';' each give a
// row, a ':' and then single columns or from-to ranges separated by ','. For a string such as
// "2:1,4-6", row 2 gets 1 at columns 1, 4, 5 and 6, and every other byte of the pattern stays 0.
constexpr auto BuildPatterns()
{
    std::array<std::uint8_t, StandardPatternCount * StandardPatternBytes> bytes{};
    for (int p = 0; p < StandardPatternCount; ++p) {
        const std::string_view s = PatternRows[p];
        std::size_t at = 0;
        while (at < s.size()) {
            const int row = ReadNumber(s, at);
            // The colon after the row number is stepped over without being checked.
            ++at; // ':'
            for (;;) {
                const int from = ReadNumber(s, at);
                int to = from;
                // A '-' right after a number makes it the start of a range. Without one, from and
                // to are equal and the loop below sets a single cell.
                if (at < s.size() && s[at] == '-') {
                    ++at;
                    to = ReadNumber(s, at);
                }
                // Rows and columns in the strings count from 1, so cell (row, col) is byte (row -
                // 1) * 50 + (col - 1) of pattern p's 750-byte slice. Row 15, column 50 is the
                // slice's last byte, 749.
                for (int col = from; col <= to; ++col)
                    bytes[p * StandardPatternBytes + (row - 1) * StandardPatternCols + (col - 1)] = 1;
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                break;
            }
            // The last group of a string has no ';' after it, hence the check.
            if (at < s.size())
                ++at; // ';'
        }
    }
    return bytes;
}

} // namespace

// The table is filled once, at start-up, from the compile-time builder, so nothing parses the
// strings at run time.
const std::array<std::uint8_t, StandardPatternCount * StandardPatternBytes> StandardPatterns =
    BuildPatterns();

const std::array<const char *, StandardPatternCount> StandardPatternRussianNames = {
    " Глайдер",
    " Космические корабли",
    " Глайдерное ружье",
    " Пентадекатлон",
    " Неизвестно",
    " Осциллятор Герца",
    " Опрокидыватель",
    " Пульсар CP 48=86=72",
    " Пульсар с периодом 4",
    " Пульсар с периодом 5",
    " Пульсар с периодом 6",
    " Фитиль с искрой",
    " Загрязненный фитиль",
    " Сушилка (пекарь)",
    " Фитиль наоборот",
    " Долгожитель (1105)",
    " Долгожитель",
    " Дрозд",
    " Долгожитель",
    " Гептамино",
    " Желудь (клотик)",
};

// Nothing checks the range: p must be 1..21, i 1..15 and j 1..50, or the index falls outside the
// table.
std::uint8_t StandardPatternCell(int p, int i, int j)
{
    return StandardPatterns[(p - 1) * StandardPatternBytes + (i - 1) * StandardPatternCols + (j - 1)];
}

namespace {

// Writes all 750 cells, dead ones included, so the block also clears whatever lay under it. Cell
// (i, j) goes to row top + i and column left + j.
void PlaceBlock(TLifeField &field, int p, int top, int left)
{
    for (int i = 1; i <= StandardPatternRows; ++i)
        for (int j = 1; j <= StandardPatternCols; ++j)
            field.SetCell(top + i, left + j, StandardPatternCell(p, i, j));
}

} // namespace

bool PlaceStandardPattern(TLifeField &field, int p)
{
    // This check also keeps both placements inside the field, since neither offset can then go
    // below -1.
    if (field.FieldRows < StandardPatternRows || field.FieldCols < StandardPatternCols)
        return false;
    // Centres the block by taking 8 rows and 25 columns off the middle. A 40 x 100 field gives top
    // 12 and left 25, so the block covers rows 13..27 and columns 26..75.
    PlaceBlock(field, p, field.FieldRows / 2 - 8, field.FieldCols / 2 - 25);
    return true;
}

bool PlaceStandardPattern(TLifeField &field, int p, std::int64_t centreRow, std::int64_t centreCol)
{
    if (field.FieldRows < StandardPatternRows || field.FieldCols < StandardPatternCols)
        return false;
    // Cells top + 1 .. top + 15 and left + 1 .. left + 50.
    PlaceBlock(field, p, int(std::clamp<std::int64_t>(centreRow - 8, -1, field.FieldRows - StandardPatternRows - 1)),
               int(std::clamp<std::int64_t>(centreCol - 25, -1, field.FieldCols - StandardPatternCols - 1)));
    return true;
}

} // namespace Life
