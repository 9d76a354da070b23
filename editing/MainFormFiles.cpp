/*
 * Gives these main-form menu handlers empty bodies, so invoking any of them has no effect on the
 * field, files or clipboard.
 */
#include "shell/Life.h"

void TMainForm::Open1Click() {}
void TMainForm::N67Click() {}
void TMainForm::Save2Click() {}
void TMainForm::N68Click() {}
void TMainForm::Copyfield1Click() {}
void TMainForm::N71Click() {}
void TMainForm::PasteField1Click() {}
void TMainForm::N72Click() {}
void TMainForm::SaveConfig2Click() {}
void TMainForm::LoadConfig2Click() {}
