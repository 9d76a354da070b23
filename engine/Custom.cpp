/*
 * Builds a fixed-layout modal dialog that asks for a generation number from 2 to 1000000. When
 * shown, it centres itself on the screen, focuses the spin edit and selects its text. OK hides and
 * accepts the dialog, then passes the value to GoToGeneration; Cancel and Escape both end in a
 * plain reject.
 */
#include "engine/Custom.h"

#include "display/DialogFrame.h"
#include "display/SpinEdit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Choose generation to show..."));
    Life::SetUpDialogFrame(this, 384, 179, true);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 368, 113);

    StaticText1 = new QLabel(QString::fromUtf8("Choose the Generation you want to see"), this);
    StaticText1->setGeometry(24, 28, 336, 17);

    SwSpinEdit1 = new TSwSpinEdit(this);
    SwSpinEdit1->SetMinValue(2);
    SwSpinEdit1->SetMaxValue(1000000);
    SwSpinEdit1->SetIncrement(1);
    SwSpinEdit1->SetValue(2);
    SwSpinEdit1->setGeometry(24, 60, 145, 22);

    OKBtn = new QPushButton(QString::fromUtf8("OK"), this);
    OKBtn->setGeometry(111, 140, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QString::fromUtf8("Cancel"), this);
    CancelBtn->setGeometry(199, 140, 75, 25);
    // With autoDefault off, Cancel never becomes the default button on focus, so Enter keeps
    // triggering OK.
    CancelBtn->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, &TForm2::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TForm2::CancelBtnClick);
}

void TForm2::showEvent(QShowEvent *event)
{
    // The base handler runs first so the dialog is shown before it is centred and focused.
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
    FormShow();
}

void TForm2::FormShow()
{
    SwSpinEdit1->setFocus(Qt::OtherFocusReason);
    SwSpinEdit1->selectAll();
}

void TForm2::CancelBtnClick()
{
    // Calls the base reject directly, since the override below routes here and would otherwise
    // recurse.
    QDialog::reject();
}

void TForm2::reject()
{
    // Escape and the close button arrive here and take the same path as Cancel.
    CancelBtnClick();
}

void TForm2::OKBtnClick()
{
    // The computation runs with the dialog gone.
    hide();
    QDialog::accept();
    Life::GoToGeneration(std::llabs(static_cast<long long>(SwSpinEdit1->Value())));
}
