// SPDX-License-Identifier: GPL-3.0-or-later
// Going to generation 1,000,000 with the go-to-generation dialog's
// computation, from a 50% soup on the full-screen field of a 1024 x 768
// screen at cell pitch 10, headless. Counters: the generation reached, how
// the computation ended, and how often the progress bar repainted.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Screen.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"

#include <QProgressBar>
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Counts the paint events of the object it filters, so the progress bar's repaints can be read
// after a run.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event, paints included, go on to the progress bar, so
        // counting never suppresses its painting.
        return false;
    }
};

// Makes each visible cell live with probability one half, drawn from a Mersenne Twister seeded
// with `seed`, so the same seed always gives the same soup.
void Soup(unsigned seed)
{
    std::mt19937 rng(seed);
    std::bernoulli_distribution half(0.5);
    for (int r = 0; r < Life::Engine.FieldRows; ++r)
        for (int c = 0; c < Life::Engine.FieldCols; ++c)
            Life::Engine.SetCell(r, c, half(rng) ? 1 : 0);
}

void BM_GoToGenerationMillion(benchmark::State &state)
{
    QString lastMessage;
    // Keeps only the latest message, so after the loop it tells how the last timed computation
    // ended; the handler is cleared again before returning.
    Life::SetMessageHandler([&](const QString &text) { lastMessage = text; });
    PaintCounter counter;
    Life::MainForm->ProgressBar1->installEventFilter(&counter);
    unsigned seed = 1;
    for (auto _ : state) {
        // The field is rebuilt, its counter put back to 1 and a soup of a new seed laid down
        // outside the timing, so each of the three iterations times only the computation, each
        // from another field.
        state.PauseTiming();
        Life::SetUpField();
        Life::Engine.Generation = 1;
        Soup(seed++);
        lastMessage.clear();
        counter.paints = 0;
        state.ResumeTiming();
        Life::MainForm->GoToGeneration(1000000);
    }
    // The message and paint count are reset in each iteration, so these counters describe the last
    // iteration only.
    state.counters["cols"] = Life::Engine.FieldCols;
    state.counters["rows"] = Life::Engine.FieldRows;
    state.counters["generation"] = Life::Engine.Generation;
    state.counters["ended_static"] = lastMessage.startsWith(QLatin1String("The field is static")) ? 1 : 0;
    state.counters["bar_paints"] = counter.paints;
    Life::MainForm->ProgressBar1->removeEventFilter(&counter);
    Life::SetMessageHandler({});
}
BENCHMARK(BM_GoToGenerationMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is chosen only when the caller has set none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Life::SetScreenSizeOverride(QSize(1024, 768));
    // The directory lives until main returns, after the windows are destroyed.
    QTemporaryDir exeDir; // no Life.Ini: the design defaults
    Life::Shell.SkipStartupWait = true;
    Life::ProgramFiles.ExeDirOverride = exeDir.path() + QLatin1Char('/');
    Life::CreateWindows();
    Life::MainForm->show();
    // Handles the events that showing the window queued before any benchmark starts.
    QApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Life::DestroyWindows();
    return 0;
}
