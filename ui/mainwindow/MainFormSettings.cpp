// SPDX-License-Identifier: GPL-3.0-or-later
// "Life.Ini": restoring the settings at start, writing them at close, and
// the Default command.
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/dialogs/SetUp.h"
#include "core/display/DisplayState.h"
#include "core/display/Palettes.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Change.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/mainwindow/Windows.h"
#include "core/formats/Settings.h"
#include "core/formats/RuleText.h"
#include "core/engine/Universe.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::uint16_t CountsMask(const std::array<std::uint8_t, 9> &counts)
{
    std::uint16_t mask = 0;
    for (int i = 0; i < 9; ++i)
        if (counts[i] != 0)
            mask |= std::uint16_t(1u << i);
    return mask;
}

// A stored client size is applied only when it fits the screen and leaves
// room for one cell; otherwise the window keeps the size it has.
bool ClientSizeFits(const Life::TSettingsRecord &r, int cellSize)
{
    if (!Life::SettingsClientSizeUsable(r))
        return false;
    const QSize screen = Life::ScreenSize();
    return r.ClientWidth <= screen.width() && r.ClientHeight <= screen.height()
        && r.ClientWidth - Life::Drawing.PanelWidth >= cellSize
        && r.ClientHeight - Life::Drawing.StatusBarSpace >= cellSize;
}

// Life.Ini has room for counts only. A rule with letters is kept as its text
// in a file of its own beside it; the counts stay in Life.Ini as its
// totalistic part, and the letters are taken back only while Life.Ini still
// holds that part (another program may have written it since).
QString LetterRulePath(const QString &settingsPath)
{
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("LifeRule.txt"));
}

