// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save, Copy field and Paste Field: the field file format on the main
// window, and text patterns of other Life programs placed into the field.
#include "ui/mainwindow/FieldFiles.h"

#include "ui/mainwindow/EditSteps.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "core/display/FieldGeometry.h"
#include "ui/platform/Screen.h"
#include "core/formats/FieldFile.h"
#include "core/formats/FileKind.h"
#include "core/formats/PatternText.h"
#include "core/formats/UniverseFile.h"
#include "core/program/Memory.h"
#include "core/editing/FieldPatterns.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/dialogs/Rules.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace Life {

namespace {

FileDialogHandler dialogHandler;

// A pattern's or a universe's text, read up to one byte past the bound that
// jorlife-run keeps too (a plain RLE of millions of cells is as large as a
// universe's).
constexpr qint64 MaxTextFileBytes = qint64(MaxPatternFileBytes);

const char *const NothingSaved = "You had nothing Saved for Load.";

QString Say(const char *english, const char *russian)
{
    return QString::fromUtf8(MainForm->InterfaceIsEnglish() ? english : russian);
}

QString NameOf(const QString &path) { return QFileInfo(path).fileName(); }

std::span<const std::uint8_t> AsBytes(const QByteArray &data)
{
    return std::span(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()));
}

// Qt takes a filter's patterns from its last parentheses, and "*.*" there
// wants a dot in the name. The caption is kept whole (the dialog hides only
// the patterns appended to it), and "*.*" lists every file, as it does on
// the system the captions come from.
QString QtNameFilter(const QString &caption)
{
    const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
    QString patterns = caption.mid(open + 1).chopped(1);
    if (patterns == QStringLiteral("*.*"))
        patterns = QStringLiteral("*");
    return caption + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// The ending of a filter's first pattern, "rle" for "RLE (*.rle)"; empty
// for one without.
QString FilterEnding(const QString &filter)
{
    return QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter).captured(1);
}

