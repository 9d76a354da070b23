// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/Settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Life;

namespace {

// Gives every field, the unused bytes included, a distinct value that is not the default, so a
// wrong offset or a dropped field shows up in the encoded bytes or in the round trip.
TSettingsRecord sampleRecord()
{
    TSettingsRecord r;
    SetSettingsHeader(r);
    r.Unused13 = {0xA1, 0xA2, 0xA3};
    r.CellColor = 0x00112233;
    // As a 32-bit value -2 is stored low byte first as FE FF FF FF, which is why the offset test
    // expects 0xFE at byte 20 and 0xFF at byte 23.
    r.FieldColor = -2;
    r.LineColor = 0x00008000;
    r.StatusBarHidden = 1;
    r.ButtonsHidden = 0;
    r.SpeedLevel = 5;
    r.FieldSizeChoice = 4;
    r.OwnRules = 1;
    // Each of the nine entries is one byte per neighbour count 0 to 8: the survive entries sit at
    // offsets 33 to 41 and the birth entries at 42 to 50.
    r.SurviveCounts = {0, 0, 1, 1, 0, 0, 0, 0, 1};
    r.BirthCounts = {1, 0, 0, 1, 0, 0, 1, 0, 0};
    r.Unused51 = 0xB5;
    // Both 16-bit sizes have different low and high bytes, so offsets 52 to 55 show the byte order
    // as well as the value.
    r.ClientWidth = 0x1234;
    r.ClientHeight = 0x0302;
    r.CellSize = 5;
    r.LanguageCode = 1;
    r.GridShown = 1;
    r.Unused59 = 0xC9;
    return r;
}

} // namespace

TEST(Settings, RecordIsSixtyBytesAtTheStoredOffsets)
{
    const auto b = EncodeSettings(sampleRecord());
    ASSERT_EQ(b.size(), 60u);
    // Byte 0 holds the header's length, 12, and the twelve characters of text follow it at offsets
    // 1 to 12.
    EXPECT_EQ(b[0], 12);
    EXPECT_EQ(std::memcmp(&b[1], "JOR Life INI", 12), 0);
    // Pairs of offset and expected byte. This is a sample of the record that includes the first
    // and last byte of each multi-byte field, not all sixty bytes.
    const std::vector<std::pair<std::size_t, std::uint8_t>> bytes = {
        {13, 0xA1}, {15, 0xA3},
        {16, 0x33}, {17, 0x22}, {18, 0x11}, {19, 0x00},     // CellColor, low byte first
        {20, 0xFE}, {23, 0xFF},                             // FieldColor -2
        {25, 0x80},                                         // LineColor green
        {28, 1}, {29, 0}, {30, 5}, {31, 4}, {32, 1},
        {33, 0}, {35, 1}, {36, 1}, {41, 1},                 // SurviveCounts 2, 3, 8
        {42, 1}, {45, 1}, {48, 1}, {50, 0},                 // BirthCounts 0, 3, 6
        {51, 0xB5},
        {52, 0x34}, {53, 0x12}, {54, 0x02}, {55, 0x03},
        {56, 5}, {57, 1}, {58, 1}, {59, 0xC9},
    };
    for (const auto &[offset, value] : bytes)
        EXPECT_EQ(b[offset], value) << "offset " << offset;
}

TEST(Settings, DecodeGivesBackEveryFieldIncludingTheUnusedBytes)
{
    const TSettingsRecord r = sampleRecord();
    const auto b = EncodeSettings(r);
    const auto back = DecodeSettings(b);
    ASSERT_TRUE(back.has_value());
    // Equality also compares the unused bytes, so decoding has to carry them through and not zero
    // them.
    EXPECT_EQ(*back, r);
    EXPECT_TRUE(SettingsHeaderMatches(*back));
}

TEST(Settings, ShortFileCountsAsAbsentLongerFileUsesTheFirstRecord)
{
    const auto b = EncodeSettings(sampleRecord());
    // A record one byte short decodes to nothing, and so does an empty span.
    EXPECT_FALSE(DecodeSettings(std::span(b.data(), 59)).has_value());
    EXPECT_FALSE(DecodeSettings({}).has_value());

    // Sixty bytes of 0xEE follow the record. They must not change the result, because only the
    // first sixty bytes are read.
    std::vector<std::uint8_t> longer(b.begin(), b.end());
    longer.insert(longer.end(), 60, 0xEE);
    const auto r = DecodeSettings(longer);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, sampleRecord());
}

TEST(Settings, HeaderMustMatchInLengthAndText)
{
    TSettingsRecord r;
    EXPECT_FALSE(SettingsHeaderMatches(r)); // all zero, as when no file was read
    SetSettingsHeader(r);
    EXPECT_TRUE(SettingsHeaderMatches(r));
    // The text is untouched and only the length byte is one short, and that alone fails the match.
    r.HeaderLength = 11;
    EXPECT_FALSE(SettingsHeaderMatches(r));
    SetSettingsHeader(r);
    // With the length restored, changing only the twelfth character fails too, so both the length
    // and the text are compared.
    r.HeaderText[11] = 'X';
    EXPECT_FALSE(SettingsHeaderMatches(r));
}

TEST(Settings, ImpossibleCellAndClientSizesAreFlagged)
{
    TSettingsRecord r = sampleRecord();
    // The rejected sizes 0, 1, 24 and 255 and the accepted sizes 2, 10 and 23 put the edges of the
    // usable range at 2 and 23.
    for (std::uint8_t cs : {0, 1, 24, 255}) {
        r.CellSize = cs;
        EXPECT_FALSE(SettingsCellSizeUsable(r)) << int(cs);
    }
    for (std::uint8_t cs : {2, 10, 23}) {
        r.CellSize = cs;
        EXPECT_TRUE(SettingsCellSizeUsable(r)) << int(cs);
    }
    EXPECT_TRUE(SettingsClientSizeUsable(r));
    // Each dimension is checked on its own: a zero width fails with the sample's height, and a
    // zero height fails with a width of 500.
    r.ClientWidth = 0;
    EXPECT_FALSE(SettingsClientSizeUsable(r));
    r.ClientWidth = 500;
    r.ClientHeight = 0;
    EXPECT_FALSE(SettingsClientSizeUsable(r));
}
