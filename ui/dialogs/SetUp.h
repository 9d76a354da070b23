// SPDX-License-Identifier: GPL-3.0-or-later
// The field options dialog: cell size, grid, and the main window's size.
// Its radio buttons show the field-size choice the settings file stores:
// the owner keeps the choice, shows it with ShowSizeChoice and hears of
// every change through SizeChoiceChanged.
// OK and Apply hand the choice over through Applied; the main window, whose
// size it is, resizes itself and lays out its field before the signal returns.
#pragma once

#include <QDialog>
#include <QSize>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSwSpinEdit;
class TSwUpDown;

namespace Life {
// The dialog's remembered state. One instance, FieldOptions; assigning {}
// to it gives the state at start.
struct TFieldOptionsState {
    // Taken when the dialog opens and after an Apply that rebuilt the field.
    std::int32_t LastWindowWidth = 0;     // the X up-down's position
    std::int32_t LastWindowHeight = 0;    // the Y up-down's position
    std::uint8_t LastCellSize = 0;        // CellSize
    std::uint8_t CommittedSizeChoice = 1; // 1 .. 4, the size choice Cancel goes back to
};
extern TFieldOptionsState FieldOptions;
} // namespace Life

class TForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;      // "Cell"
    TSwSpinEdit *SwSpinEdit1;  // visible cell square, 1 .. 22; CellSize is this + 1
    QLabel *StaticText1;
    QCheckBox *CheckBox1;      // "Enable grid"; GridOff is its negation
    QGroupBox *GroupBox2;      // "Field"
    QRadioButton *RadioButton1; // size choice 1, full window
    QRadioButton *RadioButton2; // size choice 2, 3/4 screen
    QRadioButton *RadioButton3; // size choice 3, 500 x 400
    QRadioButton *RadioButton4; // size choice 4, the size of the up-downs
    QLineEdit *Edit1;          // outer width, buddy of SwSpinEdit3
    TSwUpDown *SwSpinEdit3;    // the X up-down
    QLabel *StaticText3;
    QLineEdit *Edit2;          // outer height, buddy of SwSpinEdit2
    TSwUpDown *SwSpinEdit2;    // the Y up-down
    QLabel *StaticText2;
    QPushButton *Button1;      // OK
    QPushButton *Button2;      // Cancel, enabled while something changed since the last Apply
    QPushButton *Button3;      // Apply

    // 1 .. 4 for the first checked size radio button, 4 when none is.
    int SizeChoice() const;
    // Checks the radio button of size choice 1 .. 4, as a click would; any
    // other number changes nothing.
    void ShowSizeChoice(int choice);

    // The Field command: refills the dialog from the main window's outer
    // size and cell size (CellSize, one more than the visible square), then
    // shows it.
    void OpenFieldOptions(QSize outerSize, int cellSize);
    // The body of OK (closing) and Apply (staying open).
    void ApplyFieldOptions(bool closing);

    void SetLanguage(bool english);

    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Edit1Exit();
    void Edit2Exit();
    void SwSpinEdit1Change();
    void CheckBox1Click();
    void SwSpinEdit3Click();
    void SwSpinEdit2Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void reject() override; // Esc is Cancel while Cancel is enabled

signals:
    // OK or Apply with something changed: the cell size (CellSize), the
    // main window's outer size, whether the grid is shown. rebuild: the cell
    // size or the window's size differs from what the field was last set up
    // with, so the field is set up anew; otherwise only the grid changed and
    // a redraw shows it. closing: OK, the dialog already gone.
    void Applied(int cellSize, QSize outerSize, bool grid, bool rebuild, bool closing);
    // Another size radio button is checked (a click, Cancel, ShowSizeChoice): choice 1 .. 4.
    void SizeChoiceChanged(int choice);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The radio button of size choice 1 .. 4; nullptr for any other number.
    QRadioButton *SizeChoiceButton(int choice) const;
    void ChooseSize(int x, int y, bool ownSize);
    void SetOwnSizeControlsEnabled(bool enabled);
    // What Cancel and the next Apply compare against: the sizes and choice
    // now shown, and the cell size the field has.
    void RememberCommitted(int cellSize);
    // Leaving a size edit: its number, at most limit, becomes the up-down's position.
    void EditExit(QLineEdit *edit, TSwUpDown *upDown, int limit);
    // Something changed since the last Apply (or the opening): OK applies
    // it, Esc cancels it.
    bool changed = false;
    void SetChanged(bool on);
};
