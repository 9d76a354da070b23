// Switching the whole interface between English and Russian: the menus, the
// status texts, the control strip, every dialog, the about box and the zoom
// window.
#pragma once

#include <cstdint>

namespace Life {

// 1 Russian, 2 English; set only by the two language commands and stored in
// the settings file.
extern std::uint8_t Language;

// The language byte of "Life.Ini" as loaded at start (0 without a file);
// it chooses the help file whether or not the file's header matched.
extern std::uint8_t StoredLanguageCode;

// Both expect all seven windows to exist and the field to be set up.
void SwitchToRussian();
void SwitchToEnglish();

} // namespace Life
