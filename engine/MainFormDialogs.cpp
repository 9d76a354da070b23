// The dialogs opened from the menus: rules, field options and standard
// configurations. Each is shown modally; its own buttons do the rest.
#include "shell/Life.h"

#include "display/SetUp.h"
#include "editing/Standart.h"
#include "engine/Rules.h"
#include "shell/Windows.h"

void TMainForm::SetRules1Click()
{
    Life::Form5->SaveRowStates();
    Life::Form5->exec();
}

void TMainForm::Field2Click() { Life::Form1->OpenFieldOptions(); }
void TMainForm::N75Click() { Life::Form1->OpenFieldOptions(); }

void TMainForm::Putstandartconfig1Click() { Life::Form4->exec(); }
void TMainForm::N74Click() { Life::Form4->exec(); }
void TMainForm::PutStandartConfiguration1Click() { Life::Form4->exec(); }
