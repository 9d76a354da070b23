// SPDX-License-Identifier: GPL-3.0-or-later
// Run control in the real main window: Start, Stop, Clear, Next, the speeds,
// the timer's step and the two ends of a run.
#include "support/FieldCells.h"
#include "support/Events.h"
#include "support/Program.h"

#include "ui/mainwindow/StatusBar.h"
#include "ui/dialogs/Custom.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Windows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace JorTest;

namespace {

// Gives each test the main form of the program started in init.
TMainForm *Form() { return Life::MainForm; }

// Cells are {row, column}. Three in a row make a blinker, which alternates with the vertical form
// every generation.
const Cells Blinker = {{10, 10}, {10, 11}, {10, 12}};
// A 2x2 block is a still life, so a run of it ends as static after its first step.
const Cells Block = {{10, 10}, {10, 11}, {11, 10}, {11, 11}};

// Reads isEnabled from a QAction, or otherwise from a QWidget. At the first item not in state
// `on`, it logs that item's objectName and returns false.
bool AllEnabled(std::initializer_list<QObject *> items, bool on)
{
    for (QObject *o : items) {
        const bool enabled = qobject_cast<QAction *>(o) ? qobject_cast<QAction *>(o)->isEnabled()
                                                        : qobject_cast<QWidget *>(o)->isEnabled();
        if (enabled != on) {
            qWarning() << o->objectName() << "enabled" << enabled;
            return false;
        }
    }
    return true;
}

// True when every byte of the plane is zero.
bool PlaneZero(const Life::Matr &plane)
{
    return std::all_of(plane.begin(), plane.end(), [](auto b) { return b == 0; });
}

} // namespace

class TestRun : public QObject
{
    Q_OBJECT

    Program *program = nullptr;
    // Messages that the program has shown to the user since StartProgram, in order.
    QStringList &Messages() { return program->messages; }

private slots:
    // Each test gets a freshly started program with its main window shown. cleanup stops it, so no
    // test sees another's field, speed or language.
    void init()
    {
        program = &StartProgram();
        ShowMainWindow();
    }
    void cleanup() { StopProgram(); }

    void blinkerRunsUntilStopped();
    void blockEndsStaticAndTheNextStepStartsFromTheEditedField();
    void staticEndSpeaksTheMenuLanguage();
    void singleCellDiesThenTheNextEventEndsTheRun();
    void nextOnAFieldAliveOnlyInTheMargin();
    void commandStatesWhileRunningAndStopped();
    void newDuringARunEndsItAtTheNextEventAndStopEnablesTheViewMenus();
    void stopWhileTheStepHandlesMessagesComputesNothing();
    void closeWhileTheStepHandlesMessagesShowsNoEndMessage();
    void fasterButtonFromSlowestReachesFastest();
    void speedLevelsSetIntervalChecksAndPanel();
    void speedChangeDuringARunKeepsItRunning();
    void stopItemsInTheMenuBarWhileButtonsAreHidden();
    void paintedPictureFollowsTheGenerations();
    void fastestRunShowsTheGenerationItStopsAtWithTheMarkingWhole();
    void runEndsShowTheirLastGeneration();
    void slowerSpeedsShowEveryGeneration();
    void fastestEventComputesManyGenerationsEachKeptForBack();
    void customOpensTheGoToDialogModally();
};

// A blinker never becomes static or empty, so it runs without a message until Stop. Stop must
// disable the timer, and the status panel must show the generation reached.
void TestRun::blinkerRunsUntilStopped()
{
    PutCells(Blinker);
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 30, 10000);
    QVERIFY(Messages().isEmpty());
    QVERIFY(Form()->Timer1->Enabled());
    Form()->MainButton2Click();
    QVERIFY(!Form()->Timer1->Enabled());
    const int generation = Life::Engine.Generation;
    JorTest::LetEventLoopPass(3); // at Fastest, each pass would be a generation
    QCOMPARE(Life::Engine.Generation, generation);
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:%1").arg(generation));
    QCOMPARE(CellsShownWrong(), 0);
}

