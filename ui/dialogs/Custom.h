// SPDX-License-Identifier: GPL-3.0-or-later
// The go-to-generation dialog: asks for the generation to show. OK hands the
// number to whoever listens (the main window computes up to it, without
// painting, and shows the result with one redraw).
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TSwSpinEdit;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    QFrame *Bevel1;
    QLabel *StaticText1;
    TSwSpinEdit *SwSpinEdit1; // the generation to reach, 2 .. 1000000; kept between openings
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    void SetLanguage(bool english);

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

    void reject() override; // Esc is Cancel

signals:
    // OK, with the dialog already gone: the generation to reach.
    void GenerationChosen(int generation);

protected:
    void showEvent(QShowEvent *event) override;
};
