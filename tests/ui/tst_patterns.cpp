// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns as text on the main window: Copy as RLE and Paste pattern through
// the clipboard, saving as RLE and plaintext (read back, and counted by
// Golly), Random fill, and a rule typed as text.
#include "ui/dialogs/RuleText.h"
#include "ui/mainwindow/Field.h"
#include "ui/dialogs/Rules.h"
#include "ui/mainwindow/FieldFiles.h"
#include "core/formats/RuleText.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "tests/support/CellSets.h"
#include "support/FieldCells.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/Program.h"
#include "support/WriteLimit.h"

#include <QAction>
#include <QLabel>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

using JorTest::Cells;
using JorTest::LiveCells;
using Life::MainForm;

// Registering Cells lets it be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(JorTest::Cells)

namespace {

// Each test gets a fresh program from init. Its messages list collects every message the program
// shows.
JorTest::Program *program = nullptr;
QString savePath;  // the save dialog's answer
// The last file dialog request the handler saw, kept so a test can check the filters offered.
Life::FileDialogRequest saveRequest;
QString saveFilter; // the filter chosen in Save's dialog; empty: the first

// Cells are (row, column) pairs, so the glider fills rows 0 to 2 and columns 0 to 2.
const Cells Glider{{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

// A marking rectangle over the squares of the cells from (firstCol, firstRow)
// to (lastCol, lastRow), dragged in the marking mode; then back to drawing.
void Mark(int firstCol, int firstRow, int lastCol, int lastRow)
{
    // The arguments come column first, while Cells are row first. Mark(5, 7, 20, 20) therefore
    // starts at row 7, column 5.
    const QPoint a = Life::CellRect(firstCol, firstRow).topLeft();
    const QPoint b = Life::CellRect(lastCol, lastRow).bottomRight();
    MainForm->Markingmode1Click();
    MainForm->FormMouseDown(Qt::LeftButton, Qt::NoModifier, a.x(), a.y());
    // The drag ends one pixel past the last cell's bottom-right corner, so that cell's whole
    // square is inside the rectangle.
    MainForm->FormMouseMove(Qt::LeftButton, Qt::NoModifier, b.x() + 1, b.y() + 1);
    MainForm->FormMouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
    MainForm->Drawingmode1Click();
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// Bit i of each mask stands for a neighbour count of i. For example, 0x000C sets bits 2 and 3
// (S23) and 0x0048 sets bits 3 and 6 (B36). The masks are applied through the rules dialog with
// the own-rule radio checked.
void SetOwnRule(std::uint16_t survive, std::uint16_t birth)
{
    Life::Form5->RadioButton1->setChecked(true);
    for (int i = 0; i < 9; ++i) {
        Life::Form5->ToolBar1Buttons[i]->setChecked(survive & (1u << i));
        Life::Form5->ToolBar2Buttons[i]->setChecked(birth & (1u << i));
    }
    Life::Form5->Button1Click();
}

// What a refused command must leave as it was.
struct Field {
    Cells cells;
    int generation;
    std::uint16_t survive, birth;
    bool ownRules, running;
    bool operator==(const Field &) const = default;
};

Field Take()
{
    // Running is read as whether the main timer is enabled.
    return {LiveCells(), Life::Engine.Generation, Life::Engine.Rule().SurviveMask(), Life::Engine.Rule().BirthMask(),
            Life::Form5->RadioButton1->isChecked(), MainForm->Timer1->Enabled()};
}

void Open(const QString &path)
{
    // The next file dialog is answered with path. A handler is then put back that records each
    // request and answers with savePath.
    Life::SetFileDialogHandler([path](const Life::FileDialogRequest &) { return path; });
    MainForm->Open1Click();
    Life::SetFileDialogHandler([](const Life::FileDialogRequest &r) {
        saveRequest = r;
        return savePath;
    });
}

// The population bgolly counts in a pattern file; -1 without bgolly.
int GollyPopulation(const QString &path)
{
    // The return codes are -1 when bgolly is not found, -2 when it runs past 30 seconds, -3 when
    // its output has a warning or error, and -4 when no generation-0 line appears.
    const QString bgolly = QStandardPaths::findExecutable("bgolly");
    if (bgolly.isEmpty())
        return -1;
    QProcess p;
    p.start(bgolly, {"-m", "0", path});
    if (!p.waitForFinished(30000))
        return -2;
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // Leaving out the first letter matches both capitalised and lower-case forms.
    if (out.contains("arning") || out.contains("rror"))
        return -3;
    // "0: 3,194": generation 0 and its population, in thousands.
    const QRegularExpressionMatch m = QRegularExpression("^0: ([\\d,]+)$", QRegularExpression::MultilineOption).match(out);
    // Commas are dropped before parsing, so "3,194" yields 3194.
    return m.hasMatch() ? m.captured(1).remove(',').toInt() : -4;
}

bool RunRuleText(const std::function<void()> &inside)
{
    // The rule-as-text dialog is opened from the menu and inside runs while that dialog is modal.
    // The result is whatever WhileModal reports.
    return JorTest::WhileModal(Life::Form6, [] { MainForm->Ruleastext1Click(); }, inside);
}

} // namespace

class TestPatterns : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each handler records the request and answers with savePath and saveFilter. Both start
        // empty in every test, and the clipboard is cleared so text from an earlier test cannot be
        // pasted.
        program = &JorTest::StartProgram();
        savePath.clear();
        saveFilter.clear();
        Life::SetFileDialogHandler([](const Life::FileDialogRequest &r) {
            saveRequest = r;
            return Life::FileDialogAnswer{savePath, saveFilter};
        });
        QGuiApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // The handler is removed before the program stops, so no later dialog is answered with
        // this test's path.
        Life::SetFileDialogHandler({});
        JorTest::StopProgram();
    }

    // ---- Copy as RLE

    void copyTakesTheMarkedAreaOrTheWholeFieldWithTheRule()
    {
        // The glider moves to rows 20 to 22 and columns 30 to 32. With the cell at (2, 2), the
        // live box is rows 2 to 22 and columns 2 to 32, hence 31 by 21. The first row is "o" and
        // 18 line ends reach row 20, where the glider's cell at column 31 sits 29 cells in.
        JorTest::DrawCells(JorTest::Moved(Glider, 20, 30));
        JorTest::DrawCells({{2, 2}});
        Life::Engine.SetCell(-2, 5, 1); // a margin cell is not copied
        MainForm->CopyasRLE1Click();
        QCOMPARE(Clipboard(), QString("x = 31, y = 21, rule = B3/S23\no18$29bo$30bo$28b3o!\n"));

        // The mark covers columns 29 to 34 and rows 19 to 24, which holds only the glider. The
        // copy is trimmed to the live cells' 3 by 3 box.
        Mark(29, 19, 34, 24);
        MainForm->N82Click();
        QCOMPARE(Clipboard(), QString("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"));

        // The mark is still in place, so the second copy action copies the same glider, now under
        // B36/S23.
        SetOwnRule(0x000C, 0x0048);
        MainForm->CopyasRLE2->trigger();
        QCOMPARE(Clipboard(), QString("x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n"));
        QVERIFY(program->messages.isEmpty());
    }

    // The first copy is of an empty field and gives the English message. The second copy, after
    // the language switch, is of a marked area that misses the only live cell and gives the
    // Russian one. Neither copy touches the clipboard.
    void copyOfNoLiveCellsSaysSoAndKeepsTheClipboard()
    {
        QGuiApplication::clipboard()->setText("kept");
        MainForm->CopyasRLE1Click();
        JorTest::DrawCells({{30, 30}});
        Mark(2, 2, 6, 6);
        MainForm->Russian1Click();
        MainForm->N82Click();
        QCOMPARE(Clipboard(), QString("kept"));
        QCOMPARE(program->messages, QStringList({"The field has no live cells to copy.",
                                                 "В выделенной области нет живых клеток для копирования."}));
    }

    // ---- Paste pattern

    void pasteTexts_data()
    {
        QTest::addColumn<QString>("text");
        // Masks use bit i for i neighbours: 0x0C is S23, 0x08 is B3 and 0x48 is B36.
        QTest::addColumn<Cells>("cells");       // placed centred; empty when refused
        QTest::addColumn<int>("survive");
        QTest::addColumn<int>("birth");
        QTest::addColumn<QString>("english");   // the message when refused
        QTest::addColumn<QString>("russian");
        const Cells none;
        QTest::newRow("RLE") << "#N Glider\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$3o!\r\n" << Glider << 0x0C << 0x08 << "" << "";
        QTest::newRow("RLE with HighLife") << "x = 2, y = 1, rule = B36/S23\n2o!" << Cells{{0, 0}, {0, 1}} << 0x0C << 0x48 << "" << "";
        QTest::newRow("RLE without header") << "bo$2bo$3o!" << Glider << 0x0C << 0x08 << "" << "";
        QTest::newRow("plaintext") << "!Name: Glider\n.O\n..O\nOOO\n" << Glider << 0x0C << 0x08 << "" << "";
        QTest::newRow("Life 1.06") << "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n" << Glider << 0x0C << 0x08 << "" << "";
        // The Life 1.05 rule "23/36" gives survival 23 and birth 36, which is why the birth mask
        // is 0x48.
        QTest::newRow("Life 1.05 with rule") << "#Life 1.05\n#R 23/36\n#P -1 -1\n.*\n..*\n***\n" << Glider << 0x0C << 0x48 << "" << "";
        QTest::newRow("empty clipboard") << "" << none << 0x0C << 0x08
                                         << "The clipboard holds no pattern: RLE, plaintext, Life 1.05 or Life 1.06 text is wanted."
                                         << "В буфере обмена нет фигуры: нужен текст RLE, plaintext, Life 1.05 или Life 1.06.";
        QTest::newRow("prose") << "Hello, Life!" << none << 0x0C << 0x08
                               << "The clipboard holds no pattern" << "В буфере обмена нет фигуры";
        QTest::newRow("malformed RLE") << "x = 3, y = 3\nbo$2bq$3o!" << none << 0x0C << 0x08
                                       << "The text on the clipboard cannot be pasted: Line 2: unexpected \"q\"."
                                       << "Текст из буфера обмена не удаётся вставить: Строка 2: недопустимый символ «q».";
        QTest::newRow("bad rule") << "x = 1, y = 1, rule = B9/S23\no!" << none << 0x0C << 0x08
                                  << "Line 1: the rule \"B9/S23\" is not understood" << "Строка 1: правило «B9/S23» не распознано";
        // 300 columns exceed the field's 92, so the paste is refused before anything is placed.
        QTest::newRow("larger than the field") << "x = 300, y = 1\n300o!" << none << 0x0C << 0x08
                                               << "is 300 x 1 cells, larger than the field of 92 x 70"
                                               << "размером 300 x 1 клеток больше поля 92 x 70";
        QTest::newRow("no live cells") << "#Life 1.06\n#D nothing\n" << none << 0x0C << 0x08
                                       << "The pattern on the clipboard has no live cells."
                                       << "В фигуре из буфера обмена нет живых клеток.";
    }

    void pasteTexts()
    {
        QFETCH(QString, text);
        QFETCH(Cells, cells);
        QFETCH(int, survive);
        QFETCH(int, birth);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The expected centring below depends on the 92 by 70 field.
        QCOMPARE(int(Life::Engine.FieldCols), 92);
        QCOMPARE(int(Life::Engine.FieldRows), 70);
        // A cell is drawn first so that a refused paste must keep it and an accepted one must add
        // beside it.
        JorTest::DrawCells({{1, 1}});
        QGuiApplication::clipboard()->setText(text);
        const Field before = Take();
        MainForm->Pastepattern1Click();
        if (cells.empty()) {
            // A refused paste is repeated in Russian to collect the second message. The field,
            // rule and run state must match the snapshot.
            MainForm->Russian1Click();
            MainForm->N83Click();
            QVERIFY(Take() == before);
            QCOMPARE(program->messages.size(), 2);
            QVERIFY2(program->messages[0].contains(english), qPrintable(program->messages[0]));
            QVERIFY2(program->messages[1].contains(russian), qPrintable(program->messages[1]));
            return;
        }
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        int height = 0, width = 0;
        for (auto [r, c] : cells) {
            height = std::max(height, r + 1);
            width = std::max(width, c + 1);
        }
        // The pattern is centred on row 35 and column 46, which are half of 70 and 92. A 3 by 3
        // glider lands at rows 34 to 36 and columns 45 to 47.
        Cells expected = JorTest::Moved(cells, 35 - height / 2, 46 - width / 2);
        expected.insert({1, 1});
        QCOMPARE(LiveCells(), expected);
        QCOMPARE(int(Life::Engine.Rule().SurviveMask()), survive);
        QCOMPARE(int(Life::Engine.Rule().BirthMask()), birth);
        // Every row here survives on S23, so the birth mask alone tells whether the pasted rule
        // differs from Conway's and checks the own-rule radio.
        QCOMPARE(Life::Form5->RadioButton1->isChecked(), birth != 0x08);
        QCOMPARE(JorTest::CellsShownWrong(), 0);
    }

    void pasteGoesToTheMarkedCornerAndMustFitThere()
    {
        // The window must be shown and active for the Ctrl+V and Ctrl+C key presses to reach it.
        JorTest::ShowMainWindow();
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QGuiApplication::clipboard()->setText("x = 3, y = 3\nbo$2bo$3o!\n");
        Mark(5, 7, 20, 20);
        QTest::keyClick(MainForm, Qt::Key_V, Qt::ControlModifier);
        // With a mark, the paste goes to the marked top-left corner, row 7 and column 5, instead
        // of the centre.
        QCOMPARE(LiveCells(), JorTest::Moved(Glider, 7, 5));
        QVERIFY(MainForm->MarkShown()); // so the same place can take another paste
        QVERIFY(MainForm->Go1->isEnabled() && MainForm->Save2->isEnabled());
        QGuiApplication::clipboard()->clear();
        // Ctrl+C copies the marked area, trimmed to the glider inside it.
        QTest::keyClick(MainForm, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"));

        // Columns 90 to 92 would be needed, but the last column is 91, so the paste is refused and
        // the field keeps the earlier glider.
        Mark(90, 60, 90, 68); // three columns do not fit right of column 90
        MainForm->Pastepattern2->trigger();
        QCOMPARE(LiveCells(), JorTest::Moved(Glider, 7, 5));
        QCOMPARE(program->messages, QStringList("The pattern on the clipboard is 3 x 3 cells and does not fit "
                                                "between the marked corner and the edge of the field."));
    }

    void pasteDuringARunGoesInAtOnce()
    {
        JorTest::DrawCells({{10, 10}, {10, 11}, {10, 12}});
        MainForm->MainButton1Click();
        QGuiApplication::clipboard()->setText("2o$2o!");
        MainForm->Pastepattern1Click();
        QVERIFY(MainForm->Timer1->Enabled());
        // The 2 by 2 block is centred at rows and columns 34 to 35 and 45 to 46 while the run goes
        // on.
        QCOMPARE(Life::Engine.GetCell(34, 45), 1);
        QCOMPARE(Life::Engine.GetCell(35, 46), 1);
        QVERIFY(!MainForm->Go1->isEnabled()); // the run's command states stay
        QVERIFY(MainForm->Stop1->isEnabled());
        QCOMPARE(JorTest::CellsShownWrong(), 0);
    }

    // ---- Save as RLE and plaintext

    // The filter chosen decides the format, unless the name ends in one of
    // the dialog's extensions.
    void saveWritesTheFormatOfTheFilterOrOfTheNamesEnding_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        // An empty start means a field file, which is checked by its size instead of its text.
        QTest::addColumn<QByteArray>("start"); // of what is written
        QTest::newRow("RLE filter, other ending") << "RLE (*.rle)" << "n10.txt" << QByteArray("x = ");
        // The plaintext name line uses the file name without its ending, so my.pattern gives "my".
        QTest::newRow("plaintext filter, other ending") << "Plaintext (*.cells)" << "my.pattern" << QByteArray("!Name: my\n");
        QTest::newRow("field filter, other ending") << "Life-files (*.lif)" << "f.txt" << QByteArray();
        QTest::newRow("RLE filter, plaintext name") << "RLE (*.rle)" << "p.cells" << QByteArray("!Name: p\n");
        // The ending overrides the filter regardless of case: .RLE picks RLE even under the
        // plaintext filter.
        QTest::newRow("plaintext filter, RLE name") << "Plaintext (*.cells)" << "r.RLE" << QByteArray("x = ");
        QTest::newRow("RLE filter, field name") << "RLE (*.rle)" << "f.lif" << QByteArray();
    }

    void saveWritesTheFormatOfTheFilterOrOfTheNamesEnding()
    {
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        JorTest::DrawCells({{10, 10}, {10, 11}, {10, 12}});
        savePath = program->exeDir + name;
        saveFilter = filter;
        MainForm->Save2Click();
        const QByteArray text = JorTest::ReadAll(savePath);
        if (start.isEmpty()) { // a field file: its 8-byte header and the plane
            // The file is an 8-byte header followed by the whole plane.
            QCOMPARE(text.size(), qsizetype(8 + Life::Engine.PlaneBytes));
        } else {
            QVERIFY2(text.startsWith(start), text.constData());
        }
    }

    void savedSoupOpensToTheSameCellsAndGollyCountsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("RLE") << "soup.rle";
        QTest::newRow("RLE in capitals") << "SOUP.RLE";
        QTest::newRow("plaintext") << "soup.cells";
    }

