// SPDX-License-Identifier: GPL-3.0-or-later
// Options > Universe...: the field as large as the window (the classic
// field) or a universe of a size in cells, and what its edges do. OK hands
// the choice to whoever listens; the main window makes the universe.
#pragma once

#include "core/display/UniverseView.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TUniverseForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUniverseForm(QWidget *parent = nullptr);

    QGroupBox *SizeBox;
    QRadioButton *AsWindowButton;
    QRadioButton *SizedButton;
    QLabel *WidthLabel;
    QSpinBox *WidthEdit;
    QLabel *HeightLabel;
    QSpinBox *HeightEdit;
    QGroupBox *EdgesBox;
    QRadioButton *VanishButton;
    QRadioButton *WrapButton;
    QRadioButton *PlaneButton;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    void SetLanguage(bool english);
    // Shows the setting; a size is at least the window's field, minCols x
    // minRows cells, or the setting's own when it is smaller.
    void ShowSetting(const Life::TUniverseSetting &setting, int minCols, int minRows);
    Life::TUniverseSetting Setting() const;

    void OKBtnClick();

signals:
    // OK, with the dialog already gone.
    void UniverseChosen(const Life::TUniverseSetting &setting);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowSizeEnabled();
};
