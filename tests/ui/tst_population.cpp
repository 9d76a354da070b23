// SPDX-License-Identifier: GPL-3.0-or-later
// The population below the speed buttons and the pattern info window: both
// agree with the plane whatever changed it (an edit, Next, a run, a go-to),
// the plot starts anew at an edit, and both speak the interface language.
#include "support/Events.h"
#include "support/FieldCells.h"
#include "support/Program.h"

#include "core/analysis/PatternStats.h"
#include "core/analysis/Identify.h"
#include "core/engine/LifeField.h"
#include "ui/dialogs/PatternInfo.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "ui/program/ProgramState.h"
#include "ui/widgets/IdleTimer.h"

#include <QAction>
#include <QLabel>
#include <QLineSeries>
#include <QTest>

using namespace JorTest;

namespace {

TMainForm *Form() { return Life::MainForm; }

// What the population counts: the visible field's cells; those in the
// margin are told apart.
std::uint64_t PlanePopulation()
{
    return Life::VisiblePopulation(Life::Engine.CurrentPlane.data(), Life::Engine.FieldCols, Life::Engine.FieldRows);
}

std::uint64_t MarginPopulation()
{
    return Life::PlanePopulation(Life::Engine.CurrentPlane.data(), Life::Engine.PlaneBytes) - PlanePopulation();
}

QString Grouped(std::int64_t n) { return QString::fromStdString(Life::GroupedNumber(n, true)); }

// The info window's lines: generation, population, box, rule, speed.
QStringList Facts()
{
    Form()->RefreshPatternInfo();
    return Form()->PatternInfoWindow()->FactsText().split(QLatin1Char('\n'));
}

// The label, the plot's last point and the info window against the plane.
bool Agrees()
{
    const std::uint64_t population = PlanePopulation();
    bool ok = Form()->PopulationValue->text() == QString::number(population);
    const auto points = Form()->PopulationSeries().Points();
    ok = ok && !points.empty() && points.back().Generation == Life::Engine.Generation &&
         points.back().Population == population;
    if (Form()->PatternInfoWindow()) {
        const QStringList facts = Facts();
        const std::uint64_t margin = MarginPopulation();
        const QString populationLine =
            Grouped(std::int64_t(population)) +
            (margin ? QStringLiteral(" (%1 more in the margin)").arg(Grouped(std::int64_t(margin))) : QString());
        ok = ok && facts.value(0) == Grouped(Life::Engine.Generation) && facts.value(1) == populationLine;
    }
    if (!ok)
        qWarning() << "label" << Form()->PopulationValue->text() << "plane" << population << "generation"
                   << Life::Engine.Generation << "points" << points.size();
    return ok;
}

const Cells Glider = {{10, 11}, {11, 12}, {12, 10}, {12, 11}, {12, 12}};

} // namespace

class TestPopulation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        StartProgram();
        ShowMainWindow();
    }
    void cleanup() { StopProgram(); }

    void labelAndInfoWindowFollowEditsNextRunsAndGoTo();
    void plotStartsAnewAtAnEditAndFollowsARun();
    void plotFollowsGoToAndStepsBackWithBack();
    void infoWindowShowsBoxRuleAndSpeedOfARun();
    void ctrlIOpensTheWindowOnceAndBringsItForward();
    void captionsFollowTheLanguage();
};