// At Fastest, the block's first step is found static. The run stops with one message, Generation
// stays at 1, NextPlane is cleared and the field still holds the block. The start, clear, custom,
// next and exit commands come back, the stop commands go off, and the English popup menu is in
// use.
void TestRun::blockEndsStaticAndTheNextStepStartsFromTheEditedField()
{
    PutCells(Block);
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    QTRY_COMPARE_WITH_TIMEOUT(Messages().size(), 1, 5000);
    QCOMPARE(Messages()[0], QStringLiteral("The field is static. Process is stopped."));
    QVERIFY(!Form()->Timer1->Enabled());
    QCOMPARE(Life::Engine.Generation, 1);
    QVERIFY(PlaneZero(Life::Engine.NextPlane));
    QCOMPARE(LiveCells(), Block);
    QVERIFY(AllEnabled({Form()->MainButton1, Form()->N7, Form()->MainButton3, Form()->N12,
                        Form()->MainButton4, Form()->MainButton5, Form()->MainButton6, Form()->N70},
                       true));
    QVERIFY(AllEnabled({Form()->MainButton2, Form()->Stop1, Form()->N8}, false));
    QCOMPARE(Form()->PopupMenu, Form()->PopupMenu1);

    // Three cells of the block make it again in one step: nothing of the
    // computed static generation is left over.
    Life::Engine.SetCell(11, 11, 0);
    // Next must start from the edited field, not from the computed static generation. It therefore
    // reaches Generation 2 with no second message.
    Form()->Next1Click();
    QCOMPARE(Messages().size(), 1);
    QCOMPARE(LiveCells(), Block);
    QCOMPARE(Life::Engine.Generation, 2);
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:2"));
    QCOMPARE(CellsShownWrong(), 0);
}

void TestRun::staticEndSpeaksTheMenuLanguage()
{
    // Under the Russian menus, both the static message and the popup menu are the Russian ones.
    Form()->Russian1Click();
    PutCells(Block);
    Form()->N9Click();
    QCOMPARE(Messages(), QStringList{QStringLiteral("Поле не изменяется. Процесс остановлен.")});
    QCOMPARE(Form()->PopupMenu, Form()->PopupMenu2);

    // The lone cell at (10,10) has no neighbours, and the margin cell is dropped. The first Next
    // leaves nothing alive, and the second one reports that all cells are gone.
    Form()->ClearField();
    Life::Engine.SetCell(10, 10, 1);
    Life::Engine.SetCell(-3, 10, 1); // a margin cell beside a quiet edge strip is dropped
    Form()->N9Click();        // dies: the step shows an empty field
    Form()->N9Click();
    QCOMPARE(Messages().last(),
             QStringLiteral("Все клетки погибли или ушли за пределы видимости."));
}

void TestRun::singleCellDiesThenTheNextEventEndsTheRun()
{
    QString panelAtMessage;
    int wrongAtMessage = -1;
    QStringList messages;
    // The handler records the panel and the painted cells at the moment the message is shown,
    // before the reset that follows it.
    Life::SetMessageHandler([&](const QString &text) {
        messages << text;
        panelAtMessage = Life::PanelText(2);
        wrongAtMessage = CellsShownWrong();
    });
    PutCells({{5, 5}});
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    // The lone cell dies at the first step. The run ends at the next timer event, with
    // Generation:2 on the panel while the message is up.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 5000);
    QCOMPARE(messages[0], QStringLiteral("All cells are died or they have gone out."));
    QCOMPARE(panelAtMessage, QStringLiteral("Generation:2"));
    QCOMPARE(wrongAtMessage, 0); // the cell was painted dead by the step before
    // After the message the field is reset: the panel reads "Generation: 1", with a space, and
    // both planes are empty. The commands that need live cells are disabled, while exit, custom,
    // view and the English popup menu stay usable.
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation: 1"));
    QCOMPARE(Life::Engine.Generation, 1);
    QVERIFY(!Form()->Timer1->Enabled());
    QVERIFY(PlaneZero(Life::Engine.CurrentPlane) && PlaneZero(Life::Engine.NextPlane));
    QVERIFY(AllEnabled({Form()->MainButton3, Form()->Clear1, Form()->N12, Form()->MainButton1,
                        Form()->MainButton2, Form()->MainButton5},
                       false));
    QVERIFY(AllEnabled({Form()->MainButton6, Form()->Exit2, Form()->N70, Form()->View1, Form()->N16},
                       true));
    QCOMPARE(Form()->PopupMenu, Form()->PopupMenu1);
}

