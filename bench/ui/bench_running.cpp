// SPDX-License-Identifier: GPL-3.0-or-later
// The running program at "Fastest", headless: on a 910 x 515 field (pitch 2,
// the largest field of a 1920 x 1080 screen) with a 50% soup, fresh and
// settled, and on the default field of 92 x 70 cells at pitch 10. Beside
// each run, the engine's own generation on the same field; each run reports
// its time per generation against the engine's ("x_engine", thread CPU time
// of both) and how often the screen was brought up to date ("frames/s",
// the window's passes of painting per second of wall time). Next's step with its
// painting, and a sparse field of gliders, whose copies to the screen follow
// what changed rather than the field's size, are measured too; and a
// 7,280 x 4,080 universe of soup, and a glider in a 16,384 x 16,384 one.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"
#include "core/display/UniverseView.h"
#include "ui/mainwindow/FieldArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <bit>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Cols = 910, Rows = 515;

// Sets up an empty field of cols x rows cells at the given pitch; the window
// is made to fit it beside the control strip and above the status bar.
void UseField(int cols, int rows, int pitch)
{
    Life::Drawing.CellSize = std::uint8_t(pitch);
    const bool guard = Life::Shell.ResizeGuard;
    Life::Shell.ResizeGuard = true;
    Life::MainForm->SetClientSize(cols * pitch + Life::Drawing.PanelWidth, rows * pitch + Life::Drawing.StatusBarSpace);
    Life::Shell.ResizeGuard = guard;
    Life::SetUpField();
    QCoreApplication::processEvents();
}

// The plane of a 50% soup over the visible field.
Life::Matr SoupPlane(unsigned seed)
{
    std::fill(Life::Engine.CurrentPlane.begin(), Life::Engine.CurrentPlane.end(), 0);
    std::mt19937 random(seed);
    for (int row = 0; row < Life::Engine.FieldRows; ++row)
        for (int col = 0; col < Life::Engine.FieldCols; ++col)
            if (random() & 1u)
                Life::Engine.SetCell(row, col, 1);
    return Life::Engine.CurrentPlane;
}

// Starting planes made once per field, to start from again and again.
std::vector<Life::Matr> soups;
Life::Matr gliders;

// 40 gliders on a grid 100 cells apart, all flying to the bottom right, so
// they never meet; each leaves the field after about 400 generations.
Life::Matr GliderPlane()
{
    std::fill(Life::Engine.CurrentPlane.begin(), Life::Engine.CurrentPlane.end(), 0);
    static constexpr int Shape[5][2] = {{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (int row = 5; row + 3 < Life::Engine.FieldRows; row += 100)
        for (int col = 5; col + 3 < Life::Engine.FieldCols; col += 100)
            for (auto [r, c] : Shape)
                Life::Engine.SetCell(row + r, col + c, 1);
    return Life::Engine.CurrentPlane;
}

void MakeStartingPlanes()
{
    soups.clear();
    for (unsigned seed = 1; seed <= 8; ++seed)
        soups.push_back(SoupPlane(seed));
    gliders = GliderPlane();
    std::fill(Life::Engine.CurrentPlane.begin(), Life::Engine.CurrentPlane.end(), 0);
}

// A plane on the field and on the screen, counted from generation 1.
void Show(const Life::Matr &plane)
{
    Life::Engine.CurrentPlane = plane;
    std::fill(Life::Engine.NextPlane.begin(), Life::Engine.NextPlane.end(), 0);
    Life::Engine.Generation = 1;
    Life::RedrawField();
}

// One timer event of the real run: event-loop passes until the timer's
// event has computed its generations (or ended the run).
void OneTimerEvent()
{
    const int generation = Life::Engine.Generation;
    while (Life::Engine.Generation == generation && Life::MainForm->Timer1->Enabled())
        QCoreApplication::processEvents();
}

// The engine's generation as the run makes it: clean-up, computation, the
// two end tests, commit and counter, on CurrentPlane.
void EngineGeneration() { Life::Engine.StepGeneration(Life::GenerationOrder::Timer); }

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The window's passes of painting and copying to the screen.
class FrameCounter : public QObject
{
public:
    int frames = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::UpdateRequest)
            ++frames;
        return false;
    }
};

