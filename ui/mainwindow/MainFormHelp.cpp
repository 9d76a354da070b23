// SPDX-License-Identifier: GPL-3.0-or-later
// Help, the about box, the zoom window and the two language commands.
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Field.h"

#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/EditSteps.h"
#include "core/display/DisplayState.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/dialogs/About.h"
#include "ui/mainwindow/Change.h"
#include "ui/widgets/CreditScroll.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/program/ProgramState.h"

#include <QAction>

// The help window is made when help is first asked for, in the language of
// the interface, and kept for the next time.
void TMainForm::ShowHelp(Life::HelpCommand command)
{
    if (!helpWindow) {
        helpWindow = new Life::HelpViewer(this);
        helpWindow->SetLanguage(InterfaceIsEnglish());
    }
    helpWindow->Open(Life::Help.HelpFile, command);
}

void TMainForm::Helpcontents1Click()
{
    ShowHelp(Life::HelpCommand::Contents);
}

void TMainForm::Help2Click()
{
    ShowHelp(Life::HelpCommand::Finder);
}

void TMainForm::About1Click()
{
    Life::Form3->SwCreditScroll1->setEnabled(true);
    Life::Form3->exec();
}

void TMainForm::Zoom1Click()
{
    int row = 0, col = 0;
    if (!PointerCell(row, col))
        return; // the pointer was not over the field
    Life::ZoomForm->ZoomCell(row, col);
}

void TMainForm::ZoomCellPressed(int row, int col, Qt::KeyboardModifiers modifiers)
{
    if (Life::Universe.Shown()) {
        // The press lands on the cell where the view shows it, or, where
        // the view shows no single cell there, acts on the cell itself.
        const QPoint at = Life::CellRect(col, row).center();
        std::int64_t c = 0, r = 0;
        if (Life::Universe.View.Scale >= 1 && CellAtPixel(at.x(), at.y(), c, r) && c == col && r == row)
            FormMouseDown(Qt::LeftButton, modifiers, at.x(), at.y());
        else
            PressCellDirectly(row, col, modifiers);
    } else {
        const int half = Life::Drawing.CellSize / 2 + 1;
        FormMouseDown(Qt::LeftButton, modifiers, col * Life::Drawing.CellSize + half,
                      row * Life::Drawing.CellSize + half);
    }
    // No release comes: each press in the zoom window is a stroke.
    Life::EndUndoStroke();
}

// The two language commands are mirrors: the view state (the menu set and
// the check marks), the other captions, the help file and the stored language.
void TMainForm::ChooseLanguage(bool english)
{
    view.English = english;
    ShowViewState();
    if (english)
        Life::SwitchToEnglish();
    else
        Life::SwitchToRussian();
    Life::Help.HelpFile = Life::ProgramDataFolder() + (english ? QStringLiteral("Life_eng.Hlp") : QStringLiteral("Life_rus.Hlp"));
    Life::Shell.Language = english ? 2 : 1;
}

void TMainForm::Russian1Click()
{
    ChooseLanguage(false);
}

void TMainForm::English1Click()
{
    ChooseLanguage(true);
}

void TMainForm::ChooseHelpFile()
{
    Life::Help.HelpFile = Life::ProgramDataFolder() + (Life::Shell.StoredLanguageCode == 1 ? QStringLiteral("Life_rus.hlp")
                                                                                : QStringLiteral("Life_eng.hlp"));
}
