// SPDX-License-Identifier: GPL-3.0-or-later
// Run control: Start, Stop, Clear, Custom, Next, the five speeds, the timer
// event that computes the generations (one, or at Fastest those of a share of
// a display frame), and the two ends of a run.
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/dialogs/Custom.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/mainwindow/RunControl.h"
#include "core/display/DisplayState.h"
#include "ui/program/ProgramState.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Windows.h"

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace Life {

namespace {
// The go-to loop's last generations that Back can return to.
constexpr long long KeptGoToSteps = 1000;
} // namespace

unsigned SpeedInterval(int level)
{
    static constexpr unsigned intervals[SpeedLevelCount] = {0, 100, 300, 500, 1000};
    return intervals[std::clamp(level, 0, SpeedLevelCount - 1)];
}

} // namespace Life

using namespace Life;

namespace {
// The end a step came to, if any, with its message: true when the step made
// no generation (the field died or stands still).
bool EndsRun(GenerationEnd end, bool stopTimer)
{
    switch (end) {
    case GenerationEnd::Died:
        MainForm->AllDeadEnd(stopTimer);
        return true;
    case GenerationEnd::Static:
        MainForm->StaticEnd(stopTimer);
        return true;
    case GenerationEnd::Running:
        break;
    }
    return false;
}
} // namespace

// ---------------------------------------------------------------- Start and Stop

void TMainForm::MainButton1Click()
{
    // With the control strip hidden, the menu bar is the only way to stop.
    if (!view.ButtonsShown) {
        StopProcess1->setVisible(true);
        N61->setVisible(true);
    }
    UpdateCommands(TCommandEvent::Start);
    PopupMenu = nullptr;
    Timer1->SetEnabled(true);
}

void TMainForm::MainButton2Click()
{
    if (!view.ButtonsShown) {
        StopProcess1->setVisible(false);
        N61->setVisible(false);
    }
    Timer1->SetEnabled(false);
    RestorePopupMenu();
    UpdateCommands(TCommandEvent::Stop);
}

// The menu-bar stop items stand in for the hidden Stop button. After a run
// has ended on its own they are still shown; choosing one then only hides them.
void TMainForm::StopProcess1Click()
{
    if (Timer1->Enabled()) {
        MainButton2Click();
        return;
    }
    StopProcess1->setVisible(false);
    N61->setVisible(false);
}

void TMainForm::RestorePopupMenu() { PopupMenu = InterfaceIsEnglish() ? PopupMenu1 : PopupMenu2; }

void TMainForm::Go1Click() { MainButton1Click(); }
void TMainForm::N7Click() { MainButton1Click(); }
void TMainForm::StartProcess1Click() { MainButton1Click(); }
void TMainForm::N44Click() { MainButton1Click(); }
void TMainForm::Stop1Click() { MainButton2Click(); }
void TMainForm::N8Click() { MainButton2Click(); }

// ---------------------------------------------------------------- Clear and New

void TMainForm::ClearField()
{
    // Cleared during a run, the picture must be the current generation's
    // for its live cells to be painted dead.
    ShowPendingGeneration();
    Engine.Generation = 1;
    ShowClearedGeneration();
    PaintLiveCellsOf(Engine.CurrentPlane.data(), false);
    std::fill(Engine.CurrentPlane.begin(), Engine.CurrentPlane.end(), 0);
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    UpdateCommands(TCommandEvent::Cleared);
}

// The command, one step of the edit history; the ends of a run clear the
// field as part of the run's step.
void TMainForm::MainButton3Click()
{
    const TUndoStep step(TStepInRun::OwnStep);
    ClearField();
}

void TMainForm::Clear1Click() { MainButton3Click(); }
void TMainForm::N12Click() { MainButton3Click(); }
void TMainForm::ClearField2Click() { MainButton3Click(); }
void TMainForm::N45Click() { MainButton3Click(); }
void TMainForm::New1Click() { MainButton3Click(); }
void TMainForm::N66Click() { MainButton3Click(); }

// ---------------------------------------------------------------- Custom and Next

void TMainForm::MainButton4Click()
{
    // Disabled during a run; the dialog computes on the stopped field.
    const TUndoStep step;
    Form2->exec();
}

void TMainForm::Custom1Click() { MainButton4Click(); }
void TMainForm::N10Click() { MainButton4Click(); }

