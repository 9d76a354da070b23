// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog: Conway's rule or one composed from the neighbour counts
// with which a live cell survives and a dead cell is born. It is shown the
// rule in force (ShowRule) and hands every rule it makes back through
// RuleChosen: the choice of a mode at once, as the step reads the mode from
// the next generation on, and the rows at OK. Its rows are derived from the
// rule it is shown; while it is open they are the user's, and Cancel puts
// back the ones it was opened with.
#pragma once

#include <QDialog>

#include "core/engine/Rule.h"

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

    // The rule in force. Closed, the dialog shows it: the mode, the rows
    // and the line with letters. Open, the rows stay the user's.
    void ShowRule(const Life::TRule &rule);
    // Takes the rule in force as the one Cancel puts the rows back to (the
    // opening does this itself).
    void SaveRowStates();
    // A rule read from a file or typed, as the dialog's OK would take it:
    // one's own, unless it is exactly Conway's, which the step runs without
    // computing the cells that have no live neighbour.
    static Life::TRule ChosenRule(Life::TRule rule);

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
    // The rule the user made: a mode chosen, OK, or a rule of one's own
    // closed as Conway's.
    void RuleChosen(const Life::TRule &rule);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CountButtonClicked(QToolButton *button);
    void ShowLetterRule();
    // Puts the rows down as the rule's masks say, with its letters.
    void ShowRows(const Life::TRule &rule);
    void Choose(const Life::TRule &rule);
    Life::TRule rule_;     // the rule in force, as shown or chosen
    Life::TRule opened_;   // the rule the dialog was opened on: Cancel's rows
    bool showing = false;  // the dialog puts its own widgets down: no choice is made
    bool english_ = true;
    QToolBar *MakeRow(const std::array<const char *, 9> &captions,
                      std::array<QToolButton *, 9> &buttons);
    QButtonGroup *modeGroup;
};