std::optional<Life::TRule> StoredLetterRule(std::uint16_t survive, std::uint16_t birth)
{
    QFile file(LetterRulePath(Life::StoredSettingsFilePath()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const Life::TRuleReadResult r = Life::ReadRule(file.read(256).trimmed().toStdString());
    if (!r.Rule || r.Grid || r.Rule->IsTotalistic() || r.Rule->SurviveMask() != survive ||
        r.Rule->BirthMask() != birth)
        return std::nullopt;
    return r.Rule;
}

} // namespace

void TMainForm::LoadSettings()
{
    using namespace Life;
    // The record is all zero until a file is read, also when windows are
    // made again in one process.
    SettingsRecord = {};
    Shell.StoredLanguageCode = 0;
    // A file too short to hold the record, unreadable, or a folder of that
    // name counts as no file: the record stays zero and the defaults stay.
    const QString path = StoredSettingsFilePath();
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(SettingsRecordSize);
    file.close();
    const auto record = DecodeSettings(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
    if (!record)
        return;
    SettingsRecord = *record;
    Shell.StoredLanguageCode = SettingsRecord.LanguageCode;
    const TSettingsRecord &r = SettingsRecord;

    Drawing.CellColor = static_cast<std::uint32_t>(r.CellColor);
    Drawing.FieldColor = static_cast<std::uint32_t>(r.FieldColor);
    Drawing.LineColor = static_cast<std::uint32_t>(r.LineColor);
    if (r.ButtonsHidden != 0)
        ControlButtons1Click();
    if (r.StatusBarHidden != 0)
        StatusBar2Click();
    switch (r.SpeedLevel) {
    case 1: Fastest1Click(); break;
    case 2: Fast1Click(); break;
    case 3: Medium1Click(); break;
    case 4: Slow1Click(); break;
    case 5: Slowest1Click(); break;
    default: break;
    }
    // The counts here, the mode with the dialog part below.
    if (r.OwnRules != 0)
        SetRule(TRule::Totalistic(CountsMask(r.SurviveCounts), CountsMask(r.BirthCounts)), view.OwnRule);
    const bool cellSizeUsable = SettingsCellSizeUsable(r);
    if (ClientSizeFits(r, cellSizeUsable ? r.CellSize : Drawing.CellSize)) {
        Shell.ResizeGuard = true;
        SetClientSize(r.ClientWidth, ClientHeight());
        SetClientSize(r.ClientWidth, r.ClientHeight);
        Shell.ResizeGuard = false;
    }
    if (cellSizeUsable)
        Drawing.CellSize = r.CellSize;
    Drawing.GridOff = (r.GridShown ^ 1) != 0;  // only exactly 1 means a grid
}

void TMainForm::ApplyStoredDialogSettings()
{
    using namespace Life;
    const TSettingsRecord &r = SettingsRecord;
    SetRule(ShownUniverse().Rule(), view.OwnRule);   // what LoadSettings set, on the dialogs made since
    if (SettingsHeaderMatches(r)) {
        // The rows are stored whichever rule was in force.
        const std::uint16_t survive = CountsMask(r.SurviveCounts), birth = CountsMask(r.BirthCounts);
        TRule own = StoredLetterRule(survive, birth).value_or(TRule::Totalistic(survive, birth));
        own.OwnRules = true;
        SetRule(r.OwnRules != 0 ? own : ShownUniverse().Rule(), own);
        if (r.FieldSizeChoice >= 1 && r.FieldSizeChoice <= 4)
            view.SizeChoice = r.FieldSizeChoice;
        ShowViewState();
        if (r.LanguageCode == 1)
            Russian1Click();
        else if (r.LanguageCode == 2)
            English1Click();
    }
    if (Drawing.GridOff)
        Form1->CheckBox1->setChecked(false);
}

void TMainForm::SaveSettings()
{
    using namespace Life;
    TSettingsRecord &r = SettingsRecord;
    SetSettingsHeader(r);
    r.CellColor = static_cast<std::int32_t>(Drawing.CellColor);
    r.FieldColor = static_cast<std::int32_t>(Drawing.FieldColor);
    r.LineColor = static_cast<std::int32_t>(Drawing.LineColor);
    r.StatusBarHidden = view.StatusBarShown ? 0 : 1;
    r.ButtonsHidden = view.ButtonsShown ? 0 : 1;
    r.SpeedLevel = std::uint8_t(view.SpeedLevel + 1);
    r.FieldSizeChoice = std::uint8_t(view.SizeChoice);
    // The mode of the rule in force, and the rules dialog's rows: their
    // counts, and their letters beside the record.
    r.OwnRules = ShownUniverse().Rule().OwnRules ? 1 : 0;
    const TRule &rows = view.OwnRule;
    for (int i = 0; i < 9; ++i) {
        r.SurviveCounts[i] = (rows.SurviveMask() >> i) & 1u;
        r.BirthCounts[i] = (rows.BirthMask() >> i) & 1u;
    }
    r.ClientWidth = static_cast<std::uint16_t>(ClientWidth() & 0xFFFF);
    r.ClientHeight = static_cast<std::uint16_t>(ClientHeight() & 0xFFFF);
    r.CellSize = Drawing.CellSize;
    r.LanguageCode = static_cast<std::uint8_t>(Shell.Language & 0xFF);
    r.GridShown = Drawing.GridOff ? 0 : 1;

    // A failure is not reported: the program is closing.
    const auto bytes = EncodeSettings(r);
    WriteWholeFile(SettingsFilePath(), QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    const QString letters = LetterRulePath(SettingsFilePath());
    if (!rows.IsTotalistic())
        WriteWholeFile(letters, QByteArray::fromStdString(WriteRule(rows) + "\n"));
    else
        QFile::remove(letters);
}

void TMainForm::DefaultConfig1Click()
{
    using namespace Life;
    // The field and its size go back with one Undo, like a Clear.
    const TUndoStep step(TStepInRun::OwnStep);
    ApplyPalette(Drawing, StartPalette);
    // The view as at start, but for the language; the toggles lay the
    // window out anew.
    const TViewState start;
    if (view.StatusBarShown != start.StatusBarShown)
        StatusBar2Click();
    if (view.ButtonsShown != start.ButtonsShown)
        ControlButtons1Click();
    SetSpeedLevel(start.SpeedLevel);

    // Conway's rule, the rows showing it, the full window chosen.
    SetRule(TRule::Conway(), TRule::Conway());
    view.SizeChoice = start.SizeChoice;
    ShowViewState();

    const QSize screen = ScreenSize();
    Shell.ResizeGuard = true;
    SetOuterSize(screen.width(), OuterHeight());
    SetOuterSize(screen.width(), screen.height() - TaskbarAllowance);
    Shell.ResizeGuard = false;
    Drawing.CellSize = 10;
    SetUpField();
    ClearField();
}
