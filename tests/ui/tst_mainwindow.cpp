// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its start state, the field's pixels, the command
// availability of both menu sets, the status bar and the view toggles, and
// the size that only the program may change.
#include "ui/mainwindow/Commands.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/widgets/FieldCanvas.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Layout.h"
#include "ui/mainwindow/StatusBar.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/Events.h"
#include "support/FieldCells.h"
#include "support/Program.h"
#include "tests/support/ProgramTest.h"
#include "ui/platform/Message.h"

#include <QProgressBar>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tuple>

using Life::MainForm;

// QtTest runs these slots in the order declared, and each one ending in _data supplies the rows
// for the slot of the same name without the suffix.
class TestMainWindow : public JorTest::ProgramTest
{
    Q_OBJECT

private slots:

    void startsAtScreenSizeInEnglish();
    void bothMenuSetsHaveTheSameShape();
    void commandsStartInTheEmptyStoppedState();
    void everyItemOfAMenuHasItsOwnMnemonic();
    void designSizeFieldPixels();
    void gridOffKeepsBorderAndSeparatesCells();
    void cellSizeTwoPutsCellsOnOddPixels();
    void setUpFieldEmptiesPlanesAndScreenButKeepsGeneration();
    void refreshRecoloursLinesOnly();
    void paintAfterSkipDrawsNothingThenRedraws();
    void coordinatePanel_data();
    void coordinatePanel();
    void pointerOnStatusBarIsOut();
    void viewToggle_data();
    void viewToggle();
    void viewToggleTwiceGivesBackTheClientArea_data();
    void viewToggleTwiceGivesBackTheClientArea();
    void stripColumnsAtCreationAndAfterResize();
    void sizeChangesNeedTheGuard();
    void nearScreenSizeMovesWindowToTopLeft();
    void focusRectangleDrawnTwiceRestoresPicture();
    void rightClickShowsInstalledPopup();
    void exitButtonClosesWindow();
    void messagesOfTheProgramAreWarningsWithItsName();
};

namespace {

// Reads a pixel of the off-screen field picture and forces full alpha, so it compares equal to
// Argb results whatever alpha the picture stores.
QRgb Pixel(int x, int y) { return MainForm->FieldImage.pixel(x, y) | 0xFF000000u; }
// Program colour values go through the program's own conversion, so the expected pixels follow
// whatever channel order it uses.
QRgb Argb(std::uint32_t programColor) { return Life::ProgramColorToArgb(programColor); }

// The client size the window is designed at, with an empty field.
void UseDesignClientSize()
{
    // Without the guard the window ignores size changes, as sizeChangesNeedTheGuard shows, so it
    // is raised just for this call and lowered straight after.
    Life::Shell.ResizeGuard = true;
    MainForm->SetClientSize(534, 374);
    Life::Shell.ResizeGuard = false;
    // Rebuilds the field for the new client size: at 534 x 374 that is 43 columns and 35 rows.
    Life::SetUpField();
}

// Takes column then row, but the engine takes row then column; the cell is set in the plane and
// drawn on the picture.
void SetAndPaint(int col, int row)
{
    Life::Engine.SetCell(row, col, 1);
    Life::PaintLiveCell(col, row);
}

} // namespace

