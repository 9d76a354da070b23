// SPDX-License-Identifier: GPL-3.0-or-later
// The command table, and what is built and shown from it: both menu sets,
// both popup menus, their connections, the command states and the check
// marks of the view state.
#include "ui/mainwindow/Commands.h"

#include "ui/mainwindow/Life.h"

#include "ui/dialogs/Rules.h"
#include "ui/dialogs/SetUp.h"
#include "ui/mainwindow/Windows.h"
#include "ui/program/ProgramState.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <vector>

namespace Life {

namespace {

using M = TMainForm;
using G = TCommandGroup;

// A row with the chained setters the table is written with.
struct Row : TCommandRow {
    // Each setter returns a changed copy and leaves the row it was called on alone, so a table
    // entry chains them on the temporary from Cmd, Sub or Sep; each sets a different field, so
    // their order in a chain makes no difference.
    Row Pic(Picture p) const { Row r = *this; r.Icon = p; return r; }
    // The key group becomes, through KeysOf, the shortcuts given to both language items of the
    // row.
    Row Key(TCommandKeys k) const { Row r = *this; r.Keys = k; return r; }
    // A row with a checker gets checkable items whose marks ShowChecks sets from the view state.
    Row Check(bool (*checked)(const TViewState &)) const { Row r = *this; r.Checked = checked; return r; }
    // The group picks the entry of the command states that enables or disables both items of the
    // row, and of any button in the same group.
    Row In(G group) const { Row r = *this; r.Group = group; return r; }
    Row New() const { Row r = *this; r.Added = true; return r; }
    // A hidden row's items are built, connected and given states like any other; they only start
    // invisible.
    Row Hide() const { Row r = *this; r.Hidden = true; return r; }
};

// A command; a null Russian handler means the English one serves both.
Row Cmd(int level, Row::Item en, Row::Item ru, const char *enText, const char *ruText, Row::Handler enHandler,
        Row::Handler ruHandler = nullptr)
{
    // Every field not set here keeps the value {} gives it; the chained setters change the rest
    // one at a time.
    Row r{};
    r.Level = level;
    r.English = en;
    r.Russian = ru;
    r.EnglishCaption = enText;
    r.RussianCaption = ruText;
    r.EnglishHandler = enHandler;
    // For example the Rotate clockwise row passes no Russian handler, so both its items call
    // Rotateclockwise1Click.
    r.RussianHandler = ruHandler ? ruHandler : enHandler;
    return r;
}

// A submenu row: it has no handler, so ConnectRows leaves its items unconnected, while BuildMenus
// makes a QMenu for each language, stores it through enMenu and ruMenu, and opens it as the parent
// of the following rows one level deeper.
Row Sub(int level, Row::Item en, Row::Item ru, const char *enText, const char *ruText, Row::Menu enMenu,
        Row::Menu ruMenu)
{
    Row r = Cmd(level, en, ru, enText, ruText, nullptr);
    r.EnglishMenu = enMenu;
    r.RussianMenu = ruMenu;
    return r;
}

// A separator: empty captions and no handler, and BuildMenus marks its actions as separators; it
// still fills two item members of the form.
Row Sep(int level, Row::Item en, Row::Item ru)
{
    Row r = Cmd(level, en, ru, "", "", nullptr);
    r.Separator = true;
    return r;
}

// One checker per speed level; the table ties Fastest to level 0 and Slowest to level 4, so the
// item whose level equals SpeedLevel is the one checked.
template <int Level>
bool SpeedIs(const TViewState &v) { return v.SpeedLevel == Level; }
bool StatusBarShown(const TViewState &v) { return v.StatusBarShown; }
bool ButtonsShown(const TViewState &v) { return v.ButtonsShown; }
// The two language checkers are complements, so exactly one of the Russian and English items
// carries a mark at a time.
bool English(const TViewState &v) { return v.English; }
bool Russian(const TViewState &v) { return !v.English; }

// The main menu in display order. Level is depth: 0 is an entry of the menu bar, and each Sub row
// takes the rows after it that are one level deeper, up to the next row at its own level or above.
// For example Speed (level 1) collects Fastest to Slower (level 2) and ends where Colors, again
// level 1, begins.
const std::vector<TCommandRow> MainMenu = {
    Sub(0, &M::File1, &M::N65, "&File", "&Файл", &M::File1Menu, &M::N65Menu),
    Cmd(1, &M::New1, &M::N66, "&New", "Созд&ать", &M::New1Click, &M::N66Click).Pic(Picture::New),
    Cmd(1, &M::Open1, &M::N67, "&Open...", "&Открыть...", &M::Open1Click, &M::N67Click).Pic(Picture::Open),
    Cmd(1, &M::Save2, &M::N68, "&Save...", "&Сохранить...", &M::Save2Click, &M::N68Click).Pic(Picture::Save).In(G::Saving),
    Sep(1, &M::N63, &M::N69),
    Cmd(1, &M::Exit2, &M::N70, " &Exit", " В&ыход", &M::Exit2Click, &M::N70Click).In(G::Exit),

    Sub(0, &M::Edit1, &M::N4, "&Edit", "&Правка", &M::Edit1Menu, &M::N4Menu),
    Cmd(1, &M::Drawingmode1, &M::N20, "Dra&wing mode", "Режим &рисования", &M::Drawingmode1Click, &M::N20Click)
        .Pic(Picture::DrawingMode).In(G::DrawingMode),
    Cmd(1, &M::Dotmode1, &M::N21, "D&ot mode", "&Точечный режим", &M::Dotmode1Click, &M::N21Click)
        .Pic(Picture::DotMode).In(G::DotMode),
    Cmd(1, &M::Erasemode1, &M::N24, "&Erase mode", "Режим у&даления", &M::Erasemode1Click, &M::N24Click)
        .Pic(Picture::EraseMode).In(G::EraseMode),
    Cmd(1, &M::Markingmode1, &M::N22, "&Marking mode", "Режим &выделения", &M::Markingmode1Click, &M::N22Click)
        .Pic(Picture::MarkingMode).In(G::MarkingMode),
    Sep(1, &M::N3, &M::N23),
    Cmd(1, &M::Delete1, &M::N25, "&Delete", " &Удалить", &M::Delete1Click, &M::N25Click).Key(TCommandKeys::Delete).In(G::Delete),
    Sep(1, &M::N76, &M::N78).New(),
    Cmd(1, &M::Undo1, &M::N79, "&Undo", "&Отменить", &M::Undo1Click, &M::N79Click).Key(TCommandKeys::Undo).In(G::Undo).New(),
    Cmd(1, &M::Redo1, &M::N80, "&Redo", "&Повторить", &M::Redo1Click, &M::N80Click).Key(TCommandKeys::Redo).In(G::Redo).New(),
    Sep(1, &M::N77, &M::N81).New(),
    Cmd(1, &M::CopyasRLE1, &M::N82, "&Copy as RLE", "&Копировать как RLE", &M::CopyasRLE1Click, &M::N82Click)
        .Key(TCommandKeys::Copy).New(),
    Cmd(1, &M::Pastepattern1, &M::N83, "&Paste pattern", "Вст&авить фигуру", &M::Pastepattern1Click, &M::N83Click)
        .Key(TCommandKeys::Paste).New(),
    Cmd(1, &M::Randomfill1, &M::N84, "Random &fill", "&Случайное заполнение", &M::Randomfill1Click, &M::N84Click).New(),
    Sep(1, &M::N97, &M::N99).New(),
    Cmd(1, &M::Rotateclockwise1, &M::N100, "Ro&tate clockwise", "Повернуть по &часовой стрелке",
        &M::Rotateclockwise1Click).Key(TCommandKeys::RotateClockwise).In(G::Next).New(),
    Cmd(1, &M::Rotateanticlockwise1, &M::N101, "Rotate &anticlockwise", "Повернуть прот&ив часовой стрелки",
        &M::Rotateanticlockwise1Click).Key(TCommandKeys::RotateAnticlockwise).In(G::Next).New(),
    Cmd(1, &M::Flipleftright1, &M::N102, "Flip &left-right", "Отразить сл&ева направо", &M::Flipleftright1Click)
        .Key(TCommandKeys::FlipLeftRight).In(G::Next).New(),
    Cmd(1, &M::Flipupdown1, &M::N103, "Flip up-dow&n", "Отразить сверху в&низ", &M::Flipupdown1Click)
        .Key(TCommandKeys::FlipUpDown).In(G::Next).New(),

    Sub(0, &M::Life1, &M::N6, "&Game", "&Игра", &M::Life1Menu, &M::N6Menu).In(G::MainMenus),
    Cmd(1, &M::Go1, &M::N7, "&Start", "&Начать", &M::Go1Click, &M::N7Click).Pic(Picture::Start).Key(TCommandKeys::StartStop).In(G::Start),
    Cmd(1, &M::Stop1, &M::N8, "S&top", "&Остановить", &M::Stop1Click, &M::N8Click).Pic(Picture::Stop).Key(TCommandKeys::StartStop).In(G::Stop),
    Cmd(1, &M::Next1, &M::N9, "&Next", "&След.шаг", &M::Next1Click, &M::N9Click).Pic(Picture::Next).Key(TCommandKeys::Next).In(G::Next),
    Cmd(1, &M::Custom1, &M::N10, " C&ustom...", " &Задать поколение...", &M::Custom1Click, &M::N10Click).In(G::Custom),
    Sep(1, &M::N1, &M::N11),
    Cmd(1, &M::Clear1, &M::N12, " C&lear", " Оч&истить", &M::Clear1Click, &M::N12Click).In(G::Clear),
    Cmd(1, &M::Copyfield1, &M::N71, "&Copy field", "&Копировать поле", &M::Copyfield1Click, &M::N71Click)
        .Pic(Picture::CopyField).In(G::Saving),
    Cmd(1, &M::PasteField1, &M::N72, "&Paste Field", "Вст&авить поле", &M::PasteField1Click, &M::N72Click)
        .Pic(Picture::PasteField),
    Sep(1, &M::N64, &M::N73),
    Cmd(1, &M::Putstandartconfig1, &M::N74, " P&ut standart config...", " Стандартные &фигуры...",
        &M::Putstandartconfig1Click, &M::N74Click),
    Sep(1, &M::N95, &M::N96).New(),
    Cmd(1, &M::Back1, &M::N98, "&Back", "Наза&д", &M::Back1Click).Key(TCommandKeys::Back).In(G::Back).New(),

    Sub(0, &M::Options1, &M::N13, "&Options", "&Настройки", &M::Options1Menu, &M::N13Menu).In(G::MainMenus),
    Sub(1, &M::Speed1, &M::N14, "&Speed", "&Скорость", &M::Speed1Menu, &M::N14Menu),
    Cmd(2, &M::Fastest1, &M::N34, "Fastest", "Самая быстрая", &M::Fastest1Click).Check(SpeedIs<0>),
    Cmd(2, &M::Fast1, &M::N35, "Fast", "Быстрее", &M::Fast1Click).Check(SpeedIs<1>),
    Cmd(2, &M::Medium1, &M::N36, "Medium", "Средняя", &M::Medium1Click).Check(SpeedIs<2>),
    Cmd(2, &M::Slow1, &M::N37, "Slow", "Медленней", &M::Slow1Click).Check(SpeedIs<3>),
    Cmd(2, &M::Slowest1, &M::N38, "Slowest", "Самая медленная", &M::Slowest1Click).Check(SpeedIs<4>),
    // One level a step, as the two speed buttons.
    Sep(2, &M::SpeedStepSep1, &M::SpeedStepSep2).New(),
    Cmd(2, &M::Faster1, &M::Faster2, "Faster", "На шаг быстрее", &M::BitBtn2Click).Key(TCommandKeys::Faster).New(),
    Cmd(2, &M::Slower1, &M::Slower2, "Slower", "На шаг медленнее", &M::BitBtn1Click).Key(TCommandKeys::Slower).New(),
    Sub(1, &M::ColorofCells1, &M::N15, "&Colors", "&Цвет", &M::ColorofCells1Menu, &M::N15Menu),
    Cmd(2, &M::ColorofCells3, &M::N39, "Color of cells ", "клеток", &M::ColorofCells1Click),
    Cmd(2, &M::ColorofField1, &M::N40, "Color of field", "поля", &M::ColorofField1Click),
    Cmd(2, &M::ColorofLines1, &M::N41, "Color of lines", "линий", &M::ColorofLines1Click),
    Sep(2, &M::N54, &M::N55),
    Sub(2, &M::Pallete1, &M::N56, "Palette", "Палитра", &M::Pallete1Menu, &M::N56Menu),
    Cmd(3, &M::Ocean1, &M::N57, "Ocean", "Океан", &M::Ocean1Click),
    Cmd(3, &M::Classic1, &M::N58, "Classic", "Классика", &M::Classic1Click),
    Cmd(3, &M::Pelio1, &M::Pelio2, "Pelio", "Стиль Pelio", &M::Pelio1Click),
    Cmd(3, &M::Sky1, &M::N59, "Sky", "Небесный", &M::Sky1Click),
    Cmd(3, &M::Blood1, &M::N60, "Blood", "Кровавый", &M::Blood1Click),
    Sub(1, &M::View1, &M::N16, "&View", "&Показывать", &M::View1Menu, &M::N16Menu).In(G::View),
    Cmd(2, &M::StatusBar2, &M::N42, "Status bar", "Строку состояния", &M::StatusBar2Click).Check(StatusBarShown),
    Cmd(2, &M::ControlButtons1, &M::N43, "Control buttons", "Кнопки управления", &M::ControlButtons1Click)
        .Check(ButtonsShown),
    Sub(1, &M::Language1, &M::N51, "&Language", "&Язык", &M::Language1Menu, &M::N51Menu),
    Cmd(2, &M::Russian1, &M::N52, "Russian", "Русский", &M::Russian1Click).Check(Russian),
    Cmd(2, &M::English1, &M::N53, "English", "Английский", &M::English1Click).Check(English),
    Cmd(1, &M::SetRules1, &M::N17, "Set &rules...", "&Установить правила...", &M::SetRules1Click),
    Cmd(1, &M::Field2, &M::N75, "&Field...", "&Настроить поле...", &M::Field2Click, &M::N75Click),
    Sep(1, &M::N5, &M::N18),
    Cmd(1, &M::DefaultConfig1, &M::N19, "&Default", "П&о умолчанию", &M::DefaultConfig1Click),
    Sep(1, &M::N85, &M::N86).New(),
    Cmd(1, &M::Ruleastext1, &M::N87, "Rule as te&xt...", "Правило &текстом...", &M::Ruleastext1Click, &M::N87Click).New(),
    Sep(1, &M::PatternInfoSep1, &M::PatternInfoSep2).New(),
    Cmd(1, &M::Patterninfo1, &M::Patterninfo2, "Pattern &info", "Сведения о &фигуре", &M::Patterninfo1Click)
        .Key(TCommandKeys::PatternInfo).New(),
    Cmd(1, &M::Identify1, &M::Identify2, "Id&entify", "Опо&знать фигуру", &M::Identify1Click)
        .Key(TCommandKeys::Identify).New(),
    // "Zoom i&n" and "Fi&t pattern": i and F already open Pattern info and
    // Field..., and a letter reaches one item only.
    Sep(1, &M::UniverseSep1, &M::UniverseSep2).New(),
    Cmd(1, &M::Universe1, &M::Universe2, "&Universe...", "&Вселенная...", &M::Universe1Click).In(G::Universe).New(),
    Cmd(1, &M::Zoomin1, &M::Zoomin2, "Zoom i&n", "&Крупнее", &M::Zoomin1Click)
        .Key(TCommandKeys::ZoomIn).In(G::UniverseView).New(),
    Cmd(1, &M::Zoomout1, &M::Zoomout2, "Zoom &out", "&Мельче", &M::Zoomout1Click)
        .Key(TCommandKeys::ZoomOut).In(G::UniverseView).New(),
    Cmd(1, &M::Fitpattern1, &M::Fitpattern2, "Fi&t pattern", "По &размеру фигуры", &M::Fitpattern1Click)
        .Key(TCommandKeys::FitPattern).In(G::UniverseView).New(),
    Cmd(1, &M::Middle1, &M::Middle2, "&Middle", "Середин&а", &M::Middle1Click)
        .Key(TCommandKeys::Middle).In(G::UniverseView).New(),

    Sub(0, &M::Help1, &M::N30, "&Help", "&Справка", &M::Help1Menu, &M::N30Menu).In(G::MainMenus),
    Cmd(1, &M::Helpcontents1, &M::N33, "&Help contents", "&Вызов справки...", &M::Helpcontents1Click, &M::Help2Click)
        .Pic(Picture::Help),
    Sep(1, &M::N2, &M::N32),
    Cmd(1, &M::About1, &M::N31, " &About...", " &О программе...", &M::About1Click),

    // Shown on the menu bar during a run while the control strip is hidden.
    Cmd(0, &M::StopProcess1, &M::N61, "Stop Process", "&Остановить", &M::StopProcess1Click).Hide(),
};

// The popup menu's rows. BuildMenus gets PopupMenu1 and PopupMenu2 as roots, so level 0 here means
// an item of the popup itself, and Configuration is its one submenu. Several rows name the main
// menu's handlers, so such a popup item and its main menu twin run the same code.
const std::vector<TCommandRow> PopupMenu = {
    Cmd(0, &M::StartProcess1, &M::N44, "Start Process", "Начать развитие", &M::StartProcess1Click, &M::N44Click).In(G::Start),
    Cmd(0, &M::ClearField2, &M::N45, "Clear Field", "Очистить поле", &M::ClearField2Click, &M::N45Click).In(G::Clear),
    Cmd(0, &M::Zoom1, &M::N62, "Zoom", "Увеличить участок", &M::Zoom1Click),
    Cmd(0, &M::Refresh1, &M::N46, "Refresh", "Обновить экран", &M::Refresh1Click),
    Sub(0, &M::Save1, &M::N47, "Configuration", "Конфигурация", &M::Save1Menu, &M::N47Menu),
    Cmd(1, &M::SaveConfig1, &M::N48, "Save Config", "Сохранить", &M::SaveConfig2Click).In(G::Saving),
    Cmd(1, &M::LoadConfig1, &M::N49, "LoadConfig", "Загрузить", &M::LoadConfig2Click),
    Cmd(0, &M::PutStandartConfiguration1, &M::N50, "Put Standard Configuration", "Стандартные конфигурации",
        &M::PutStandartConfiguration1Click),
    Sep(0, &M::N88, &M::N89).New(),
    Cmd(0, &M::Undo2, &M::N90, "Undo", "Отменить", &M::Undo1Click, &M::N79Click).In(G::Undo).New(),
    Cmd(0, &M::Redo2, &M::N91, "Redo", "Повторить", &M::Redo1Click, &M::N80Click).In(G::Redo).New(),
    Cmd(0, &M::CopyasRLE2, &M::N92, "Copy as RLE", "Копировать как RLE", &M::CopyasRLE1Click, &M::N82Click).New(),
    Cmd(0, &M::Pastepattern2, &M::N93, "Paste Pattern", "Вставить фигуру", &M::Pastepattern1Click, &M::N83Click).New(),
    Cmd(0, &M::Randomfill2, &M::N94, "Random Fill", "Случайное заполнение", &M::Randomfill1Click, &M::N84Click).New(),
    Sep(0, &M::N104, &M::N105).New(),
    Cmd(0, &M::Back2, &M::N106, "Back", "Назад", &M::Back1Click).In(G::Back).New(),
};

// The control strip: each button's clicked signal calls its handler, and its group enables it like
// the menu items of that group. BitBtn1 and BitBtn2 have group None, so ShowCommandStates passes
// them over and ShowViewState enables them from the speed level instead.
const TButtonRow Buttons[] = {
    {&M::MainButton1, &M::MainButton1Click, G::Start},
    {&M::MainButton2, &M::MainButton2Click, G::Stop},
    {&M::MainButton3, &M::MainButton3Click, G::Clear},
    {&M::MainButton4, &M::MainButton4Click, G::Custom},
    {&M::MainButton5, &M::MainButton5Click, G::Next},
    {&M::MainButton6, &M::MainButton6Click, G::Exit},
    {&M::BitBtn1, &M::BitBtn1Click, G::None},
    {&M::BitBtn2, &M::BitBtn2Click, G::None},
};

// Maps a key group to the shortcuts both language items receive; None gives an empty list, which
// leaves an item with no shortcut.
QList<QKeySequence> KeysOf(TCommandKeys keys)
{
    switch (keys) {
    case TCommandKeys::Undo: return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    // Redo answers to two sequences; setShortcuts takes the whole list, and the first one is the
    // primary shortcut a menu displays.
    case TCommandKeys::Redo: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    case TCommandKeys::Copy: return {QKeySequence(Qt::CTRL | Qt::Key_C)};
    case TCommandKeys::Paste: return {QKeySequence(Qt::CTRL | Qt::Key_V)};
    case TCommandKeys::PatternInfo: return {QKeySequence(Qt::CTRL | Qt::Key_I)};
    // Return and the keypad's Enter both; the Start and Stop rows carry this same pair.
    case TCommandKeys::StartStop: return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    case TCommandKeys::Next: return {QKeySequence(Qt::Key_Space)};
    case TCommandKeys::Delete: return {QKeySequence(Qt::Key_Delete)};
    case TCommandKeys::Back: return {QKeySequence(Qt::Key_Backspace)};
    case TCommandKeys::RotateClockwise: return {QKeySequence(Qt::Key_Greater)};
    case TCommandKeys::RotateAnticlockwise: return {QKeySequence(Qt::Key_Less)};
    case TCommandKeys::FlipLeftRight: return {QKeySequence(Qt::Key_X)};
    case TCommandKeys::FlipUpDown: return {QKeySequence(Qt::Key_Y)};
    case TCommandKeys::ZoomIn: return {QKeySequence(Qt::Key_BracketRight)};
    case TCommandKeys::ZoomOut: return {QKeySequence(Qt::Key_BracketLeft)};
    case TCommandKeys::FitPattern: return {QKeySequence(Qt::Key_F)};
    case TCommandKeys::Middle: return {QKeySequence(Qt::Key_M)};
    case TCommandKeys::Faster: return {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)};
    case TCommandKeys::Slower: return {QKeySequence(Qt::Key_Minus)};
    case TCommandKeys::Identify: return {QKeySequence(Qt::Key_F6)};
    case TCommandKeys::None: break;
    }
    // Reached for None and for any value the switch does not list.
    return {};
}

} // namespace

