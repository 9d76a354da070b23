// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog: what OK, Cancel and closing make of the rule and of the
// rule mode the step reads.
#include "ui/dialogs/PatternInfo.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/platform/ProgramFiles.h"
#include "core/engine/Universe.h"
#include "core/formats/Settings.h"
#include "ui/platform/Message.h"
#include "core/formats/RuleText.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/Program.h"
#include "tests/support/ProgramTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using Row = std::array<QToolButton *, 9>;

// Unchecks all nine buttons first, then checks only the listed counts, so the row ends up showing
// exactly `down`. Every index must be a neighbour count from 0 to 8, because `row` has nine
// buttons.
void SetRow(const Row &row, std::initializer_list<int> down)
{
    for (QToolButton *b : row)
        b->setChecked(false);
    for (int i : down)
        row[i]->setChecked(true);
}

// Collects the checked counts in ascending index order. A row with 2 and 3 down therefore compares
// equal to QList{2, 3}, never to {3, 2}.
QList<int> DownCounts(const Row &row)
{
    QList<int> r;
    for (int i = 0; i < 9; ++i)
        if (row[i]->isChecked())
            r << i;
    return r;
}

// Returns true only when every one of the nine buttons is enabled. A single disabled button makes
// it false, so a false result does not mean that the whole row is disabled.
bool RowEnabled(const Row &row)
{
    for (QToolButton *b : row)
        if (!b->isEnabled())
            return false;
    return true;
}

// The Set rules command with the user's actions inside the open dialog.
bool RunRules(const std::function<void()> &inside)
{
    // Opens Form5 through the main form's Set rules command and runs `inside` while that dialog is
    // up. The result comes from WhileModal, and callers wrap it in QVERIFY.
    return JorTest::WhileModal(
        Life::Form5, [] { Life::MainForm->SetRules1Click(); }, inside);
}

// Own rules with the given rows, confirmed with OK.
void ChooseOwnRules(std::initializer_list<int> survive, std::initializer_list<int> birth)
{
    // A failing QVERIFY here leaves only this helper. The test that called it goes on and is
    // reported as failed by QtTest.
    TForm5 *f = Life::Form5;
    QVERIFY(RunRules([&] {
        // Own rules are chosen before the rows are set, because in Conway mode the rows are
        // disabled.
        QTest::mouseClick(f->RadioButton1, Qt::LeftButton);
        SetRow(f->ToolBar1Buttons, survive);
        SetRow(f->ToolBar2Buttons, birth);
        // Button1 is OK; the rule is read from the rows as they stand at this click.
        QTest::mouseClick(f->Button1, Qt::LeftButton);
    }));
}

} // namespace

class TestRules : public JorTest::ProgramTest
{
    Q_OBJECT
private slots:

