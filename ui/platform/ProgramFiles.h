// The program's own files: where "Life.Ini" and "Temp.Sav" live (the
// program's folder, ExeDir, when it can be written, otherwise the user's own
// application data folder, so that a program installed for all users still
// keeps its settings and snapshot), and how every file is written.
#pragma once

#include <QByteArray>
#include <QString>

namespace Life {

// The folder of the program's executable, with a trailing separator; set by
// FormCreate. Life.Ini, Temp.Sav and the help files are looked for there.
extern QString ExeDir;

// Window tests: take this folder (with trailing separator) instead of the
// executable's.
extern QString ExeDirOverride;

// Makes the pictures built into the program (splash, icon) available; the
// windows that show them call it.
void LoadResources();

// With a trailing separator. Worked out afresh on every call, as the
// program's folder may become writable or not while the program runs.
QString SettingsFolder();

// The full paths of the two files.
QString SettingsFilePath();
QString SnapshotFilePath();

// Writes the bytes to a temporary file beside path and renames it into
// place, so a write that fails (a full disk, a size limit, no permission)
// leaves the previous file whole. True when every byte was written.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);

} // namespace Life
