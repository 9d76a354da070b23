// SPDX-License-Identifier: GPL-3.0-or-later
// The go-to-generation dialog: the number it reads, the computation behind
// OK with its two early ends, and Cancel.
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Life.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/mainwindow/StatusBar.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/dialogs/Custom.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Windows.h"
#include "support/FieldCells.h"
#include "support/Modal.h"
#include "support/Program.h"

#include <QProgressBar>
#include <QAction>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Types `text` over the selected number and confirms with Enter.
bool GoTo(const QString &text)
{
    // Drives the go-to-generation dialog TForm2 and checks the computation that OK starts. OK runs
    // every generation up to the number asked, ends early with a message when the field turns
    // static or empty, shows a progress bar with Stop and Escape on a large universe, and Cancel
    // changes nothing. GoTo and the focus test run the dialog modally through JorTest::WhileModal
    // and act on it from inside the modal loop. DrawCells takes (row, column) pairs, while
    // CellPixel takes (column, row).
    TForm2 *f = Life::Form2;
    return JorTest::WhileModal(
        f, [f] { f->exec(); },
        [&] {
            // The whole number is selected when the dialog shows.
            if (text.isEmpty())
                QTest::keyClick(f->SwSpinEdit1, Qt::Key_Backspace);
            else
                QTest::keyClicks(f->SwSpinEdit1, text);
            // Return activates OK, the default button. Backspace over the selected number leaves
            // the edit blank, and a blank edit reads as the minimum 2.
            QTest::keyClick(f, Qt::Key_Return);
        });
}

// Cells drawn as the user would leave them: painted, with the commands of a
// stopped field that has live cells.
using JorTest::DrawCells;

// A horizontal blinker on row 10. After an odd number of steps it stands vertical in column 11,
// rows 9 to 11.
const JorTest::Cells Blinker = {{10, 10}, {10, 11}, {10, 12}}; // (row, col)

using JorTest::CellPixel;

// Reads the enabled property, so it works for widgets and QActions alike.
bool Enabled(QObject *o) { return o->property("enabled").toBool(); }

} // namespace

class TestCustom : public QObject
{
    Q_OBJECT
    JorTest::Program *program = nullptr;
private slots:
    // Kept so program->messages can be read: the messages the program showed during the test.
    void init() { program = &JorTest::StartProgram(); }
    void cleanup() { JorTest::StopProgram(); }

    void designState()
    {
        TForm2 *f = Life::Form2;
        QCOMPARE(f->windowTitle(), QStringLiteral("Choose generation to show..."));
        // The spin edit opens at 2, its minimum, and accepts values up to 1000000.
        QCOMPARE(f->SwSpinEdit1->Value(), 2);
        QCOMPARE(f->SwSpinEdit1->MinValue(), 2);
        QCOMPARE(f->SwSpinEdit1->MaxValue(), 1000000);
        QVERIFY(f->OKBtn->isDefault());
        QVERIFY(Life::MainForm->ProgressBar1->isHidden());
    }

    void aBlinkerRunsAllGenerationsToTheOneAsked()
    {
        DrawCells(Blinker);
        QVERIFY(GoTo(QStringLiteral("1002"))); // 1001 steps: the other phase
        QCOMPARE(Life::Engine.Generation, 1002);
        QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:1002"));
        QVERIFY(program->messages.isEmpty());
        for (int r = 9; r <= 11; ++r)
            for (int c = 10; c <= 12; ++c) {
                // Only column 11 is live in the 3 by 3 box, and every pixel must match, because
                // the image is redrawn after the run.
                const int live = c == 11 ? 1 : 0;
                QCOMPARE(Life::Engine.GetCell(r, c), live);
                QCOMPARE(CellPixel(c, r), Life::ProgramColorToArgb(live ? Life::Drawing.CellColor : Life::Drawing.FieldColor));
            }
        QVERIFY(Life::MainForm->ProgressBar1->isHidden());
        // The bar is hidden again but keeps its last value, one count per step made: 1001.
        QCOMPARE(Life::MainForm->ProgressBar1->value(), 1001);
        QVERIFY(Enabled(Life::MainForm->MainButton1) && Enabled(Life::MainForm->Save2));
        QVERIFY(!Life::Form2->isVisible());
        QCOMPARE(Life::Form2->SwSpinEdit1->Value(), 1002); // kept for the next time
    }