// Cells lie only outside the visible rows: one above the first row and one below FieldRows. A
// single Next reports them all gone and resets Generation from 7 to 1, with the picture matching a
// full redraw.
void TestRun::nextOnAFieldAliveOnlyInTheMargin()
{
    Life::Engine.Generation = 7;
    PutCells({{-2, 5}, {Life::Engine.FieldRows + 3, 8}});
    QCOMPARE(CellsShownWrong(), 0);
    Form()->MainButton5Click();
    QCOMPARE(Messages(), QStringList{QStringLiteral("All cells are died or they have gone out.")});
    QVERIFY(PlaneZero(Life::Engine.CurrentPlane) && PlaneZero(Life::Engine.NextPlane));
    QCOMPARE(Life::Engine.Generation, 1);
    QVERIFY(PictureIsFresh());
}

void TestRun::commandStatesWhileRunningAndStopped()
{
    TMainForm *f = Form();
    PutCells(Blinker);
    // Slowest's 1000 ms interval keeps the timer from stepping while the checks run.
    f->Slowest1Click(); // no generation during the checks
    f->MainButton1Click();
    // While running, every start, clear, custom, next, exit and view command is off. Only the
    // three stop commands are on, and there is no popup menu.
    QVERIFY(AllEnabled({f->MainButton1, f->Go1, f->StartProcess1, f->N7, f->N44, f->MainButton3,
                        f->Clear1, f->ClearField2, f->N12, f->N45, f->MainButton4, f->Custom1,
                        f->N10, f->MainButton5, f->Next1, f->N9, f->MainButton6, f->Exit2, f->N70,
                        f->View1, f->N16},
                       false));
    QVERIFY(AllEnabled({f->MainButton2, f->Stop1, f->N8}, true));
    QCOMPARE(f->PopupMenu, nullptr);

    // Stopping under the Russian menus gives the Russian popup menu.
    f->Russian1Click();
    f->N8Click();
    QVERIFY(AllEnabled({f->MainButton1, f->Go1, f->StartProcess1, f->N7, f->N44, f->MainButton3,
                        f->Clear1, f->N12, f->MainButton4, f->N10, f->MainButton5, f->N9,
                        f->MainButton6, f->N70},
                       true));
    QVERIFY(AllEnabled({f->MainButton2, f->Stop1, f->N8, f->View1, f->N16}, false));
    QCOMPARE(f->PopupMenu, f->PopupMenu2);
    // The top-level menus stay enabled after stopping.
    QVERIFY(f->Options1->isEnabled() && f->Help1->isEnabled() && f->Life1->isEnabled());

    // Clear leaves the empty field's commands; it starts nothing.
    f->N12Click();
    QVERIFY(!f->Timer1->Enabled());
    QVERIFY(AllEnabled({f->MainButton1, f->MainButton2, f->MainButton3, f->MainButton4,
                        f->MainButton5, f->Save2, f->N68},
                       false));
    QVERIFY(LiveCells().empty());
    QCOMPARE(Life::PanelText(2), QString::fromUtf8("Поколение: 1"));
}

void TestRun::newDuringARunEndsItAtTheNextEventAndStopEnablesTheViewMenus()
{
    TMainForm *f = Form();
    PutCells(Blinker);
    f->Slowest1Click();
    f->MainButton1Click();
    // New is not disabled by a run, and it does not stop one. The timer stays enabled until Stop.
    f->New1Click(); // in no command group: the run goes on
    QVERIFY(f->Timer1->Enabled());
    f->MainButton2Click();
    QVERIFY(AllEnabled({f->View1, f->N16}, true)); // stopped on an empty field

    PutCells(Blinker);
    f->Fastest1Click();
    f->MainButton1Click();
    // After N66Click, the run reports all cells gone at a later timer event and stops.
    f->N66Click();
    QTRY_COMPARE_WITH_TIMEOUT(Messages().size(), 1, 5000);
    QCOMPARE(Messages()[0], QStringLiteral("All cells are died or they have gone out."));
    QVERIFY(!f->Timer1->Enabled());
}

