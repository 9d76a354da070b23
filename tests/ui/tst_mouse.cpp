// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse editing on the main window's field: the press mapping, the modes and
// their modifier shortcuts, drags, the marking rectangle and Delete.
#include "support/FieldCells.h"
#include "support/Program.h"
#include "tests/support/ProgramTest.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/FieldArea.h"
#include "core/editing/EditState.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace JorTest;

namespace {

TMainForm *Form() { return Life::MainForm; }

void Press(QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(Form()->Client, button, keys, p);
    QTest::mouseRelease(Form()->Client, button, keys, p);
}

// A move with the buttons and keys given, sent as the window system would.
void Move(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = {})
{
    QMouseEvent e(QEvent::MouseMove, p, Form()->Client->mapToGlobal(p), Qt::NoButton, buttons, keys);
    QApplication::sendEvent(Form()->Client, &e);
}

void Drag(const QList<QPoint> &path, Qt::KeyboardModifiers keys = {})
{
    QTest::mousePress(Form()->Client, Qt::LeftButton, keys, path.first());
    for (const QPoint &p : path.mid(1))
        Move(p, Qt::LeftButton, keys);
    QTest::mouseRelease(Form()->Client, Qt::LeftButton, keys, path.last());
}

// The commands a press turns on or off, in both languages, and the View
// menus, which go the other way.
bool EditCommandsEnabled(bool on)
{
    TMainForm *f = Form();
    for (QAction *a : {f->Go1, f->N7, f->StartProcess1, f->N44, f->Clear1, f->N12, f->Custom1,
                       f->N10, f->Next1, f->N9, f->Save2, f->N68})
        if (a->isEnabled() != on)
            return false;
    for (QPushButton *b : {f->MainButton1, f->MainButton3, f->MainButton4, f->MainButton5})
        if (b->isEnabled() != on)
            return false;
    return f->View1->isEnabled() != on && f->N16->isEnabled() != on;
}

using ModeCommand = void (TMainForm::*)();

} // namespace

class TestMouse : public JorTest::ProgramTest
{
    Q_OBJECT
public:
    TestMouse() : ProgramTest(true) {}

private slots:
    void pressMapsWithTheTwoPixelOffset_data();
    void pressMapsWithTheTwoPixelOffset();
    void coordinatePanelFollowsThePointer();
    void modifierKeysInEachMode_data();
    void modifierKeysInEachMode();
    void dragsRepeatDrawingAndErasingOnly();
    void fastDragsDrawAndEraseEveryCellOnTheLine();
    void pressesAndDragsDuringARunChangeNothing();
    void pressRefreshesCommandsAndTakesTheFocus();
    void modeCommandsShowTheModeInBothMenus();
    void markingRectangleIsInvertedAndRemovedByTheNextPress();
    void redrawForgetsTheRectangle();
    void cellsPaintedOverTheRectangleLeaveNoStrayOutline();
    void deleteKillsTheMarkedCells();
    void exposureKeepsTheRectangleForDelete();
};

void TestMouse::pressMapsWithTheTwoPixelOffset_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("column"); // -1: the press is ignored
    QTest::newRow("first interior pixel of column 1") << 11 << 0;
    QTest::newRow("two pixels in") << 12 << 1;
    QTest::newRow("right border line") << -1 << -2;
    QTest::newRow("one pixel beyond") << -2 << -1;
}

void TestMouse::pressMapsWithTheTwoPixelOffset()
{
    QFETCH(int, x);
    QFETCH(int, column);
    QCOMPARE(int(Life::Drawing.CellSize), 10);
    const int width = Life::Drawing.FieldPixelWidth;
    if (x == -1)
        x = width; // the border line belongs to the last column
    else if (x == -2)
        x = width + 1;
    if (column == -2)
        column = Life::Engine.FieldCols - 1;
    QVERIFY(x < Form()->Client->width());

    Press(QPoint(x, 25));
    if (column < 0) {
        QVERIFY(LiveCells().empty());
        QVERIFY(!Form()->MainButton1->isEnabled());
    } else {
        QCOMPARE(LiveCells(), (Cells{{2, column}}));
        QCOMPARE(CellsShownWrong(), 0);
    }
}

void TestMouse::coordinatePanelFollowsThePointer()
{
    struct Case { QPoint at; const char *text; };
    const Case cases[] = {
        {{11, 25}, "Coord:2x3"}, {{12, 25}, "Coord:2x3"}, {{2, 25}, "Coord:Out"},
        {{3, 25}, "Coord:1x3"},  {{25, 2}, "Coord:Out"},
    };
    for (const Case &c : cases) {
        Move(c.at, Qt::NoButton);
        QCOMPARE(Life::PanelText(1), QString::fromLatin1(c.text));
    }
    Move(QPoint(Life::Drawing.FieldPixelWidth, 25), Qt::LeftButton); // on the border: out, no edit
    QCOMPARE(Life::PanelText(1), QStringLiteral("Coord:Out"));
    QVERIFY(LiveCells().empty());
}