// The tables are static, so these spans stay valid for the life of the program; the menu builders
// and the state updates below all walk the tables through them.
std::span<const TCommandRow> MainMenuCommands() { return MainMenu; }
std::span<const TCommandRow> PopupMenuCommands() { return PopupMenu; }
std::span<const TButtonRow> ButtonCommands() { return Buttons; }

} // namespace Life

using namespace Life;

namespace {

// Builds the rows' items of both languages under the two roots (null: the
// menu bar, whose entries go to the two lists).
void BuildMenus(TMainForm *form, std::span<const TCommandRow> rows, QMenu *englishRoot, QMenu *russianRoot,
                QList<QAction *> *englishBar, QList<QAction *> *russianBar)
{
    // The menus rows are currently added to, one pair per level; the first pair holds the roots,
    // null for the menu bar.
    struct Open {
        QMenu *english, *russian;
    };
    std::vector<Open> open{{englishRoot, russianRoot}};
    for (const TCommandRow &row : rows) {
        // Trimming to Level + 1 entries drops the submenus of deeper rows once a row comes back
        // up: after Palette's colours at level 3, View at level 1 cuts the stack to two entries,
        // so it lands in Options. A row may be at most one level deeper than the menus open; a
        // deeper jump would add a pair of null menus.
        open.resize(std::size_t(row.Level) + 1);
        // Builds one language's item of the row from that language's caption and members; it runs
        // for English, then Russian.
        const auto make = [&](bool english) {
            const QString caption = QString::fromUtf8(english ? row.EnglishCaption : row.RussianCaption);
            QAction *a;
            // A submenu row's item is the QMenu's own menu action, so adding it to a parent shows
            // the submenu there; the QMenu itself goes into the form member the row names.
            if (row.EnglishMenu) {
                auto *menu = new QMenu(caption, form);
                form->*(english ? row.EnglishMenu : row.RussianMenu) = menu;
                a = menu->menuAction();
            } else {
                a = new QAction(caption, form);
                a->setSeparator(row.Separator);
            }
            // Icons and shortcuts go on both languages' items alike, so switching languages keeps
            // them.
            if (row.Icon)
                a->setIcon(CommandPicture(*row.Icon));
            a->setShortcuts(KeysOf(row.Keys));
            // Checkable only with a checker; the mark itself comes later from ShowChecks.
            a->setCheckable(row.Checked != nullptr);
            // Hidden rows are added to their parent like any other row; only their visibility
            // differs.
            a->setVisible(!row.Hidden);
            // The innermost open menu of this language receives the item; only level 0 of the main
            // menu has none, and its entries go to the bar list, which ShowViewState later puts on
            // the menu bar.
            if (QMenu *parent = english ? open.back().english : open.back().russian)
                parent->addAction(a);
            else
                (english ? englishBar : russianBar)->append(a);
            // The action goes into the form member the row names, which ConnectRows, ShowStates
            // and ShowChecks later reach through the same pointer to member.
            form->*(english ? row.English : row.Russian) = a;
        };
        make(true);
        make(false);
        // Once both items exist, a submenu row's pair is pushed so the deeper rows that follow
        // land inside it; the resize above leaves the stack at Level + 1 entries, so the new pair
        // sits at index Level + 1.
        if (row.EnglishMenu)
            open.push_back({form->*row.EnglishMenu, form->*row.RussianMenu});
    }
}

// Connects both language items of each row with a handler to their own handlers; Sub and Sep rows
// have none and get no connection. It reads the items BuildMenus made.
void ConnectRows(TMainForm *form, std::span<const TCommandRow> rows)
{
    // Check marks belong to the view state: an item's own toggle on a click
    // is undone first, so a handler sees the mark as it was before the
    // click, and ShowViewState sets it.
    const auto on = [form](QAction *a, TCommandRow::Handler handler) {
        // The form is the connection's context, so the connection ends with the form; the action
        // is captured to read its own check state.
        QObject::connect(a, &QAction::triggered, form, [form, a, handler] {
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            (form->*handler)();
        });
    };
    for (const TCommandRow &row : rows)
        if (row.EnglishHandler) {
            on(form->*row.English, row.EnglishHandler);
            on(form->*row.Russian, row.RussianHandler);
        }
}

// Enables or disables both language items of each row from its group's state. A group of None, or
// one for which StateOf gives no value, leaves the items as they are, so a states value can change
// some groups and keep the rest.
void ShowStates(TMainForm *form, std::span<const TCommandRow> rows, const TCommandStates &states)
{
    for (const TCommandRow &row : rows)
        if (const std::optional<bool> on = StateOf(states, row.Group); row.Group != TCommandGroup::None && on) {
            (form->*row.English)->setEnabled(*on);
            (form->*row.Russian)->setEnabled(*on);
        }
}

// Sets the marks of both language items from the row's checker, so the set not installed shows the
// same marks once the language changes.
void ShowChecks(TMainForm *form, std::span<const TCommandRow> rows, const TViewState &view)
{
    for (const TCommandRow &row : rows)
        if (row.Checked) {
            (form->*row.English)->setChecked(row.Checked(view));
            (form->*row.Russian)->setChecked(row.Checked(view));
        }
}

} // namespace

