// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom window: what it shows around the cell named by the coordinate
// panel, and what presses in it do to the field.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/dialogs/ZoomBox.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/FieldCells.h"
#include "support/Program.h"

#include <QAction>
#include <QTest>
#include <QTimer>

namespace {

QRgb Argb(std::uint32_t programColor) { return Life::ProgramColorToArgb(programColor); }

QRgb ZoomPixel(int x, int y) { return Life::ZoomForm->Picture().pixel(x, y); }

// The colour that fills the whole 18 x 18 square, or 0 when it is not uniform.
QRgb SquareColor(const QRect &square)
{
    const QImage &img = Life::ZoomForm->Picture();
    const QRgb c = img.pixel(square.topLeft());
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (img.pixel(x, y) != c)
                return 0;
    return c;
}

// Runs the Zoom command as the popup menu would, and hands the open window
// to `whileOpen` before closing it. Returns whether the window opened.
bool RunZoom(const std::function<void()> &whileOpen = {}, QAction *item = nullptr)
{
    bool opened = false;
    QTimer::singleShot(0, Life::ZoomForm, [&] {
        opened = Life::ZoomForm->isVisible();
        if (whileOpen)
            whileOpen();
        Life::ZoomForm->close();
    });
    (item ? item : Life::MainForm->Zoom1)->trigger();
    return opened;
}

// The pointer over the main window's field at the cell shown as (col, row), 1-based.
void PointAtShownCell(int col, int row)
{
    Life::ShowPointerCoord((col - 1) * Life::Drawing.CellSize + 5, (row - 1) * Life::Drawing.CellSize + 5);
}

} // namespace

class TestZoom : public QObject
{
    Q_OBJECT

private:
    JorTest::Program *program = nullptr;

private slots:
    void init()
    {
        program = &JorTest::StartProgram();
        JorTest::ShowMainWindow();
    }
    void cleanup() { JorTest::StopProgram(); }