void TestPopulation::labelAndInfoWindowFollowEditsNextRunsAndGoTo()
{
    QCOMPARE(Form()->PopulationValue->text(), QStringLiteral("0"));
    Form()->Patterninfo1Click();
    QVERIFY(Form()->PatternInfoWindow()->isVisible());

    DrawCells(RandomSoup(3));
    QVERIFY(PlanePopulation() > 1000); // the info window groups its digits
    QVERIFY(Agrees());

    // A press of the mouse draws one cell more.
    Form()->Drawingmode1Click();
    const std::uint64_t before = PlanePopulation();
    int col = 0;
    while (Life::Engine.GetCell(20, col))
        ++col;
    QTest::mousePress(Form()->Client, Qt::LeftButton, {}, CellCenter(col, 20));
    QTest::mouseRelease(Form()->Client, Qt::LeftButton, {}, CellCenter(col, 20));
    QCOMPARE(PlanePopulation(), before + 1);
    QVERIFY(Agrees());

    Form()->MainButton5Click();
    QVERIFY(Agrees());

    Form()->Fastest1Click();
    Form()->MainButton1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 60, 10000);
    // Mid-run the plane runs ahead of the picture: the plot's last point is
    // the generation the panel shows.
    QCOMPARE(Life::PanelText(2),
             QStringLiteral("Generation:%1").arg(Form()->PopulationSeries().Points().back().Generation));
    Form()->MainButton2Click();
    QVERIFY(Agrees());

    Form()->GoToGeneration(Life::Engine.Generation + 25);
    QVERIFY(Agrees());

    Form()->MainButton3Click();
    QCOMPARE(Form()->PopulationValue->text(), QStringLiteral("0"));
    QVERIFY(Agrees());
}

void TestPopulation::plotStartsAnewAtAnEditAndFollowsARun()
{
    DrawCells(Glider);
    QCOMPARE(Form()->PopulationSeries().Points().size(), std::size_t(1));
    for (int i = 0; i < 4; ++i)
        Form()->MainButton5Click();
    QCOMPARE(Form()->PopulationSeries().Points(),
             (std::vector<Life::TPopulationSeries::Point>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

    // Slow enough that every generation is shown, and so plotted.
    Form()->Fast1Click();
    Form()->MainButton1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 9, 10000);
    Form()->MainButton2Click();
    const auto points = Form()->PopulationSeries().Points();
    QCOMPARE(points.size(), std::size_t(Life::Engine.Generation));
    for (std::size_t i = 0; i < points.size(); ++i)
        QCOMPARE(points[i], (Life::TPopulationSeries::Point{std::int64_t(i) + 1, 5}));

    // An edit: the plot holds the edited field alone.
    DrawCells({{40, 40}});
    QCOMPARE(Form()->PopulationSeries().Points(),
             (std::vector<Life::TPopulationSeries::Point>{{Life::Engine.Generation, 6}}));

    // The window's plot is the series, at the next frame.
    Form()->Patterninfo1Click();
    for (int i = 0; i < 3; ++i)
        Form()->MainButton5Click();
    QTRY_COMPARE(Form()->PatternInfoWindow()->Series()->count(), 4);
}

void TestPopulation::plotFollowsGoToAndStepsBackWithBack()
{
    // An R-pentomino grows and shrinks: the go-to loop's generations are
    // plotted, not a line from its first to its last.
    DrawCells({{30, 41}, {30, 42}, {31, 40}, {31, 41}, {32, 41}});
    Form()->GoToGeneration(401);
    auto points = Form()->PopulationSeries().Points();
    QVERIFY2(points.size() >= 100, qPrintable(QString::number(points.size())));
    QCOMPARE(points.front(), (Life::TPopulationSeries::Point{1, 5}));
    QCOMPARE(points.back().Generation, 401);
    QCOMPARE(points.back().Population, PlanePopulation());
    for (std::size_t i = 1; i < points.size(); ++i)
        QVERIFY(points[i].Generation > points[i - 1].Generation);
    // The generations the loop made one at a time, at the end, are exact.
    Life::TLifeField check;
    check.SetUpFieldSize(Life::Engine.FieldCols, Life::Engine.FieldRows);
    for (auto [row, col] : Cells{{30, 41}, {30, 42}, {31, 40}, {31, 41}, {32, 41}})
        check.SetCell(row, col, 1);
    std::vector<std::uint64_t> exact{0, 5};
    for (int g = 2; g <= 401; ++g) {
        check.StepGeneration(Life::GenerationOrder::Next);
        exact.push_back(Life::VisiblePopulation(check.CurrentPlane.data(), check.FieldCols, check.FieldRows));
    }
    QCOMPARE(points.back().Population, exact[401]);

    // Back steps the plot back with the field, one generation at a time.
    const std::size_t before = points.size();
    Form()->Back1Click();
    Form()->Back1Click();
    points = Form()->PopulationSeries().Points();
    QCOMPARE(points.back(), (Life::TPopulationSeries::Point{399, exact[399]}));
    QVERIFY2(points.size() >= before - 2 && points.size() < before, qPrintable(QString::number(points.size())));
    QVERIFY(Agrees());
}

void TestPopulation::infoWindowShowsBoxRuleAndSpeedOfARun()
{
    DrawCells(Glider);
    Form()->Patterninfo1Click();
    QStringList facts = Facts();
    QCOMPARE(facts.value(0), QStringLiteral("1"));
    QCOMPARE(facts.value(1), QStringLiteral("5"));
    // Corner counted from 1, as the coordinate panel counts.
    QCOMPARE(facts.value(2), QString::fromUtf8("3 × 3 at (11, 11)"));
    QCOMPARE(facts.value(3), QStringLiteral("B3/S23"));
    QCOMPARE(facts.value(4), QString::fromUtf8("—"));

    Form()->Medium1Click();
    Form()->MainButton1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Life::Engine.Generation >= 4, 10000);
    facts = Facts();
    QVERIFY2(facts.value(4).endsWith(QStringLiteral(" generations/s")), qPrintable(facts.value(4)));
    // Three generations a second and a bit at 300 ms; timers run late, never early.
    const int rate = facts.value(4).section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY2(rate >= 1 && rate <= 4, qPrintable(facts.value(4)));
    Form()->MainButton2Click();
    QCOMPARE(Facts().value(4), QString::fromUtf8("—"));
}