// Thread CPU time and wall time of a benchmark's loop without its pauses,
// and the frames shown meanwhile.
class LoopClock
{
public:
    explicit LoopClock(benchmark::State &state) : state(state)
    {
        Life::MainForm->installEventFilter(&counter);
        wall.start();
        cpu0 = ThreadCpuSeconds();
    }
    ~LoopClock() { Life::MainForm->removeEventFilter(&counter); }

    // Runs f outside the timing.
    template <typename F>
    void Pause(F f)
    {
        state.PauseTiming();
        const double cpu = ThreadCpuSeconds();
        const qint64 at = wall.nsecsElapsed();
        const int frames = counter.frames;
        f();
        pausedCpu += ThreadCpuSeconds() - cpu;
        pausedWall += double(wall.nsecsElapsed() - at) * 1e-9;
        pausedFrames += counter.frames - frames;
        state.ResumeTiming();
    }
    double CpuSeconds() const { return ThreadCpuSeconds() - cpu0 - pausedCpu; }
    double WallSeconds() const { return double(wall.nsecsElapsed()) * 1e-9 - pausedWall; }
    int Frames() const { return counter.frames - pausedFrames; }

private:
    benchmark::State &state;
    FrameCounter counter;
    QElapsedTimer wall;
    double cpu0 = 0, pausedCpu = 0, pausedWall = 0;
    int pausedFrames = 0;
};

// Thread CPU seconds per generation of the engine, by workload, from its
// latest run: Google Benchmark has no ratio across rows of its own.
std::map<std::string, double> engineSecondsPerGeneration;

