// SPDX-License-Identifier: GPL-3.0-or-later
// Back, rotate and flip, and the keys of the run and edit commands on the
// main window: Back gives each computed plane back exactly with its counter
// after Next, a run and the go-to loop; what forgets the kept generations;
// the four turns with their undo and their refusal; the keys from the
// field's focus.
#include "ui/dialogs/Custom.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/program/ProgramState.h"
#include "support/CellSets.h"
#include "support/FieldCells.h"
#include "support/Modal.h"
#include "support/Program.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "core/editing/EditState.h"

#include <climits>

using Life::MainForm;
using JorTest::Cells;

namespace {

JorTest::Program *program = nullptr;

struct Shot {
    std::vector<std::uint8_t> plane;
    int generation;
    bool operator==(const Shot &) const = default;
};

Shot Take() { return {Life::Engine.CurrentPlane, Life::Engine.Generation}; }

bool BackEnabled(bool on)
{
    return MainForm->Back1->isEnabled() == on && MainForm->N98->isEnabled() == on &&
           MainForm->Back2->isEnabled() == on && MainForm->N106->isEnabled() == on;
}

// A soup that lives for hundreds of generations in the middle of the field.
void PutSoup()
{
    Cells soup;
    for (auto [row, col] : JorTest::RandomSoup(21))
        if (row >= 20 && row < 60 && col >= 20 && col < 60)
            soup.insert({row, col});
    JorTest::PutCells(soup);
    Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
}

// A press and release of the left button on a cell, as the user draws.
void Stroke(int col, int row)
{
    const QPoint p = JorTest::CellCenter(col, row);
    MainForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    MainForm->FormMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
}

// Goes back through `shots` (oldest first, the field now one generation
// past the last), checking each plane, its counter, the generation panel and
// the picture.
void BackThrough(const std::vector<Shot> &shots)
{
    for (std::size_t i = shots.size(); i-- > 0;) {
        QVERIFY(BackEnabled(true));
        MainForm->Back1Click();
        QVERIFY2(Take() == shots[i], qPrintable(QStringLiteral("step back to generation %1").arg(shots[i].generation)));
        QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:%1").arg(shots[i].generation));
        QCOMPARE(JorTest::CellsShownWrong(), 0);
    }
}

} // namespace

