// SPDX-License-Identifier: GPL-3.0-or-later
// The one RLE writer: the header line, then runs of live cells handed over
// row by row, written as Golly writes them. A pattern, a field and a universe
// of millions of cells all go through it, so it takes runs, never a list of
// cells. Plain C++ only.
#pragma once

#include <cstdint>
#include <string>

namespace Life {

class TRleWriter
{
public:
    // Appends "x = W, y = H, rule = RULE" to out; the runs follow it.
    TRleWriter(std::string &out, std::int64_t width, std::int64_t height, const std::string &ruleText);

    // Live cells first..last of a row, counted from the box's top-left. Rows
    // come in order, and the runs of a row from left to right.
    void Run(std::int64_t row, std::int64_t first, std::int64_t last);

    // "!" and the last line's end.
    void Finish();

private:
    void Token(std::int64_t count, char tag);

    std::string &out_;
    std::size_t lineLength_ = 0;
    std::int64_t row_ = 0;
    std::int64_t col_ = 0;
};

} // namespace Life