void TestMainWindow::startsAtScreenSizeInEnglish()
{
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("JOR Life 3.6"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("JOR Life"));
    // Outer size 1024 x 743 at start, with minimum equal to maximum so the user cannot resize it.
    QCOMPARE(MainForm->OuterWidth(), 1024);
    QCOMPARE(MainForm->OuterHeight(), 743);
    QCOMPARE(MainForm->minimumSize(), MainForm->maximumSize());
    QVERIFY(!(MainForm->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(MainForm->Client->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!MainForm->windowIcon().isNull());

    QVERIFY(MainForm->InterfaceIsEnglish());
    QCOMPARE(MainForm->PopupMenu, MainForm->PopupMenu1);
    for (QAction *a : {MainForm->English1, MainForm->N53, MainForm->Medium1, MainForm->N36,
                       MainForm->StatusBar2, MainForm->N42, MainForm->ControlButtons1,
                       MainForm->N43})
        QVERIFY2(a->isChecked(), qPrintable(a->text()));
    for (QAction *a : {MainForm->Russian1, MainForm->N52, MainForm->Fastest1, MainForm->N38})
        QVERIFY2(!a->isChecked(), qPrintable(a->text()));
    QVERIFY(!MainForm->StopProcess1->isVisible());
    QVERIFY(!MainForm->N61->isVisible());
    QVERIFY(!MainForm->Drawingmode1->isEnabled() && !MainForm->N20->isEnabled());
    QVERIFY(MainForm->Dotmode1->isEnabled() && MainForm->N21->isEnabled());

    // The field fills the client area less the strip and the status bar.
    const int cw = MainForm->ClientWidth(), ch = MainForm->ClientHeight();
    QCOMPARE(cw, 1024);
    // Client height is the outer height less the menu bar's height at the window's width.
    QCOMPARE(ch, 743 - MainForm->menuBar()->heightForWidth(1024));
    // The strip takes 100 pixels and each cell 10, so 1024 gives (1024 - 100) / 10 = 92 columns;
    // rows likewise lose the 15-pixel status bar.
    QCOMPARE(int(Life::Engine.FieldCols), (cw - 100) / 10);
    QCOMPARE(int(Life::Engine.FieldRows), (ch - 15) / 10);

    QCOMPARE(MainForm->StatusBar1->height(), 15);
    QCOMPARE(MainForm->StatusBar1->y(), ch - 15);
    // Widths of the four status bar panels, left to right.
    const int widths[] = {204, 231, 244, 288};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(MainForm->StatusBar1->PanelWidth(i), widths[i]);
    QCOMPARE(Life::PanelText(0), QStringLiteral(" Size: %1x%2").arg(Life::Engine.FieldCols).arg(Life::Engine.FieldRows));
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:1"));
    QCOMPARE(Life::PanelText(3), QStringLiteral("Speed: Medium"));

    // Shown, the client widget lies where the picture says.
    JorTest::ShowMainWindow();
    // The client widget sits under the menu bar, flush with the left edge and the bottom.
    QCOMPARE(MainForm->Client->geometry(), QRect(0, 743 - ch, cw, ch));
    QCOMPARE(MainForm->frameGeometry(), QRect(0, 0, 1024, 743));
}

void TestMainWindow::bothMenuSetsHaveTheSameShape()
{
    // Twins stand at the same places with the same separators, submenus,
    // check marks, enabled states and pictures.
    std::function<void(const QList<QAction *> &, const QList<QAction *> &)> same =
        [&](const QList<QAction *> &en, const QList<QAction *> &ru) {
            // The lambda is held in a std::function so it can call itself for submenus; the counts
            // must match before items are paired by index.
            QCOMPARE(en.size(), ru.size());
            for (int i = 0; i < en.size(); ++i) {
                const QString where = en[i]->text() + " / " + ru[i]->text();
                QVERIFY2(en[i]->isSeparator() == ru[i]->isSeparator(), qPrintable(where));
                QVERIFY2(en[i]->isCheckable() == ru[i]->isCheckable(), qPrintable(where));
                QVERIFY2(en[i]->isChecked() == ru[i]->isChecked(), qPrintable(where));
                QVERIFY2(en[i]->isEnabled() == ru[i]->isEnabled(), qPrintable(where));
                QVERIFY2(en[i]->isVisible() == ru[i]->isVisible(), qPrintable(where));
                QVERIFY2(en[i]->icon().isNull() == ru[i]->icon().isNull(), qPrintable(where));
                // Both twins have a submenu or neither does; only then are the submenus compared
                // item by item.
                QVERIFY2(bool(en[i]->menu()) == bool(ru[i]->menu()), qPrintable(where));
                if (en[i]->menu())
                    same(en[i]->menu()->actions(), ru[i]->menu()->actions());
            }
        };
    // MainMenu1 and MainMenu2 hold the menu bar's top-level actions of each language.
    same(MainForm->MainMenu1, MainForm->MainMenu2);
    same(MainForm->PopupMenu1->actions(), MainForm->PopupMenu2->actions());

    // Pictures stand exactly on the items that carry one.
    QStringList withPicture;
    // Walks the English menus depth first, so the expected list is in menu order.
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &items) {
        for (QAction *a : items) {
            if (!a->icon().isNull())
                withPicture << a->text();
            if (a->menu())
                collect(a->menu()->actions());
        }
    };
    collect(MainForm->MainMenu1);
    QCOMPARE(withPicture, QStringList({"&New", "&Open...", "&Save...", "Dra&wing mode", "D&ot mode",
                                       "&Erase mode", "&Marking mode", "&Start", "S&top", "&Next",
                                       "&Copy field", "&Paste Field", "&Help contents"}));

    // Commands added after the design's items, each group behind a separator,
    // with their keys in both sets.
    const auto tail = [](QMenu *menu, int n) {
        // The last n items of a menu, separators written as "-", so the order and grouping of
        // added commands can be compared as text.
        QStringList texts;
        const QList<QAction *> items = menu->actions();
        for (QAction *a : items.mid(items.size() - n))
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    QCOMPARE(tail(MainForm->Edit1Menu, 13), QStringList({"&Delete", "-", "&Undo", "&Redo", "-", "&Copy as RLE",
                                                          "&Paste pattern", "Random &fill", "-", "Ro&tate clockwise",
                                                          "Rotate &anticlockwise", "Flip &left-right",
                                                          "Flip up-dow&n"}));
    QCOMPARE(tail(MainForm->N4Menu, 13), QStringList({" &Удалить", "-", "&Отменить", "&Повторить", "-",
                                                       "&Копировать как RLE", "Вст&авить фигуру",
                                                       "&Случайное заполнение", "-", "Повернуть по &часовой стрелке",
                                                       "Повернуть прот&ив часовой стрелки",
                                                       "Отразить сл&ева направо", "Отразить сверху в&низ"}));
    QCOMPARE(tail(MainForm->Life1Menu, 3), QStringList({" P&ut standart config...", "-", "&Back"}));
    QCOMPARE(tail(MainForm->N6Menu, 3), QStringList({" Стандартные &фигуры...", "-", "Наза&д"}));
    QCOMPARE(tail(MainForm->Options1Menu, 12),
             QStringList({"&Default", "-", "Rule as te&xt...", "-", "Pattern &info", "Id&entify", "-",
                          "&Universe...", "Zoom i&n", "Zoom &out", "Fi&t pattern", "&Middle"}));
    QCOMPARE(tail(MainForm->N13Menu, 12),
             QStringList({"П&о умолчанию", "-", "Правило &текстом...", "-", "Сведения о &фигуре",
                          "Опо&знать фигуру", "-", "&Вселенная...", "&Крупнее", "&Мельче", "По &размеру фигуры",
                          "Середин&а"}));
    QCOMPARE(tail(MainForm->Speed1Menu, 4), QStringList({"Slowest", "-", "Faster", "Slower"}));
    QCOMPARE(tail(MainForm->N14Menu, 4), QStringList({"Самая медленная", "-", "На шаг быстрее", "На шаг медленнее"}));
    QCOMPARE(tail(MainForm->PopupMenu1, 9), QStringList({"Put Standard Configuration", "-", "Undo", "Redo",
                                                          "Copy as RLE", "Paste Pattern", "Random Fill", "-", "Back"}));
    QCOMPARE(tail(MainForm->PopupMenu2, 9), QStringList({"Стандартные конфигурации", "-", "Отменить", "Повторить",
                                                          "Копировать как RLE", "Вставить фигуру",
                                                          "Случайное заполнение", "-", "Назад"}));
    using Keys = QList<QKeySequence>;
    // Each pair of twins must carry the same keys in the same order; Redo and Faster have two
    // each.
    for (auto [en, ru, keys] : {std::tuple{MainForm->Undo1, MainForm->N79, Keys{QKeySequence("Ctrl+Z")}},
                                std::tuple{MainForm->Redo1, MainForm->N80, Keys{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}},
                                std::tuple{MainForm->CopyasRLE1, MainForm->N82, Keys{QKeySequence("Ctrl+C")}},
                                std::tuple{MainForm->Pastepattern1, MainForm->N83, Keys{QKeySequence("Ctrl+V")}},
                                std::tuple{MainForm->Patterninfo1, MainForm->Patterninfo2, Keys{QKeySequence("Ctrl+I")}},
                                std::tuple{MainForm->Identify1, MainForm->Identify2, Keys{QKeySequence(Qt::Key_F6)}},
                                std::tuple{MainForm->Faster1, MainForm->Faster2, Keys{QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}},
                                std::tuple{MainForm->Slower1, MainForm->Slower2, Keys{QKeySequence(Qt::Key_Minus)}}}) {
        QCOMPARE(en->shortcuts(), keys);
        QCOMPARE(ru->shortcuts(), keys);
    }

    // The installed set switches as a whole and keeps the other alive.
    MainForm->Russian1Click();
    QVERIFY(!MainForm->InterfaceIsEnglish());
    // The menu bar now shows the Russian top-level actions.
    QCOMPARE(MainForm->menuBar()->actions(), MainForm->MainMenu2);
    QCoreApplication::processEvents();
    // The English File menu is still there with its title once pending events have run, so
    // switching does not delete the other set.
    QCOMPARE(MainForm->File1Menu->title(), QStringLiteral("&File"));
    MainForm->English1Click();
    QVERIFY(MainForm->InterfaceIsEnglish());
    QCOMPARE(MainForm->menuBar()->actions(), MainForm->MainMenu1);
}

void TestMainWindow::commandsStartInTheEmptyStoppedState()
{
    TMainForm *f = MainForm;
    // Everything that needs live cells, a run or a saved state starts disabled; the groups are
    // Start, Stop, Clear, Custom, Next and saving, each with its button and menu twins.
    const QList<QObject *> off = {
        f->MainButton1, f->Go1, f->N7, f->StartProcess1, f->N44,        // Start
        f->MainButton2, f->Stop1, f->N8,                                // Stop
        f->MainButton3, f->Clear1, f->N12, f->ClearField2, f->N45,      // Clear
        f->MainButton4, f->Custom1, f->N10,                             // Custom
        f->MainButton5, f->Next1, f->N9,                                // Next
        f->Save2, f->N68, f->Copyfield1, f->N71, f->SaveConfig1, f->N48 // Saving
    };
    const QList<QObject *> on = {f->MainButton6, f->Exit2, f->N70, f->View1, f->N16,
                                 f->New1,        f->N66,   f->Open1, f->N67, f->PasteField1,
                                 f->N72,         f->LoadConfig1, f->N49};
    // Actions and widgets have no common enabled accessor, so each kind is cast to its own; the
    // "text" property names either in a failure.
    auto enabled = [](QObject *o) {
        if (auto *a = qobject_cast<QAction *>(o))
            return a->isEnabled();
        return qobject_cast<QWidget *>(o)->isEnabled();
    };
    for (QObject *o : off)
        QVERIFY2(!enabled(o), qPrintable(o->property("text").toString()));
    for (QObject *o : on)
        QVERIFY2(enabled(o), qPrintable(o->property("text").toString()));
}

void TestMainWindow::everyItemOfAMenuHasItsOwnMnemonic()
{
    // Alt and the letter reach one item. The design's own captions stay, so
    // two of its items may share a letter (" C&ustom..." and
    // " P&ut standart config..." do); an added item never shares one.
    QSet<QAction *> added;
    // Rows marked Added name both twins through pointers to members of the form, and both go into
    // the set.
    for (const Life::TCommandRow &row : Life::MainMenuCommands())
        if (row.Added)
            added << MainForm->*row.English << MainForm->*row.Russian;
    // Returns the lower-cased character after the first single "&", skipping "&&" as a literal
    // ampersand: "Ro&tate clockwise" gives 't', "A&&B" gives none.
    const auto mnemonic = [](const QString &text) -> QChar {
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&'))
                continue;
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toLower();
            ++i;
        }
        return {};
    };
    std::function<void(const QString &, const QList<QAction *> &)> check = [&](const QString &where,
                                                                              const QList<QAction *> &items) {
        // A fresh table for each menu level, since a mnemonic only has to be unique among the
        // items shown together.
        QHash<QChar, QAction *> taken;
        for (QAction *a : items) {
            // Separators and hidden items cannot be reached by Alt, so they take no letter.
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QChar letter = mnemonic(a->text());
            if (!letter.isNull()) {
                // A clash fails only when an added item is involved; two design items sharing a
                // letter pass.
                if (QAction *other = taken.value(letter))
                    QVERIFY2(!added.contains(other) && !added.contains(a),
                             qPrintable(where + ": " + other->text() + " / " + a->text()));
                taken.insert(letter, a);
            }
            if (a->menu())
                check(a->text(), a->menu()->actions());
        }
    };
    check(QStringLiteral("English menu bar"), MainForm->MainMenu1);
    check(QStringLiteral("Russian menu bar"), MainForm->MainMenu2);
}

void TestMainWindow::designSizeFieldPixels()
{
    // Sets the design client size as UseDesignClientSize does, but fills the picture with a
    // sentinel colour before the field is set up.
    Life::Shell.ResizeGuard = true;
    MainForm->SetClientSize(534, 374);
    Life::Shell.ResizeGuard = false;
    // A sentinel in the picture shows how far the surround reaches.
    MainForm->FieldImage.fill(qRgb(1, 2, 3));
    Life::SetUpField();
    QCOMPARE(MainForm->ClientWidth(), 534);
    QCOMPARE(MainForm->ClientHeight(), 374);
    // (534 - 100) / 10 = 43 columns and (374 - 15) / 10 = 35 rows, so the field is 430 x 350
    // pixels.
    QCOMPARE(int(Life::Engine.FieldCols), 43);
    QCOMPARE(int(Life::Engine.FieldRows), 35);
    QCOMPARE(int(Life::Drawing.FieldPixelWidth), 430);
    QCOMPARE(int(Life::Drawing.FieldPixelHeight), 350);

    const QRgb line = Argb(Life::Drawing.LineColor), field = Argb(Life::Drawing.FieldColor);
    const QRgb face = Life::ButtonFaceColor() | 0xFF000000u;
    // Border lines at 0 and 430 across, 0 and 350 down, checked at their ends and middles.
    for (int y : {0, 175, 350}) {
        QCOMPARE(Pixel(0, y), line);
        QCOMPARE(Pixel(430, y), line);
    }
    for (int x : {0, 215, 430}) {
        QCOMPARE(Pixel(x, 0), line);
        QCOMPARE(Pixel(x, 350), line);
    }
    // Cell (0, 0) lies in pixels 1 to 9 both ways, between the border and the first grid line at
    // 10.
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            QCOMPARE(Pixel(x, y), field);
    QCOMPARE(Pixel(10, 5), line);   // grid
    QCOMPARE(Pixel(5, 10), line);
    // Right of the field and below it the surround takes the button face colour, out to x 443.
    QCOMPARE(Pixel(431, 5), face);  // surround right of the field
    QCOMPARE(Pixel(5, 351), face);  // and below it, down to the last client row
    QCOMPARE(Pixel(443, 373), face);
    // The sentinel still shows at x 444, so setting up the field does not paint past x 443.
    QCOMPARE(Pixel(444, 5), qRgb(1, 2, 3));

    SetAndPaint(0, 0);
    // A cell's rectangle spans from its first to its last pixel inclusive, 1 to 9 for cell (0, 0).
    QCOMPARE(Life::CellRect(0, 0), QRect(QPoint(1, 1), QPoint(9, 9)));
    for (int x = 1; x <= 9; ++x) {
        QCOMPARE(Pixel(x, 1), Argb(Life::Drawing.CellColor));
        QCOMPARE(Pixel(x, 9), Argb(Life::Drawing.CellColor));
    }
    QCOMPARE(Pixel(10, 1), line);
    QCOMPARE(Life::PanelText(0), QStringLiteral(" Size: 43x35"));
}

void TestMainWindow::gridOffKeepsBorderAndSeparatesCells()
{
    // Set before the field is set up, so the first drawing already leaves the grid out.
    Life::Drawing.GridOff = true;
    UseDesignClientSize();
    const QRgb line = Argb(Life::Drawing.LineColor), field = Argb(Life::Drawing.FieldColor);
    QCOMPARE(Pixel(0, 5), line);
    QCOMPARE(Pixel(430, 5), line);
    QCOMPARE(Pixel(5, 350), line);
    // Without the grid, x 10 and y 10 are field colour, while the border stays.
    QCOMPARE(Pixel(10, 5), field);
    QCOMPARE(Pixel(5, 10), field);
    SetAndPaint(0, 0);
    SetAndPaint(1, 0);
    // Neighbouring live cells stay apart: cell 0 ends at x 9, x 10 is field colour and cell 1
    // starts at x 11.
    QCOMPARE(Pixel(9, 5), Argb(Life::Drawing.CellColor));
    QCOMPARE(Pixel(10, 5), field);
    QCOMPARE(Pixel(11, 5), Argb(Life::Drawing.CellColor));
}

void TestMainWindow::cellSizeTwoPutsCellsOnOddPixels()
{
    Life::Drawing.CellSize = 2;
    UseDesignClientSize();
    // With a 2-pixel pitch, (534 - 100) / 2 = 217 columns.
    QCOMPARE(int(Life::Engine.FieldCols), 217);
    const QRgb line = Argb(Life::Drawing.LineColor), field = Argb(Life::Drawing.FieldColor);
    SetAndPaint(3, 4);
    // Cell (3, 4) is the single pixel at 1 + 2 x 3 = 7 across and 1 + 2 x 4 = 9 down, with grid on
    // the four pixels around it.
    QCOMPARE(Pixel(7, 9), Argb(Life::Drawing.CellColor));
    for (QPoint p : {QPoint(6, 9), QPoint(8, 9), QPoint(7, 8), QPoint(7, 10)})
        QCOMPARE(Pixel(p.x(), p.y()), line);
    QCOMPARE(Pixel(5, 9), field);
    QCOMPARE(Pixel(4, 4), line);  // every even row and column inside is grid
}

void TestMainWindow::setUpFieldEmptiesPlanesAndScreenButKeepsGeneration()
{
    UseDesignClientSize();
    SetAndPaint(5, 5);
    // A cell outside the shown field, two rows above it, shows that the margin is emptied too.
    Life::Engine.SetCell(-2, 3, 1);  // in the margin
    Life::Engine.Generation = 57;
    Life::SetUpField();
    // Both planes end empty, the current one and the next one, and the cell's pixels go back to
    // field colour.
    QVERIFY(Life::Engine.PlaneEmpty());
    QVERIFY(std::all_of(Life::Engine.NextPlane.begin(), Life::Engine.NextPlane.end(), [](auto b) { return b == 0; }));
    const QRect r = Life::CellRect(5, 5);
    QCOMPARE(Pixel(r.center().x(), r.center().y()), Argb(Life::Drawing.FieldColor));
    // Setting up the field resets neither the generation nor its panel.
    QCOMPARE(Life::Engine.Generation, 57);
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:57"));
}

void TestMainWindow::refreshRecoloursLinesOnly()
{
    UseDesignClientSize();
    SetAndPaint(2, 2);
    Life::Drawing.LineColor = 0x00FF0000;  // blue
    // Refresh redraws the lines in the new colour and keeps the live cells.
    MainForm->Refresh1->trigger();
    QCOMPARE(Pixel(0, 0), Argb(0x00FF0000));
    QCOMPARE(Pixel(10, 5), Argb(0x00FF0000));
    QCOMPARE(Pixel(25, 25), Argb(Life::Drawing.CellColor));

    // With the grid off, a refresh turns the inner grid to field colour but keeps the border in
    // line colour.
    Life::Drawing.GridOff = true;
    Life::Drawing.LineColor = 0x0000FFFF;  // yellow
    MainForm->N46->trigger();      // the Russian popup's twin
    QCOMPARE(Pixel(0, 0), Argb(0x0000FFFF));
    QCOMPARE(Pixel(10, 5), Argb(Life::Drawing.FieldColor));
    QCOMPARE(Pixel(25, 25), Argb(Life::Drawing.CellColor));
}

void TestMainWindow::paintAfterSkipDrawsNothingThenRedraws()
{
    UseDesignClientSize();
    Life::Engine.SetCell(1, 1, 1);  // in the plane, not yet on the picture
    const QRect r = Life::CellRect(1, 1);
    // With the skip flag set, a paint draws nothing and clears the flag, so the next paint draws
    // the cell from the plane.
    Life::Shell.SkipNextPaint = true;
    MainForm->FormPaint();
    QCOMPARE(Pixel(r.left(), r.top()), Argb(Life::Drawing.FieldColor));
    QVERIFY(!Life::Shell.SkipNextPaint);
    MainForm->FormPaint();
    QCOMPARE(Pixel(r.left(), r.top()), Argb(Life::Drawing.CellColor));

    // Showing the window is a paint event of the window: it redraws from the
    // planes. Repaints of the program's own drawing and of the strip's
    // controls only copy the picture.
    Life::Engine.SetCell(3, 3, 1);
    JorTest::ShowMainWindow();
    QCoreApplication::processEvents();
    const QRect r3 = Life::CellRect(3, 3);
    QCOMPARE(Pixel(r3.left(), r3.top()), Argb(Life::Drawing.CellColor));
    // Cleared in the plane only; the picture still shows the cell, so a repaint that redrew from
    // the planes would wipe it.
    Life::Engine.SetCell(3, 3, 0);
    // A panel text that a redraw from the planes would rewrite, to show that the repaints below
    // leave it.
    Life::SetPanelText(2, QStringLiteral("Generation: 1"));
    SetAndPaint(7, 7);
    MainForm->MainButton6->setEnabled(false);
    MainForm->StatusBar1->SetPanelText(3, QStringLiteral("x"));
    QCoreApplication::processEvents();
    // Repaints caused by drawing, a button's state and a panel only copy the picture, so cell (3,
    // 3) stays and the panel keeps its text.
    MainForm->Client->repaint();
    QCOMPARE(Pixel(r3.left(), r3.top()), Argb(Life::Drawing.CellColor));
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation: 1"));
    // The grab shows the picture as the window draws it, so cell (7, 7) painted earlier and the
    // stale cell (3, 3) both appear.
    const QImage shown = MainForm->Client->grab().toImage();
    const QRect r7 = Life::CellRect(7, 7);
    QCOMPARE(shown.pixel(r7.left(), r7.top()) | 0xFF000000u, Argb(Life::Drawing.CellColor));
    QCOMPARE(shown.pixel(r3.left(), r3.top()) | 0xFF000000u, Argb(Life::Drawing.CellColor));

    MainForm->hide();
    JorTest::ShowMainWindow();
    // Showing again redraws from the planes: cell (3, 3) goes and the generation panel is
    // rewritten; QTRY waits for the paint event.
    QTRY_COMPARE(Pixel(r3.left(), r3.top()), Argb(Life::Drawing.FieldColor));
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:1"));
}

void TestMainWindow::coordinatePanel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("text");
    // Pointer positions in client pixels at the design size: x 25 falls in column 3 and y 7 in row
    // 1; pixels 0 to 2 of either axis and x 430 are Out, and x 429, y 349 is the last cell, 43 x
    // 35.
    QTest::newRow("inside") << 25 << 7 << false << "Coord:3x1";
    QTest::newRow("left band") << 2 << 7 << false << "Coord:Out";
    QTest::newRow("first inside") << 3 << 3 << false << "Coord:1x1";
    QTest::newRow("top band") << 25 << 2 << false << "Coord:Out";
    QTest::newRow("right edge") << 430 << 7 << false << "Coord:Out";
    QTest::newRow("last inside") << 429 << 349 << false << "Coord:43x35";
    QTest::newRow("russian") << 25 << 7 << true << QString::fromUtf8("Координаты:3x1");
    QTest::newRow("russian out") << 2 << 7 << true << QString::fromUtf8("Координаты:Out");
}