FileDialogAnswer RunFileDialog(const FileDialogRequest &request)
{
    if (dialogHandler)
        return dialogHandler(request);
    QFileDialog dialog(MainForm);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(request.Folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList filters;
    for (const QString &caption : request.Filters)
        filters << QtNameFilter(caption);
    dialog.setNameFilters(filters);
    // Qt would add the suffix to a name without one even where that file
    // exists; opening adds it only where the name as typed is no file.
    if (request.Save) {
        dialog.setDefaultSuffix(request.DefaultSuffix);
        // A name typed without an ending gets the ending of the chosen filter.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, request](const QString &filter) {
            const QString ending = FilterEnding(filter);
            dialog.setDefaultSuffix(ending.isEmpty() ? request.DefaultSuffix : ending);
        });
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // Qt 6.4 hands back the filter as its list shows it: with the details
    // hidden, the caption alone ("RLE (*.rle)"), which is not the filter
    // set; either form names the caption.
    const QString selected = dialog.selectedNameFilter();
    const qsizetype chosen = filters.contains(selected) ? filters.indexOf(selected) : request.Filters.indexOf(selected);
    const QString filter = request.Filters.value(chosen);
    if (!request.Save && !QFileInfo::exists(path) && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return {path + QLatin1Char('.') + request.DefaultSuffix, filter};
    return {path, filter};
}

// Every ending of the files Open reads, field files and patterns alike,
// Golly's macrocell and the gzip-compressed files Golly's collection holds.
const char *const PatternFileEndings[] = {"rle", "cells", "lif", "life", "mc", "mc.gz", "rle.gz", "cells.gz", "lif.gz"};

QString PatternsFilter()
{
    QStringList globs;
    for (const char *ending : PatternFileEndings)
        globs << QStringLiteral("*.") + QLatin1String(ending);
    return QStringLiteral("Patterns (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')');
}

FileDialogRequest OpenRequest()
{
    return {false,
            FieldFilesFolder(),
            {QStringLiteral("Life-files (*.lif)"), QStringLiteral("All Files (*.*)"), PatternsFilter()},
            QStringLiteral("lif")};
}

FileDialogRequest SaveRequest()
{
    const QString field = QStringLiteral("Life-files (*.lif)"), rle = QStringLiteral("RLE (*.rle)"),
                  plain = QStringLiteral("Plaintext (*.cells)");
    // A universe cannot be a field file: RLE, which keeps it whole, first.
    if (Universe.Shown())
        return {true, FieldFilesFolder(), {rle, plain, field}, QStringLiteral("rle")};
    return {true, FieldFilesFolder(), {field, rle, plain}, QStringLiteral("lif")};
}

void ReportUnreadable(const QString &path)
{
    ShowMessage(Say("The file \"%1\" cannot be read.", "Файл «%1» не удаётся прочитать.")
                           .arg(NameOf(path)));
}

// The lowest main window Field options allows.
constexpr int SmallestWindowHeight = 400;

bool FitsScreen(QSize outer)
{
    const QSize screen = ScreenSize();
    return outer.width() <= screen.width() && outer.height() <= screen.height();
}

// A window, and the cell size in it, for a field on this screen.
struct ScreenFit {
    QSize Outer;            // empty when no cell size gives one
    std::uint8_t CellSize = 0;
};

// The window that shows a field of cols x rows cells at the largest cell
// size from `largest` down with which it fits this screen, no smaller than
// `least` (as far as the screen allows).
ScreenFit FitFieldOnScreen(int cols, int rows, int largest, QSize least, int panel, int status)
{
    const QSize screen = ScreenSize();
    least = least.boundedTo(screen);
    for (int cell = largest; cell >= MinCellSize; --cell) {
        // One pixel more each way for the border on the far side of the last
        // column and row, which the status bar would otherwise cover.
        QSize outer = MainForm->OuterSizeFor({cols * cell + panel + 1, rows * cell + status + 1});
        if (!FitsScreen(outer))
            continue;
        outer.setWidth(std::max(outer.width(), least.width()));
        if (outer.height() < least.height()) {
            outer.setHeight(least.height());
            // Rows that fill the height exactly would put the border
            // under the status bar.
            if ((MainForm->ClientSizeFor(outer).height() - status) % cell == 0 && outer.height() < screen.height())
                outer.rheight() += 1;
        }
        return {outer, std::uint8_t(cell)};
    }
    return {};
}

// Where a field file opens on this screen.
struct FieldFileFit {
    bool Usable = false;    // a cell size in range and room for at least one cell
    int Cols = 0, Rows = 0; // the field of the stored window, as this window lays it out
    QSize Outer;            // the window to open it in; empty when the field fits no cell size
    std::uint8_t CellSize = 0;
};

// The stored window when it fits the screen and gives the writer's field
// here. Otherwise the writer's field in cells (told by the plane's length
// where a frame of another size would make it another here), so that every
// plane byte lands on the cell it was written from: the largest cell size,
// not above the stored one, with which that field fits, in a window sized
// for it.
FieldFileFit FitOnThisScreen(const FieldFileHeader &h, std::uint64_t planeBytes)
{
    FieldFileFit fit;
    if (!CellSizeUsable(h.CellSize))
        return fit;
    const int panel = h.buttonsShown() ? 100 : 0;
    const int status = h.statusBarShown() ? 15 : 0;
    const QSize stored(h.WindowWidth, h.WindowHeight);
    const QSize client = MainForm->ClientSizeFor(stored);
    fit.Cols = CellsFitting(client.width() - panel, h.CellSize);
    fit.Rows = CellsFitting(client.height() - status, h.CellSize);
    fit.Usable = fit.Cols > 0 && fit.Rows > 0;
    if (!fit.Usable)
        return fit;
    const FieldCells writer = WriterField(fit.Cols, fit.Rows, planeBytes);
    const bool sameField = writer == FieldCells{fit.Cols, fit.Rows};
    fit.Cols = writer.Cols;
    fit.Rows = writer.Rows;
    if (FitsScreen(stored) && sameField) {
        fit.Outer = stored;
        fit.CellSize = h.CellSize;
        return fit;
    }
    // The window no lower than Field options allows, lest the control strip
    // overflow its bevel: rows added at the bottom leave every stored cell
    // where it was (columns added would not).
    const ScreenFit onScreen = FitFieldOnScreen(fit.Cols, fit.Rows, h.CellSize, QSize(0, SmallestWindowHeight), panel, status);
    fit.Outer = onScreen.Outer;
    fit.CellSize = onScreen.CellSize;
    return fit;
}

// Where a pattern larger than the field opens: in the window as it is, or
// one larger up to this screen, at the largest cell size not above the
// current one with which the field holds the pattern.
ScreenFit FitPatternOnThisScreen(int width, int height)
{
    return FitFieldOnScreen(width, height, Drawing.CellSize, QSize(MainForm->OuterWidth(), MainForm->OuterHeight()),
                            Drawing.PanelWidth, Drawing.StatusBarSpace);
}

// A field file whose header has been read and found usable; its plane part
// is read once the field has been rebuilt for it.
struct OpenedFieldFile {
    std::unique_ptr<QFile> File;
    QByteArray Head;  // the header bytes as read
    FieldFileHeader Header;
    FieldFileFit Fit;
};

std::optional<OpenedFieldFile> OpenFieldFile(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (QFileInfo(path).isDir() || !file->open(QIODevice::ReadOnly)) {
        ReportUnreadable(path);
        return std::nullopt;
    }
    const QByteArray head = file->read(FieldFileHeaderSize);
    const auto header = DecodeFieldFileHeader(AsBytes(head));
    if (!header) {
        ShowMessage(Say("The file \"%1\" is too short for a field file.",
                               "Файл «%1» слишком короткий для файла поля.")
                               .arg(NameOf(path)));
        return std::nullopt;
    }
    const FieldFileFit fit =
        FitOnThisScreen(*header, std::uint64_t(std::max<qint64>(0, file->size() - qint64(FieldFileHeaderSize))));
    if (!fit.Usable) {
        ShowMessage(Say("The file \"%1\" gives no usable field on this screen "
                               "(window %2 x %3, cell size %4).",
                               "Файл «%1» не задаёт пригодного поля на этом экране "
                               "(окно %2 x %3, размер клетки %4).")
                               .arg(NameOf(path))
                               .arg(header->WindowWidth)
                               .arg(header->WindowHeight)
                               .arg(header->CellSize));
        return std::nullopt;
    }
    if (fit.Outer.isEmpty()) {
        ShowMessage(Say("The field in \"%1\" is %2 x %3 cells and does not fit on this screen "
                               "even with the smallest cells.",
                               "Поле из «%1» размером %2 x %3 клеток не помещается на этом экране "
                               "даже с самыми мелкими клетками.")
                               .arg(NameOf(path))
                               .arg(fit.Cols)
                               .arg(fit.Rows));
        return std::nullopt;
    }
    return OpenedFieldFile{std::move(file), head, *header, fit};
}

// Shows the field of a file whose header has been found usable. The cells
// go where they were written: a window the window manager makes smaller
// than asked takes the next smaller cell size, and when no cell size gives
// the file's field, it is refused with a message and the field stays as it
// was (false). A field never reflows.
bool ApplyFieldFile(OpenedFieldFile &f)
{
    const std::int32_t cols = f.Fit.Cols, rows = f.Fit.Rows;
    Matr stored(std::size_t((std::int64_t(cols) + 16) * (rows + 16) / 8 + 1), 0);
    // Bytes the file lacks stay dead; bytes beyond the plane are not read.
    const QByteArray bytes = f.Head + f.File->read(qint64(stored.size()));
    f.File->close();
    DecodeFieldFilePlane(AsBytes(bytes), stored);

    const TUniverseSetting oldUniverse = Universe.Setting;
    const FieldFileHeader oldLayout = CurrentFieldLayout();
    const Matr oldPlane(Engine.CurrentPlane.begin(), Engine.CurrentPlane.begin() + Engine.PlaneBytes);
    // A field file is a classic field, as large as its window.
    if (Universe.Shown()) {
        TUniverseSetting classic = Universe.Setting;
        classic.Enabled = false;
        MainForm->ApplyUniverse(classic, TUniverseCells::Replaced);
    }
    FieldFileHeader fitted = f.Header;
    fitted.WindowWidth = std::uint16_t(f.Fit.Outer.width());
    fitted.WindowHeight = std::uint16_t(f.Fit.Outer.height());
    fitted.CellSize = f.Fit.CellSize;
    for (;;) {
        ApplyFieldLayout(fitted);
        if (Engine.FieldCols == cols && Engine.FieldRows == rows) {
            // The writer's field: its plane byte for byte, margin included.
            std::copy_n(stored.begin(), std::min(stored.size(), std::size_t(Engine.PlaneBytes)), Engine.CurrentPlane.begin());
            break;
        }
        if (Engine.FieldCols >= cols && Engine.FieldRows >= rows) {
            KeepCellsFrom(Engine, stored, cols, rows);
            break;
        }
        const ScreenFit smaller =
            fitted.CellSize > MinCellSize
                ? FitFieldOnScreen(cols, rows, fitted.CellSize - 1, QSize(0, SmallestWindowHeight),
                                   f.Header.buttonsShown() ? 100 : 0, f.Header.statusBarShown() ? 15 : 0)
                : ScreenFit{};
        if (smaller.Outer.isEmpty()) {
            const int shownCols = Engine.FieldCols, shownRows = Engine.FieldRows;
            if (!(Universe.Setting == oldUniverse))
                MainForm->SetUniverse(oldUniverse, nullptr);
            ApplyFieldLayout(oldLayout);
            std::copy_n(oldPlane.begin(), std::min(oldPlane.size(), std::size_t(Engine.PlaneBytes)),
                        Engine.CurrentPlane.begin());
            RedrawField();
            ShowMessage(Say("The field in \"%1\" is %2 x %3 cells; the window this screen gives it "
                                   "holds %4 x %5 even with the smallest cells.",
                                   "Поле из «%1» размером %2 x %3 клеток; окно, которое даёт ему этот экран, "
                                   "вмещает лишь %4 x %5 даже с самыми мелкими клетками.")
                                   .arg(NameOf(f.File->fileName()))
                                   .arg(cols)
                                   .arg(rows)
                                   .arg(shownCols)
                                   .arg(shownRows));
            return false;
        }
        fitted.WindowWidth = std::uint16_t(smaller.Outer.width());
        fitted.WindowHeight = std::uint16_t(smaller.Outer.height());
        fitted.CellSize = smaller.CellSize;
    }
    UpdateCommands(TCommandEvent::FieldLoaded);

    FieldChanged();
    PaintLiveCellsOf(Engine.CurrentPlane.data(), true);
    return true;
}

// The field of a window as large as this screen at the smallest cells.
QSize SmallestCellsField()
{
    const QSize client = MainForm->ClientSizeFor(ScreenSize());
    return QSize(CellsFitting(client.width() - Drawing.PanelWidth, MinCellSize),
                 CellsFitting(client.height() - Drawing.StatusBarSpace, MinCellSize));
}

// The messages about a text pattern read from a file.
PatternMessages FileMessages(const QString &path)
{
    const QString name = NameOf(path);
    const auto larger = [name](int width, int height) {
        return Say("The pattern in \"%1\" is %2 x %3 cells, larger than the field of %4 x %5.",
                   "Фигура из «%1» размером %2 x %3 клеток больше поля %4 x %5.")
            .arg(name)
            .arg(width)
            .arg(height)
            .arg(Engine.FieldCols)
            .arg(Engine.FieldRows);
    };
    return {[name](const QString &reason) {
                return Say("The file \"%1\" cannot be opened: %2.", "Файл «%1» не удаётся открыть: %2.").arg(name, reason);
            },
            {},
            Say("The pattern in \"%1\" has no live cells.", "В фигуре из «%1» нет живых клеток.").arg(name),
            larger,
            larger, // a centred pattern no larger than the field always fits
            [name](int width, int height, int cols, int rows) {
                const QSize smallest = SmallestCellsField();
                return Say("The pattern in \"%1\" is %2 x %3 cells, larger than the field of %4 x %5 "
                           "even with the smallest cells. Open it in a universe of %6 x %7 cells?",
                           "Фигура из «%1» размером %2 x %3 клеток больше поля %4 x %5 даже с самыми "
                           "мелкими клетками. Открыть её во вселенной %6 x %7 клеток?")
                    .arg(name)
                    .arg(width)
                    .arg(height)
                    .arg(smallest.width())
                    .arg(smallest.height())
                    .arg(cols)
                    .arg(rows);
            }};
}

// Text with a bounded grid (":Pw,h", ":Tw,h", as Golly and Save write a
// universe): the universe it names, its edges, its rule and its cells where
// they were, the view fitted to them. False when the text names no grid,
// for the pattern path to take it.
bool OpenUniverseText(const QByteArray &data, const PatternMessages &say)
{
    const bool english = MainForm->InterfaceIsEnglish();
    const std::string_view text(data.constData(), std::size_t(data.size()));
    const std::uint64_t available = AvailableMemory();
    UniverseReadResult r = ReadUniverseHeader(text, available);
    if (r.Error.Problem == PatternProblem::NoGrid || r.Error.Problem == PatternProblem::NotAPattern)
        return false;
    if (data.size() > MaxTextFileBytes)
        r.Error = {PatternProblem::TooLarge, 0, {}};
    // Read into a field of its own: a fault found half-way leaves the field
    // on the screen as it was.
    TLifeField read;
    if (r.Ok())
        r = ReadUniverse(text, read, available);
    if (!r.Ok()) {
        ShowMessage(say.Unreadable(QString::fromStdString(DescribePatternError(r.Error, english))));
        return true;
    }
    MainForm->Timer1->SetEnabled(false);
    // ":T" is a torus, ":P" Golly's plane with dead cells beyond its edge,
    // unless the file is this program's universe with a margin.
    if (!MainForm->ApplyUniverse(
            TUniverseSetting{true, r.Grid.Width, r.Grid.Height, r.Grid.Torus, !r.Grid.Torus && !r.MarginEdges},
            TUniverseCells::Replaced))
        return true;
    Engine.CurrentPlane = std::move(read.CurrentPlane);
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    ApplyPatternRule(r.Rule.Rule);
    UpdateCommands(Engine.PlaneEmpty() ? TCommandEvent::Cleared : TCommandEvent::FieldLoaded);
    FieldChanged();
    if (Engine.PlaneEmpty())
        MainForm->Middle1Click();
    else
        MainForm->Fitpattern1Click();
    RedrawField();
    return true;
}

// Places the pattern's box in the middle of the field as a standard
// configuration is placed: its live cells alive, the rest of the box dead.
void OpenTextPattern(QFile &file, const QString &path)
{
    const QByteArray data = file.read(MaxTextFileBytes + 1);
    if (OpenUniverseText(data, FileMessages(path)))
        return;
    // Every one of these formats reads a missing rule as Conway's, and so
    // do the programs that wrote the file.
    if (PlaceTextPattern(data, FileMessages(path), std::nullopt, TPatternPlacing::Opens, ConwayRule))
        MainForm->Refresh1Click();
}

void OpenPath(const QString &path)
{
    const TUndoStep step;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        ReportUnreadable(path);
        return;
    }
    // What the file is comes from its first bytes, as jorlife-run decides it:
    // a text pattern (gzip and macrocell included), the binary field file,
    // or neither, which is said rather than read as a field.
    const QByteArray head = file.peek(qint64(FileKindHeadBytes));
    switch (ClassifyFile(AsBytes(head))) {
    case FileKind::TextPattern:
        OpenTextPattern(file, path);
        return;
    case FileKind::NotAPatternOrField:
        ShowMessage(Say("The file \"%1\" is not a pattern or field file.",
                               "Файл «%1» не является файлом фигуры или поля.")
                               .arg(NameOf(path)));
        return;
    case FileKind::FieldFile:
        break;
    }
    file.close();
    ReadFieldFile(path);
}

void OpenCommand()
{
    const QString path = RunFileDialog(OpenRequest()).Path;
    if (!path.isEmpty())
        OpenPath(path);
}

void ReportNotSaved(const QString &path)
{
    ShowMessage(Say("The field could not be saved to \"%1\".", "Не удалось сохранить поле в «%1».")
                           .arg(QDir::toNativeSeparators(path)));
}

// RLE of the cells under the rule in force, as the file and the clipboard get it.
std::string RleInForce(const TextPattern &p) { return WriteRle(p, LifeRule{.Rule = Engine.Rule().Table}); }

// The visible field's live cells as pattern text, for other Life programs.
bool WritePatternFile(const QString &path, bool rle)
{
    const TextPattern p = LiveCellsIn(Engine, VisibleField(Engine));
    const std::string text = rle ? RleInForce(p) : WritePlaintext(p, QFileInfo(path).completeBaseName().toStdString());
    return WriteWholeFile(path, QByteArray::fromStdString(text));
}

// The universe as RLE with its position and grid, as Golly saves one.
bool WriteUniverseFile(const QString &path)
{
    return WriteWholeFile(path, QByteArray::fromStdString(
                                    WriteUniverseRle(Engine, Engine.Wrap, Engine.Edges() == FieldEdges::Margin)));
}

enum class SavedFormat { Field, Rle, Plaintext };

// A name ending in the extension of one of the dialog's formats chooses that
// format; any other name is written in the format of the filter chosen.
SavedFormat FormatToSave(const FileDialogRequest &request, const FileDialogAnswer &answer)
{
    const QString ending = QFileInfo(answer.Path).suffix().toLower();
    const bool known = std::any_of(request.Filters.begin(), request.Filters.end(),
                                   [&](const QString &f) { return FilterEnding(f) == ending; });
    const QString chosen = known ? ending : FilterEnding(answer.Filter);
    if (chosen == QLatin1String("rle"))
        return SavedFormat::Rle;
    if (chosen == QLatin1String("cells"))
        return SavedFormat::Plaintext;
    return SavedFormat::Field;
}

void SaveCommand()
{
    const FileDialogRequest request = SaveRequest();
    const FileDialogAnswer answer = RunFileDialog(request);
    const QString &path = answer.Path;
    if (path.isEmpty())
        return;
    const SavedFormat format = FormatToSave(request, answer);
    // A field file holds a field as large as a window; a universe goes to
    // RLE, which keeps its size, edges and where its cells are.
    if (Universe.Shown() && format == SavedFormat::Field) {
        ShowMessage(Say("A universe cannot be saved as a field file (.lif): save it as RLE (.rle).",
                               "Вселенную нельзя сохранить как файл поля (.lif): сохраните её как RLE (.rle)."));
        return;
    }
    const bool saved = format == SavedFormat::Field ? WriteFieldFile(path)
                       : Universe.Shown() && format == SavedFormat::Rle ? WriteUniverseFile(path)
                                                                        : WritePatternFile(path, format == SavedFormat::Rle);
    if (!saved)
        ReportNotSaved(path);
}

void CopyCommand()
{
    const QString path = SnapshotFilePath();
    // A universe's snapshot is its RLE, which Paste Field tells by its text.
    const bool saved = Universe.Shown() ? WriteUniverseFile(path) : WriteFieldFile(path);
    if (!saved)
        ReportNotSaved(path);
}

void PasteCommand()
{
    const QString path = StoredSnapshotFilePath();
    if (!QFileInfo::exists(path)) {
        ShowClassicMessage(QString::fromUtf8(NothingSaved));
        return;
    }
    const TUndoStep step;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && ClassifyFile(AsBytes(file.peek(qint64(FileKindHeadBytes)))) == FileKind::TextPattern) {
        OpenUniverseText(file.read(MaxTextFileBytes + 1), FileMessages(path));
        return;
    }
    file.close();
    if (!ReadFieldFile(path))
        return;
    // The speed label shows exactly when the control buttons do.
    MainForm->Label1->hide();
    if (MainForm->View().ButtonsShown)
        MainForm->Label1->show();
}

