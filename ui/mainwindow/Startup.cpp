// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/Startup.h"

#include "ui/mainwindow/Layout.h"
#include "ui/dialogs/SetUp.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/Custom.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/program/ProgramState.h"
#include "ui/dialogs/About.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "core/program/StartupWait.h"

#include <QApplication>

namespace Life {

void StartupWait()
{
    if (Shell.SkipStartupWait)
        return;
    StartupWaitOn(MillisecondTick);
}

void CreateWindows()
{
    Shell.ResizeGuard = false;
    // The title the desktop shows for the program. The display name stays
    // unset: the platform would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("JOR Life"));

    new TMainForm;  // sets MainForm itself: FormCreate draws through it
    Form1 = new TForm1(MainForm);
    Form2 = new TForm2(MainForm);
    Form3 = new TForm3(MainForm);
    Form4 = new TForm4(MainForm);
    Form5 = new TForm5(MainForm);
    Form6 = new TForm6(MainForm);
    ZoomForm = new TZoomForm(MainForm);
    MainForm->ConnectDialogs();

    MainForm->ApplyStoredDialogSettings();
}

void DestroyWindows()
{
    delete ZoomForm;
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    delete MainForm;
    ZoomForm = nullptr;
    Form6 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    MainForm = nullptr;
    Matr().swap(Engine.CurrentPlane);
    Matr().swap(Engine.NextPlane);
}

} // namespace Life
