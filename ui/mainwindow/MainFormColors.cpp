// SPDX-License-Identifier: GPL-3.0-or-later
// Colours and palettes: the three colour commands and the five palette
// commands, bound to the same handlers from both menus.
#include "ui/mainwindow/Life.h"

#include "ui/platform/ColorChoice.h"
#include "core/display/DisplayState.h"
#include "core/display/Palettes.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"

namespace {

// Shared body of the colour commands: nothing changes if the dialog is
// cancelled; otherwise the field is redrawn with the run paused around the
// redraw and resumed only if it was running. Chosen while a generation lets
// pending messages run, the dialog opens after that generation, so that the
// run goes on behind it.
void ChangeColor(TMainForm *form, std::uint32_t &color)
{
    form->Timer1->OutsideTimerEvent([form, &color] {
        if (!Life::ChooseColor(color, form))
            return;
        form->Timer1->WhilePaused([form] { form->Refresh1Click(); });
    });
}

void ChangePalette(TMainForm *form, const Life::Palette &palette)
{
    Life::ApplyPalette(Life::Drawing, palette);
    form->Refresh1Click();
}

} // namespace

void TMainForm::ColorofCells1Click() { ChangeColor(this, Life::Drawing.CellColor); }
void TMainForm::ColorofField1Click() { ChangeColor(this, Life::Drawing.FieldColor); }
void TMainForm::ColorofLines1Click() { ChangeColor(this, Life::Drawing.LineColor); }

void TMainForm::Ocean1Click() { ChangePalette(this, Life::OceanPalette); }
void TMainForm::Classic1Click() { ChangePalette(this, Life::ClassicPalette); }
void TMainForm::Pelio1Click() { ChangePalette(this, Life::PelioPalette); }
void TMainForm::Sky1Click() { ChangePalette(this, Life::SkyPalette); }
void TMainForm::Blood1Click() { ChangePalette(this, Life::BloodPalette); }
