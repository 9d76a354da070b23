// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog: Conway's rule or one composed from the neighbour counts
// with which a live cell survives and a dead cell is born. The choice of
// "Make your own rules" is written into the engine as the rule mode whenever
// it changes. The down states of its count buttons (what the settings file
// stores) are handed back through RowsChanged at every change, and the
// owner shows its own record of them with ShowRules.
#pragma once

#include <QDialog>

#include "core/engine/HenselRule.h"

#include <array>
#include <optional>
#include <cstdint>

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace Life {
// Down states of the survive and birth rows when the dialog was opened;
// Cancel puts the rows back to them. One instance, RuleButtons; assigning
// {} to it gives the state at start.
struct TRuleButtonsState {
    std::array<bool, 9> SavedSurviveDown{};
    std::array<bool, 9> SavedBirthDown{};
    std::optional<HenselRule> SavedLetterRule;
};
extern TRuleButtonsState RuleButtons;
} // namespace Life

class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    // Button i of each row stands for the neighbour count i.
    QRadioButton *RadioButton1; // "Make your own rules"
    QLabel *StaticText1;
    QToolBar *ToolBar1;         // survive row
    std::array<QToolButton *, 9> ToolBar1Buttons;
    QLabel *StaticText2;
    QToolBar *ToolBar2;         // birth row
    std::array<QToolButton *, 9> ToolBar2Buttons;
    QRadioButton *RadioButton2; // "Leave out rules (Rules of J.H.Convey)"
    QLabel *StaticText3;        // the whole rule, when it has letters
    // A rule with Hensel's letters shown as own rules: the buttons show its
    // counts whose every arrangement is a member, StaticText3 the rule.
    // OK applies it as it is; a click on a count button makes the rule one
    // of counts only, once the user agrees.
    std::optional<Life::HenselRule> LetterRule;
    QPushButton *Button1;       // OK
    QPushButton *Button2;       // Cancel
    QFrame *Bevel1;

    // Takes the rows' down states into SavedSurviveDown and SavedBirthDown.
    void SaveRowStates();
    // Puts down exactly the buttons whose counts the masks hold (bit i, count i).
    void ShowRule(std::uint16_t survive, std::uint16_t birth);
    // Any rule: a rule with letters becomes LetterRule.
    void ShowRule(const Life::HenselRule &rule);
    // The rule mode and the rows as the owner records them; a mode that
    // differs is chosen as a click would choose it.
    void ShowRules(bool ownRules, std::uint16_t survive, std::uint16_t birth,
                   const std::optional<Life::HenselRule> &letters);

    void SetLanguage(bool english);

    void Button1Click();
    void Button2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void FormClose();
    void SetRuleControlsEnabled(bool enabled);

    void reject() override; // Esc and the window's close are Cancel
    void done(int result) override;

signals:
    // The rows changed (a click, Cancel, a rule shown): the counts whose
    // buttons are down, bit i for count i, and the rule with letters they
    // stand for, if any.
    void RowsChanged(std::uint16_t survive, std::uint16_t birth, const std::optional<Life::HenselRule> &letters);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CountButtonClicked(QToolButton *button);
    void ShowLetterRule();
    // Puts the rows down as the masks say, with the rule they stand for,
    // and hands them on once.
    void ShowRows(std::uint16_t survive, std::uint16_t birth, const std::optional<Life::HenselRule> &letters);
    void EmitRows();
    bool settingRows = false;  // a whole row set is being put down: one RowsChanged at its end
    bool english_ = true;
    QToolBar *MakeRow(const std::array<const char *, 9> &captions,
                      std::array<QToolButton *, 9> &buttons);
    QButtonGroup *modeGroup;
};
