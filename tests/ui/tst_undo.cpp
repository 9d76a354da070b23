// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo on the main window: every kind of change is one step that
// gives back the exact planes, the generation and the layout; the commands'
// states and keys in both languages; what is no step, and how a run and the
// commands inside it make steps.
#include "ui/dialogs/Custom.h"
#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/widgets/SpinEdit.h"
#include "core/editing/StandardPatterns.h"
#include "ui/program/ProgramState.h"
#include "core/formats/FieldFile.h"
#include "tests/support/CellSets.h"
#include "support/FieldCells.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/Program.h"
#include "core/display/DisplayState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

using Life::MainForm;

namespace {

// Set by init for each test. The tests use it for the program folder and for the messages the
// program reported.
JorTest::Program *program = nullptr;

// What Undo must give back exactly.
struct State {
    // Bytes are copied, not referenced, so a later change to the field cannot alter a snapshot
    // taken earlier.
    std::vector<std::uint8_t> plane;  // CurrentPlane, margins included
    int generation;
    int cellSize;
    QSize outer;
    bool statusBar;
    // The defaulted comparison checks all five fields. Undo must therefore restore the window size
    // and the status bar as well as the cells.
    bool operator==(const State &) const = default;
};

State Take()
{
    return {std::vector<std::uint8_t>(Life::Engine.CurrentPlane.begin(), Life::Engine.CurrentPlane.begin() + Life::Engine.PlaneBytes),
            Life::Engine.Generation, Life::Drawing.CellSize, QSize(MainForm->OuterWidth(), MainForm->OuterHeight()),
            MainForm->StatusBar2->isChecked()};
}

QString Describe(const State &s)
{
    // Each set bit of a plane byte counts as one live cell. The text is only used in failure
    // messages, to show how two states differ.
    int live = 0;
    for (std::uint8_t b : s.plane)
        live += std::popcount(b);
    return QStringLiteral("%1 live, generation %2, cell %3, window %4x%5, status bar %6")
        .arg(live).arg(s.generation).arg(s.cellSize).arg(s.outer.width()).arg(s.outer.height()).arg(s.statusBar);
}

void Press(int col, int row) { MainForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, JorTest::CellCenter(col, row).x(), JorTest::CellCenter(col, row).y()); }
void Drag(int col, int row) { MainForm->FormMouseMove(Qt::LeftButton, Qt::NoModifier, JorTest::CellCenter(col, row).x(), JorTest::CellCenter(col, row).y()); }
// The release passes position 0, 0; only the press and the drags carry a cell's pixel.
void Release() { MainForm->FormMouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0); }

// A marking rectangle over the cells' squares, pressed and dragged as the user does.
void Mark(int firstCol, int firstRow, int lastCol, int lastRow)
{
    // Shift is held on the press, the move and the release alike.
    MainForm->FormMouseDown(Qt::LeftButton, Qt::ShiftModifier, JorTest::CellCenter(firstCol, firstRow).x(),
                            JorTest::CellCenter(firstCol, firstRow).y());
    MainForm->FormMouseMove(Qt::LeftButton, Qt::ShiftModifier, JorTest::CellCenter(lastCol, lastRow).x(),
                            JorTest::CellCenter(lastCol, lastRow).y());
    MainForm->FormMouseUp(Qt::LeftButton, Qt::ShiftModifier, 0, 0);
}

void Open(const QString &path)
{
    // The handler answers the next file dialog with path. An empty path is how
    // changesThatChangeNothingMakeNoStep cancels the dialog. The handler is reset right after, so
    // later dialogs are not answered by it.
    Life::SetFileDialogHandler([path](const Life::FileDialogRequest &) { return path; });
    MainForm->Open1Click();
    Life::SetFileDialogHandler({});
}

bool UndoEnabled(bool on)
{
    // The four commands must all agree with on. UndoEnabled(false) is therefore not the same as
    // !UndoEnabled(true): a mixed set fails both.
    return MainForm->Undo1->isEnabled() == on && MainForm->N79->isEnabled() == on &&
           MainForm->Undo2->isEnabled() == on && MainForm->N90->isEnabled() == on;
}