void TestMainWindow::coordinatePanel()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, russian);
    QFETCH(QString, text);
    UseDesignClientSize();
    // Only the status texts switch language here; the menus and windows stay English.
    if (russian)
        Life::SetRussianStatusTexts();
    Life::ShowPointerCoord(x, y);
    QCOMPARE(Life::PanelText(1), text);
}

// The window is shown first so mapToGlobal gives real screen positions for the synthetic moves.
void TestMainWindow::pointerOnStatusBarIsOut()
{
    JorTest::ShowMainWindow();
    auto moveTo = [](QWidget *w, QPointF p) {
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    // Mouse moves are sent straight to the widgets, so no real pointer is needed.
    moveTo(MainForm->Client, QPointF(25, 7));
    QCOMPARE(Life::PanelText(1), QStringLiteral("Coord:3x1"));
    // Moving over the status bar counts as leaving the field.
    moveTo(MainForm->StatusBar1, QPointF(10, 5));
    QCOMPARE(Life::PanelText(1), QStringLiteral("Coord:Out"));
}

void TestMainWindow::viewToggle_data()
{
    QTest::addColumn<bool>("statusBar");
    QTest::addColumn<bool>("russianItem");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    // Hiding the status bar frees its 15 pixels: (374 - 0) / 10 = 37 rows. Hiding the buttons
    // frees the 100-pixel strip: (534 - 0) / 10 = 53 columns.
    QTest::newRow("status bar") << true << false << 43 << 37;
    QTest::newRow("status bar, Russian item") << true << true << 43 << 37;
    QTest::newRow("control buttons") << false << false << 53 << 35;
    QTest::newRow("control buttons, Russian item") << false << true << 53 << 35;
}

void TestMainWindow::viewToggle()
{
    QFETCH(bool, statusBar);
    QFETCH(bool, russianItem);
    QFETCH(int, cols);
    QFETCH(int, rows);
    TMainForm *f = MainForm;
    UseDesignClientSize();
    QAction *en = statusBar ? f->StatusBar2 : f->ControlButtons1;
    QAction *ru = statusBar ? f->N42 : f->N43;
    // Either twin may be triggered; both must change state together.
    QAction *item = russianItem ? ru : en;
    const QList<QWidget *> strip = {f->MainButton1, f->MainButton6, f->BitBtn1, f->BitBtn2, f->Label1, f->Bevel1};
    const int outer = f->OuterHeight();

    SetAndPaint(0, 0);
    // A live cell and a generation are set so the toggle can be seen to empty the field and keep
    // the generation.
    Life::Engine.Generation = 9;
    item->trigger();
    QCOMPARE(int(Life::Engine.FieldCols), cols);
    QCOMPARE(int(Life::Engine.FieldRows), rows);
    QVERIFY(Life::Engine.PlaneEmpty());
    QCOMPARE(Life::Engine.Generation, 9);
    QVERIFY(!en->isChecked() && !ru->isChecked());
    if (statusBar) {
        QVERIFY(f->StatusBar1->isHidden());
        QCOMPARE(Life::Drawing.StatusBarSpace, 0);
        // The bevel grows by the bar's 15 pixels: outer - 50 instead of outer - 65.
        QCOMPARE(f->Bevel1->height(), outer - 50);
        // The bar stood from y 359 down; with 37 rows, y 360 is a grid line inside the field.
        QCOMPARE(Pixel(5, 360), Argb(Life::Drawing.LineColor));  // a grid line where the bar was
    } else {
        for (QWidget *w : strip)
            QVERIFY(w->isHidden());
        QVERIFY(f->ProgressBar1->isHidden());
        QCOMPARE(Life::Drawing.PanelWidth, 0);
        // With 53 columns the field's right border lies at x 530.
        QCOMPARE(Pixel(530, 5), Argb(Life::Drawing.LineColor));
    }

    // The second trigger brings back the design layout: 43 x 35, both twins checked, strip and bar
    // shown.
    item->trigger();
    QCOMPARE(int(Life::Engine.FieldCols), 43);
    QCOMPARE(int(Life::Engine.FieldRows), 35);
    QVERIFY(en->isChecked() && ru->isChecked());
    QVERIFY(!f->StatusBar1->isHidden());
    for (QWidget *w : strip)
        QVERIFY(!w->isHidden());
    QCOMPARE(Life::Drawing.StatusBarSpace, 15);
    QCOMPARE(Life::Drawing.PanelWidth, 100);
    QCOMPARE(f->Bevel1->height(), outer - 65);
    // x 440 lies in the surround again, right of the field's border at 430.
    QCOMPARE(Pixel(440, 5), Life::ButtonFaceColor() | 0xFF000000u);
}

void TestMainWindow::viewToggleTwiceGivesBackTheClientArea_data()
{
    // 0: control buttons, 1: status bar, 2: buttons, bar, bar, buttons.
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("designSize");
    QTest::newRow("control buttons, screen size") << 0 << false;
    QTest::newRow("control buttons, 534 x 374") << 0 << true;
    QTest::newRow("status bar, screen size") << 1 << false;
    QTest::newRow("status bar, 534 x 374") << 1 << true;
    QTest::newRow("both, screen size") << 2 << false;
    QTest::newRow("both, 534 x 374") << 2 << true;
}

// What the user sees of the client area, the strip's controls and the status
// bar included, is the same after a toggle run twice as before it.
void TestMainWindow::viewToggleTwiceGivesBackTheClientArea()
{
    QFETCH(int, toggles);
    QFETCH(bool, designSize);
    TMainForm *f = MainForm;
    JorTest::ShowMainWindow();
    if (designSize)
        UseDesignClientSize();
    // Index 2 mixes English and Russian twins, so a toggle by one twin is undone by the other.
    const QList<QList<QAction *>> runs = {{f->ControlButtons1, f->ControlButtons1},
                                          {f->StatusBar2, f->StatusBar2},
                                          {f->ControlButtons1, f->N42, f->StatusBar2, f->N43}};
    QCoreApplication::processEvents();
    const QImage before = f->Client->grab().toImage();

    const QList<QAction *> &run = runs[toggles];
    for (int i = 0; i < run.size(); ++i) {
        run[i]->trigger();
        QCoreApplication::processEvents();
        // Every intermediate state must look different, so each trigger did change the view.
        if (i + 1 < run.size())
            QVERIFY(f->Client->grab().toImage() != before);
    }
    const QImage after = f->Client->grab().toImage();
    QCOMPARE(after.size(), before.size());
    // Counts differing pixels and remembers the first, so a failure says how many and where.
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3)")
                                            .arg(differing).arg(first.x()).arg(first.y())));
}

