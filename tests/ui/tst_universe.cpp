// SPDX-License-Identifier: GPL-3.0-or-later
// The universe in the main window: switching keeps the cells that fit; the
// wheel zooms around the pointer; drawing, marking, Delete, paste and undo
// at three scales act on the cells the picture shows there; the picture at
// every scale is the view of the plane; pan, fit and middle.
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/program/ProgramState.h"
#include "ui/widgets/IdleTimer.h"
#include "core/display/ColorPack.h"
#include "core/display/UniverseView.h"
#include "core/editing/EditState.h"
#include "tests/support/CellSets.h"
#include "support/FieldCells.h"
#include "support/Program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <sys/resource.h>

using Life::MainForm;
using Life::Universe;
using JorTest::Cells;

namespace {

JorTest::Program *program = nullptr;

Life::TUniverseSetting Sized(std::uint32_t cols, std::uint32_t rows, bool wrap = false)
{
    return Life::TUniverseSetting{true, cols, rows, wrap};
}

// The pixel in the middle of what a cell covers in the view.
QPoint PixelOf(std::int64_t col, std::int64_t row)
{
    const Life::TUniverseView &v = Universe.View;
    std::int64_t x0, x1, y0, y1;
    Life::CellToPixels(v, v.OriginCol, col, x0, x1);
    Life::CellToPixels(v, v.OriginRow, row, y0, y1);
    return QPoint(int((x0 + x1 + 1) / 2), int((y0 + y1 + 1) / 2));
}

// The picture is exactly the view of the plane.
bool PictureIsTheView()
{
    QCoreApplication::processEvents();
    const Life::TUniverseView &v = Universe.View;
    std::vector<std::uint32_t> want(std::size_t(v.Width) * std::size_t(v.Height));
    const QImage &image = MainForm->FieldImage;
    Life::RenderView(Life::Engine, v, Life::UniverseColors(), want.data(), v.Width, 0, 0, v.Width, v.Height);
    for (int y = 0; y < v.Height; ++y)
        for (int x = 0; x < v.Width; ++x)
            if (image.pixel(x, y) != want[std::size_t(y) * std::size_t(v.Width) + std::size_t(x)]) {
                qWarning("picture differs at %d,%d", x, y);
                return false;
            }
    return true;
}

void Press(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    MainForm->FormMouseDown(Qt::LeftButton, keys, p.x(), p.y());
    MainForm->FormMouseUp(Qt::LeftButton, keys, p.x(), p.y());
}

} // namespace

