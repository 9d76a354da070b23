// SPDX-License-Identifier: GPL-3.0-or-later
// The universe in the main window: switching keeps the cells that fit; the
// wheel zooms around the pointer; drawing, marking, Delete, paste and undo
// at three scales act on the cells the picture shows there; the picture at
// every scale is the view of the plane; pan, fit and middle.
#include "ui/dialogs/PatternInfo.h"
#include "ui/dialogs/Universe.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/platform/Message.h"
#include "ui/program/ProgramState.h"
#include "ui/widgets/IdleTimer.h"
#include "core/display/ColorPack.h"
#include "core/display/UniverseView.h"
#include "core/editing/EditState.h"
#include "support/CellSets.h"
#include "support/FieldCells.h"
#include "support/Program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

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

// Every cell is in the view.
bool AllInView(const Cells &cells)
{
    for (auto [row, col] : cells) {
        const QPoint p = PixelOf(col, row);
        if (p.x() < 0 || p.y() < 0 || p.x() >= Universe.View.Width || p.y() >= Universe.View.Height)
            return false;
    }
    return true;
}

// Options > Universe, with inside() acting on the dialog; true when it came
// up and inside() closed it.
bool InUniverseDialog(const std::function<void(TUniverseForm *)> &inside)
{
    bool cameUp = false;
    QTimer::singleShot(0, MainForm, [&] {
        auto *form = qobject_cast<TUniverseForm *>(QApplication::activeModalWidget());
        cameUp = form != nullptr;
        if (!form)
            return;
        inside(form);
        if (form->isVisible()) {
            cameUp = false;
            form->hide();
        }
    });
    MainForm->Universe1Click();
    return cameUp;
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

    void aChangeOfUniverseCentresTheCellsAndIsOneStep()
    {
        // An empty universe opens on its middle.
        QVERIFY(MainForm->ApplyUniverse(Sized(3000, 2000)));
        std::int64_t midCol = 0, midRow = 0;
        QVERIFY(MainForm->ViewMiddleCell(midCol, midRow));
        QVERIFY(std::abs(midCol - 1500) <= 1 && std::abs(midRow - 1000) <= 1);
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{}));

        const Cells glider{{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};   // box rows and columns 1 .. 3
        JorTest::PutCells(glider);
        QVERIFY(!MainForm->Zoomin1->isEnabled());
        QVERIFY(MainForm->ApplyUniverse(Sized(4000, 4000)));
        QCOMPARE(Life::Engine.FieldCols, 4000);
        QCOMPARE(Life::PanelText(0), QStringLiteral(" Size: 4000x4000"));
        QVERIFY(MainForm->Zoomin1->isEnabled() && MainForm->Zoomin2->isEnabled());
        // The box's middle on the universe's: 1998 + 1 = 1999 of 0 .. 3999.
        const Cells centred = JorTest::Moved(glider, 1997, 1997);
        QCOMPARE(JorTest::LiveCells(), centred);
        // The view shows them, at the classic pitch.
        QCOMPARE(Universe.View.Scale, int(Life::Drawing.CellSize));
        QVERIFY(AllInView(centred));
        QVERIFY(PictureIsTheView());
        QVERIFY(program->messages.isEmpty());

        // One step back: the classic field with the glider where it was.
        MainForm->Undo1Click();
        QVERIFY(!Universe.Shown());
        QCOMPARE(JorTest::LiveCells(), glider);
        MainForm->Redo1Click();
        QCOMPARE(Universe.Setting, Sized(4000, 4000));
        QCOMPARE(JorTest::LiveCells(), centred);

        // Back to the window's field: centred there too, nothing asked.
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{false, 4000, 4000, false}));
        QVERIFY(!Universe.Shown());
        QCOMPARE(JorTest::LiveCells(),
                 JorTest::Moved(glider, (Life::Engine.FieldRows - 3) / 2 - 1, (Life::Engine.FieldCols - 3) / 2 - 1));
        QVERIFY(program->messages.isEmpty());
    }

    // Rabbits drawn in the window's field, then a 4,000 x 4,000 universe:
    // moved to its middle, they run as in Golly, whose cells in the same
    // square are the reference (what flies out of it is gone here).
    void patternMovedIntoALargeUniverseRunsAsInGolly()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/bgolly")))
            QSKIP("bgolly is not installed");
        // bgolly's script reads a path up to its first blank.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/jorlife-golly-XXXXXX"));
        const QString script = folder.filePath(QStringLiteral("script.txt"));
        {
            QFile out(script);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Golly puts the pattern's corner on (0, 0); here it goes to
            // (1996, 1998) of 0 .. 3999.
            out.write(QStringLiteral("load %1\nstep 17331\ncopy -1996 -1998 2003 2001\nshowcut\n")
                          .arg(folder.filePath(QStringLiteral("rabbits.rle")))
                          .toUtf8());
            QFile rabbits(folder.filePath(QStringLiteral("rabbits.rle")));
            QVERIFY(rabbits.open(QIODevice::WriteOnly));
            rabbits.write("x = 7, y = 3\no3b3o$3o2bo$bo!\n");
        }
        QProcess golly;
        golly.setProcessChannelMode(QProcess::MergedChannels);
        golly.start(QStringLiteral("/usr/bin/bgolly"), {QStringLiteral("-a"), QStringLiteral("QuickLife"),
                                                        QStringLiteral("--exec"), script});
        QVERIFY(golly.waitForFinished(120000));
        Cells reference;
        bool copied = false;
        const QByteArray said = golly.readAllStandardOutput();
        for (const QByteArray &line : said.split('\n')) {
            if (line.endsWith("pixels copied.")) {
                copied = true;
                continue;
            }
            const QList<QByteArray> xy = line.trimmed().split(' ');
            bool okX = false, okY = false;
            if (copied && xy.size() == 2) {
                const int x = xy[0].toInt(&okX), y = xy[1].toInt(&okY);
                if (okX && okY)
                    reference.insert({y, x});
            }
        }
        QVERIFY2(reference.size() > 1000, said.left(300).constData());

        JorTest::PutCells({{5, 3}, {5, 7}, {5, 8}, {5, 9}, {6, 3}, {6, 4}, {6, 5}, {6, 8}, {7, 4}});
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        QVERIFY(MainForm->ApplyUniverse(Sized(4000, 4000)));
        MainForm->GoToGeneration(17332);
        QCOMPARE(Life::Engine.Generation, 17332);
        QCOMPARE(MainForm->PopulationValue->text(), QString::number(reference.size()));
        QCOMPARE(JorTest::LiveCells(), reference);
    }

    void aChangeThatWouldLoseCellsAsksFirst()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(2000, 1500)));
        // Cells over the whole universe: a 1000 x 800 one holds the middle.
        Cells spread;
        for (int row = 0; row < 1500; row += 50)
            for (int col = 0; col < 2000; col += 40)
                spread.insert({row, col});
        JorTest::PutCells(spread);
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        // Box 1961 x 1451 centred in 1000 x 800: shifted by -481, -326.
        int kept = 0;
        for (auto [row, col] : spread)
            kept += row - 326 >= 0 && row - 326 < 800 && col - 481 >= 0 && col - 481 < 1000;
        const int lost = int(spread.size()) - kept;

        // No: nothing changes.
        QVERIFY(!MainForm->ApplyUniverse(Sized(1000, 800)));
        QCOMPARE(program->messages.size(), 1);
        QVERIFY2(program->messages[0].startsWith(QStringLiteral("%1 of the %2 live cells").arg(lost).arg(spread.size())),
                 qPrintable(program->messages[0]));
        QCOMPARE(Universe.Setting, Sized(2000, 1500));
        QCOMPARE(JorTest::LiveCells(), spread);

        // Yes: the middle kept, one step.
        Life::SetQuestionHandler([](const QString &text) {
            program->messages << text;
            return true;
        });
        QVERIFY(MainForm->ApplyUniverse(Sized(1000, 800)));
        QCOMPARE(int(JorTest::LiveCells().size()), kept);
        for (auto [row, col] : JorTest::LiveCells())
            QVERIFY(spread.count({row + 326, col + 481}) == 1);
        // Larger than the window, they are fitted into the view.
        QVERIFY(AllInView(JorTest::LiveCells()));
        MainForm->Undo1Click();
        QCOMPARE(Universe.Setting, Sized(2000, 1500));
        QCOMPARE(JorTest::LiveCells(), spread);

        // "As the window" asks the same way.
        program->messages.clear();
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{false, 2000, 1500, false}));
        QCOMPARE(program->messages.size(), 1);
        QVERIFY(!Universe.Shown());
    }

    void theDialogKeepsASmallUniverseAndTheValuesOfARefusal()
    {
        // A 30 x 20 torus, smaller than the window's field, as a file makes it.
        QVERIFY(MainForm->ApplyUniverse(Sized(30, 20, true)));
        const Cells blinker{{5, 5}, {5, 6}, {5, 7}};
        JorTest::PutCells(blinker);
        QVERIFY(InUniverseDialog([](TUniverseForm *form) {
            QCOMPARE(form->WidthEdit->value(), 30);
            QCOMPARE(form->HeightEdit->value(), 20);
            QVERIFY(form->SizedButton->isChecked() && form->WrapButton->isChecked());
            form->OKBtnClick();
        }));
        QCOMPARE(Universe.Setting, Sized(30, 20, true));
        QCOMPARE(JorTest::LiveCells(), blinker);
#if !defined(__SANITIZE_ADDRESS__)
        // Refused for want of memory: the values typed are there again.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_DATA, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = rlim_t(1) << 30;
        QCOMPARE(setrlimit(RLIMIT_DATA, &low), 0);
        const bool shown = InUniverseDialog([](TUniverseForm *form) {
            form->WidthEdit->setValue(65535);
            form->HeightEdit->setValue(60000);
            form->VanishButton->setChecked(true);
            form->OKBtnClick();
        });
        setrlimit(RLIMIT_DATA, &saved);
        QVERIFY(shown);
        QCOMPARE(program->messages.size(), 1);
        QCOMPARE(Universe.Setting, Sized(30, 20, true));
        QVERIFY(InUniverseDialog([](TUniverseForm *form) {
            QCOMPARE(form->WidthEdit->value(), 65535);
            QCOMPARE(form->HeightEdit->value(), 60000);
            QVERIFY(form->VanishButton->isChecked());
            form->reject();
        }));
#endif
    }

    void theMemoryCheckCountsWhatTheProgramHoldsAlready()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("a data limit and the address sanitizer cannot be had together");
