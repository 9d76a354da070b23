// Help, the about box, the zoom window and the two language commands.
#include "shell/Life.h"

#include "display/StatusBar.h"
#include "display/ZoomBox.h"
#include "shell/About.h"
#include "shell/Change.h"
#include "shell/CreditScroll.h"
#include "shell/HelpViewer.h"
#include "shell/Startup.h"
#include "shell/Windows.h"

#include <QAction>

void TMainForm::Helpcontents1Click()
{
    Life::ShowHelp(this, Life::HelpCommand::Contents);
}

void TMainForm::Help2Click()
{
    Life::ShowHelp(this, Life::HelpCommand::Finder);
}

void TMainForm::About1Click()
{
    // The credit scroll is enabled before each modal run of the about box.
    Life::Form3->SwCreditScroll1->setEnabled(true);
    Life::Form3->exec();
}

void TMainForm::Zoom1Click()
{
    // Status panel 1 holds the pointer's coordinates. They are stored in ZoomCol and ZoomRow even
    // when both are -1, before the early return.
    const auto [col, row] = Life::ParseCoordText(Life::PanelText(1));
    Life::ZoomCol = col;
    Life::ZoomRow = row;
    if (col == -1 && row == -1)
        return; // the pointer was not over the field
    // The zoom window gets a fixed 181 by 181 client area each time before it opens modally.
    Life::ZoomForm->SetClientSize(181, 181);
    Life::ZoomForm->exec();
}

void TMainForm::Russian1Click()
{
    Life::SwitchToRussian();
    // The menu pairs are kept in step: N52 follows Russian1 and N53 follows English1.
    English1->setChecked(false);
    Russian1->setChecked(true);
    N52->setChecked(true);
    N53->setChecked(false);
    Life::HelpFile = Life::ExeDir + QStringLiteral("Life_rus.Hlp");
    // Language 1 marks Russian here, and English1Click sets 2.
    Life::Language = 1;
}

void TMainForm::English1Click()
{
    // Mirror of Russian1Click with the checks swapped and Language set to 2.
    Life::SwitchToEnglish();
    English1->setChecked(true);
    Russian1->setChecked(false);
    N52->setChecked(false);
    N53->setChecked(true);
    Life::HelpFile = Life::ExeDir + QStringLiteral("Life_eng.Hlp");
    Life::Language = 2;
}

void TMainForm::ChooseHelpFile()
{
    // A stored code of 1 picks the Russian help file, and any other value picks English.
    Life::HelpFile = Life::ExeDir + (Life::StoredLanguageCode == 1 ? QStringLiteral("Life_rus.hlp")
                                                                   : QStringLiteral("Life_eng.hlp"));
}
