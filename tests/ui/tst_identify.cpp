// SPDX-License-Identifier: GPL-3.0-or-later
// Identify from the main window: known patterns drawn on the field are named
// for what they are, the field itself never changes, F6 opens the info
// window and starts, and a search can be cancelled.
#include "support/FieldCells.h"
#include "support/Program.h"

#include "ui/dialogs/PatternInfo.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/program/ProgramState.h"

#include <QPushButton>
#include <QTest>

using namespace JorTest;

namespace {

// Every helper and test reads the main window through this global, so the window must exist, which
// init() arranges through StartProgram() and ShowMainWindow() before each test.
TMainForm *Form() { return Life::MainForm; }

// Rows of a plaintext picture ('O' alive), its top-left cell at (row, col).
Cells Picture(int row, int col, const std::vector<const char *> &rows)
{
    Cells cells;
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; rows[std::size_t(r)][c]; ++c)
            if (rows[std::size_t(r)][c] == 'O')
                cells.insert({row + r, col + c});
    return cells;
}

// Starts a search and blocks for up to 20 seconds until Identifying() turns false. On timeout it
// returns a marker text instead, so the caller's prefix check fails and prints that text.
QString IdentifyNow()
{
    Form()->Identify1Click();
    if (!QTest::qWaitFor([] { return !Form()->Identifying(); }, 20000))
        return QStringLiteral("(still identifying)");
    // One more pass of the event loop so that work queued as the search ended runs before the
    // result text is read.
    QTest::qWait(0);
    return Form()->PatternInfoWindow()->ResultText();
}

} // namespace

