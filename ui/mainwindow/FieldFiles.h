// SPDX-License-Identifier: GPL-3.0-or-later
// Field files and the snapshot on the main window: writing the current field
// with its layout, reading one back (the layout first, then the cells), and
// placing a text pattern of another Life program. The file dialogs go through
// one function that window tests replace.
#pragma once

#include "core/formats/FieldFile.h"
#include "core/formats/PatternText.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Life {

// Writes the header and the whole plane through a temporary file that is
// renamed into place, so a failed write leaves any previous file whole.
// False when the file could not be written.
bool WriteFieldFile(const QString &path);

// Reads a field file and applies it: the run stopped, view toggles, window
// size, cell size, size choice, a new field, the stored cells, the command
// states, the painting. A stored window larger than this screen gives way to
// smaller cells and a window sized for the same field in cells. A file that
// cannot be read, gives no usable field or whose field does not fit this
// screen even with the smallest cells is reported and changes nothing, the
// run included; then the result is false.
bool ReadFieldFile(const QString &path);

// The layout a field file stores, as the window has it now.
FieldFileHeader CurrentFieldLayout();
// Puts the window in that layout, as opening a field file does: view
// toggles, window size, cell size, size choice, then an empty field.
// keepCells: the cells that still fit are kept (a layout changed for a pattern).
void ApplyFieldLayout(const FieldFileHeader &layout, bool keepCells = false);

// A rule read with a pattern, taken as the rules dialog takes it:
// "Make your own rules", the rows showing the rule, then OK.
void ApplyPatternRule(const HenselRule &rule);

// What is said when a text pattern cannot be placed; each source (a file,
// the clipboard) words them for itself.
struct PatternMessages {
    std::function<QString(const QString &reason)> Unreadable;
    QString NotAPattern;          // empty: Unreadable says it
    QString NoLiveCells;
    std::function<QString(int width, int height)> LargerThanField;
    std::function<QString(int width, int height)> DoesNotFit;  // at the corner asked for
    // The question that offers a universe of cols x rows cells for a pattern
    // no field of the window holds. Empty: a pattern larger than the field
    // is refused (a paste goes into the field as it stands); set: the field
    // is made to hold it (Open).
    std::function<QString(int width, int height, int cols, int rows)> OffersUniverse;
};

// How a text pattern goes into the field: Paste pattern merges it with the
// cells there and a run goes on from the changed field; Open ends a run and
// replaces the field: cleared, the counter back to 1, the pattern in the
// middle of the field (of the universe, with the view on it).
enum class TPatternPlacing { Merges, Opens };

// Reads a text pattern and writes its box into the field, centred or with
// its top-left cell at corner (column, row): its live cells alive, the rest
// of the box dead. When the messages offer a universe, a pattern larger than
// the field opens at the largest cell size, in the window as it is or a
// larger one on this screen, with which the field holds it; when even the
// smallest cells cannot, a question offers a universe for it. A rule in the
// text is applied, or without one ruleWhenNone when given. The command
// states follow when stopped; the caller redraws. A pattern that cannot be
// read or placed is reported and changes nothing (false).
bool PlaceTextPattern(const QByteArray &data, const PatternMessages &say, std::optional<QPoint> corner,
                      TPatternPlacing placing, std::optional<PatternRule> ruleWhenNone = std::nullopt);

// What a file dialog is asked for; the answer is the chosen path, empty when
// the user cancels, and the filter chosen, one of the request's.
struct FileDialogRequest {
    bool Save = false;
    QString Folder;         // the initial folder
    QStringList Filters;    // in Qt's form, "Life-files (*.lif)"
    QString DefaultSuffix;  // without the dot
};
struct FileDialogAnswer {
    FileDialogAnswer(QString path = {}, QString filter = {}) : Path(std::move(path)), Filter(std::move(filter)) {}
    QString Path;
    QString Filter; // empty: the first
};
using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest &)>;
// An empty function restores the real dialogs.
void SetFileDialogHandler(FileDialogHandler handler);

} // namespace Life
