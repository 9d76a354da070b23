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
    void FactsInBothLanguages()
    {
        TPatternInfoForm form;
        Life::TPatternFacts facts;
        facts.Generation = 12345;
        facts.Population = 5;
        facts.Box = {false, 9, 19, 3, 3};
        facts.Rule = QStringLiteral("B3/S23");
        form.ShowFacts(facts);
        QCOMPARE(form.windowTitle(), QStringLiteral("Pattern info"));
        QCOMPARE(form.FactsText(), QString::fromUtf8("12,345\n5\n3 × 3 at (10, 20)\nB3/S23\n—"));
        form.SetLanguage(false);
        QCOMPARE(form.windowTitle(), QString::fromUtf8("Сведения о фигуре"));
        QCOMPARE(form.FactsText(), QString::fromUtf8("12\u00A0345\n5\n3 × 3 от (10, 20)\nB3/S23\n—"));
        facts.Box = {};
        facts.GenerationsPerSecond = 1499.6;
        form.SetLanguage(true);
        form.ShowFacts(facts);
        QCOMPARE(form.FactsText(), QString::fromUtf8("12,345\n5\nnone\nB3/S23\n1,500 generations/s"));
    }

    void PlotFollowsTheSeries()
    {
        TPatternInfoForm form;
        form.ShowSeries({{1, 10}, {2, 12}, {3, 9}});
        QCOMPARE(form.Series()->count(), 3);
        QCOMPARE(form.Series()->at(1), QPointF(2, 12));
        form.ShowSeries({});
        QCOMPARE(form.Series()->count(), 0);
    }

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

        form.ShowIdentifyResult(QStringLiteral("Still life."));
        QCOMPARE(form.ResultText(), QStringLiteral("Still life."));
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