    void savedSoupOpensToTheSameCellsAndGollyCountsThem()
    {
        QFETCH(QString, name);
        // With no mark, Random fill covers the whole field, so the RLE header spans all 92 by 70
        // cells.
        MainForm->Randomfill1Click();
        const Cells soup = LiveCells();
        savePath = program->exeDir + name;
        MainForm->Save2Click();
        QCOMPARE(saveRequest.Filters, (QStringList{"Life-files (*.lif)", "RLE (*.rle)", "Plaintext (*.cells)"}));
        const QByteArray text = JorTest::ReadAll(savePath);
        const bool rle = name.endsWith("rle", Qt::CaseInsensitive);
        QVERIFY(text.startsWith(rle ? "x = 92, y = 70, rule = B3/S23\n" : "!Name: soup\n"));
        // Every RLE line is kept to 70 characters or fewer.
        if (rle)
            for (const QByteArray &line : text.split('\n'))
                QVERIFY2(line.size() <= 70, line.constData());

        // The soup is read back into a cleared field through Open, which must show no message and
        // restore exactly the saved cells.
        MainForm->Clear1Click();
        Open(savePath);
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QCOMPARE(LiveCells(), soup);

        if (!rle)
            return;
        // Only RLE is counted by bgolly. A missing bgolly skips the check, and any other negative
        // code fails the comparison.
        const int golly = GollyPopulation(savePath);
        if (golly == -1)
            QSKIP("bgolly is not installed");
        QCOMPARE(golly, int(soup.size()));
    }