void TestRun::stopWhileTheStepHandlesMessagesComputesNothing()
{
    PutCells(Blinker);
    Form()->Slowest1Click();
    Form()->MainButton1Click();
    // The queued Stop click is delivered only when the step handles pending events. By then the
    // step must not compute: Generation stays 1, the blinker is unchanged and NextPlane stays
    // empty.
    QMetaObject::invokeMethod(Form()->MainButton2, &QPushButton::click, Qt::QueuedConnection);
    Form()->Timer1Timer(Form()->Timer1, 1);
    QVERIFY(!Form()->Timer1->Enabled());
    QCOMPARE(Life::Engine.Generation, 1);
    QCOMPARE(LiveCells(), Blinker);
    QVERIFY(PlaneZero(Life::Engine.NextPlane));
}

void TestRun::closeWhileTheStepHandlesMessagesShowsNoEndMessage()
{
    PutCells(Block);  // would end static at this step
    Form()->Slowest1Click();
    Form()->MainButton1Click();
    // A close queued the same way shuts the window during the step. Although the block would end
    // static here, no message is shown and the generation stays 1.
    QMetaObject::invokeMethod(Form(), &QWidget::close, Qt::QueuedConnection);
    Form()->Timer1Timer(Form()->Timer1, 1);
    QVERIFY(!Form()->isVisible());
    QVERIFY(!Form()->Timer1->Enabled());
    QVERIFY(Messages().isEmpty());
    QCOMPARE(Life::Engine.Generation, 1);
}

// There are five speed levels. From Slowest, four Faster clicks reach Fastest, with interval 0 and
// both Fastest items checked; Faster is then disabled and Slower enabled. One Slower click gives
// Fast.
void TestRun::fasterButtonFromSlowestReachesFastest()
{
    TMainForm *f = Form();
    f->Slowest1Click();
    QVERIFY(!f->BitBtn1->isEnabled());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(f->BitBtn2->isEnabled());
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    }
    QVERIFY(f->Fastest1->isChecked() && f->N34->isChecked());
    QVERIFY(!f->BitBtn2->isEnabled());
    QVERIFY(f->BitBtn1->isEnabled());
    QCOMPARE(f->Timer1->Interval(), 0u);
    QCOMPARE(Life::PanelText(3), QStringLiteral("Speed: Fastest"));

    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    QVERIFY(f->Fast1->isChecked() && f->N35->isChecked() && !f->Fastest1->isChecked());
}

void TestRun::speedLevelsSetIntervalChecksAndPanel()
{
    TMainForm *f = Form();
    // Each level pairs its command with its English and Russian menu items, its timer interval in
    // ms and its panel texts.
    struct Level {
        void (TMainForm::*command)();
        QAction *english, *russian;
        unsigned interval;
        const char *englishPanel, *russianPanel;
    };
    const Level levels[] = {
        {&TMainForm::Fastest1Click, f->Fastest1, f->N34, 0, "Speed: Fastest", "Скорость: Самая быстрая"},
        {&TMainForm::Fast1Click, f->Fast1, f->N35, 100, "Speed: Fast", "Скорость: Быстрее"},
        {&TMainForm::Medium1Click, f->Medium1, f->N36, 300, "Speed: Medium", "Скорость: Средняя"},
        {&TMainForm::Slow1Click, f->Slow1, f->N37, 500, "Speed: Slow", "Скорость: Медленнее"},
        {&TMainForm::Slowest1Click, f->Slowest1, f->N38, 1000, "Speed: Slowest", "Скорость: Самая медленная"},
    };
    // The program starts at Medium, with 300 ms.
    QVERIFY(f->Medium1->isChecked() && f->N36->isChecked());
    QCOMPARE(f->Timer1->Interval(), 300u);
    for (bool russian : {false, true}) {
        if (russian)
            Life::SetRussianStatusTexts();
        // For each level, only that level's two items may be checked, and the interval and panel
        // text must match. The loop is run a second time after switching the status texts to
        // Russian.
        for (const Level &level : levels) {
            (f->*level.command)();
            for (const Level &other : levels) {
                QCOMPARE(other.english->isChecked(), &other == &level);
                QCOMPARE(other.russian->isChecked(), &other == &level);
            }
            QCOMPARE(f->Timer1->Interval(), level.interval);
            QCOMPARE(Life::PanelText(3),
                     QString::fromUtf8(russian ? level.russianPanel : level.englishPanel));
        }
    }
}