// ---------------------------------------------------------------- the clipboard

// The marked area, or with none the visible field, as RLE under the rule in force.
void CopyAsRleCommand()
{
    TCellRange area{};
    const bool marked = MainForm->MarkedArea(area);
    const TextPattern p = LiveCellsIn(Engine, marked ? area : VisibleField(Engine));
    if (p.Cells.empty()) {
        ShowMessage(marked ? Say("The marked area has no live cells to copy.",
                                        "В выделенной области нет живых клеток для копирования.")
                                  : Say("The field has no live cells to copy.", "На поле нет живых клеток для копирования."));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(RleInForce(p)));
}

PatternMessages ClipboardMessages()
{
    return {[](const QString &reason) {
                return Say("The text on the clipboard cannot be pasted: %1.",
                           "Текст из буфера обмена не удаётся вставить: %1.")
                    .arg(reason);
            },
            Say("The clipboard holds no pattern: RLE, plaintext, Life 1.05 or Life 1.06 text is wanted.",
                "В буфере обмена нет фигуры: нужен текст RLE, plaintext, Life 1.05 или Life 1.06."),
            Say("The pattern on the clipboard has no live cells.", "В фигуре из буфера обмена нет живых клеток."),
            [](int width, int height) {
                return Say("The pattern on the clipboard is %1 x %2 cells, larger than the field of %3 x %4.",
                           "Фигура из буфера обмена размером %1 x %2 клеток больше поля %3 x %4.")
                    .arg(width)
                    .arg(height)
                    .arg(Engine.FieldCols)
                    .arg(Engine.FieldRows);
            },
            [](int width, int height) {
                return Say("The pattern on the clipboard is %1 x %2 cells and does not fit between the "
                           "marked corner and the edge of the field.",
                           "Фигура из буфера обмена размером %1 x %2 клеток не помещается между "
                           "углом выделения и краем поля.")
                    .arg(width)
                    .arg(height);
            },
            {}}; // a paste goes into the field as it stands
}