// Builds both menu sets and both popup menus, as actions owned by the form; ConnectHandlers,
// ShowCommandStates and ShowViewState dereference the members this fills, so it must run before
// them.
void TMainForm::CreateMenus()
{
    // Null roots send the level-0 rows to MainMenu1 and MainMenu2 rather than to a menu; nothing
    // reaches the menu bar until ShowViewState installs one list.
    BuildMenus(this, MainMenuCommands(), nullptr, nullptr, &MainMenu1, &MainMenu2);
    // F1 opens the help's contents in either language: the Russian menu's
    // help item opens its topic finder instead, so the key is the window's
    // own rather than an item's.
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &TMainForm::Helpcontents1Click);
    // The popup roots must exist before building, since the popup table's level-0 rows are added
    // to them directly; no bar lists are passed, as no popup row meets a null parent.
    PopupMenu1 = new QMenu(this);
    PopupMenu2 = new QMenu(this);
    BuildMenus(this, PopupMenuCommands(), PopupMenu1, PopupMenu2, nullptr, nullptr);
}

// Reads the item members CreateMenus fills, so it runs after it. Menu rows are connected through
// ConnectRows, buttons directly from their table.
void TMainForm::ConnectHandlers()
{
    ConnectRows(this, MainMenuCommands());
    ConnectRows(this, PopupMenuCommands());
    // The handler pointer is copied into the lambda, and the clicked signal's checked argument is
    // dropped.
    for (const TButtonRow &b : ButtonCommands())
        connect(this->*b.Button, &QPushButton::clicked, this, [this, handler = b.Handler] { (this->*handler)(); });
}