void TestMouse::modifierKeysInEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("keys");
    QTest::addColumn<bool>("aliveBefore");
    QTest::addColumn<bool>("aliveAfter");
    QTest::addColumn<bool>("marks");
    const int none = 0, shift = Qt::ShiftModifier, alt = Qt::AltModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("drawing") << 1 << none << false << true << false;
    QTest::newRow("dot on a dead cell") << 2 << none << false << true << false;
    QTest::newRow("dot on a live cell") << 2 << none << true << false << false;
    QTest::newRow("erase") << 4 << none << true << false << false;
    QTest::newRow("marking") << 3 << none << true << true << true;
    QTest::newRow("Ctrl in the erase mode draws") << 4 << ctrl << false << true << false;
    QTest::newRow("Alt in the drawing mode draws") << 1 << alt << false << true << false;
    QTest::newRow("Alt in the dot mode erases") << 2 << alt << true << false << false;
    QTest::newRow("Shift in the dot mode marks") << 2 << shift << false << false << true;
    QTest::newRow("Ctrl in the marking mode draws") << 3 << ctrl << false << true << false;
    QTest::newRow("Shift in the erase mode erases") << 4 << shift << true << false << false;
}

void TestMouse::modifierKeysInEachMode()
{
    QFETCH(int, mode);
    QFETCH(int, keys);
    QFETCH(bool, aliveBefore);
    QFETCH(bool, aliveAfter);
    QFETCH(bool, marks);
    const ModeCommand commands[] = {nullptr, &TMainForm::Drawingmode1Click, &TMainForm::Dotmode1Click,
                                    &TMainForm::Markingmode1Click, &TMainForm::Erasemode1Click};
    (Form()->*commands[mode])();
    if (aliveBefore)
        PutCells({{4, 6}});
    Press(CellCenter(6, 4), Qt::KeyboardModifiers(keys));
    QCOMPARE(Life::Engine.GetCell(4, 6), int(aliveAfter));
    QCOMPARE(Form()->MarkShown(), marks);
    if (!marks)
        QCOMPARE(CellsShownWrong(), 0);
}

void TestMouse::dragsRepeatDrawingAndErasingOnly()
{
    const QList<QPoint> path = {CellCenter(2, 3), CellCenter(3, 3), CellCenter(4, 3), CellCenter(5, 3)};
    const Cells row = {{3, 2}, {3, 3}, {3, 4}, {3, 5}};

    Form()->Dotmode1Click();
    Drag(path);
    QCOMPARE(LiveCells(), (Cells{{3, 2}})); // only the press toggles

    Form()->Erasemode1Click();
    Drag(path, Qt::ControlModifier); // Ctrl draws in every mode
    QCOMPARE(LiveCells(), row);

    Form()->Dotmode1Click();
    Drag(path, Qt::AltModifier);
    QVERIFY(LiveCells().empty());

    Form()->Drawingmode1Click();
    Drag(path, Qt::AltModifier); // but the drawing mode wins over Alt
    QCOMPARE(LiveCells(), row);
    QCOMPARE(CellsShownWrong(), 0);
}

// Points reported cells apart: the cells the pointer crossed between them
// are drawn (or erased) too, but no line joins points on either side of a
// trip off the field.
void TestMouse::fastDragsDrawAndEraseEveryCellOnTheLine()
{
    Form()->Drawingmode1Click();
    Drag({CellCenter(2, 3), CellCenter(22, 13), CellCenter(22, 30)});
    const Cells drawn = LiveCells();
    for (int col = 2; col <= 22; ++col) { // one or two cells in each column of the slope
        const int row = 3 + (col - 2) / 2;
        QVERIFY2(drawn.count({row, col}) || drawn.count({row + 1, col}), qPrintable(QString::number(col)));
    }
    for (int row = 13; row <= 30; ++row)
        QVERIFY(drawn.count({row, 22}));
    for (const auto &[row, col] : drawn) // and nothing off the line
        QVERIFY(col == 22 ? row >= 13 && row <= 30 : std::abs(2 * (row - 3) - (col - 2)) <= 2);
    QCOMPARE(CellsShownWrong(), 0);

    Form()->Erasemode1Click();
    Drag({CellCenter(2, 3), CellCenter(22, 13), CellCenter(22, 30)});
    QVERIFY(LiveCells().empty());

    Form()->Drawingmode1Click();
    QTest::mousePress(Form()->Client, Qt::LeftButton, {}, CellCenter(2, 3));
    Move(QPoint(-20, -20), Qt::LeftButton);
    Move(CellCenter(2, 20), Qt::LeftButton);
    QTest::mouseRelease(Form()->Client, Qt::LeftButton, {}, CellCenter(2, 20));
    QCOMPARE(LiveCells(), (Cells{{3, 2}, {20, 2}}));
}

