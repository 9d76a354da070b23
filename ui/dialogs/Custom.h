// The go-to-generation dialog: computes many generations in one go without
// painting them, then shows the result with one redraw.
//
// Its .cpp includes the main window: the computation ends by redrawing the
// field, showing the generation and setting the command states there, in the
// order the program has always done it, with no event loop in between.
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

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

    void reject() override; // Esc and the close box are Cancel

protected:
    void showEvent(QShowEvent *event) override;
};

namespace Life {
// The computation behind OK: goes on from the field on the screen until the
// generation numbered target is on the screen, the field dies or it stops
// changing, then redraws the field once.
void GoToGeneration(long long target);
} // namespace Life
