#include "ui/mainwindow/Change.h"

#include "ui/dialogs/SetUp.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/dialogs/Standart.h"
#include "core/editing/StandardPatterns.h"
#include "ui/dialogs/Custom.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/dialogs/About.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "core/program/AboutInfo.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Life {

namespace {

// The captions outside the menus in one language, in the order the switch
// writes them.
struct Captions {
    bool english;
    const char *mainButtons[6];
    const char *speedLabel;
    const char *form2[3];   // window, StaticText1, CancelBtn
    const char *form5[7];   // window, RadioButton1, RadioButton2, StaticText1, StaticText2, Button1, Button2
    const char *form1[13];  // window, GroupBox1, GroupBox2, CheckBox1, StaticText1, RadioButton1..4,
                            // StaticText2, StaticText3, Button2, Button3
    const char *form4[3];   // window, Button3, Button4
    const char *form3[2];   // Button1, window; then the two links, then:
    const char *form3Labels[5]; // Label1 .. Label5
    const char *zoom;
};

const Captions English{
    true,
    {"Start", "Stop", "Clear", "Custom", "Next", "Exit"},
    "Speed",
    {"Choose generation to show...", "Choose the generation you want to see", "Cancel"},
    {"The neighbourhood", "Make your own rules", "Leave out rules (Rules of J.H.Convey)",
     "Number of neighbours when the alive cell is still alive",
     "Number of neighbours when the dead cell bears", "OK", "Cancel"},
    {"Field options", "Cell", "Field", "Enable grid", "Size of cells in pixels",
     "Large field (full window)", "Medium field (3/4 screen)", "Small field (500x400)",
     "Selected size of field", "Y-size of field", "X-size of field", "Cancel", "Apply"},
    {"Standart configurations", "Select", "Cancel"},
    {"OK", "About..."},
    {" Awards:", "  4 stars", "from", "4 ducklings", "from"},
    "Zooming...",
};

const Captions Russian{
    false,
    {"Старт", "Стоп", "Очистить", "Задать", "След шаг", "Выход"},
    "Скорость",
    {"Выбор поколения...", "Выберите поколение для просмотра :", "Отмена"},
    {"Соседство", "Установить собственные правила", "Сбросить правила (правила Дж.Х.Конвея)",
     "Число соседей, когда жиая клетка выживает", "Число соседей, когда клетка рождается", "OK",
     "Отмена"},
    {"Параметры поля", "Клетка", "Поле", "Разрешить сетку", "Размер клеток в пикселах",
     "Большое поле (на полное окно)", "Среднее поле (3/4 от экрана)", "Маленькое окно (500х400)",
     "Выбрать размер поля ", "По вертикали", "По горизонтали", "Отмена", "Применить"},
    {"Стандартные конфигурации", "Выбрать", "Отмена"},
    {"OK", "О программе"},
    {"Награды:", "4 звезды", "  от", "   4 утенка", "  от"},
    "Увеличение...",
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

    // Dialogs.
    SetCaptions({Form2, Form2->StaticText1, Form2->CancelBtn}, t.form2);
    SetCaptions({Form5, Form5->RadioButton1, Form5->RadioButton2, Form5->StaticText1,
                 Form5->StaticText2, Form5->Button1, Form5->Button2},
                t.form5);
    SetCaptions({Form1, Form1->GroupBox1, Form1->GroupBox2, Form1->CheckBox1, Form1->StaticText1,
                 Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4,
                 Form1->StaticText2, Form1->StaticText3, Form1->Button2, Form1->Button3},
                t.form1);
    SetCaptions({Form4, Form4->Button3, Form4->Button4}, t.form4);

    // Only the Russian interface names the patterns.
    for (int i = 1; i < int(PatternTexts.PatternNames.size()); ++i)
        PatternTexts.PatternNames[i] = t.english ? QString() : U(StandardPatternRussianNames[i - 1]);

    // About box.
    const AboutSettings &info = AboutInfo();
    SetCaptions({Form3->Button1, Form3}, t.form3);
    Form3->URLLabel->setText(QString::fromStdString(info.webHost));
    Form3->mailLabel->setText(QString::fromStdString(info.mailAddress));
    SetCaptions({Form3->Label1, Form3->Label2, Form3->Label3, Form3->Label4, Form3->Label5},
                t.form3Labels);
    for (QLabel *label : {Form3->URLLabel, Form3->mailLabel, Form3->Label1, Form3->Label2,
                          Form3->Label3, Form3->Label4, Form3->Label5})
        label->adjustSize(); // the box's labels are sized to their text
    Form3->ShowCredits(t.english);

    ZoomForm->setWindowTitle(U(t.zoom));

    // The help window's own captions follow the interface.
    SetHelpViewerEnglish(t.english);
    Form6->SetLanguage(t.english);
}

} // namespace

void SwitchToRussian() { SwitchLanguage(Russian); }
void SwitchToEnglish() { SwitchLanguage(English); }

} // namespace Life
