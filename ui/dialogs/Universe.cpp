// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Universe.h"

#include "ui/widgets/DialogFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// The widgets are created without texts; the closing SetLanguage(true) gives each its English
// caption, and the layouts size the dialog around them.
TUniverseForm::TUniverseForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UniverseForm"));
    // A title bar with the close box only, which is Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);

    SizeBox = new QGroupBox(this);
    AsWindowButton = new QRadioButton(SizeBox);
    SizedButton = new QRadioButton(SizeBox);
    WidthLabel = new QLabel(SizeBox);
    HeightLabel = new QLabel(SizeBox);
    WidthEdit = new QSpinBox(SizeBox);
    HeightEdit = new QSpinBox(SizeBox);
    for (QSpinBox *edit : {WidthEdit, HeightEdit}) {
        // ShowSetting later raises each minimum to the window's field; the maximum stays the
        // largest universe side.
        edit->setRange(1, int(Life::MaxUniverseSide));
        edit->setGroupSeparatorShown(false);
    }
    // The buddies let the labels' mnemonics move focus to their spin boxes.
    WidthLabel->setBuddy(WidthEdit);
    HeightLabel->setBuddy(HeightEdit);
    auto *sizeGrid = new QGridLayout(SizeBox);
    sizeGrid->addWidget(AsWindowButton, 0, 0, 1, 3);
    sizeGrid->addWidget(SizedButton, 1, 0, 1, 3);
    sizeGrid->addWidget(WidthLabel, 2, 1);
    sizeGrid->addWidget(WidthEdit, 2, 2);
    sizeGrid->addWidget(HeightLabel, 3, 1);
    sizeGrid->addWidget(HeightEdit, 3, 2);
    // Column 0 stays empty and at least 16 pixels wide, indenting the width and height rows under
    // the radio buttons.
    sizeGrid->setColumnMinimumWidth(0, 16);

    EdgesBox = new QGroupBox(this);
    VanishButton = new QRadioButton(EdgesBox);
    WrapButton = new QRadioButton(EdgesBox);
    PlaneButton = new QRadioButton(EdgesBox);
    auto *edges = new QVBoxLayout(EdgesBox);
    edges->addWidget(VanishButton);
    edges->addWidget(WrapButton);
    edges->addWidget(PlaneButton);

    OKBtn = new QPushButton(this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *all = new QVBoxLayout(this);
    all->addWidget(SizeBox);
    all->addWidget(EdgesBox);
    all->addLayout(buttons);
    // The dialog's size follows its layout, so a language switch with longer texts resizes it.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // One connection covers both size buttons, since checking either one toggles AsWindowButton.
    connect(AsWindowButton, &QRadioButton::toggled, this, &TUniverseForm::ShowSizeEnabled);
    connect(OKBtn, &QPushButton::clicked, this, &TUniverseForm::OKBtnClick);
    // Cancel emits nothing; only OK reports a choice.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    SetLanguage(true);
}

void TUniverseForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
}

void TUniverseForm::SetLanguage(bool english)
{
    using Life::Caption;
    setWindowTitle(Caption(english, "Universe", "Вселенная"));
    SizeBox->setTitle(Caption(english, "Size", "Размер"));
    AsWindowButton->setText(Caption(english, "&As the window", "&По размеру окна"));
    SizedButton->setText(Caption(english, "&Size in cells:", "&Размер в клетках:"));
    WidthLabel->setText(Caption(english, "&Width:", "&Ширина:"));
    HeightLabel->setText(Caption(english, "&Height:", "&Высота:"));
    EdgesBox->setTitle(Caption(english, "Edges", "Края"));
    VanishButton->setText(Caption(english, "&Vanish beyond the margin", "&Клетки исчезают за краем"));
    WrapButton->setText(Caption(english, "Wrap around (&torus)", "Края &сомкнуты (тор)"));
    PlaneButton->setText(Caption(english, "&Dead beyond the edge", "&Мёртвые за краем"));
    OKBtn->setText(QStringLiteral("OK"));
    CancelBtn->setText(Caption(english, "Cancel", "Отмена"));
}

void TUniverseForm::ShowSetting(const Life::TUniverseSetting &setting, int minCols, int minRows)
{
    // A universe smaller than the window's field (a file's small torus) is
    // shown and kept as it is.
    if (setting.Enabled && setting.Cols && setting.Rows) {
        // Example: a window field of 200 x 150 and an enabled 100 x 80 setting give minimums 100 x
        // 80, so the setting's own size is accepted.
        minCols = std::min(minCols, int(setting.Cols));
        minRows = std::min(minRows, int(setting.Rows));
    }
    // The minimums are set before the values, and a zero or negative minimum becomes 1.
    WidthEdit->setMinimum(std::clamp(minCols, 1, int(Life::MaxUniverseSide)));
    HeightEdit->setMinimum(std::clamp(minRows, 1, int(Life::MaxUniverseSide)));
    // A universe not chosen yet is offered at four times the window's field.
    WidthEdit->setValue(setting.Cols ? int(setting.Cols) : minCols * 4);
    // Example: no Cols and minCols 200 offer 800; QSpinBox clamps a value above its maximum to
    // MaxUniverseSide.
    HeightEdit->setValue(setting.Rows ? int(setting.Rows) : minRows * 4);
    (setting.Enabled ? SizedButton : AsWindowButton)->setChecked(true);
    (setting.Wrap ? WrapButton : setting.DeadBeyondEdge ? PlaneButton : VanishButton)->setChecked(true);
    // Called directly because checking an already checked button emits no toggled.
    ShowSizeEnabled();
}

Life::TUniverseSetting TUniverseForm::Setting() const
{
    Life::TUniverseSetting s;
    // Width and height are read whichever size button is checked, so the listener always gets
    // them.
    s.Enabled = SizedButton->isChecked();
    s.Cols = std::uint32_t(WidthEdit->value());
    s.Rows = std::uint32_t(HeightEdit->value());
    s.Wrap = WrapButton->isChecked();
    // The three edge buttons share one group box and are exclusive, so Wrap and DeadBeyondEdge are
    // never both true.
    s.DeadBeyondEdge = PlaneButton->isChecked();
    return s;
}

void TUniverseForm::ShowSizeEnabled()
{
    const bool sized = !AsWindowButton->isChecked();
    // With As the window checked, the edge choice is disabled along with the sizes.
    EdgesBox->setEnabled(sized);
    for (QWidget *w : {static_cast<QWidget *>(WidthLabel), static_cast<QWidget *>(WidthEdit),
                       static_cast<QWidget *>(HeightLabel), static_cast<QWidget *>(HeightEdit)})
        w->setEnabled(sized);
}

void TUniverseForm::OKBtnClick()
{
    // A number typed and not yet taken by its box counts.
    WidthEdit->interpretText();
    HeightEdit->interpretText();
    // Read before accept; UniverseChosen is emitted only once the dialog is closed.
    const Life::TUniverseSetting s = Setting();
    accept();
    emit UniverseChosen(s);
}