// The go-to dialog's OK: goes on from the field on the screen until the
// generation numbered target is on the screen, the field dies or it stops
// changing, then redraws the field once. Nothing is painted meanwhile but
// the progress bar.
void TMainForm::GoToGeneration(int target)
{
    QProgressBar *bar = ProgressBar1;
    // The counter numbers the generation on the screen, so reaching target
    // takes target - Generation steps; none when it is not ahead.
    const long long count = std::max(0LL, (long long)target - Engine.Generation);
    const bool showProgress = Drawing.PanelWidth != 0;
    if (showProgress) {
        bar->setMaximum(int(std::min<long long>(count, std::numeric_limits<int>::max())));
        bar->setMinimum(1);
        bar->setValue(1);
        bar->show();
    }

    TGoToPoll poll;
    poll.Progress = [&](std::uint32_t i) {
        if (showProgress)
            bar->setValue(int(i)); // repaints at once when the bar moves by a pixel
    };
    // The last steps one at a time, each generation kept for Back; the ones
    // before them at the loop's full speed.
    const std::uint32_t kept = std::uint32_t(std::min<long long>(count, KeptGoToSteps));
    GoToResult r = Engine.RunGenerations(std::uint32_t(count) - kept, poll);
    for (std::uint32_t i = 0; i < kept && r.end == GoToEnd::Finished; ++i) {
        KeepGeneration(std::int32_t(std::int64_t(Engine.Generation) + r.committed));
        const GoToResult one = Engine.RunGenerations(1);
        if (one.committed == 0)
            ForgetKeptGeneration();
        r.end = one.end;
        r.committed += one.committed;
        // As the loop reports: the last step computed, a static one included.
        const bool last = i + 1 == kept || r.end != GoToEnd::Finished;
        if (r.end != GoToEnd::Died && (last || i % 64 == 63))
            poll.Progress(r.committed + (r.end == GoToEnd::Static ? 1 : 0));
    }

    if (r.end == GoToEnd::Died) {
        ShowAllDeadMessage();
        RestorePopupMenu();
        bar->hide();
        SetUpField();
        UpdateCommands(TCommandEvent::Cleared);
        MarkGenerationsShown();
        return;
    }
    if (r.end == GoToEnd::Static)
        StaticEnd(false); // the loop has already cleared NextPlane

    Engine.Generation = std::int32_t(std::int64_t(Engine.Generation) + r.committed);
    ShowGeneration();
    bar->hide();
    Refresh1Click();
    MarkGenerationsShown();
}

void TMainForm::MainButton5Click()
{
    const TUndoStep step;
    EndsRun(StepOnScreen(GenerationOrder::Next, false), false);
    MarkGenerationsShown();
}

void TMainForm::Next1Click() { MainButton5Click(); }
void TMainForm::N9Click() { MainButton5Click(); }

// One generation back: not a step of the edit history, and disabled during
// a run. The field it shows is what a following edit records.
void TMainForm::Back1Click()
{
    if (!GoBackOneGeneration())
        return;
    pictureLags = false;
    RedrawKeepingMark();
    ShowGeneration();
    UpdateCommands(TCommandEvent::FieldEdited);
}

// ---------------------------------------------------------------- the step

void TMainForm::Timer1Timer(QObject *, int)
{
    // Stop, the speeds and the menus act here, between generations.
    QCoreApplication::processEvents();
    if (!Timer1->Enabled())
        return;
    // The generation on the screen: the one in which the last cells die
    // is shown and counted, and the run ends at the step after it.
    // Generations faster than the screen are shown at its frames; those
    // computed between two frames fill a share of the frame in one event, as
    // one event for each would spend more on the event loop than on Life.
    const bool paced = Timer1->Interval() < unsigned(FrameInterval());
    const auto began = std::chrono::steady_clock::now();
    const auto budget = std::chrono::microseconds(paced ? FrameInterval() * 1000 / 2 : 0);
    // Steps far shorter than the share look at the clock every few.
    constexpr int FewSteps = 16;
    int every = 1;
    for (int steps = 1;; ++steps) {
        if (EndsRun(StepOnScreen(GenerationOrder::Timer, paced), true))
            return;
        if (steps % every)
            continue;
        const auto spent = std::chrono::steady_clock::now() - began;
        if (spent >= budget)
            return;
        if (spent * (64 * FewSteps) < budget * steps)
            every = FewSteps;
    }
}

