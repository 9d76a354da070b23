#include "core/formats/FieldFile.h"

#include <gtest/gtest.h>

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

TEST(FieldFile, CellSizeRange)
{
    EXPECT_FALSE(CellSizeUsable(0));
    EXPECT_FALSE(CellSizeUsable(1));
    EXPECT_TRUE(CellSizeUsable(2));
    EXPECT_TRUE(CellSizeUsable(23));
    EXPECT_FALSE(CellSizeUsable(24));
}
