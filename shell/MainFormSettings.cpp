/*
 * Gives the default-configuration and the settings load, apply and save routines empty bodies, so
 * nothing is read or written.
 */
#include "shell/Life.h"

void TMainForm::DefaultConfig1Click() {}
void TMainForm::LoadSettings() {}
void TMainForm::ApplyStoredDialogSettings() {}
void TMainForm::SaveSettings() {}
