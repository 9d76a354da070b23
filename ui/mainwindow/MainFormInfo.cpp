// SPDX-License-Identifier: GPL-3.0-or-later
// The population below the speed buttons, the plot of it since the field was
// last loaded, cleared or edited, and the pattern info window that shows
// both with the field's other facts.
#include "ui/mainwindow/Life.h"

#include "core/analysis/FieldSubject.h"
#include "core/analysis/Identify.h"
#include "core/analysis/PatternStats.h"
#include "core/engine/Universe.h"
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"
#include "ui/dialogs/PatternInfo.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/program/ProgramState.h"
#include "core/display/DisplayState.h"
#include "ui/widgets/IdleTimer.h"

#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

using namespace Life;

namespace {

// The cells the picture shows and a saved file holds; those in the margin
// are told apart in Pattern info.
std::uint64_t FieldPopulation() { return VisiblePopulation(Engine.CurrentPlane.data(), Engine.FieldCols, Engine.FieldRows); }

} // namespace

// A popcount of the plane costs a few microseconds on the largest window
// field, but milliseconds on a large universe: the run's frames take the
// count its batch made over the live tiles.
void TMainForm::ShowPopulation()
{
    // The batch counts every cell it holds, the margin's too: its count
    // stands for the visible cells only where there is no margin.
    const bool batchCounts = batchPopulation && batchPopulationGeneration == Engine.Generation &&
                             Engine.Edges() != FieldEdges::Margin;
    const std::uint64_t population = batchCounts ? *batchPopulation : FieldPopulation();
    batchPopulation.reset();
    // Grouped as Pattern info groups it.
    const QString grouped = QString::fromStdString(GroupedNumber(std::int64_t(population), InterfaceIsEnglish()));
    PopulationValue->setText(grouped);
    ShowPopulationPanel(grouped);
    populationSeries.Add(Engine.Generation, population);
    if (Engine.Generation != identifiedGeneration)
        ForgetIdentifyResult();
    ScheduleInfoRefresh();
}

void TMainForm::ForgetIdentifyResult()
{
    if (patternInfo)
        patternInfo->ForgetIdentifyResult();
}

void TMainForm::ScheduleInfoRefresh()
{
    if (!patternInfo || !patternInfo->isVisible())
        return;
    if (!infoTimer) {
        infoTimer = new QTimer(this);
        infoTimer->setSingleShot(true);
        connect(infoTimer, &QTimer::timeout, this, &TMainForm::RefreshPatternInfo);
    }
    if (!infoTimer->isActive())
        infoTimer->start(FrameInterval());
}

void TMainForm::PlotGeneration(std::int64_t generation, bool inLoop)
{
    // Inside the loop the generation is the step engine's, not yet the
    // plane's, and counted with the margin's cells.
    populationSeries.Add(generation, inLoop ? Engine.BatchLiveCells() : FieldPopulation());
}

void TMainForm::FieldChanged()
{
    batchPopulation.reset();
    ForgetIdentifyResult();
    // Back shows a generation the plot has had: it goes back to that point.
    if (steppingBack)
        return;
    populationSeries.Clear();
    ShowPopulation();
}

void TMainForm::HistoryChanged()
{
    // An undone or redone step shows another field at the same counter.
    batchPopulation.reset();
    ForgetIdentifyResult();
    ScheduleInfoRefresh();
}

// The generations come through ShowGeneration; the end of a run ends its speed.
void TMainForm::RunChanged(bool running)
{
    if (running) {
        runClock.start();
        runStartGeneration = Engine.Generation;
    }
    ScheduleInfoRefresh();
}

void TMainForm::RefreshPatternInfo()
{
    if (!patternInfo)
        return;
    if (infoTimer)
        infoTimer->stop();
    TPatternFacts facts;
    facts.Generation = Engine.Generation;
    facts.Population = FieldPopulation();
    facts.MarginPopulation = PlanePopulation(Engine.CurrentPlane.data(), Engine.PlaneBytes) - facts.Population;
    facts.Box = VisibleBoundingBox(Engine.CurrentPlane.data(), Engine.FieldCols, Engine.FieldRows);
    facts.Scale = Universe.Shown() ? Universe.View.Scale : int(Drawing.CellSize);
    facts.Rule = QString::fromStdString(WriteRule(ShownUniverse().Rule()));
    if (Timer1->Enabled() && runClock.isValid()) {
        const qint64 ms = runClock.elapsed();
        if (ms > 0)
            facts.GenerationsPerSecond = double(Engine.Generation - runStartGeneration) * 1000.0 / double(ms);
    }
    patternInfo->ShowFacts(facts);
    patternInfo->ShowSeries(populationSeries.Points());
}

void TMainForm::Patterninfo1Click()
{
    if (!patternInfo) {
        // A tool window of the main window's own: it closes with it.
        patternInfo = new TPatternInfoForm(this);
        patternInfo->SetLanguage(InterfaceIsEnglish());
        connect(patternInfo, &TPatternInfoForm::IdentifyRequested, this, &TMainForm::Identify1Click);
        connect(patternInfo, &TPatternInfoForm::IdentifyCancelRequested, this, &TMainForm::CancelIdentify);
    }
    RefreshPatternInfo();
    if (patternInfo->isVisible()) {
        patternInfo->ComeForward();
        return;
    }
    const QRect client(Client->mapToGlobal(QPoint(0, 0)),
                       QSize(ClientWidth() - Drawing.PanelWidth, ClientHeight() - Drawing.StatusBarSpace));
    patternInfo->ShowBeside(frameGeometry(), client);
}

void TMainForm::RaisePatternInfo()
{
    // A window manager maps the main window shown again (after a rebuild)
    // above its tool windows.
    if (!patternInfo || !patternInfo->isVisible())
        return;
    // Once the window manager has mapped the main window.
    QTimer::singleShot(300, patternInfo, [info = patternInfo] {
        if (info->isVisible())
            info->ComeForward();
    });
}

void TMainForm::Identify1Click()
{
    if (identifyThread)
        return;
    // The window comes forward, where the finding will show.
    Patterninfo1Click();
    // The field as it is now, whatever a run does to it meanwhile.
    auto subject = std::make_shared<TFieldCopy>(Engine);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    identifyCancel = cancel;
    identifiedGeneration = Engine.Generation;
    patternInfo->ShowIdentifyStarted(IdentifyGenerationLimit);
    identifyThread = QThread::create([this, subject, cancel] {
        const TIdentifyResult r = IdentifyPattern(*subject, IdentifyGenerationLimit, [this, cancel](int generations) {
            QMetaObject::invokeMethod(
                this,
                [this, generations] {
                    if (patternInfo)
                        patternInfo->ShowIdentifyProgress(generations);
                },
                Qt::QueuedConnection);
            return !cancel->load();
        });
        QMetaObject::invokeMethod(this, [this, r] { IdentifyFinished(r); }, Qt::QueuedConnection);
    });
    identifyThread->start();
}

void TMainForm::IdentifyFinished(const TIdentifyResult &found)
{
    if (identifyThread) {
        identifyThread->wait();
        delete identifyThread;
        identifyThread = nullptr;
    }
    if (patternInfo)
        patternInfo->ShowIdentifyResult(found);
}

void TMainForm::CancelIdentify()
{
    // The finding ("cancelled") is posted back and shown by IdentifyFinished.
    if (identifyThread)
        identifyCancel->store(true);
}

void TMainForm::EndIdentifyNow()
{
    if (!identifyThread)
        return;
    identifyCancel->store(true);
    identifyThread->wait();
    delete identifyThread;
    identifyThread = nullptr;
}