class TestIdentify : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        StartProgram();
        ShowMainWindow();
    }
    void cleanup() { StopProgram(); }

    // Each finding is matched only as a prefix of the result text. Rows such as the pulsar and the
    // Gosper gun therefore check only the kind and period, not the wording that follows.
    void knownPatterns_data()
    {
        QTest::addColumn<std::vector<const char *>>("picture");
        QTest::addColumn<QString>("finding");
        QTest::newRow("block") << std::vector<const char *>{"OO", "OO"} << QStringLiteral("Still life.");
        QTest::newRow("blinker") << std::vector<const char *>{"OOO"}
                                 << QStringLiteral("Oscillator, period 2. Heat 4.00, population 3 to 3.");
        QTest::newRow("pulsar") << std::vector<const char *>{"..OOO...OOO..", ".............", "O....O.O....O",
                                                             "O....O.O....O", "O....O.O....O", "..OOO...OOO..",
                                                             ".............", "..OOO...OOO..", "O....O.O....O",
                                                             "O....O.O....O", "O....O.O....O", ".............",
                                                             "..OOO...OOO.."}
                                << QStringLiteral("Oscillator, period 3");
        QTest::newRow("pentadecathlon") << std::vector<const char *>{"..O....O..", "OO.OOOO.OO", "..O....O.."}
                                        << QStringLiteral("Oscillator, period 15");
        QTest::newRow("glider") << std::vector<const char *>{".O.", "..O", "OOO"}
                                << QStringLiteral("Spaceship, period 4, moves (1, 1) each period: c/4 diagonal.");
        QTest::newRow("lwss") << std::vector<const char *>{".O..O", "O....", "O...O", "OOOO."}
                              << QStringLiteral("Spaceship, period 4, moves (-2, 0) each period: c/2 orthogonal.");
        QTest::newRow("dies") << std::vector<const char *>{"O.O", "...", ".O."}
                              << QStringLiteral("Dies: no cell lives after 2 generations.");
        QTest::newRow("Gosper gun")
            << std::vector<const char *>{"........................O...........",
                                         "......................O.O...........",
                                         "............OO......OO............OO",
                                         "...........O...O....OO............OO",
                                         "OO........O.....O...OO..............",
                                         "OO........O...O.OO....O.O...........",
                                         "..........O.....O.......O...........",
                                         "...........O...O....................",
                                         "............OO......................"}
            << QStringLiteral("No period found");
    }

    void knownPatterns()
    {
        QFETCH(std::vector<const char *>, picture);
        QFETCH(QString, finding);
        // Every picture is placed with its top-left cell at (30, 30), the same spot for each row.
        DrawCells(Picture(30, 30, picture));
        // The plane and the generation are captured before the search, so the checks that follow
        // can prove the search left both untouched.
        const Life::Matr before = Life::Engine.CurrentPlane;
        const std::int32_t generation = Life::Engine.Generation;
        const QString text = IdentifyNow();
        QVERIFY2(text.startsWith(finding), qPrintable(text));
        QCOMPARE(Life::Engine.CurrentPlane, before);
        QCOMPARE(Life::Engine.Generation, generation);
    }

    void f6OpensTheWindowAndSpeaksItsLanguage()
    {
        // The language is switched to Russian before the window exists, so the check below shows
        // that a window opened later uses the current language.
        Form()->Russian1Click();
        DrawCells(Picture(20, 20, {".O.", "..O", "OOO"}));
        // No info window may exist yet, so the window seen after F6 must have been created by the
        // key itself.
        QVERIFY(!Form()->PatternInfoWindow());
        QTest::keyClick(Form(), Qt::Key_F6);
        QVERIFY(Form()->PatternInfoWindow() && Form()->PatternInfoWindow()->isVisible());
        QVERIFY(QTest::qWaitFor([] { return !Form()->Identifying(); }, 20000));
        QTest::qWait(0);
        // This is the Russian wording of the diagonal speed that the glider row in knownPatterns
        // expects in English.
        QVERIFY2(Form()->PatternInfoWindow()->ResultText().contains(QString::fromUtf8("c/4 по диагонали")),
                 qPrintable(Form()->PatternInfoWindow()->ResultText()));
    }

    // A finding speaks of the field it was made on: the next generation or
    // an edit takes it away, and a language switch words it again.
    void theFindingGoesAtTheFirstChangeAndFollowsTheLanguage()
    {
        DrawCells(Picture(20, 20, {"OO", "OO"}));
        QVERIFY(IdentifyNow().startsWith(QStringLiteral("Still life")));
        // The finding is reworded in place by the language switch alone, without a new search.
        Form()->Russian1Click();
        QVERIFY2(Form()->PatternInfoWindow()->ResultText().startsWith(QString::fromUtf8("Устойчивая фигура")),
                 qPrintable(Form()->PatternInfoWindow()->ResultText()));
        Form()->English1Click();
        QVERIFY(Form()->PatternInfoWindow()->ResultText().startsWith(QStringLiteral("Still life")));
        // After MainButton5Click the result text must be empty, not merely different.
        Form()->MainButton5Click();
        QCOMPARE(Form()->PatternInfoWindow()->ResultText(), QString());

        QVERIFY(IdentifyNow().startsWith(QStringLiteral("Still life")));
        // Adding even one cell at (40, 40) must empty the finding.
        DrawCells(Picture(40, 40, {"O"}));
        QCOMPARE(Form()->PatternInfoWindow()->ResultText(), QString());
        // A fresh finding is made here so that the Clear below has something to take away.
        QVERIFY(!IdentifyNow().isEmpty());
        Form()->MainButton3Click();   // Clear
        QCOMPARE(Form()->PatternInfoWindow()->ResultText(), QString());
    }

    void aSearchCanBeCancelled()
    {
        // A methuselah on a large field takes its time: cancel it at once.
        DrawCells(Picture(30, 40, {".OO", "OO.", ".O."}));
        Form()->Identify1Click();
        // Identifying() is already true right after the click, so the search runs in the
        // background and the cancel can reach it while it is still going.
        QVERIFY(Form()->Identifying());
        Form()->PatternInfoWindow()->CancelButton()->click();
        QVERIFY(QTest::qWaitFor([] { return !Form()->Identifying(); }, 20000));
        QTest::qWait(0);
        const QString text = Form()->PatternInfoWindow()->ResultText();
        // The search may end on its own before the cancel is handled, so running out without a
        // period is accepted as well as a cancel.
        QVERIFY2(text.startsWith(QStringLiteral("Cancelled")) || text.startsWith(QStringLiteral("No period found")),
                 qPrintable(text));
    }
};


QTEST_MAIN(TestIdentify)
#include "tst_identify.moc"
