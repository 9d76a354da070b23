// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/FieldFile.h"
#include "core/formats/FileKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Life;

TEST(FieldFile, HeaderBytesAreLittleEndianInStoredOrder)
{
    const FieldFileHeader h{0, 100, 400, 500, 10, 3};
    const auto bytes = EncodeFieldFileHeader(h);
    const std::array<std::uint8_t, 8> expected{0, 100, 0x90, 0x01, 0xF4, 0x01, 10, 3};
    EXPECT_EQ(bytes, expected);

    const auto back = DecodeFieldFileHeader(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, h);
    EXPECT_FALSE(back->statusBarShown());
    EXPECT_TRUE(back->buttonsShown());
}

TEST(FieldFile, AnyNonZeroViewByteCountsAsShownAndShortHeaderIsRejected)
{
    const std::vector<std::uint8_t> bytes{1, 7, 0xFF, 0xFF, 0, 0, 23, 9};
    const auto h = DecodeFieldFileHeader(bytes);
    ASSERT_TRUE(h.has_value());
    EXPECT_TRUE(h->statusBarShown());
    EXPECT_TRUE(h->buttonsShown());
    EXPECT_EQ(h->WindowHeight, 65535);
    EXPECT_EQ(h->FieldSizeChoice, 9);

    for (std::size_t n = 0; n < FieldFileHeaderSize; ++n)
        EXPECT_FALSE(DecodeFieldFileHeader(std::span(bytes.data(), n)).has_value()) << n;
}

TEST(FieldFile, A40By30FieldMakesA331ByteFile)
{
    EXPECT_EQ(PlaneBytesForField(40, 30), 323u);
    EXPECT_EQ(PlaneBytesForField(43, 35), 377u);
    std::vector<std::uint8_t> plane(PlaneBytesForField(40, 30));
    plane.front() = 0x11;
    plane.back() = 0x80;
    const auto file = EncodeFieldFile({}, plane);
    ASSERT_EQ(file.size(), 331u);
    EXPECT_EQ(file[8], 0x11);
    EXPECT_EQ(file[330], 0x80);
}

TEST(FieldFile, PlanePartIsTakenInOrderShortLeavesTheRestExtraIsIgnored)
{
    const std::vector<std::uint8_t> head(8, 0);
    struct Case { std::vector<std::uint8_t> planePart; std::vector<std::uint8_t> expected; std::size_t copied; };
    const Case cases[] = {
        {{}, {0, 0, 0, 0}, 0},
        {{1, 2}, {1, 2, 0, 0}, 2},
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 4},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}, 4},
    };
    for (const auto &c : cases) {
        std::vector<std::uint8_t> file = head;
        file.insert(file.end(), c.planePart.begin(), c.planePart.end());
        std::vector<std::uint8_t> plane(4, 0);
        EXPECT_EQ(DecodeFieldFilePlane(file, plane), c.copied);
        EXPECT_EQ(plane, c.expected);
    }
    // Shorter than the header: nothing to copy.
    std::vector<std::uint8_t> plane(4, 0);
    EXPECT_EQ(DecodeFieldFilePlane(std::vector<std::uint8_t>{15, 100}, plane), 0u);
}

TEST(FieldFile, TheWritersFieldIsToldByThePlanesLength)
{
    const auto bytes = [](std::uint64_t cols, std::uint64_t rows) { return (cols + 16) * (rows + 16) / 8 + 1; };
    // Written without a frame, 190 x 54; read where the frame makes the
    // same window's field 189 x 51.
    EXPECT_EQ(Life::WriterField(189, 51, bytes(190, 54)), (Life::FieldCells{190, 54}));
    // The field here is the writer's: kept.
    EXPECT_EQ(Life::WriterField(40, 30, bytes(40, 30)), (Life::FieldCells{40, 30}));
    // A length no field near gives (a short file): the field here.
    EXPECT_EQ(Life::WriterField(40, 30, 100), (Life::FieldCells{40, 30}));
}

TEST(FieldFile, CellSizeRange)
{
    EXPECT_FALSE(CellSizeUsable(0));
    EXPECT_FALSE(CellSizeUsable(1));
    EXPECT_TRUE(CellSizeUsable(2));
    EXPECT_TRUE(CellSizeUsable(23));
    EXPECT_FALSE(CellSizeUsable(24));
}

