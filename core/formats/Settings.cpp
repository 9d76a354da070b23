// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/Settings.h"

#include "core/formats/FieldFile.h"

#include <algorithm>
#include <cstring>

namespace Life {

namespace {

// Writes v as four bytes, least significant first, matching the record's little-endian layout; the
// cast to unsigned keeps the shifts defined for negative colours, so -1 is stored as four 0xFF
// bytes.
void put32(std::uint8_t *p, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Reverses put32: the four bytes are ORed together low byte first and the result cast back to
// signed, so four 0xFF bytes read as -1.
std::int32_t get32(const std::uint8_t *p)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void put16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// The bytes are combined as int, then narrowed; 0x20, 0x03 gives 0x0320, that is 800.
std::uint16_t get16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

void SetSettingsHeader(TSettingsRecord &r)
{
    r.HeaderLength = SettingsHeaderLength;
    // Copies only the 12 visible characters; the terminating NUL of SettingsHeaderText is left
    // out, since HeaderText holds exactly 12.
    std::memcpy(r.HeaderText.data(), SettingsHeaderText, r.HeaderText.size());
}

bool SettingsHeaderMatches(const TSettingsRecord &r)
{
    return r.HeaderLength == SettingsHeaderLength
        && std::memcmp(r.HeaderText.data(), SettingsHeaderText, r.HeaderText.size()) == 0;
}

// Offsets must match DecodeSettings byte for byte: length 0, text 1..12, kept bytes 13..15,
// colours 16..27, flags 28..32, survival counts 33..41, birth counts 42..50, kept byte 51, client
// size 52..55, then four single bytes up to 59.
std::array<std::uint8_t, SettingsRecordSize> EncodeSettings(const TSettingsRecord &r)
{
    std::array<std::uint8_t, SettingsRecordSize> b{};
    b[0] = r.HeaderLength;
    std::memcpy(&b[1], r.HeaderText.data(), 12);
    std::copy(r.Unused13.begin(), r.Unused13.end(), &b[13]);
    put32(&b[16], r.CellColor);
    put32(&b[20], r.FieldColor);
    put32(&b[24], r.LineColor);
    b[28] = r.StatusBarHidden;
    b[29] = r.ButtonsHidden;
    b[30] = r.SpeedLevel;
    b[31] = r.FieldSizeChoice;
    b[32] = r.OwnRules;
    std::copy(r.SurviveCounts.begin(), r.SurviveCounts.end(), &b[33]);
    std::copy(r.BirthCounts.begin(), r.BirthCounts.end(), &b[42]);
    b[51] = r.Unused51;
    put16(&b[52], r.ClientWidth);
    put16(&b[54], r.ClientHeight);
    b[56] = r.CellSize;
    b[57] = r.LanguageCode;
    b[58] = r.GridShown;
    b[59] = r.Unused59;
    return b;
}

std::optional<TSettingsRecord> DecodeSettings(std::span<const std::uint8_t> bytes)
{
    // This check guarantees every read below, up to b[59], stays inside the span.
    if (bytes.size() < SettingsRecordSize)
        return std::nullopt;
    const std::uint8_t *b = bytes.data();
    TSettingsRecord r;
    r.HeaderLength = b[0];
    std::memcpy(r.HeaderText.data(), &b[1], 12);
    std::copy_n(&b[13], 3, r.Unused13.begin());
    r.CellColor = get32(&b[16]);
    r.FieldColor = get32(&b[20]);
    r.LineColor = get32(&b[24]);
    r.StatusBarHidden = b[28];
    r.ButtonsHidden = b[29];
    r.SpeedLevel = b[30];
    r.FieldSizeChoice = b[31];
    r.OwnRules = b[32];
    std::copy_n(&b[33], 9, r.SurviveCounts.begin());
    std::copy_n(&b[42], 9, r.BirthCounts.begin());
    r.Unused51 = b[51];
    r.ClientWidth = get16(&b[52]);
    r.ClientHeight = get16(&b[54]);
    r.CellSize = b[56];
    r.LanguageCode = b[57];
    r.GridShown = b[58];
    r.Unused59 = b[59];
    return r;
}

bool SettingsCellSizeUsable(const TSettingsRecord &r)
{
    // Defers to the same CellSizeUsable test that FieldFile.h provides, so both places accept the
    // same sizes.
    return CellSizeUsable(r.CellSize);
}

bool SettingsClientSizeUsable(const TSettingsRecord &r)
{
    // Only zero is refused here; no upper bound on either side is checked.
    return r.ClientWidth != 0 && r.ClientHeight != 0;
}

} // namespace Life
