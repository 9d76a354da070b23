// SPDX-License-Identifier: GPL-3.0-or-later
// The step's painting in the real main window: each changed cell exactly as
// a single-cell paint would leave it and nothing else touched, and the screen
// asked for the changed parts of the field only, yet shown all of them.
#include "support/FieldCells.h"
#include "support/Program.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/widgets/FieldCanvas.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"

#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace JorTest;

namespace {

TMainForm *Form() { return Life::MainForm; }

int BitOf(const Life::Matr &plane, int row, int col)
{
    const std::int64_t bit = Life::Engine.CellBit(row, col);
    return (plane[std::size_t(bit >> 3)] >> (bit & 7)) & 1;
}

QRect FieldPixels() { return QRect(0, 0, Life::Drawing.FieldPixelWidth + 1, Life::Drawing.FieldPixelHeight + 1); }

// What the screen holds of the client area: the window's flushed pixels,
// not a fresh paint as QWidget::grab would make.
QImage OnScreen()
{
    const QPoint at = Form()->Client->mapTo(Form(), QPoint(0, 0));
    const QImage window = Form()->screen()->grabWindow(Form()->winId()).toImage();
    return window.copy(QRect(at, Form()->Client->size())).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestFieldPaint : public QObject
{
    Q_OBJECT

    int savedCellSize = 0;

private slots:
    void init()
    {
        StartProgram();
        ShowMainWindow();
        savedCellSize = Life::Drawing.CellSize;
    }
    void cleanup()
    {
        Life::Drawing.CellSize = std::uint8_t(savedCellSize);
        StopProgram();
    }

    void changedCellsPaintedAsSingleCellPaints_data();
    void changedCellsPaintedAsSingleCellPaints();
    void screenIsAskedForTheChangedCellsOnlyAndShowsThem();
};

void TestFieldPaint::changedCellsPaintedAsSingleCellPaints_data()
{
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<bool>("clear");
    // All but the largest give rows of more than one 64-cell word, the
    // last one partial.
    QTest::newRow("step, one pixel") << 2 << false;
    QTest::newRow("step, two by two") << 3 << false;
    QTest::newRow("step, default") << 10 << false;
    QTest::newRow("step, largest") << 23 << false;
    QTest::newRow("clear, one pixel") << 2 << true;
    QTest::newRow("clear, default") << 10 << true;
}

void TestFieldPaint::changedCellsPaintedAsSingleCellPaints()
{
    QFETCH(int, cellSize);
    QFETCH(bool, clear);
    Life::Drawing.CellSize = std::uint8_t(cellSize);
    Life::SetUpField();

    PutCells(RandomSoup(quint32(cellSize)));
    // A marking rectangle left on the picture: the cells that stay as they
    // are keep its dots.
    Form()->Canvas->DrawFocusRect(5, 5, Life::Drawing.FieldPixelWidth - 7, Life::Drawing.FieldPixelHeight - 3);
    const QImage before = Form()->FieldImage.copy();
    const Life::Matr old = Life::Engine.CurrentPlane;

    if (clear) {
        Form()->ClearField();
    } else {
        Form()->MainButton5Click();
        QCOMPARE(Life::Engine.Generation, 2);
    }
    const QImage stepped = Form()->FieldImage.copy();

    // The same changes painted one cell at a time on the old picture.
    Form()->FieldImage = before;
    int changed = 0;
    for (int row = 0; row < Life::Engine.FieldRows; ++row)
        for (int col = 0; col < Life::Engine.FieldCols; ++col) {
            const int now = Life::Engine.GetCell(row, col);
            if (now == BitOf(old, row, col))
                continue;
            ++changed;
            if (now)
                Life::PaintLiveCell(col, row);
            else
                Life::PaintDeadCell(col, row);
        }
    QVERIFY(changed > 100);
    QVERIFY(stepped == Form()->FieldImage);
}

void TestFieldPaint::screenIsAskedForTheChangedCellsOnlyAndShowsThem()
{
    // Blinkers in opposite corners: one bounding rectangle would be the field.
    const int lastRow = Life::Engine.FieldRows - 1, lastCol = Life::Engine.FieldCols - 1;
    PutCells({{1, 0}, {1, 1}, {1, 2}, {lastRow - 1, lastCol - 2}, {lastRow - 1, lastCol - 1},
              {lastRow - 1, lastCol}});
    QTRY_COMPARE(OnScreen().copy(FieldPixels()), Form()->FieldImage.copy(FieldPixels()));

    const Life::Matr old = Life::Engine.CurrentPlane;
    Form()->MainButton5Click();
    const QRegion asked = Form()->Canvas->UnshownRegion();
    for (int row = 0; row < Life::Engine.FieldRows; ++row)
        for (int col = 0; col < Life::Engine.FieldCols; ++col)
            if (Life::Engine.GetCell(row, col) != BitOf(old, row, col))
                QVERIFY(asked.contains(Life::CellRect(col, row)));
    qint64 area = 0;
    for (const QRect &r : asked)
        area += qint64(r.width()) * r.height();
    QVERIFY2(area * 20 < qint64(Life::Drawing.FieldPixelWidth) * Life::Drawing.FieldPixelHeight,
             qPrintable(QStringLiteral("%1 pixels asked for").arg(area)));

    QTRY_COMPARE(OnScreen().copy(FieldPixels()), Form()->FieldImage.copy(FieldPixels()));
    QVERIFY(Form()->Canvas->UnshownRegion().isEmpty());
}

QTEST_MAIN(TestFieldPaint)
#include "tst_fieldpaint.moc"