    void aBlockEndsAsStatic()
    {
        DrawCells({{20, 20}, {20, 21}, {21, 20}, {21, 21}});
        // Generation 5 must survive, because the static check stops before any step is committed;
        // the next plane is left cleared.
        Life::Engine.Generation = 5;
        QVERIFY(GoTo(QStringLiteral("500")));
        QCOMPARE(program->messages, QStringList{QStringLiteral("The field is static. Process is stopped.")});
        QCOMPARE(Life::Engine.Generation, 5);
        QCOMPARE(Life::Engine.GetCell(21, 21), 1);
        QCOMPARE(CellPixel(21, 21), Life::ProgramColorToArgb(Life::Drawing.CellColor));
        QVERIFY(std::all_of(Life::Engine.NextPlane.begin(), Life::Engine.NextPlane.end(), [](auto b) { return b == 0; }));
        TMainForm *m = Life::MainForm;
        // The commands return to those of a stopped field, with MainButton2 off and PopupMenu1
        // restored as the popup menu.
        QVERIFY(Enabled(m->MainButton1) && !Enabled(m->MainButton2) && Enabled(m->N12) &&
                Enabled(m->Custom1) && Enabled(m->Next1) && Enabled(m->N70));
        QCOMPARE(m->PopupMenu, m->PopupMenu1);
        QVERIFY(m->ProgressBar1->isHidden());
    }

    void aSingleCellDies_data()
    {
        QTest::addColumn<bool>("buttonsShown");
        QTest::newRow("control buttons shown") << true;
        QTest::newRow("control buttons hidden") << false;
    }
    void aSingleCellDies()
    {
        QFETCH(bool, buttonsShown);
        // Hides the control buttons; the next line confirms this by checking that PanelWidth is 0.
        if (!buttonsShown)
            Life::MainForm->ControlButtons1Click();
        QCOMPARE(Life::Drawing.PanelWidth != 0, buttonsShown);
        bool barShownAtMessage = false;
        int barPosition = 0;
        QStringList messages;
        // Captures the bar's state at the moment the message shows, before the computation hides
        // the bar again.
        Life::SetMessageHandler([&](const QString &text) {
            messages << text;
            barShownAtMessage = !Life::MainForm->ProgressBar1->isHidden();
            barPosition = Life::MainForm->ProgressBar1->value();
        });
        DrawCells({{15, 30}});
        Life::Engine.Generation = 3;
        QVERIFY(GoTo(QStringLiteral("100")));
        QCOMPARE(messages, QStringList{QStringLiteral("All cells are died or they have gone out.")});
        QCOMPARE(barShownAtMessage, buttonsShown);
        // With the buttons shown, the bar is visible and has counted the one step in which the
        // cell died.
        if (buttonsShown)
            QCOMPARE(barPosition, 1);
        QVERIFY(Life::MainForm->ProgressBar1->isHidden());
        // The field is now empty, yet the generation number stays at 3.
        QCOMPARE(Life::Engine.Generation, 3);
        QVERIFY(Life::Engine.PlaneEmpty());
        QCOMPARE(CellPixel(30, 15), Life::ProgramColorToArgb(Life::Drawing.FieldColor));
        TMainForm *m = Life::MainForm;
        // With no live cells, the run commands and Save2 are disabled, while View1 stays usable.
        QVERIFY(!Enabled(m->MainButton1) && !Enabled(m->MainButton2) && !Enabled(m->N12) &&
                !Enabled(m->Custom1) && !Enabled(m->Save2) && !Enabled(m->Next1));
        QVERIFY(Enabled(m->View1));
    }

