// SPDX-License-Identifier: GPL-3.0-or-later
// Colour commands and palettes: what they change, what they redraw, and that
// they never start or stop a run.
#include "ui/platform/ColorChoice.h"
#include "ui/mainwindow/Field.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/FieldCells.h"
#include "support/Program.h"

#include <QAction>
#include <QTest>

namespace {

// Checks the main form's colour commands. Each of the cell, field and line colour commands passes
// the current colour to a chooser, applies the result only on OK and redraws the field at once;
// the palette items from both menus set all three colours. FakeColorDialog replaces the chooser
// for one test and records what it is given. StartFakeRun enables the timer with an empty event,
// so a run exists without any generation being computed. Each test starts the program with one
// live cell at row 2, column 3, and stops the program afterwards.
QRgb Pixel(int x, int y) { return Life::MainForm->FieldImage.pixel(x, y); }
using JorTest::CellPixel;

// The colour dialog answered at once: OK with `answer`, or cancelled.
struct FakeColorDialog {
    // Empty means Cancel: the chooser then returns false and leaves the colour it was handed
    // untouched.
    std::optional<std::uint32_t> answer;
    // Each colour the chooser was opened with, in call order, so a test can see which current
    // colour each command offers.
    QList<std::uint32_t> presets;
    // Whether the run timer was enabled at each opening, so a test can tell whether the dialog
    // pauses a run.
    QList<bool> runningWhileOpen;
    FakeColorDialog()
    {
        // The lambda captures this, so the object must stay where it is while installed.
        Life::SetColorChooser([this](std::uint32_t &color) {
            presets << color;
            runningWhileOpen << Life::MainForm->Timer1->Enabled();
            if (!answer)
                return false;
            color = *answer;
            return true;
        });
    }
    // Installs an empty function, so later code never reaches this object once it is destroyed.
    ~FakeColorDialog() { Life::SetColorChooser({}); }
};

// A run as far as the colour commands can tell: the timer enabled, its
// event replaced so that no generation is computed meanwhile.
void StartFakeRun()
{
    // The event is replaced before the timer is enabled, so no tick computes a generation and the
    // field stays as drawn while the run is on.
    Life::MainForm->Timer1->OnTimer = [](QObject *, int) {};
    Life::MainForm->Timer1->SetEnabled(true);
}

} // namespace

