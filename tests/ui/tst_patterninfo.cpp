// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern info window on its own: what it shows in both languages, the
// plot, and the identification's buttons and keys.
#include "ui/dialogs/PatternInfo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestPatternInfo : public QObject
{
    Q_OBJECT

private slots:
    // Each fact takes one line of FactsText in a fixed order: generation, population, box, rule,
    // speed, then scale. A missing speed or scale shows as a dash.
    void FactsInBothLanguages()
    {
        TPatternInfoForm form;
        Life::TPatternFacts facts;
        facts.Generation = 12345;
        facts.Population = 5;
        // The box corner 9, 19 is shown one higher, as (10, 20), because the window counts cells
        // from 1.
        facts.Box = {false, 9, 19, 3, 3};
        facts.Rule = QStringLiteral("B3/S23");
        form.ShowFacts(facts);
        QCOMPARE(form.windowTitle(), QStringLiteral("Pattern info"));
        QCOMPARE(form.FactsText(), QString::fromUtf8("12,345\n5\n3 × 3 at (10, 20)\nB3/S23\n—\n—"));
        // The language switch alone re-renders the facts already shown, with no new ShowFacts
        // call.
        form.SetLanguage(false);
        QCOMPARE(form.windowTitle(), QString::fromUtf8("Сведения о фигуре"));
        // Russian groups digits with a no-break space where English uses a comma.
        QCOMPARE(form.FactsText(), QString::fromUtf8("12\u00A0345\n5\n3 × 3 от (10, 20)\nB3/S23\n—\n—"));
        // An empty box prints "none" instead of a size and corner.
        facts.Box = {};
        // The speed is rounded to a whole number before grouping, so 1499.6 becomes "1,500".
        facts.GenerationsPerSecond = 1499.6;
        form.SetLanguage(true);
        form.ShowFacts(facts);
        QCOMPARE(form.FactsText(), QString::fromUtf8("12,345\n5\nnone\nB3/S23\n1,500 generations/s\n—"));
        // The scale as Golly writes it; cells living in the margin apart.
        facts.Scale = -4;
        facts.MarginPopulation = 1234;
        form.ShowFacts(facts);
        QCOMPARE(form.FactsText().split('\n').value(1), QStringLiteral("5 (1,234 more in the margin)"));
        // A negative scale is written as 1:n and a positive one as n:1, so -4 gives "1:4" and 8
        // gives "8:1".
        QCOMPARE(form.FactsText().split('\n').value(5), QStringLiteral("1:4"));
        facts.Scale = 8;
        form.SetLanguage(false);
        form.ShowFacts(facts);
        QCOMPARE(form.FactsText().split('\n').value(1), QString::fromUtf8("5 (ещё 1234 за краем поля)"));
        QCOMPARE(form.FactsText().split('\n').value(5), QStringLiteral("8:1"));
    }

    // Points are (generation, population) pairs. Axis labels start from round numbers and step
    // evenly: populations 9 to 12 get 0, 5, 10 and 15 on the vertical axis.
    void PlotFollowsTheSeries()
    {
        TPatternInfoForm form;
        form.ShowSeries({{1, 10}, {2, 12}, {3, 9}});
        QCOMPARE(form.Series()->count(), 3);
        QCOMPARE(form.Series()->at(1), QPointF(2, 12));
        // The axes' numbers are distinct round numbers that fit.
        QCOMPARE(form.AxisLabels(true), (QStringList{"1", "2", "3"}));
        QCOMPARE(form.AxisLabels(false), (QStringList{"0", "5", "10", "15"}));
        // A single point still gets two labels on each axis, so neither range collapses to zero
        // width.
        form.ShowSeries({{1, 0}});   // a fresh field
        QCOMPARE(form.AxisLabels(true), (QStringList{"1", "2"}));
        QCOMPARE(form.AxisLabels(false), (QStringList{"0", "1"}));
        form.ShowSeries({{1, 10563412}, {40000, 14850000}});
        // Large values get k and M suffixes, and the horizontal axis then starts at 0.
        QCOMPARE(form.AxisLabels(true), (QStringList{"0", "10k", "20k", "30k", "40k"}));
        QCOMPARE(form.AxisLabels(false), (QStringList{"0", "5M", "10M", "15M"}));
        form.ShowSeries({});
        QCOMPARE(form.Series()->count(), 0);
    }

    // The button and F6 both ask for identification. While one is running, Identify is disabled
    // and F6 is ignored, and Escape and Cancel each ask to cancel without closing the window.
    void IdentifyAndCancelAreSignalled()
    {
        TPatternInfoForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy identify(&form, &TPatternInfoForm::IdentifyRequested);
        QSignalSpy cancel(&form, &TPatternInfoForm::IdentifyCancelRequested);
        form.IdentifyButton()->click();
        QTest::keyClick(&form, Qt::Key_F6);
        QCOMPARE(identify.count(), 2);
        QVERIFY(!form.CancelButton()->isEnabled());

        form.ShowIdentifyStarted(4000);
        QVERIFY(!form.IdentifyButton()->isEnabled());
        QTest::keyClick(&form, Qt::Key_F6);  // not twice at once
        QCOMPARE(identify.count(), 2);
        QTest::keyClick(&form, Qt::Key_Escape);
        form.CancelButton()->click();
        QCOMPARE(cancel.count(), 2);
        QVERIFY(form.isVisible());

        form.ShowIdentifyResult(Life::TIdentifyResult{.Kind = Life::TPatternKind::StillLife, .Period = 1});
        QCOMPARE(form.ResultText(), QStringLiteral("Still life."));
        // Once a result is shown, Ctrl+C copies a report of the facts followed by the result.
        // Escape now closes the window.
        QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Generation: 1\nPopulation: 0\n")));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("Still life.\n")));
        QVERIFY(form.IdentifyButton()->isEnabled());
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestPatternInfo)
#include "tst_patterninfo.moc"
