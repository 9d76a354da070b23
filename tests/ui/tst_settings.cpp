// "Life.Ini": what a close writes, what the next start restores, the Default
// command, and files that are short, odd or impossible.
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/dialogs/SetUp.h"
#include "core/display/DisplayState.h"
#include "ui/dialogs/Rules.h"
#include "core/engine/Planes.h"
#include "ui/mainwindow/Change.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "core/formats/Settings.h"
#include "support/Files.h"
#include "support/Program.h"
#include "support/WriteLimit.h"

#include <QAction>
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

QString IniPath() { return folder->path() + "/Life.Ini"; }

void Start(const QString &exeDir = {})
{
    // The interface language variable outlives the windows in one process.
    Life::Language = 2;
    JorTest::StartProgramIn(exeDir.isEmpty() ? folder->path() : exeDir);
}

void CloseAndStop()
{
    MainForm->FormClose();
    JorTest::StopProgram();
}

using JorTest::ReadAll;

void WriteRecord(const Life::TSettingsRecord &r, int size = 60)
{
    const auto bytes = Life::EncodeSettings(r);
    JorTest::WriteBytes(IniPath(), QByteArray(reinterpret_cast<const char *>(bytes.data()), size));
}

// A well-formed record that differs from the defaults in every field.
Life::TSettingsRecord Record()
{
    Life::TSettingsRecord r;
    Life::SetSettingsHeader(r);
    r.CellColor = 0x00123456;
    r.FieldColor = 0x00010203;
    r.LineColor = 0x000A0B0C;
    r.SpeedLevel = 3;
    r.FieldSizeChoice = 1;
    r.SurviveCounts = {0, 0, 1, 1, 0, 0, 0, 0, 0};
    r.BirthCounts = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    r.ClientWidth = 700;
    r.ClientHeight = 500;
    r.CellSize = 7;
    r.LanguageCode = 2;
    r.GridShown = 1;
    return r;
}

