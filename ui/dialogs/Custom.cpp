// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Custom.h"

#include "ui/widgets/DialogFrame.h"
#include "ui/widgets/SpinEdit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <limits>

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Choose generation to show..."));
    Life::SetUpDialogFrame(this, 384, 179, false);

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
    // A click on OK leaves the focus in the edit, so that OK reads the number
    // as typed, as Enter does.
    OKBtn->setFocusPolicy(Qt::TabFocus);
    CancelBtn = new QPushButton(QString::fromUtf8("Cancel"), this);
    CancelBtn->setGeometry(199, 140, 75, 25);
    CancelBtn->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, &TForm2::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TForm2::CancelBtnClick);
}

void TForm2::showEvent(QShowEvent *event)
{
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
    QDialog::reject();
}

void TForm2::reject()
{
    CancelBtnClick();
}

void TForm2::OKBtnClick()
{
    // Read before hiding: hiding takes the focus from the edit, and leaving
    // the edit brings a negative number into range before its absolute value
    // could be taken. The edit keeps the number for the next opening.
    const long long typed = std::llabs(static_cast<long long>(SwSpinEdit1->Value()));
    const int target = SwSpinEdit1->Clamp(int(std::min<long long>(typed, std::numeric_limits<int>::max())));
    SwSpinEdit1->SetValue(target);
    // The computation runs with the dialog gone.
    hide();
    QDialog::accept();
    emit GenerationChosen(target);
}

void TForm2::SetLanguage(bool english)
{
    setWindowTitle(Life::Caption(english, "Choose generation to show...", "Выбор поколения..."));
    StaticText1->setText(Life::Caption(english, "Choose the generation you want to see",
                                       "Выберите поколение для просмотра :"));
    CancelBtn->setText(Life::Caption(english, "Cancel", "Отмена"));
}