// The pattern's top-left cell goes to the marked area's; with no area marked
// the pattern is centred. A run goes on from the changed field.
void PastePatternCommand()
{
    TCellRange area{};
    std::optional<QPoint> corner;
    if (MainForm->MarkedArea(area))
        corner = QPoint(area.FirstCol, area.FirstRow);
    const TUndoStep step;
    if (PlaceTextPattern(QGuiApplication::clipboard()->text().toUtf8(), ClipboardMessages(), corner,
                         TPatternPlacing::Merges))
        MainForm->RedrawKeepingMark();
}

} // namespace

void SetFileDialogHandler(FileDialogHandler handler) { dialogHandler = std::move(handler); }

// As the rules dialog's OK would take it.
// The rules dialog's rows show the rule read, Conway's too.
void ApplyPatternRule(const HenselRule &rule)
{
    const TRule chosen = TForm5::ChosenRule(TRule::LifeLike(rule));
    MainForm->SetRule(chosen, chosen);
}

FieldFileHeader CurrentFieldLayout()
{
    const TMainForm *w = MainForm;
    FieldFileHeader h;
    h.StatusBarShown = static_cast<std::uint8_t>(Drawing.StatusBarSpace & 0xFF);
    h.ButtonsShown = static_cast<std::uint8_t>(Drawing.PanelWidth & 0xFF);
    h.WindowHeight = static_cast<std::uint16_t>(w->OuterHeight() & 0xFFFF);
    h.WindowWidth = static_cast<std::uint16_t>(w->OuterWidth() & 0xFFFF);
    h.CellSize = Drawing.CellSize;
    h.FieldSizeChoice = static_cast<std::uint8_t>(w->View().SizeChoice);
    return h;
}