void TestMainWindow::stripColumnsAtCreationAndAfterResize()
{
    TMainForm *f = MainForm;
    int cw = f->ClientWidth();
    // At creation the six buttons stand 90 pixels from the right edge, 40 pixels apart from y 8,
    // each 89 x 41.
    const QPushButton *buttons[] = {f->MainButton1, f->MainButton2, f->MainButton3,
                                    f->MainButton4, f->MainButton5, f->MainButton6};
    // Design captions are padded with blanks to six characters.
    const QString captions[] = {"Start ", "Stop  ", "Clear ", "Custom", "Next  ", "Exit  "};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(buttons[i]->geometry(), QRect(cw - 90, 8 + 40 * i, 89, 41));
        QCOMPARE(buttons[i]->text(), captions[i]);
    }
    QCOMPARE(f->Label1->pos(), QPoint(cw - 70, 251));
    QCOMPARE(f->Label1->height(), 13);
    QVERIFY(f->Label1->width() >= f->Label1->sizeHint().width());
    QCOMPARE(f->Label1->text(), QStringLiteral("Speed"));
    QCOMPARE(f->BitBtn1->geometry(), QRect(cw - 88, 274, 33, 20));
    QCOMPARE(f->BitBtn2->geometry(), QRect(cw - 47, 274, 33, 20));
    QCOMPARE(f->ProgressBar1->geometry(), QRect(cw - 89, 299, 75, 16));
    QVERIFY(f->ProgressBar1->isHidden());
    // The bevel's height follows the outer height, 65 less.
    QCOMPARE(f->Bevel1->geometry(), QRect(cw - 98, 1, 107, f->OuterHeight() - 65));

    UseDesignClientSize();
    cw = 534;
    // After a resize the strip follows the new right edge; the speed buttons then stand at cw - 89
    // and cw - 49 rather than cw - 88 and cw - 47.
    QCOMPARE(f->MainButton1->x(), cw - 90);
    QCOMPARE(f->BitBtn1->x(), cw - 89);
    QCOMPARE(f->BitBtn2->x(), cw - 49);
    QCOMPARE(f->Bevel1->geometry(), QRect(cw - 98, 1, 107, f->OuterHeight() - 65));
}