    // The starting dialog is in Conway mode (RadioButton2), with the rows showing survival on 2
    // and 3 and birth on 3. The rows stay disabled until own rules are picked. The window has no
    // close button and stays on top.
    void designStateIsConwayWithRowsShowingIt()
    {
        TForm5 *f = Life::Form5;
        QCOMPARE(f->windowTitle(), QStringLiteral("The neighbourhood"));
        QVERIFY(f->RadioButton2->isChecked());
        QVERIFY(!Life::Engine.OwnRulesSelected());
        QCOMPARE(DownCounts(f->ToolBar1Buttons), QList<int>({2, 3}));
        QCOMPARE(DownCounts(f->ToolBar2Buttons), QList<int>({3}));
        // Button captions are the count followed by two spaces.
        QCOMPARE(f->ToolBar1Buttons[2]->text(), QStringLiteral("2  "));
        QCOMPARE(f->ToolBar2Buttons[1]->text(), QStringLiteral("1  "));
        QVERIFY(!f->ToolBar1->isEnabled() && !f->ToolBar2Buttons[3]->isEnabled());
        QVERIFY(!(f->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Each checked count n sets bit n of the mask. Survive {2,3} is 4+8 = 12 and birth {3,6} is
    // 8+64 = 72. The dialog keeps own-rules mode, and the rows stay enabled.
    void ownRulesOkBuildsTheSetsAndKeepsTheMode()
    {
        ChooseOwnRules({2, 3}, {3, 6});
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(12));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(72));
        QVERIFY(Life::Engine.OwnRulesSelected());
        QVERIFY(RowEnabled(Life::Form5->ToolBar1Buttons));
    }

    // A first OK with survive {1,2,3} gives mask 2+4+8 = 14 in own mode. A second OK whose rows
    // equal Conway's 2,3/3 flips the mode back to Conway: radio, rows and label are all disabled
    // again.
    void rowsShowingConwayCloseInConwayMode()
    {
        ChooseOwnRules({1, 2, 3}, {3});
        QVERIFY(Life::Engine.OwnRulesSelected());
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(14));

        ChooseOwnRules({2, 3}, {3});
        QVERIFY(!Life::Engine.OwnRulesSelected());
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(12));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(8));
        QVERIFY(!Life::Form5->StaticText1->isEnabled());
        QVERIFY(!RowEnabled(Life::Form5->ToolBar1Buttons));
        QVERIFY(!RowEnabled(Life::Form5->ToolBar2Buttons));
    }

    // With both masks at 0, no live cell survives and no dead cell is born, so any pattern is gone
    // after one step.
    void noButtonDownKillsEveryCellAtTheNextStep()
    {
        ChooseOwnRules({}, {});
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0));
        for (int c = 10; c < 13; ++c) // a blinker lives on under Conway's rule
            Life::Engine.SetCell(10, c, 1);
        // A step is computing the next plane and then committing it. Both calls are needed before
        // the plane can be read as empty.
        Life::Engine.ComputeNextPlane();
        Life::Engine.CommitGeneration();
        QVERIFY(Life::Engine.PlaneEmpty());
    }

    void theStepReadsTheModeForCellsWithoutNeighbours()
    {
        // Birth with no neighbours only happens when the step sees own rules.
        ChooseOwnRules({}, {0});
        // Under birth on 0, an isolated far cell such as (30, 40) comes alive. The live cell at
        // (5, 5) dies, because survival is empty.
        Life::Engine.SetCell(5, 5, 1);
        Life::Engine.ComputeNextPlane();
        Life::Engine.CommitGeneration();
        QCOMPARE(Life::Engine.GetCell(30, 40), 1);
        QCOMPARE(Life::Engine.GetCell(5, 5), 0);
    }

    // Choosing Conway inside the dialog replaces the rule at once, before OK. Cancel (Button2)
    // then puts the rows back as they were but leaves the engine in Conway mode with masks 12/8.
    void cancelAfterLeavingOutRulesRestoresRowsButNotTheMode()
    {
        ChooseOwnRules({2, 3}, {3, 6});
        TForm5 *f = Life::Form5;
        QVERIFY(RunRules([&] {
            QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
            QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(8)); // set at once
            f->ToolBar2Buttons[6]->setChecked(false);
            QTest::mouseClick(f->Button2, Qt::LeftButton);
        }));
        QCOMPARE(DownCounts(f->ToolBar1Buttons), QList<int>({2, 3}));
        QCOMPARE(DownCounts(f->ToolBar2Buttons), QList<int>({3, 6}));
        // After the cancel, the rows show 2,3/3,6 yet stay disabled, as Conway mode requires.
        QVERIFY(!RowEnabled(f->ToolBar2Buttons));
        QVERIFY(!Life::Engine.OwnRulesSelected());
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(12));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(8));
    }

    void cancelAfterChoosingOwnRulesDependsOnWhatTheRowsShowed_data()
    {
        // rowsShowOtherRule selects whether the rows show a rule other than the mode's before the
        // cancelled visit. ownAfterCancel is the mode expected afterwards.
        QTest::addColumn<bool>("rowsShowOtherRule");
        QTest::addColumn<bool>("ownAfterCancel");
        QTest::newRow("rows showed Conway") << false << false;
        QTest::newRow("rows showed 2,3/3,6") << true << true;
    }
    // Cancelling a visit in which own rules were picked and the rows edited restores the rows and
    // leaves the rule at Conway's 12/8. The mode after the cancel follows the restored rows: rows
    // equal to Conway leave Conway mode, while rows showing 2,3/3,6 leave own mode.
    void cancelAfterChoosingOwnRulesDependsOnWhatTheRowsShowed()
    {
        QFETCH(bool, rowsShowOtherRule);
        QFETCH(bool, ownAfterCancel);
        TForm5 *f = Life::Form5;
        if (rowsShowOtherRule) {
            // Own rules 2,3/3,6, then Conway chosen and cancelled: Conway mode
            // with the rows still showing 2,3/3,6.
            ChooseOwnRules({2, 3}, {3, 6});
            QVERIFY(RunRules([&] {
                // setChecked on the radio and Escape stand in for a click and the Cancel button.
                // The expected outcome is the same as with them.
                f->RadioButton2->setChecked(true);
                QTest::keyClick(f, Qt::Key_Escape);
            }));
            QVERIFY(!Life::Engine.OwnRulesSelected());
        }
        // The rows are recorded before the visit, so that the check after Cancel compares against
        // whatever they showed, in either data row.
        const QList<int> survive = DownCounts(f->ToolBar1Buttons);
        const QList<int> birth = DownCounts(f->ToolBar2Buttons);
        QVERIFY(RunRules([&] {
            QTest::mouseClick(f->RadioButton1, Qt::LeftButton);
            QVERIFY(RowEnabled(f->ToolBar1Buttons));
            // Survive {0,8} with birth {1} is a rule different from both the starting rows and
            // Conway's, so a restore is visible.
            SetRow(f->ToolBar1Buttons, {0, 8});
            SetRow(f->ToolBar2Buttons, {1});
            QTest::mouseClick(f->Button2, Qt::LeftButton);
        }));
        QCOMPARE(DownCounts(f->ToolBar1Buttons), survive);
        QCOMPARE(DownCounts(f->ToolBar2Buttons), birth);
        QCOMPARE(Life::Engine.OwnRulesSelected(), ownAfterCancel);
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(12));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(8));
    }

    // Return confirms the dialog like OK: birth {3,6} becomes mask 72. Escape then discards the
    // birth-{1} edit, and both rows and rule keep 72 in own mode.
    void enterConfirmsAndEscapeCancels()
    {
        TForm5 *f = Life::Form5;
        QVERIFY(RunRules([&] {
            f->RadioButton1->setChecked(true);
            SetRow(f->ToolBar2Buttons, {3, 6});
            QTest::keyClick(f, Qt::Key_Return);
        }));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(72));
        QVERIFY(RunRules([&] {
            SetRow(f->ToolBar2Buttons, {1});
            QTest::keyClick(f, Qt::Key_Escape);
        }));
        QCOMPARE(DownCounts(f->ToolBar2Buttons), QList<int>({3, 6}));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(72));
        QVERIFY(Life::Engine.OwnRulesSelected());
    }

    // However a rule is set (the dialog, a file, a pasted pattern, Rule as
    // text), the program holds it once and everything shows that one: the
    // rules dialog's mode and rows, Rule as text, the pattern info window
    // and what Life.Ini stores.
    void oneRuleWhicheverWayItIsSet_data()
    {
        // There is one data row per way of setting the rule. Each is compared below against the
        // same state.
        QTest::addColumn<QString>("way");
        for (const char *way : {"dialog", "file", "paste", "text"})
            QTest::newRow(way) << QString(way);
    }
    void oneRuleWhicheverWayItIsSet()
    {
        QFETCH(QString, way);
        // The RLE header names B36/S23. The dialog path reaches the same rule with survive {2,3}
        // and birth {3,6}.
        const QByteArray rle = "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n";
        if (way == "dialog") {
            ChooseOwnRules({2, 3}, {3, 6});
        } else if (way == "file") {
            const QString path = program->exeDir + "highlife.rle";
            JorTest::WriteBytes(path, rle);
            // The file dialog handler returns the written path without user input. It is reset to
            // an empty handler afterwards, so later tests get the default again.
            Life::SetFileDialogHandler([path](const Life::FileDialogRequest &) { return path; });
            Life::MainForm->Open1Click();
            Life::SetFileDialogHandler({});
        } else if (way == "paste") {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(rle));
            Life::MainForm->Pastepattern1Click();
        } else {
            // Form6 is the Rule as text dialog. The lowercase entry checks that the letters are
            // taken regardless of case, since it is shown back below as uppercase B36/S23.
            QVERIFY(JorTest::WhileModal(Life::Form6, [] { Life::MainForm->Ruleastext1Click(); }, [] {
                Life::Form6->Edit1->setText("b36/s23");
                QTest::mouseClick(Life::Form6->Button1, Qt::LeftButton);
            }));
        }
        // Any message shown while setting the rule fails here, with all messages joined in the
        // failure text.
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('|')));

        // 0x0C is survive {2,3} and 0x48 is birth {3,6}. The shown universe must hold the same
        // rule as the engine.
        QCOMPARE(Life::Engine.Rule(), Life::TRule::Totalistic(0x0C, 0x48, true));
        QCOMPARE(Life::MainForm->ShownUniverse().Rule(), Life::Engine.Rule());
        TForm5 *f = Life::Form5;
        QVERIFY(RunRules([&] {
            QVERIFY(f->RadioButton1->isChecked());
            QVERIFY(RowEnabled(f->ToolBar1Buttons));
            QCOMPARE(DownCounts(f->ToolBar1Buttons), QList<int>({2, 3}));
            QCOMPARE(DownCounts(f->ToolBar2Buttons), QList<int>({3, 6}));
            // A rule of counts only hides the line that states a rule with letters.
            QVERIFY(!f->StaticText3->isVisible());
            QTest::keyClick(f, Qt::Key_Escape);
        }));
        QVERIFY(JorTest::WhileModal(Life::Form6, [] { Life::MainForm->Ruleastext1Click(); }, [] {
            QCOMPARE(Life::Form6->Edit1->text(), QString("B36/S23"));
            QTest::mouseClick(Life::Form6->Button2, Qt::LeftButton);
        }));
        Life::MainForm->Patterninfo1Click();
        Life::MainForm->RefreshPatternInfo();
        const QString facts = Life::MainForm->PatternInfoWindow()->FactsText();
        QVERIFY2(facts.contains("B36/S23"), qPrintable(facts));

        Life::MainForm->SaveSettings();
        // The settings file is read back as raw bytes and decoded as a byte span. DecodeSettings
        // returns an empty optional when it cannot decode the bytes.
        const QByteArray bytes = JorTest::ReadAll(Life::SettingsFilePath());
        const auto stored = Life::DecodeSettings(
            std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
        QVERIFY(stored.has_value());
        QCOMPARE(int(stored->OwnRules), 1);
        // The stored rows are one byte per count 0..8: 1 where the count is down.
        QCOMPARE(stored->SurviveCounts, (std::array<std::uint8_t, 9>{0, 0, 1, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(stored->BirthCounts, (std::array<std::uint8_t, 9>{0, 0, 0, 1, 0, 0, 1, 0, 0}));
    }

    // A rule with letters shows as own rules: the buttons hold the counts
    // all of whose arrangements are members, a line the whole rule. A count
    // changed by hand asks first; No keeps the rule, Yes makes it counts only.
    void aRuleWithLettersShowsAsOwnRulesAndACountAsksFirst()
    {
        // Applying the read rule directly, without the dialog, must still update Form5. Here B2-a3
        // and S12-e are only partly held on counts 2. So S1 and B3 are down, while S2 and B2 are
        // not.
        TForm5 *f = Life::Form5;
        Life::ApplyPatternRule(Life::ReadLifeRule("B2-a3/S12-e").Rule->Rule);
        QVERIFY(f->RadioButton1->isChecked());
        QVERIFY(f->StaticText3->isVisibleTo(f));
        QCOMPARE(f->StaticText3->text(), QString("Rule: B2-a3/S12-e"));
        QVERIFY(f->ToolBar1Buttons[1]->isChecked() && !f->ToolBar1Buttons[2]->isChecked());
        QVERIFY(f->ToolBar2Buttons[3]->isChecked() && !f->ToolBar2Buttons[2]->isChecked());
        QVERIFY(!Life::Engine.Rule().IsTotalistic());

        QStringList asked;
        bool answer = false;
        // The handler records each question asked and answers with `answer`. False stands for No.
        Life::SetQuestionHandler([&](const QString &text) {
            asked << text;
            return answer;
        });
        // Switching to Russian changes the dialog's rule line and the question text. The rule
        // itself is shown unchanged.
        Life::MainForm->Russian1Click();
        QVERIFY(RunRules([&] {
            QCOMPARE(f->StaticText3->text(), QString("Правило: B2-a3/S12-e"));
            // With No, the click is undone: button 5 stays up, the letter rule is kept, and OK
            // leaves a rule that is not totalistic.
            f->ToolBar1Buttons[5]->click();
            QVERIFY(!f->ToolBar1Buttons[5]->isChecked());  // No: nothing changed
            QVERIFY(f->LetterRule.has_value());
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        }));
        // Only one question came, and it named the rule.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("B2-a3/S12-e") && asked[0].contains("Сделать"), qPrintable(asked[0]));
        QVERIFY(!Life::Engine.Rule().IsTotalistic());

        Life::MainForm->English1Click();
        answer = true;
        QVERIFY(RunRules([&] {
            // With Yes, the clicked count is kept, the letter rule is dropped and its line is
            // hidden. Later clicks in the same visit do not ask again.
            f->ToolBar1Buttons[5]->click();
            QVERIFY(f->ToolBar1Buttons[5]->isChecked());
            QVERIFY(!f->StaticText3->isVisible());
            f->ToolBar1Buttons[6]->click();  // counts only now: no second question
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        }));
        Life::SetQuestionHandler({});
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[1].contains("Make it a rule of neighbour counts only?"), qPrintable(asked[1]));
        QVERIFY(Life::Engine.Rule().IsTotalistic());
        // The rows were S1 plus clicks on 5 and 6, so the survive mask is 2+32+64 = 0x62. Birth
        // keeps only B3 = 0x08.
        QCOMPARE(int(Life::Engine.Rule().SurviveMask()), 0x62);  // S156
        QCOMPARE(int(Life::Engine.Rule().BirthMask()), 0x08);
    }
};

QTEST_MAIN(TestRules)
#include "tst_rules.moc"
