// SPDX-License-Identifier: GPL-3.0-or-later
// The rules dialog: Conway's rule or one composed from the neighbour counts
// with which a live cell survives and a dead cell is born. It is shown the
// rule in force, which decides the mode, and the last rule of one's own,
// which its rows show in either mode (ShowRule). It hands both back through
// RuleChosen: the choice of a mode at once, as the step reads the mode from
// the next generation on, and the rows at OK. While it is open the rows are
// the user's, and Cancel puts back the ones it was opened with.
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

    // The rule in force and the last rule of one's own. Closed, the dialog
    // shows them: the mode of the one, the rows and the line with letters
    // of the other. Open, the rows stay the user's.
    void ShowRule(const Life::TRule &inForce, const Life::TRule &ownRule);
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
    // The rule the user made (a mode chosen, OK, or a rule of one's own
    // closed as Conway's), with the rule of one's own the rows keep: the
    // ones OK left, or those the dialog was opened with.
    void RuleChosen(const Life::TRule &rule, const Life::TRule &ownRule);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CountButtonClicked(QToolButton *button);
    void ShowLetterRule();
    // Puts the rows down as the rule's masks say, with its letters.
    void ShowRows(const Life::TRule &rule);
    // The rule the rows stand for, as OK takes it.
    Life::TRule RowsRule() const;
    void Choose(const Life::TRule &rule);
    Life::TRule rule_;     // the rule in force, as shown or chosen
    Life::TRule own_;      // the rows' rule as shown or left by OK: Cancel's rows
    bool showing = false;  // the dialog puts its own widgets down: no choice is made
    bool english_ = true;
    QToolBar *MakeRow(const std::array<const char *, 9> &captions,
                      std::array<QToolButton *, 9> &buttons);
    QButtonGroup *modeGroup;
};