void ApplyFieldLayout(const FieldFileHeader &h, bool keepCells)
{
    TMainForm *w = MainForm;
    if (h.statusBarShown() != w->View().StatusBarShown)
        w->StatusBar2Click();
    if (h.buttonsShown() != w->View().ButtonsShown)
        w->ControlButtons1Click();

    Shell.ResizeGuard = true;
    w->SetOuterSize(w->OuterWidth(), h.WindowHeight);
    w->SetOuterSize(h.WindowWidth, h.WindowHeight);
    const QSize screen = ScreenSize();
    if (screen.height() - h.WindowHeight < 10)
        w->move(w->x(), 0);
    if (screen.width() - h.WindowWidth < 10)
        w->move(0, w->y());
    Shell.ResizeGuard = false;

    Drawing.CellSize = h.CellSize;
    w->SetSizeChoice(h.FieldSizeChoice);

    if (keepCells)
        SetUpFieldKeepingCells();
    else
        SetUpField();
}

namespace {

// What the question that makes or enlarges a universe adds: the edges it
// will have, which are those last chosen.
QString EdgesOfUniverse(const TUniverseSetting &s)
{
    if (s.Wrap)
        return Say(" Its edges will wrap around (a torus).", " Её края будут сомкнуты (тор).");
    if (s.DeadBeyondEdge)
        return Say(" Its cells will be dead beyond its edges.", " За её краями клетки будут мёртвыми.");
    return Say(" Cells will vanish beyond its edges.", " Клетки будут исчезать за её краями.");
}

// An opened pattern replaces the field: nothing of it stays, and the
// counter starts again.
void EmptyFieldForOpen()
{
    std::fill(Engine.CurrentPlane.begin(), Engine.CurrentPlane.end(), 0);
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    Engine.Generation = 1;
}

} // namespace

