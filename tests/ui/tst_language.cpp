// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the interface between English and Russian.
#include "ui/dialogs/SetUp.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/dialogs/ZoomBox.h"
#include "ui/dialogs/Standart.h"
#include "ui/dialogs/Custom.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/dialogs/Rules.h"
#include "ui/dialogs/RuleText.h"
#include "ui/program/ProgramState.h"
#include "ui/dialogs/About.h"
#include "ui/mainwindow/Change.h"
#include "ui/widgets/CreditScroll.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "support/Program.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

namespace {
// Wraps a UTF-8 literal in a QString; every expected caption goes through it, so Cyrillic and
// Latin texts are compared the same way.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Captions of the six strip buttons, top to bottom, as one list so a test can compare all of them
// at once and see any that is out of order.
QStringList ButtonCaptions()
{
    TMainForm *f = Life::MainForm;
    return {f->MainButton1->text(), f->MainButton2->text(), f->MainButton3->text(),
            f->MainButton4->text(), f->MainButton5->text(), f->MainButton6->text()};
}

// The pattern name the standard configurations dialog shows when opened.
QString ShownPatternName()
{
    // Filled in by the timer callback below and returned after the modal loop ends; it stays empty
    // if the dialog shows no name.
    QString name;
    // exec() blocks in its own event loop, so the reading is queued first: a zero-delay single
    // shot runs inside that loop once the dialog is up, reads the label and rejects. Without it
    // exec() would not return.
    QTimer::singleShot(0, Life::Form4, [&name] {
        Life::Form4->grab(); // the dialog names the pattern as it paints it
        name = Life::Form4->Label1->text();
        // Rejecting ends exec() without taking the dialog's choice, so the function can return
        // with the name read just before.
        Life::Form4->reject();
    });
    Life::Form4->exec();
    return name;
}
// The text as drawn: "&" marks the accelerator, "&&" stands for "&".
QString Drawn(const QString &caption)
{
    QString text;
    // Each "&" that has a following character is dropped and that character kept, so "S&top" gives
    // "Stop" and "A&&B" gives "A&B"; a trailing lone "&" is kept as drawn.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// The part of the control its parents show, in its own coordinates: a
// control running past its dialog's edge is cut off there.
QRect Shown(const QWidget *w)
{
    // Starts from the control's own rectangle in its own coordinates and narrows it by each
    // ancestor up to and including the window.
    QRect r = w->rect();
    QPoint offset;
    // offset accumulates the control's position in each ancestor, so the ancestor's rectangle
    // moved by -offset is in the control's coordinates. Example: a 100-pixel-wide control at x 450
    // in a 500-wide parent sees the parent span -450 to 49, leaving a shown part 50 pixels wide.
    for (const QWidget *c = w; !c->isWindow(); c = c->parentWidget()) {
        offset += c->pos();
        r &= c->parentWidget()->rect().translated(-offset);
    }
    return r;
}

// Why a control's caption does not fit in it, or empty when it does.
QString CaptionProblem(QWidget *w)
{
    // Measures with the control's own font, so a bold or resized font is accounted for.
    const QFontMetrics fm = w->fontMetrics();
    QString text;
    QRect room;
    int needed = 0;
    // Labels, group boxes and buttons are measured; any other widget reports nothing.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        text = Drawn(label->text());
        // The label's room is what its frame leaves inside, cut to what its parents actually show.
        room = label->contentsRect() & Shown(w);
        if (label->wordWrap()) {
            // Lays the text out at the room's width with a 10000-pixel height so the height comes
            // out unclipped; a wrapped label fails when its lines need more height than it has.
            const QRect wrapped = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
            if (wrapped.height() > room.height())
                return QStringLiteral("\"%1\" wraps to %2 pixels in a height of %3")
                    .arg(text).arg(wrapped.height()).arg(room.height());
            // A single word longer than the room still overflows the width, which the width check
            // at the end catches.
            needed = wrapped.width();
        } else {
            needed = fm.horizontalAdvance(text);
        }
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        // A group box title is not drawn by a label, so the style is asked where it would put it.
        text = box->title();
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = text;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.lineWidth = 1;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        room = Shown(w);
        // The room's left edge is the origin, so needed is the title's extent within the shown
        // part: a title ending at x 120 in a box shown from x 0 needs 121 pixels.
        needed = title.right() + 1 - room.left();
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        text = Drawn(button->text());
        // The style's own room for the text: inside a push button's bevel,
        // right of a check or radio box's indicator.
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        // Buttons other than push, check and radio buttons keep the plain contents rectangle.
        room = button->contentsRect();
        if (qobject_cast<QPushButton *>(w))
            room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
        else if (qobject_cast<QCheckBox *>(w))
            room = w->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, w);
        else if (qobject_cast<QRadioButton *>(w))
            room = w->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, w);
        // Clipping after the style's rectangle catches a button that runs past its dialog's edge.
        room &= Shown(w);
        needed = fm.horizontalAdvance(text);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4; // the gap the style leaves after an icon
    } else {
        return {};
    }
    // Blank captions, empty or blanks only, are never reported, whatever the room.
    if (text.trimmed().isEmpty())
        return {};
    // Only the width is compared here; wrapped labels already had their height checked.
    if (needed > room.width())
        return QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(text).arg(needed).arg(room.width());
    return {};
}