    void failedPatternSaveIsReportedAndKeepsTheOldFile()
    {
        JorTest::DrawCells({{1, 1}});
        savePath = program->exeDir + "old.rle";
        JorTest::WriteBytes(savePath, "previous");
        MainForm->Randomfill1Click();
        {
            // The limit lasts only for this save, so reading the file afterwards is unaffected.
            const JorTest::WriteLimit limit(100);
            MainForm->Save2Click();
        }
        QCOMPARE(program->messages.size(), 1);
        QVERIFY(program->messages[0].startsWith("The field could not be saved to"));
        // After the failed save, the earlier contents of the file are still there.
        QCOMPARE(JorTest::ReadAll(savePath), QByteArray("previous"));
    }

    // ---- Random fill

    void randomFillFillsTheMarkedAreaOrTheFieldAtHalfDensity()
    {
        // (0, 0) and (69, 91) are the field's corners and lie outside the mark, and the margin
        // cell is outside the field. All three must survive the fill.
        JorTest::DrawCells({{0, 0}, {69, 91}});
        Life::Engine.SetCell(-2, 4, 1);
        // Columns 10 to 69 and rows 5 to 44 give 2400 cells. At one half, the standard deviation
        // is √600 ≈ 24.5, so 147 is six deviations.
        Mark(10, 5, 69, 44); // 60 x 40 cells
        MainForm->Randomfill1Click();
        int inside = 0, outside = 0;
        for (auto [r, c] : LiveCells())
            (r >= 5 && r <= 44 && c >= 10 && c <= 69 ? inside : outside)++;
        // 2400 cells at even odds: within 6 standard deviations of 1200.
        QVERIFY2(std::abs(inside - 1200) < 147, qPrintable(QString::number(inside)));
        QCOMPARE(outside, 2);
        QCOMPARE(Life::Engine.GetCell(-2, 4), 1);
        QVERIFY(MainForm->MarkShown());
        QVERIFY(MainForm->Go1->isEnabled());
        // The outline runs through the area's edge cells; their middles show the cells.
        for (int r = 5; r <= 44; ++r)
            for (int c = 10; c <= 69; ++c)
                QCOMPARE(JorTest::CellPixel(c, r), Life::Engine.GetCell(r, c) ? qRgb(255, 0, 0) : qRgb(0, 0, 0));

        // Undo takes back the whole fill and leaves only the two corner cells.
        MainForm->Undo1Click();
        QCOMPARE(LiveCells(), (Cells{{0, 0}, {69, 91}}));

        MainForm->Russian1Click();
        // With the mark erased, the fill covers all 6440 cells. Half of that is 3220 and the
        // deviation is about 40, so 240 is six deviations.
        MainForm->EraseMarkRect();
        MainForm->N84Click();
        const int all = int(LiveCells().size());
        // Whole-field fill counts are compared with half the field, not with the corners added, so
        // the fill replaces what was there.
        QVERIFY2(std::abs(all - 92 * 70 / 2) < 240, qPrintable(QString::number(all)));
    }

