// SPDX-License-Identifier: GPL-3.0-or-later
// Files and rules at their limits in the main window: a universe with dead
// cells beyond its edge (Golly's ":P" plane) chosen in the Universe dialog,
// opened from a file and written back; birth on 0, under which an empty
// field is no end; compressed files that inflate beyond the bound or to
// binary; a plain pattern of more live cells than the reader's old limit.
#include "ui/dialogs/Universe.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/FieldFiles.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "ui/platform/Message.h"
#include "ui/program/ProgramState.h"
#include "core/display/UniverseView.h"
#include "core/formats/Gzip.h"
#include "core/formats/RuleText.h"
#include "support/FieldCells.h"
#include "support/Files.h"
#include "support/Program.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <bit>

using Life::MainForm;
using Life::Universe;
using JorTest::Cells;

namespace {

JorTest::Program *program = nullptr;
QString nextPath;

const Cells Glider{{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};

std::uint64_t Population()
{
    std::uint64_t n = 0;
    for (std::uint8_t b : Life::Engine.CurrentPlane)
        n += std::uint64_t(std::popcount(b));
    return n;
}

void Open(const QString &path)
{
    nextPath = path;
    MainForm->Open1Click();
}

QByteArray FromStd(const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); }

} // namespace

class TestFileLimits : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        program = &JorTest::StartProgram();
        JorTest::ShowMainWindow();
        Life::SetFileDialogHandler([](const Life::FileDialogRequest &) { return Life::FileDialogAnswer(nextPath); });
    }
    void cleanup()
    {
        Life::SetFileDialogHandler({});
        Life::SetQuestionHandler({});
        JorTest::StopProgram();
    }

    // The third choice of edges in the Universe dialog: dead cells beyond
    // the edge and no margin. A glider there ends as a block in the corner
    // (bgolly's :P20,20 gives the same four cells), and the universe is
    // written as ":P" and kept in the program's settings.
    void deadBeyondTheEdgeIsAChoiceOfTheUniverseDialog()
    {
        QTimer::singleShot(0, MainForm, [] {
            auto *form = qobject_cast<TUniverseForm *>(QApplication::activeModalWidget());
            QVERIFY(form);
            QCOMPARE(form->PlaneButton->text(), QStringLiteral("&Dead beyond the edge"));
            form->SizedButton->setChecked(true);
            form->WidthEdit->setMinimum(1);
            form->HeightEdit->setMinimum(1);
            form->WidthEdit->setValue(20);
            form->HeightEdit->setValue(20);
            form->PlaneButton->setChecked(true);
            form->OKBtn->click();
        });
        MainForm->Universe1Click();
        QVERIFY(Universe.Shown());
        QVERIFY(Universe.Setting.DeadBeyondEdge && !Universe.Setting.Wrap);
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Plane);
        JorTest::PutCells({{9, 10}, {10, 11}, {11, 9}, {11, 10}, {11, 11}});
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        MainForm->GoToGeneration(300);
        QCOMPARE(JorTest::LiveCells(), (Cells{{18, 18}, {18, 19}, {19, 18}, {19, 19}}));
        program->messages.clear(); // the block's static end

        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("plane.rle"));
        nextPath = saved;
        MainForm->Save2Click();
        QVERIFY(JorTest::ReadAll(saved).contains("rule = B3/S23:P20,20"));

        MainForm->SaveUniverseSettings();
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{}));
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Margin);
        MainForm->LoadUniverseSettings();
        QVERIFY(Universe.Setting.DeadBeyondEdge);
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Plane);

        // The dialog speaks Russian too, and shows the choice made.
        QTimer::singleShot(0, MainForm, [] {
            auto *form = qobject_cast<TUniverseForm *>(QApplication::activeModalWidget());
            QVERIFY(form);
            QCOMPARE(form->PlaneButton->text(), QString::fromUtf8("&Мёртвые за краем"));
            QVERIFY(form->PlaneButton->isChecked());
            form->CancelBtn->click();
        });
        MainForm->Russian1Click();
        MainForm->Universe1Click();
    }

    // Golly's ":P" files open on the plane: the glider of :P20,20 becomes a
    // block; ":T" keeps the torus, and the classic field keeps its margin.
    void planeFilesOpenWithDeadCellsBeyondTheEdge()
    {
        QTemporaryDir folder;
        const QString plane = folder.filePath(QStringLiteral("plane.rle"));
        JorTest::WriteBytes(plane, "x = 3, y = 3, rule = B3/S23:P20,20\nbo$2bo$3o!\n");
        Open(plane);
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QCOMPARE(Universe.Setting, (Life::TUniverseSetting{true, 20, 20, false, true}));
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Plane);
        MainForm->GoToGeneration(201);
        QCOMPARE(JorTest::LiveCells(), (Cells{{18, 18}, {18, 19}, {19, 18}, {19, 19}}));
        program->messages.clear(); // the block's static end

        const QString torus = folder.filePath(QStringLiteral("torus.rle"));
        JorTest::WriteBytes(torus, "x = 3, y = 3, rule = B3/S23:T20,20\nbo$2bo$3o!\n");
        Open(torus);
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Torus);
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{}));
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Margin);

        // A universe whose cells vanish beyond the margin keeps its edges
        // through Save and Open, and through Copy field and Paste Field.
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{true, 120, 100, false, false}));
        MainForm->MainButton3Click();
        JorTest::PutCells(Glider);
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        const QString margin = folder.filePath(QStringLiteral("margin.rle"));
        nextPath = margin;
        MainForm->Save2Click();
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{true, 120, 100, false, true}));
        Open(margin);
        QCOMPARE(Universe.Setting, (Life::TUniverseSetting{true, 120, 100, false, false}));
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Margin);
        QCOMPARE(JorTest::LiveCells(), Glider);
        MainForm->Copyfield1Click();
        QVERIFY(MainForm->ApplyUniverse(Life::TUniverseSetting{true, 120, 100, false, true}));
        MainForm->PasteField1Click();
        QCOMPARE(Life::Engine.Edges(), Life::FieldEdges::Margin);
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
    }

    // Under B013/S012 a single cell fills the field, which empties and fills
    // again: the empty generation is no end of the run.
    void birthOnZeroMakesAnEmptyFieldNoEnd()
    {
        Life::ApplyPatternRule(Life::ReadLifeRule("B013/S012").Rule->Rule);
        QVERIFY(Life::Engine.OwnRulesSelected());
        JorTest::PutCells({{10, 10}});
        Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
        const std::size_t all = std::size_t(Life::Engine.FieldCols) * Life::Engine.FieldRows;
        for (int i = 0; i < 3; ++i)
            MainForm->Next1Click();
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QCOMPARE(Life::Engine.Generation, 4);
        QCOMPARE(JorTest::LiveCells().size(), all);
        MainForm->GoToGeneration(11);
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QCOMPARE(Life::Engine.Generation, 11);
        QVERIFY(JorTest::LiveCells().empty()); // the odd generations are empty
    }

    // A bomb of zeros is told at its first block; text that inflates beyond
    // 256 MB is refused saying so. The field stays as it was.
    void compressedFilesInflateNoFurtherThanTheBound()
    {
        JorTest::PutCells(Glider);
        QTemporaryDir folder;
        std::string zeros = Life::Gzip(std::string(1 << 20, '\0'));
        for (int i = 0; i < 12; ++i)
            zeros += zeros;
        const QString zerosPath = folder.filePath(QStringLiteral("zeros.rle.gz"));
        JorTest::WriteBytes(zerosPath, FromStd(zeros));
        Open(zerosPath);
        QCOMPARE(program->messages.size(), 1);
        QVERIFY2(program->messages[0].contains(QStringLiteral("neither a field file nor a known pattern format")),
                 qPrintable(program->messages[0]));

        std::string text = Life::Gzip("x = 1, y = 1\n");
        const std::string member = Life::Gzip(std::string(1 << 20, 'b'));
        for (int i = 0; i < 257; ++i)
            text += member;
        const QString textPath = folder.filePath(QStringLiteral("text.rle.gz"));
        JorTest::WriteBytes(textPath, FromStd(text));
        MainForm->Russian1Click();
        Open(textPath);
        QCOMPARE(program->messages.size(), 2);
        QVERIFY2(program->messages[1].contains(QString::fromUtf8("распаковываются больше чем в 256 МБ")),
                 qPrintable(program->messages[1]));
        QCOMPARE(JorTest::LiveCells(), Glider);
    }

    // A plain RLE of more live cells than 4,194,304 opens, in the universe
    // the program offers for it, as jorlife-run reads it.
    void plainPatternOfMillionsOfCellsOpens()
    {
        std::string rle = "x = 7280, y = 700, rule = B3/S23\n";
        for (int i = 0; i < 700; ++i)
            rle += "7280o$";
        rle += "!\n";
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("many.rle"));
        JorTest::WriteBytes(path, FromStd(rle));
        QStringList questions;
        Life::SetQuestionHandler([&](const QString &text) {
            questions << text;
            return true;
        });
        Open(path);
        QVERIFY2(program->messages.isEmpty(), qPrintable(program->messages.join('\n')));
        QCOMPARE(questions.size(), 1);
        QVERIFY(Universe.Shown());
        QCOMPARE(Population(), std::uint64_t(7280) * 700);
    }
};

QTEST_MAIN(TestFileLimits)
#include "tst_filelimits.moc"