std::array<bool, 9> Row(const std::array<QToolButton *, 9> &buttons)
{
    std::array<bool, 9> down{};
    for (int i = 0; i < 9; ++i)
        down[i] = buttons[i]->isChecked();
    return down;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { folder = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        if (MainForm)
            JorTest::StopProgram();
        folder.reset();
    }

    void saveThenLoadRestoresEverySetting()
    {
        Start();
        QVERIFY(!QFile::exists(IniPath()));
        Life::CellColor = 0x00123456;
        Life::FieldColor = 0x00010203;
        Life::LineColor = 0x000A0B0C;
        MainForm->StatusBar2Click();
        MainForm->ControlButtons1Click();
        MainForm->Slowest1Click();
        Life::Form1->RadioButton4->setChecked(true);
        Life::Form5->RadioButton1->setChecked(true);
        for (int i : {1, 2})
            Life::Form5->ToolBar1Buttons[i]->setChecked(true);
        Life::Form5->ToolBar1Buttons[3]->setChecked(false);
        Life::Form5->ToolBar2Buttons[6]->setChecked(true);
        Life::Form5->Button1Click();
        Life::ResizeGuard = true;
        MainForm->SetClientSize(700, 500);
        Life::ResizeGuard = false;
        Life::CellSize = 7;
        Life::GridOff = true;
        MainForm->Russian1Click();
        const auto survive = Row(Life::Form5->ToolBar1Buttons);
        const auto birth = Row(Life::Form5->ToolBar2Buttons);
        CloseAndStop();

        const QByteArray bytes = ReadAll(IniPath());
        QCOMPARE(bytes.size(), 60);
        QCOMPARE(bytes.left(13), QByteArray("\x0cJOR Life INI"));

        Start();
        QCOMPARE(Life::CellColor, 0x00123456u);
        QCOMPARE(Life::FieldColor, 0x00010203u);
        QCOMPARE(Life::LineColor, 0x000A0B0Cu);
        QVERIFY(!MainForm->StatusBar2->isChecked());
        QVERIFY(!MainForm->N42->isChecked());
        QVERIFY(!MainForm->ControlButtons1->isChecked());
        QVERIFY(!MainForm->N43->isChecked());
        QCOMPARE(Life::StatusBarSpace, 0);
        QCOMPARE(Life::PanelWidth, 0);
        QVERIFY(MainForm->Slowest1->isChecked());
        QVERIFY(!MainForm->Medium1->isChecked());
        QVERIFY(Life::Form1->RadioButton4->isChecked());
        QVERIFY(Life::Form5->RadioButton1->isChecked());
        QCOMPARE(Row(Life::Form5->ToolBar1Buttons), survive);
        QCOMPARE(Row(Life::Form5->ToolBar2Buttons), birth);
        QCOMPARE(Life::SurviveSet, std::uint16_t(0x0006));
        QCOMPARE(Life::BirthSet, std::uint16_t(0x0048));
        QCOMPARE(MainForm->ClientWidth(), 700);
        QCOMPARE(MainForm->ClientHeight(), 500);
        QCOMPARE(int(Life::CellSize), 7);
        QCOMPARE(int(Life::FieldCols), 100);
        QVERIFY(Life::GridOff);
        QVERIFY(!Life::Form1->CheckBox1->isChecked());
        QVERIFY(!MainForm->InterfaceIsEnglish());
        QVERIFY(Life::HelpFile.endsWith("Life_rus.hlp", Qt::CaseInsensitive));
    }

    void unusedBytesAreCarriedOver()
    {
        auto r = Record();
        r.Unused13 = {0xA1, 0xA2, 0xA3};
        r.Unused51 = 0xB5;
        r.Unused59 = 0xC9;
        WriteRecord(r);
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
        r.CellSize = 9;
        WriteRecord(r);
        const QByteArray before = ReadAll(IniPath());
        Start();
        Life::CellSize = 4;
        {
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
        QTest::newRow("0, other header") << 0 << false << false;
    }

    void gridIsShownOnlyForExactlyOne()
    {
        QFETCH(int, gridShown);
        QFETCH(bool, headerMatches);
        QFETCH(bool, grid);
        auto r = Record();
        r.GridShown = std::uint8_t(gridShown);
        if (!headerMatches)
            r.HeaderText[0] = 'X';
        WriteRecord(r);
        Start();
        QCOMPARE(Life::GridOff, !grid);
        QCOMPARE(Life::Form1->CheckBox1->isChecked(), grid);
    }

    void ownRulesZeroKeepsConwayButTheRowsShowTheCounts()
    {
        auto r = Record();
        r.OwnRules = 0;
        r.SurviveCounts = {0, 1, 0, 0, 1, 0, 0, 0, 0};
        r.BirthCounts = {0, 0, 1, 0, 0, 0, 0, 0, 0};
        WriteRecord(r);
        Start();
        QCOMPARE(Life::SurviveSet, std::uint16_t(0x000C));
        QCOMPARE(Life::BirthSet, std::uint16_t(0x0008));
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        QCOMPARE(Row(Life::Form5->ToolBar1Buttons), (std::array<bool, 9>{0, 1, 0, 0, 1, 0, 0, 0, 0}));
        QCOMPARE(Row(Life::Form5->ToolBar2Buttons), (std::array<bool, 9>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    }

    void otherHeaderAppliesOnlyTheMainWindowPart()
    {
        auto r = Record();
        r.HeaderLength = 11;
        r.OwnRules = 1;
        r.BirthCounts = {0, 0, 0, 1, 0, 0, 1, 0, 0};
        r.ButtonsHidden = 1;
        r.LanguageCode = 1;
        r.FieldSizeChoice = 3;
        WriteRecord(r);
        Start();
        QCOMPARE(Life::CellColor, 0x00123456u);
        QCOMPARE(int(Life::CellSize), 7);
        QVERIFY(!MainForm->ControlButtons1->isChecked());
        QCOMPARE(Life::BirthSet, std::uint16_t(0x0048));   // the loader's own step
        QVERIFY(Life::Form5->RadioButton2->isChecked());    // the dialog part is skipped
        QVERIFY(Life::Form1->RadioButton1->isChecked());
        QVERIFY(MainForm->InterfaceIsEnglish());
        QVERIFY(Life::HelpFile.endsWith("Life_rus.hlp", Qt::CaseInsensitive));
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
        QCOMPARE(int(Life::FieldCols), (600 - 100) / 7);
        QCOMPARE(int(Life::FieldRows), (450 - 15) / 7);
    }

    // Part 4.1: the main window opens centred on the screen. Along a side on
    // which it is within 40 pixels of the screen's size, its edge stays at 0
    // (Part 2.2), as without a Life.Ini.
    void storedClientSizeOpensCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("centredAcross");
        QTest::addColumn<bool>("centredDown");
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
        JorTest::ShowMainWindow();
        const QSize screen = Life::ScreenSize();
        const QRect frame = MainForm->frameGeometry();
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
        Life::CellColor = 0x00FFFFFF;
        Life::CellSize = 5;
        Life::SetUpField();
        Life::SetCell(3, 3, 1);
        Life::PlaneWritten();
        Life::Generation = 12;
        Life::Form1->RadioButton3->setChecked(true);
        Life::Form5->RadioButton1->setChecked(true);
        Life::Form5->ToolBar1Buttons[5]->setChecked(true);
        Life::Form5->Button1Click();

        MainForm->N19->trigger();  // the Russian item of the same command
        QVERIFY(MainForm->StatusBar2->isChecked());
        QVERIFY(MainForm->Medium1->isChecked());
        QVERIFY(!MainForm->Slowest1->isChecked());
        QCOMPARE(int(Life::CellSize), 10);
        const QSize screen = Life::ScreenSize();
        QCOMPARE(MainForm->OuterWidth(), screen.width());
        QCOMPARE(MainForm->OuterHeight(), screen.height() - 25);
        QCOMPARE(Life::Generation, 1);
        QVERIFY(Life::PlaneEmpty());
        QCOMPARE(Life::CellColor, 0x000000FFu);
        QCOMPARE(Life::LineColor, 0x00008000u);
        QVERIFY(Life::Form1->RadioButton1->isChecked());
        QVERIFY(Life::Form5->RadioButton2->isChecked());
        QCOMPARE(Row(Life::Form5->ToolBar1Buttons), (std::array<bool, 9>{0, 0, 1, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(Row(Life::Form5->ToolBar2Buttons), (std::array<bool, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(Life::SurviveSet, std::uint16_t(0x000C));
        QCOMPARE(Life::BirthSet, std::uint16_t(0x0008));
        QVERIFY(!MainForm->InterfaceIsEnglish());   // the language stays
        QVERIFY(!QFile::exists(IniPath()));         // and the file is not touched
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
        if (kind == 2)
            QVERIFY(QDir(folder->path()).mkdir("Life.Ini"));
        else
            WriteRecord(Record(), kind == 0 ? 59 : 0);
        Start();
        QVERIFY(Life::SettingsRecord == Life::TSettingsRecord{});
        QCOMPARE(Life::CellColor, 0x000000FFu);
        QCOMPARE(int(Life::CellSize), 10);
        QCOMPARE(MainForm->OuterWidth(), Life::ScreenSize().width());
        QVERIFY(MainForm->Medium1->isChecked());
        QVERIFY(Life::HelpFile.endsWith("Life_eng.hlp", Qt::CaseInsensitive));
        CloseAndStop(); // a folder in the way is not replaced, and nothing is shown
        QCOMPARE(QFileInfo(IniPath()).isDir(), kind == 2);
    }

    void impossibleValuesKeepTheirDefaults_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("cellAfter");
        QTest::addColumn<bool>("sizeApplied");
        QTest::newRow("cell 0") << 0 << 700 << 500 << 10 << true;
        QTest::newRow("cell 1") << 1 << 700 << 500 << 10 << true;
        QTest::newRow("cell 24") << 24 << 700 << 500 << 10 << true;
        QTest::newRow("width 0") << 7 << 0 << 500 << 7 << false;
        QTest::newRow("height 0") << 7 << 700 << 0 << 7 << false;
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
        QCOMPARE(int(Life::CellSize), cellAfter);
        QCOMPARE(Life::CellColor, 0x00123456u);  // the rest of the record applies
        if (sizeApplied) {
            QCOMPARE(MainForm->ClientWidth(), clientWidth);
            QCOMPARE(MainForm->ClientHeight(), clientHeight);
        } else {
            QCOMPARE(MainForm->OuterWidth(), Life::ScreenSize().width());
        }
        QVERIFY(Life::FieldCols > 0 && Life::FieldRows > 0);
    }

    void readOnlyProgramFolderUsesTheUsersFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A program folder nobody can write into: its path runs through a file.
        QFile blocker(folder->path() + "/not-a-folder");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString exeDir = blocker.fileName() + "/";

        Start(exeDir);
        const QString own = Life::SettingsFolder();
        QVERIFY(own != exeDir);
        QVERIFY(own.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        QFile::remove(own + "Life.Ini");
        QFile::remove(own + "Temp.Sav");
        Life::CellSize = 6;
        Life::SetUpField();
        Life::SetCell(2, 2, 1);
        Life::PlaneWritten();
        MainForm->Copyfield1Click();
        CloseAndStop();
        QCOMPARE(ReadAll(own + "Life.Ini").size(), 60);
        QVERIFY(QFile::exists(own + "Temp.Sav"));

        Start(exeDir);
        QCOMPARE(int(Life::CellSize), 6);
        Life::SetUpField();
        MainForm->PasteField1Click();
        QCOMPARE(Life::GetCell(2, 2), 1);
        JorTest::StopProgram();
        QFile::remove(own + "Life.Ini");
        QFile::remove(own + "Temp.Sav");
        QStandardPaths::setTestModeEnabled(false);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