void TestMouse::pressesAndDragsDuringARunChangeNothing()
{
    const Cells blinker = {{10, 10}, {10, 11}, {10, 12}};
    PutCells(blinker);
    Form()->Slowest1Click();
    Form()->MainButton1Click();
    Form()->MainButton2->setFocus();
    Press(CellCenter(3, 3));
    Drag({CellCenter(4, 4), CellCenter(5, 4)});
    Form()->Erasemode1Click(); // a mode change works during a run
    Press(CellCenter(10, 10));
    QCOMPARE(LiveCells(), blinker);
    QVERIFY(!Form()->MainButton1->isEnabled());
    QVERIFY(Form()->focusWidget() != Form()->Client);
    Form()->MainButton2Click();
}

void TestMouse::pressRefreshesCommandsAndTakesTheFocus()
{
    Form()->MainButton6->setFocus();
    Press(CellCenter(5, 5));
    QVERIFY(EditCommandsEnabled(true));
    QCOMPARE(Form()->focusWidget(), static_cast<QWidget *>(Form()->Client));

    Form()->Erasemode1Click();
    Press(CellCenter(5, 5));
    QVERIFY(EditCommandsEnabled(false));

    // A right press changes no cell but still reads the field: a cell put
    // there behind the commands' back enables them.
    Life::Engine.SetCell(-2, 3, 1);
    Form()->MainButton6->setFocus();
    Press(CellCenter(8, 8), {}, Qt::RightButton);
    QVERIFY(LiveCells().empty());
    QVERIFY(EditCommandsEnabled(true));
    QCOMPARE(Form()->focusWidget(), static_cast<QWidget *>(Form()->Client));
}

void TestMouse::modeCommandsShowTheModeInBothMenus()
{
    TMainForm *f = Form();
    struct Mode { ModeCommand command; int editMode; };
    const Mode modes[] = {{&TMainForm::N21Click, 2}, {&TMainForm::Erasemode1Click, 4},
                          {&TMainForm::N22Click, 3}, {&TMainForm::Drawingmode1Click, 1}};
    QAction *const english[] = {nullptr, f->Drawingmode1, f->Dotmode1, f->Markingmode1, f->Erasemode1};
    QAction *const russian[] = {nullptr, f->N20, f->N21, f->N22, f->N24};
    for (const Mode &m : modes) {
        (f->*m.command)();
        QCOMPARE(Life::Editing.EditMode, m.editMode);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(english[i]->isEnabled(), i != m.editMode);
            QCOMPARE(russian[i]->isEnabled(), i != m.editMode);
        }
        QCOMPARE(f->Delete1->isEnabled(), m.editMode == 3);
        QCOMPARE(f->N25->isEnabled(), m.editMode == 3);
    }
}

void TestMouse::markingRectangleIsInvertedAndRemovedByTheNextPress()
{
    Form()->Markingmode1Click();
    PutCells({{2, 2}, {5, 5}});
    const QImage before = Form()->FieldImage.copy();
    Drag({QPoint(64, 48), QPoint(40, 40), QPoint(24, 20)}); // up and left of the press
    QImage &image = Form()->FieldImage;
    QVERIFY(!Form()->MarkDragging());
    QVERIFY(Form()->MarkShown());
    // The outline of 24 .. 63 x 20 .. 47: every other pixel inverted.
    QCOMPARE(image.pixel(24, 20) ^ before.pixel(24, 20), 0x00FFFFFFu);
    QCOMPARE(image.pixel(63, 47) ^ before.pixel(63, 47), 0x00FFFFFFu);
    QCOMPARE(image.pixel(25, 20), before.pixel(25, 20));
    QCOMPARE(image.pixel(64, 48), before.pixel(64, 48));
    QCOMPARE(image.pixel(40, 30), before.pixel(40, 30));
    QCOMPARE(LiveCells(), (Cells{{2, 2}, {5, 5}}));

    Press(QPoint(100, 100)); // removes the old one; the new one is empty yet
    QVERIFY(image == before);
}