void TestRun::speedChangeDuringARunKeepsItRunning()
{
    PutCells(Blinker);
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 3, 5000);
    // Changing to Slowest keeps the timer enabled and computes nothing on the spot. The generation
    // is unchanged until Fast lets it move on.
    Form()->Slowest1Click();
    const int generation = Life::Engine.Generation;
    QVERIFY(Form()->Timer1->Enabled());
    QCOMPARE(Life::Engine.Generation, generation);
    Form()->Fast1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation > generation, 5000);
    QVERIFY(Form()->Timer1->Enabled());

    // The keys of Faster and Slower work during the run in either language,
    // and the items stop at the ends as the speed buttons do.
    for (bool english : {false, true}) {
        english ? Form()->English1Click() : Form()->Russian1Click();
        Form()->Fast1Click();
        // Plus from Fast (level 1) reaches level 0, Fastest, and disables both Faster items. Five
        // Minus presses from 0 stop at level 4, Slowest, without going further, and disable both
        // Slower items. The run keeps going throughout.
        QTest::keyClick(Form()->Client, Qt::Key_Plus);
        QCOMPARE(Form()->View().SpeedLevel, 0);
        for (QAction *faster : {Form()->Faster1, Form()->Faster2})
            QVERIFY(!faster->isEnabled());
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(Form()->Client, Qt::Key_Minus);
        QCOMPARE(Form()->View().SpeedLevel, 4);
        for (QAction *slower : {Form()->Slower1, Form()->Slower2})
            QVERIFY(!slower->isEnabled());
        QVERIFY(Form()->Faster1->isEnabled() && Form()->Faster2->isEnabled());
        QVERIFY(Form()->Timer1->Enabled());
    }
    Form()->MainButton2Click();
    QVERIFY(Messages().isEmpty());
}

void TestRun::stopItemsInTheMenuBarWhileButtonsAreHidden()
{
    TMainForm *f = Form();
    // Starting on an empty field leaves the run going, so Stop is needed before the buttons are
    // hidden.
    f->MainButton1Click(); // buttons shown: the menu-bar items stay hidden
    QVERIFY(!f->StopProcess1->isVisible() && !f->N61->isVisible());
    f->MainButton2Click();
    Form()->ClearField();

    f->ControlButtons1Click();
    PutCells(Blinker);
    f->Slowest1Click();
    f->Go1Click();
    // With the buttons hidden, the stop items appear in the menu bar only while the run lasts.
    // Triggering one stops the run, hides them again and re-enables start.
    QVERIFY(f->StopProcess1->isVisible() && f->N61->isVisible());
    f->StopProcess1->trigger();
    QVERIFY(!f->Timer1->Enabled());
    QVERIFY(!f->StopProcess1->isVisible() && !f->N61->isVisible());
    QVERIFY(f->MainButton1->isEnabled());
}

void TestRun::paintedPictureFollowsTheGenerations()
{
    // Six Next steps take the soup from generation 1 to 7. After each, the painted cells must
    // match the field.
    PutCells(RandomSoup(1234));
    for (int i = 0; i < 6; ++i)
        Form()->MainButton5Click();
    QCOMPARE(Life::Engine.Generation, 7);
    QCOMPARE(CellsShownWrong(), 0);
    QVERIFY(PictureIsFresh());
}

// At Fastest the picture lags behind the generations and catches up at the
// screen's frames and at the stop. The run paints over a marking rectangle
// drawn before it without breaking it.
void TestRun::fastestRunShowsTheGenerationItStopsAtWithTheMarkingWhole()
{
    PutCells(RandomSoup(77));
    // Marking mode with a left-button drag draws a rectangle between the two points before the run
    // starts.
    Form()->Markingmode1Click();
    Form()->FormMouseDown(Qt::LeftButton, {}, 95, 75);
    Form()->FormMouseMove(Qt::LeftButton, {}, 405, 263);
    Form()->FormMouseUp(Qt::LeftButton, {}, 405, 263);
    QVERIFY(Form()->MarkShown());
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    // Waiting for 300 generations at Fastest makes sure the picture has lagged behind and been
    // caught up several times.
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 300, 10000);
    Form()->MainButton2Click();
    QVERIFY(Messages().isEmpty());
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:%1").arg(Life::Engine.Generation));
    // Without the rectangle, the picture is exactly a full redraw's.
    Form()->DrawMarkRect();
    QVERIFY(PictureIsFresh());
}

