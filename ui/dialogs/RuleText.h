// SPDX-License-Identifier: GPL-3.0-or-later
// The rule-as-text dialog: a rule typed in one of the usual notations or
// by name. OK takes it only when it reads; otherwise a message says what is
// wrong and the dialog stays open with the text to mend. It opens on the
// rule it was last shown; the main window sets the rule OK took as it sets
// any other.
#pragma once

#include "core/engine/Rule.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm6 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    QLabel *StaticText1;   // what may be typed
    QLineEdit *Edit1;      // the rule
    QPushButton *Button1;  // OK
    QPushButton *Button2;  // Cancel

    // The rule taken by the last OK.
    const Life::TRule &Rule() const { return rule; }
    // The rule in force, which the dialog opens on.
    void ShowRule(const Life::TRule &inForce) { shown = inForce; }

    // The captions and the messages of one language.
    void SetLanguage(bool english);

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Life::TRule rule;
    Life::TRule shown;
    bool english = true;
};