bool RedoEnabled(bool on)
{
    return MainForm->Redo1->isEnabled() == on && MainForm->N80->isEnabled() == on &&
           MainForm->Redo2->isEnabled() == on && MainForm->N91->isEnabled() == on;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        program = &JorTest::StartProgram();
        JorTest::ShowMainWindow();
    }
    void cleanup() { JorTest::StopProgram(); }

    void everyKindOfStepGoesBackExactlyAndForwardAgain()
    {
        struct Step {
            const char *name;
            std::function<void()> make;
        };
        // The steps build on each other in this order. Next, Delete and the runs act on the cells
        // left by the steps before them. Paste Field uses the copy taken during the first run.
        const Step steps[] = {
            {"a stroke", [] { Press(10, 10); Drag(11, 10); Drag(12, 10); Release(); }},
            {"Shift+Left", [] { MainForm->FormKeyDown(Qt::Key_Left, Qt::ShiftModifier); }},
            {"a standard configuration", [] {
                 Life::Editing.PatternIndex = 1;
                 // Button3 places pattern 1 and closes the dialog.
                 QVERIFY(JorTest::WhileModal(Life::Form4, [] { MainForm->Putstandartconfig1Click(); },
                                             [] { Life::Form4->Button3Click(); }));
             }},
            {"Next", [] { MainForm->Next1Click(); }},
            {"a go-to-generation jump", [] {
                 QVERIFY(JorTest::WhileModal(Life::Form2, [] { MainForm->Custom1Click(); }, [] {
                     Life::Form2->SwSpinEdit1->SetValue(6);
                     Life::Form2->OKBtnClick();
                 }));
             }},
            {"a run from Start to Stop", [] {
                 // Copying makes no step. It therefore does not break the rule that each entry in
                 // steps adds exactly one state.
                 MainForm->Copyfield1Click(); // a snapshot for Paste Field below; no step
                 MainForm->Fast1Click();
                 MainForm->MainButton1Click();
                 // Fast speed lets the run reach generation 8 quickly. Start through Stop must
                 // then undo as one step.
                 QTRY_VERIFY(Life::Engine.Generation >= 8);
                 MainForm->MainButton2Click();
             }},
            {"Delete", [] {
                 MainForm->Markingmode1Click();
                 Mark(Life::Engine.FieldCols / 2 - 30, Life::Engine.FieldRows / 2 - 10, Life::Engine.FieldCols / 2 + 10, Life::Engine.FieldRows / 2 + 15);
                 MainForm->Delete1Click();
                 MainForm->Drawingmode1Click();
             }},
            {"a pasted pattern", [] {
                 QGuiApplication::clipboard()->setText("x = 3, y = 2\n3o$obo!\n");
                 MainForm->Pastepattern1Click();
             }},
            {"a random fill", [] { MainForm->Randomfill1Click(); }},
            {"Clear", [] { MainForm->Clear1Click(); }},
            {"another stroke", [] { Press(3, 3); Release(); }},
            {"New", [] { MainForm->New1Click(); }},
            {"Open with another cell size", [] {
                 Life::FieldFileHeader h = Life::CurrentFieldLayout();
                 h.CellSize = 14;
                 // The file has another cell size than the window's. Opening it therefore also
                 // changes cellSize and the window's outer size in State.
                 const auto bytes = Life::EncodeFieldFile(h, std::vector<std::uint8_t>(4000, 0x5A));
                 JorTest::WriteBytes(program->exeDir + "other.lif",
                                     QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
                 Open(program->exeDir + "other.lif");
             }},
            {"Paste Field", [] { MainForm->PasteField1Click(); }},
            {"field options", [] {
                 QVERIFY(JorTest::WhileModal(Life::Form1, [] { MainForm->Field2Click(); }, [] {
                     Life::Form1->SwSpinEdit1->SetValue(5);
                     Life::Form1->Button1Click();
                 }));
             }},
            {"a stroke of one cell", [] { Press(4, 4); Release(); }},
            {"a run that ends by itself", [] {
                 MainForm->MainButton1Click();
                 QTRY_VERIFY(!MainForm->Timer1->Enabled());
                 // This run must stop by itself, with exactly one message saying that all cells
                 // died.
                 QCOMPARE(program->messages.size(), 1); // all cells died
             }},
            {"Default", [] { MainForm->DefaultConfig1Click(); }},
        };

        QVERIFY(UndoEnabled(false) && RedoEnabled(false));
        // states[0] is the state before any step. states[k + 1] is the state after steps[k].
        std::vector<State> states{Take()};
        for (const Step &s : steps) {
            s.make();
            // A failed QVERIFY inside a step returns only from its lambda. The failure is
            // therefore checked here and reported under the step's name.
            if (QTest::currentTestFailed())
                QFAIL(s.name);
            states.push_back(Take());
            // Each step must change something. A step that changed nothing could not be told apart
            // from the one before it when undoing.
            QVERIFY2(!(states.back() == states[states.size() - 2]), s.name);
            QVERIFY2(UndoEnabled(true) && RedoEnabled(false), s.name);
        }

        // Counts i down from the number of steps minus one to 0. Undoing steps[i] must give
        // states[i]; for example, with 18 steps the first undo must give states[17].
        for (std::size_t i = std::size(steps); i-- > 0;) {
            MainForm->Undo1Click();
            QVERIFY2(Take() == states[i], qPrintable(QStringLiteral("undoing %1: %2, wanted %3")
                                                          .arg(steps[i].name, Describe(Take()), Describe(states[i]))));
            QVERIFY2(JorTest::CellsShownWrong() == 0, steps[i].name);
            // Go is enabled exactly when the restored plane has a live cell.
            QCOMPARE(MainForm->Go1->isEnabled(), !Life::Engine.PlaneEmpty());
        }
        QVERIFY(UndoEnabled(false) && RedoEnabled(true));
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            MainForm->Redo1Click();
            // Redoing steps[i] must give states[i + 1], with the cells shown correctly as well.
            QVERIFY2(Take() == states[i + 1], qPrintable(QStringLiteral("redoing %1: %2, wanted %3")
                                                              .arg(steps[i].name, Describe(Take()), Describe(states[i + 1]))));
            QVERIFY2(JorTest::CellsShownWrong() == 0, steps[i].name);
        }
        QVERIFY(UndoEnabled(true) && RedoEnabled(false));
    }

    void changesThatChangeNothingMakeNoStep()
    {
        MainForm->Markingmode1Click();
        Mark(2, 2, 5, 5);                                              // a marking stroke
        MainForm->Drawingmode1Click();
        MainForm->FormKeyDown(Qt::Key_Up, Qt::ShiftModifier);          // nothing to shift
        MainForm->Clear1Click();                                       // an empty field
        Open(QString());                                                // cancelled
        QVERIFY(JorTest::WhileModal(Life::Form4, [] { MainForm->Putstandartconfig1Click(); },
                                    [] { Life::Form4->Button4Click(); }));
        // None of the five actions above changed anything, so Undo is still off.
        QVERIFY(UndoEnabled(false));
        // A press that leaves a live cell alive is no step either.
        Press(6, 6);
        Release();
        QVERIFY(UndoEnabled(true));
        MainForm->Undo1Click();
        Press(6, 6);
        // The second press on the same live cell leaves it alive. The single Undo below then
        // empties the plane and turns Undo off, which shows that only the first press made a step.
        Release();
        Press(6, 6);
        Release();
        MainForm->Undo1Click();
        QVERIFY(Life::Engine.PlaneEmpty());
        QVERIFY(UndoEnabled(false));
    }

    void eachPressInTheZoomWindowIsAStep()
    {
        MainForm->Dotmode1Click();
        // Puts the pointer on plane row 4, column 11, which the zoom window opens around.
        Life::ShowPointerCoord(11 * Life::Drawing.CellSize + 5, 4 * Life::Drawing.CellSize + 5); // plane (4, 11)
        bool opened = false;
        // The zoom window is modal, so the presses run from a zero-delay timer once it is up. It
        // is closed from inside, which lets trigger() return.
        QTimer::singleShot(0, Life::ZoomForm, [&] {
            opened = Life::ZoomForm->isVisible();
            Life::ZoomForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, 90, 90);
            Life::ZoomForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, 110, 90);
            Life::ZoomForm->close();
        });
        MainForm->Zoom1->trigger();
        QVERIFY(opened);
        QCOMPARE(JorTest::LiveCells(), (JorTest::Cells{{4, 11}, {4, 12}}));
        // Each of the two presses undoes on its own, newest first.
        MainForm->Undo1Click();
        QCOMPARE(JorTest::LiveCells(), (JorTest::Cells{{4, 11}}));
        MainForm->Undo1Click();
        QVERIFY(Life::Engine.PlaneEmpty());
        QVERIFY(UndoEnabled(false));
    }

    void offDuringARunAndTheSameInBothLanguages()
    {
        JorTest::DrawCells({{10, 10}, {10, 11}, {10, 12}});
        Press(30, 30);
        Release();
        QVERIFY(UndoEnabled(true) && RedoEnabled(false));
        MainForm->MainButton1Click();
        // Starting a run turns off both Undo and Redo.
        QVERIFY(UndoEnabled(false) && RedoEnabled(false));
        // The cell at (30, 30) and the timer are checked next, to show that the call changed
        // nothing.
        MainForm->Undo1Click(); // were it reached, it must do nothing
        QVERIFY(MainForm->Timer1->Enabled());
        QCOMPARE(Life::Engine.GetCell(30, 30), 1);
        QTRY_VERIFY(Life::Engine.Generation > 2);
        MainForm->Russian1Click();
        // Switching the language while running keeps Undo off.
        QVERIFY(UndoEnabled(false));
        MainForm->MainButton2Click();
        QVERIFY(UndoEnabled(true));
        // N79 is one of the four Undo commands. It undoes the whole run as a single step.
        MainForm->N79Click(); // the run
        QVERIFY(UndoEnabled(true) && RedoEnabled(true));
        MainForm->English1Click();
        QVERIFY(UndoEnabled(true) && RedoEnabled(true));
    }

    void keysInBothLanguages_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("English") << true;
        QTest::newRow("Russian") << false;
    }

    void keysInBothLanguages()
    {
        QFETCH(bool, english);
        if (!english)
            MainForm->Russian1Click();
        MainForm->activateWindow();
        // The shortcuts reach the main window only while it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        Press(8, 8);
        Release();
        QTest::keyClick(MainForm, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Life::Engine.GetCell(8, 8), 0);
        // Both Ctrl+Shift+Z and Ctrl+Y redo, in either language, and neither shows a message.
        QTest::keyClick(MainForm, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Life::Engine.GetCell(8, 8), 1);
        QTest::keyClick(MainForm, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(MainForm, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Life::Engine.GetCell(8, 8), 1);
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
    }

    void aRunHoldsWhatIsPastedInItButOpenEndsIt()
    {
        JorTest::DrawCells({{10, 10}, {10, 11}, {10, 12}});
        const State start = Take();
        MainForm->MainButton1Click();
        QGuiApplication::clipboard()->setText("2o$2o!");
        // The 2-by-2 block goes in around the field's middle: its top-left cell is at FieldRows /
        // 2 - 1, FieldCols / 2 - 1.
        MainForm->Pastepattern1Click();           // goes in at once, the run goes on
        QVERIFY(MainForm->Timer1->Enabled());
        QCOMPARE(Life::Engine.GetCell(Life::Engine.FieldRows / 2 - 1, Life::Engine.FieldCols / 2 - 1), 1);
        MainForm->Randomfill1Click();
        QVERIFY(MainForm->Timer1->Enabled());
        MainForm->MainButton2Click();
        // The paste and the random fill were made during the run. They belong to the run's step,
        // so one Undo gives back the starting state.
        MainForm->Undo1Click();                   // the run with both in it
        QVERIFY(Take() == start);

        // Open ends a run: the run is one step and what Open brought another.
        MainForm->Redo1Click();
        const State afterRun = Take();
        MainForm->MainButton1Click();
        QTRY_VERIFY(Life::Engine.Generation > afterRun.generation + 1);
        JorTest::WriteBytes(program->exeDir + "blinker.cells", "OOO\n");
        Open(program->exeDir + "blinker.cells");
        // Open stops the run. The run up to Open is one step, and the opened file is the next.
        QVERIFY(!MainForm->Timer1->Enabled());
        const State opened = Take();
        MainForm->Undo1Click();
        const State ranOn = Take();
        // The first Undo gives the run as it stood when Open stopped it, which is past afterRun's
        // generation.
        QVERIFY(!(ranOn == opened) && ranOn.generation > afterRun.generation + 1);
        MainForm->Undo1Click();
        QVERIFY(Take() == afterRun);
        MainForm->Redo1Click();
        MainForm->Redo1Click();
        QVERIFY(Take() == opened);
    }

    // The menu that a right press brings up takes the press's release: the
    // steps after it stay apart.
    void stepsAfterTheFieldsMenuStayApart()
    {
        // Five cells give the three single steps below something to change.
        JorTest::DrawCells({{10, 10}, {10, 11}, {10, 12}, {11, 12}, {12, 11}});
        // Through the window, as the window system sends it: the menu comes
        // up on the press, and the release goes to the menu.
        QTest::mousePress(MainForm->windowHandle(), Qt::RightButton, {},
                          MainForm->Client->mapTo(MainForm, JorTest::CellCenter(40, 40)));
        // The menu comes up on the press, and its release goes to the menu, not to the field.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        for (int i = 0; i < 3; ++i)
            MainForm->MainButton5Click();
        // Each press of MainButton5 is a step of its own. Generation goes from 1 to 4, and Ctrl+Z
        // takes back only the last one.
        QCOMPARE(Life::Engine.Generation, 4);
        QTest::keyClick(MainForm, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Life::Engine.Generation, 3);
    }

    // The same field reads the same whether an edit, Clear, Undo or Redo
    // showed it: cells drawn after Clear keep Clear's form of the counter
    // ("Generation: 1"), and so does Undo or Redo back to them; cells drawn
    // before it keep the step's form.
    void theSameFieldReadsTheSameAfterUndoAndRedo()
    {
        Press(10, 10);
        Release();
        const QString drawn = Life::PanelText(2);
        // A drawn cell shows the counter with no blank after the colon. Clear shows it with one.
        QCOMPARE(drawn, QStringLiteral("Generation:1"));
        MainForm->Clear1Click();
        const QString cleared = QStringLiteral("Generation: 1");
        QCOMPARE(Life::PanelText(2), cleared);
        Press(12, 12);
        Release();
        Press(14, 14);
        Release();
        QCOMPARE(Life::PanelText(2), cleared);
        // Undoing the cell at (14, 14) leaves the one drawn after Clear, which keeps Clear's form
        // of the counter.
        MainForm->Undo1Click();  // one cell drawn after Clear
        QCOMPARE(Life::PanelText(2), cleared);
        MainForm->Redo1Click();
        QCOMPARE(Life::PanelText(2), cleared);
        MainForm->Undo1Click();
        // The second Undo removes the cell at (12, 12), giving back the field just after Clear.
        MainForm->Undo1Click();  // the cleared field
        QCOMPARE(Life::PanelText(2), cleared);
        MainForm->Undo1Click();  // the cell drawn before Clear
        QCOMPARE(Life::PanelText(2), drawn);
        MainForm->Redo1Click();
        QCOMPARE(Life::PanelText(2), cleared);
    }

    // New and Default during a run replace what the run made: the run up to
    // them is one step, and theirs is another.
    void newAndDefaultDuringARunAreStepsOfTheirOwn_data()
    {
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("New") << false;
        QTest::newRow("Default") << true;
    }

    void newAndDefaultDuringARunAreStepsOfTheirOwn()
    {
        QFETCH(bool, isDefault);
        JorTest::DrawCells({{10, 10}, {10, 11}, {10, 12}, {11, 12}, {12, 11}});
        const State start = Take();
        MainForm->MainButton1Click();
        QTRY_VERIFY(Life::Engine.Generation > start.generation + 2);
        if (isDefault)
            MainForm->DefaultConfig1Click();
        else
            MainForm->New1Click();
        // Taken right after the command, before the run has stopped. Redo must later give exactly
        // this.
        const State replaced = Take();
        QTRY_VERIFY(!MainForm->Timer1->Enabled()); // the empty field ends the run
        MainForm->Undo1Click();
        const State ranTo = Take();
        QVERIFY2(ranTo.generation > start.generation + 2 && !(ranTo == replaced), qPrintable(Describe(ranTo)));
        // A nonzero byte means at least one live cell. The run's step therefore ends on the run's
        // own cells, not on the replaced field.
        QVERIFY(std::any_of(ranTo.plane.begin(), ranTo.plane.end(), [](std::uint8_t b) { return b != 0; }));
        MainForm->Undo1Click();
        QVERIFY2(Take() == start, qPrintable(Describe(Take())));
        MainForm->Redo1Click();
        QVERIFY(Take() == ranTo);
        MainForm->Redo1Click();
        QVERIFY2(Take() == replaced, qPrintable(Describe(Take())));
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