TEST(FileKind, ToldFromTheContentAlone)
{
    const auto bytes = [](const std::string &text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::vector<std::uint8_t> field = EncodeFieldFile(FieldFileHeader{15, 100, 400, 500, 10, 3}, std::vector<std::uint8_t>(377, 0x41));
    std::vector<std::uint8_t> hiddenBar = EncodeFieldFile(FieldFileHeader{0, 0, 400, 500, 10, 1}, std::vector<std::uint8_t>(20, 0));
    // Text beyond the first 4 KB does not make a binary file text.
    std::vector<std::uint8_t> longText = bytes(std::string(5000, 'z'));
    longText[4500] = 0;
    struct Case {
        const char *what;
        std::vector<std::uint8_t> head;
        FileKind kind;
    };
    const Case cases[] = {
        {"field file", field, FileKind::FieldFile},
        {"field file, status bar hidden", hiddenBar, FileKind::FieldFile},
        {"short binary", {0x00, 0x01, 0x02}, FileKind::FieldFile},
        {"RLE", bytes("#N glider\nx = 3, y = 3\nbo$2bo$3o!\n"), FileKind::TextPattern},
        {"RLE after a byte-order mark", bytes("\xEF\xBB\xBFx = 1, y = 1\no!\n"), FileKind::TextPattern},
        {"plaintext", bytes("!Name: block\nOO\nOO\n"), FileKind::TextPattern},
        {"Life 1.06", bytes("#Life 1.06\n0 0\n"), FileKind::TextPattern},
        {"gzip", {0x1F, 0x8B, 0x08, 0x00, 0x00}, FileKind::TextPattern},
        {"empty", {}, FileKind::NotAPatternOrField},
        {"other text", bytes("Hello, world\r\n"), FileKind::NotAPatternOrField},
        {"UTF-8 text", bytes("\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C\n"), FileKind::NotAPatternOrField},
        {"text, binary after 4 KB", longText, FileKind::NotAPatternOrField},
        // Binary that is no field file: its header gives a window or a cell
        // size no screen has.
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}, FileKind::NotAPatternOrField},
        {"zip", {'P', 'K', 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00}, FileKind::NotAPatternOrField},
        {"zeros", std::vector<std::uint8_t>(331, 0), FileKind::NotAPatternOrField},
        {"gzip-like but one byte off", {0x1F, 0x8C, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, FileKind::NotAPatternOrField},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyFile(c.head), c.kind) << c.what;
}

// A header a screen could have written: a cell size field options gives, a
// window no larger than any screen and with room for one cell beside the
// strip and above the status bar.
TEST(FieldFile, HeaderPlausibility)
{
    struct Case {
        FieldFileHeader header;
        bool plausible;
    };
    const Case cases[] = {
        {{15, 100, 400, 500, 10, 3}, true},
        {{0, 0, 3, 3, 2, 1}, true},                        // bare window, smallest cells
        {{15, 100, 16384, 16384, 23, 1}, true},
        {{15, 100, 400, 500, 1, 3}, false},
        {{15, 100, 400, 500, 24, 3}, false},
        {{15, 100, 400, 500, 0, 3}, false},
        {{15, 100, 16385, 500, 10, 3}, false},
        {{15, 100, 400, 16385, 10, 3}, false},
        {{15, 100, 400, 110, 10, 3}, false},               // the strip takes 100 of 110 pixels
        {{0, 100, 400, 111, 10, 3}, true},
        {{15, 100, 25, 500, 10, 3}, false},                // the status bar takes 15 of 25
        {{0x89, 0x50, 0x474E, 0x0A0D, 0x1A, 0x0A}, false}, // the first bytes of a PNG
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldFileHeaderPlausible(c.header), c.plausible)
            << c.header.WindowWidth << "x" << c.header.WindowHeight << " cell " << int(c.header.CellSize);
}

// jorlife-run knows the field but not the window's frame: a header fits the
// fields its window gives under any frame and menu bar up to the bounds, and
// the header it writes for a field fits that field and no field of the same
// byte length but other rows.
TEST(FieldFile, HeaderFitsTheFieldsItsWindowGives)
{
    // 40 x 30 cells at pitch 10 saved on a bare X screen: 501 x 316 client,
    // menu bar 21.
    const FieldFileHeader saved{15, 100, 337, 501, 10, 3};
    EXPECT_TRUE(FieldFileHeaderFits(saved, 40, 30));
    EXPECT_TRUE(FieldFileHeaderFits(saved, 37, 24)); // a frame of 30 x 60 pixels
    for (auto [cols, rows] : {std::pair{30u, 40u}, {44u, 27u}, {41u, 30u}, {40u, 33u}, {35u, 30u}, {40u, 21u}})
        EXPECT_FALSE(FieldFileHeaderFits(saved, cols, rows)) << cols << "x" << rows;

    for (auto [cols, rows] : {std::pair{1u, 1u}, {40u, 30u}, {43u, 35u}, {910u, 515u}, {8000u, 100u}, {8000u, 8000u}}) {
        const auto h = FieldFileHeaderFor(cols, rows);
        ASSERT_TRUE(h) << cols << "x" << rows;
        EXPECT_TRUE(FieldFileHeaderPlausible(*h));
        EXPECT_TRUE(FieldFileHeaderFits(*h, cols, rows)) << cols << "x" << rows;
        if (cols != rows)
            EXPECT_FALSE(FieldFileHeaderFits(*h, rows, cols)) << cols << "x" << rows;
    }
    EXPECT_EQ(FieldFileHeaderFor(40, 30)->CellSize, 10);
    EXPECT_EQ(FieldFileHeaderFor(8000, 100)->CellSize, 2);
    EXPECT_FALSE(FieldFileHeaderFor(65535, 10));
}
