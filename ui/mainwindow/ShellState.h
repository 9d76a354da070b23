// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's module state beyond its own members: the interface
// language and its status texts, the run's steps per event, and the flags
// around the window's size and painting. One instance, Shell; assigning {}
// to it gives the state at start. ResetProgramState puts every subsystem's
// state back at once.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace Life {

struct TShellState {
    // 1 Russian, 2 English; set only by the two language commands and
    // stored in the settings file.
    std::uint8_t Language = 2;
    // The language byte of "Life.Ini" as loaded at start (0 without a
    // file); it chooses the help file whether or not the file's header
    // matched.
    std::uint8_t StoredLanguageCode = 0;
    // While clear, the main window refuses every size change. Set it around
    // a size change of the program's own (TMainForm::SetOuterSize /
    // SetClientSize), then clear it again.
    bool ResizeGuard = true;
    // Set by the field options dialog just before it sets up a resized
    // field: the next paint event then leaves the picture alone.
    bool SkipNextPaint = false;
    // Set by Clear: the generation panel reads "Generation: 1" rather than
    // "Generation:1" until the counter moves on.
    bool ClearedGenerationShown = false;
    // Window tests: leave out the pause on the splash window.
    bool SkipStartupWait = false;
    // The status texts of the interface language, English at start
    // (SetEnglishStatusTexts and SetRussianStatusTexts switch them).
    QString SizePrefix = QStringLiteral(" Size: ");
    QString CoordPrefix = QStringLiteral("Coord:");
    QString GenerationPrefix = QStringLiteral("Generation:");
    QString SpeedPrefix = QStringLiteral("Speed:");
    std::array<QString, 5> SpeedNames{QStringLiteral("Fastest"), QStringLiteral("Fast"), QStringLiteral("Medium"),
                                      QStringLiteral("Slow"), QStringLiteral("Slowest")};
};
extern TShellState Shell;

// Every subsystem's state as at start: the engine (with the step's own
// copy), the display, editing, the edit history, the dialogs' remembered
// state, the program's files and this one (with the English status texts).
// The windows themselves are not touched.
void ResetProgramState();

} // namespace Life
