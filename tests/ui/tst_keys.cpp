// SPDX-License-Identifier: GPL-3.0-or-later
// Shift + arrow on the main window: the population moves one cell, painted
// as it moves, and is refused when a live cell would leave the field.
#include "support/FieldCells.h"
#include "support/Program.h"
#include "tests/support/ProgramTest.h"

#include "ui/mainwindow/FieldArea.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"

#include <QApplication>
#include <QTest>

using namespace JorTest;

namespace {

TMainForm *Form() { return Life::MainForm; }

// Keys go to the field widget Client, which the first test shows holds the focus at start.
void Key(Qt::Key key, Qt::KeyboardModifiers keys)
{
    QTest::keyClick(Form()->Client, key, keys);
}

} // namespace

class TestKeys : public JorTest::ProgramTest
{
    Q_OBJECT
public:
    TestKeys() : ProgramTest(true) {}

private slots:
    void theFieldHasTheFocusAtStart();
    void arrowsWithShiftMoveThePopulation_data();
    void arrowsWithShiftMoveThePopulation();
    void refusedWhenALiveCellWouldLeaveTheField();
    void marginCellsNeitherMoveNorBlock();
    void aShiftDuringARunMovesTheFieldAndTheRunGoesOn();
};

// Not a button: Space would press it.
void TestKeys::theFieldHasTheFocusAtStart()
{
    Form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form()->Client));
}

// Shift+Up moves the population down a row and Shift+Left moves it right a column, so each delta
// is the opposite of the arrow's direction. Shift together with Ctrl or Alt still moves; a key
// without Shift, or one that is not an arrow, leaves the cells where they are.
void TestKeys::arrowsWithShiftMoveThePopulation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("dRow");
    QTest::addColumn<int>("dCol");
    const int shift = Qt::ShiftModifier;
    QTest::newRow("glider down a row with Shift+Up") << int(Qt::Key_Up) << shift << 1 << 0;
    QTest::newRow("Shift+Down") << int(Qt::Key_Down) << shift << -1 << 0;
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << shift << 0 << 1;
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << 0 << -1;
    QTest::newRow("Shift+Ctrl+Left") << int(Qt::Key_Left) << int(shift | Qt::ControlModifier) << 0 << 1;
    QTest::newRow("Shift+Alt+Up") << int(Qt::Key_Up) << int(shift | Qt::AltModifier) << 1 << 0;
    QTest::newRow("without Shift") << int(Qt::Key_Up) << 0 << 0 << 0;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Left) << int(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("another key") << int(Qt::Key_A) << shift << 0 << 0;
}

void TestKeys::arrowsWithShiftMoveThePopulation()
{
    QFETCH(int, key);
    QFETCH(int, keys);
    QFETCH(int, dRow);
    QFETCH(int, dCol);
    const Cells glider = {{5, 2}, {6, 3}, {7, 1}, {7, 2}, {7, 3}}; // rows 5 to 7
    PutCells(glider);
    // The generation is set to a known value so that the check below shows a move does not count
    // as a generation.
    Life::Engine.Generation = 9;
    Key(Qt::Key(key), Qt::KeyboardModifiers(keys));
    QCOMPARE(LiveCells(), Moved(glider, dRow, dCol));
    QCOMPARE(CellsShownWrong(), 0);
    QCOMPARE(Life::Engine.Generation, 9);
}

void TestKeys::refusedWhenALiveCellWouldLeaveTheField()
{
    const int last = Life::Engine.FieldCols - 1;
    const Cells cells = {{3, last}, {4, 5}};
    PutCells(cells);
    // Shift+Left adds one to each column, which would push the cell in the last column off the
    // field. So nothing moves, and the picture must still be current.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(LiveCells(), cells);
    QVERIFY(PictureIsFresh());
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right subtracts one from each column, giving (3, last-1) and (4, 4).
    QCOMPARE(LiveCells(), Moved(cells, 0, -1));

    // Down moves up until a cell reaches the top row.
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Down, Qt::ShiftModifier);
    // The cell on row 3 reaches row 0 after three moves, and the remaining three are refused. So
    // the total is three rows up, on top of the earlier column shift.
    QCOMPARE(LiveCells(), Moved(cells, -3, -1));
    QCOMPARE(CellsShownWrong(), 0);
}

void TestKeys::marginCellsNeitherMoveNorBlock()
{
    const Cells visible = {{4, 4}};
    // These cells lie outside 0..FieldRows-1 or 0..FieldCols-1. LiveCells() is expected to list
    // only the visible cell, so it counts only cells inside the field.
    const Cells margin = {{3, Life::Engine.FieldCols}, {-1, 4}, {Life::Engine.FieldRows + 2, 2}, {2, -2}};
    PutCells(visible);
    PutCells(margin);
    // Left, Up, Right and Down cancel out, so (4,4) ends where it began.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
        Key(key, Qt::ShiftModifier);
    QCOMPARE(LiveCells(), visible);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    // The cell at (3, FieldCols) sits beyond the last column, yet this Shift+Left still goes
    // through, so margin cells do not block a move.
    QCOMPARE(LiveCells(), Moved(visible, 0, 1));
    for (auto [row, col] : margin)
        QCOMPARE(Life::Engine.GetCell(row, col), 1);
    QCOMPARE(CellsShownWrong(), 0);
}

void TestKeys::aShiftDuringARunMovesTheFieldAndTheRunGoesOn()
{
    const Cells blinker = {{10, 10}, {10, 11}, {10, 12}};
    PutCells(blinker);
    Form()->Slowest1Click();
    Form()->MainButton1Click();
    Key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(LiveCells(), Moved(blinker, 0, -1));
    // The timer must still be enabled, so the key press inside the run did not stop it.
    QVERIFY(Form()->Timer1->Enabled());

    Form()->Fastest1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 2, 5000);
    Form()->MainButton2Click();
    const Cells vertical = {{9, 10}, {10, 10}, {11, 10}};
    // The shifted blinker lies on (10,9) to (10,11), and it is vertical through (9,10) to (11,10)
    // after an even number of generations. After an odd number it is back to horizontal.
    QCOMPARE(LiveCells(), Life::Engine.Generation % 2 ? Moved(blinker, 0, -1) : vertical);
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