class TestUniverse : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        program = &JorTest::StartProgram();
        JorTest::ShowMainWindow();
    }
    void cleanup() { JorTest::StopProgram(); }

    void switchingKeepsTheCellsThatFitAndShowsTheSameCells()
    {
        const Cells glider{{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};
        JorTest::PutCells(glider);
        QVERIFY(!MainForm->Zoomin1->isEnabled());
        QVERIFY(MainForm->ApplyUniverse(Sized(500, 400)));
        QCOMPARE(Life::Engine.FieldCols, 500);
        QCOMPARE(Life::Engine.FieldRows, 400);
        QCOMPARE(JorTest::LiveCells(), glider);
        QCOMPARE(Life::PanelText(0), QStringLiteral(" Size: 500x400"));
        QVERIFY(MainForm->Zoomin1->isEnabled() && MainForm->Zoomin2->isEnabled());
        // The view starts at the classic pitch, so the cells stay where they were.
        QCOMPARE(Universe.View.Scale, int(Life::Drawing.CellSize));
        QVERIFY(PictureIsTheView());
        // Back to the classic field: the cells in its reach stay.
        JorTest::PutCells({{300, 450}});
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{}));
        QVERIFY(!Universe.Shown());
        QCOMPARE(JorTest::LiveCells(), glider);
        QVERIFY(!MainForm->Zoomin1->isEnabled());
    }

    void aUniverseTooLargeForTheMemoryIsRefusedWithItsNeed()
    {
        // The largest universe needs several gigabytes; a data limit of one
        // gigabyte makes any machine too small for it.
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer maps its shadow memory as it goes, which a
        // data limit makes fail before the program is asked anything.
        QSKIP("a data limit and the address sanitizer cannot be had together");
#endif
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_DATA, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = rlim_t(1) << 30;
        QCOMPARE(setrlimit(RLIMIT_DATA, &low), 0);
        const bool applied = MainForm->ApplyUniverse(Sized(65535, 65535));
        setrlimit(RLIMIT_DATA, &saved);
        QVERIFY(!applied);
        QCOMPARE(program->messages.size(), 1);
        QVERIFY2(program->messages[0].contains(QStringLiteral("65535 x 65535")), qPrintable(program->messages[0]));
        const std::uint64_t needMb = (Life::TLifeField::MemoryNeed(65535, 65535) + (1u << 20) - 1) >> 20;
        QVERIFY(program->messages[0].contains(QStringLiteral("%1 MB").arg(needMb)));
        QVERIFY(!Universe.Shown());
    }

    void wheelZoomKeepsTheCellUnderThePointer()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(2000, 1500)));
        MainForm->Middle1Click();
        const QPoint at(333, 222);
        std::int64_t col0, row0;
        QVERIFY(MainForm->CellAtPixel(at.x(), at.y(), col0, row0));
        // Out past the smallest scale, then in past the largest.
        std::vector<int> notches(16, -120);
        notches.insert(notches.end(), 30, 120);
        for (int notch : notches) {
            MainForm->FormMouseWheel(notch, at.x(), at.y());
            const std::int64_t n = Universe.View.Scale < 0 ? -Universe.View.Scale : 1;
            std::int64_t col, row;
            QVERIFY(MainForm->CellAtPixel(at.x(), at.y(), col, row));
            QVERIFY2(col0 >= col && col0 < col + n && row0 >= row && row0 < row + n,
                     qPrintable(QStringLiteral("scale %1").arg(Universe.View.Scale)));
        }
        QCOMPARE(Universe.View.Scale, Life::LargestViewScale);
        QVERIFY(PictureIsTheView());
        // The coordinate panel names the universe's cell, 1-based.
        MainForm->FormMouseMove(Qt::NoButton, Qt::NoModifier, at.x(), at.y());
        QCOMPARE(Life::PanelText(1), QStringLiteral("Coord:%1x%2").arg(col0 + 1).arg(row0 + 1));
    }

    void editingAtThreeScalesActsOnTheCellsShown_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1 pixel a cell") << 1;
        QTest::newRow("3 pixels a cell") << 3;
        QTest::newRow("16 pixels a cell") << 16;
    }
    void editingAtThreeScalesActsOnTheCellsShown()
    {
        QFETCH(int, scale);
        QVERIFY(MainForm->ApplyUniverse(Sized(3000, 2000)));
        Universe.View.Scale = scale;
        Life::CentreOn(Universe.View, 2500, 1700);
        MainForm->Refresh1Click();

        // Drawing: a press draws the cell the picture shows there.
        Press(PixelOf(2500, 1700));
        Press(PixelOf(2503, 1701));
        QCOMPARE(JorTest::LiveCells(), (Cells{{1700, 2500}, {1701, 2503}}));
        QVERIFY(PictureIsTheView());

        // Marking and Delete: a rectangle over the first cell only.
        MainForm->Markingmode1Click();
        // The rectangle leaves out its far pixel, as it is drawn.
        const QPoint a = PixelOf(2499, 1699), b = PixelOf(2501, 1700) + QPoint(1, 1);
        MainForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, a.x(), a.y());
        MainForm->FormMouseMove(Qt::LeftButton, Qt::NoModifier, b.x(), b.y());
        MainForm->FormMouseUp(Qt::LeftButton, Qt::NoModifier, b.x(), b.y());
        MainForm->Delete1Click();
        QCOMPARE(JorTest::LiveCells(), (Cells{{1701, 2503}}));
        QVERIFY(PictureIsTheView());

        // Paste: in the middle of the view.
        QGuiApplication::clipboard()->setText(QStringLiteral("x = 3, y = 1\n3o!\n"));
        MainForm->Pastepattern1Click();
        QCoreApplication::processEvents();
        std::int64_t midCol, midRow;
        QVERIFY(MainForm->ViewMiddleCell(midCol, midRow));
        QVERIFY(JorTest::LiveCells().count({int(midRow), int(midCol) - 1}) == 1);
        QCOMPARE(JorTest::LiveCells().size(), std::size_t(4));

        // Undo goes back through the paste, Delete and both presses.
        for (std::size_t left : {1u, 2u, 1u, 0u}) {
            MainForm->Undo1Click();
            QCOMPARE(JorTest::LiveCells().size(), std::size_t(left));
        }
        QVERIFY(PictureIsTheView());
    }

    void belowOnePixelACellThePictureIsTheViewAndPressesDrawNothing()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(4000, 3000)));
        QRandomGenerator random(7);
        Cells soup;
        for (int i = 0; i < 20000; ++i)
            soup.insert({int(random.bounded(3000)), int(random.bounded(4000))});
        JorTest::PutCells(soup);
        for (int scale : {-2, -4, -16}) {
            MainForm->ZoomViewAt(scale, 100, 100);
            QVERIFY2(PictureIsTheView(), qPrintable(QString::number(scale)));
        }
        const std::size_t before = JorTest::LiveCells().size();
        Press(QPoint(50, 50));
        QCOMPARE(JorTest::LiveCells().size(), before);
    }

    void panFitAndMiddle()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(1000, 800)));
        JorTest::PutCells({{700, 900}, {710, 950}});
        MainForm->Fitpattern1Click();
        for (auto [row, col] : {std::pair{700, 900}, std::pair{710, 950}}) {
            const QPoint p = PixelOf(col, row);
            QVERIFY(p.x() >= 0 && p.y() >= 0 && p.x() < Universe.View.Width && p.y() < Universe.View.Height);
        }
        const int fitted = Universe.View.Scale;
        // A middle-button drag moves the picture with the pointer.
        const std::int64_t col = Universe.View.OriginCol, row = Universe.View.OriginRow;
        MainForm->FormMouseDown(Qt::MiddleButton, Qt::NoModifier, 100, 100);
        MainForm->FormMouseMove(Qt::MiddleButton, Qt::NoModifier, 100 + 5 * fitted, 100);
        MainForm->FormMouseUp(Qt::MiddleButton, Qt::NoModifier, 100 + 5 * fitted, 100);
        QCOMPARE(Universe.View.OriginCol, col - 5);
        QCOMPARE(Universe.View.OriginRow, row);
        QCOMPARE(JorTest::LiveCells().size(), std::size_t(2));   // a drag draws nothing
        // The plain arrows pan; Shift + arrow still moves the cells, as in
        // the classic field (Down moves them a row up).
        MainForm->FormKeyDown(Qt::Key_Down, Qt::NoModifier);
        QVERIFY(Universe.View.OriginRow > row);
        MainForm->FormKeyDown(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(JorTest::LiveCells(), (Cells{{699, 900}, {709, 950}}));
        MainForm->Middle1Click();
        std::int64_t midCol, midRow;
        QVERIFY(MainForm->ViewMiddleCell(midCol, midRow));
        QVERIFY(std::abs(midCol - 500) <= 1 && std::abs(midRow - 400) <= 1);
        QVERIFY(PictureIsTheView());
    }

    void aGliderOnATorusComesBackAfterFourTimesTheWidth()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(40, 40, true)));
        QVERIFY(Life::Engine.Wrap);
        const Cells glider{{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};
        JorTest::PutCells(glider);
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        std::size_t fewest = glider.size();
        for (int i = 0; i < 160; ++i) {
            MainForm->Next1Click();
            fewest = std::min(fewest, JorTest::LiveCells().size());
        }
        // Across the edges it stays whole, and comes back where it started.
        QCOMPARE(fewest, glider.size());
        QCOMPARE(JorTest::LiveCells(), glider);
        QCOMPARE(Life::Engine.Generation, 161);
        // The go-to loop wraps too.
        MainForm->GoToGeneration(321);
        QCOMPARE(JorTest::LiveCells(), glider);
        QVERIFY(PictureIsTheView());
    }

    void savedAsRleAndOpenedAgainTheUniverseComesBack()
    {
        QTemporaryDir folder;
        QString path;
        Life::SetFileDialogHandler([&](const Life::FileDialogRequest &) { return Life::FileDialogAnswer(path); });
        QVERIFY(MainForm->ApplyUniverse(Sized(300, 200, true)));
        const Cells cells{{0, 0}, {199, 299}, {100, 150}, {100, 151}};
        JorTest::PutCells(cells);
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);

        // A field file cannot hold a universe: refused, with RLE named.
        path = folder.filePath(QStringLiteral("u.lif"));
        MainForm->Save2Click();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(program->messages.size(), 1);
        QVERIFY(program->messages[0].contains(QStringLiteral("RLE")));

        path = folder.filePath(QStringLiteral("u.rle"));
        MainForm->Save2Click();
        QVERIFY(QFile::exists(path));
        // Back to the window's field, then the file restores the torus.
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{}));
        MainForm->Open1Click();
        QVERIFY(Universe.Shown());
        QCOMPARE(Universe.Setting, Sized(300, 200, true));
        QVERIFY(Life::Engine.Wrap);
        QCOMPARE(JorTest::LiveCells(), cells);
        // Copy field and Paste Field carry it too.
        MainForm->Copyfield1Click();
        MainForm->ApplyUniverse(Sized(500, 500));
        MainForm->PasteField1Click();
        QCOMPARE(Universe.Setting, Sized(300, 200, true));
        QCOMPARE(JorTest::LiveCells(), cells);
        QCOMPARE(program->messages.size(), 1);
        Life::SetFileDialogHandler({});
    }
};

QTEST_MAIN(TestUniverse)
#include "tst_universe.moc"
