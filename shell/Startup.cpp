#include "shell/Startup.h"

#include "display/Layout.h"
#include "display/SetUp.h"
#include "display/ZoomBox.h"
#include "editing/Standart.h"
#include "engine/Custom.h"
#include "engine/Rules.h"
#include "engine/core/Planes.h"
#include "shell/About.h"
#include "shell/Life.h"
#include "shell/Windows.h"
#include "shell/core/StartupWait.h"

#include <QApplication>

// The resources live in a static library, whose registration the linker
// would drop unless something refers to it.
static void RegisterResources() { Q_INIT_RESOURCE(jorlife); }

namespace Life {

QString ExeDir;
bool SkipStartupWait = false;
QString ExeDirOverride;

void LoadResources()
{
    static const bool loaded = (RegisterResources(), true);
    Q_UNUSED(loaded);
}

void StartupWait()
{
    if (SkipStartupWait)
        return;
    StartupWaitOn(MillisecondTick);
}

void CreateWindows()
{
    ResizeGuard = false;
    // The title the desktop shows for the program. The display name stays
    // unset: the platform would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("JOR Life"));

    new TMainForm;  // sets MainForm itself: FormCreate draws through it
    Form1 = new TForm1(MainForm);
    Form2 = new TForm2(MainForm);
    Form3 = new TForm3(MainForm);
    Form4 = new TForm4(MainForm);
    Form5 = new TForm5(MainForm);
    ZoomForm = new TZoomForm(MainForm);

    MainForm->ApplyStoredDialogSettings();
}

void DestroyWindows()
{
    delete ZoomForm;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    delete MainForm;
    ZoomForm = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    MainForm = nullptr;
    Matr().swap(CurrentPlane);
    Matr().swap(NextPlane);
}

} // namespace Life
