// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: scrolling credits, six award pictures with their labels and
// two links (web site, mail to the authors).
#pragma once

#include <QDialog>

class CreditScroll;
class QFrame;
class QLabel;
class QPushButton;

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // The scrolling credits in one language, all lines at once.
    void ShowCredits(bool english);
    // The captions, the links and the credits.
    void SetLanguage(bool english);

    CreditScroll *SwCreditScroll1;
    QFrame *Bevel1;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
    QLabel *Image4;
    QLabel *Image5;
    QLabel *Image6;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *URLLabel;
    QLabel *mailLabel;
    QPushButton *Button1;

public slots:
    void Button1Click();
    void URLLabelClick();
    void mailLabelClick();

    // Stops the credits however the box is closed.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
