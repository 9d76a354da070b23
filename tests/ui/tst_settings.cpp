// SPDX-License-Identifier: GPL-3.0-or-later
// "Life.Ini": what a close writes, what the next start restores, the Default
// command, and files that are short, odd or impossible.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/dialogs/SetUp.h"
#include "core/display/DisplayState.h"
#include "ui/dialogs/Rules.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Change.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/Windows.h"
#include "core/formats/Settings.h"
#include "core/formats/RuleText.h"
#include "ui/mainwindow/FieldFiles.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Program.h"
#include "support/WriteLimit.h"

#include <QAction>
#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Life::MainForm;

namespace {

std::unique_ptr<QTemporaryDir> folder;  // the program's folder, kept across restarts

// Only valid between init and cleanup, while folder is not null.
QString IniPath() { return folder->path() + "/Life.Ini"; }

// With no argument the program starts in the test's folder; the tests on the user's folders pass a
// path below it instead.
JorTest::Program &Start(const QString &exeDir = {})
{
    // The interface language variable outlives the windows in one process.
    Life::Shell.Language = 2;
    // The returned Program holds the messages the run showed, which the folder tests compare with
    // an empty list.
    return JorTest::StartProgramIn(exeDir.isEmpty() ? folder->path() : exeDir);
}

// The close comes first: it is the step that writes Life.Ini, as every test reading the file after
// this call shows. StopProgram then ends the run, so the next Start begins with nothing left over.
void CloseAndStop()
{
    // Plain StopProgram, used elsewhere, ends a run without this close, so the files keep what was
    // on disk before.
    MainForm->FormClose();
    JorTest::StopProgram();
}

using JorTest::ReadAll;

// Encodes the record and keeps only its first size bytes. The default 60 is the full length a
// close writes; 59 and 0 give a record one byte short and an empty file.
QByteArray RecordBytes(const Life::TSettingsRecord &r, int size = 60)
{
    const auto bytes = Life::EncodeSettings(r);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), size);
}

// Overwrites any Life.Ini already in the test's folder.
void WriteRecord(const Life::TSettingsRecord &r, int size = 60)
{
    JorTest::WriteBytes(IniPath(), RecordBytes(r, size));
}

// The user's folders the program keeps its files in when not beside itself.
QString UserConfig() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/"; }
// The folder tests find Life.Ini under the config folder and Temp.Sav under the data folder, never
// the other way round.
QString UserData() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/"; }

// The bytes Copy field writes for an empty field of the design layout but
// for one live cell.
QByteArray SnapshotWithCell(int row, int col)
{
    // A folder of its own, so the snapshot run's files never land in the test's folder or in the
    // user's folders the later run reads from.
    const QTemporaryDir own;
    JorTest::StartProgramIn(own.path());
    // The program starts with an empty field, so this cell is the only live one.
    Life::Engine.SetCell(row, col, 1);
    // Copy field writes Temp.Sav into the folder the program runs in.
    MainForm->Copyfield1Click();
    JorTest::StopProgram();
    // Read before own goes out of scope and its folder is removed.
    return ReadAll(own.path() + "/Temp.Sav");
}

// A well-formed record that differs from the defaults in every field.
Life::TSettingsRecord Record()
{
    // The header makes the record decode as the program's own; tests spoil it through HeaderText
    // or HeaderLength to get the other-header path.
    Life::TSettingsRecord r;
    Life::SetSettingsHeader(r);
    r.CellColor = 0x00123456;
    r.FieldColor = 0x00010203;
    r.LineColor = 0x000A0B0C;
    // Three of the four tests that start from this record need no more than the colours and cell
    // size to tell that the file was applied.
    r.SpeedLevel = 3;
    r.FieldSizeChoice = 1;
    // Index is the neighbour count, so survival on 2 and 3 reads back as SurviveMask 0x000C (bits
    // 2 and 3) and birth on 3 as BirthMask 0x0008.
    r.SurviveCounts = {0, 0, 1, 1, 0, 0, 0, 0, 0};
    r.BirthCounts = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    // Under size choice 1 the field follows the client size: the column count is (700 - 100) / 7 =
    // 85.
    r.ClientWidth = 700;
    r.ClientHeight = 500;
    r.CellSize = 7;
    r.LanguageCode = 2;
    // Only exactly 1 shows the grid, as the grid data rows check.
    r.GridShown = 1;
    return r;
}