class TestBack : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        program = &JorTest::StartProgram();
        JorTest::ShowMainWindow();
    }
    void cleanup() { JorTest::StopProgram(); }

    void backAfterNextGivesEachPlaneBack()
    {
        PutSoup();
        QVERIFY(BackEnabled(false));
        std::vector<Shot> shots;
        for (int i = 0; i < 50; ++i) {
            shots.push_back(Take());
            MainForm->Next1Click();
        }
        QCOMPARE(Life::Engine.Generation, 51);
        BackThrough(shots);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(BackEnabled(false));
        QVERIFY(!Life::Engine.PlaneEmpty());
    }

    void backAfterARunGivesEachPlaneBack_data()
    {
        QTest::addColumn<int>("speed");
        QTest::newRow("Fastest") << 0;
        QTest::newRow("Fast") << 1;
    }
    void backAfterARunGivesEachPlaneBack()
    {
        QFETCH(int, speed);
        PutSoup();
        // The planes along the way, computed on a field of the test's own.
        Life::TLifeField reference = Life::Engine;
        MainForm->SetSpeedLevel(speed);
        MainForm->MainButton1Click();
        QVERIFY(BackEnabled(false));
        QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 55, 20000);
        MainForm->MainButton2Click();
        const int last = Life::Engine.Generation;
        std::vector<Shot> shots;
        while (reference.Generation < last) {
            if (reference.Generation >= last - 50)
                shots.push_back({reference.CurrentPlane, reference.Generation});
            QCOMPARE(reference.StepGeneration(Life::GenerationOrder::Next), Life::GenerationEnd::Running);
        }
        QVERIFY(reference.CurrentPlane == Life::Engine.CurrentPlane);
        BackThrough(shots);
    }

    void backAfterTheGoToLoop()
    {
        PutSoup();
        Life::TLifeField reference = Life::Engine;
        std::vector<Shot> shots;
        for (int i = 0; i < 1200; ++i) {
            shots.push_back({reference.CurrentPlane, reference.Generation});
            // The loop's own step, which leaves the margin as it does.
            QCOMPARE(reference.RunGenerations(1).committed, 1u);
            ++reference.Generation;
        }
        QVERIFY(JorTest::WhileModal(Life::Form2, [] { MainForm->Custom1Click(); }, [] {
            Life::Form2->SwSpinEdit1->SetValue(1101);
            Life::Form2->OKBtnClick();
        }));
        QCOMPARE(Life::Engine.Generation, 1101);
        // The last thousand steps at least.
        BackThrough(std::vector<Shot>(shots.begin() + 100, shots.begin() + 1100));
    }

    void editsRunsAndHistoryForgetOrDisableBack()
    {
        PutSoup();
        MainForm->Next1Click();
        QVERIFY(BackEnabled(true));
        MainForm->MainButton1Click();
        QVERIFY(BackEnabled(false));
        MainForm->MainButton2Click();
        QVERIFY(BackEnabled(true));

        // A stroke: what was kept led to another field.
        Stroke(5, 5);
        QVERIFY(BackEnabled(false));

        MainForm->Next1Click();
        MainForm->Undo1Click();
        QVERIFY(BackEnabled(false));
        MainForm->Next1Click();
        MainForm->Clear1Click();
        QVERIFY(BackEnabled(false));

        // Back is no step of its own: the edit after it records the field
        // Back showed, and undoing it shows that field again.
        PutSoup();
        MainForm->Next1Click();
        MainForm->Next1Click();
        MainForm->Back1Click();
        const Shot afterBack = Take();
        Stroke(3, 3);
        MainForm->Undo1Click();
        QVERIFY(Take() == afterBack);
    }

    void rotateAndFlipTurnAboutTheCentreAndUndo_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<Cells>("want");
        // ###
        // #..    at rows 10-11, columns 10-12
        // Turned upright the box keeps its top-left corner: four turns one
        // way give the cells back where they were.
        QTest::newRow("clockwise") << 0 << false << Cells{{10, 10}, {10, 11}, {11, 11}, {12, 11}};
        QTest::newRow("anticlockwise") << 1 << false << Cells{{10, 10}, {11, 10}, {12, 10}, {12, 11}};
        QTest::newRow("left-right") << 2 << false << Cells{{10, 10}, {10, 11}, {10, 12}, {11, 12}};
        QTest::newRow("up-down") << 3 << false << Cells{{11, 10}, {11, 11}, {11, 12}, {10, 10}};
        // The marked area alone, the cell outside it staying.
        QTest::newRow("marked, left-right") << 2 << true << Cells{{10, 10}, {10, 11}, {10, 12}, {11, 12}, {30, 40}};
        QTest::newRow("marked, clockwise") << 0 << true << Cells{{10, 10}, {10, 11}, {11, 11}, {12, 11}, {30, 40}};
    }
    void rotateAndFlipTurnAboutTheCentreAndUndo()
    {
        QFETCH(int, command);
        QFETCH(bool, marked);
        QFETCH(Cells, want);
        const auto MarkArea = [] {
            const QPoint a = JorTest::CellCenter(10, 10), b = JorTest::CellCenter(12, 11);
            MainForm->FormMouseDown(Qt::LeftButton, Qt::ShiftModifier, a.x(), a.y());
            MainForm->FormMouseMove(Qt::LeftButton, Qt::ShiftModifier, b.x(), b.y());
            MainForm->FormMouseUp(Qt::LeftButton, Qt::ShiftModifier, 0, 0);
        };
        Cells before{{10, 10}, {10, 11}, {10, 12}, {11, 10}};
        if (marked) {
            before.insert({30, 40});
            JorTest::PutCells(before);
            MainForm->Markingmode1Click();
            MarkArea();
        } else {
            JorTest::PutCells(before);
            Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        }
        QAction *const english[] = {MainForm->Rotateclockwise1, MainForm->Rotateanticlockwise1,
                                    MainForm->Flipleftright1, MainForm->Flipupdown1};
        QAction *const russian[] = {MainForm->N100, MainForm->N101, MainForm->N102, MainForm->N103};
        english[command]->trigger();
        QCOMPARE(JorTest::LiveCells(), want);
        if (!marked) { // the rectangle is drawn over the cells
            QCOMPARE(JorTest::CellsShownWrong(), 0);
        } else {
            // The rectangle has followed the turned cells.
            Life::TCellRange area{};
            QVERIFY(MainForm->MarkedArea(area));
            int top = INT_MAX, left = INT_MAX, bottom = INT_MIN, right = INT_MIN;
            for (auto [row, col] : want)
                if (row < 30) {
                    top = std::min(top, row), bottom = std::max(bottom, row);
                    left = std::min(left, col), right = std::max(right, col);
                }
            if (command < 2) // a flip keeps the box; the shape's own box may be smaller
                QCOMPARE(area, (Life::TCellRange{left, right, top, bottom}));
            else
                QCOMPARE(area, (Life::TCellRange{10, 12, 10, 11}));
        }
        MainForm->Undo1Click();
        QCOMPARE(JorTest::LiveCells(), before);
        MainForm->Redo1Click();
        QCOMPARE(JorTest::LiveCells(), want);
        // The Russian item does the same, on the area marked again.
        MainForm->Undo1Click();
        if (marked)
            MarkArea();
        russian[command]->trigger();
        QCOMPARE(JorTest::LiveCells(), want);
        QVERIFY(program->messages.isEmpty());
    }

    void aTurnThatWouldLeaveTheFieldIsRefused()
    {
        const Cells row{{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}};
        JorTest::PutCells(row);
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        MainForm->Rotateclockwise1Click();
        QCOMPARE(program->messages.size(), 1);
        QCOMPARE(JorTest::LiveCells(), row);
        QVERIFY(!MainForm->Undo1->isEnabled());
        MainForm->Russian1Click();
        MainForm->N101->trigger();
        QCOMPARE(program->messages.size(), 2);
        QVERIFY(program->messages[0] != program->messages[1]);
        QCOMPARE(JorTest::LiveCells(), row);
    }

    void theKeysWorkFromTheField()
    {
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        MainForm->Client->setFocus();
        PutSoup();
        const Shot first = Take();
        QTest::keyClick(MainForm->Client, Qt::Key_Space);
        QCOMPARE(Life::Engine.Generation, 2);
        QTest::keyClick(MainForm->Client, Qt::Key_Backspace);
        QVERIFY(Take() == first);
        // A focused button does not take Space for itself.
        MainForm->MainButton3->setFocus();
        QTest::keyClick(MainForm->MainButton3, Qt::Key_Space);
        QCOMPARE(Life::Engine.Generation, 2);
        QVERIFY(!Life::Engine.PlaneEmpty());
        MainForm->Client->setFocus();

        MainForm->SetSpeedLevel(2);
        QTest::keyClick(MainForm->Client, Qt::Key_Plus);
        QCOMPARE(MainForm->View().SpeedLevel, 1);
        QTest::keyClick(MainForm->Client, Qt::Key_Minus);
        QTest::keyClick(MainForm->Client, Qt::Key_Minus);
        QCOMPARE(MainForm->View().SpeedLevel, 3);

        QTest::keyClick(MainForm->Client, Qt::Key_Return);
        QVERIFY(MainForm->Timer1->Enabled());
        QTest::keyClick(MainForm->Client, Qt::Key_Return);
        QVERIFY(!MainForm->Timer1->Enabled());

        const Cells live = JorTest::LiveCells();
        QTest::keyClick(MainForm->Client, Qt::Key_X);
        QTest::keyClick(MainForm->Client, Qt::Key_X);
        QCOMPARE(JorTest::LiveCells(), live);
        QTest::keyClick(MainForm->Client, Qt::Key_Greater);
        QTest::keyClick(MainForm->Client, Qt::Key_Less);
        QCOMPARE(JorTest::LiveCells(), live);

        MainForm->Markingmode1Click();
        const QPoint a = JorTest::CellCenter(0, 0), b = JorTest::CellCenter(Life::Engine.FieldCols - 1, Life::Engine.FieldRows - 1);
        MainForm->FormMouseDown(Qt::LeftButton, Qt::ShiftModifier, a.x(), a.y());
        MainForm->FormMouseMove(Qt::LeftButton, Qt::ShiftModifier, b.x(), b.y());
        MainForm->FormMouseUp(Qt::LeftButton, Qt::ShiftModifier, 0, 0);
        QTest::keyClick(MainForm->Client, Qt::Key_Delete);
        QVERIFY(Life::Engine.PlaneEmpty());

        // Shown in the menus of both languages.
        QCOMPARE(MainForm->Next1->shortcut(), QKeySequence(Qt::Key_Space));
        QCOMPARE(MainForm->N9->shortcut(), QKeySequence(Qt::Key_Space));
        QCOMPARE(MainForm->Back1->shortcut(), QKeySequence(Qt::Key_Backspace));
        QCOMPARE(MainForm->Delete1->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(MainForm->Go1->shortcut(), QKeySequence(Qt::Key_Return));
        QCOMPARE(MainForm->N8->shortcut(), QKeySequence(Qt::Key_Return));
    }
};

QTEST_MAIN(TestBack)
#include "tst_back.moc"