bool PlaceTextPattern(const QByteArray &data, const PatternMessages &say, std::optional<QPoint> corner,
                      TPatternPlacing placing, std::optional<PatternRule> ruleWhenNone)
{
    const bool opens = placing == TPatternPlacing::Opens;
    const TUniverseCells cells = opens ? TUniverseCells::Replaced : TUniverseCells::Keep;
    const bool english = MainForm->InterfaceIsEnglish();
    PatternReadResult result;
    if (data.size() > MaxTextFileBytes)
        result.Error = {PatternProblem::TooLarge, 0, {}};
    else
        // As many cells as the memory allows, as jorlife-run reads them.
        result = ReadTextPattern(std::string_view(data.constData(), std::size_t(data.size())),
                                 {.AcceptNonTotalistic = true, .MaxCells = PatternCellsFor(AvailableMemory())});
    if (!result.Pattern) {
        ShowMessage(result.Error.Problem == PatternProblem::NotAPattern && !say.NotAPattern.isEmpty()
                               ? say.NotAPattern
                               : say.Unreadable(QString::fromStdString(DescribePatternError(result.Error, english))));
        return false;
    }
    const TextPattern &p = *result.Pattern;
    if (p.Cells.empty()) {
        ShowMessage(say.NoLiveCells);
        return false;
    }
    // A grid suffix is read and left unused: the field is the classic one.
    const auto applyRule = [&] {
        if (p.FullRule)
            ApplyPatternRule(p.FullRule->Rule);
        else if (ruleWhenNone)
            ApplyPatternRule(HenselRule::Totalistic(ruleWhenNone->Survive, ruleWhenNone->Birth));
    };
    if (p.Width > Engine.FieldCols || p.Height > Engine.FieldRows) {
        if (!say.OffersUniverse && !Universe.Shown()) {
            ShowMessage(say.LargerThanField(p.Width, p.Height));
            return false;
        }
        // In a universe: the question is to enlarge it.
        if (Universe.Shown()) {
            const TUniverseSize u = UniverseForPattern(std::uint32_t(p.Width), std::uint32_t(p.Height),
                                                       Engine.FieldCols, Engine.FieldRows);
            const std::uint32_t cols = std::max<std::uint32_t>(u.Cols, Engine.FieldCols);
            const std::uint32_t rows = std::max<std::uint32_t>(u.Rows, Engine.FieldRows);
            if (!AskYesNo(Say("The pattern is %1 x %2 cells, larger than the universe of %3 x %4. "
                              "Enlarge the universe to %5 x %6 cells?",
                              "Фигура размером %1 x %2 клеток больше вселенной %3 x %4. "
                              "Увеличить вселенную до %5 x %6 клеток?")
                              .arg(p.Width).arg(p.Height).arg(Engine.FieldCols).arg(Engine.FieldRows)
                              .arg(cols).arg(rows) +
                          EdgesOfUniverse(Universe.Setting)))
                return false;
            if (opens)
                MainForm->Timer1->SetEnabled(false);
            if (!MainForm->SwitchToUniverse(cols, rows, cells))
                return false;
            if (opens)
                EmptyFieldForOpen();
            applyRule();
            MainForm->PlaceOpenedPatternInUniverse(p, Engine.Rule().Table);
            UpdateCommands(TCommandEvent::FieldLoaded);
            FieldChanged();
            return true;
        }
        const ScreenFit fit = FitPatternOnThisScreen(p.Width, p.Height);
        if (fit.Outer.isEmpty()) {
            const TUniverseSize u = UniverseForPattern(std::uint32_t(p.Width), std::uint32_t(p.Height),
                                                       Engine.FieldCols, Engine.FieldRows);
            if (!AskYesNo(say.OffersUniverse(p.Width, p.Height, int(u.Cols), int(u.Rows)) +
                          EdgesOfUniverse(Universe.Setting)))
                return false;
            if (opens)
                MainForm->Timer1->SetEnabled(false);
            if (!MainForm->SwitchToUniverse(u.Cols, u.Rows, cells))
                return false;
            if (opens)
                EmptyFieldForOpen();
            applyRule();
            MainForm->PlaceOpenedPatternInUniverse(p, Engine.Rule().Table);
            UpdateCommands(TCommandEvent::FieldLoaded);
            FieldChanged();
            return true;
        }
        if (opens)
            MainForm->Timer1->SetEnabled(false);
        FieldFileHeader layout = CurrentFieldLayout();
        layout.WindowWidth = std::uint16_t(fit.Outer.width());
        layout.WindowHeight = std::uint16_t(fit.Outer.height());
        layout.CellSize = fit.CellSize;
        ApplyFieldLayout(layout, !opens);
        // A window grown for the pattern stays on the screen.
        const QSize screen = ScreenSize();
        TMainForm *w = MainForm;
        w->move(std::clamp(w->x(), 0, std::max(0, screen.width() - w->OuterWidth())),
                std::clamp(w->y(), 0, std::max(0, screen.height() - w->OuterHeight())));
    }
    int top = corner ? corner->y() : Engine.FieldRows / 2 - p.Height / 2;
    int left = corner ? corner->x() : Engine.FieldCols / 2 - p.Width / 2;
    // Pasted into a universe, the pattern goes in the middle of the view,
    // moved as little as keeps it inside; opened, in the universe's middle.
    if (std::int64_t midCol = 0, midRow = 0; !corner && !opens && MainForm->ViewMiddleCell(midCol, midRow)) {
        top = int(std::clamp<std::int64_t>(midRow - p.Height / 2, 0, Engine.FieldRows - p.Height));
        left = int(std::clamp<std::int64_t>(midCol - p.Width / 2, 0, Engine.FieldCols - p.Width));
    }
    if (!PatternFits(Engine, p, top, left)) {
        ShowMessage(say.DoesNotFit(p.Width, p.Height));
        return false;
    }

    if (opens) {
        MainForm->Timer1->SetEnabled(false);
        EmptyFieldForOpen();
    }
    applyRule();
    PlacePattern(Engine, p, top, left);
    if (opens)
        MainForm->ViewOnCells();
    // During a run the command states stay as the run set them.
    UpdateCommands(MainForm->Timer1->Enabled() ? TCommandEvent::PatternPlaced : TCommandEvent::FieldLoaded);
    FieldChanged();
    return true;
}