// The end messages come over the picture of the last generation computed,
// with its number, however far the picture lagged behind.
void TestRun::runEndsShowTheirLastGeneration()
{
    QStringList panels;
    QList<int> wrong;
    // At each end message, the handler records the panel text and how many cells are painted
    // wrong. Both must show the last computed generation.
    Life::SetMessageHandler([&](const QString &) {
        panels << Life::PanelText(2);
        wrong << CellsShownWrong();
    });
    Form()->Fastest1Click();
    // Diehard vanishes after 130 generations; an L of three cells makes a block.
    const Cells diehard = {{30, 46}, {31, 40}, {31, 41}, {32, 41}, {32, 45}, {32, 46}, {32, 47}};
    const Cells corner = {{10, 10}, {10, 11}, {11, 10}};
    // The diehard is empty at generation 131 and ends the run with the all-gone message. The L of
    // three cells is a block at generation 2, which ends static there.
    for (const Cells &start : {diehard, corner}) {
        Form()->ClearField();
        PutCells(start);
        Form()->MainButton1Click();
        QTRY_VERIFY_WITH_TIMEOUT(!Form()->Timer1->Enabled(), 10000);
    }
    QCOMPARE(panels, (QStringList{QStringLiteral("Generation:131"), QStringLiteral("Generation:2")}));
    QCOMPARE(wrong, (QList<int>{0, 0}));
}

// From Fast on, each generation is on the screen before the next is
// computed; a change of speed shows the generation the run has reached.
void TestRun::slowerSpeedsShowEveryGeneration()
{
    PutCells(RandomSoup(5));
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 50, 10000);
    // Switching to Fast paints the generation reached at once. After that, each new generation is
    // checked on screen before the next is computed.
    Form()->Fast1Click();
    QCOMPARE(CellsShownWrong(), 0);
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:%1").arg(Life::Engine.Generation));
    for (int i = 0; i < 3; ++i) {
        const int generation = Life::Engine.Generation;
        QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation > generation, 5000);
        QCOMPARE(CellsShownWrong(), 0);
        QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:%1").arg(Life::Engine.Generation));
    }
    Form()->MainButton2Click();
}

// At Fastest a timer event computes the generations that fit in a share of
// the frame, not one: a few passes of the event loop go far beyond a few
// generations, and every one of them is kept for Back.
void TestRun::fastestEventComputesManyGenerationsEachKeptForBack()
{
    PutCells(Blinker);
    const Cells vertical = {{9, 11}, {10, 11}, {11, 11}};
    Form()->Fastest1Click();
    Form()->MainButton1Click();
    // Three event-loop passes at Fastest must reach far more than three generations. This shows
    // that one timer event computes many.
    JorTest::LetEventLoopPass(3);
    Form()->MainButton2Click();
    const int generation = Life::Engine.Generation;
    QVERIFY2(generation > 10, qPrintable(QString::number(generation)));
    QCOMPARE(Life::PanelText(2), QStringLiteral("Generation:%1").arg(generation));
    QCOMPARE(CellsShownWrong(), 0);
    // The blinker has period 2 and starts as Blinker at generation 1. So an odd generation shows
    // Blinker and an even one the vertical form, for each step back.
    for (int back = 1; back <= 3; ++back) {
        Form()->Back1Click();
        QCOMPARE(Life::Engine.Generation, generation - back);
        QCOMPARE(LiveCells(), (generation - back) % 2 ? Blinker : vertical);
    }
    QVERIFY(Messages().isEmpty());
}

void TestRun::customOpensTheGoToDialogModally()
{
    PutCells(Blinker);
    QWidget *modal = nullptr;
    // The zero-delay timer fires inside the dialog's own event loop. It records the active modal
    // widget and rejects it, so that Custom1Click can return.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget();
        if (modal)
            qobject_cast<QDialog *>(modal)->reject();
    });
    Form()->Custom1Click();
    // The modal widget seen must be the go-to dialog Form2, which shows it was opened modally.
    QCOMPARE(modal, static_cast<QWidget *>(Life::Form2));
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