// Every caption of every control in the window that does not fit.
QStringList CaptionProblems(QWidget *window)
{
    // Every problem of every control, each prefixed by the window's title so the failure says
    // where it is.
    QStringList problems;
    // findChildren searches all descendants, not only direct children, so other top-level windows
    // parented here turn up too.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window) // the dialogs are the main window's children
            continue;
        if (const QString p = CaptionProblem(w); !p.isEmpty())
            problems << window->windowTitle() + QStringLiteral(": ") + p;
    }
    return problems;
}

} // namespace

// Each test runs in a freshly started program with the main window shown, and cleanup always goes
// back to English before stopping.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        JorTest::StartProgram();
        JorTest::ShowMainWindow();
    }
    void cleanup()
    {
        Life::MainForm->English1Click(); // the next program starts in English
        JorTest::StopProgram();
    }

    // One switch to Russian must rewrite the main window, its status panels and dialogs that have
    // not been opened.
    void russianRewritesEveryWindow()
    {
        Life::MainForm->Russian1Click();
        TMainForm *f = Life::MainForm;
        QVERIFY(!f->InterfaceIsEnglish());
        QCOMPARE(ButtonCaptions(), (QStringList{U("Старт"), U("Стоп"), U("Очистить"), U("Задать"),
                                                U("След шаг"), U("Выход")}));
        QCOMPARE(f->Label1->text(), U("Скорость"));

        // The size panel carries the field's current columns and rows, so the expected text is
        // built from the engine rather than fixed numbers.
        QCOMPARE(Life::PanelText(0), U(" Размер: ") + QString::number(Life::Engine.FieldCols) + "x"
                                         + QString::number(Life::Engine.FieldRows));
        // "Out" is what the coordinate panel shows while the pointer is not over a cell.
        QCOMPARE(Life::PanelText(1), U("Координаты:Out"));
        QCOMPARE(Life::PanelText(2), U("Поколение:") + QString::number(Life::Engine.Generation));
        QCOMPARE(Life::PanelText(3), U("Скорость: Средняя"));

        QCOMPARE(Life::Form2->windowTitle(), U("Выбор поколения..."));
        QCOMPARE(Life::Form2->StaticText1->text(), U("Выберите поколение для просмотра :"));
        QCOMPARE(Life::Form5->StaticText1->text(), U("Число соседей, когда жиая клетка выживает"));
        QCOMPARE(Life::Form5->Button2->text(), U("Отмена"));
        QCOMPARE(Life::Form1->RadioButton3->text(), U("Маленькое окно (500х400)"));
        QCOMPARE(Life::Form1->RadioButton4->text(), U("Выбрать размер поля "));
        QCOMPARE(Life::Form1->GroupBox2->title(), U("Поле"));
        QCOMPARE(Life::Form4->windowTitle(), U("Стандартные конфигурации"));
        QCOMPARE(Life::Form3->windowTitle(), U("О программе"));
        QCOMPARE(Life::Form3->Label4->text(), U("   4 утенка"));
        // The credit scroll is replaced line by line; the count and two chosen lines pin its
        // content.
        QCOMPARE(Life::Form3->SwCreditScroll1->lines().size(), 12);
        QCOMPARE(Life::Form3->SwCreditScroll1->lines()[1], U("для Windows 9x/ME/NT/2000/XP"));
        QCOMPARE(Life::Form3->SwCreditScroll1->lines()[4], U("Авторы:"));
        QCOMPARE(Life::ZoomForm->windowTitle(), U("Увеличение..."));
    }

    // The design captions carry trailing blanks; after a round trip through Russian the English
    // captions come back without them.
    void backToEnglishDropsTheDesignBlanks()
    {
        QCOMPARE(ButtonCaptions().first(), U("Start ")); // design caption
        Life::MainForm->Russian1Click();
        Life::MainForm->English1Click();
        QVERIFY(Life::MainForm->InterfaceIsEnglish());
        QCOMPARE(ButtonCaptions(),
                 (QStringList{"Start", "Stop", "Clear", "Custom", "Next", "Exit"}));
        QCOMPARE(Life::Form2->StaticText1->text(), U("Choose the generation you want to see"));
        QCOMPARE(Life::Form1->RadioButton3->text(), U("Small field (500x400)"));
        QCOMPARE(Life::Form3->Label1->text(), U(" Awards:"));
        QCOMPARE(Life::Form3->SwCreditScroll1->lines()[4], U("Authors:"));
        QCOMPARE(Life::ZoomForm->windowTitle(), U("Zooming..."));
        QCOMPARE(Life::PanelText(1), U("Coord:Out"));
        QCOMPARE(Life::PanelText(3), U("Speed: Medium"));
    }

    // Pattern names exist only in the Russian interface: English leaves all of slots 1 to 21 empty
    // and the dialog shows no name.
    void patternNamesOnlyInRussian()
    {
        QCOMPARE(ShownPatternName().trimmed(), QString());
        Life::MainForm->Russian1Click();
        for (int i = 1; i <= 21; ++i)
            QVERIFY2(!Life::PatternTexts.PatternNames[i].trimmed().isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(Life::PatternTexts.PatternNames[1], U(" Глайдер"));
        // Opening the dialog shows the first pattern's name exactly as stored, leading blank
        // included.
        QCOMPARE(ShownPatternName(), Life::PatternTexts.PatternNames[1]);
        Life::MainForm->English1Click();
        for (int i = 1; i <= 21; ++i)
            QVERIFY(Life::PatternTexts.PatternNames[i].isEmpty());
        QCOMPARE(ShownPatternName(), QString());
    }

    void helpFileAndLanguageFollowTheCommand()
    {
        const QString dir = Life::ProgramFiles.ExeDir;
        // At start the English file is chosen with a lower-case extension; the language commands
        // below set an upper-case one, and the case-sensitive comparison tells the two apart.
        QCOMPARE(Life::Help.HelpFile, dir + "Life_eng.hlp"); // chosen at start, no settings file
        // Here 2 goes with English and 1 with Russian.
        QCOMPARE(Life::Shell.Language, std::uint8_t(2));
        Life::MainForm->Russian1Click();
        QCOMPARE(Life::Help.HelpFile, dir + "Life_rus.Hlp");
        QCOMPARE(Life::Shell.Language, std::uint8_t(1));
        Life::MainForm->English1Click();
        QCOMPARE(Life::Help.HelpFile, dir + "Life_eng.Hlp");
        QCOMPARE(Life::Shell.Language, std::uint8_t(2));

        // A stored Russian language byte chooses the Russian file whatever the
        // interface does.
        Life::Shell.StoredLanguageCode = 1;
        // The stored byte is set only around this call and cleared at once, so later code sees no
        // stored language.
        Life::MainForm->ChooseHelpFile();
        Life::Shell.StoredLanguageCode = 0;
        QCOMPARE(Life::Help.HelpFile, dir + "Life_rus.hlp");
        // Choosing the help file does not switch the interface.
        QVERIFY(Life::MainForm->InterfaceIsEnglish());
    }

    void checkMarksAgreeInBothMenus()
    {
        TMainForm *f = Life::MainForm;
        const QList<QPair<QAction *, QAction *>> twins = {
            {f->Fastest1, f->N34}, {f->Fast1, f->N35},          {f->Medium1, f->N36},
            {f->Slow1, f->N37},    {f->Slowest1, f->N38},       {f->StatusBar2, f->N42},
            {f->ControlButtons1, f->N43}, {f->Russian1, f->N52}, {f->English1, f->N53}};
        // A fixed seed makes the 150 random steps the same on every run, so a failure can be
        // repeated.
        QRandomGenerator random(20260314);
        for (int step = 0; step < 150; ++step) {
            // Any of the nine pairs, then either twin of it, so the handlers of both menus are
            // exercised.
            const auto &pair = twins[random.bounded(int(twins.size()))];
            QAction *item = random.bounded(2) ? pair.first : pair.second;
            item->trigger();
            for (const auto &[english, russian] : twins)
                QVERIFY2(english->isChecked() == russian->isChecked(),
                         qPrintable(QString("step %1 after %2: %3 / %4")
                                        .arg(step)
                                        .arg(item->text(), english->text(), russian->text())));
            // The first five pairs are the speeds, and exactly one of them must be checked after
            // every step.
            int speeds = 0;
            for (int i = 0; i < 5; ++i)
                speeds += twins[i].first->isChecked();
            QCOMPARE(speeds, 1);
            QCOMPARE(f->English1->isChecked(), f->InterfaceIsEnglish());
            QCOMPARE(f->Russian1->isChecked(), !f->InterfaceIsEnglish());
        }
    }

    void speedLabelShowsEitherCaptionWhole()
    {
        QLabel *label = Life::MainForm->Label1;
        // English, Russian, then English again, so a caption that only fits on the first switch is
        // caught.
        for (bool russian : {false, true, false}) {
            if (russian)
                Life::MainForm->Russian1Click();
            else
                Life::MainForm->English1Click();
            // Width from the text's bounding box, height from the font's line height, both against
            // the contents rectangle.
            const QRect needed = label->fontMetrics().boundingRect(label->text());
            const QRect inside = label->contentsRect();
            QVERIFY2(needed.width() <= inside.width()
                         && label->fontMetrics().height() <= inside.height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                    .arg(label->text())
                                    .arg(needed.width())
                                    .arg(label->fontMetrics().height())
                                    .arg(inside.width())
                                    .arg(inside.height())));
        }
    }

    void everyCaptionFitsItsControlInBothLanguages()
    {
        QStringList problems;
        // English first, then Russian, with the problems of both collected before the single check
        // at the end.
        for (bool russian : {false, true}) {
            if (russian)
                Life::MainForm->Russian1Click();
            else
                Life::MainForm->English1Click();
            for (QWidget *window : std::initializer_list<QWidget *>{
                     Life::MainForm, Life::Form1, Life::Form2, Life::Form4, Life::Form5,
                     Life::ZoomForm, Life::Form3, Life::Form6})
                problems << CaptionProblems(window);
            // The standard configurations name each pattern, on one line.
            QLabel *name = Life::Form4->Label1;
            // A wrapping label would hide an overlong name by breaking it into lines, so wrapping
            // itself counts as a problem.
            if (name->wordWrap())
                problems << QStringLiteral("pattern names wrap");
            for (int i = 1; i <= 21; ++i) {
                // The label is overwritten with each of the 21 names in turn; in English they are
                // empty and so never reported.
                name->setText(Life::PatternTexts.PatternNames[i]);
                if (const QString p = CaptionProblem(name); !p.isEmpty())
                    problems << QStringLiteral("pattern name ") + p;
            }
        }
        // All problems are joined into one message, so one run lists every caption that does not
        // fit.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void switchDuringARunInstallsThePopupAtOnce()
    {
        TMainForm *f = Life::MainForm;
        // Three cells in a line at row 5, columns 10 to 12, oscillate without dying out, so the
        // timer stays on for the whole test.
        for (int c = 10; c < 13; ++c)
            Life::Engine.SetCell(5, c, 1); // a blinker keeps running
        f->MainButton1Click();
        QVERIFY(f->Timer1->Enabled());
        // While a run is going no popup is installed.
        QCOMPARE(f->PopupMenu, nullptr);
        f->Russian1Click();
        // The language switch installs the Russian popup at once, without waiting for the run to
        // stop.
        QCOMPARE(f->PopupMenu, f->PopupMenu2);
        QVERIFY(f->Timer1->Enabled()); // the run goes on
        f->English1Click();
        QCOMPARE(f->PopupMenu, f->PopupMenu1);
        // The run is stopped before cleanup.
        f->MainButton2Click();
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