void TestMainWindow::sizeChangesNeedTheGuard()
{
    TMainForm *f = MainForm;
    JorTest::ShowMainWindow();
    const QSize before(f->OuterWidth(), f->OuterHeight());
    const QSize client(f->ClientWidth(), f->ClientHeight());

    // With the guard down, both size setters leave the outer size and the picture as they were.
    Life::Shell.ResizeGuard = false;
    f->SetClientSize(534, 374);
    f->SetOuterSize(700, 500);
    QCOMPARE(QSize(f->OuterWidth(), f->OuterHeight()), before);
    QCOMPARE(f->FieldImage.size(), client);

    // A resize from outside is put back; the field never takes it.
    f->setMinimumSize(0, 0);
    // With minimum and maximum lifted, a resize from outside can take effect at all.
    f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    f->resize(600, 400);
    QCOMPARE(f->FieldImage.size(), client);
    // The window is put back asynchronously, hence QTRY; the picture and the client widget keep
    // the old size before and after.
    QTRY_COMPARE(f->size(), before);
    QCOMPARE(f->FieldImage.size(), client);
    QCOMPARE(f->Client->size(), client);
}

void TestMainWindow::nearScreenSizeMovesWindowToTopLeft()
{
    TMainForm *f = MainForm;
    // The guard lets SetOuterSize take effect; it is lowered again at the end.
    Life::Shell.ResizeGuard = true;
    f->SetOuterSize(600, 400);
    f->move(100, 100);
    f->SetOuterSize(990, 400);  // 34 short of the screen's width
    QCOMPARE(f->pos(), QPoint(0, 100));
    f->move(100, 100);
    f->SetOuterSize(600, 735);  // 33 short of its height
    QCOMPARE(f->pos(), QPoint(100, 0));
    f->move(100, 100);
    f->SetOuterSize(980, 720);  // 44 and 48 short: stays
    QCOMPARE(f->pos(), QPoint(100, 100));
    Life::Shell.ResizeGuard = false;
}