class TestColors : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        JorTest::StartProgram();
        // CellPixel takes the column first, so this cell is the one read as CellPixel(3, 2) below.
        Life::Engine.SetCell(2, 3, 1);
        Life::RedrawField();
    }
    void cleanup() { JorTest::StopProgram(); }

    void cancellingTheDialogChangesNothing()
    {
        FakeColorDialog dialog;
        const QImage before = Life::MainForm->FieldImage.copy();
        Life::MainForm->ColorofCells1Click();
        Life::MainForm->ColorofField1Click();
        Life::MainForm->ColorofLines1Click();
        // In the program's colour order the low byte is red, so the defaults are red cells
        // (0x0000FF), a black field and green lines (0x008000). After three cancels not even one
        // pixel of the image differs.
        QCOMPARE(dialog.presets, (QList<std::uint32_t>{0x0000FF, 0x000000, 0x008000}));
        QCOMPARE(Life::Drawing.CellColor, 0x0000FFu);
        QCOMPARE(Life::Drawing.FieldColor, 0x000000u);
        QCOMPARE(Life::Drawing.LineColor, 0x008000u);
        QCOMPARE(Life::MainForm->FieldImage, before);
    }

    void aChosenColourIsShownAtOnce()
    {
        FakeColorDialog dialog;
        // With red in the low byte and blue in the high one, 0x00FFFF becomes qRgb(255, 255, 0).
        dialog.answer = 0x00FFFF; // yellow
        Life::MainForm->ColorofCells3->trigger();
        QCOMPARE(Life::Drawing.CellColor, 0x00FFFFu);
        QCOMPARE(CellPixel(3, 2), qRgb(255, 255, 0));
        dialog.answer = 0x800000; // navy, for the lines, through the Russian item
        Life::MainForm->N41->trigger();
        // (10, 5) lies on an inner grid line. The cell keeps its new colour, so changing the line
        // colour does not repaint cells in an older colour.
        QCOMPARE(Pixel(10, 5), qRgb(0, 0, 128));
        QCOMPARE(CellPixel(3, 2), qRgb(255, 255, 0));
    }

    void theLineColourWithoutGridRecoloursOnlyTheBorder()
    {
        // With the grid off, the inner lines are painted in the field colour. Only the border at x
        // = 0 takes the new line colour, while (10, 5) stays the black field.
        Life::Drawing.GridOff = true;
        Life::RedrawField();
        FakeColorDialog dialog;
        dialog.answer = 0xFFFFFF;
        Life::MainForm->ColorofLines1Click();
        QCOMPARE(Pixel(0, 5), qRgb(255, 255, 255));
        QCOMPARE(Pixel(10, 5), qRgb(0, 0, 0));
    }

    void palettesFromBothMenus_data()
    {
        // The English item and its Russian twin, in menu order.
        QTest::addColumn<int>("item");
        QTest::addColumn<QRgb>("cell");
        QTest::addColumn<QRgb>("field");
        QTest::addColumn<QRgb>("line");
        const struct {
            const char *en, *ru;
            QRgb cell, field, line;
        } rows[] = {
            {"Ocean1", "N57", qRgb(255, 0, 0), qRgb(128, 128, 255), qRgb(0, 64, 128)},
            {"Classic1", "N58", qRgb(0, 0, 0), qRgb(192, 192, 192), qRgb(128, 128, 128)},
            {"Pelio1", "Pelio2", qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(0, 128, 0)},
            {"Sky1", "N59", qRgb(255, 255, 128), qRgb(79, 207, 210), qRgb(0, 187, 187)},
            {"Blood1", "N60", qRgb(254, 89, 61), qRgb(190, 24, 53), qRgb(128, 0, 64)},
        };
        // Rows alternate between the English item and its twin, so item 0 is Ocean1, 1 is N57, 2
        // is Classic1 and so on, in the same order as the items array in the test.
        int item = 0;
        for (const auto &r : rows)
            for (const char *name : {r.en, r.ru})
                QTest::newRow(name) << item++ << r.cell << r.field << r.line;
    }
    void palettesFromBothMenus()
    {
        QFETCH(int, item);
        QFETCH(QRgb, cell);
        QFETCH(QRgb, field);
        QFETCH(QRgb, line);
        TMainForm *m = Life::MainForm;
        QAction *const items[] = {m->Ocean1, m->N57, m->Classic1, m->N58, m->Pelio1, m->Pelio2,
                                  m->Sky1,   m->N59, m->Blood1,   m->N60};
        // Start from another palette so that every row changes something.
        if (item == 6 || item == 7)
            m->Blood1Click();
        else
            m->Sky1Click();
        // Items 6 and 7 are Sky1 and N59, which is why those rows start from Blood1 instead of
        // Sky1.
        QAction *action = items[item];
        QVERIFY(!action->isCheckable());
        action->trigger();
        // The stored colour is converted with ProgramColorToArgb before comparing. (4, 2) is a
        // dead neighbour shown in the field colour, (10, 5) an inner line and (0, 5) the border.
        QCOMPARE(Life::ProgramColorToArgb(Life::Drawing.CellColor), cell);
        QCOMPARE(CellPixel(3, 2), cell);
        QCOMPARE(CellPixel(4, 2), field);
        QCOMPARE(Pixel(10, 5), line);
        QCOMPARE(Pixel(0, 5), line);
    }

    void colourChangesKeepARunGoingAndNeverStartOne()
    {
        FakeColorDialog dialog;
        dialog.answer = 0x00FF00;
        StartFakeRun();
        Life::MainForm->ColorofCells1Click();
        QVERIFY(Life::MainForm->Timer1->Enabled());
        // Only one chooser opening comes before this check, because Classic1Click sets a palette
        // without opening the dialog. Its entry shows the timer stayed enabled while the dialog
        // was up.
        QCOMPARE(dialog.runningWhileOpen, QList<bool>{true});
        Life::MainForm->Classic1Click();
        QVERIFY(Life::MainForm->Timer1->Enabled());

        // With the run stopped, choosing a field colour must not enable the timer.
        Life::MainForm->Timer1->SetEnabled(false);
        dialog.answer = 0x0000FF;
        Life::MainForm->ColorofField1Click();
        QVERIFY(!Life::MainForm->Timer1->Enabled());
        dialog.answer.reset();
        StartFakeRun();
        Life::MainForm->ColorofLines1Click(); // cancelled during a run
        QVERIFY(Life::MainForm->Timer1->Enabled());
        Life::MainForm->Timer1->SetEnabled(false);
    }

    void aColourChosenDuringAGenerationOpensAfterIt()
    {
        // The menu command handled while a timer event lets messages run.
        FakeColorDialog dialog; // replaced below, put back at the end
        // Starts true, so a chooser that is never called also fails the check below.
        bool openedInsideEvent = true;
        // Overrides the chooser that FakeColorDialog installed; its destructor still clears it
        // when the test returns.
        Life::SetColorChooser([&](std::uint32_t &color) {
            openedInsideEvent = Life::MainForm->Timer1->InEvent();
            color = 0x00FF00;
            return true;
        });
        int events = 0;
        // Only the first event issues the command. The later events give the deferred dialog a
        // chance to open between events.
        Life::MainForm->Timer1->OnTimer = [&](QObject *, int) {
            if (++events == 1)
                Life::MainForm->ColorofCells1Click();
        };
        // An interval of 0 fires whenever the event loop is idle. QTRY_VERIFY spins that loop
        // until three events have passed or its timeout expires.
        Life::MainForm->Timer1->SetInterval(0);
        Life::MainForm->Timer1->SetEnabled(true);
        QTRY_VERIFY(events >= 3);
        // The dialog ran outside any timer event, yet its colour was applied and the run is still
        // on.
        QVERIFY(!openedInsideEvent);
        QCOMPARE(Life::Drawing.CellColor, 0x00FF00u);
        QVERIFY(Life::MainForm->Timer1->Enabled());
        Life::MainForm->Timer1->SetEnabled(false);
    }
};

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
