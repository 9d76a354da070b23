// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PatternInfo.h"

#include "core/analysis/Identify.h"

#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QCategoryAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

QString Number(std::int64_t n, bool english) { return QString::fromStdString(Life::GroupedNumber(n, english)); }

} // namespace

// A tool window of the given parent. The facts, the chart, the buttons and the result all sit in
// one column, and SetLanguage(true) at the end fills in every caption.
TPatternInfoForm::TPatternInfoForm(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PatternInfo"));
    // Shown beside the main window while one works there: it never takes
    // the keyboard away from it.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Names and values are two labels side by side, one fact per line. The nth line of factValues
    // must match the nth line of factNames: Copy pairs them by that index.
    factNames = new QLabel(this);
    factValues = new QLabel(this);
    factValues->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *facts = new QHBoxLayout;
    facts->addWidget(factNames);
    facts->addWidget(factValues, 1);

    // The series is attached to both category axes. ShowTicks later places the axes' labels at
    // round values.
    series = new QLineSeries;
    chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    axisX = new QCategoryAxis;
    axisY = new QCategoryAxis;
    for (QCategoryAxis *axis : {axisX, axisY})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    chartView = new QChartView(chart, this);
    chartView->setMinimumSize(320, 180);

    identifyButton = new QPushButton(this);
    cancelButton = new QPushButton(this);
    // Cancel stays off until ShowIdentifyStarted, and goes off again at ShowIdentifyResult.
    cancelButton->setEnabled(false);
    progress = new QProgressBar(this);
    progress->setTextVisible(false);
    progress->hide();
    resultLabel = new QLabel(this);
    resultLabel->setWordWrap(true);
    resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two lines of result is kept even while the label is empty.
    resultLabel->setMinimumHeight(2 * resultLabel->fontMetrics().height());
    // The buttons only signal. The main window runs the identification and calls back with
    // ShowIdentify….
    connect(identifyButton, &QPushButton::clicked, this, &TPatternInfoForm::IdentifyRequested);
    connect(cancelButton, &QPushButton::clicked, this, &TPatternInfoForm::IdentifyCancelRequested);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(identifyButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(progress, 1);

    auto *all = new QVBoxLayout(this);
    all->addLayout(facts);
    all->addWidget(chartView, 1);
    all->addLayout(buttons);
    all->addWidget(resultLabel);

    // This also shows the default facts, so the window is complete before the first ShowFacts.
    SetLanguage(true);
}

// Rewords everything from the stored facts and the stored result, so a switch of language needs no
// new data from the main window.
void TPatternInfoForm::SetLanguage(bool inEnglish)
{
    english = inEnglish;
    ShowCaptions();
    ShowFacts(facts);
    ShowResultText();
}

void TPatternInfoForm::ShowCaptions()
{
    setWindowTitle(english ? U("Pattern info") : U("Сведения о фигуре"));
    factNames->setText(english ? U("Generation:\nPopulation:\nBounding box:\nRule:\nSpeed:\nScale:")
                               : U("Поколение:\nПопуляция:\nГраницы:\nПравило:\nСкорость:\nМасштаб:"));
    identifyButton->setText(english ? U("&Identify") : U("&Опознать"));
    identifyButton->setToolTip(QStringLiteral("F6"));
    cancelButton->setText(english ? U("&Cancel") : U("О&тмена"));
    axisX->setTitleText(english ? U("generation") : U("поколение"));
    axisY->setTitleText(english ? U("population") : U("популяция"));
}

QString TPatternInfoForm::FactsText() const { return factValues->text(); }
QString TPatternInfoForm::ResultText() const { return resultLabel->text(); }

void TPatternInfoForm::ShowFacts(const Life::TPatternFacts &shown)
{
    // The facts are kept so that SetLanguage can redraw them.
    facts = shown;
    QString box;
    if (facts.Box.Empty) {
        box = english ? U("none") : U("нет");
    } else {
        // Corner 1-based, as the coordinate panel counts cells.
        box = U("%1 × %2 %3 (%4, %5)")
                  .arg(Number(facts.Box.Width, english), Number(facts.Box.Height, english),
                       english ? U("at") : U("от"))
                  .arg(facts.Box.Left + 1)
                  .arg(facts.Box.Top + 1);
    }
    // Adding 0.5 before the cast rounds the speed to the nearest whole number: 29.6 shows as 30.
    // Any negative speed shows as a dash.
    const QString speed = facts.GenerationsPerSecond < 0
                              ? U("—")
                              : U("%1 %2").arg(Number(static_cast<std::int64_t>(facts.GenerationsPerSecond + 0.5), english),
                                               english ? U("generations/s") : U("поколений/с"));
    QString population = Number(static_cast<std::int64_t>(facts.Population), english);
    // Cells beyond the edges live on but are neither shown nor saved.
    if (facts.MarginPopulation > 0)
        population += (english ? U(" (%1 more in the margin)") : U(" (ещё %1 за краем поля)"))
                          .arg(Number(static_cast<std::int64_t>(facts.MarginPopulation), english));
    // As Golly writes it: pixels to cells.
    const QString scale = facts.Scale > 0   ? U("%1:1").arg(facts.Scale)
                          : facts.Scale < 0 ? U("1:%1").arg(-facts.Scale)
                                            : U("—");
    // The order here must follow the lines of the factNames caption.
    factValues->setText(QStringList{Number(facts.Generation, english), population, box, facts.Rule, speed, scale}
                            .join(QLatin1Char('\n')));
}

void TPatternInfoForm::ShowSeries(const std::vector<Life::TPopulationSeries::Point> &points)
{
    QList<QPointF> shown;
    shown.reserve(static_cast<qsizetype>(points.size()));
    // top starts at 1, so the population axis keeps a nonzero range even when every point is 0 or
    // there are no points.
    std::uint64_t top = 1;
    for (const auto &p : points) {
        shown.append(QPointF(static_cast<double>(p.Generation), static_cast<double>(p.Population)));
        top = std::max(top, p.Population);
    }
    series->replace(shown);
    // With no points the generation axis runs from 0 to 1.
    const std::int64_t first = points.empty() ? 0 : points.front().Generation;
    const std::int64_t last = points.empty() ? 1 : points.back().Generation;
    ShowTicks(axisX, Life::RoundTicks(first, last, 5));
    ShowTicks(axisY, Life::RoundTicks(0, static_cast<std::int64_t>(top), 4));
}

// Replaces an axis's labels with those of ticks. Label i sits at First + i × Step: First 0 and
// Step 50 put labels at 0, 50, 100 and so on.
void TPatternInfoForm::ShowTicks(QCategoryAxis *axis, const Life::TAxisTicks &ticks)
{
    // append only adds, so the old categories must go first or the labels would pile up.
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(static_cast<double>(ticks.First));
    const std::vector<std::string> labels = Life::TickLabels(ticks);
    for (std::size_t i = 0; i < labels.size(); ++i)
        axis->append(QString::fromStdString(labels[i]),
                     static_cast<double>(ticks.First + static_cast<std::int64_t>(i) * ticks.Step));
    axis->setRange(static_cast<double>(ticks.First), static_cast<double>(ticks.Last));
}

QStringList TPatternInfoForm::AxisLabels(bool x) const { return (x ? axisX : axisY)->categoriesLabels(); }

// The bar runs from 0 to generationLimit. Dropping any earlier finding lets ShowResultText show
// the "Identifying" line.
void TPatternInfoForm::ShowIdentifyStarted(int generationLimit)
{
    identifying = true;
    identifyButton->setEnabled(false);
    cancelButton->setEnabled(true);
    // ShowIdentifyProgress later sets the bar's value within this range.
    progress->setRange(0, generationLimit);
    progress->setValue(0);
    progress->show();
    found.reset();
    ShowResultText();
}

void TPatternInfoForm::ShowIdentifyProgress(int generations) { progress->setValue(generations); }

void TPatternInfoForm::ShowIdentifyResult(const Life::TIdentifyResult &result)
{
    identifying = false;
    identifyButton->setEnabled(true);
    cancelButton->setEnabled(false);
    progress->hide();
    // The finding is kept, not its text, so a language switch can word it again.
    found = result;
    ShowResultText();
}

void TPatternInfoForm::ForgetIdentifyResult()
{
    // While an identification runs there is nothing yet to forget, and with no finding there is
    // nothing to clear.
    if (identifying || !found)
        return;
    found.reset();
    ShowResultText();
}

// The label has three states, checked in this order: running, a finding, or empty.
void TPatternInfoForm::ShowResultText()
{
    if (identifying)
        resultLabel->setText(english ? U("Identifying…") : U("Опознаю…"));
    else if (found)
        resultLabel->setText(QString::fromStdString(Life::IdentifyResultText(*found, english)));
    else
        resultLabel->clear();
}

bool TPatternInfoForm::event(QEvent *event)
{
    // A tool window shares its owner's window shortcuts: its own keys
    // (Copy, Identify, Escape) must reach it first, not the main window's
    // Copy as RLE.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver these keys to keyPressEvent as ordinary key
        // presses.
        if (key->matches(QKeySequence::Copy) ||
            (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_F6 || key->key() == Qt::Key_Escape))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TPatternInfoForm::keyPressEvent(QKeyEvent *event)
{
    // Without a window manager nothing else would close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // While identifying, Esc cancels the run rather than closing the window.
        if (identifying)
            emit IdentifyCancelRequested();
        else
            close();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // What the window says, as text to paste elsewhere.
        const QStringList names = factNames->text().split(QLatin1Char('\n'));
        const QStringList values = factValues->text().split(QLatin1Char('\n'));
        QStringList lines;
        for (qsizetype i = 0; i < names.size(); ++i)
            lines << names[i] + QLatin1Char(' ') + values.value(i);
        if (!resultLabel->text().isEmpty())
            lines << resultLabel->text();
        // The copied text ends with a newline.
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return;
    }
    // F6 does nothing during a run, just as the disabled Identify button does nothing then.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier && !identifying) {
        emit IdentifyRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPatternInfoForm::ShowBeside(const QRect &frame)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 × 768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The window is sized to its contents first, so the placement uses the real size even before
    // the first show.
    adjustSize();
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    // Example: with a screen of 0 to 1919, a frame right edge at 1500 and a width of 500, x is
    // 1501. Since 2001 is past 1920, x becomes the frame's left edge minus 500. If that is below
    // 0, the window goes flush against the screen's right edge.
    int x = frame.right() + 1;
    if (x + size.width() > area.right() + 1)
        x = frame.left() - size.width();
    if (x < area.left())
        x = area.right() + 1 - size.width();
    // The frame's top is kept inside the screen. The std::max keeps the window's top on screen
    // when the window is taller than the area.
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    move(x, y);
    show();
    // raise brings the window to the front.
    raise();
}
