/*
 * Defines the main form's mode menu handlers and its mouse press, move and release handlers, all
 * with empty bodies. As a result, none of these events changes the field or any drawing mode.
 */
#include "shell/Life.h"

void TMainForm::Drawingmode1Click() {}
void TMainForm::N20Click() {}
void TMainForm::Dotmode1Click() {}
void TMainForm::N21Click() {}
void TMainForm::Erasemode1Click() {}
void TMainForm::N24Click() {}
void TMainForm::Markingmode1Click() {}
void TMainForm::N22Click() {}
void TMainForm::Delete1Click() {}
void TMainForm::N25Click() {}
void TMainForm::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TMainForm::FormMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {}
void TMainForm::FormMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
