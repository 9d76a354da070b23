// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/RleWriter.h"

#include <charconv>

namespace Life {

namespace {

// Golly keeps every line of the cells within 70 characters and never splits a run.
constexpr std::size_t MaxLine = 70;

} // namespace

// Writes RLE into the caller's string: the constructor appends the header, each Run appends a row
// skip, a dead gap and a live run as count-prefixed tokens, and Finish ends with "!". Token starts
// a new line before any token that would pass 70 characters.
std::string StateTag(int state)
{
    if (state == 0)
        return ".";
    std::string tag;
    if (state > 24)
        tag += char('p' + (state - 25) / 24);
    tag += char('A' + (state - 1) % 24);
    return tag;
}

TRleWriter::TRleWriter(std::string &out, std::int64_t width, std::int64_t height, const std::string &ruleText,
                       bool states)
    : out_(out), states_(states)
{
    out_ += "x = " + std::to_string(width) + ", y = " + std::to_string(height) + ", rule = " + ruleText + "\n";
}

void TRleWriter::Token(std::int64_t count, std::string_view tag)
{
    char token[24];
    char *end = token;
    // A count of 1 is left out, so a single cell is written as its tag alone.
    if (count > 1)
        end = std::to_chars(token, token + sizeof token - 1, count).ptr;
    for (char c : tag)
        *end++ = c;
    const auto size = static_cast<std::size_t>(end - token);
    if (lineLength_ + size > MaxLine) {
        out_ += '\n';
        lineLength_ = 0;
    }
    out_.append(token, size);
    lineLength_ += size;
}

void TRleWriter::Run(std::int64_t row, std::int64_t first, std::int64_t last, int state)
{
    // Moving from row 0 to row 3 writes "3$" and resets the column; dead cells after a row's last
    // run are never written.
    if (row > row_) {
        Token(row - row_, "$");
        row_ = row;
        col_ = 0;
    }
    if (first > col_)
        Token(first - col_, states_ ? "." : "b");
    Token(last - first + 1, states_ ? StateTag(state) : "o");
    col_ = last + 1;
}

void TRleWriter::Finish()
{
    Token(1, "!");
    out_ += '\n';
}

} // namespace Life