bool WriteFieldFile(const QString &path)
{
    const auto bytes = EncodeFieldFile(CurrentFieldLayout(), std::span(Engine.CurrentPlane.data(), Engine.PlaneBytes));
    return WriteWholeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

bool ReadFieldFile(const QString &path)
{
    auto opened = OpenFieldFile(path);
    if (!opened)
        return false;
    // Only a usable file ends the run; a bad one leaves everything as it was.
    MainForm->Timer1->SetEnabled(false);
    return ApplyFieldFile(*opened);
}

} // namespace Life

void TMainForm::Open1Click() { Timer1->OutsideTimerEvent(Life::OpenCommand); }
void TMainForm::OpenFile(const QString &path)
{
    Timer1->OutsideTimerEvent([path] { Life::OpenPath(path); });
}
void TMainForm::N67Click() { Open1Click(); }
void TMainForm::Save2Click() { Timer1->OutsideTimerEvent(Life::SaveCommand); }
void TMainForm::N68Click() { Save2Click(); }
void TMainForm::Copyfield1Click() { Timer1->OutsideTimerEvent(Life::CopyCommand); }
void TMainForm::N71Click() { Copyfield1Click(); }
void TMainForm::SaveConfig2Click() { Copyfield1Click(); }
void TMainForm::PasteField1Click() { Timer1->OutsideTimerEvent(Life::PasteCommand); }
void TMainForm::N72Click() { PasteField1Click(); }
void TMainForm::LoadConfig2Click() { PasteField1Click(); }
void TMainForm::CopyasRLE1Click() { Timer1->OutsideTimerEvent(Life::CopyAsRleCommand); }
void TMainForm::N82Click() { CopyasRLE1Click(); }
void TMainForm::Pastepattern1Click() { Timer1->OutsideTimerEvent(Life::PastePatternCommand); }
void TMainForm::N83Click() { Pastepattern1Click(); }
