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
#include "core/editing/GenerationHistory.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/mainwindow/RunControl.h"
#include "core/display/DisplayState.h"
#include "ui/program/ProgramState.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Windows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace Life {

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

namespace {

// While the go-to loop computes, the window answers Escape and the Stop
// button alone, both as Cancel; every other press, key and close waits
// for nothing and is dropped, so that no command acts on a field in the
// middle of its computation.
class TGoToGuard : public QObject
{
public:
    explicit TGoToGuard(QPushButton *stop) : stop(stop), stopWasEnabled(stop->isEnabled())
    {
        stop->setEnabled(true);
        qApp->installEventFilter(this);
    }
    ~TGoToGuard() override
    {
        qApp->removeEventFilter(this);
        stop->setEnabled(stopWasEnabled);
    }
    TGoToGuard(const TGoToGuard &) = delete;
    TGoToGuard &operator=(const TGoToGuard &) = delete;

    bool cancelled = false;

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                cancelled = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (watched == stop)
                cancelled = true;
            return true;
        case QEvent::Close:
            if (watched != MainForm)
                return false;
            cancelled = true;
            e->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    QPushButton *stop;
    bool stopWasEnabled;
};

} // namespace

// The go-to dialog's OK: goes on from the field on the screen until the
// generation numbered target is on the screen, the field dies or it stops
// changing, then redraws the field once. Nothing is painted meanwhile but
// the progress bar; Escape or Stop cancels, leaving the field at the
// generation reached.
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

    // Until the computation is over: the messages of its ends take their
    // keys and clicks again.
    std::optional<TGoToGuard> guard;
    guard.emplace(MainButton2);
    TGoToPoll poll;
    const std::int64_t from = Engine.Generation;
    poll.Progress = [&](std::uint32_t i) {
        if (showProgress)
            bar->setValue(int(i));
        // The plot gets the generations the loop reports, some hundreds at most.
        PlotGeneration(from + i, true);
        QCoreApplication::processEvents();
    };
    poll.Cancelled = [&] { return guard->cancelled; };
    // The generations Back reaches go through one batch that notes each on
    // the line of generations; the ones before them at the loop's full
    // speed, repeats skipped.
    const std::uint32_t kept =
        std::uint32_t(std::min<long long>(count, (long long)TGenerationHistory::ReachFor(Engine.PlaneBytes)));
    const std::int32_t startGeneration = Engine.Generation;
    GoToResult r{GoToEnd::Finished, 0, 0};
    const auto counted = [&] { return std::int32_t(std::int64_t(startGeneration) + r.committed); };
    if (std::uint32_t(count) > kept)
        r = Engine.RunGenerations(std::uint32_t(count) - kept, poll);
    if (r.end == GoToEnd::Finished && kept > 0) {
        // The line of generations begins at the counter of the field it
        // starts from.
        Engine.Generation = counted();
        const std::uint32_t before = r.committed;
        auto reported = std::chrono::steady_clock::now();
        Engine.BeginBatch();
        KeepGenerationsFrom(TLineStep::GoTo);
        for (std::uint32_t i = 1; i <= kept; ++i) {
            // The loop's order: no clean-up before a generation, one after.
            const GenerationEnd e = Engine.RunGeneration(GenerationOrder::NoDropOff, nullptr);
            if (e == GenerationEnd::Died) {
                r.end = GoToEnd::Died;
                break;
            }
            const bool last = i == kept || e == GenerationEnd::Static;
            const auto now = std::chrono::steady_clock::now();
            if (last || now - reported >= std::chrono::milliseconds(100)) {
                // As the loop reports: the last step computed, a static one included.
                poll.Progress(before + i);
                reported = now;
            }
            if (e == GenerationEnd::Static) {
                r.end = GoToEnd::Static;
                break;
            }
            Engine.BatchDropOff();
            ++r.committed;
            GenerationMade();
            PlotGeneration(from + r.committed, true);
            if (guard->cancelled && i < kept) {
                r.end = GoToEnd::Cancelled;
                break;
            }
        }
        Engine.EndBatch();
    }
    guard.reset();

    if (r.end == GoToEnd::Died) {
        Engine.Generation = startGeneration;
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

    Engine.Generation = counted();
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
    // The plot steps back with the field instead of starting anew.
    steppingBack = true;
    UpdateCommands(TCommandEvent::FieldEdited);
    steppingBack = false;
    ShowGeneration();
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
    EndsRun(StepOnScreen(GenerationOrder::Timer, paced), true);
}

// The generations of one event in one batch of the field: the field's
// planes are taken and handed back once, at the cost of what changed, and
// the line Back steps along notes each generation without a copy of it.
GenerationEnd TMainForm::StepOnScreen(GenerationOrder order, bool paced)
{
    // A universe's picture is drawn from the plane alone.
    if (!pictureLags && !Universe.Shown())
        shownPlane = Engine.CurrentPlane;
    const auto began = std::chrono::steady_clock::now();
    auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::microseconds(paced ? FrameInterval() * 1000 / 2 : 0));
    // Steps far shorter than the share look at the clock every few.
    constexpr int FewSteps = 16;
    int every = 1;
    bool made = false;
    GenerationEnd end = GenerationEnd::Running;
    Engine.BeginBatch();
    KeepGenerationsFrom(TLineStep::Step);
    // Taking the plane compares it whole: on a large universe the event
    // lasts long enough for that to be a small part of it, up to a few
    // frames.
    if (paced)
        budget = std::min(std::max(budget, (std::chrono::steady_clock::now() - began) * 10),
                          decltype(budget)(std::chrono::milliseconds(4 * FrameInterval())));
    for (int steps = 1;; ++steps) {
        end = Engine.RunGeneration(order, &Engine.Generation);
        if (end != GenerationEnd::Running)
            break;
        made = true;
        GenerationMade();
        if (steps % every)
            continue;
        const auto spent = std::chrono::steady_clock::now() - began;
        if (spent >= budget)
            break;
        if (spent * (64 * FewSteps) < budget * steps)
            every = FewSteps;
    }
    if (made) {
        batchPopulation = Engine.BatchLiveCells();
        batchPopulationGeneration = Engine.Generation;
    }
    Engine.EndBatch();
    if (made) {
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
    ShowConfirmMessage(InterfaceIsEnglish()
                           ? QStringLiteral("The field is static. Process is stopped.")
                           : QStringLiteral("Поле не изменяется. Процесс остановлен."));
}

void TMainForm::ShowAllDeadMessage()
{
    ShowConfirmMessage(InterfaceIsEnglish()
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
