// SPDX-License-Identifier: GPL-3.0-or-later
// Field files, the snapshot and text patterns on the main window: what is
// written, what opening and pasting restore, and that bad files and failed
// writes are reported without changing anything.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/dialogs/SetUp.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/FieldFiles.h"
#include "core/formats/FieldFile.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/dialogs/Rules.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/FieldCells.h"
#include "support/Files.h"
#include "support/Program.h"
#include "support/WriteLimit.h"
#include "core/display/DisplayState.h"

#include "core/formats/RuleText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <vector>

using Life::MainForm;

namespace {

JorTest::Program *program = nullptr;
Life::FileDialogRequest lastRequest;
// Read by the handler that init installs each time the program asks for a file, so a test sets it
// before Save or Open; it stays set afterwards, so a later request without a reset gets the same
// answer.
QString nextPath;  // the dialog's answer; empty cancels
// Open's filter for every pattern file it reads.
const QString OpenedPatterns =
    QStringLiteral("Patterns (*.rle *.cells *.lif *.life *.mc *.mc.gz *.rle.gz *.cells.gz *.lif.gz)");

// Plain concatenation with no separator added, so every test file lands in the folder exactly as
// exeDir spells it; the dialog requests are compared against the same exeDir.
QString InDir(const QString &name) { return program->exeDir + name; }

using JorTest::ReadAll;
using JorTest::WriteBytes;

// An empty plane gives a file of the header alone, which the empty-field test opens to a field
// with no live cells; a short plane gives a file whose missing bytes open as dead cells.
QByteArray FieldFileBytes(const Life::FieldFileHeader &h, const std::vector<std::uint8_t> &plane)
{
    const auto bytes = Life::EncodeFieldFile(h, plane);
    // The encoder's bytes are copied into a QByteArray so WriteBytes and the byte comparisons can
    // use them directly.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// The header of the window as it stands, so that a file of it opens to the same field.
Life::FieldFileHeader CurrentHeader()
{
    // The status bar and button bytes hold the pixel widths of those strips, not flags: 15 and 100
    // in the starting layout, as the save test checks, and 0 when a strip is hidden.
    Life::FieldFileHeader h;
    h.StatusBarShown = std::uint8_t(Life::Drawing.StatusBarSpace);
    h.ButtonsShown = std::uint8_t(Life::Drawing.PanelWidth);
    h.WindowHeight = std::uint16_t(MainForm->OuterHeight());
    h.WindowWidth = std::uint16_t(MainForm->OuterWidth());
    h.CellSize = Life::Drawing.CellSize;
    // The size choice is read back from the options form, so a file written with this header
    // leaves that choice where it is.
    h.FieldSizeChoice = std::uint8_t(Life::Form1->SizeChoice());
    return h;
}

// A field of cols x rows cells at the current cell size, made as the program makes its sizes.
void SetField(int cols, int rows)
{
    // With the guard up, SetClientSize only changes the window; SetUpField then builds the field
    // once from the new client size. The client size is cells times cell size plus the button
    // strip in width and the status bar in height, so 40 x 30 at cell size 10 asks for 500 x 315
    // with both strips shown.
    Life::Shell.ResizeGuard = true;
    MainForm->SetClientSize(cols * Life::Drawing.CellSize + Life::Drawing.PanelWidth,
                            rows * Life::Drawing.CellSize + Life::Drawing.StatusBarSpace);
    Life::Shell.ResizeGuard = false;
    Life::SetUpField();
    // A failed QCOMPARE here returns from this helper and marks the test failed; the calling test
    // goes on running its remaining checks.
    QCOMPARE(int(Life::Engine.FieldCols), cols);
    QCOMPARE(int(Life::Engine.FieldRows), rows);
}

// Pairs are row first, then column, as in LiveCells; CellRect takes column first, so the cell
// drawn as {1, 2} is CellRect(2, 1).
void Draw(const std::vector<std::pair<int, int>> &cells)
{
    for (auto [r, c] : cells)
        Life::Engine.SetCell(r, c, 1);
}

// Scans row by row and column by column, so the list comes out sorted by row and then by column.
// Expected lists in the tests are written in that order so that they compare equal.
std::vector<std::pair<int, int>> LiveCells()
{
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < Life::Engine.FieldRows; ++r)
        for (int c = 0; c < Life::Engine.FieldCols; ++c)
            if (Life::Engine.GetCell(r, c) == 1)
                cells.push_back({r, c});
    return cells;
}

// Answers the next file request with path and runs the Open command; the handler from init records
// that request in lastRequest.
void Open(const QString &path)
{
    nextPath = path;
    MainForm->Open1Click();
}

// A drag entering over the middle of the field, sent where the window system
// sends it: to the widget under the pointer. True when the window takes it.
bool DragEnters(QMimeData &data, QWidget *&target, QPoint &at)
{
    // The centre of the field in window coordinates; childAt then finds the innermost child widget
    // under that point.
    const QPoint inWindow = MainForm->Client->mapTo(MainForm, MainForm->Client->rect().center());
    target = MainForm->childAt(inWindow);
    // With no child there, the window itself gets the event.
    if (!target)
        target = MainForm;
    // Drag events carry positions local to the widget they are sent to, so the point is mapped
    // into the target's coordinates.
    at = target->mapFrom(MainForm, inWindow);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // After sendEvent the event's accepted flag holds the target's answer, which is the only
    // result the caller needs.
    return enter.isAccepted();
}

// The file given on the command line, or dropped on the window.
void Bring(const QString &path, bool drop)
{
    // A path from the command line goes straight to OpenFile; a drop goes through the enter event
    // first, because a drop follows only an enter the window accepted.
    if (!drop) {
        MainForm->OpenFile(path);
        return;
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget *target = nullptr;
    QPoint at;
    QVERIFY(DragEnters(data, target, at));
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
    // Runs any events the drop left queued, so the checks see the field as it is after the file
    // has opened.
    QCoreApplication::processEvents();
}

// What a rejected file must leave exactly as it was.
struct Snapshot {
    // Outer window size in pixels, the cell size and the generation counter.
    int outerWidth, outerHeight, cellSize, generation;
    // Whether the run timer is on and whether the status bar and control buttons are checked as
    // shown.
    bool running, statusShown, buttonsShown;
    std::vector<std::pair<int, int>> cells;
    // Survive and birth masks of the rule in force, bit n standing for n neighbours.
    std::uint16_t survive, birth;
    bool operator==(const Snapshot &) const = default;
};

Snapshot Take()
{
    // The run state is read from Timer1, so a bad file that stopped a run would make the snapshots
    // differ.
    return {MainForm->OuterWidth(), MainForm->OuterHeight(), Life::Drawing.CellSize, Life::Engine.Generation,
            MainForm->Timer1->Enabled(), MainForm->StatusBar2->isChecked(),
            MainForm->ControlButtons1->isChecked(), LiveCells(), Life::Engine.Rule().SurviveMask(), Life::Engine.Rule().BirthMask()};
}

// Runs the open command with the real file dialog; inside() acts on it as
// the user would and should close it. A dialog left open is cancelled.
bool WithRealOpenDialog(const std::function<void(QFileDialog *)> &inside, bool save = false)
{
    // Clearing the handler makes the program show the real QFileDialog instead of asking the
    // test's handler.
    Life::SetFileDialogHandler({});
    bool cameUp = false, leftOpen = false;
    // Save2Click and Open1Click block inside the dialog's modal loop, so this zero-delay timer
    // fires while the dialog is up, and the lambda finds it as the active modal widget.
    QTimer::singleShot(0, MainForm, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        cameUp = dialog != nullptr;
        if (!dialog)
            return;
        inside(dialog);
        // A dialog still visible after inside() is rejected, so the modal loop ends and the test
        // cannot hang; the helper then reports failure.
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->reject();
        }
    });
    if (save)
        MainForm->Save2Click();
    else
        MainForm->Open1Click();
    // True only when a dialog came up and inside() closed it by itself.
    return cameUp && !leftOpen;
}