// Applies one set of command states to the rows of both menus and to the buttons through the same
// groups, so an item and a button of one group get the same state.
void TMainForm::ShowCommandStates(const TCommandStates &states)
{
    ShowStates(this, MainMenuCommands(), states);
    ShowStates(this, PopupMenuCommands(), states);
    // Buttons with group None, the two speed buttons, are passed over here; ShowViewState enables
    // them.
    for (const TButtonRow &b : ButtonCommands())
        if (const std::optional<bool> on = StateOf(states, b.Group); b.Group != TCommandGroup::None && on)
            (this->*b.Button)->setEnabled(*on);
}

// Brings the marks, the installed menu set, the speed controls and the size choice into line with
// the view state; it is called after a change to view.
void TMainForm::ShowViewState()
{
    // Only the main menu has checkers; no popup row sets one.
    ShowChecks(this, MainMenuCommands(), view);
    const QList<QAction *> &installed = view.English ? MainMenu1 : MainMenu2;
    // The bar's entries are replaced only when the installed language set differs, so repeated
    // calls leave the bar untouched.
    if (menuBar()->actions() != installed) {
        menuBar()->clear();
        menuBar()->addActions(installed);
    }
    // BitBtn2 steps faster and BitBtn1 slower, as the Faster and Slower rows' handlers show; level
    // 0 is Fastest, so at 0 Faster is off, and at SpeedLevelCount - 1 Slower is off.
    BitBtn2->setEnabled(view.SpeedLevel != 0);
    BitBtn1->setEnabled(view.SpeedLevel != SpeedLevelCount - 1);
    // The Faster and Slower items of both languages copy the buttons' state, so their keys and
    // menu items stop at the same ends as the buttons.
    for (QAction *faster : {Faster1, Faster2})
        faster->setEnabled(BitBtn2->isEnabled());
    for (QAction *slower : {Slower1, Slower2})
        slower->setEnabled(BitBtn1->isEnabled());
    // The dialogs are made after the main window. What they show comes back
    // unchanged through their signals.
    if (Life::Form1)
        Life::Form1->ShowSizeChoice(view.SizeChoice);
}

// Takes a field size choice from 1 to 4; any other value, such as 0 or 5, returns with the view
// and the dialog unchanged.
void TMainForm::SetSizeChoice(int choice)
{
    if (choice < 1 || choice > 4)
        return;
    // Stored before ShowViewState, which passes the new choice on to Form1 when that dialog
    // exists.
    view.SizeChoice = choice;
    ShowViewState();
}
