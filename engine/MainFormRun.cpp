/*
 * Gives every run-control handler here an empty body. This covers the main buttons, go, start,
 * stop, clear, new, custom, next, the five speed choices, the two bitmap buttons, the timer tick
 * and ClearField. None of them steps the engine, changes the field or starts a timer.
 */
#include "shell/Life.h"

void TMainForm::MainButton1Click() {}
void TMainForm::MainButton2Click() {}
void TMainForm::MainButton3Click() {}
void TMainForm::MainButton4Click() {}
void TMainForm::MainButton5Click() {}
void TMainForm::Go1Click() {}
void TMainForm::N7Click() {}
void TMainForm::StartProcess1Click() {}
void TMainForm::N44Click() {}
void TMainForm::Stop1Click() {}
void TMainForm::N8Click() {}
void TMainForm::Clear1Click() {}
void TMainForm::N12Click() {}
void TMainForm::ClearField2Click() {}
void TMainForm::N45Click() {}
void TMainForm::New1Click() {}
void TMainForm::N66Click() {}
void TMainForm::Custom1Click() {}
void TMainForm::N10Click() {}
void TMainForm::Next1Click() {}
void TMainForm::N9Click() {}
void TMainForm::Fastest1Click() {}
void TMainForm::Fast1Click() {}
void TMainForm::Medium1Click() {}
void TMainForm::Slow1Click() {}
void TMainForm::Slowest1Click() {}
void TMainForm::BitBtn1Click() {}
void TMainForm::BitBtn2Click() {}
void TMainForm::Timer1Timer(QObject *, int) {}
void TMainForm::ClearField() {}
