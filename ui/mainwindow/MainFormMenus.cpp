// Both menu sets and both popup menus, built once and kept for the whole
// run; the language switch only changes which set is on the menu bar.
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/MainFormPictures.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

namespace {

using Life::Picture;

// Helpers that create every action and menu with the form as owner, so each one lives as long as
// the window. Each item is appended to the end of its menu, so the order of calls in CreateMenus
// is the order on screen.
struct Builder {
    // The Qt parent of every action and menu made here; the pointers stored in the form's fields
    // stay valid until the form is deleted.
    TMainForm *form;

    // The base case that the other overloads build on. It makes the action, appends it to the menu
    // and returns it so the caller can keep it in a field for ConnectHandlers.
    QAction *Item(QMenu *menu, const QString &text) const
    {
        auto *a = new QAction(text, form);
        menu->addAction(a);
        return a;
    }
    // Adds the icon for a command from CommandPicture. The English and Russian items for the same
    // command pass the same Picture, so both sets show the same icons.
    QAction *Item(QMenu *menu, const QString &text, Picture picture) const
    {
        QAction *a = Item(menu, text);
        a->setIcon(Life::CommandPicture(picture));
        return a;
    }
    // Sets every sequence in the list on the action. With more than one, as for redo, the first is
    // the one a menu displays and all of them trigger the item.
    QAction *Item(QMenu *menu, const QString &text, const QList<QKeySequence> &keys) const
    {
        QAction *a = Item(menu, text);
        a->setShortcuts(keys);
        return a;
    }
    // The initial mark given here is only the starting state. These items are not placed in a
    // QActionGroup, so keeping one mark per group is left to the handlers.
    QAction *Check(QMenu *menu, const QString &text, bool checked) const
    {
        QAction *a = Item(menu, text);
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    }
    // A separator made as its own action rather than through QMenu::addSeparator, so that it has
    // an owner and can be kept in a field like N63 or N76.
    QAction *Separator(QMenu *menu) const
    {
        auto *a = new QAction(form);
        a->setSeparator(true);
        menu->addAction(a);
        return a;
    }
    // A submenu; entry becomes the item that carries it. parent may be null
    // for the menu bar's entries.
    QMenu *Sub(QMenu *parent, QAction *&entry, const QString &title) const
    {
        // Every submenu is owned by the form, nested ones too. Nesting comes only from adding its
        // menuAction to the parent.
        auto *m = new QMenu(title, form);
        // The action that stands for the submenu in its parent. For a top-level entry it is the
        // value that goes into MainMenu1 or MainMenu2.
        entry = m->menuAction();
        // With a null parent the entry is added nowhere here. It reaches the menu bar only through
        // the list of entries that is installed.
        if (parent)
            parent->addAction(entry);
        return m;
    }
};

// Decodes the literal as UTF-8, so the Cyrillic captions of the Russian set become correct
// QStrings.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

// Builds the English bar set, then the commands appended to it, then the Russian set the same way,
// then the two popups. ConnectHandlers reads the fields filled here, so it must run after this.
void TMainForm::CreateMenus()
{
    // Holds only the form pointer, so copying or using it as const costs nothing.
    const Builder b{this};

    // English main menu.
    File1Menu = b.Sub(nullptr, File1, U("&File"));
    New1 = b.Item(File1Menu, U("&New"), Picture::New);
    Open1 = b.Item(File1Menu, U("&Open..."), Picture::Open);
    Save2 = b.Item(File1Menu, U("&Save..."), Picture::Save);
    N63 = b.Separator(File1Menu);
    Exit2 = b.Item(File1Menu, U(" &Exit"));

    Edit1Menu = b.Sub(nullptr, Edit1, U("&Edit"));
    Drawingmode1 = b.Item(Edit1Menu, U("Dra&wing mode"), Picture::DrawingMode);
    Dotmode1 = b.Item(Edit1Menu, U("D&ot mode"), Picture::DotMode);
    Erasemode1 = b.Item(Edit1Menu, U("&Erase mode"), Picture::EraseMode);
    Markingmode1 = b.Item(Edit1Menu, U("&Marking mode"), Picture::MarkingMode);
    N3 = b.Separator(Edit1Menu);
    Delete1 = b.Item(Edit1Menu, U("&Delete"));

    Life1Menu = b.Sub(nullptr, Life1, U("&Game"));
    Go1 = b.Item(Life1Menu, U("&Start"), Picture::Start);
    Stop1 = b.Item(Life1Menu, U("S&top"), Picture::Stop);
    Next1 = b.Item(Life1Menu, U("&Next"), Picture::Next);
    Custom1 = b.Item(Life1Menu, U(" C&ustom..."));
    N1 = b.Separator(Life1Menu);
    Clear1 = b.Item(Life1Menu, U(" C&lear"));
    Copyfield1 = b.Item(Life1Menu, U("&Copy field"), Picture::CopyField);
    PasteField1 = b.Item(Life1Menu, U("&Paste Field"), Picture::PasteField);
    N64 = b.Separator(Life1Menu);
    Putstandartconfig1 = b.Item(Life1Menu, U(" P&ut standart config..."));

    Options1Menu = b.Sub(nullptr, Options1, U("&Options"));
    Speed1Menu = b.Sub(Options1Menu, Speed1, U("&Speed"));
    // Medium starts checked in both sets. The five speeds are separate checkable items.
    Fastest1 = b.Check(Speed1Menu, U("Fastest"), false);
    Fast1 = b.Check(Speed1Menu, U("Fast"), false);
    Medium1 = b.Check(Speed1Menu, U("Medium"), true);
    Slow1 = b.Check(Speed1Menu, U("Slow"), false);
    Slowest1 = b.Check(Speed1Menu, U("Slowest"), false);
    ColorofCells1Menu = b.Sub(Options1Menu, ColorofCells1, U("&Colors"));
    ColorofCells3 = b.Item(ColorofCells1Menu, U("Color of cells "));
    ColorofField1 = b.Item(ColorofCells1Menu, U("Color of field"));
    ColorofLines1 = b.Item(ColorofCells1Menu, U("Color of lines"));
    N54 = b.Separator(ColorofCells1Menu);
    Pallete1Menu = b.Sub(ColorofCells1Menu, Pallete1, U("Palette"));
    Ocean1 = b.Item(Pallete1Menu, U("Ocean"));
    Classic1 = b.Item(Pallete1Menu, U("Classic"));
    Pelio1 = b.Item(Pallete1Menu, U("Pelio"));
    Sky1 = b.Item(Pallete1Menu, U("Sky"));
    Blood1 = b.Item(Pallete1Menu, U("Blood"));
    View1Menu = b.Sub(Options1Menu, View1, U("&View"));
    StatusBar2 = b.Check(View1Menu, U("Status bar"), true);
    ControlButtons1 = b.Check(View1Menu, U("Control buttons"), true);
    Language1Menu = b.Sub(Options1Menu, Language1, U("&Language"));
    Russian1 = b.Check(Language1Menu, U("Russian"), false);
    // English starts checked, and the Russian set copies the same initial marks for its language
    // items.
    English1 = b.Check(Language1Menu, U("English"), true);
    SetRules1 = b.Item(Options1Menu, U("Set &rules..."));
    Field2 = b.Item(Options1Menu, U("&Field..."));
    N5 = b.Separator(Options1Menu);
    DefaultConfig1 = b.Item(Options1Menu, U("&Default"));

    Help1Menu = b.Sub(nullptr, Help1, U("&Help"));
    Helpcontents1 = b.Item(Help1Menu, U("&Help contents"), Picture::Help);
    N2 = b.Separator(Help1Menu);
    About1 = b.Item(Help1Menu, U(" &About..."));

    // Commands added to the design's menus; only the installed set's keys act.
    const QList<QKeySequence> undoKeys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    // Both Ctrl+Shift+Z and Ctrl+Y trigger redo. The same lists are given to the Russian items
    // below.
    const QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    const QList<QKeySequence> copyKeys{QKeySequence(Qt::CTRL | Qt::Key_C)};
    const QList<QKeySequence> pasteKeys{QKeySequence(Qt::CTRL | Qt::Key_V)};
    // These are appended after Delete, so Undo, Redo and the RLE commands come last in the Edit
    // menu. Rule as text likewise comes after Default in Options.
    N76 = b.Separator(Edit1Menu);
    Undo1 = b.Item(Edit1Menu, U("&Undo"), undoKeys);
    Redo1 = b.Item(Edit1Menu, U("&Redo"), redoKeys);
    N77 = b.Separator(Edit1Menu);
    CopyasRLE1 = b.Item(Edit1Menu, U("&Copy as RLE"), copyKeys);
    Pastepattern1 = b.Item(Edit1Menu, U("&Paste pattern"), pasteKeys);
    Randomfill1 = b.Item(Edit1Menu, U("&Random fill"));
    N85 = b.Separator(Options1Menu);
    Ruleastext1 = b.Item(Options1Menu, U("Rule as te&xt..."));

    // A bare hidden action with no menu of its own. It is the sixth entry of the bar list and is
    // shown only when something makes it visible.
    StopProcess1 = new QAction(U("Stop Process"), this);
    StopProcess1->setVisible(false);

    // The order of this list is the left-to-right order of the English menu bar when this set is
    // installed.
    MainMenu1 = {File1, Edit1, Life1, Options1, Help1, StopProcess1};

    // Russian main menu.
    N65Menu = b.Sub(nullptr, N65, U("&Файл"));
    N66 = b.Item(N65Menu, U("Созд&ать"), Picture::New);
    N67 = b.Item(N65Menu, U("&Открыть..."), Picture::Open);
    N68 = b.Item(N65Menu, U("&Сохранить..."), Picture::Save);
    N69 = b.Separator(N65Menu);
    N70 = b.Item(N65Menu, U(" В&ыход"));

    N4Menu = b.Sub(nullptr, N4, U("&Правка"));
    N20 = b.Item(N4Menu, U("Режим &рисования"), Picture::DrawingMode);
    N21 = b.Item(N4Menu, U("&Точечный режим"), Picture::DotMode);
    N24 = b.Item(N4Menu, U("Режим у&даления"), Picture::EraseMode);
    N22 = b.Item(N4Menu, U("Режим &выделения"), Picture::MarkingMode);
    N23 = b.Separator(N4Menu);
    N25 = b.Item(N4Menu, U(" &Удалить"));

    N6Menu = b.Sub(nullptr, N6, U("&Игра"));
    N7 = b.Item(N6Menu, U("&Начать"), Picture::Start);
    N8 = b.Item(N6Menu, U("&Остановить"), Picture::Stop);
    N9 = b.Item(N6Menu, U("&След.шаг"), Picture::Next);
    N10 = b.Item(N6Menu, U(" &Задать поколение..."));
    N11 = b.Separator(N6Menu);
    N12 = b.Item(N6Menu, U(" Оч&истить"));
    N71 = b.Item(N6Menu, U("&Копировать поле"), Picture::CopyField);
    N72 = b.Item(N6Menu, U("Вст&авить поле"), Picture::PasteField);
    N73 = b.Separator(N6Menu);
    N74 = b.Item(N6Menu, U(" Стандартные &фигуры..."));

    N13Menu = b.Sub(nullptr, N13, U("&Настройки"));
    N14Menu = b.Sub(N13Menu, N14, U("&Скорость"));
    N34 = b.Check(N14Menu, U("Самая быстрая"), false);
    N35 = b.Check(N14Menu, U("Быстрее"), false);
    N36 = b.Check(N14Menu, U("Средняя"), true);
    N37 = b.Check(N14Menu, U("Медленней"), false);
    N38 = b.Check(N14Menu, U("Самая медленная"), false);
    N15Menu = b.Sub(N13Menu, N15, U("&Цвет"));
    N39 = b.Item(N15Menu, U("клеток"));
    N40 = b.Item(N15Menu, U("поля"));
    N41 = b.Item(N15Menu, U("линий"));
    N55 = b.Separator(N15Menu);
    N56Menu = b.Sub(N15Menu, N56, U("Палитра"));
    N57 = b.Item(N56Menu, U("Океан"));
    N58 = b.Item(N56Menu, U("Классика"));
    Pelio2 = b.Item(N56Menu, U("Стиль Pelio"));
    N59 = b.Item(N56Menu, U("Небесный"));
    N60 = b.Item(N56Menu, U("Кровавый"));
    N16Menu = b.Sub(N13Menu, N16, U("&Показывать"));
    N42 = b.Check(N16Menu, U("Строку состояния"), true);
    N43 = b.Check(N16Menu, U("Кнопки управления"), true);
    N51Menu = b.Sub(N13Menu, N51, U("&Язык"));
    N52 = b.Check(N51Menu, U("Русский"), false);
    N53 = b.Check(N51Menu, U("Английский"), true);
    N17 = b.Item(N13Menu, U("&Установить правила..."));
    N75 = b.Item(N13Menu, U("&Настроить поле..."));
    N18 = b.Separator(N13Menu);
    N19 = b.Item(N13Menu, U("П&о умолчанию"));

    N30Menu = b.Sub(nullptr, N30, U("&Справка"));
    N33 = b.Item(N30Menu, U("&Вызов справки..."), Picture::Help);
    N32 = b.Separator(N30Menu);
    N31 = b.Item(N30Menu, U(" &О программе..."));

    // The Russian counterparts of the appended commands, in the same places relative to the
    // design's items as in the English set.
    N78 = b.Separator(N4Menu);
    N79 = b.Item(N4Menu, U("&Отменить"), undoKeys);
    N80 = b.Item(N4Menu, U("&Повторить"), redoKeys);
    N81 = b.Separator(N4Menu);
    N82 = b.Item(N4Menu, U("&Копировать как RLE"), copyKeys);
    N83 = b.Item(N4Menu, U("Вст&авить фигуру"), pasteKeys);
    N84 = b.Item(N4Menu, U("&Случайное заполнение"));
    N86 = b.Separator(N13Menu);
    N87 = b.Item(N13Menu, U("Правило &текстом..."));

    // The hidden Russian counterpart of StopProcess1, bound to the same handler.
    N61 = new QAction(U("&Остановить"), this);
    N61->setVisible(false);

    // The Russian bar entries in the same order as MainMenu1.
    MainMenu2 = {N65, N4, N6, N13, N30, N61};

    // Popup menus.
    PopupMenu1 = new QMenu(this);
    StartProcess1 = b.Item(PopupMenu1, U("Start Process"));
    ClearField2 = b.Item(PopupMenu1, U("Clear Field"));
    Zoom1 = b.Item(PopupMenu1, U("Zoom"));
    Refresh1 = b.Item(PopupMenu1, U("Refresh"));
    Save1Menu = b.Sub(PopupMenu1, Save1, U("Configuration"));
    SaveConfig1 = b.Item(Save1Menu, U("Save Config"));
    LoadConfig1 = b.Item(Save1Menu, U("LoadConfig"));
    PutStandartConfiguration1 = b.Item(PopupMenu1, U("Put Standard Configuration"));
    N88 = b.Separator(PopupMenu1);
    // Carries no keys, so Ctrl+Z stays with the menu-bar Undo items alone.
    Undo2 = b.Item(PopupMenu1, U("Undo"));
    Redo2 = b.Item(PopupMenu1, U("Redo"));
    CopyasRLE2 = b.Item(PopupMenu1, U("Copy as RLE"));
    Pastepattern2 = b.Item(PopupMenu1, U("Paste Pattern"));
    Randomfill2 = b.Item(PopupMenu1, U("Random Fill"));

    PopupMenu2 = new QMenu(this);
    N44 = b.Item(PopupMenu2, U("Начать развитие"));
    N45 = b.Item(PopupMenu2, U("Очистить поле"));
    N62 = b.Item(PopupMenu2, U("Увеличить участок"));
    N46 = b.Item(PopupMenu2, U("Обновить экран"));
    N47Menu = b.Sub(PopupMenu2, N47, U("Конфигурация"));
    N48 = b.Item(N47Menu, U("Сохранить"));
    N49 = b.Item(N47Menu, U("Загрузить"));
    N50 = b.Item(PopupMenu2, U("Стандартные конфигурации"));
    N89 = b.Separator(PopupMenu2);
    N90 = b.Item(PopupMenu2, U("Отменить"));
    N91 = b.Item(PopupMenu2, U("Повторить"));
    N92 = b.Item(PopupMenu2, U("Копировать как RLE"));
    N93 = b.Item(PopupMenu2, U("Вставить фигуру"));
    N94 = b.Item(PopupMenu2, U("Случайное заполнение"));

}

// Binds each action's triggered signal and each button's clicked signal to a member handler. The
// bar items, popup items and buttons of both languages all go through the same two lambdas.
void TMainForm::ConnectHandlers()
{
    // Check marks belong to the handlers: an item's own toggle on a click is
    // undone first, so a handler sees the mark as it was before the click.
    auto on = [this](QAction *a, void (TMainForm::*handler)()) {
        // Qt flips a checkable action before triggered is emitted, and the lambda flips it back.
        // Example: Medium is checked and is clicked, Qt unchecks it, the lambda checks it again,
        // and Medium1Click sees it checked as before.
        connect(a, &QAction::triggered, this, [this, a, handler] {
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    // Buttons get no mark handling. The bool that clicked carries is dropped, since the handlers
    // take no arguments.
    auto onButton = [this](QPushButton *button, void (TMainForm::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };

    on(New1, &TMainForm::New1Click);
    on(N66, &TMainForm::N66Click);
    on(Open1, &TMainForm::Open1Click);
    on(N67, &TMainForm::N67Click);
    on(Save2, &TMainForm::Save2Click);
    on(N68, &TMainForm::N68Click);
    on(Exit2, &TMainForm::Exit2Click);
    on(N70, &TMainForm::N70Click);

    on(Drawingmode1, &TMainForm::Drawingmode1Click);
    on(N20, &TMainForm::N20Click);
    on(Dotmode1, &TMainForm::Dotmode1Click);
    on(N21, &TMainForm::N21Click);
    on(Erasemode1, &TMainForm::Erasemode1Click);
    on(N24, &TMainForm::N24Click);
    on(Markingmode1, &TMainForm::Markingmode1Click);
    on(N22, &TMainForm::N22Click);
    on(Delete1, &TMainForm::Delete1Click);
    on(N25, &TMainForm::N25Click);

    on(Go1, &TMainForm::Go1Click);
    on(N7, &TMainForm::N7Click);
    on(Stop1, &TMainForm::Stop1Click);
    on(N8, &TMainForm::N8Click);
    on(Next1, &TMainForm::Next1Click);
    on(N9, &TMainForm::N9Click);
    on(Custom1, &TMainForm::Custom1Click);
    on(N10, &TMainForm::N10Click);
    on(Clear1, &TMainForm::Clear1Click);
    on(N12, &TMainForm::N12Click);
    on(Copyfield1, &TMainForm::Copyfield1Click);
    on(N71, &TMainForm::N71Click);
    on(PasteField1, &TMainForm::PasteField1Click);
    on(N72, &TMainForm::N72Click);
    on(Putstandartconfig1, &TMainForm::Putstandartconfig1Click);
    on(N74, &TMainForm::N74Click);

    // From here on the English and Russian items share one handler, so a handler cannot tell which
    // language set it was called from.
    on(Fastest1, &TMainForm::Fastest1Click);
    on(N34, &TMainForm::Fastest1Click);
    on(Fast1, &TMainForm::Fast1Click);
    on(N35, &TMainForm::Fast1Click);
    on(Medium1, &TMainForm::Medium1Click);
    on(N36, &TMainForm::Medium1Click);
    on(Slow1, &TMainForm::Slow1Click);
    on(N37, &TMainForm::Slow1Click);
    on(Slowest1, &TMainForm::Slowest1Click);
    on(N38, &TMainForm::Slowest1Click);

    // The item is ColorofCells3. ColorofCells1 is the submenu entry made by Sub and is not
    // connected.
    on(ColorofCells3, &TMainForm::ColorofCells1Click);
    on(N39, &TMainForm::ColorofCells1Click);
    on(ColorofField1, &TMainForm::ColorofField1Click);
    on(N40, &TMainForm::ColorofField1Click);
    on(ColorofLines1, &TMainForm::ColorofLines1Click);
    on(N41, &TMainForm::ColorofLines1Click);
    on(Ocean1, &TMainForm::Ocean1Click);
    on(N57, &TMainForm::Ocean1Click);
    on(Classic1, &TMainForm::Classic1Click);
    on(N58, &TMainForm::Classic1Click);
    on(Pelio1, &TMainForm::Pelio1Click);
    on(Pelio2, &TMainForm::Pelio1Click);
    on(Sky1, &TMainForm::Sky1Click);
    on(N59, &TMainForm::Sky1Click);
    on(Blood1, &TMainForm::Blood1Click);
    on(N60, &TMainForm::Blood1Click);

    on(StatusBar2, &TMainForm::StatusBar2Click);
    on(N42, &TMainForm::StatusBar2Click);
    on(ControlButtons1, &TMainForm::ControlButtons1Click);
    on(N43, &TMainForm::ControlButtons1Click);
    on(Russian1, &TMainForm::Russian1Click);
    on(N52, &TMainForm::Russian1Click);
    on(English1, &TMainForm::English1Click);
    on(N53, &TMainForm::English1Click);
    on(SetRules1, &TMainForm::SetRules1Click);
    on(N17, &TMainForm::SetRules1Click);
    // Unlike the pairs around it, the field settings item has a separate handler in each language.
    on(Field2, &TMainForm::Field2Click);
    on(N75, &TMainForm::N75Click);
    on(DefaultConfig1, &TMainForm::DefaultConfig1Click);
    on(N19, &TMainForm::DefaultConfig1Click);

    // The English item opens help at its contents and the Russian one with the finder command,
    // through the two different handlers in ShowHelp.
    on(Helpcontents1, &TMainForm::Helpcontents1Click);
    on(N33, &TMainForm::Help2Click);
    on(About1, &TMainForm::About1Click);
    on(N31, &TMainForm::About1Click);

    on(StopProcess1, &TMainForm::StopProcess1Click);
    on(N61, &TMainForm::StopProcess1Click);

    on(StartProcess1, &TMainForm::StartProcess1Click);
    on(N44, &TMainForm::N44Click);
    on(ClearField2, &TMainForm::ClearField2Click);
    on(N45, &TMainForm::N45Click);
    // Both go to Zoom1Click, which does nothing when the pointer is not over the field.
    on(Zoom1, &TMainForm::Zoom1Click);
    on(N62, &TMainForm::Zoom1Click);
    on(Refresh1, &TMainForm::Refresh1Click);
    on(N46, &TMainForm::Refresh1Click);
    // The popup's Configuration items go to the SaveConfig2 and LoadConfig2 handlers, in both
    // languages.
    on(SaveConfig1, &TMainForm::SaveConfig2Click);
    on(N48, &TMainForm::SaveConfig2Click);
    on(LoadConfig1, &TMainForm::LoadConfig2Click);
    on(N49, &TMainForm::LoadConfig2Click);
    on(PutStandartConfiguration1, &TMainForm::PutStandartConfiguration1Click);
    on(N50, &TMainForm::PutStandartConfiguration1Click);

    on(Undo1, &TMainForm::Undo1Click);
    on(N79, &TMainForm::N79Click);
    // Each popup item uses the handler of its own language's bar item: Undo2 uses Undo1Click and
    // N90 uses N79Click.
    on(Undo2, &TMainForm::Undo1Click);
    on(N90, &TMainForm::N79Click);
    on(Redo1, &TMainForm::Redo1Click);
    on(N80, &TMainForm::N80Click);
    on(Redo2, &TMainForm::Redo1Click);
    on(N91, &TMainForm::N80Click);
    on(CopyasRLE1, &TMainForm::CopyasRLE1Click);
    on(N82, &TMainForm::N82Click);
    on(CopyasRLE2, &TMainForm::CopyasRLE1Click);
    on(N92, &TMainForm::N82Click);
    on(Pastepattern1, &TMainForm::Pastepattern1Click);
    on(N83, &TMainForm::N83Click);
    on(Pastepattern2, &TMainForm::Pastepattern1Click);
    on(N93, &TMainForm::N83Click);
    on(Randomfill1, &TMainForm::Randomfill1Click);
    on(N84, &TMainForm::N84Click);
    on(Randomfill2, &TMainForm::Randomfill1Click);
    on(N94, &TMainForm::N84Click);
    on(Ruleastext1, &TMainForm::Ruleastext1Click);
    on(N87, &TMainForm::N87Click);

    // MainButton1 to MainButton6 and the two BitBtn buttons must already exist when this runs,
    // since connect reads their pointers.
    onButton(MainButton1, &TMainForm::MainButton1Click);
    onButton(MainButton2, &TMainForm::MainButton2Click);
    onButton(MainButton3, &TMainForm::MainButton3Click);
    onButton(MainButton4, &TMainForm::MainButton4Click);
    onButton(MainButton5, &TMainForm::MainButton5Click);
    onButton(MainButton6, &TMainForm::MainButton6Click);
    onButton(BitBtn1, &TMainForm::BitBtn1Click);
    onButton(BitBtn2, &TMainForm::BitBtn2Click);
}
