// SPDX-License-Identifier: GPL-3.0-or-later
// The one RLE writer: the header line, then runs of live cells handed over
// row by row, written as Golly writes them. A pattern, a field and a universe
// of millions of cells all go through it, so it takes runs, never a list of
// cells. Plain C++ only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Life {

class TRleWriter
{
public:
    // Appends "x = W, y = H, rule = RULE" to out; the runs follow it. With
    // `states`, dead cells are "." and live ones take their state's tag
    // ("A", "pA"), as Golly writes the cells of a multi-state rule.
    TRleWriter(std::string &out, std::int64_t width, std::int64_t height, const std::string &ruleText,
               bool states = false);

    // Cells first..last of a row, counted from the box's top-left, all of
    // `state` (1: live). Rows come in order, and the runs of a row from left
    // to right.
    void Run(std::int64_t row, std::int64_t first, std::int64_t last, int state = 1);

    // "!" and the last line's end.
    void Finish();

private:
    void Token(std::int64_t count, std::string_view tag);

    std::string &out_;
    std::size_t lineLength_ = 0;
    std::int64_t row_ = 0;
    std::int64_t col_ = 0;
    bool states_ = false;
};

// A state's tag in multi-state RLE: "." for 0, "A".."X" for 1..24, then
// "pA".."pX" for 25..48, "qA".. and so on to "yO" for 255.
std::string StateTag(int state);

} // namespace Life
