// Where "Life.Ini" and "Temp.Sav" live: the program's folder (ExeDir) when it
// can be written, otherwise the user's own application data folder, so that
// a program installed for all users still keeps its settings and snapshot.
#pragma once

#include <QString>

namespace Life {

// With a trailing separator. Worked out afresh on every call, as the
// program's folder may become writable or not while the program runs.
QString SettingsFolder();

// The full paths of the two files.
QString SettingsFilePath();
QString SnapshotFilePath();

} // namespace Life
