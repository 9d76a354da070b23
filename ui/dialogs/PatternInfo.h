// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern info window: what the field holds (generation, population,
// bounding box, rule, and the speed of a run), the population plotted over
// the generations, and what the pattern is. It only shows what it is given;
// Identify and Cancel are signalled to the main window, which owns the field
// and the copy the identification runs on. Not modal.
#pragma once

#include "core/analysis/Identify.h"
#include "core/analysis/PatternStats.h"
#include "core/analysis/PopulationSeries.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QCategoryAxis;

namespace Life {
struct TPatternFacts {
    std::int64_t Generation = 1;
    std::uint64_t Population = 0;        // of the visible field
    std::uint64_t MarginPopulation = 0;  // living beyond its edges, in the margin
    TPatternBox Box;                     // of the visible field's cells
    QString Rule;
    // Generations a second while a run goes on; negative when none does.
    double GenerationsPerSecond = -1;
    // The picture's scale: pixels a cell (positive) or cells a pixel
    // (negative); 0 when not known.
    int Scale = 0;
};
} // namespace Life

class TPatternInfoForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPatternInfoForm(QWidget *parent = nullptr);

    void SetLanguage(bool english);
    void ShowFacts(const Life::TPatternFacts &facts);
    void ShowSeries(const std::vector<Life::TPopulationSeries::Point> &points);

    // The identification: begun, so far, and what it found (its text).
    void ShowIdentifyStarted(int generationLimit);
    void ShowIdentifyProgress(int generations);
    // Worded in the window's language, and again at each switch.
    void ShowIdentifyResult(const Life::TIdentifyResult &found);
    // The field has changed since: a finding no longer speaks of it.
    void ForgetIdentifyResult();
    bool Identifying() const { return identifying; }

    // Shows the window beside a window whose frame is `frame`: right of it
    // where the screen has room, else left of it, else at the screen's
    // right edge.
    void ShowBeside(const QRect &frame);

    // What the window shows, for tests.
    QString FactsText() const;
    QString ResultText() const;
    QPushButton *IdentifyButton() const { return identifyButton; }
    QPushButton *CancelButton() const { return cancelButton; }
    const QLineSeries *Series() const { return series; }
    // The numbers beside the plot's axis of generations (x) or population.
    QStringList AxisLabels(bool x) const;

signals:
    void IdentifyRequested();
    void IdentifyCancelRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowCaptions();

    bool english = true;
    bool identifying = false;
    Life::TPatternFacts facts;
    std::optional<Life::TIdentifyResult> found;
    void ShowResultText();
    static void ShowTicks(QCategoryAxis *axis, const Life::TAxisTicks &ticks);
    QLabel *factNames = nullptr;
    QLabel *factValues = nullptr;
    QChart *chart = nullptr;
    QChartView *chartView = nullptr;
    QLineSeries *series = nullptr;
    QCategoryAxis *axisX = nullptr;
    QCategoryAxis *axisY = nullptr;
    QPushButton *identifyButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *resultLabel = nullptr;
};
