/*
 * Gives the main form's key-down handler an empty body, so key presses reaching it do nothing.
 */
#include "shell/Life.h"

void TMainForm::FormKeyDown(int, Qt::KeyboardModifiers) {}
