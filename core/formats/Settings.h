// SPDX-License-Identifier: GPL-3.0-or-later
// "Life.Ini": one 60-byte record of the program's settings, little-endian,
// read at start and written at close. Plain C++ only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Life {

inline constexpr std::size_t SettingsRecordSize = 60;
inline constexpr std::uint8_t SettingsHeaderLength = 12;
inline constexpr char SettingsHeaderText[] = "JOR Life INI";
inline constexpr char SettingsFileName[] = "Life.Ini";

// The record field by field. Bytes the program never writes (13..15, 51, 59)
// are kept so that a save carries over what the loaded file held there.
struct TSettingsRecord {
    std::uint8_t HeaderLength = 0;
    std::array<char, 12> HeaderText{};
    std::array<std::uint8_t, 3> Unused13{};
    std::int32_t CellColor = 0;
    std::int32_t FieldColor = 0;
    std::int32_t LineColor = 0;
    std::uint8_t StatusBarHidden = 0;     // non-zero: status bar hidden
    std::uint8_t ButtonsHidden = 0;       // non-zero: control buttons hidden
    std::uint8_t SpeedLevel = 0;          // 1 Fastest .. 5 Slowest; others mean none
    std::uint8_t FieldSizeChoice = 0;     // 1 .. 4; others mean none
    std::uint8_t OwnRules = 0;            // non-zero: "Make your own rules"
    std::array<std::uint8_t, 9> SurviveCounts{};
    std::array<std::uint8_t, 9> BirthCounts{};
    std::uint8_t Unused51 = 0;
    std::uint16_t ClientWidth = 0;
    std::uint16_t ClientHeight = 0;
    std::uint8_t CellSize = 0;
    std::uint8_t LanguageCode = 0;        // 1 Russian, 2 English
    std::uint8_t GridShown = 0;           // grid only when exactly 1
    std::uint8_t Unused59 = 0;

    bool operator==(const TSettingsRecord &) const = default;
};

// Writes length byte 12 and "JOR Life INI".
void SetSettingsHeader(TSettingsRecord &record);
// Same length byte and the same 12 characters.
bool SettingsHeaderMatches(const TSettingsRecord &record);

std::array<std::uint8_t, SettingsRecordSize> EncodeSettings(const TSettingsRecord &record);

// Empty when fewer than 60 bytes are given: such a file counts as absent.
// Bytes beyond the first record are ignored.
std::optional<TSettingsRecord> DecodeSettings(std::span<const std::uint8_t> bytes);

// Values that would give no usable field are not applied; the defaults stay.
bool SettingsCellSizeUsable(const TSettingsRecord &record);
bool SettingsClientSizeUsable(const TSettingsRecord &record);

} // namespace Life
