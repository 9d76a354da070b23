// SPDX-License-Identifier: GPL-3.0-or-later
// The two View toggles and the status bar's own pointer handler.
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/program/ProgramState.h"
#include "core/display/DisplayState.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

void TMainForm::StatusBar2Click()
{
    view.StatusBarShown = !view.StatusBarShown;
    Life::Drawing.StatusBarSpace = view.StatusBarShown ? 15 : 0;
    StatusBar1->setVisible(view.StatusBarShown);
    Bevel1->resize(Bevel1->width(), Life::BevelHeight());
    ShowViewState();
    Life::SetUpField();
}

void TMainForm::ControlButtons1Click()
{
    QWidget *strip[] = {MainButton1, MainButton2, MainButton3, MainButton4, MainButton5,
                        MainButton6, BitBtn1, BitBtn2, Label1, PopulationCaption, PopulationValue, Bevel1};
    if (view.ButtonsShown) {
        Life::Drawing.PanelWidth = 0;
        for (QWidget *w : strip)
            w->hide();
        Bevel1->resize(Bevel1->width(), Life::BevelHeight());
    } else {
        Life::Drawing.PanelWidth = 100;
        // The field drew across the whole width while the strip was hidden.
        // The strip's controls (the label and the bevel above all) show the
        // picture beneath them, which is the window background wherever the
        // strip stands: give that part of the picture back to it. SetUpField
        // below paints the rest.
        Life::ClearStripBackground();
        for (QWidget *w : strip)
            w->show();
    }
    view.ButtonsShown = !view.ButtonsShown;
    ShowViewState();
    Life::SetUpField();
}

void TMainForm::StatusBar1MouseMove(Qt::KeyboardModifiers, int, int) { Life::ShowPointerOut(); }