void TestPopulation::ctrlIOpensTheWindowOnceAndBringsItForward()
{
    QVERIFY(!Form()->PatternInfoWindow());
    Form()->activateWindow();
    QTest::keyClick(Form(), Qt::Key_I, Qt::ControlModifier);
    TPatternInfoForm *info = Form()->PatternInfoWindow();
    QVERIFY(info);
    QVERIFY(info->isVisible());
    QVERIFY(!info->isModal());
    // Beside the main window, not over it.
    QVERIFY(!info->frameGeometry().intersects(Form()->frameGeometry()) || info->x() != Form()->x());
    QTest::keyClick(Form(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(Form()->PatternInfoWindow(), info);
    QVERIFY(info->isVisible());
    // Closed, it opens again.
    info->close();
    Form()->Patterninfo1Click();
    QVERIFY(info->isVisible());
}

void TestPopulation::captionsFollowTheLanguage()
{
    Form()->Patterninfo1Click();
    QCOMPARE(Form()->PopulationCaption->text(), QStringLiteral("Population:"));
    QCOMPARE(Form()->PatternInfoWindow()->windowTitle(), QStringLiteral("Pattern info"));
    Form()->Russian1Click();
    QCOMPARE(Form()->PopulationCaption->text(), QString::fromUtf8("Популяция:"));
    QCOMPARE(Form()->PatternInfoWindow()->windowTitle(), QString::fromUtf8("Сведения о фигуре"));
    QCOMPARE(Facts().value(2), QString::fromUtf8("нет"));
    // The Russian item opens the same window.
    Form()->PatternInfoWindow()->close();
    Form()->Patterninfo2->trigger();
    QVERIFY(Form()->PatternInfoWindow()->isVisible());
    Form()->English1Click();
    QCOMPARE(Form()->PopulationCaption->text(), QStringLiteral("Population:"));
    QCOMPARE(Form()->PatternInfoWindow()->windowTitle(), QStringLiteral("Pattern info"));
}

QTEST_MAIN(TestPopulation)
#include "tst_population.moc"
