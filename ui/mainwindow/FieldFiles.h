// Field files and the snapshot on the main window: writing the current field
// with its layout, reading one back (the layout first, then the cells), and
// placing a text pattern of another Life program. The file dialogs go through
// one function that window tests replace.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Life {

// Writes the header and the whole plane through a temporary file that is
// renamed into place, so a failed write leaves any previous file whole.
// False when the file could not be written.
bool WriteFieldFile(const QString &path);

// Reads a field file and applies it: the run stopped, view toggles, window
// size, cell size, size choice, a new field, the stored cells, the command
// states, the painting. A file that cannot be read or gives no usable field
// is reported and changes nothing, the run included; then the result is false.
bool ReadFieldFile(const QString &path);

// What a file dialog is asked for; the answer is the chosen path, empty when
// the user cancels.
struct FileDialogRequest {
    bool Save = false;
    QString Folder;         // the initial folder
    QStringList Filters;    // in Qt's form, "Life-files (*.lif)"
    QString DefaultSuffix;  // without the dot
};
using FileDialogHandler = std::function<QString(const FileDialogRequest &)>;
// An empty function restores the real dialogs.
void SetFileDialogHandler(FileDialogHandler handler);

} // namespace Life
