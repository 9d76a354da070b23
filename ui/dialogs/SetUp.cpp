// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SetUp.h"

#include "ui/widgets/DialogFrame.h"
#include "ui/widgets/TitledFrame.h"
#include "ui/platform/Screen.h"
#include "ui/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Life {
// The single shared state the header declares; its defaults give zero sizes and size choice 1, the
// choice whose button the constructor checks.
TFieldOptionsState FieldOptions;
} // namespace Life

// Widgets are placed at fixed pixel positions and given their starting values before any signal is
// connected, so setting those values here runs no handler and leaves the dialog unchanged.
TForm1::TForm1(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Field options"));
    Life::SetUpDialogFrame(this, 308, 334, false);

    GroupBox1 = new QGroupBox(QString::fromUtf8("Cell"), this);
    Life::PutTitleOnFrame(GroupBox1);
    GroupBox1->setGeometry(0, 0, 305, 73);
    SwSpinEdit1 = new TSwSpinEdit(GroupBox1);
    SwSpinEdit1->SetMinValue(1);
    SwSpinEdit1->SetMaxValue(22);
    SwSpinEdit1->SetIncrement(1);
    // The spin edit holds the visible square, one less than CellSize: 10 here is CellSize 11, and
    // the range 1 .. 22 spans CellSize 2 .. 23.
    SwSpinEdit1->SetValue(10);
    // A narrower spin edit than the design's 121 leaves the caption room
    // in both languages.
    SwSpinEdit1->setGeometry(16, 16, 97, 21);
    StaticText1 = new QLabel(QString::fromUtf8("Size of cells in pixels"), GroupBox1);
    StaticText1->setGeometry(120, 20, 182, 17);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Enable grid"), GroupBox1);
    CheckBox1->setGeometry(24, 48, 185, 17);
    CheckBox1->setChecked(true);

    GroupBox2 = new QGroupBox(QString::fromUtf8("Field"), this);
    Life::PutTitleOnFrame(GroupBox2);
    GroupBox2->setGeometry(0, 80, 305, 201);
    RadioButton1 = new QRadioButton(QString::fromUtf8("Large field (full window)"), GroupBox2);
    RadioButton1->setGeometry(24, 24, 273, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QString::fromUtf8("Medium field (3/4 screen)"), GroupBox2);
    RadioButton2->setGeometry(24, 48, 273, 17);
    RadioButton3 = new QRadioButton(QString::fromUtf8("Small field (500x400)"), GroupBox2);
    RadioButton3->setGeometry(24, 72, 273, 17);
    RadioButton4 = new QRadioButton(QString::fromUtf8("Selected size of field"), GroupBox2);
    RadioButton4->setGeometry(24, 96, 265, 17);

    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setGeometry(40, 120, 65, 21);
    Edit1->setReadOnly(true);
    SwSpinEdit3 = new TSwUpDown(GroupBox2);
    SwSpinEdit3->setGeometry(105, 120, 13, 21);
    // These limits last only until OpenFieldOptions lowers each maximum to the screen's width or
    // usable height.
    SwSpinEdit3->SetMin(500);
    SwSpinEdit3->SetMax(30000);
    SwSpinEdit3->SetAssociate(Edit1);
    SwSpinEdit3->SetPosition(500);
    StaticText3 = new QLabel(QString::fromUtf8("X-size of field"), GroupBox2);
    StaticText3->setGeometry(126, 124, 170, 17);

    Edit2 = new QLineEdit(GroupBox2);
    Edit2->setGeometry(40, 152, 65, 21);
    Edit2->setReadOnly(true);
    SwSpinEdit2 = new TSwUpDown(GroupBox2);
    SwSpinEdit2->setGeometry(105, 152, 13, 21);
    SwSpinEdit2->SetMin(400);
    SwSpinEdit2->SetMax(30000);
    SwSpinEdit2->SetAssociate(Edit2);
    SwSpinEdit2->SetPosition(400);
    StaticText2 = new QLabel(QString::fromUtf8("Y-size of field"), GroupBox2);
    StaticText2->setGeometry(125, 157, 170, 17);
    // Choice 1 starts checked, so the X and Y controls start disabled; the call needs both
    // up-downs, both labels and both edits to exist already.
    SetOwnSizeControlsEnabled(false);

    Button1 = new QPushButton(QString::fromUtf8("OK"), this);
    Button1->setGeometry(10, 298, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("Cancel"), this);
    Button2->setGeometry(90, 298, 75, 25);
    Button2->setAutoDefault(false);
    // SetChanged also enables or disables Cancel, so it can run only after Button2 exists; the
    // dialog starts with nothing changed.
    SetChanged(false);
    Button3 = new QPushButton(QString::fromUtf8("Apply"), this);
    Button3->setGeometry(170, 298, 75, 25);
    Button3->setAutoDefault(false);

    // Choices set from code run their handlers as clicks would.
    const auto onChecked = [this](QRadioButton *b, void (TForm1::*handler)()) {
        // toggled fires for the button that loses the check as well as for the one that gains it;
        // only the gaining one passes, so a switch from choice 1 to choice 3 runs
        // RadioButton3Click and emits SizeChoiceChanged(3) once.
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (!on)
                return;
            (this->*handler)();
            // Emitted after the handler, so listeners find the up-downs already holding the new
            // choice's sizes.
            emit SizeChoiceChanged(SizeChoice());
        });
    };
    onChecked(RadioButton1, &TForm1::RadioButton1Click);
    onChecked(RadioButton2, &TForm1::RadioButton2Click);
    onChecked(RadioButton3, &TForm1::RadioButton3Click);
    onChecked(RadioButton4, &TForm1::RadioButton4Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(SwSpinEdit1, &TSwSpinEdit::Change, this, &TForm1::SwSpinEdit1Change);
    connect(SwSpinEdit3, &TSwUpDown::Click, this, &TForm1::SwSpinEdit3Click);
    connect(SwSpinEdit2, &TSwUpDown::Click, this, &TForm1::SwSpinEdit2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    // Typed keys and focus loss in both size edits go through eventFilter below.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

int TForm1::SizeChoice() const
{
    if (RadioButton1->isChecked())
        return 1;
    if (RadioButton2->isChecked())
        return 2;
    if (RadioButton3->isChecked())
        return 3;
    return 4;
}

QRadioButton *TForm1::SizeChoiceButton(int choice) const
{
    switch (choice) {
    case 1: return RadioButton1;
    case 2: return RadioButton2;
    case 3: return RadioButton3;
    case 4: return RadioButton4;
    }
    return nullptr;
}

void TForm1::ShowSizeChoice(int choice)
{
    // Checking the button that is already checked emits no toggled, so neither its handler nor
    // SizeChoiceChanged runs then.
    if (QRadioButton *b = SizeChoiceButton(choice))
        b->setChecked(true);
}

void TForm1::SetOwnSizeControlsEnabled(bool enabled)
{
    SwSpinEdit3->setEnabled(enabled);
    SwSpinEdit2->setEnabled(enabled);
    StaticText3->setEnabled(enabled);
    StaticText2->setEnabled(enabled);
    Edit1->setReadOnly(!enabled);
    Edit2->setReadOnly(!enabled);
}

// Every size choice, by click or from code, ends here and marks the dialog changed.
void TForm1::ChooseSize(int x, int y, bool ownSize)
{
    // For choice 4 the x and y passed are not used: the up-downs keep the last preset's sizes as
    // the start for the user's own.
    if (!ownSize) {
        SwSpinEdit3->SetPosition(x);
        SwSpinEdit2->SetPosition(y);
    }
    SetOwnSizeControlsEnabled(ownSize);
    SetChanged(true);
}

// Cancel is there to take back what changed.
void TForm1::SetChanged(bool on)
{
    // Besides Cancel, the flag decides whether OK applies anything and whether Esc cancels.
    changed = on;
    Button2->setEnabled(on);
}

void TForm1::RadioButton1Click()
{
    const QSize s = Life::ScreenSize();
    ChooseSize(s.width(), s.height() - Life::TaskbarAllowance, false);
}

void TForm1::RadioButton2Click()
{
    const QSize s = Life::ScreenSize();
    // Quarters are taken before tripling, so the result rounds down: a width of 1366 gives 1366 /
    // 4 = 341, times 3 = 1023.
    ChooseSize((s.width() / 4) * 3, ((s.height() - Life::TaskbarAllowance) / 4) * 3, false);
}

void TForm1::RadioButton3Click()
{
    ChooseSize(500, 400, false);
}

void TForm1::RadioButton4Click()
{
    ChooseSize(0, 0, true);
}

void TForm1::Edit1Exit()
{
    EditExit(Edit1, SwSpinEdit3, Life::ScreenSize().width());
}

void TForm1::Edit2Exit()
{
    EditExit(Edit2, SwSpinEdit2, Life::ScreenSize().height());
}

void TForm1::EditExit(QLineEdit *edit, TSwUpDown *upDown, int limit)
{
    bool ok = false;
    // Only the upper limit is applied here: with a limit of 1920, typing 40000 gives position
    // 1920.
    const int v = edit->text().toInt(&ok);
    // Text that is no number keeps the position and shows it again.
    upDown->SetPosition(ok ? std::min(v, limit) : upDown->Position());
}

// Each control's change marks the dialog changed, which enables Cancel and makes OK apply.
void TForm1::SwSpinEdit1Change()
{
    SetChanged(true);
}

void TForm1::CheckBox1Click()
{
    SetChanged(true);
}

void TForm1::SwSpinEdit3Click()
{
    SetChanged(true);
}

void TForm1::SwSpinEdit2Click()
{
    SetChanged(true);
}

void TForm1::OpenFieldOptions(QSize outerSize, int cellSize)
{
    const QSize s = Life::ScreenSize();
    // The maximums are set from the current screen before the positions, so the positions taken
    // next meet these limits rather than the constructor's 30000.
    SwSpinEdit2->SetMax(s.height() - Life::TaskbarAllowance);
    SwSpinEdit3->SetMax(s.width());
    SwSpinEdit2->SetPosition(outerSize.height());
    SwSpinEdit3->SetPosition(outerSize.width());
    // The spin edit shows one less than CellSize: cellSize 11 shows 10.
    SwSpinEdit1->SetValue(cellSize - 1);
    // Runs after the positions are set, so the remembered width and height are what the up-downs
    // now hold.
    RememberCommitted(cellSize);
    // The dialog opens marked changed: Cancel is enabled and OK applies even if nothing is
    // touched.
    SetChanged(true);
    // Modal: returns once OK, Cancel or an Esc while changed closes the dialog.
    exec();
}

void TForm1::RememberCommitted(int cellSize)
{
    Life::FieldOptions.LastWindowWidth = SwSpinEdit3->Position();
    Life::FieldOptions.LastWindowHeight = SwSpinEdit2->Position();
    // CellSize from the spin edit ranges 2 .. 23, which fits in a byte.
    Life::FieldOptions.LastCellSize = std::uint8_t(cellSize);
    Life::FieldOptions.CommittedSizeChoice = std::uint8_t(SizeChoice());
}

void TForm1::ApplyFieldOptions(bool closing)
{
    // OK hides and accepts first, so Applied's listeners see the dialog already gone.
    if (closing) {
        hide();
        QDialog::accept();
        // With nothing changed since the last Apply, OK emits nothing.
        if (!changed) {
            // Nothing changed since the last Apply: back to the main window.
            if (QWidget *owner = parentWidget()) {
                owner->activateWindow();
                owner->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
    }
    // Clamp keeps the value within the spin edit's range before the + 1: value 10 gives CellSize
    // 11.
    const int cellSize = SwSpinEdit1->Clamp(SwSpinEdit1->Value()) + 1;
    const QSize outer(SwSpinEdit3->Position(), SwSpinEdit2->Position());
    // Only cell size and outer size force a rebuild; toggling just the grid gives rebuild false,
    // yet Applied still carries the grid flag for a redraw.
    const bool rebuild = cellSize != Life::FieldOptions.LastCellSize
                         || outer.height() != Life::FieldOptions.LastWindowHeight
                         || outer.width() != Life::FieldOptions.LastWindowWidth;
    emit Applied(cellSize, outer, CheckBox1->isChecked(), rebuild, closing);
    // OK, or an Apply that rebuilt nothing, leaves the Last values and the changed flag as they
    // were, so Cancel stays enabled after a grid-only Apply.
    if (!rebuild || closing)
        return;
    activateWindow();
    // After a rebuilding Apply the shown values become the new baseline: Cancel turns off and the
    // next Apply compares against them.
    SetChanged(false);
    RememberCommitted(cellSize);
}

void TForm1::Button1Click()
{
    ApplyFieldOptions(true);
}

void TForm1::Button3Click()
{
    ApplyFieldOptions(false);
}

void TForm1::Button2Click()
{
    // Setting the committed choice runs that button's handler through toggled when it differs from
    // the shown one, which also puts back the preset's sizes.
    const int committed = Life::FieldOptions.CommittedSizeChoice;
    ShowSizeChoice(committed);
    // The size controls are disabled for any preset choice, also when its button was already
    // checked and no handler ran.
    if (committed != 4) {
        StaticText2->setEnabled(false);
        StaticText3->setEnabled(false);
        SwSpinEdit2->setEnabled(false);
        SwSpinEdit3->setEnabled(false);
    }
    // The base class's reject, not this class's override, which calls back into Button2Click.
    QDialog::reject();
}

void TForm1::reject()
{
    // Esc and the close box both come here; with nothing changed they leave the dialog open.
    if (changed)
        Button2Click();
}

void TForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base show event; FormShow then puts focus on the cell size.
    Life::CentreOnScreen(this);
    FormShow();
}

void TForm1::FormShow()
{
    SwSpinEdit1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 || watched == Edit2) {
        // A key press refused by IsDigitEditKey returns true, which swallows it before the edit
        // sees it.
        if (event->type() == QEvent::KeyPress) {
            // Edit1KeyPress: only digits and backspace may be typed.
            if (!IsDigitEditKey(static_cast<QKeyEvent *>(event)->text()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Losing focus commits the typed number into that edit's up-down.
            if (watched == Edit1)
                Edit1Exit();
            else
                Edit2Exit();
        }
    }
    // Accepted keys and focus changes go on to the base, so the edit still handles them.
    return QDialog::eventFilter(watched, event);
}

void TForm1::SetLanguage(bool english)
{
    using Life::Caption;
    setWindowTitle(Caption(english, "Field options", "Параметры поля"));
    GroupBox1->setTitle(Caption(english, "Cell", "Клетка"));
    GroupBox2->setTitle(Caption(english, "Field", "Поле"));
    CheckBox1->setText(Caption(english, "Enable grid", "Разрешить сетку"));
    StaticText1->setText(Caption(english, "Size of cells in pixels", "Размер клеток в пикселах"));
    RadioButton1->setText(Caption(english, "Large field (full window)", "Большое поле (на полное окно)"));
    RadioButton2->setText(Caption(english, "Medium field (3/4 screen)", "Среднее поле (3/4 от экрана)"));
    RadioButton3->setText(Caption(english, "Small field (500x400)", "Маленькое окно (500х400)"));
    RadioButton4->setText(Caption(english, "Selected size of field", "Выбрать размер поля "));
    StaticText2->setText(Caption(english, "Y-size of field", "По вертикали"));
    StaticText3->setText(Caption(english, "X-size of field", "По горизонтали"));
    Button2->setText(Caption(english, "Cancel", "Отмена"));
    Button3->setText(Caption(english, "Apply", "Применить"));
}