GenerationEnd TMainForm::StepOnScreen(GenerationOrder order, bool paced)
{
    // A universe's picture is drawn from the plane alone.
    if (!pictureLags && !Universe.Shown())
        shownPlane = Engine.CurrentPlane;
    KeepGeneration(Engine.Generation);
    const GenerationEnd end = Engine.StepGeneration(order);
    if (end != GenerationEnd::Running)
        ForgetKeptGeneration();
    if (end == GenerationEnd::Running) {
        pictureLags = true;
        if (paced)
            ScheduleFrame();
        else
            ShowPendingGeneration();
    }
    return end;
}

// The cells are painted from the difference between the plane last shown
// and the current one, so the generations in between cost no painting. The
// marking rectangle is taken off and put back around them: it stays whole,
// whichever of the cells beneath it were shown changing.
void TMainForm::ShowPendingGeneration()
{
    if (!pictureLags)
        return;
    pictureLags = false;
    if (frameTimer)
        frameTimer->stop();
    sinceFrame.start();
    if (markShown)
        DrawMarkRect();
    PaintChangedCells();
    if (markShown)
        DrawMarkRect();
    // The canvas asks the screen for its changes from a posted call, which
    // comes before the window's repaint (posted at a lower priority) that
    // the panel asks for: one copy to the screen shows both.
    ShowGeneration();
}

void TMainForm::ForgetPendingGeneration()
{
    pictureLags = false;
    if (frameTimer)
        frameTimer->stop();
}

void TMainForm::ScheduleFrame()
{
    if (!frameTimer) {
        frameTimer = new QTimer(this);
        frameTimer->setSingleShot(true);
        frameTimer->setTimerType(Qt::PreciseTimer);
        connect(frameTimer, &QTimer::timeout, this, &TMainForm::ShowPendingGeneration);
    }
    if (frameTimer->isActive())
        return;
    const qint64 interval = FrameInterval();
    const qint64 since = sinceFrame.isValid() ? sinceFrame.elapsed() : interval;
    frameTimer->start(int(std::clamp<qint64>(interval - since, 0, interval)));
}

int TMainForm::FrameInterval() const
{
    // 60 Hz unless the screen says otherwise.
    const QScreen *s = screen();
    const qreal hz = s && s->refreshRate() >= 1 ? s->refreshRate() : 60;
    return int(std::ceil(1000 / hz));
}

// Compares the planes 64 visible cells at a time along each row and paints
// only the cells whose bit differs, straight into the picture.
void TMainForm::PaintChangedCells() { PaintPlaneChanges(shownPlane.data(), Engine.CurrentPlane.data()); }

void TMainForm::AllDeadEnd(bool stopTimer)
{
    if (stopTimer)
        Timer1->SetEnabled(false);
    ShowAllDeadMessage();
    RestorePopupMenu();
    ClearField();
    UpdateCommands(TCommandEvent::AllDead);
}

void TMainForm::StaticEnd(bool stopTimer)
{
    if (stopTimer)
        Timer1->SetEnabled(false);
    std::fill(Engine.NextPlane.begin(), Engine.NextPlane.end(), 0);
    UpdateCommands(TCommandEvent::Static);
    RestorePopupMenu();
    ShowClassicMessage(InterfaceIsEnglish()
                           ? QStringLiteral("The field is static. Process is stopped.")
                           : QStringLiteral("Поле не изменяется. Процесс остановлен."));
}

void TMainForm::ShowAllDeadMessage()
{
    ShowClassicMessage(InterfaceIsEnglish()
                           ? QStringLiteral("All cells are died or they have gone out.")
                           : QStringLiteral("Все клетки погибли или ушли за пределы видимости."));
}

// ---------------------------------------------------------------- speeds

void TMainForm::SetSpeedLevel(int level)
{
    view.SpeedLevel = level;
    ShowViewState();
    // The countdown from the previous generation is kept: a run that is
    // going on keeps going at the new pace, from the generation computed.
    ShowPendingGeneration();
    Timer1->SetInterval(SpeedInterval(level));
    ShowSpeed(level);
}

void TMainForm::Fastest1Click() { SetSpeedLevel(0); }
void TMainForm::Fast1Click() { SetSpeedLevel(1); }
void TMainForm::Medium1Click() { SetSpeedLevel(2); }
void TMainForm::Slow1Click() { SetSpeedLevel(3); }
void TMainForm::Slowest1Click() { SetSpeedLevel(4); }

void TMainForm::BitBtn1Click()
{
    const int level = view.SpeedLevel;
    if (level < SpeedLevelCount - 1)
        SetSpeedLevel(level + 1);
}

void TMainForm::BitBtn2Click()
{
    const int level = view.SpeedLevel;
    if (level > 0)
        SetSpeedLevel(level - 1);
}
