// Generations per second of the running program at "Fastest" on a 910 x 515
// field (pitch 2) with a 50% soup, painting included, headless: the idle
// timer, the step, the painting of the changed cells and the paint events.
// The engine's own step on the same field is measured beside it, and a
// sparse field of gliders shows that the copies to the screen follow what
// changed rather than the field's size.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/widgets/IdleTimer.h"
#include "core/engine/Planes.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <bit>
#include <random>

namespace {

constexpr int Cols = 910, Rows = 515;

void Soup(unsigned seed)
{
    std::fill(Life::CurrentPlane.begin(), Life::CurrentPlane.end(), 0);
    std::fill(Life::NextPlane.begin(), Life::NextPlane.end(), 0);
    std::mt19937 random(seed);
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            if (random() & 1u)
                Life::SetCell(row, col, 1);
    Life::Generation = 1;
    Life::RedrawField();
}

// 40 gliders on a grid 100 cells apart, all flying to the bottom right, so
// they never meet; each leaves the field after about 400 generations.
void Gliders()
{
    std::fill(Life::CurrentPlane.begin(), Life::CurrentPlane.end(), 0);
    std::fill(Life::NextPlane.begin(), Life::NextPlane.end(), 0);
    static constexpr int Shape[5][2] = {{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (int row = 5; row + 3 < Rows; row += 100)
        for (int col = 5; col + 3 < Cols; col += 100)
            for (auto [r, c] : Shape)
                Life::SetCell(row + r, col + c, 1);
    Life::Generation = 1;
    Life::RedrawField();
}

// One generation of the real run: event-loop passes until the timer's
// event has shown the next generation.
void OneRunningGeneration()
{
    const int generation = Life::Generation;
    while (Life::Generation == generation && Life::MainForm->Timer1->Enabled())
        QCoreApplication::processEvents();
}

void StartRun(unsigned seed)
{
    Soup(seed);
    Life::MainForm->MainButton1Click();
}

void ReportRate(benchmark::State &state)
{
    state.counters["generations/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

bool Never() { return false; }
bool RunStopped() { return !Life::MainForm->Timer1->Enabled(); }

// Times `step`, one generation per iteration. Every `period` iterations, or
// sooner once `ended` says the field has nothing left to show, `restart`
// sets up a fresh field outside the timing.
template <typename Step, typename Restart>
void TimeWithRestarts(benchmark::State &state, int period, Step step, Restart restart, bool (*ended)() = Never)
{
    int sinceRestart = 0;
    for (auto _ : state) {
        if (++sinceRestart == period || ended()) {
            state.PauseTiming();
            restart();
            sinceRestart = 0;
            state.ResumeTiming();
        }
        step();
    }
}

// Fresh soup, re-seeded every 64 generations (outside the timing), so the
// measure stays on a busy field.
void BM_RunningFreshSoup(benchmark::State &state)
{
    unsigned seed = 1;
    StartRun(seed);
    TimeWithRestarts(state, 64, OneRunningGeneration, [&] {
        Life::MainForm->MainButton2Click();
        StartRun(++seed);
    }, RunStopped);
    Life::MainForm->MainButton2Click();
    ReportRate(state);
}

// The soup after 1000 generations: mostly still lifes and blinkers.
void BM_RunningSettledSoup(benchmark::State &state)
{
    StartRun(7);
    for (int i = 0; i < 1000; ++i)
        OneRunningGeneration();
    for (auto _ : state) {
        if (!Life::MainForm->Timer1->Enabled()) {
            state.SkipWithError("the soup ended");
            break;
        }
        OneRunningGeneration();
    }
    Life::MainForm->MainButton2Click();
    ReportRate(state);
}

// The step with the painting of the changed cells into the picture, as
// Next does it, without the event loop and the copies to the screen.
void BM_StepAndPaintFreshSoup(benchmark::State &state)
{
    unsigned seed = 1;
    Soup(seed);
    TimeWithRestarts(state, 64, [] { Life::MainForm->MainButton5Click(); }, [&] { Soup(++seed); });
    QCoreApplication::processEvents();
    ReportRate(state);
}

void BM_StepAndPaintSettledSoup(benchmark::State &state)
{
    Soup(7);
    for (int i = 0; i < 1000; ++i)
        Life::MainForm->MainButton5Click();
    for (auto _ : state)
        Life::MainForm->MainButton5Click();
    QCoreApplication::processEvents();
    ReportRate(state);
}

void EngineStep()
{
    Life::DropOffFieldCells();
    Life::ComputeNextPlane();
    benchmark::DoNotOptimize(Life::PlaneEmpty());
    benchmark::DoNotOptimize(Life::PlanesEqual());
    Life::CommitGeneration();
}

// Cells whose state differs between the planes: what the step paints.
long long ChangedCells()
{
    long long changed = 0;
    for (std::size_t i = 0; i < Life::CurrentPlane.size(); ++i)
        changed += std::popcount(unsigned(Life::CurrentPlane[i] ^ Life::NextPlane[i]));
    return changed;
}

// Average cells painted per generation over the 64 generations of a fresh
// soup (seed 1) and over 64 generations after the first 1000 (seed 7).
double PaintedPerGeneration(unsigned seed, int skip)
{
    Soup(seed);
    for (int i = 0; i < skip; ++i)
        EngineStep();
    long long painted = 0;
    for (int i = 0; i < 64; ++i) {
        Life::DropOffFieldCells();
        Life::ComputeNextPlane();
        painted += ChangedCells();
        Life::CommitGeneration();
    }
    return double(painted) / 64;
}

// The engine alone on the same field: clean-up, step, comparisons, commit.
void BM_EngineFreshSoup(benchmark::State &state)
{
    state.counters["painted/generation"] = PaintedPerGeneration(1, 0);
    unsigned seed = 1;
    Soup(seed);
    TimeWithRestarts(state, 64, EngineStep, [&] { Soup(++seed); });
    ReportRate(state);
}

void BM_EngineSettledSoup(benchmark::State &state)
{
    state.counters["painted/generation"] = PaintedPerGeneration(7, 1000);
    Soup(7);
    for (int i = 0; i < 1000; ++i)
        EngineStep();
    for (auto _ : state)
        EngineStep();
    ReportRate(state);
}

// The gliders for 256 generations at a time: the field's few changes, and
// the copies to the screen of a few small rectangles.
void BM_RunningGliders(benchmark::State &state)
{
    Gliders();
    Life::MainForm->MainButton1Click();
    TimeWithRestarts(state, 256, OneRunningGeneration, [] {
        Life::MainForm->MainButton2Click();
        Gliders();
        Life::MainForm->MainButton1Click();
    }, RunStopped);
    Life::MainForm->MainButton2Click();
    ReportRate(state);
}

void BM_EngineGliders(benchmark::State &state)
{
    Gliders();
    TimeWithRestarts(state, 256, EngineStep, Gliders);
    ReportRate(state);
}

BENCHMARK(BM_EngineFreshSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSettledSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAndPaintFreshSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAndPaintSettledSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningFreshSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningSettledSoup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineGliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningGliders)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Life::SkipStartupWait = true;
    Life::ExeDirOverride = folder.path() + QLatin1Char('/');
    Life::SetMessageHandler([](const QString &) {});
    // Room for 910 x 515 cells of pitch 2 beside the control strip.
    Life::SetScreenSizeOverride(QSize(2000, 1200));
    Life::CreateWindows();
    Life::MainForm->show();

    Life::CellSize = 2;
    const bool guard = Life::ResizeGuard;
    Life::ResizeGuard = true;
    Life::MainForm->SetClientSize(Cols * 2 + Life::PanelWidth, Rows * 2 + Life::StatusBarSpace);
    Life::ResizeGuard = guard;
    Life::SetUpField();
    if (Life::FieldCols != Cols || Life::FieldRows != Rows) {
        fprintf(stderr, "field is %d x %d, not %d x %d\n", Life::FieldCols, Life::FieldRows, Cols, Rows);
        return 1;
    }
    Life::MainForm->Fastest1Click();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Life::DestroyWindows();
    return 0;
}
