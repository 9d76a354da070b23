// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files: where "Life.Ini" and "Temp.Sav" live, where the
// files it reads at run time (help) are found, and how every file is written.
//
// A program run from a folder of its own (the build tree, an unpacked copy)
// keeps both files beside its executable. An installed program (its
// executable in PREFIX/games, its data in PREFIX/share/games/jorlife) keeps
// "Life.Ini" in the user's configuration folder and "Temp.Sav" in the user's
// data folder; so does a program whose own folder cannot be written. Reading
// takes the first place that holds the file, starting with the one written,
// so no stored file is ever passed over.
#pragma once

#include <QByteArray>
#include <QString>

namespace Life {

// One instance, ProgramFiles; assigning {} to it gives the state at start.
struct TProgramFilesState {
    // The folder of the program's executable, with a trailing separator;
    // set by FormCreate.
    QString ExeDir;
    // Window tests: take this folder (with trailing separator) instead of
    // the executable's.
    QString ExeDirOverride;
};
extern TProgramFilesState ProgramFiles;

// Makes the pictures built into the program (splash, icon) available; the
// windows that show them call it.
void LoadResources();

// True when ExeDir is the bin folder of an install, told by the data folder
// that the install puts beside it.
bool InstalledProgram();

// The folder of the files the program reads at run time, with a trailing
// separator: the installed data folder for an installed program, otherwise
// ExeDir.
QString ProgramDataFolder();

// Where the Open and Save dialogs start: the program's folder, where its own
// field files have always been kept, unless the program is installed; an
// installed program's folder is a system folder, so they start in the user's
// home folder instead.
QString FieldFilesFolder();

// Where the two files are written; a user folder chosen is made when missing.
// Worked out afresh on every call, as the program's folder may become
// writable or not while the program runs.
QString SettingsFilePath();
QString SnapshotFilePath();

// Where they are read: the first of the written place, ExeDir, the user's
// configuration folder and the user's data folder that holds the file (the
// data folder is where earlier versions kept both files), or the written
// place when none does.
QString StoredSettingsFilePath();
QString StoredSnapshotFilePath();

// Writes the bytes to a temporary file beside path and renames it into
// place, so a write that fails (a full disk, a size limit, no permission)
// leaves the previous file whole. True when every byte was written.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);

} // namespace Life