// The names the dialog's list shows, sorted.
QStringList Listed(QFileDialog *dialog)
{
    // Found by its object name inside the widget-based dialog; its model holds the entries of the
    // folder the dialog shows.
    const auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QStringList names;
    // Rows are counted under the view's root index, which is the shown folder, not the model's top
    // level.
    for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i)
        names << view->model()->index(i, 0, view->rootIndex()).data().toString();
    // Sorted, so the comparison does not depend on the order the model lists the files in.
    names.sort();
    return names;
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts a fresh program; cleanup stops it again.
        program = &JorTest::StartProgram();
        // The handler keeps the request for later checks and answers with nextPath, so a test that
        // sets no path cancels the dialog.
        Life::SetFileDialogHandler([](const Life::FileDialogRequest &r) {
            lastRequest = r;
            return nextPath;
        });
        nextPath.clear();
    }

    void cleanup()
    {
        Life::SetFileDialogHandler({});
        // The handler is removed before the program stops.
        JorTest::StopProgram();
    }

    void saveWritesHeaderAndWholePlane()
    {
        // Cells {0, 0} and {29, 39} are the first and the last of a 40 x 30 field, so both ends of
        // the plane are written.
        SetField(40, 30);
        Draw({{0, 0}, {29, 39}});
        nextPath = InDir("f.lif");
        MainForm->Save2Click();
        QVERIFY(lastRequest.Save);
        QCOMPARE(lastRequest.Folder, program->exeDir);
        QCOMPARE(lastRequest.Filters, (QStringList{"Life-files (*.lif)", "RLE (*.rle)", "Plaintext (*.cells)"}));
        QCOMPARE(lastRequest.DefaultSuffix, QString("lif"));

        const QByteArray bytes = ReadAll(nextPath);
        // 331 bytes: the 8-byte header followed by the 323-byte plane of a 40 x 30 field.
        QCOMPARE(bytes.size(), 331);
        const auto h = Life::DecodeFieldFileHeader(
            std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), 8));
        // The header written matches the one built from the window as it stands, field by field.
        QCOMPARE(*h, CurrentHeader());
        QCOMPARE(h->StatusBarShown, std::uint8_t(15));
        QCOMPARE(h->ButtonsShown, std::uint8_t(100));
        // The plane follows the header byte for byte as the engine holds it, with nothing between
        // or after.
        QVERIFY(std::equal(Life::Engine.CurrentPlane.begin(), Life::Engine.CurrentPlane.end(),
                           reinterpret_cast<const std::uint8_t *>(bytes.constData()) + 8));
        QVERIFY(program->messages.isEmpty());

        // With nextPath empty the handler cancels, and the removed file must not come back.
        nextPath.clear(); // cancelling writes nothing
        QFile::remove(InDir("f.lif"));
        MainForm->Save2Click();
        QVERIFY(!QFile::exists(InDir("f.lif")));
    }

    void openRestoresLayoutCellsAndKeepsGeneration()
    {
        // Cell size 12 is set before SetField, so the window is sized for 40 x 30 cells of 12
        // pixels.
        Life::Drawing.CellSize = 12;
        SetField(40, 30);
        Draw({{1, 1}, {1, 2}, {1, 3}, {29, 39}});
        const auto cells = LiveCells();
        const int outerW = MainForm->OuterWidth(), outerH = MainForm->OuterHeight();
        nextPath = InDir("keep.lif");
        MainForm->Save2Click();

        // Another layout, other cells, a run, a generation number.
        MainForm->StatusBar2Click();
        Life::Drawing.CellSize = 5;
        SetField(60, 50);
        Draw({{10, 10}});
        Life::Engine.Generation = 42;
        MainForm->Timer1->SetEnabled(true);

        // The file restores the layout and cells but keeps the generation number in force, 42
        // here, and stops the run.
        Open(InDir("keep.lif"));
        QCOMPARE(lastRequest.Save, false);
        QCOMPARE(lastRequest.Folder, program->exeDir);
        QCOMPARE(lastRequest.Filters, (QStringList{"Life-files (*.lif)", "All Files (*.*)", OpenedPatterns}));
        QVERIFY(!MainForm->Timer1->Enabled());
        QVERIFY(MainForm->StatusBar2->isChecked());
        QCOMPARE(int(Life::Drawing.CellSize), 12);
        QCOMPARE(MainForm->OuterWidth(), outerW);
        QCOMPARE(MainForm->OuterHeight(), outerH);
        QCOMPARE(int(Life::Engine.FieldCols), 40);
        QCOMPARE(LiveCells(), cells);
        QCOMPARE(Life::Engine.Generation, 42);
        // The third panel of the status bar ends in the generation kept, 42.
        QVERIFY(Life::PanelText(2).endsWith("42"));
        // Live cells: Start on, Stop off.
        QVERIFY(MainForm->Go1->isEnabled());
        QVERIFY(MainForm->N7->isEnabled());
        QVERIFY(!MainForm->Stop1->isEnabled());
        QVERIFY(MainForm->Save2->isEnabled());
        // Painted.
        QCOMPARE(MainForm->FieldImage.pixel(Life::CellRect(2, 1).center()), qRgb(255, 0, 0));
        QVERIFY(program->messages.isEmpty());
    }

    void openAppliesViewBytesAndSizeChoice_data()
    {
        QTest::addColumn<int>("statusByte");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("statusShown");
        QTest::addColumn<int>("choiceAfter");
        // A status byte of 0 hides the status bar; the size choice 3 in the file is applied.
        QTest::newRow("hidden, small") << 0 << 3 << false << 3;
        // Any nonzero status byte shows the status bar, so 1 counts the same as 15.
        QTest::newRow("1 counts as shown") << 1 << 4 << true << 4;
        // Choices 0 and 5 leave the size choice at 1, the value it has when the program starts.
        QTest::newRow("choice 0 changes nothing") << 15 << 0 << true << 1;
        QTest::newRow("choice 5 changes nothing") << 15 << 5 << true << 1;
    }

    void openAppliesViewBytesAndSizeChoice()
    {
        QFETCH(int, statusByte);
        QFETCH(int, choice);
        QFETCH(bool, statusShown);
        QFETCH(int, choiceAfter);
        // Only the two bytes under test differ from the window's own header, so nothing else
        // changes the outcome; the plane is empty.
        Life::FieldFileHeader h = CurrentHeader();
        h.StatusBarShown = std::uint8_t(statusByte);
        h.FieldSizeChoice = std::uint8_t(choice);
        WriteBytes(InDir("v.lif"), FieldFileBytes(h, {}));
        Open(InDir("v.lif"));
        QCOMPARE(MainForm->StatusBar2->isChecked(), statusShown);
        // N42 is kept checked exactly when the status bar is shown.
        QCOMPARE(MainForm->N42->isChecked(), statusShown);
        QCOMPARE(Life::Drawing.StatusBarSpace, statusShown ? 15 : 0);
        // The button byte is left at 100, so the control buttons stay shown in every row.
        QVERIFY(MainForm->ControlButtons1->isChecked());
        QCOMPARE(Life::Form1->SizeChoice(), choiceAfter);
    }

    void sizeNearTheScreenMovesTheWindowToTheEdge()
    {
        const QSize screen = Life::ScreenSize();
        // The guard keeps SetOuterSize from rebuilding the field while the window is set to 600 x
        // 400.
        Life::Shell.ResizeGuard = true;
        MainForm->SetOuterSize(600, 400);
        Life::Shell.ResizeGuard = false;
        MainForm->move(100, 120);
        Life::FieldFileHeader h = CurrentHeader();
        // A window 5 pixels lower than the screen, placed at y = 120, would run past the bottom
        // edge, so opening moves it up to y = 0 and leaves x at 100.
        h.WindowHeight = std::uint16_t(screen.height() - 5);
        h.WindowWidth = 700;
        WriteBytes(InDir("tall.lif"), FieldFileBytes(h, {}));
        Open(InDir("tall.lif"));
        QCOMPARE(MainForm->OuterHeight(), screen.height() - 5);
        QCOMPARE(MainForm->y(), 0);
        QCOMPARE(MainForm->x(), 100);

        h.WindowHeight = 400;
        // The same for width: 9 pixels narrower than the screen at x = 100 runs past the right
        // edge, so x becomes 0 and y stays at 120.
        h.WindowWidth = std::uint16_t(screen.width() - 9);
        WriteBytes(InDir("wide.lif"), FieldFileBytes(h, {}));
        MainForm->move(100, 120);
        Open(InDir("wide.lif"));
        QCOMPARE(MainForm->x(), 0);
        QCOMPARE(MainForm->y(), 120);
    }

    // A file from a larger screen keeps its field in cells, so that every
    // plane byte lands on the cell it was written from; the cells shrink
    // only as far as the field needs to fit.
    void fileFromALargerScreenKeepsItsFieldInCells_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("cellSizeAfter");
        QTest::newRow("1920 x 1055, cell size 10") << 1920 << 1055 << 10 << 5;
        QTest::newRow("too high, cell size 23") << 600 << 2000 << 23 << 8;
        QTest::newRow("one pixel too wide, the field fits as it is") << 1025 << 700 << 10 << 10;
        QTest::newRow("wide and low: the window no lower than field options allow") << 2000 << 600 << 10 << 4;
    }

    void fileFromALargerScreenKeepsItsFieldInCells()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, cellSize);
        QFETCH(int, cellSizeAfter);
        const QSize screen = Life::ScreenSize();
        // Every row must describe a window larger than this screen in at least one direction, or
        // the test would check nothing.
        QVERIFY(width > screen.width() || height > screen.height());
        // The field this window would have at the stored size.
        const int frameHeight = MainForm->OuterHeight() - MainForm->ClientHeight();
        const int frameWidth = MainForm->OuterWidth() - MainForm->ClientWidth();
        // Width minus the frame and the 100-pixel strip, over the cell size; height minus the
        // frame and the 15-pixel status bar. In "one pixel too wide", 1025 is one pixel over a
        // 1024-wide screen, and the field still fits at cell size 10.
        const int cols = (width - frameWidth - 100) / cellSize;
        const int rows = (height - frameHeight - 15) / cellSize;

        // The engine gets exactly the stored field, so the plane written below has the layout the
        // file describes.
        Life::Engine.SetUpFieldSize(std::uint16_t(cols), std::uint16_t(rows));
        // The four corners and one inner cell, so a plane read with the wrong row length would
        // misplace at least one of them.
        const std::vector<std::pair<int, int>> cells = {{0, 0}, {0, cols - 1}, {rows / 2, cols / 3},
                                                        {rows - 1, 0}, {rows - 1, cols - 1}};
        Draw(cells);
        // The fields in header order: status bar 15, buttons 100, window height, window width,
        // cell size, size choice 1.
        Life::FieldFileHeader h{15, 100, std::uint16_t(height), std::uint16_t(width), std::uint8_t(cellSize), 1};
        WriteBytes(InDir("big.lif"), FieldFileBytes(h, Life::Engine.CurrentPlane));
        // The current window's field is rebuilt, so only the file can restore the stored field;
        // the generation 3 set next must survive the open.
        Life::SetUpField();
        Life::Engine.Generation = 3;

        Open(InDir("big.lif"));
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        // The cell size shrinks only as far as the field needs to fit the screen; in the first row
        // 10 becomes 5.
        QCOMPARE(int(Life::Drawing.CellSize), cellSizeAfter);
        QCOMPARE(int(Life::Engine.FieldCols), cols);
        QCOMPARE(LiveCells(), cells);
        QVERIFY(MainForm->OuterWidth() <= screen.width());
        QVERIFY(MainForm->OuterHeight() <= screen.height());
        // The window is sized for the field and its border, the border beside
        // the strip and above the status bar, and is no lower than field
        // options allow: the rows it adds are at the bottom.
        QCOMPARE(MainForm->ClientWidth(), cols * cellSizeAfter + 101);
        QVERIFY(MainForm->OuterHeight() >= 400);
        // Rows never shrink below the stored field; when the window is held at 400 pixels or more,
        // the extra height becomes added rows at the bottom.
        const int rowsAfter = std::max(rows, (MainForm->ClientHeight() - 15) / cellSizeAfter);
        QCOMPARE(int(Life::Engine.FieldRows), rowsAfter);
        // 16 is the 15-pixel status bar and one pixel of border above it.
        QVERIFY(MainForm->ClientHeight() >= rowsAfter * cellSizeAfter + 16);
        // The pixel just past the last column and row of the field, at the field's lower right
        // corner, must be green.
        QCOMPARE(MainForm->FieldImage.pixel(cols * cellSizeAfter, rowsAfter * cellSizeAfter), qRgb(0, 128, 0));
        // Column then row: this is the drawn cell {rows - 1, cols - 1}.
        const QRect corner = Life::CellRect(cols - 1, rows - 1);
        QCOMPARE(MainForm->FieldImage.pixel(corner.center()), qRgb(255, 0, 0));
        QCOMPARE(Life::Engine.Generation, 3);
    }

    void emptyFieldFileStopsTheRunButLeavesTheCommands()
    {
        Draw({{3, 3}});
        // Go1 off and Stop1 on, as a running field leaves them.
        MainForm->Go1->setEnabled(false); // as a run leaves them
        MainForm->Stop1->setEnabled(true);
        MainForm->Timer1->SetEnabled(true);
        // A header with no plane, so the file opens to an empty field.
        WriteBytes(InDir("empty.lif"), FieldFileBytes(CurrentHeader(), {}));
        Open(InDir("empty.lif"));
        QVERIFY(!MainForm->Timer1->Enabled());
        QVERIFY(LiveCells().empty());
        // Opening stops the timer but leaves Go1 and Stop1 as the run left them.
        QVERIFY(!MainForm->Go1->isEnabled());
        QVERIFY(MainForm->Stop1->isEnabled());
    }

    void openOrPasteThatStopsARunEnablesExit_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("Open") << false;
        QTest::newRow("Paste Field") << true;
    }

    void openOrPasteThatStopsARunEnablesExit()
    {
        QFETCH(bool, paste);
        Draw({{3, 3}, {3, 4}, {3, 5}});
        // Copy writes the snapshot to Temp.Sav, which the Open row then reads as a field file.
        MainForm->Copyfield1Click();
        MainForm->Slowest1Click();
        // The run begins here; while it runs MainButton6 is disabled, as the next check confirms.
        MainForm->MainButton1Click();
        QVERIFY(!MainForm->MainButton6->isEnabled());
        if (paste)
            MainForm->PasteField1Click();
        else
            Open(InDir("Temp.Sav"));
        QVERIFY(!MainForm->Timer1->Enabled());
        // Stopping the run through Open or Paste Field enables MainButton6, Exit2 and N70, and
        // leaves MainButton2 disabled.
        QVERIFY(MainForm->MainButton6->isEnabled());
        QVERIFY(MainForm->Exit2->isEnabled());
        QVERIFY(MainForm->N70->isEnabled());
        QVERIFY(!MainForm->MainButton2->isEnabled());
    }

    void shortPlanePartLoadsWithTheRestDead()
    {
        SetField(40, 30);
        Draw({{0, 0}, {2, 5}, {29, 39}});
        // Only the first half of the plane bytes is written; it holds {0, 0} and {2, 5} but not
        // {29, 39}.
        std::vector<std::uint8_t> half(Life::Engine.CurrentPlane.begin(),
                                       Life::Engine.CurrentPlane.begin() + Life::Engine.PlaneBytes / 2);
        WriteBytes(InDir("half.lif"), FieldFileBytes(CurrentHeader(), half));
        // The field is cleared, so any cell alive after the open must come from the file.
        Life::SetUpField();
        Open(InDir("half.lif"));
        // The missing half opens as dead cells, and a short plane is not reported as an error.
        QCOMPARE(LiveCells(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 5}}));
        QVERIFY(program->messages.isEmpty());
    }

    void unusableFilesAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // A header with a 64-byte plane of 0xFF; only the window size, cell size and button byte
        // vary between rows.
        auto header = [](int w, int h, int cell, int buttons = 100) {
            Life::FieldFileHeader fh{15, std::uint8_t(buttons), std::uint16_t(h), std::uint16_t(w),
                                     std::uint8_t(cell), 1};
            return FieldFileBytes(fh, std::vector<std::uint8_t>(64, 0xFF));
        };
        // Seven bytes, one short of the 8-byte header.
        QTest::newRow("shorter than the header")
            << QByteArray("\x0f\x64\x90\x01\xf4\x01\x0a", 7) << "too short" << "слишком короткий";
        // Headers no screen writes: the bytes are no field file, whatever
        // their ending (a picture, zeros, a window or cell size out of range).
        const char *notOne = "is not a pattern or field file";
        const char *notOneRu = "не является файлом фигуры или поля";
        // Cell sizes 1 and 24 lie outside the sizes a window writes, so the header is not taken
        // for a field file.
        QTest::newRow("cell size 1") << header(600, 400, 1) << notOne << notOneRu;
        QTest::newRow("cell size 24") << header(600, 400, 24) << notOne << notOneRu;
        // A 110-pixel window leaves 10 pixels beside the 100-pixel strip, too few for one cell of
        // 23 pixels.
        QTest::newRow("no room for a cell beside the strip") << header(110, 400, 23) << notOne << notOneRu;
        QTest::newRow("wider than any screen") << header(65535, 400, 10) << notOne << notOneRu;
        QTest::newRow("zero window") << header(0, 0, 10, 0) << notOne << notOneRu;
        // Zeros the size of a 40 x 30 file still have no usable header.
        QTest::newRow("zeros") << QByteArray(331, '\0') << notOne << notOneRu;
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + QByteArray(311, 'B')
                             << notOne << notOneRu;
        // A field too large for this screen even with the smallest cells.
        QTest::newRow("too wide even for cell size 2")
            << header(16000, 400, 10) << "does not fit on this screen" << "не помещается на этом экране";
        QTest::newRow("too high even for cell size 2")
            << header(600, 16000, 10) << "is 50 x" << "размером 50 x";
    }

    void unusableFilesAreReportedAndChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        Draw({{4, 4}, {4, 5}});
        // Generation 7 and a running timer are part of the snapshot, so a rejected file must
        // neither reset the counter nor stop the run.
        Life::Engine.Generation = 7;
        MainForm->Timer1->SetEnabled(true);
        WriteBytes(InDir("bad.lif"), bytes);
        const Snapshot before = Take();
        Open(InDir("bad.lif"));
        QVERIFY(Take() == before);
        QCOMPARE(program->messages.size(), 1);
        QVERIFY2(program->messages[0].contains(english), qPrintable(program->messages[0]));
        // The message names the file as well as the reason.
        QVERIFY(program->messages[0].contains("bad.lif"));

        // Switching to Russian and opening again gives a second message, now in Russian, and still
        // changes nothing.
        MainForm->Russian1Click();
        Open(InDir("bad.lif"));
        QVERIFY(Take() == before);
        QCOMPARE(program->messages.size(), 2);
        QVERIFY2(program->messages[1].contains(russian), qPrintable(program->messages[1]));
    }

    void missingOrFolderPathIsReported()
    {
        // A folder named like a field file, which must be reported just as a missing file is.
        QDir(program->exeDir).mkdir("folder.lif");
        MainForm->Timer1->SetEnabled(true);
        for (const char *name : {"missing.lif", "folder.lif"}) {
            program->messages.clear();
            Open(InDir(name));
            QCOMPARE(program->messages, QStringList{QString("The file \"%1\" cannot be read.").arg(name)});
            // A file that cannot be read leaves the run going.
            QVERIFY(MainForm->Timer1->Enabled());
        }
    }

    void pasteWithoutSnapshotSaysSoInBothLanguages()
    {
        Draw({{2, 2}});
        MainForm->Timer1->SetEnabled(true);
        const Snapshot before = Take();
        MainForm->PasteField1Click();
        MainForm->Russian1Click();
        MainForm->N72Click();
        MainForm->LoadConfig2Click();
        // All three commands give exactly this English text, even the two issued after switching
        // to Russian.
        QCOMPARE(program->messages, QStringList(3, "You had nothing Saved for Load."));
        QVERIFY(Take() == before);
    }

    void copyChangePasteBringsBackLayoutAndCells()
    {
        Life::Drawing.CellSize = 8;
        SetField(50, 40);
        Draw({{5, 5}, {6, 6}, {7, 4}, {7, 5}, {7, 6}});
        const Snapshot copied = Take();
        MainForm->Copyfield1Click();
        // The snapshot is the 8-byte header and the plane of the 50 x 40 field, the same layout a
        // saved field file has.
        QCOMPARE(ReadAll(InDir("Temp.Sav")).size(),
                 qsizetype(8 + Life::PlaneBytesForField(50, 40)));

        Life::Drawing.CellSize = 5;
        SetField(70, 60);
        Draw({{30, 30}});
        MainForm->Timer1->SetEnabled(true);
        // Pasting restores cell size 8, the 50 x 40 layout, the cells and the generation, and
        // stops the run.
        MainForm->PasteField1Click();
        QVERIFY(!MainForm->Timer1->Enabled());
        QVERIFY(Take() == copied);
        QVERIFY(program->messages.isEmpty());

        // The popup's commands write and read the same file.
        Life::SetUpField();
        MainForm->SaveConfig2Click();
        Draw({{1, 1}});
        MainForm->N72Click();
        QVERIFY(LiveCells().empty());
    }

    void pasteWithHiddenButtonsHidesTheSpeedLabel()
    {
        // The buttons are hidden only while N71 writes the snapshot, so the snapshot records a
        // button width of 0.
        MainForm->ControlButtons1Click();  // hide
        MainForm->N71Click();
        MainForm->ControlButtons1Click();  // show again
        QVERIFY(!MainForm->Label1->isHidden());
        // Loading that snapshot hides the buttons again: ControlButtons1 and N43 are unchecked,
        // Label1 is hidden and the panel width is 0.
        MainForm->LoadConfig2Click();
        QVERIFY(!MainForm->ControlButtons1->isChecked());
        QVERIFY(!MainForm->N43->isChecked());
        QVERIFY(MainForm->Label1->isHidden());
        QCOMPARE(Life::Drawing.PanelWidth, 0);
    }

    void snapshotOpensAsFieldFileAndFieldFilePastesAsSnapshot()
    {
        Draw({{3, 3}, {3, 4}});
        const auto cells = LiveCells();
        MainForm->Copyfield1Click();
        Life::SetUpField();
        // The snapshot opens through Open as a field file.
        Open(InDir("Temp.Sav"));
        QCOMPARE(LiveCells(), cells);

        nextPath = InDir("other.lif");
        Draw({{8, 8}});
        const auto others = LiveCells();
        MainForm->Save2Click();
        QFile::remove(InDir("Temp.Sav"));
        // A saved field file put in the snapshot's place pastes through Paste Field.
        QVERIFY(QFile::copy(InDir("other.lif"), InDir("Temp.Sav")));
        Life::SetUpField();
        MainForm->PasteField1Click();
        QCOMPARE(LiveCells(), others);
    }

    void failedSaveAndCopyAreReportedAndKeepTheOldFile()
    {
        Draw({{1, 1}});
        const Snapshot before = Take();
        // A path inside a folder that does not exist, so the save fails.
        nextPath = InDir("no/such/folder/f.lif");
        MainForm->Save2Click();
        // A folder where the snapshot should go: the write cannot replace it.
        QDir(program->exeDir).mkdir("Temp.Sav");
        MainForm->Russian1Click();
        MainForm->N71Click();
        // Exactly one message for each failure: the first in English, the second in Russian, after
        // the switch.
        QCOMPARE(program->messages.size(), 2);
        QVERIFY2(program->messages[0].startsWith("The field could not be saved to"), qPrintable(program->messages[0]));
        QVERIFY(program->messages[0].contains("f.lif"));
        QVERIFY2(program->messages[1].startsWith("Не удалось сохранить поле в"), qPrintable(program->messages[1]));
        // The folder that blocked the snapshot is still there, and the field is unchanged.
        QVERIFY(QFileInfo(InDir("Temp.Sav")).isDir());
        QVERIFY(Take() == before);

        // Replacing a file writes it whole and leaves no temporary file behind.
        WriteBytes(InDir("old.lif"), QByteArray(1000, 'x'));
        nextPath = InDir("old.lif");
        MainForm->N68Click();
        // N68 saves to nextPath; the file then holds only the header and the plane.
        QCOMPARE(ReadAll(InDir("old.lif")).size(), qsizetype(8 + Life::Engine.PlaneBytes));
        // Only old.lif itself matches the name, so nothing else written beside it remains.
        QCOMPARE(QDir(program->exeDir).entryList({"old.lif*"}, QDir::Files).size(), 1);
    }

    // ---- Text patterns of other Life programs.

    void rlePatternIsPlacedCentredWithItsRule()
    {
        SetField(40, 30);
        Draw({{0, 0}, {14, 19}});  // (14, 19) lies in the pattern's box but is dead in it
        Life::Engine.Generation = 9;
        MainForm->Timer1->SetEnabled(true);
        const int outerW = MainForm->OuterWidth(), outerH = MainForm->OuterHeight();
        // The box is 3 x 3 with rule B36/S23; the # lines are comments.
        WriteBytes(InDir("glider.rle"),
                   "#N Glider\r\n#C found by Richard K. Guy\r\nx = 3, y = 3, rule = B36/S23\r\nbo$2bo$3o!\r\n");
        Open(InDir("glider.rle"));
        QVERIFY(program->messages.isEmpty());
        // The box is centred: top 15 - 1 = 14, left 20 - 1 = 19. bo gives {14, 20}, 2bo gives {15,
        // 21}, 3o gives row 16, columns 19 to 21. {0, 0} and {14, 19} are gone, as Open clears the
        // field.
        QCOMPARE(LiveCells(), (std::vector<std::pair<int, int>>{{14, 20}, {15, 21}, {16, 19}, {16, 20}, {16, 21}}));
        QCOMPARE(MainForm->OuterWidth(), outerW);
        QCOMPARE(MainForm->OuterHeight(), outerH);
        // The pattern fits in 40 x 30, so the window and its cell size of 10 stay as they were.
        QCOMPARE(int(Life::Drawing.CellSize), 10);
        // Unlike a field file, a pattern starts the counter again at 1.
        QCOMPARE(Life::Engine.Generation, 1);
        QVERIFY(!MainForm->Timer1->Enabled());
        QVERIFY(MainForm->Go1->isEnabled());
        QVERIFY(MainForm->Copyfield1->isEnabled());
        QCOMPARE(MainForm->FieldImage.pixel(Life::CellRect(20, 14).center()), qRgb(255, 0, 0));
        // The rule as the rules dialog would take it.
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0x000C));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0048));
        // RadioButton1 is the mode for rules other than Conway's; birth button 6 is checked and
        // survive button 6 is not.
        QVERIFY(Life::Form5->RadioButton1->isChecked());
        QVERIFY(Life::Form5->ToolBar2Buttons[6]->isChecked());
        QVERIFY(!Life::Form5->ToolBar1Buttons[6]->isChecked());
    }

    // Open tells a file by its first bytes: a macrocell file and a gzip RLE
    // (bytes from the gzip tool) are patterns, whatever their names; an
    // MCell file is refused for its family; text in no format is said to be
    // neither a pattern nor a field file, never read as a field.
    void everyKindOfFileOpensOrIsNamedForWhatItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A glider's 5 cells, with the drawn cell cleared by the open; -1 marks a file that must
        // be refused.
        QTest::addColumn<int>("alive");  // the glider's, which replace the cell drawn before; -1: refused
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // The macrocell text carries the rule B3/S23-a, checked below by writing the engine's rule
        // back.
        QTest::newRow("macrocell") << QByteArray("[M2] (golly 4.2)\n#R B3/S23-a\n.*$..*$***$\n4 1 0 0 0\n") << 5 << ""
                                   << "";
        QTest::newRow("gzip RLE")
            << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x53\x76\x56\x48\x54\x48\xcf\xc9\x4c\x49\x2d\xd2"
                          "\x51\x48\xce\xcf\x2d\x28\x4a\x2d\x2e\x4e\x4d\xe1\xaa\x50\xb0\x55\x30\xd6\x51\xa8\x84"
                          "\x50\x45\xa5\x39\xa9\x40\x96\x93\xb1\x7e\xb0\x91\x31\x57\x52\xbe\x8a\x11\x10\x1b\xe7"
                          "\x2b\x72\x01\x00\x32\x66\x68\x19\x3f\x00\x00\x00",
                          76)
            << 5 << "" << "";
        QTest::newRow("MCell") << QByteArray("#MCell 4.20\n#GAME Generations\n#L .*\n") << -1 << "MCell file"
                               << "файл MCell";
        QTest::newRow("prose") << QByteArray("Remember the glider gun.\n") << -1
                               << "is not a pattern or field file" << "не является файлом фигуры или поля";
    }

    void everyKindOfFileOpensOrIsNamedForWhatItIs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, alive);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        SetField(40, 30);
        Draw({{4, 4}});
        // Every row is written under a .lif name, so only the content can decide how the file is
        // read.
        WriteBytes(InDir("kind.lif"), bytes);  // the name says nothing
        const Snapshot before = Take();
        Open(InDir("kind.lif"));
        if (alive >= 0) {
            QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
            QCOMPARE(int(LiveCells().size()), alive);
            // The rule read from a macrocell file round-trips through WriteLifeRule as the text in
            // the file.
            if (bytes.startsWith("[M2]"))
                QCOMPARE(QString::fromStdString(Life::WriteLifeRule(Life::Engine.Rule().Table)), QString("B3/S23-a"));
            return;
        }
        // Refused files are opened again in Russian, and neither attempt changes the field.
        MainForm->Russian1Click();
        Open(InDir("kind.lif"));
        QVERIFY(Take() == before);
        QCOMPARE(program->messages.size(), 2);
        QVERIFY2(program->messages[0].contains(english), qPrintable(program->messages[0]));
        QVERIFY2(program->messages[1].contains(russian), qPrintable(program->messages[1]));
    }

    // Open replaces the field, as every Life program does: cleared, the
    // counter at 1, the pattern in the middle, one step back to the field
    // before. Paste pattern is the merge.
    void openReplacesTheFieldAndPastePatternMerges()
    {
        SetField(40, 30);
        const std::vector<std::pair<int, int>> drawn = {{1, 1}, {2, 2}, {20, 20}, {28, 38}};
        Draw(drawn);
        // A high counter, so both the reset to 1 by Open and the counter kept by Paste pattern
        // show.
        Life::Engine.Generation = 1999;
        const Snapshot before = Take();
        WriteBytes(InDir("lwss.rle"), "x = 5, y = 4\nbo2bo$o4b$o3bo$4o!\n");
        Open(InDir("lwss.rle"));
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        // The 5 x 4 box centred: top 15 - 2, left 20 - 2.
        const std::vector<std::pair<int, int>> lwss = {{13, 19}, {13, 22}, {14, 18}, {15, 18},
                                                       {15, 22}, {16, 18}, {16, 19}, {16, 20}, {16, 21}};
        QCOMPARE(LiveCells(), lwss);
        QCOMPARE(Life::Engine.Generation, 1);
        QCOMPARE(Life::PanelText(2), Life::Shell.GenerationPrefix + QStringLiteral("1"));
        // The painted image is expected to show every cell as the engine holds it.
        QCOMPARE(JorTest::CellsShownWrong(), 0);
        // One step back gives the field before, counter and all.
        MainForm->Undo1Click();
        QVERIFY(Take() == before);
        MainForm->Redo1Click();
        QCOMPARE(LiveCells(), lwss);

        // Paste pattern adds to what is there and keeps the counter.
        MainForm->Undo1Click();
        QGuiApplication::clipboard()->setText(QStringLiteral("x = 3, y = 1\n3o!\n"));
        MainForm->Pastepattern1Click();
        // Three cells added to the four drawn, and none drawn before is lost.
        QCOMPARE(LiveCells().size(), drawn.size() + 3);
        QCOMPARE(Life::Engine.Generation, 1999);
    }

    void conwayRuleInTheFileGoesBackToConwayMode()
    {
        // B36/S23 set through the rules dialog, as the file must later switch back from it.
        Life::Form5->RadioButton1->setChecked(true);
        Life::Form5->ToolBar2Buttons[6]->setChecked(true);
        Life::Form5->Button1Click();
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0048));
        // Two blocks of cells placed by #P offsets, with the #N line and no rule of its own.
        WriteBytes(InDir("p.lif"), "#Life 1.05\r\n#D two blocks\r\n#N\r\n#P -2 -1\r\n.*\r\n*.*\r\n#P 3 2\r\n**\r\n");
        SetField(40, 30);
        Open(InDir("p.lif"));
        QVERIFY(program->messages.isEmpty());
        // RadioButton2 is the Conway mode the file puts the dialog back in; the masks are those of
        // B3/S23.
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0x000C));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0008));
        // Box 7 x 4 centred: top 15 - 2, left 20 - 3.
        QCOMPARE(LiveCells(), (std::vector<std::pair<int, int>>{{13, 18}, {14, 17}, {14, 19}, {16, 22}, {16, 23}}));
    }

    // Every format reads a missing rule as Conway's; a field file carries no
    // rule and keeps the one in force.
    void patternWithoutRuleRunsConwayFieldFileKeepsTheRule_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("RLE") << QByteArray("#N Blinker\nx = 3, y = 1\n3o!\n");
        QTest::newRow("plaintext") << QByteArray("!Name: Blinker\n!\nOOO\n");
        QTest::newRow("Life 1.06") << QByteArray("#Life 1.06\n0 0\n1 0\n2 0\n");
        QTest::newRow("Life 1.05") << QByteArray("#Life 1.05\n#D blinker\n#P -1 0\n***\n");
    }

    void patternWithoutRuleRunsConwayFieldFileKeepsTheRule()
    {
        QFETCH(QByteArray, text);
        // RadioButton1 mode with no survive buttons and birth buttons 2 to 4, which give bits 2, 3
        // and 4: 0x001C.
        const auto chooseB234 = [] {
            Life::Form5->RadioButton1->setChecked(true);
            for (int i = 0; i < 9; ++i) {
                Life::Form5->ToolBar1Buttons[i]->setChecked(false);
                Life::Form5->ToolBar2Buttons[i]->setChecked(i >= 2 && i <= 4);
            }
            Life::Form5->Button1Click();
            QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x001C));
        };
        chooseB234();
        nextPath = InDir("b234.lif");
        Draw({{2, 2}});
        // The field file is saved while B234 is in force; it stores no rule.
        MainForm->Save2Click();

        WriteBytes(InDir("blinker.txt"), text);
        // The .txt name gives no hint of the format, so each row is read by its content.
        Open(InDir("blinker.txt"));
        QVERIFY(program->messages.isEmpty());
        QCOMPARE(LiveCells().size(), std::size_t(3));
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        // Birth button 3 on and 2 off: the dialog now shows B3, Conway's birth.
        QVERIFY(Life::Form5->ToolBar2Buttons[3]->isChecked());
        QVERIFY(!Life::Form5->ToolBar2Buttons[2]->isChecked());
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0x000C));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0008));

        chooseB234();
        // The field file leaves the rule at B234 and RadioButton1, as it carries no rule.
        Open(InDir("b234.lif"));
        QCOMPARE(LiveCells(), (std::vector<std::pair<int, int>>{{2, 2}}));
        QVERIFY(Life::Form5->RadioButton1->isChecked());
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x001C));
    }

    void badPatternsAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("malformed RLE") << QByteArray("#C x\nx = 3, y = 3\nbo$2bq$3o!\n")
                                       << "cannot be opened: Line 3: unexpected \"q\""
                                       << "не удаётся открыть: Строка 3: недопустимый символ «q»";
        QTest::newRow("bad rule") << QByteArray("x = 1, y = 1, rule = B9/S23\no!")
                                  << "Line 1: the rule \"B9/S23\" is not understood" << "Строка 1: правило";
        // 600 cells in one row are wider than any field this screen can hold; the message offers a
        // larger universe instead of opening.
        QTest::newRow("larger than the field") << QByteArray("x = 600, y = 1\n600o!")
                                               // The field of a window as large as the screen at the
                                               // smallest cells, and the edges the universe would have.
                                               << "is 600 x 1 cells, larger than the field of 462 x 367 even with "
                                                  "the smallest cells. Open it in a universe of 1200 x 129 cells? "
                                                  "Cells will vanish beyond its edges."
                                               << "размером 600 x 1 клеток больше поля 462 x 367 даже с самыми";
        // A Life 1.06 file with a description line and no cells is refused.
        QTest::newRow("no live cells") << QByteArray("#Life 1.06\n#D nothing here\n")
                                       << "has no live cells" << "нет живых клеток";
    }

    void badPatternsAreReportedAndChangeNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        SetField(40, 30);
        Draw({{4, 4}});
        // A running timer is in the snapshot, so a bad pattern must not stop the run.
        MainForm->Timer1->SetEnabled(true);
        WriteBytes(InDir("bad.rle"), text);
        const Snapshot before = Take();
        Open(InDir("bad.rle"));
        // Both attempts are made before the checks, so the first message is English and the second
        // Russian.
        MainForm->Russian1Click();
        Open(InDir("bad.rle"));
        QVERIFY(Take() == before);
        QCOMPARE(program->messages.size(), 2);
        QVERIFY2(program->messages[0].contains(english), qPrintable(program->messages[0]));
        QVERIFY2(program->messages[1].contains(russian), qPrintable(program->messages[1]));
    }

    // A pattern larger than the field opens in a field that holds it: the
    // window grown on the screen at the same cells, or smaller cells, the
    // field replaced by it; Undo gives back the window, the cell size and
    // the cells as they were.
    void largerPatternOpensAtTheLargestCellSizeThatHoldsIt_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("cellSize");
        // The 1024 x 768 screen: 60 columns of 10 pixels beside the strip
        // still fit, so the window grows; 150 columns want 6 pixels
        // (150 x 6 + 101 <= 1024 < 150 x 7 + 101), 80 rows 9 (80 x 9 + 16 <= 768).
        QTest::newRow("the window grows") << 60 << 10 << 10;
        QTest::newRow("cells wide") << 150 << 3 << 6;
        QTest::newRow("cells high") << 3 << 80 << 9;
    }

    void largerPatternOpensAtTheLargestCellSizeThatHoldsIt()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, cellSize);
        SetField(40, 30);
        const std::vector<std::pair<int, int>> drawn = {{0, 0}, {29, 39}};
        Draw(drawn);
        Life::Engine.Generation = 9;
        MainForm->Timer1->SetEnabled(true);
        const Snapshot before = Take();
        // The box's four corners alive: the whole box must be inside the field.
        WriteBytes(InDir("large.rle"), QStringLiteral("x = %1, y = %2\no%3bo%4$o%3bo!\n")
                                           .arg(width)
                                           .arg(height)
                                           .arg(width - 2)
                                           .arg(height - 1)
                                           .toUtf8());
        Open(InDir("large.rle"));
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QVERIFY(!MainForm->Timer1->Enabled());
        QCOMPARE(int(Life::Drawing.CellSize), cellSize);
        // The field holds the whole box, grown by the window or by smaller cells.
        QVERIFY(Life::Engine.FieldCols >= width && Life::Engine.FieldRows >= height);
        const QSize screen = Life::ScreenSize();
        QVERIFY(MainForm->OuterWidth() >= before.outerWidth && MainForm->OuterWidth() <= screen.width());
        QVERIFY(MainForm->OuterHeight() >= before.outerHeight && MainForm->OuterHeight() <= screen.height());
        // The grown window stays on the screen, its right edge inside it.
        QVERIFY(MainForm->frameGeometry().right() < screen.width());
        // The same centring as for smaller patterns: half the field less half the box.
        const int top = Life::Engine.FieldRows / 2 - height / 2, left = Life::Engine.FieldCols / 2 - width / 2;
        const std::vector<std::pair<int, int>> corners = {{top, left}, {top, left + width - 1},
                                                          {top + height - 1, left}, {top + height - 1, left + width - 1}};
        for (auto cell : corners)
            QVERIFY(Life::Engine.GetCell(cell.first, cell.second) == 1);
        // Open replaces the field: the cells drawn before are gone and the
        // counter starts again.
        QCOMPARE(LiveCells().size(), std::size_t(4));
        QCOMPARE(Life::Engine.Generation, 1);
        QCOMPARE(JorTest::CellsShownWrong(), 0);

        MainForm->Undo1Click();
        Snapshot undone = Take();
        // Every other part of the snapshot must be as before the open: window, cell size, cells,
        // generation and rule.
        undone.running = true;  // Undo does not start the run again
        QVERIFY(undone == before);
    }

    void writeThatFailsPartWayKeepsThePreviousFile()
    {
        SetField(40, 30);
        Draw({{1, 1}});
        WriteBytes(InDir("old.lif"), "previous contents");
        WriteBytes(InDir("Temp.Sav"), "previous snapshot");
        {
            // Writes stop after 100 bytes while the limit lives, so the 8-byte header fits and the
            // plane does not; both writes fail within this block.
            const JorTest::WriteLimit limit(100);  // the header fits, the 323-byte plane does not
            nextPath = InDir("old.lif");
            MainForm->Save2Click();
            MainForm->Copyfield1Click();
        }
        // One message for each failed write.
        QCOMPARE(program->messages.size(), 2);
        QCOMPARE(ReadAll(InDir("old.lif")), QByteArray("previous contents"));
        QCOMPARE(ReadAll(InDir("Temp.Sav")), QByteArray("previous snapshot"));
        // Only the two files written before remain, with their old contents.
        QCOMPARE(QDir(program->exeDir).entryList(QDir::Files).size(), 2);  // no half-written leftovers
    }

    // "All Files (*.*)" means every file, names without a dot too, and a
    // typed name opens as it stands when that file exists; ".lif" is added
    // only to a name without extension that does not.
    void realOpenDialogListsAndOpensFilesWithoutExtension()
    {
        // A glider in RLE under a name with no extension.
        WriteBytes(InDir("glider"), "x = 3, y = 3\nbo$2bo$3o!\n");
        WriteBytes(InDir("keep.lif"), FieldFileBytes(CurrentHeader(), {}));
        WriteBytes(InDir("notes.txt"), "#Life 1.06\n0 0\n");
        // Empty files whose names the pattern filter must take or leave out; p.gz matches none of
        // its patterns.
        for (const char *name : {"p.rle", "p.cells", "p.life", "p.mc", "p.mc.gz", "p.rle.gz", "p.cells.gz", "p.lif.gz", "p.gz"})
            WriteBytes(InDir(name), "");
        const auto typeAndEnter = [](QFileDialog *d, const QString &name) {
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->clear();
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        };

        QVERIFY(WithRealOpenDialog([&](QFileDialog *d) {
            auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QStringList captions;
            for (int i = 0; i < types->count(); ++i)
                captions << types->itemText(i);
            QCOMPARE(captions, (QStringList{"Life-files (*.lif)", "All Files (*.*)", OpenedPatterns}));
            // The first filter, Life-files, lists only keep.lif.
            QTRY_COMPARE(Listed(d), QStringList{"keep.lif"});
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentText(), QStringLiteral("All Files (*.*)"));
            // All Files lists every file, including glider with no dot and p.gz.
            QTRY_COMPARE(Listed(d), (QStringList{"glider", "keep.lif", "notes.txt", "p.cells", "p.cells.gz", "p.gz",
                                                 "p.lif.gz", "p.life", "p.mc", "p.mc.gz", "p.rle", "p.rle.gz"}));
            QTest::keyClick(types, Qt::Key_Down);
            // The pattern filter leaves out glider, notes.txt and p.gz.
            QTRY_COMPARE(Listed(d), (QStringList{"keep.lif", "p.cells", "p.cells.gz", "p.lif.gz", "p.life", "p.mc", "p.mc.gz",
                                                 "p.rle", "p.rle.gz"}));
            // glider exists, so it opens as typed, without .lif added, and is read as RLE.
            typeAndEnter(d, QStringLiteral("glider"));
        }));
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        // The glider's 5 cells.
        QCOMPARE(LiveCells().size(), std::size_t(5));

        // No file named keep exists, so .lif is added and keep.lif opens; its plane is empty, so
        // the field is cleared.
        QVERIFY(WithRealOpenDialog([&](QFileDialog *d) { typeAndEnter(d, QStringLiteral("keep")); }));
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QVERIFY(LiveCells().empty());
    }

    // The real Save dialog: a filter chosen in its list decides the format
    // of a name whose ending is none of the list's, whatever the dialog
    // hands back for the filter.
    void realSaveDialogWritesTheChosenFilterWhateverTheEnding_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("starts");
        // The filter index in the Save list: 1 is RLE, 2 plaintext, 0 the field file; the name's
        // ending matches none of them.
        QTest::newRow("RLE as .txt") << 1 << "n10.txt" << QByteArray("x = 2, y = 1, rule = B3/S23");
        QTest::newRow("plaintext as .pattern") << 2 << "my.pattern" << QByteArray("!Name: my\nOO\n");
        // The field file's first two bytes, the 15 and 100 of the status bar and buttons checked
        // in the save test.
        QTest::newRow("field file as .dat") << 0 << "cells.dat" << QByteArray("\x0f\x64");
    }

    void realSaveDialogWritesTheChosenFilterWhateverTheEnding()
    {
        QFETCH(int, downs);
        QFETCH(QString, name);
        QFETCH(QByteArray, starts);
        Draw({{3, 3}, {3, 4}});
        // true runs Save2Click, so the same helper drives the real Save dialog.
        QVERIFY(WithRealOpenDialog(
            [&](QFileDialog *d) {
                auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(types, Qt::Key_Down);
                auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                edit->clear();
                QTest::keyClicks(edit, name);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            true));
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        const QByteArray written = JorTest::ReadAll(InDir(name));
        // On failure the first 40 bytes are shown in hex.
        QVERIFY2(written.startsWith(starts), written.left(40).toHex().constData());
    }

    // ---- Files from outside: the command line and a drop on the window.

    void namedOrDroppedFileOpensAsOpenDoes_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("command line") << false;
        QTest::newRow("drop") << true;
    }

    void namedOrDroppedFileOpensAsOpenDoes()
    {
        QFETCH(bool, drop);
        SetField(40, 30);
        // Open's message, and the field stays empty.
        Bring(InDir("missing.lif"), drop);
        QCOMPARE(program->messages, QStringList{"The file \"missing.lif\" cannot be read."});
        QVERIFY(LiveCells().empty());
        QVERIFY(!MainForm->Go1->isEnabled());

        WriteBytes(InDir("glider.rle"), "x = 3, y = 3\nbo$2bo$3o!\n");
        Bring(InDir("glider.rle"), drop);
        // No second message: the glider opens.
        QCOMPARE(program->messages.size(), 1);
        // The same placement as Open gives the glider in a 40 x 30 field.
        QCOMPARE(LiveCells(), (std::vector<std::pair<int, int>>{{14, 20}, {15, 21}, {16, 19}, {16, 20}, {16, 21}}));
        QVERIFY(MainForm->Go1->isEnabled());
        QCOMPARE(MainForm->FieldImage.pixel(Life::CellRect(20, 14).center()), qRgb(255, 0, 0));
    }

    void dragOfAnythingButOneLocalFileIsRefused()
    {
        // Two local files, one remote URL, and text with no URL at all.
        const QList<QList<QUrl>> refused = {
            {QUrl::fromLocalFile(InDir("a.rle")), QUrl::fromLocalFile(InDir("b.rle"))},
            {QUrl(QStringLiteral("https://example.org/glider.rle"))},
            {}};
        for (const QList<QUrl> &urls : refused) {
            QMimeData data;
            if (urls.isEmpty())
                data.setText(QStringLiteral("bo$2bo$3o!"));
            else
                data.setUrls(urls);
            QWidget *target = nullptr;
            QPoint at;
            // None of these is accepted on entering, so no drop would follow.
            QVERIFY(!DragEnters(data, target, at));
        }
    }

    void filtersStayEnglishInTheRussianInterface()
    {
        MainForm->Russian1Click();
        // Both requests are cancelled; only their filters are checked.
        nextPath.clear();
        MainForm->N67Click();
        // N67 asks with Open's filters and N68 with Save's, both in English while the interface is
        // Russian.
        QCOMPARE(lastRequest.Filters, (QStringList{"Life-files (*.lif)", "All Files (*.*)", OpenedPatterns}));
        MainForm->N68Click();
        QCOMPARE(lastRequest.Filters, (QStringList{"Life-files (*.lif)", "RLE (*.rle)", "Plaintext (*.cells)"}));
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