void ReportRate(benchmark::State &state)
{
    state.counters["generations/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void ReportEngine(benchmark::State &state, const LoopClock &clock, const std::string &workload)
{
    ReportRate(state);
    if (state.iterations())
        engineSecondsPerGeneration[workload] = clock.CpuSeconds() / double(state.iterations());
}

void ReportRun(benchmark::State &state, const LoopClock &clock, const std::string &workload, long long generations)
{
    state.counters["generations/s"] = benchmark::Counter(double(generations), benchmark::Counter::kIsRate);
    state.counters["generations/event"] = state.iterations() ? double(generations) / double(state.iterations()) : 0;
    if (!generations)
        return;
    if (engineSecondsPerGeneration.count(workload))
        state.counters["x_engine"] = clock.CpuSeconds() / double(generations) / engineSecondsPerGeneration[workload];
    state.counters["frames/s"] = double(clock.Frames()) / clock.WallSeconds();
}

// The engine from `planes[0]`, and from the next of them every `period`
// generations and whenever the field dies or stands still (outside the
// timing), as the run below goes on. The engine's speed is that of its
// batch, as jorlife-run and the go-to loop run it: the field's planes are
// taken once and handed back once for each starting plane.
void EngineLoop(benchmark::State &state, const std::string &workload, const std::vector<Life::Matr> &planes,
                int period)
{
    std::size_t k = 0;
    Show(planes[0]);
    LoopClock clock(state);
    Life::Engine.BeginBatch();
    int since = 0;
    bool ended = false;
    for (auto _ : state) {
        if (ended || (period > 0 && ++since == period)) {
            clock.Pause([&] {
                Life::Engine.EndBatch();
                Life::Engine.CurrentPlane = planes[++k % planes.size()];
                Life::Engine.BeginBatch();
            });
            since = 0;
        }
        ended = Life::Engine.RunGeneration(Life::GenerationOrder::Timer, &Life::Engine.Generation) !=
                Life::GenerationEnd::Running;
    }
    Life::Engine.EndBatch();
    ReportEngine(state, clock, workload);
}

// The run at Fastest from `planes[0]`, and from the next of them once
// `period` generations have passed since the last one while the run goes on,
// so that the screen keeps its pace; a run that ends (the field died or
// stands still) starts again from the next plane, outside the timing. Right
// after a timer event the picture lags behind the planes; the next display
// frame then paints its way to the new plane as to any generation. One
// iteration is one timer event, which computes as many generations as fit in
// its share of the frame: the rates count generations, not iterations, those
// of an event in which the run ended included.
// Generations the run makes from `plane` before the field dies or stands
// still, on a field of the benchmark's own.
long long LifeOf(const Life::Matr &plane)
{
    Life::TLifeField f = Life::Engine;
    f.CurrentPlane = plane;
    f.BeginBatch();
    long long n = 0;
    while (f.RunGeneration(Life::GenerationOrder::Timer, nullptr) == Life::GenerationEnd::Running)
        ++n;
    f.EndBatch();
    return n;
}

void RunningLoop(benchmark::State &state, const std::string &workload, const std::vector<Life::Matr> &planes,
                 int period)
{
    std::size_t k = 0;
    std::map<std::size_t, long long> lives;
    Show(planes[0]);
    Life::MainForm->MainButton1Click();
    LoopClock clock(state);
    long long since = 0, generations = 0, life = 0;
    for (auto _ : state) {
        if (!Life::MainForm->Timer1->Enabled()) {
            clock.Pause([&] {
                Show(planes[++k % planes.size()]);
                Life::MainForm->MainButton1Click();
            });
            since = life = 0;
        } else if (period > 0 && since >= period && Life::MainForm->PictureLags()) {
            clock.Pause([&] { Life::Engine.CurrentPlane = planes[++k % planes.size()]; });
            since = life = 0;
        }
        const int before = Life::Engine.Generation;
        OneTimerEvent();
        if (Life::Engine.Generation > before) {
            generations += Life::Engine.Generation - before;
            since += Life::Engine.Generation - before;
            life += Life::Engine.Generation - before;
        } else if (!Life::MainForm->Timer1->Enabled()) {
            // An end clears the field and the counter with it: the
            // generations of its last event are what the life has left.
            clock.Pause([&] {
                const std::size_t at = k % planes.size();
                if (!lives.count(at))
                    lives[at] = LifeOf(planes[at]);
                generations += std::max(0LL, lives[at] - life);
            });
        }
    }
    ReportRun(state, clock, workload, generations);
    Life::MainForm->MainButton2Click();
}

// Cells whose state differs between two planes: what a step paints.
long long Differing(const Life::Matr &a, const Life::Matr &b)
{
    long long changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        changed += std::popcount(unsigned(a[i] ^ b[i]));
    return changed;
}

// Average cells changed per generation over 64 generations after `skip`.
double ChangedPerGeneration(const Life::Matr &start, int skip)
{
    Show(start);
    for (int i = 0; i < skip; ++i)
        EngineGeneration();
    long long changed = 0;
    for (int i = 0; i < 64; ++i) {
        const Life::Matr before = Life::Engine.CurrentPlane;
        EngineGeneration();
        changed += Differing(before, Life::Engine.CurrentPlane);
    }
    return double(changed) / 64;
}

// ---------------------------------------------------------------- fresh soup

// A fresh soup: another one every 64 generations, so the measure stays on a
// busy field.
void BM_EngineFreshSoup(benchmark::State &state)
{
    state.counters["changed/generation"] = ChangedPerGeneration(soups[0], 0);
    EngineLoop(state, "fresh", soups, 64);
}

void BM_RunningFreshSoup(benchmark::State &state) { RunningLoop(state, "fresh", soups, 64); }

// ---------------------------------------------------------------- settled soup

// The soup after 1000 generations: mostly still lifes and blinkers.
std::vector<Life::Matr> SettledSoup()
{
    Show(soups[6]);
    for (int i = 0; i < 1000; ++i)
        EngineGeneration();
    return {Life::Engine.CurrentPlane};
}

void BM_EngineSettledSoup(benchmark::State &state)
{
    const std::vector<Life::Matr> settled = SettledSoup();
    state.counters["changed/generation"] = ChangedPerGeneration(settled[0], 0);
    EngineLoop(state, "settled", settled, 0);
}

void BM_RunningSettledSoup(benchmark::State &state) { RunningLoop(state, "settled", SettledSoup(), 0); }

// ---------------------------------------------------------------- gliders

// The gliders from their start until the last has left the field: the
// field's few changes, and the copies to the screen of a few small rectangles.
void BM_EngineGliders(benchmark::State &state) { EngineLoop(state, "gliders", {gliders}, 0); }
void BM_RunningGliders(benchmark::State &state) { RunningLoop(state, "gliders", {gliders}, 0); }

// ---------------------------------------------------------------- Next

// The step with the painting of the changed cells into the picture, as
// Next does it, without the event loop and the copies to the screen.
void BM_StepAndPaintFreshSoup(benchmark::State &state)
{
    std::size_t k = 0;
    Show(soups[0]);
    int since = 0;
    for (auto _ : state) {
        if (++since == 64) {
            state.PauseTiming();
            Show(soups[++k % soups.size()]);
            since = 0;
            state.ResumeTiming();
        }
        Life::MainForm->MainButton5Click();
    }
    QCoreApplication::processEvents();
    ReportRate(state);
}

void BM_StepAndPaintSettledSoup(benchmark::State &state)
{
    Show(SettledSoup()[0]);
    for (auto _ : state)
        Life::MainForm->MainButton5Click();
    QCoreApplication::processEvents();
    ReportRate(state);
}

// ---------------------------------------------------------------- the default field

// The field of a 1024 x 768 screen at the default pitch of 10, with soups
// made for it; the large field comes back afterwards.
template <typename F>
void OnDefaultField(F measure)
{
    UseField(92, 70, 10);
    MakeStartingPlanes();
    measure();
    UseField(Cols, Rows, 2);
    MakeStartingPlanes();
}

// A fresh soup every 64 generations, as on the large field.
void BM_EngineDefaultFieldSoup(benchmark::State &state)
{
    OnDefaultField([&] { EngineLoop(state, "default fresh", soups, 64); });
}

// A timer event at Fastest computes thousands of generations of this field,
// more than a soup lives: engine and run alike take each soup from its start
// to its end, so both spend their time on the same generations.
void BM_EngineDefaultFieldSoupLives(benchmark::State &state)
{
    OnDefaultField([&] { EngineLoop(state, "default", soups, 0); });
}

void BM_RunningDefaultFieldSoupLives(benchmark::State &state)
{
    OnDefaultField([&] { RunningLoop(state, "default", soups, 0); });
}

// ---------------------------------------------------------------- a universe

// A 7,280 x 4,080 universe of 50% soup shown at 1:4 (four cells a pixel
// across) in the window of a 1920 x 1080 screen; the large field comes back
// afterwards.
constexpr int UniverseCols = 7280, UniverseRows = 4080;

// A universe of cols x rows cells shown at 1:4 in the window of a 1920 x
// 1080 screen, its middle in view, with the starting planes `planes` makes;
// the large field comes back afterwards.
template <typename P, typename F>
void InUniverse(int cols, int rows, P planes, F measure)
{
    const bool guard = Life::Shell.ResizeGuard;
    Life::Shell.ResizeGuard = true;
    Life::MainForm->SetClientSize(1920, 1080 - Life::TaskbarAllowance - 20);
    Life::Shell.ResizeGuard = guard;
    Life::MainForm->ApplyUniverse(Life::TUniverseSetting{true, std::uint32_t(cols), std::uint32_t(rows), false});
    Life::Universe.View.Scale = -4;
    Life::CentreOn(Life::Universe.View, cols / 2, rows / 2);
    const std::vector<Life::Matr> starting = planes();
    Life::RedrawField();
    QCoreApplication::processEvents();
    measure(starting);
    Life::MainForm->ApplyUniverse(Life::TUniverseSetting{});
    UseField(Cols, Rows, 2);
    MakeStartingPlanes();
}

template <typename F>
void OnUniverse(F measure)
{
    InUniverse(UniverseCols, UniverseRows, [] { return std::vector<Life::Matr>{SoupPlane(1), SoupPlane(2)}; }, measure);
}

void BM_EngineUniverseSoup(benchmark::State &state)
{
    OnUniverse([&](const std::vector<Life::Matr> &planes) { EngineLoop(state, "universe", planes, 64); });
}

void BM_RunningUniverseSoup(benchmark::State &state)
{
    OnUniverse([&](const std::vector<Life::Matr> &planes) { RunningLoop(state, "universe", planes, 64); });
}

// ---------------------------------------------------------------- a glider in a large universe

// One glider in a 16,384 x 16,384 universe, shown at 1:4: what the run does
// beside the engine must follow the live area, not the universe's.
constexpr int LargeSide = 16384;

template <typename F>
void OnLargeUniverse(F measure)
{
    InUniverse(LargeSide, LargeSide, [] {
        std::fill(Life::Engine.CurrentPlane.begin(), Life::Engine.CurrentPlane.end(), 0);
        for (auto [r, c] : {std::pair{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
            Life::Engine.SetCell(LargeSide / 2 + r, LargeSide / 2 + c, 1);
        return std::vector<Life::Matr>{Life::Engine.CurrentPlane};
    }, measure);
}

void BM_EngineGliderInLargeUniverse(benchmark::State &state)
{
    OnLargeUniverse([&](const std::vector<Life::Matr> &planes) { EngineLoop(state, "large glider", planes, 0); });
}

void BM_RunningGliderInLargeUniverse(benchmark::State &state)
{
    OnLargeUniverse([&](const std::vector<Life::Matr> &planes) { RunningLoop(state, "large glider", planes, 0); });
}

// One notch of the wheel over the soup, in and out by turns: the view
// drawn anew and copied to the screen. Within a frame of 60 Hz is 16.7 ms.
void BM_UniverseWheelStep(benchmark::State &state)
{
    OnUniverse([&](const std::vector<Life::Matr> &planes) {
        Show(planes[0]);
        int notch = 120;
        for (auto _ : state) {
            Life::MainForm->FormMouseWheel(notch, 700, 500);
            Life::MainForm->Client->repaint();
            notch = -notch;
        }
        state.counters["scale"] = Life::Universe.View.Scale;
    });
}

BENCHMARK(BM_EngineFreshSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningFreshSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSettledSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningSettledSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineDefaultFieldSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineDefaultFieldSoupLives)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningDefaultFieldSoupLives)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineGliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningGliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAndPaintFreshSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAndPaintSettledSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineUniverseSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningUniverseSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineGliderInLargeUniverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningGliderInLargeUniverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UniverseWheelStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Life::Shell.SkipStartupWait = true;
    Life::ProgramFiles.ExeDirOverride = folder.path() + QLatin1Char('/');
    Life::SetMessageHandler([](const QString &) {});
    // Room for 910 x 515 cells of pitch 2 beside the control strip.
    Life::SetScreenSizeOverride(QSize(2000, 1200));  // also a 1920 x 1080 window's
    Life::CreateWindows();
    Life::MainForm->show();

    UseField(Cols, Rows, 2);
    if (Life::Engine.FieldCols != Cols || Life::Engine.FieldRows != Rows) {
        fprintf(stderr, "field is %d x %d, not %d x %d\n", Life::Engine.FieldCols, Life::Engine.FieldRows, Cols, Rows);
        return 1;
    }
    MakeStartingPlanes();
    Life::MainForm->Fastest1Click();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Life::DestroyWindows();
    return 0;
}