void TestMainWindow::focusRectangleDrawnTwiceRestoresPicture()
{
    UseDesignClientSize();
    SetAndPaint(2, 2);
    const QImage before = MainForm->FieldImage.copy();
    // Drawing the same rectangle twice gives back the picture exactly; in between, the pixel
    // inside the frame keeps the field colour.
    MainForm->Canvas->DrawFocusRect(13, 17, 58, 44);
    QVERIFY(MainForm->FieldImage != before);
    QCOMPARE(Pixel(14, 18), Argb(Life::Drawing.FieldColor));  // inside untouched
    MainForm->Canvas->DrawFocusRect(13, 17, 58, 44);
    QCOMPARE(MainForm->FieldImage, before);
}

void TestMainWindow::rightClickShowsInstalledPopup()
{
    JorTest::ShowMainWindow();
    // The window must be active for the synthetic right click to reach it.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    const QPoint at = MainForm->Client->mapTo(MainForm, QPoint(50, 50));
    QTest::mouseClick(MainForm->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTRY_VERIFY(MainForm->PopupMenu1->isVisible());
    MainForm->PopupMenu1->hide();

    // With no popup installed, a right click still reaches the client as a context menu request,
    // but neither popup opens.
    MainForm->PopupMenu = nullptr;  // as during a run
    JorTest::EventSeen request(MainForm->Client, QEvent::ContextMenu);
    QTest::mouseClick(MainForm->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    // Waits until the request has arrived before checking that no popup is showing.
    QTRY_VERIFY(request.seen());
    QCoreApplication::processEvents();
    QVERIFY(!MainForm->PopupMenu1->isVisible());
    QVERIFY(!MainForm->PopupMenu2->isVisible());
}

void TestMainWindow::exitButtonClosesWindow()
{
    JorTest::ShowMainWindow();
    // The Exit button hides the window; it is shown again before the twin item N70 is tried.
    QTest::mouseClick(MainForm->MainButton6, Qt::LeftButton);
    QVERIFY(!MainForm->isVisible());
    JorTest::ShowMainWindow();
    MainForm->N70->trigger();
    QVERIFY(!MainForm->isVisible());
}


namespace {

// The title and icon of the real message box a command shows, closed with OK.
std::pair<QString, QMessageBox::Icon> BoxOf(const std::function<void()> &command)
{
    // Stays "(no box)" with no icon when the command shows no modal box, so the comparison fails.
    std::pair<QString, QMessageBox::Icon> seen{QStringLiteral("(no box)"), QMessageBox::NoIcon};
    QTimer poll;
    // The command blocks in the box's own event loop, so the poll is started first and runs inside
    // it every 10 ms, reading the box and pressing OK once one appears.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = {box->windowTitle(), box->icon()};
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);
    // Returns only after the box is closed, with the last box seen.
    command();
    return seen;
}

} // namespace

// What the classic program said keeps its confirmation box; what the program
// adds (a refused command, a file or rule it cannot take) is a warning
// titled with the program's name.
void TestMainWindow::messagesOfTheProgramAreWarningsWithItsName()
{
    Life::SetMessageHandler({});
    // The two expected kinds as title and icon, compared whole with what BoxOf saw.
    const auto classic = std::pair{QStringLiteral("Confirm"), QMessageBox::Question};
    const auto added = std::pair{QStringLiteral("JOR Life"), QMessageBox::Warning};
    QCOMPARE(BoxOf([] { MainForm->PasteField1Click(); }), classic);  // no snapshot yet
    QCOMPARE(BoxOf([] { MainForm->CopyasRLE1Click(); }), added);     // no live cells
    JorTest::Cells row;
    // Cells (5, c) with c below both FieldRows + 2 and FieldCols form a line longer than the field
    // has rows, so a quarter turn cannot fit it.
    for (int c = 0; c < Life::Engine.FieldRows + 2 && c < Life::Engine.FieldCols; ++c)
        row.insert({5, c});
    JorTest::PutCells(row);
    QCOMPARE(BoxOf([] { MainForm->Rotateclockwise1Click(); }), added);  // would not fit
    MainForm->ClearField();
    JorTest::PutCells({{20, 20}});
    // A lone cell dies in this first step, so the next step finds no live cells.
    MainForm->Next1Click();  // the generation in which the cell dies
    QCOMPARE(BoxOf([] { MainForm->Next1Click(); }), classic);  // all cells died
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
