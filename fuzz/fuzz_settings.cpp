// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte string as "Life.Ini": fewer than 60 bytes count as no file; a
// record decodes and encodes back to exactly its first 60 bytes.
#include "core/formats/Settings.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace Life;
    const auto record = DecodeSettings(std::span(data, size));
    if (!record) {
        if (size >= SettingsRecordSize)
            std::abort();
        return 0;
    }
    const auto bytes = EncodeSettings(*record);
    if (std::memcmp(bytes.data(), data, SettingsRecordSize) != 0)
        std::abort();
    (void)SettingsHeaderMatches(*record);
    (void)SettingsCellSizeUsable(*record);
    (void)SettingsClientSizeUsable(*record);
    return 0;
}