#endif
        // A data limit of what the program holds now plus a little less than
        // a 6000 x 6000 universe needs: the limit is larger than the need,
        // what it leaves is not.
        const std::uint64_t need = Life::TLifeField::MemoryNeed(6000, 6000);
        std::uint64_t held = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        QVERIFY(status.open(QIODevice::ReadOnly));
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmData:"))
                held = line.mid(7).trimmed().split(' ').first().toULongLong() * 1024;
        QVERIFY(held > (std::uint64_t(16) << 20));
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_DATA, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = rlim_t(held + need - (std::uint64_t(8) << 20));
        QVERIFY(low.rlim_cur > need);
        QCOMPARE(setrlimit(RLIMIT_DATA, &low), 0);
        const bool applied = MainForm->ApplyUniverse(Sized(6000, 6000));
        setrlimit(RLIMIT_DATA, &saved);
        QVERIFY(!applied);
        QCOMPARE(program->messages.size(), 1);
        QVERIFY(program->messages[0].contains(QStringLiteral("6000 x 6000")));
        QVERIFY(!Universe.Shown());
    }

    void openedPatternsGoToTheUniversesMiddleWithTheViewOnThem()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("glider.rle"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x = 3, y = 3\nbo$2bo$3o!\n");
        file.close();
        Life::SetFileDialogHandler([&](const Life::FileDialogRequest &) { return Life::FileDialogAnswer(path); });
        QVERIFY(MainForm->ApplyUniverse(Sized(1000, 800)));
        // The view on the top-left corner, a cell drawn there, a generation on.
        Universe.View.OriginCol = Universe.View.OriginRow = 0;
        JorTest::PutCells({{3, 3}});
        Life::Engine.Generation = 12;
        MainForm->Open1Click();
        Life::SetFileDialogHandler({});
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        const Cells glider = JorTest::Moved({{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}, 399, 499);
        QCOMPARE(JorTest::LiveCells(), glider);
        QCOMPARE(Life::Engine.Generation, 1);
        QVERIFY(AllInView(glider));
        MainForm->Undo1Click();
        QCOMPARE(JorTest::LiveCells(), (Cells{{3, 3}}));
        QCOMPARE(Life::Engine.Generation, 12);
    }

    void populationInfoAndSavedFileAgreeOnTheVisibleCells()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("u.rle"));
        Life::SetFileDialogHandler([&](const Life::FileDialogRequest &r) {
            // A universe is saved as RLE first.
            if (r.Save) {
                [&] { QCOMPARE(r.Filters.value(0), QStringLiteral("RLE (*.rle)")); }();
                [&] { QCOMPARE(r.DefaultSuffix, QStringLiteral("rle")); }();
            }
            return Life::FileDialogAnswer(path);
        });
        QVERIFY(MainForm->ApplyUniverse(Sized(100, 100)));
        // One cell in view, a glider's worth in the margin beyond its edge.
        JorTest::PutCells({{50, 50}, {101, 20}, {102, 21}, {103, 19}, {103, 20}});
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        MainForm->Patterninfo1Click();
        MainForm->RefreshPatternInfo();
        QCOMPARE(MainForm->PopulationValue->text(), QStringLiteral("1"));
        const QStringList facts = MainForm->PatternInfoWindow()->FactsText().split('\n');
        QCOMPARE(facts.value(1), QStringLiteral("1 (4 more in the margin)"));
        QCOMPARE(facts.value(2), QString::fromUtf8("1 × 1 at (51, 51)"));
        QCOMPARE(facts.value(5), QStringLiteral("%1:1").arg(Universe.View.Scale));
        MainForm->Save2Click();
        // Opened again: the one cell counted is the one cell saved.
        MainForm->Open1Click();
        Life::SetFileDialogHandler({});
        QCOMPARE(JorTest::LiveCells(), (Cells{{50, 50}}));
        QCOMPARE(MainForm->PopulationValue->text(), QStringLiteral("1"));
        // The scale as Golly writes it, below one pixel a cell too.
        MainForm->ZoomViewAt(-4, 10, 10);
        MainForm->RefreshPatternInfo();
        QCOMPARE(MainForm->PatternInfoWindow()->FactsText().split('\n').value(5), QStringLiteral("1:4"));
    }

    void zoomOutGoesAsFarAsTheUniverseNeedsAndTheViewKeepsIt()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(20000, 18000)));
        // Two cells in opposite corners: Fit shows both, below 1:16.
        JorTest::PutCells({{5, 5}, {17990, 19990}});
        MainForm->Fitpattern1Click();
        QVERIFY2(Universe.View.Scale < -16, qPrintable(QString::number(Universe.View.Scale)));
        QVERIFY(AllInView(Cells{{5, 5}, {17990, 19990}}));
        QVERIFY(PictureIsTheView());
        // Zoom out stops where the universe is seen whole.
        for (int i = 0; i < 20; ++i)
            MainForm->Zoomout1Click();
        const int least = Universe.View.Scale;
        QCOMPARE(least, Life::LeastScaleFor(Universe.View, 20000, 18000));
        QVERIFY(Life::BoxFits(Universe.View, 20000, 18000));
        QVERIFY(!Life::BoxFits(Life::TUniverseView{least / 2, 0, 0, Universe.View.Width, Universe.View.Height},
                               20000, 18000));
        QVERIFY(PictureIsTheView());

        // Panned away with the keys, the view keeps part of the universe.
        MainForm->ZoomViewAt(10, 0, 0);
        for (int i = 0; i < 400; ++i)
            MainForm->FormKeyDown(Qt::Key_Right, Qt::NoModifier);
        std::int64_t col, row;
        QVERIFY(MainForm->CellAtPixel(0, 0, col, row));
        QVERIFY2(col < 20000, qPrintable(QString::number(col)));
        for (int i = 0; i < 800; ++i)
            MainForm->FormKeyDown(Qt::Key_Left, Qt::NoModifier);
        QVERIFY(MainForm->CellAtPixel(Universe.View.Width - 1, 0, col, row));
        QVERIFY2(col >= 0, qPrintable(QString::number(col)));
    }

    void theQuestionThatEnlargesAUniverseNamesItsEdges()
    {
        QVERIFY(MainForm->ApplyUniverse(Sized(200, 150, true)));
        QGuiApplication::clipboard()->setText(QStringLiteral("x = 300, y = 1\no298bo!\n"));
        MainForm->Pastepattern1Click();
        QCoreApplication::processEvents();
        QCOMPARE(program->messages.size(), 1);
        QVERIFY2(program->messages[0].contains(QStringLiteral("wrap around")), qPrintable(program->messages[0]));
        QCOMPARE(Universe.Setting, Sized(200, 150, true));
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
        const std::uint64_t classicPlane = Life::Engine.PlaneBytes;
        const bool applied = MainForm->ApplyUniverse(Sized(65535, 65535));
        setrlimit(RLIMIT_DATA, &saved);
        QVERIFY(!applied);
        QCOMPARE(program->messages.size(), 1);
        QVERIFY2(program->messages[0].contains(QStringLiteral("65535 x 65535")), qPrintable(program->messages[0]));
        // The field, its plane once more for the undo step, and the plane it
        // leaves twice while its cells move over.
        const std::uint64_t plane = (65535ull + 16) * (65535 + 16) / 8 + 1;
        const std::uint64_t need = Life::TLifeField::MemoryNeed(65535, 65535) + plane + 2 * classicPlane;
        const std::uint64_t needMb = (need + (1u << 20) - 1) >> 20;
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
        // Back to an empty window's field, then the file restores the torus.
        MainForm->Clear1Click();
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