    // The panel and the zoom window name the same cell for any pointer
    // position: at the field's edges, in the 3-pixel band that counts as
    // outside, and below and right of the field.
    void zoomsTheCellThePanelNames_data()
    {
        QTest::addColumn<int>("x"); // -1: the field's pixel width, or height for y
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("col"); // 1-based as shown; 0 for no cell
        QTest::addColumn<int>("row");
        // At the start's cell size of 10.
        QTest::newRow("first cell") << 3 << 3 << 1 << 1;
        QTest::newRow("left band") << 2 << 40 << 0 << 0;
        QTest::newRow("top band") << 40 << 2 << 0 << 0;
        QTest::newRow("last pixel of a cell") << 19 << 29 << 2 << 3;
        QTest::newRow("first pixel of the next") << 20 << 30 << 3 << 4;
        QTest::newRow("right of the field") << -1 << 40 << 0 << 0;
        QTest::newRow("below the field") << 40 << -1 << 0 << 0;
    }
    void zoomsTheCellThePanelNames()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, col);
        QFETCH(int, row);
        QCOMPARE(Life::Drawing.CellSize, 10);
        Life::ShowPointerCoord(x < 0 ? Life::Drawing.FieldPixelWidth : x, y < 0 ? Life::Drawing.FieldPixelHeight : y);
        const QString shown = col ? QStringLiteral("Coord:%1x%2").arg(col).arg(row) : QStringLiteral("Coord:Out");
        QCOMPARE(Life::PanelText(1), shown);
        QCOMPARE(RunZoom(), col != 0);
        if (col) {
            QCOMPARE(Life::Zoom.ZoomCol, col);
            QCOMPARE(Life::Zoom.ZoomRow, row);
        }
    }

    void opensOnTheCellUnderThePointer()
    {
        // A pattern over rows 0 .. 8 and columns 7 .. 15, the cells in full view.
        for (int r = 0; r <= 8; ++r)
            for (int c = 7; c <= 15; ++c)
                Life::Engine.SetCell(r, c, (r * 3 + c) % 4 == 0);
        Life::Engine.SetCell(4, 11, 1);

        PointAtShownCell(12, 5);
        QCOMPARE(Life::PanelText(1), QStringLiteral("Coord:12x5"));
        QSize client;
        QString title;
        QVERIFY(RunZoom([&] {
            client = Life::ZoomForm->size();
            title = Life::ZoomForm->windowTitle();
            // The centre cell fills x = 81 .. 98, y = 81 .. 98.
            QCOMPARE(SquareColor(QRect(81, 81, 18, 18)), Argb(Life::Drawing.CellColor));
            QCOMPARE(ZoomPixel(99, 90), Argb(0));            // black gap right of it
            QCOMPARE(ZoomPixel(90, 99), Argb(0));            // and below it
            QCOMPARE(ZoomPixel(80, 90), Argb(Life::Drawing.LineColor)); // grid line left of it
            QCOMPARE(ZoomPixel(90, 100), Argb(Life::Drawing.LineColor));
            for (int r = 0; r <= 8; ++r)
                for (int c = 7; c <= 15; ++c) {
                    const QRect square(1 + 20 * (c - 7), 1 + 20 * r, 18, 18);
                    QCOMPARE(SquareColor(square),
                             Argb(Life::Engine.GetCell(r, c) ? Life::Drawing.CellColor : Life::Drawing.FieldColor));
                }
            for (int k = 0; k <= 9; ++k) {
                QCOMPARE(ZoomPixel(20 * k, 7), Argb(Life::Drawing.LineColor));
                QCOMPARE(ZoomPixel(7, 20 * k), Argb(Life::Drawing.LineColor));
            }
        }));
        QCOMPARE(client, QSize(181, 181));
        QCOMPARE(title, QStringLiteral("Zooming..."));
    }

    void russianPopupItemZoomsTheSameWay()
    {
        Life::MainForm->Russian1Click();
        Life::Engine.SetCell(4, 11, 1);
        PointAtShownCell(12, 5);
        QCOMPARE(Life::PanelText(1), QString::fromUtf8("Координаты:12x5"));
        QString title;
        QVERIFY(RunZoom([&] {
            title = Life::ZoomForm->windowTitle();
            QCOMPARE(SquareColor(QRect(81, 81, 18, 18)), Argb(Life::Drawing.CellColor));
        }, Life::MainForm->N62));
        QCOMPARE(title, QString::fromUtf8("Увеличение..."));
        Life::MainForm->English1Click();
    }

    void opensAtItsFirstSizeEachTime()
    {
        PointAtShownCell(3, 3);
        QVERIFY(RunZoom([] { Life::ZoomForm->resize(400, 300); }));
        QVERIFY(RunZoom([] { QCOMPARE(Life::ZoomForm->size(), QSize(181, 181)); }));
    }

    void opensNothingWithoutACell()
    {
        Life::SetPanelText(1, QStringLiteral("Coord:")); // the design text

        QVERIFY(!RunZoom());
        Life::ShowPointerOut();
        QCOMPARE(Life::PanelText(1), QStringLiteral("Coord:Out"));
        QVERIFY(!RunZoom());
        QVERIFY(program->messages.isEmpty());
    }

    void showsTheMarginBesideTheLeftEdge()
    {
        // Left margin cells of row 4, and the bits a column further left
        // would share with the row above: those must not show.
        Life::Engine.SetCell(4, -1, 1);
        Life::Engine.SetCell(4, -4, 1);
        Life::Engine.SetCell(3, Life::Engine.FieldCols + 11, 1); // the bit of (4, -5)
        PointAtShownCell(1, 5);
        QVERIFY(RunZoom([] {
            const auto square = [](int r, int c) { return TZoomForm::CellSquare(r, c); };
            QCOMPARE(SquareColor(square(4, -1)), Argb(Life::Drawing.CellColor));
            QCOMPARE(SquareColor(square(4, -2)), Argb(Life::Drawing.FieldColor));
            QCOMPARE(SquareColor(square(4, -4)), Argb(Life::Drawing.CellColor));
            Life::ZoomForm->resize(401, 181); // reaches column -10
            QCOMPARE(SquareColor(square(4, -4)), Argb(Life::Drawing.CellColor));
            QCOMPARE(SquareColor(square(4, -5)), Argb(Life::Drawing.FieldColor));
        }));
    }

    void leftPressInDotModeTogglesTheCentreInBothWindows()
    {
        Life::MainForm->Dotmode1Click();
        PointAtShownCell(12, 5);
        QVERIFY(RunZoom([] {
            for (int round = 0; round < 2; ++round) {
                const bool alive = round == 0;
                QTest::mouseClick(Life::ZoomForm, Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
                QCOMPARE(Life::Engine.GetCell(4, 11), alive ? 1 : 0);
                const QRgb want = Argb(alive ? Life::Drawing.CellColor : Life::Drawing.FieldColor);
                QCOMPARE(SquareColor(QRect(81, 81, 18, 18)), want);
                QCOMPARE(JorTest::CellPixel(11, 4), want);
            }
        }));
    }

    void drawingModeSquareShowsTheToggleUntilTheNextPaint()
    {
        // Drawing mode keeps a live cell alive; the zoomed square shows it
        // toggled until the window is painted again.
        Life::Engine.SetCell(4, 11, 1);
        PointAtShownCell(12, 5);
        QVERIFY(RunZoom([] {
            const QRect centre(81, 81, 18, 18);
            QCOMPARE(SquareColor(centre), Argb(Life::Drawing.CellColor));
            QTest::mouseClick(Life::ZoomForm, Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
            QCOMPARE(Life::Engine.GetCell(4, 11), 1);
            QCOMPARE(SquareColor(centre), Argb(Life::Drawing.FieldColor));
            QCoreApplication::processEvents();
            QCOMPARE(SquareColor(centre), Argb(Life::Drawing.FieldColor)); // its own paint keeps it
            Life::ZoomForm->repaint();
            QCOMPARE(SquareColor(centre), Argb(Life::Drawing.CellColor));
        }));
    }

    void pressHitAreaIsShiftedTwoPixels_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("dcol");
        QTest::newRow("left edge of the band") << 82 << 0;
        QTest::newRow("right edge of the band") << 101 << 0;
        QTest::newRow("one left") << 81 << -1;
        QTest::newRow("one right") << 102 << 1;
    }
    void pressHitAreaIsShiftedTwoPixels()
    {
        QFETCH(int, x);
        QFETCH(int, dcol);
        Life::MainForm->Dotmode1Click();
        PointAtShownCell(12, 5);
        QVERIFY(RunZoom([&] {
            Life::ZoomForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, x, 90);
            QCOMPARE(Life::Engine.GetCell(4, 11 + dcol), 1);
            QVERIFY(!Life::Engine.PlaneEmpty());
        }));
    }

    void rightAndMiddlePressesChangeNothing()
    {
        Life::Engine.SetCell(4, 11, 1);
        PointAtShownCell(12, 5);
        QVERIFY(RunZoom([] {
            const QImage before = Life::ZoomForm->Picture();
            const Life::Matr plane = Life::Engine.CurrentPlane;
            for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
                QTest::mouseClick(Life::ZoomForm, b, Qt::NoModifier, QPoint(90, 90));
                QTest::mouseClick(Life::ZoomForm, b, Qt::NoModifier, QPoint(70, 110));
            }
            QCOMPARE(Life::ZoomForm->Picture(), before);
            QVERIFY(Life::Engine.CurrentPlane == plane);
        }));
    }

    void pressOnAMarginCellLeavesTheFieldAlone()
    {
        // The main window would take a position left of the field for its
        // first column.
        Life::MainForm->Dotmode1Click();
        PointAtShownCell(1, 5);
        QVERIFY(RunZoom([] {
            const QRect margin = TZoomForm::CellSquare(4, -1);
            Life::ZoomForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, margin.center().x(),
                                          margin.center().y());
            QCOMPARE(SquareColor(margin), Argb(Life::Drawing.CellColor)); // shown toggled
            QVERIFY(Life::Engine.PlaneEmpty());
        }));
    }

    void maximisingKeepsTheCentre()
    {
        Life::Engine.SetCell(10, 20, 1);
        Life::Engine.SetCell(10, 35, 1); // 15 columns right: outside the 181-pixel window
        PointAtShownCell(21, 11);
        QVERIFY(RunZoom([] {
            Life::ZoomForm->showMaximized();
            QTRY_VERIFY(Life::ZoomForm->width() > 600);
            const QSize s = Life::ZoomForm->size();
            QCOMPARE(Life::ZoomForm->Picture().size(), s);
            const int cx = s.width() / 2, cy = s.height() / 2;
            QCOMPARE(SquareColor(QRect(cx - 9, cy - 9, 18, 18)), Argb(Life::Drawing.CellColor));
            QCOMPARE(SquareColor(QRect(cx - 9 + 300, cy - 9, 18, 18)), Argb(Life::Drawing.CellColor));
            QCOMPARE(SquareColor(QRect(cx - 9 + 20, cy - 9, 18, 18)), Argb(Life::Drawing.FieldColor));
        }));
        // The next opening is back at 181 x 181, not maximised.
        QVERIFY(RunZoom([] {
            QVERIFY(!Life::ZoomForm->isMaximized());
            QCOMPARE(Life::ZoomForm->size(), QSize(181, 181));
        }));
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