// Element i is true when button i is checked, which is the count i in the rule rows.
std::array<bool, 9> Row(const std::array<QToolButton *, 9> &buttons)
{
    // Zero-initialised, so the result has no unset entries.
    std::array<bool, 9> down{};
    for (int i = 0; i < 9; ++i)
        down[i] = buttons[i]->isChecked();
    return down;
}

} // namespace

// init and cleanup run around every test slot, so each test starts with an empty folder and empty
// user folders.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // A fresh folder holds no Life.Ini, so the first Start of a test runs on defaults unless the
    // test writes one first.
    void init() { folder = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        // Tests that end without CloseAndStop leave the program running. It is stopped here,
        // before the folder it may still write into is removed.
        if (MainForm)
            JorTest::StopProgram();
        folder.reset();
        // Files the folder tests write under the user's folders would otherwise be read by the
        // next test.
        JorTest::ClearUserFolders();
    }

    void saveThenLoadRestoresEverySetting()
    {
        Start();
        // Starting alone writes no file; only the close does.
        QVERIFY(!QFile::exists(IniPath()));
        Life::Drawing.CellColor = 0x00123456;
        Life::Drawing.FieldColor = 0x00010203;
        Life::Drawing.LineColor = 0x000A0B0C;
        // These three calls switch the status bar and control buttons off and pick the slowest
        // speed; each shows up after the restart.
        MainForm->StatusBar2Click();
        MainForm->ControlButtons1Click();
        MainForm->Slowest1Click();
        // Size choice 4: the dialog test below reads this button back as FieldSizeChoice 4.
        Life::Form1->RadioButton4->setChecked(true);
        // Own-rules mode; the rows below then make the rule S12 with birth on 3 and 6.
        Life::Form5->RadioButton1->setChecked(true);
        for (int i : {1, 2})
            Life::Form5->ToolBar1Buttons[i]->setChecked(true);
        // Survival becomes 1 and 2, mask 0x0006. Birth keeps 3 from the defaults and adds 6: 0x08
        // + 0x40 = 0x48.
        Life::Form5->ToolBar1Buttons[3]->setChecked(false);
        Life::Form5->ToolBar2Buttons[6]->setChecked(true);
        // OK applies the rows to the engine.
        Life::Form5->Button1Click();
        // The guard is raised just for the SetClientSize call and lowered again, the same bracket
        // the Default test uses.
        Life::Shell.ResizeGuard = true;
        MainForm->SetClientSize(700, 500);
        Life::Shell.ResizeGuard = false;
        Life::Drawing.CellSize = 7;
        Life::Drawing.GridOff = true;
        MainForm->Russian1Click();
        // Taken after OK, so the comparison after the restart uses what the dialog showed when the
        // record was written.
        const auto survive = Row(Life::Form5->ToolBar1Buttons);
        const auto birth = Row(Life::Form5->ToolBar2Buttons);
        CloseAndStop();

        const QByteArray bytes = ReadAll(IniPath());
        QCOMPARE(bytes.size(), 60);
        // A length byte of 12 followed by the 12 header letters: 13 bytes in all.
        QCOMPARE(bytes.left(13), QByteArray("\x0cJOR Life INI"));

        Start();
        QCOMPARE(Life::Drawing.CellColor, 0x00123456u);
        QCOMPARE(Life::Drawing.FieldColor, 0x00010203u);
        QCOMPARE(Life::Drawing.LineColor, 0x000A0B0Cu);
        // Both the items and the layout agree that the bars are gone: no status bar space and no
        // panel width.
        QVERIFY(!MainForm->StatusBar2->isChecked());
        QVERIFY(!MainForm->N42->isChecked());
        QVERIFY(!MainForm->ControlButtons1->isChecked());
        QVERIFY(!MainForm->N43->isChecked());
        QCOMPARE(Life::Drawing.StatusBarSpace, 0);
        QCOMPARE(Life::Drawing.PanelWidth, 0);
        QVERIFY(MainForm->Slowest1->isChecked());
        QVERIFY(!MainForm->Medium1->isChecked());
        QVERIFY(Life::Form1->RadioButton4->isChecked());
        QVERIFY(Life::Form5->RadioButton1->isChecked());
        QCOMPARE(Row(Life::Form5->ToolBar1Buttons), survive);
        QCOMPARE(Row(Life::Form5->ToolBar2Buttons), birth);
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0x0006));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0048));
        QCOMPARE(MainForm->ClientWidth(), 700);
        QCOMPARE(MainForm->ClientHeight(), 500);
        QCOMPARE(int(Life::Drawing.CellSize), 7);
        // 100 columns under choice 4, not the 85 that 700 wide at cell size 7 gives under choice
        // 1.
        QCOMPARE(int(Life::Engine.FieldCols), 100);
        QVERIFY(Life::Drawing.GridOff);
        // The grid box on Form1 follows GridOff and is unchecked when the grid is off.
        QVERIFY(!Life::Form1->CheckBox1->isChecked());
        QVERIFY(!MainForm->InterfaceIsEnglish());
        // The help file follows the Russian interface.
        QVERIFY(Life::Help.HelpFile.endsWith("Life_rus.hlp", Qt::CaseInsensitive));
    }

    // What is stored is what the dialogs last showed, their Cancel
    // included, though they were never on the screen: the size choice in a
    // field file's header and in the record, the rule mode and the rows.
    void storesWhatTheDialogsLastShowed()
    {
        Start();
        Life::Form1->RadioButton3->setChecked(true);
        MainForm->Copyfield1Click();
        // Byte 7 is the last of Temp.Sav's 8 header bytes and holds the size choice in force, here
        // 3.
        QCOMPARE(int(ReadAll(folder->path() + "/Temp.Sav").at(7)), 3);
        // After Cancel the dialog shows choice 1 again, and that is what the record holds.
        Life::Form1->Button2Click();  // Cancel: back to the full window
        Life::Form5->RadioButton1->setChecked(true);
        Life::Form5->ToolBar2Buttons[6]->setChecked(true);
        Life::Form5->Button2Click();  // Cancel: the rows show Conway's rule again, and so the mode is Conway's
        CloseAndStop();
        // Decodes the file as the program reads it; an empty result means the bytes are not a
        // record.
        const auto storedRecord = [] {
            const QByteArray bytes = ReadAll(IniPath());
            return Life::DecodeSettings(
                std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
        };
        const auto stored = storedRecord();
        QVERIFY(stored.has_value());
        QCOMPARE(int(stored->FieldSizeChoice), 1);
        QCOMPARE(int(stored->OwnRules), 0);
        QCOMPARE(stored->SurviveCounts, (std::array<std::uint8_t, 9>{0, 0, 1, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(stored->BirthCounts, (std::array<std::uint8_t, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));

        // The rows of one's own rule, OK'd, and another size choice.
        Start();
        // Form1 is never OK'd here, yet choice 4 is stored, because the stored value is what its
        // buttons show.
        Life::Form1->RadioButton4->setChecked(true);
        Life::Form5->RadioButton1->setChecked(true);
        Life::Form5->ToolBar2Buttons[6]->setChecked(true);
        Life::Form5->Button1Click();
        CloseAndStop();
        const auto own = storedRecord();
        QVERIFY(own.has_value());
        // Birth counts 3 and 6 as set in the dialog, with OwnRules 1 from the OK'd mode.
        QCOMPARE(int(own->FieldSizeChoice), 4);
        QCOMPARE(int(own->OwnRules), 1);
        QCOMPARE(own->BirthCounts, (std::array<std::uint8_t, 9>{0, 0, 0, 1, 0, 0, 1, 0, 0}));
    }

    void unusedBytesAreCarriedOver()
    {
        auto r = Record();
        // The record's unused bytes: 13 to 15, 51 and 59.
        r.Unused13 = {0xA1, 0xA2, 0xA3};
        r.Unused51 = 0xB5;
        r.Unused59 = 0xC9;
        WriteRecord(r);
        // A start and close with no changes must write these bytes back as they were read.
        Start();
        CloseAndStop();
        const QByteArray bytes = ReadAll(IniPath());
        QCOMPARE(bytes.size(), 60);
        QCOMPARE(bytes.mid(13, 3), QByteArray("\xA1\xA2\xA3"));
        QCOMPARE(quint8(bytes[51]), quint8(0xB5));
        QCOMPARE(quint8(bytes[59]), quint8(0xC9));
    }

    void closeThatCannotWriteKeepsThePreviousFile()
    {
        auto r = Record();
        // Cell size 9 on disk and 4 in memory, so a close that did write would change the file.
        r.CellSize = 9;
        WriteRecord(r);
        const QByteArray before = ReadAll(IniPath());
        Start();
        Life::Drawing.CellSize = 4;
        {
            // The limit lives only for the close. Afterwards the file must equal the old bytes,
            // and the folder must hold Life.Ini alone, with nothing partly written left beside it.
            const JorTest::WriteLimit limit(30);
            MainForm->FormClose();
        }
        QCOMPARE(ReadAll(IniPath()), before);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), 1);
    }

    void gridIsShownOnlyForExactlyOne_data()
    {
        QTest::addColumn<int>("gridShown");
        QTest::addColumn<bool>("headerMatches");
        QTest::addColumn<bool>("grid");
        QTest::newRow("1") << 1 << true << true;
        QTest::newRow("0") << 0 << true << false;
        QTest::newRow("2") << 2 << true << false;
        // With a spoiled header, the value 0 still gives no grid.
        QTest::newRow("0, other header") << 0 << false << false;
    }

    void gridIsShownOnlyForExactlyOne()
    {
        QFETCH(int, gridShown);
        QFETCH(bool, headerMatches);
        QFETCH(bool, grid);
        auto r = Record();
        r.GridShown = std::uint8_t(gridShown);
        // One wrong letter is enough for the header not to match.
        if (!headerMatches)
            r.HeaderText[0] = 'X';
        WriteRecord(r);
        Start();
        // GridOff is the inverse of the expected grid, and the checkbox agrees with the grid.
        QCOMPARE(Life::Drawing.GridOff, !grid);
        QCOMPARE(Life::Form1->CheckBox1->isChecked(), grid);
    }

    void ownRulesZeroKeepsConwayButTheRowsShowTheCounts()
    {
        auto r = Record();
        // With OwnRules 0 the engine keeps Conway's rule, masks 0x000C and 0x0008, whatever the
        // counts say.
        r.OwnRules = 0;
        r.SurviveCounts = {0, 1, 0, 0, 1, 0, 0, 0, 0};
        r.BirthCounts = {0, 0, 1, 0, 0, 0, 0, 0, 0};
        WriteRecord(r);
        Start();
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0x000C));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0008));
        // RadioButton2 is the Conway mode, and the rows still show the stored counts: survival 1
        // and 4, birth 2.
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        QCOMPARE(Row(Life::Form5->ToolBar1Buttons), (std::array<bool, 9>{0, 1, 0, 0, 1, 0, 0, 0, 0}));
        QCOMPARE(Row(Life::Form5->ToolBar2Buttons), (std::array<bool, 9>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    }

    void otherHeaderAppliesOnlyTheMainWindowPart()
    {
        auto r = Record();
        // A length of 11 instead of 12 is enough for the header not to match.
        r.HeaderLength = 11;
        r.OwnRules = 1;
        r.BirthCounts = {0, 0, 0, 1, 0, 0, 1, 0, 0};
        r.ButtonsHidden = 1;
        r.LanguageCode = 1;
        r.FieldSizeChoice = 3;
        WriteRecord(r);
        Start();
        // The colour, cell size and hidden buttons are still applied from the mismatched record.
        QCOMPARE(Life::Drawing.CellColor, 0x00123456u);
        QCOMPARE(int(Life::Drawing.CellSize), 7);
        QVERIFY(!MainForm->ControlButtons1->isChecked());
        // OwnRules 1 with birth on 3 and 6 gives 0x08 + 0x40 = 0x48, applied by the loader itself.
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0048));   // the loader's own step
        QVERIFY(Life::Form5->RadioButton2->isChecked());    // the dialog part is skipped
        // Choice 3 and language 1 are not applied: Form1 keeps choice 1 and the interface stays
        // English.
        QVERIFY(Life::Form1->RadioButton1->isChecked());
        QVERIFY(MainForm->InterfaceIsEnglish());
        QVERIFY(Life::Help.HelpFile.endsWith("Life_rus.hlp", Qt::CaseInsensitive));
    }

    void storedClientSizeAppliesUnderLargeField()
    {
        auto r = Record();
        r.FieldSizeChoice = 1;
        r.ClientWidth = 600;
        r.ClientHeight = 450;
        WriteRecord(r);
        Start();
        QVERIFY(Life::Form1->RadioButton1->isChecked());
        QCOMPARE(MainForm->ClientWidth(), 600);
        QCOMPARE(MainForm->ClientHeight(), 450);
        // (600 - 100) / 7 = 71 columns and (450 - 15) / 7 = 62 rows, the division dropping the
        // remainder.
        QCOMPARE(int(Life::Engine.FieldCols), (600 - 100) / 7);
        QCOMPARE(int(Life::Engine.FieldRows), (450 - 15) / 7);
    }

    // The main window opens centred on the screen. Along a side on which it
    // is within 40 pixels of the screen's size, its edge stays at 0, where
    // the strip's layout puts it, as without a Life.Ini.
    void storedClientSizeOpensCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("centredAcross");
        QTest::addColumn<bool>("centredDown");
        // 534 x 374 is centred both ways; the other rows need a test screen for which 1000 wide or
        // 720 high lies within 40 pixels of its size.
        QTest::newRow("534 x 374") << 534 << 374 << true << true;
        QTest::newRow("nearly as wide as the screen") << 1000 << 374 << false << true;
        QTest::newRow("nearly as high as the screen") << 534 << 720 << true << false;
    }

    void storedClientSizeOpensCentred()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, centredAcross);
        QFETCH(bool, centredDown);
        auto r = Record();
        r.ClientWidth = std::uint16_t(width);
        r.ClientHeight = std::uint16_t(height);
        WriteRecord(r);
        Start();
        QCOMPARE(MainForm->ClientWidth(), width);
        // The frame position is only checked once the window has been shown.
        JorTest::ShowMainWindow();
        const QSize screen = Life::ScreenSize();
        const QRect frame = MainForm->frameGeometry();
        // The frame is the outer size the program computes, so the centring below is worked out on
        // OuterWidth and OuterHeight.
        QCOMPARE(frame.size(), QSize(MainForm->OuterWidth(), MainForm->OuterHeight()));
        QCOMPARE(frame.x(), centredAcross ? (screen.width() - frame.width()) / 2 : 0);
        QCOMPARE(frame.y(), centredDown ? (screen.height() - frame.height()) / 2 : 0);
    }

    void defaultPutsTheDesignValuesBack()
    {
        Start();
        MainForm->Russian1Click();
        MainForm->StatusBar2Click();
        MainForm->Slowest1Click();
        Life::Drawing.CellColor = 0x00FFFFFF;
        Life::Drawing.CellSize = 5;
        // The field is set up again at cell size 5 before a cell is set and the generation moved,
        // so Default has a field to clear.
        Life::SetUpField();
        Life::Engine.SetCell(3, 3, 1);
        Life::Engine.Generation = 12;
        Life::Form1->RadioButton3->setChecked(true);
        Life::Form5->RadioButton1->setChecked(true);
        Life::Form5->ToolBar1Buttons[5]->setChecked(true);
        Life::Form5->Button1Click();

        // Triggering the Russian item proves the command works from the language now shown.
        MainForm->N19->trigger();  // the Russian item of the same command
        QVERIFY(MainForm->StatusBar2->isChecked());
        QVERIFY(MainForm->Medium1->isChecked());
        QVERIFY(!MainForm->Slowest1->isChecked());
        QCOMPARE(int(Life::Drawing.CellSize), 10);
        const QSize screen = Life::ScreenSize();
        // Default gives the full screen width and the screen height less 25.
        QCOMPARE(MainForm->OuterWidth(), screen.width());
        QCOMPARE(MainForm->OuterHeight(), screen.height() - 25);
        // The field is cleared and the count is back at generation 1.
        QCOMPARE(Life::Engine.Generation, 1);
        QVERIFY(Life::Engine.PlaneEmpty());
        QCOMPARE(Life::Drawing.CellColor, 0x000000FFu);
        QCOMPARE(Life::Drawing.LineColor, 0x00008000u);
        QVERIFY(Life::Form1->RadioButton1->isChecked());
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        QCOMPARE(Row(Life::Form5->ToolBar1Buttons), (std::array<bool, 9>{0, 0, 1, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(Row(Life::Form5->ToolBar2Buttons), (std::array<bool, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(Life::Engine.Rule().SurviveMask(), std::uint16_t(0x000C));
        QCOMPARE(Life::Engine.Rule().BirthMask(), std::uint16_t(0x0008));
        QVERIFY(!MainForm->InterfaceIsEnglish());   // the language stays
        QVERIFY(!QFile::exists(IniPath()));         // and the file is not touched
    }

    void defaultWithTheStatusBarHiddenShowsTheClearedGeneration()
    {
        Start();
        JorTest::ShowMainWindow();
        MainForm->Clear1Click();
        // The panel text is captured while the status bar is still shown.
        const QString cleared = Life::PanelText(2);
        QCOMPARE(cleared, QStringLiteral("Generation: 1"));
        MainForm->StatusBar2Click();  // hidden
        // Shrinking the window gives Default a size to change back to the screen's.
        Life::Shell.ResizeGuard = true;  // a window Default gives the screen's size back to
        MainForm->SetClientSize(534, 374);
        Life::Shell.ResizeGuard = false;
        Life::SetUpField();
        Life::Engine.SetCell(3, 3, 1);
        Life::Engine.Generation = 12;
        MainForm->DefaultConfig1Click();
        // Lets pending events run, so whatever Default queues has run before the checks.
        JorTest::LetEventLoopPass(5);
        QVERIFY(MainForm->StatusBar2->isChecked());
        // Once the bar is shown again it carries the cleared generation, not 12.
        QCOMPARE(Life::PanelText(2), cleared);
    }

    void unreadableFilesCountAsAbsent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("59 bytes") << 0;
        QTest::newRow("empty") << 1;
        QTest::newRow("a folder") << 2;
    }

    void unreadableFilesCountAsAbsent()
    {
        QFETCH(int, kind);
        // A folder named Life.Ini cannot be read as a file.
        if (kind == 2)
            QVERIFY(QDir(folder->path()).mkdir("Life.Ini"));
        else
            WriteRecord(Record(), kind == 0 ? 59 : 0);
        Start();
        // Nothing of a short, empty or folder file is kept: the record held is a
        // default-constructed one.
        QVERIFY(Life::SettingsRecord == Life::TSettingsRecord{});
        QCOMPARE(Life::Drawing.CellColor, 0x000000FFu);
        QCOMPARE(int(Life::Drawing.CellSize), 10);
        QCOMPARE(MainForm->OuterWidth(), Life::ScreenSize().width());
        QVERIFY(MainForm->Medium1->isChecked());
        QVERIFY(Life::Help.HelpFile.endsWith("Life_eng.hlp", Qt::CaseInsensitive));
        CloseAndStop(); // a folder in the way is not replaced, and nothing is shown
        // Only the folder case still has a folder in the way after the close.
        QCOMPARE(QFileInfo(IniPath()).isDir(), kind == 2);
    }

    void impossibleValuesKeepTheirDefaults_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("cellAfter");
        QTest::addColumn<bool>("sizeApplied");
        // Cell sizes 0, 1 and 24 fall back to 10 while the client size still applies.
        QTest::newRow("cell 0") << 0 << 700 << 500 << 10 << true;
        QTest::newRow("cell 1") << 1 << 700 << 500 << 10 << true;
        QTest::newRow("cell 24") << 24 << 700 << 500 << 10 << true;
        QTest::newRow("width 0") << 7 << 0 << 500 << 7 << false;
        QTest::newRow("height 0") << 7 << 700 << 0 << 7 << false;
        // (110 - 100) / 23 = 0 columns, so the size is refused but the cell size 23 is kept.
        QTest::newRow("no room for a cell") << 23 << 110 << 500 << 23 << false;
        QTest::newRow("wider than the screen") << 7 << 30000 << 500 << 7 << false;
    }

    void impossibleValuesKeepTheirDefaults()
    {
        QFETCH(int, cellSize);
        QFETCH(int, clientWidth);
        QFETCH(int, clientHeight);
        QFETCH(int, cellAfter);
        QFETCH(bool, sizeApplied);
        auto r = Record();
        r.CellSize = std::uint8_t(cellSize);
        r.ClientWidth = std::uint16_t(clientWidth);
        r.ClientHeight = std::uint16_t(clientHeight);
        WriteRecord(r);
        Start();
        QCOMPARE(int(Life::Drawing.CellSize), cellAfter);
        QCOMPARE(Life::Drawing.CellColor, 0x00123456u);  // the rest of the record applies
        if (sizeApplied) {
            QCOMPARE(MainForm->ClientWidth(), clientWidth);
            QCOMPARE(MainForm->ClientHeight(), clientHeight);
        } else {
            // A refused size leaves the window at the screen's width, as without a file.
            QCOMPARE(MainForm->OuterWidth(), Life::ScreenSize().width());
        }
        // Every row still ends with a field of at least one column and one row.
        QVERIFY(Life::Engine.FieldCols > 0 && Life::Engine.FieldRows > 0);
    }

    // ---- Where the files live.

    void programWithoutAWritableFolderUsesTheUsersFolders_data()
    {
        QTest::addColumn<QString>("exeDir");     // below the test's folder
        QTest::addColumn<QString>("dataFolder"); // where the help files are looked for
        // Installed: the program sits in prefix/games and reads help from
        // prefix/share/games/jorlife.
        QTest::newRow("installed") << "prefix/games/" << "prefix/share/games/jorlife/";
        // A path that runs through a file: no folder anyone can write into.
        QTest::newRow("folder not writable") << "not-a-folder/" << "not-a-folder/";
    }

    void programWithoutAWritableFolderUsesTheUsersFolders()
    {
        QFETCH(QString, exeDir);
        QFETCH(QString, dataFolder);
        const QString base = folder->path() + "/";
        QVERIFY(QDir().mkpath(base + "prefix/games") && QDir().mkpath(base + "prefix/share/games/jorlife"));
        // An empty file where the folder would be, so nothing can be created below it.
        JorTest::WriteBytes(base + "not-a-folder", "");

        Start(base + exeDir);
        QCOMPARE(Life::Help.HelpFile, base + dataFolder + "Life_eng.hlp");
        // Open and Save start where the user's own files are, never in bin/.
        QCOMPARE(Life::FieldFilesFolder(),
                 exeDir.startsWith("prefix/") ? QDir::homePath() + "/" : base + exeDir);
        Life::Drawing.CellSize = 6;
        Life::SetUpField();
        Life::Engine.SetCell(2, 2, 1);
        MainForm->Copyfield1Click();
        // Read before the stop; Temp.Sav holds 8 header bytes plus the plane.
        const qsizetype planeBytes = Life::Engine.PlaneBytes;
        CloseAndStop();
        QCOMPARE(ReadAll(UserConfig() + "Life.Ini").size(), 60);
        QCOMPARE(ReadAll(UserData() + "Temp.Sav").size(), 8 + planeBytes);
        // Each file goes to its own user's folder and not to the other.
        QVERIFY(!QFile::exists(UserConfig() + "Temp.Sav") && !QFile::exists(UserData() + "Life.Ini"));
        // The program's folder is left empty, hidden files included.
        QCOMPARE(QDir(base + "prefix/games").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        // The restart finds both files in the user's folders: cell size 6 and the pasted cell come
        // back with no message shown.
        const JorTest::Program &again = Start(base + exeDir);
        QCOMPARE(int(Life::Drawing.CellSize), 6);
        Life::SetUpField();
        MainForm->PasteField1Click();
        QCOMPARE(Life::Engine.GetCell(2, 2), 1);
        QCOMPARE(again.messages, QStringList());
    }

    // Each file is read from the first place that holds it, the place the
    // program writes to first: a file in the other place is not passed over.
    void readingTakesTheFirstPlaceThatHoldsTheFile_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("inUsersFolders");
        QTest::addColumn<bool>("fromUsersFolders");
        // Without an install the program's folder is tried first; once installed the user's
        // folders come first.
        QTest::newRow("own folder, both hold them") << false << true << true << false;
        QTest::newRow("own folder, only the user's") << false << false << true << true;
        QTest::newRow("installed, both hold them") << true << true << true << true;
        QTest::newRow("installed, only bin") << true << true << false << false;
    }

    void readingTakesTheFirstPlaceThatHoldsTheFile()
    {
        QFETCH(bool, installed);
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, inUsersFolders);
        QFETCH(bool, fromUsersFolders);
        // Both snapshots are taken before any folder is set up, each in its own temporary folder,
        // so they differ only in the live cell.
        const QByteArray programSnapshot = SnapshotWithCell(2, 2);
        const QByteArray usersSnapshot = SnapshotWithCell(3, 3);
        QString exeDir = folder->path() + "/";
        if (installed) {
            exeDir += "prefix/games/";
            QVERIFY(QDir().mkpath(exeDir) && QDir().mkpath(folder->path() + "/prefix/share/games/jorlife"));
        }
        auto r = Record();
        if (inProgramFolder) {
            // The same record is reused: cell size 5 marks the program's folder and 8 the user's.
            r.CellSize = 5;
            JorTest::WriteBytes(exeDir + "Life.Ini", RecordBytes(r));
            JorTest::WriteBytes(exeDir + "Temp.Sav", programSnapshot);
        }
        if (inUsersFolders) {
            r.CellSize = 8;
            QVERIFY(QDir().mkpath(UserConfig()) && QDir().mkpath(UserData()));
            JorTest::WriteBytes(UserConfig() + "Life.Ini", RecordBytes(r));
            JorTest::WriteBytes(UserData() + "Temp.Sav", usersSnapshot);
        }

        const JorTest::Program &program = Start(exeDir);
        QCOMPARE(int(Life::Drawing.CellSize), fromUsersFolders ? 8 : 5);
        MainForm->PasteField1Click();
        QCOMPARE(program.messages, QStringList());
        // The pasted cell shows which Temp.Sav was read: cell (3, 3) for the user's folders, (2,
        // 2) for the program's.
        QCOMPARE(Life::Engine.GetCell(3, 3), fromUsersFolders ? 1 : 0);
        QCOMPARE(Life::Engine.GetCell(2, 2), fromUsersFolders ? 0 : 1);
    }

    // Life.Ini keeps the counts in its fixed layout; the letters come back
    // from the program's own file beside it, and only while Life.Ini still
    // holds their counts.
    void aRuleWithLettersSurvivesARestart()
    {
        Start();
        // B2-a/S12 has letters, so it is not totalistic, and Life.Ini can hold only its counts.
        Life::ApplyPatternRule(Life::ReadLifeRule("B2-a/S12").Rule->Rule);
        CloseAndStop();
        QCOMPARE(ReadAll(IniPath()).size(), 60);
        // The rule text is written beside Life.Ini with a closing newline.
        QCOMPARE(ReadAll(folder->path() + "/LifeRule.txt"), QByteArray("B2-a/S12\n"));
        const auto record = Life::DecodeSettings(std::span(
            reinterpret_cast<const std::uint8_t *>(ReadAll(IniPath()).constData()), std::size_t(60)));
        QVERIFY(record);
        // Survival on 1 and 2, the counts the letters belong to.
        QCOMPARE(record->SurviveCounts, (std::array<std::uint8_t, 9>{0, 1, 1, 0, 0, 0, 0, 0, 0}));

        Start();
        QVERIFY(!Life::Engine.Rule().IsTotalistic());
        QCOMPARE(QString::fromStdString(Life::WriteLifeRule(Life::Engine.Rule().Table)), QString("B2-a/S12"));
        // The rule dialog shows the letters again after the restart.
        QCOMPARE(Life::Form5->StaticText3->text(), QString("Rule: B2-a/S12"));
        // Stopping without a close leaves LifeRule.txt in place for the next start.
        JorTest::StopProgram();

        // Counts that are not the letters' own: the letters are dropped.
        Life::TSettingsRecord r = Record();
        // Record() holds survival 2 and 3, not the letters' 1 and 2, so the letters do not apply.
        r.OwnRules = 1;
        WriteRecord(r);
        Start();
        QVERIFY(Life::Engine.Rule().IsTotalistic());
        QCOMPARE(int(Life::Engine.Rule().SurviveMask()), 0x0C);
        CloseAndStop();
        // The close that follows removes the rule file whose letters were dropped.
        QVERIFY(!QFile::exists(folder->path() + "/LifeRule.txt"));
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