    // ---- Rule as text

    void ruleAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("survive");   // -1: refused
        QTest::addColumn<int>("birth");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("B/S") << "B36/S23" << 0x0C << 0x48 << "" << "";
        // Survival on 1, 2 and 5 sets bits 1, 2 and 5, which is 0x26. The S and B letters may come
        // in either order and either case.
        QTest::newRow("S/B") << "s125/b36" << 0x26 << 0x48 << "" << "";
        // Bare counts put survival first: 3, 4, 6, 7 and 8 give 0x1D8, and birth on 3, 6, 7 and 8
        // gives 0x1C8.
        QTest::newRow("bare counts") << "34678/3678" << 0x1D8 << 0x1C8 << "" << "";
        QTest::newRow("Life") << "Life" << 0x0C << 0x08 << "" << "";
        QTest::newRow("Conway as counts") << "23/3" << 0x0C << 0x08 << "" << "";
        QTest::newRow("HighLife") << "HighLife" << 0x0C << 0x48 << "" << "";
        QTest::newRow("Day & Night") << "Day & Night" << 0x1D8 << 0x1C8 << "" << "";
        QTest::newRow("Seeds") << "seeds" << 0 << 0x04 << "" << "";
        // Survival on every count from 0 to 8 is 0x1FF.
        QTest::newRow("Life without death") << "Life without death" << 0x1FF << 0x08 << "" << "";
        QTest::newRow("2x2") << "2x2" << 0x26 << 0x48 << "" << "";
        QTest::newRow("nine") << "B39/S23" << -1 << 0
                              << "The rule \"B39/S23\" cannot be used: 9 is not a neighbour count, a cell has only 8 neighbours."
                              << "Правило «B39/S23» не подходит: 9 не может быть числом соседей: у клетки всего 8 соседей.";
        QTest::newRow("letter") << "B3/S2x" << -1 << 0 << "\"x\" does not belong in a rule" << "символ «x» в правиле недопустим";
        QTest::newRow("twice") << "B3/S23/B1" << -1 << 0 << "\"B\" appears twice" << "буква «B» встречается дважды";
        QTest::newRow("no slash") << "233" << -1 << 0 << "need a \"/\" between survival and birth"
                                  << "разделяются знаком «/»";
        QTest::newRow("empty") << "  " << -1 << 0 << "No rule is typed." << "Правило не введено.";
        QTest::newRow("grid") << "B3/S23:T40,30" << -1 << 0 << "grid suffix \":T40,30\"" << "окончание «:T40,30»";
    }

    void ruleAsText()
    {
        QFETCH(QString, text);
        QFETCH(int, survive);
        QFETCH(int, birth);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        TForm6 *f = Life::Form6;
        // B0/S12 is bit 0 for birth and bits 1 and 2 for survival.
        SetOwnRule(0x0006, 0x0001); // B0/S12, so that every good rule changes something
        const Field before = Take();
        // A good rule is checked in English only. A refused one is checked in English and then in
        // Russian, with the messages piling up from one to two.
        for (bool inEnglish : {true, false}) {
            if (!inEnglish) {
                if (survive >= 0)
                    return;
                MainForm->Russian1Click();
                QCOMPARE(f->windowTitle(), QString("Правило текстом"));
                QCOMPARE(f->Button2->text(), QString("Отмена"));
            }
            QVERIFY(RunRuleText([&] {
                // The edit box opens showing the current rule.
                QCOMPARE(f->Edit1->text(), QString("B0/S12"));
                f->Edit1->setText(text);
                QTest::mouseClick(f->Button1, Qt::LeftButton);
                if (survive >= 0)
                    return;
                // A refused rule leaves the dialog open, so Cancel has to close it.
                QVERIFY(f->isVisible()); // open to mend the rule
                QTest::mouseClick(f->Button2, Qt::LeftButton);
            }));
            if (survive >= 0) {
                QVERIFY(program->messages.isEmpty());
                QCOMPARE(int(Life::Engine.Rule().SurviveMask()), survive);
                QCOMPARE(int(Life::Engine.Rule().BirthMask()), birth);
                // As the rules dialog takes a rule: Conway's goes back to Conway's mode.
                const bool conway = survive == 0x0C && birth == 0x08;
                QCOMPARE(Life::Form5->RadioButton2->isChecked(), conway);
                // Button 3 of the survival toolbar follows survival bit 3.
                QVERIFY(Life::Form5->ToolBar1Buttons[3]->isChecked() == bool(survive & 8));
                return;
            }
            QVERIFY(Take() == before);
            QCOMPARE(program->messages.size(), inEnglish ? 1 : 2);
            const QString said = program->messages.last();
            QVERIFY2(said.contains(inEnglish ? english : russian), qPrintable(said));
        }
    }

    // ---- Rules with Hensel's letters

    // Typed, pasted or opened, a rule with letters runs as it is; Copy and
    // Save as RLE write it back in Golly's form. A bounded grid's suffix is
    // read and the pattern opens in the field as it is.
    void rulesWithLettersComeInAsTextAndGoBackAsRle()
    {
        QVERIFY(RunRuleText([] {
            // The lower-case text is stored and written back in Golly's capitalised form.
            Life::Form6->Edit1->setText("b2-a/s12");
            QTest::mouseClick(Life::Form6->Button1, Qt::LeftButton);
        }));
        QVERIFY(program->messages.isEmpty());
        QVERIFY(!Life::Engine.Rule().IsTotalistic());
        QCOMPARE(QString::fromStdString(Life::WriteLifeRule(Life::Engine.Rule().Table)), QString("B2-a/S12"));
        QVERIFY(Life::Form5->RadioButton1->isChecked());
        QCOMPARE(Life::Form5->StaticText3->text(), QString("Rule: B2-a/S12"));
        // Reopening the dialog shows the rule in letter form. Cancel leaves it unchanged.
        QVERIFY(RunRuleText([] {
            QCOMPARE(Life::Form6->Edit1->text(), QString("B2-a/S12"));
            QTest::mouseClick(Life::Form6->Button2, Qt::LeftButton);
        }));

        JorTest::DrawCells(JorTest::Moved(Glider, 20, 30));
        MainForm->CopyasRLE1Click();
        // The field holds only the glider, so the copy is its 3 by 3 box with the rule in letter
        // form.
        QCOMPARE(Clipboard(), QString("x = 3, y = 3, rule = B2-a/S12\nbo$2bo$3o!\n"));

        MainForm->Clear1Click();
        // The ":T20,20" grid suffix is accepted. The rule is kept without it, and all three cells
        // are placed.
        QGuiApplication::clipboard()->setText("x = 3, y = 1, rule = B3/S23-a:T20,20\n3o!\n");
        MainForm->Pastepattern1Click();
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QCOMPARE(QString::fromStdString(Life::WriteLifeRule(Life::Engine.Rule().Table)), QString("B3/S23-a"));
        QCOMPARE(LiveCells().size(), std::size_t(3));

        savePath = program->exeDir + "letters.rle";
        MainForm->Save2Click();
        // Saving writes the rule back without the grid suffix.
        QVERIFY(JorTest::ReadAll(savePath).startsWith("x = 3, y = 1, rule = B3/S23-a\n"));

        // A rule with letters the engine cannot hold is refused as before.
        QGuiApplication::clipboard()->setText("x = 3, y = 1, rule = B3/S23/4\n3o!\n");
        MainForm->Pastepattern1Click();
        // No message has been shown before in this test, so this refusal is the only one. The
        // earlier rule stays in force.
        QCOMPARE(program->messages.size(), 1);
        QCOMPARE(QString::fromStdString(Life::WriteLifeRule(Life::Engine.Rule().Table)), QString("B3/S23-a"));
    }
};

QTEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
