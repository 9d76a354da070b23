// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/Layout.h"

#include "ui/mainwindow/FieldArea.h"
#include "ui/platform/Screen.h"
#include "ui/mainwindow/StatusBar.h"
#include "core/analysis/Identify.h"
#include "core/display/FieldGeometry.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/MainFormPictures.h"
#include "ui/mainwindow/Windows.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace Life {

namespace {

// Tops of the six control buttons, 40 pixels apart.
constexpr int ButtonTops[6] = {8, 48, 88, 128, 168, 208};

void PlaceStrip(int speedSlowerOffset, int speedFasterOffset)
{
    TMainForm *f = MainForm;
    const int cw = f->ClientWidth();
    QPushButton *buttons[6] = {f->MainButton1, f->MainButton2, f->MainButton3,
                               f->MainButton4, f->MainButton5, f->MainButton6};
    for (int i = 0; i < 6; ++i)
        buttons[i]->move(cw - 90, ButtonTops[i]);
    f->Label1->move(cw - 70, 251);
    f->BitBtn1->move(cw - speedSlowerOffset, 274);
    f->BitBtn2->move(cw - speedFasterOffset, 274);
    f->ProgressBar1->move(cw - 89, 299);
    // The progress bar, shown only while the go-to loop computes, covers the
    // caption then; the number below it stays that of the picture, which the
    // loop does not change until it ends.
    f->PopulationCaption->move(cw - 89, 299);
    f->PopulationValue->move(cw - 89, 314);
}

} // namespace

int BevelHeight()
{
    TMainForm *f = MainForm;
    return f->OuterHeight() - (f->View().StatusBarShown ? 65 : 50);
}

void PlaceControlsAtCreation() { PlaceStrip(88, 47); }

void LayoutControlPanel()
{
    TMainForm *f = MainForm;
    const QSize screen = ScreenSize();
    if (screen.height() - f->OuterHeight() < 40)
        f->move(f->pos().x(), 0);
    if (screen.width() - f->OuterWidth() < 40)
        f->move(0, f->pos().y());
    f->Bevel1->setGeometry(f->ClientWidth() - 98, 1, 107, BevelHeight());
    PlaceStrip(89, 49);
    f->StatusBar1->setGeometry(0, f->ClientHeight() - TStatusBar::BarHeight, f->ClientWidth(),
                               TStatusBar::BarHeight);
}

void SetStatusPanelWidths()
{
    TMainForm *f = MainForm;
    // Room for the largest population the field can hold, margins included,
    // so that the panels stay put while it grows.
    int population = 0;
    if (!f->View().ButtonsShown) {
        const std::int64_t most = (std::int64_t(Engine.FieldCols) + 12) * (std::int64_t(Engine.FieldRows) + 12);
        const QString widest = f->PopulationCaption->text() + QLatin1Char(' ') +
                               QString::fromStdString(GroupedNumber(most, f->InterfaceIsEnglish()));
        population = QFontMetrics(f->StatusBar1->font()).horizontalAdvance(widest) + 8;
    }
    const std::array<int, 5> widths = StatusPanelWidthsWithPopulation(f->OuterWidth(), population);
    for (int i = 0; i < TStatusBar::PanelCount; ++i)
        f->StatusBar1->SetPanelWidth(i, widths[std::size_t(i)]);
}

} // namespace Life

void TMainForm::CreateControlStrip()
{
    using Life::Picture;
    Bevel1 = new QFrame(Client);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(436, 0, 107, 328);

    auto button = [this](const char *caption, Picture picture) {
        auto *b = new QPushButton(QString::fromUtf8(caption), Client);
        b->setIcon(Life::CommandPicture(picture));
        b->setIconSize(QSize(16, 16));
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(89, 41);
        return b;
    };
    MainButton1 = button("Start ", Picture::Start);
    MainButton2 = button("Stop  ", Picture::Stop);
    MainButton3 = button("Clear ", Picture::Clear);
    MainButton4 = button("Custom", Picture::Custom);
    MainButton5 = button("Next  ", Picture::Next);
    MainButton6 = button("Exit  ", Picture::Exit);

    // The label's text sits at its left edge; it is wide and tall enough for
    // the caption of either language in the font at hand, so that switching
    // the language never cuts a caption short.
    Label1 = new QLabel(QStringLiteral("Speed"), Client);
    QFont labelFont = Label1->font();
    labelFont.setPixelSize(11);
    Label1->setFont(labelFont);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetrics metrics(labelFont);
    int captionWidth = 0;
    for (const char *caption : {"Speed", "Скорость"})
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(QString::fromUtf8(caption)));
    Label1->resize(std::max(68, captionWidth + 2), std::max(13, metrics.height()));

    auto speedButton = [this](Picture picture) {
        auto *b = new QPushButton(Client);
        b->setIcon(Life::CommandPicture(picture));
        b->setIconSize(QSize(16, 12));
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(33, 20);
        return b;
    };
    // The population in the progress bar's place, the lowest room the strip
    // has in its smallest window, in the label's font; the number has the
    // strip's whole width for a field's largest count.
    PopulationCaption = new QLabel(QStringLiteral("Population:"), Client);
    PopulationValue = new QLabel(QStringLiteral("0"), Client);
    for (QLabel *l : {PopulationCaption, PopulationValue}) {
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->resize(89, std::max(13, metrics.height()));
    }

    BitBtn1 = speedButton(Picture::Slower);
    BitBtn2 = speedButton(Picture::Faster);

    // The go-to computation handles no events; setValue repaints the bar
    // at once whenever it moves by a pixel.
    ProgressBar1 = new QProgressBar(Client);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->resize(75, 16);
    ProgressBar1->hide();

    StatusBar1 = new TStatusBar(Client);
    connect(StatusBar1, &TStatusBar::MouseMoved, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) { StatusBar1MouseMove(shift, x, y); });
}