void TestMouse::redrawForgetsTheRectangle()
{
    Form()->Markingmode1Click();
    PutCells({{3, 3}});
    Drag({QPoint(15, 15), QPoint(55, 45)});
    Form()->Refresh1Click();
    QVERIFY(!Form()->MarkShown());
    Press(QPoint(80, 80)); // no stray outline where the old one was
    QVERIFY(PictureIsFresh());

    // A redraw in the middle of a drag keeps the rectangle being dragged.
    QTest::mousePress(Form()->Client, Qt::LeftButton, {}, QPoint(15, 15));
    Move(QPoint(55, 45), Qt::LeftButton);
    Life::RedrawField();
    Move(QPoint(65, 55), Qt::LeftButton);
    QTest::mouseRelease(Form()->Client, Qt::LeftButton, {}, QPoint(65, 55));
    QVERIFY(Form()->MarkShown());
    Press(QPoint(200, 200));
    QVERIFY(PictureIsFresh());
}

void TestMouse::cellsPaintedOverTheRectangleLeaveNoStrayOutline()
{
    Form()->Markingmode1Click();
    Drag({QPoint(15, 15), QPoint(55, 45)});
    // The mode changes, the rectangle stays; a cell on its outline is drawn
    // and one is erased again, each painting over the outline's pixels.
    Form()->Drawingmode1Click();
    Press(CellCenter(1, 1));
    Press(CellCenter(5, 4));
    Form()->Erasemode1Click();
    Press(CellCenter(5, 4));
    Form()->Markingmode1Click();
    Press(QPoint(200, 200));
    QVERIFY(PictureIsFresh());
    QCOMPARE(LiveCells(), (Cells{{1, 1}}));
}

void TestMouse::deleteKillsTheMarkedCells()
{
    const Cells inside = {{2, 2}, {3, 4}}, outside = {{2, 6}, {8, 8}, {-2, 3}};
    PutCells(inside);
    PutCells(outside);
    Form()->Delete1Click(); // not in the marking mode: nothing
    Form()->N25Click();
    QCOMPARE(LiveCells().size(), 4u);

    Form()->Markingmode1Click();
    // Pixels 15 .. 44 x 15 .. 39: squares of columns 1 .. 4, rows 1 .. 3.
    Drag({QPoint(15, 15), QPoint(45, 40)});
    Form()->N25Click();
    QCOMPARE(LiveCells(), (Cells{{2, 6}, {8, 8}}));
    QCOMPARE(Life::Engine.GetCell(-2, 3), 1);
    QVERIFY(!Form()->MarkShown());
    QVERIFY(PictureIsFresh()); // the rectangle went with the redraw
    QVERIFY(EditCommandsEnabled(true));

    Drag({QPoint(5, 5), QPoint(100, 100)});
    Form()->Delete1Click();
    Life::Engine.SetCell(-2, 3, 0);
    Form()->Drawingmode1Click();
    Form()->Markingmode1Click();
    Drag({QPoint(5, 5), QPoint(5, 5)});
    Form()->Delete1Click(); // an empty rectangle covers nothing
    QVERIFY(EditCommandsEnabled(false));
    QCOMPARE(Form()->focusWidget(), static_cast<QWidget *>(Form()->Client));
}

// A menu closing over the field makes the window system ask the window to
// paint what lay beneath it again. That repaint copies the picture back,
// rectangle included, and Delete still acts on the rectangle.
void TestMouse::exposureKeepsTheRectangleForDelete()
{
    TMainForm *f = Form();
    PutCells({{2, 2}, {3, 4}, {8, 8}});
    f->Markingmode1Click();
    Drag({QPoint(15, 15), QPoint(45, 40)});
    QVERIFY(f->MarkShown());
    QCoreApplication::processEvents();
    const QImage marked = f->Client->grab().toImage();
    QCOMPARE(marked.pixel(15, 15) | 0xFF000000u, 0xFFFFFFFFu); // the outline, inverted black

    // The popup menu opened over the rectangle and closed again. The
    // offscreen platform sends no exposure to the window beneath a closed
    // popup; the X server does, for the area the menu covered, and Qt hands
    // it to the window's handle as the expose event given here.
    f->PopupMenu1->popup(f->Client->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(f->PopupMenu1->isVisible());
    const QRect covered(f->mapFromGlobal(f->PopupMenu1->geometry().topLeft()),
                        f->PopupMenu1->size());
    f->PopupMenu1->close();
    QExposeEvent uncovered{QRegion(covered)};
    QCoreApplication::sendEvent(f->windowHandle(), &uncovered);
    QCoreApplication::processEvents();
    QVERIFY(f->MarkShown());
    QCOMPARE(f->Client->grab().toImage(), marked);

    // Minimised and restored: the window system shows the window again.
    f->showMinimized();
    QCoreApplication::processEvents();
    f->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    QVERIFY(f->MarkShown());
    QCOMPARE(f->Client->grab().toImage(), marked);

    f->Delete1->trigger();
    QCOMPARE(LiveCells(), (Cells{{8, 8}}));
    QVERIFY(!f->MarkShown());
    QVERIFY(PictureIsFresh());
}

QTEST_MAIN(TestMouse)
#include "tst_mouse.moc"