    void theNumberReadIsTheGenerationToReach_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("after");
        // Each row holds the starting generation, the text typed and the generation reached. -7
        // reads as 7, empty text as the minimum 2, and asking for 10 at generation 50 makes no
        // step.
        QTest::newRow("negative reads as its absolute value") << 1 << "-7" << 7;
        QTest::newRow("empty text reads as 2") << 1 << "" << 2;
        QTest::newRow("counted from the generation shown") << 40 << "45" << 45;
        QTest::newRow("not ahead computes nothing") << 50 << "10" << 50;
    }
    void theNumberReadIsTheGenerationToReach()
    {
        QFETCH(int, generation);
        QFETCH(QString, typed);
        QFETCH(int, after);
        DrawCells(Blinker);
        Life::Engine.Generation = generation;
        QVERIFY(GoTo(typed));
        QCOMPARE(Life::Engine.Generation, after);
        // The blinker shows the phase of the number of steps made.
        const bool vertical = (after - generation) % 2 == 1;
        // From 40 to 45 is 5 steps, an odd number, so column 11 holds the live cells. From 50 to
        // 50 is 0 steps, so row 10 keeps them.
        QCOMPARE(Life::Engine.GetCell(9, 11), vertical ? 1 : 0);
        QCOMPARE(Life::Engine.GetCell(10, 10), vertical ? 0 : 1);
    }

    // With the edit really holding the focus, as it does for a user: hiding
    // the dialog takes the focus away, and the number must be read before.
    void theNumberTypedIsReadBeforeTheEditLosesTheFocus_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clickOk");
        QTest::addColumn<int>("asked");
        // -1 reads as 1, which is below the minimum, so 2 is asked. 5000000 and numbers past 32
        // bits are clamped to 1000000, with or without a sign.
        QTest::newRow("negative") << "-70" << false << 70;
        QTest::newRow("negative, OK clicked") << "-70" << true << 70;
        QTest::newRow("above the maximum") << "5000000" << false << 1000000;
        QTest::newRow("too long for 32 bits") << "99999999999" << false << 1000000;
        QTest::newRow("too long and negative") << "-99999999999" << true << 1000000;
        QTest::newRow("minus one") << "-1" << false << 2;
    }
    void theNumberTypedIsReadBeforeTheEditLosesTheFocus()
    {
        QFETCH(QString, typed);
        QFETCH(bool, clickOk);
        QFETCH(int, asked);
        // A block ends the run at once; the progress bar's range tells what was asked.
        DrawCells({{20, 20}, {20, 21}, {21, 20}, {21, 21}});
        TForm2 *f = Life::Form2;
        QVERIFY(JorTest::WhileModal(
            f, [f] { f->exec(); },
            [&] {
                // Activating the window lets the edit really take focus, and QTRY_VERIFY waits
                // until it has.
                QApplication::setActiveWindow(f);
                QTRY_VERIFY(f->SwSpinEdit1->hasFocus());
                QTest::keyClicks(f->SwSpinEdit1, typed);
                if (clickOk)
                    QTest::mouseClick(f->OKBtn, Qt::LeftButton);
                else
                    QTest::keyClick(f, Qt::Key_Return);
            }));
        // The bar's maximum is the number of steps from generation 1, so asking for 70 gives 69.
        // The maximum is set even though the block stops the run before any step.
        QCOMPARE(Life::MainForm->ProgressBar1->maximum(), asked - 1);
        QCOMPARE(f->SwSpinEdit1->Value(), asked); // what the next opening shows
    }

    void theSpinEditKeepsItsRangeWhenTheFocusLeaves()
    {
        TSwSpinEdit *s = Life::Form2->SwSpinEdit1;
        // Focus-out clamps to the range without taking an absolute value, so -3 becomes 2, whereas
        // -7 read on OK becomes 7.
        for (auto [typed, value] : {std::pair{"5000000", 1000000}, std::pair{"-3", 2}, std::pair{"77", 77}}) {
            s->SetValue(500);
            s->selectAll();
            QTest::keyClicks(s, QString::fromLatin1(typed));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(s, &out);
            QCOMPARE(s->Value(), value);
        }
        QTest::keyClicks(s, QStringLiteral("x"));
        QCOMPARE(s->text(), QStringLiteral("77")); // letters are not taken
    }

    void cancelAndEscapeChangeNothing()
    {
        DrawCells(Blinker);
        Life::Engine.Generation = 4;
        TForm2 *f = Life::Form2;
        // Both ways out are tried in turn on the same field. Each must leave generation 4 and the
        // horizontal blinker as drawn.
        for (bool escape : {false, true}) {
            QVERIFY(JorTest::WhileModal(
                f, [f] { f->exec(); },
                [&] {
                    QTest::keyClicks(f->SwSpinEdit1, QStringLiteral("1000"));
                    if (escape)
                        QTest::keyClick(f, Qt::Key_Escape);
                    else
                        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
                }));
            QCOMPARE(Life::Engine.Generation, 4);
            QCOMPARE(Life::Engine.GetCell(10, 10), 1);
            QCOMPARE(Life::Engine.GetCell(9, 11), 0);
            QVERIFY(Enabled(Life::MainForm->MainButton1));
        }
    }

    // On a large universe the computation shows its progress and answers
    // Escape and the Stop button as Cancel, whatever a generation costs; the
    // field is then the generation reached, exactly.
    void aLargeUniverseShowsProgressAndCancels_data()
    {
        QTest::addColumn<bool>("byStop");
        QTest::newRow("Escape") << false;
        QTest::newRow("Stop") << true;
    }
    void aLargeUniverseShowsProgressAndCancels()
    {
        QFETCH(bool, byStop);
        TMainForm *m = Life::MainForm;
        // A 16384 by 16384 universe makes each generation costly enough for the bar to be seen
        // moving; ApplyUniverse must report success.
        QVERIFY(m->ApplyUniverse(Life::TUniverseSetting{true, 16384, 16384, false}));
        // An R-pentomino in the middle: it lives for a thousand generations
        // and sends gliders out for ever.
        for (auto [r, c] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 1}})
            Life::Engine.SetCell(8192 + r, 8192 + c, 1);
        // Reports the cells as an edit of the field, as painting by hand would, before the dialog
        // opens.
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        // A copy of the starting field, used after the run to recompute the generations reached.
        const Life::TLifeField start = Life::Engine;
        // Looked at every 20 ms: once the bar has moved, the computation
        // is cancelled.
        bool sawProgress = false, stopWasOn = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, m, [&] {
            // Waits until the bar is visible and past 1, so at least one step has been counted
            // before cancelling.
            if (m->ProgressBar1->isHidden() || m->ProgressBar1->value() <= 1)
                return;
            watch.stop();
            sawProgress = true;
            // Records whether Stop was enabled during the computation, whichever way the test then
            // cancels.
            stopWasOn = m->MainButton2->isEnabled();
            if (byStop)
                QTest::mouseClick(m->MainButton2, Qt::LeftButton);
            else
                QTest::keyClick(m, Qt::Key_Escape);
        });
        watch.start();
        QVERIFY(GoTo(QStringLiteral("30000")));
        QVERIFY(sawProgress);
        QVERIFY(stopWasOn);
        const int reached = Life::Engine.Generation;
        // The cancel must land strictly between the start and the target; if it does not, the
        // generation reached is printed.
        QVERIFY2(reached > 1 && reached < 30000, qPrintable(QString::number(reached)));
        QVERIFY(m->ProgressBar1->isHidden());
        QVERIFY(!Enabled(m->MainButton2) && Enabled(m->MainButton1));
        QVERIFY(program->messages.isEmpty());
        Life::TLifeField reference = start;
        // Starting from generation 1, reached - 1 steps rebuild the expected field. All of them
        // must commit and the plane must equal the one shown, so a cancel leaves no half-computed
        // generation.
        QCOMPARE(reference.RunGenerations(std::uint32_t(reached - 1)).committed, std::uint32_t(reached - 1));
        QVERIFY(reference.CurrentPlane == Life::Engine.CurrentPlane);
    }
};

QTEST_MAIN(TestCustom)
#include "tst_custom.moc"
