// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/Change.h"

#include "ui/dialogs/SetUp.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/Custom.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/dialogs/About.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/PatternInfo.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace Life {

namespace {

// The main window's captions outside the menus in one language, in the
// order the switch writes them; each dialog sets its own.
struct Captions {
    bool english;
    const char *mainButtons[6];
    const char *speedLabel;
};

const Captions English{
    true,
    {"Start", "Stop", "Clear", "Custom", "Next", "Exit"},
    "Speed",
};

const Captions Russian{
    false,
    {"Старт", "Стоп", "Очистить", "Задать", "След шаг", "Выход"},
    "Скорость",
};

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Each widget gets its caption: a window its title, a group box its title,
// a label or a button its text.
template <std::size_t N>
void SetCaptions(QWidget *const (&widgets)[N], const char *const (&captions)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        const QString text = U(captions[i]);
        if (widgets[i]->isWindow())
            widgets[i]->setWindowTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widgets[i]))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(widgets[i]))
            label->setText(text);
        else if (auto *box = qobject_cast<QGroupBox *>(widgets[i]))
            box->setTitle(text);
    }
}

void SwitchLanguage(const Captions &t)
{
    TMainForm *form = MainForm;

    // Control strip.
    SetCaptions({form->MainButton1, form->MainButton2, form->MainButton3, form->MainButton4,
                 form->MainButton5, form->MainButton6},
                t.mainButtons);
    form->Label1->setText(U(t.speedLabel));
    form->PopulationCaption->setText(t.english ? QStringLiteral("Population:") : QString::fromUtf8("Популяция:"));

    // Status texts and the four panels.
    if (t.english)
        SetEnglishStatusTexts();
    else
        SetRussianStatusTexts();
    ShowFieldSize();
    form->FormMouseMove(Qt::NoButton, Qt::NoModifier, 0, 0);
    ShowGeneration();
    ShowSpeed(form->View().SpeedLevel);

    // The menu set is the view state's; the popup menu follows, even while a
    // run has taken it away.
    form->PopupMenu = t.english ? form->PopupMenu1 : form->PopupMenu2;

    // The dialogs, the about box, the zoom and help windows.
    Form2->SetLanguage(t.english);
    if (TPatternInfoForm *info = form->PatternInfoWindow())
        info->SetLanguage(t.english);
    Form5->SetLanguage(t.english);
    Form1->SetLanguage(t.english);
    Form4->SetLanguage(t.english);
    Form3->SetLanguage(t.english);
    ZoomForm->SetLanguage(t.english);
    if (HelpViewer *help = form->HelpWindow())
        help->SetLanguage(t.english);
    Form6->SetLanguage(t.english);
}

} // namespace

void SwitchToRussian() { SwitchLanguage(Russian); }
void SwitchToEnglish() { SwitchLanguage(English); }

} // namespace Life
