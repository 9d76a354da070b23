// SPDX-License-Identifier: GPL-3.0-or-later
// The about box (credits, pictures, links, OK) and the help window.
#include "ui/dialogs/About.h"
#include "ui/widgets/CreditScroll.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/widgets/JpegPicture.h"
#include "core/program/AboutInfo.h"
#include "ui/platform/Screen.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/Program.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>

// Stands in for the desktop's browser and mail client, keeping every URL it is handed, in the
// order of the calls.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // The slot's name has to match the "open" passed to QDesktopServices::setUrlHandler, which
    // calls it by name.
    void open(const QUrl &url) { urls << url; }
};

namespace {

// The help window as the main window's two help commands open it.
Life::HelpViewer *ShowHelp(Life::HelpCommand command)
{
    // Contents goes through the contents command, and any other value goes through Help2Click.
    // Either way the result is the window the main form holds afterwards.
    if (command == Life::HelpCommand::Contents)
        Life::MainForm->Helpcontents1Click();
    else
        Life::MainForm->Help2Click();
    return Life::MainForm->HelpWindow();
}

// The interface language, which the help window's own captions follow.
void SetLanguage(bool english)
{
    // Selects the language through the main window's own menu commands, as the user would.
    if (english)
        Life::MainForm->English1Click();
    else
        Life::MainForm->Russian1Click();
}

// The program started for one test function, and stopped at its end.
struct ProgramRun {
    // Stopping in the destructor means the program is stopped even when a failed QVERIFY returns
    // early from the test function.
    ProgramRun() { JorTest::StartProgram(); }
    ~ProgramRun() { JorTest::StopProgram(); }
};

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private:
    // The help files are looked up next to the test executable, not in the program folder that
    // StartProgram creates.
    static QString RuntimeFile(const QString &name)
    {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    }

private slots:
    void creditsContinueWhereTheyStopped()
    {
        TForm3 box;
        CreditScroll *scroll = box.SwCreditScroll1;
        // A freshly built box has its scroll stopped at position 0.
        QVERIFY(!scroll->isEnabled());
        QCOMPARE(scroll->position(), 0);

        scroll->setEnabled(true);
        // QTRY keeps processing events for up to 5 seconds, so the scroll's own timer gets to step
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(scroll->position() >= 3, 5000);
        // The OK handler stops the scroll, which the next line checks.
        box.Button1Click();
        QVERIFY(!scroll->isEnabled());
        const int stopped = scroll->position();
        // A running scroll beside it shows when steps would have come.
        CreditScroll running;
        running.setLines({QStringLiteral("x")});
        running.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(running.position() >= 3, 5000);
        running.setEnabled(false);
        // The second scroll took at least three steps, yet the stopped one has not moved.
        QCOMPARE(scroll->position(), stopped);

        scroll->setEnabled(true);
        // Enabled again, the scroll must move beyond the point where it stopped. Going back to 0
        // would leave the position below `stopped`.
        QTRY_VERIFY_WITH_TIMEOUT(scroll->position() > stopped, 5000);
        QVERIFY(scroll->position() < stopped + 100); // went on, did not start over
        scroll->setEnabled(false);
    }

    void creditsStartAgainFromTheBottomOnceGone()
    {
        TForm3 box;
        CreditScroll *scroll = box.SwCreditScroll1;
        // travel is the distance the text covers, from entering at the bottom to leaving at the
        // top. For example, with a height of 100 and a text height of 240, travel is 340: the
        // scroll steps from 339 to 340, and the next step wraps to 0.
        const int travel = scroll->height() + scroll->textHeight();
        // A text height of 0 would make travel equal to the widget's height alone, and the wrap
        // would prove little.
        QVERIFY(scroll->textHeight() > 0);
        scroll->setPosition(travel - 1);
        scroll->step();
        QCOMPARE(scroll->position(), travel);
        scroll->step();
        QCOMPARE(scroll->position(), 0);
    }

    void creditLinesShowTheFirstLineCentred()
    {
        TForm3 box;
        CreditScroll *scroll = box.SwCreditScroll1;
        // There are twelve lines. The line at index 9 must be the web address from AboutInfo, so
        // the credits follow that setting.
        QCOMPARE(scroll->lines().size(), 12);
        QCOMPARE(scroll->lines().first(), QStringLiteral("JOR Life 3.6"));
        QCOMPARE(scroll->lines()[9], QString::fromStdString(Life::AboutInfo().webAddress));

        // Text moved fully into view: the first line's pixels are symmetric
        // around the middle, give or take the glyphs' own shape.
        scroll->setPosition(scroll->height());
        const QImage shot = scroll->grab().toImage();
        // Navy is the background, so any pixel of another colour counts as part of a glyph.
        const QRgb navy = qRgb(0, 0, 0x80);
        int left = shot.width(), right = -1;
        // Only the band as tall as one line spacing, at the top, is scanned: the first line alone.
        for (int y = 0; y < QFontMetrics(scroll->font()).lineSpacing(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) != (navy & 0xFFFFFF)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        // The gap on the left and the gap on the right may differ by at most 3 pixels. For
        // example, with a width of 300, left = 100 and right = 197 give a right gap of 300 - 1 -
        // 197 = 102, a difference of 2, which passes.
        QVERIFY(std::abs(left - (shot.width() - 1 - right)) <= 3);
    }

    void enterPressesOk()
    {
        TForm3 box;
        box.SwCreditScroll1->setEnabled(true);
        // The zero-interval timer fires inside exec()'s loop, so the keys reach the dialog while
        // it is modal.
        QTimer::singleShot(0, &box, [&box] {
            QTest::keyClick(&box, Qt::Key_Escape); // no Cancel: stays open
            QVERIFY(box.isVisible());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QTimer::singleShot(3000, &box, [&box] { box.done(-1); }); // safety net
        // Only Return accepts the box. If it stays open, the three-second timer makes exec()
        // return -1, and the comparison fails instead of hanging.
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        // Accepting the box also stops the credits scroll.
        QVERIFY(!box.SwCreditScroll1->isEnabled());
    }

    void awardPicturesAreDecoded()
    {
        TForm3 box;
        const struct {
            QLabel *image;
            QSize size;
        } pictures[] = {{box.Image1, {153, 100}}, {box.Image2, {67, 15}},  {box.Image3, {66, 60}},
                        {box.Image4, {116, 60}},  {box.Image5, {130, 30}}, {box.Image6, {125, 60}}};
        for (const auto &p : pictures) {
            // A null pixmap means the picture failed to decode.
            QVERIFY(!p.image->pixmap().isNull());
            QCOMPARE(p.image->pixmap().size(), p.size);
        }
    }

    void brokenJpegGivesNoPicture()
    {
        // The ":/" prefix reads the picture from the Qt resources built into the program.
        QFile file(QStringLiteral(":/about/stars.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        QVERIFY(!Life::DecodeJpeg(good).isNull());
        QVERIFY(Life::DecodeJpeg(QByteArray()).isNull());
        QVERIFY(Life::DecodeJpeg(QByteArray("not a picture at all")).isNull());
        // Empty data, data that is not a JPEG, and a copy cut to its first 40 bytes must each give
        // a null image, not a partial one.
        QVERIFY(Life::DecodeJpeg(good.left(40)).isNull());
    }

    void linksOpenTheWebSiteAndAMail()
    {
        TForm3 box;
        UrlCatcher catcher;
        // Calls to open a URL with these schemes now reach catcher's "open" slot instead of a
        // browser or mail client.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        box.show();
        // The URL label is clicked before the mail label, so urls[0] and urls[1] hold their
        // addresses in that order.
        QTest::mouseClick(box.URLLabel, Qt::LeftButton);
        QTest::mouseClick(box.mailLabel, Qt::LeftButton);
        // The handlers are removed before the checks, because a failing QCOMPARE returns at once
        // and would otherwise leave them installed for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        const Life::AboutSettings &info = Life::AboutInfo();
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0], QUrl(QString::fromStdString(info.webAddress)));
        QCOMPARE(catcher.urls[1], QUrl(QStringLiteral("mailto:") + QString::fromStdString(info.mailAddress)));
        // The label shows only the host, while clicking it opens the full web address.
        QCOMPARE(box.URLLabel->text(), QString::fromStdString(info.webHost));
    }

    // ---- Help window

    void helpFilesHoldTheSameTopicsInBothLanguages()
    {
        // Index 0 holds the English topics and index 1 the Russian ones. The same position is
        // taken to be the same topic in both.
        QList<Life::HelpTopic> topics[2];
        const QString names[] = {QStringLiteral("Life_eng.hlp"), QStringLiteral("Life_rus.hlp")};
        for (int i = 0; i < 2; ++i) {
            QFile file(RuntimeFile(names[i]));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(names[i]));
            // The help files are read as UTF-8.
            topics[i] = Life::ParseHelpText(QString::fromUtf8(file.readAll()));
        }
        QVERIFY(topics[0].size() >= 12);
        QCOMPARE(topics[1].size(), topics[0].size());
        for (int i = 0; i < topics[0].size(); ++i)
            for (const auto &t : {topics[0][i], topics[1][i]}) {
                // Every topic in both files must have keywords and a body that is not blank. Its
                // title serves as the failure message.
                QVERIFY2(!t.keywords.isEmpty(), qPrintable(t.title));
                QVERIFY2(!t.body.trimmed().isEmpty(), qPrintable(t.title));
            }
    }

    // The help says what the program does, in both languages: the commands
    // added to the menus by their menu names, Save's pattern formats by the
    // types its dialog offers; large patterns and bounded grids open, Shift
    // with an arrow moves the cells against it, Shift marks in the dot mode
    // alone. Nothing it once said otherwise is left.
    void helpFilesSayWhatTheProgramDoes_data()
    {
        // Each row holds a help file, phrases it must contain, and outdated phrases it must no
        // longer contain.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("outdated");
        // These file-type texts are the same in both languages, so they are appended to both rows.
        const QStringList types{"RLE (*.rle)", "Plaintext (*.cells)", "Patterns"};
        QTest::newRow("English") << "Life_eng.hlp"
                                 << QStringList{"Undo", "Redo", "Copy as RLE", "Paste pattern", "Random fill",
                                                "Rule as text", "Faster", "Slower", "Identify", "F1",
                                                "the other way", "Shift starts a marking rectangle in the dot mode",
                                                "A pattern larger than the field gets a field that holds it",
                                                "opens the pattern in a universe of that size"} + types
                                 << QStringList{"larger than the field is refused", "opens in the field as it is",
                                                "by one cell in that direction", "Shift marks a rectangle"};
        QTest::newRow("Russian") << "Life_rus.hlp"
                                 << QStringList{"Отменить", "Повторить", "Копировать как RLE", "Вставить фигуру",
                                                "Случайное заполнение", "Правило текстом", "На шаг быстрее",
                                                "На шаг медленнее", "Опознать фигуру", "F1",
                                                "в обратную сторону", "Shift в точечном режиме начинает прямоугольник",
                                                "Для фигуры больше поля поле становится таким",
                                                "открывает фигуру во вселенной этого размера"} + types
                                 << QStringList{"больше поля не открывается", "открывается в обычном поле",
                                                "на одну клетку в эту сторону", "Shift выделяет прямоугольник"};
    }

    void helpFilesSayWhatTheProgramDoes()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, said);
        QFETCH(QStringList, outdated);
        QFile help(RuntimeFile(file));
        QVERIFY(help.open(QIODevice::ReadOnly));
        QString text;
        for (const Life::HelpTopic &t : Life::ParseHelpText(QString::fromUtf8(help.readAll())))
            text += t.title + '\n' + t.body;
        for (const QString &line : said)
            QVERIFY2(text.contains(line), qPrintable(line));
        for (const QString &line : outdated)
            QVERIFY2(!text.contains(line), qPrintable(line));
    }

    void parserKeepsParagraphsKeywordsAndSkipsComments()
    {
        // This input exercises the parser's rules. The ';' comment line and the stray text before
        // the first '=' heading are dropped. "= One" starts a topic. The keywords line right after
        // a heading is split at ';', trimmed, and cleared of empty items ("a; b ;; c" gives a, b,
        // c). CRLF becomes LF. A "keywords:" line further down stays body text.
        const auto topics = Life::ParseHelpText(QStringLiteral(
            "; comment\nstray text\n= One\nkeywords: a; b ;; c\nfirst line\r\nsecond\n\n- item\n"
            "keywords: not an index line\n= Two\nbody\n"));
        QCOMPARE(topics.size(), 2);
        QCOMPARE(topics[0].title, QStringLiteral("One"));
        QCOMPARE(topics[0].keywords, (QStringList{"a", "b", "c"}));
        QCOMPARE(topics[0].body,
                 QStringLiteral("first line\nsecond\n\n- item\nkeywords: not an index line\n"));
        // A topic with no keywords line gets an empty list.
        QCOMPARE(topics[1].keywords, QStringList());
    }

    void contentsAndFinder()
    {
        const ProgramRun program;
        SetLanguage(true);
        // HelpFile chooses the file that the window loads when help is opened.
        Life::Help.HelpFile = RuntimeFile(QStringLiteral("Life_eng.hlp"));
        Life::HelpViewer *help = ShowHelp(Life::HelpCommand::Contents);
        QVERIFY(help && help->isVisible() && help->Loaded());
        // Contents opens on tab 0, with one list entry per topic and the first topic on the page.
        QCOMPARE(help->Tabs->currentIndex(), 0);
        QCOMPARE(help->ContentsList->count(), help->Topics().size());
        QCOMPARE(help->CurrentTopic(), 0);
        QVERIFY(help->Page->toPlainText().contains(help->Topics()[0].title));

        // Finder reuses the same window and switches it to tab 1.
        QCOMPARE(ShowHelp(Life::HelpCommand::Finder), help); // one window, reused
        QCOMPARE(help->Tabs->currentIndex(), 1);
        // Typing filters the index, so every remaining entry must contain the typed text, ignoring
        // case.
        QTest::keyClicks(help->SearchBox, QStringLiteral("glider"));
        QVERIFY(help->IndexList->count() >= 1);
        for (int i = 0; i < help->IndexList->count(); ++i)
            QVERIFY(help->IndexList->item(i)->text().contains(QStringLiteral("glider"), Qt::CaseInsensitive));
        // Return in the search box opens the topic of the found entry.
        QTest::keyClick(help->SearchBox, Qt::Key_Return);
        QVERIFY(help->Page->toPlainText().contains(QStringLiteral("glider"), Qt::CaseInsensitive));

        // A word that is in no index entry is found in the topics' text.
        help->SearchBox->setText(QStringLiteral("invisible margin"));
        // No index entry matches the phrase, so the list is built from topic text: a heading row
        // followed by at least one topic.
        QVERIFY(help->IndexList->count() >= 2);
        QVERIFY(!(help->IndexList->item(0)->flags() & Qt::ItemIsEnabled)); // the heading
        // Text found nowhere leaves the list empty.
        help->SearchBox->setText(QStringLiteral("zzzz-nothing"));
        QCOMPARE(help->IndexList->count(), 0);
    }

    // F1 opens the contents in either language, although the Russian menu's
    // help item opens the topic finder.
    void f1OpensTheHelpContentsInBothLanguages()
    {
        const ProgramRun program;
        JorTest::ShowMainWindow();
        for (bool english : {true, false}) {
            SetLanguage(english);
            // Any window left from the previous language is hidden, so a visible window afterwards
            // shows that F1 opened it.
            if (Life::MainForm->HelpWindow())
                Life::MainForm->HelpWindow()->hide();
            // The key click must reach an active window, or the F1 shortcut on Client is not
            // delivered.
            Life::MainForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Life::MainForm));
            QTest::keyClick(Life::MainForm->Client, Qt::Key_F1);
            Life::HelpViewer *help = Life::MainForm->HelpWindow();
            QVERIFY2(help && help->isVisible(), english ? "English" : "Russian");
            QCOMPARE(help->Tabs->currentIndex(), 0);
            // The file loaded follows the language. Its name is spelled "Hlp" here, so the
            // comparison ignores case.
            QVERIFY(help->LoadedFile().endsWith(english ? "Life_eng.Hlp" : "Life_rus.Hlp", Qt::CaseInsensitive));
        }
    }

    // The index lists each word once, whatever its letter case and however
    // many topics name it; such a word lists its topics to choose from.
    void indexListsEachWordOnce_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("file");
        // The first item is the word; the rest are the titles of the topics that name it, in the
        // order listed on its page.
        QTest::addColumn<QStringList>("severalTopics");  // the word, then its topics
        QTest::newRow("English") << true << "Life_eng.hlp"
                                 << QStringList{"Backspace", "Going back a generation", "Keys"};
        QTest::newRow("Russian") << false << "Life_rus.hlp"
                                 << QStringList{"Backspace", "Шаг назад", "Клавиши"};
    }

    void indexListsEachWordOnce()
    {
        QFETCH(bool, english);
        QFETCH(QString, file);
        QFETCH(QStringList, severalTopics);
        const ProgramRun program;
        SetLanguage(english);
        Life::Help.HelpFile = RuntimeFile(file);
        Life::HelpViewer *help = ShowHelp(Life::HelpCommand::Finder);
        QVERIFY(help->Loaded());
        QSet<QString> seen;
        for (int i = 0; i < help->IndexList->count(); ++i) {
            // Case folding makes words that differ only in letter case collide in the set, which
            // the QVERIFY2 then reports.
            const QString word = help->IndexList->item(i)->text().toCaseFolded();
            QVERIFY2(!seen.contains(word), qPrintable(help->IndexList->item(i)->text()));
            seen.insert(word);
        }
        // Both "Golly" and the word that several topics share must appear in the index.
        for (const QString &word : {QStringLiteral("Golly"), severalTopics[0]})
            QVERIFY2(seen.contains(word.toCaseFolded()), qPrintable(word));

        help->SearchBox->setText(severalTopics[0]);
        // Typing the whole word leaves just its one entry.
        QCOMPARE(help->IndexList->count(), 1);
        // For a word named by several topics, Return shows a page listing those topics instead of
        // a single topic.
        QTest::keyClick(help->SearchBox, Qt::Key_Return);
        const QString page = help->Page->toPlainText();
        for (const QString &title : severalTopics.mid(1))
            QVERIFY2(page.contains(title), qPrintable(page));
        const QString html = help->Page->toHtml();
        // Finds the first link into a topic in the page's HTML.
        const qsizetype at = html.indexOf(QStringLiteral("href=\"topic:"));
        QVERIFY(at >= 0);
        // at + 6 skips the six characters of href=" and the length runs to the next quote, so link
        // is the address from "topic:" up to the closing quote.
        const QString link = html.mid(at + 6, html.indexOf(QLatin1Char('"'), at + 6) - at - 6);
        // Emitting anchorClicked does what a click on the link does. The topic opened must be the
        // first one listed after the word.
        emit help->Page->anchorClicked(QUrl(link));
        QCOMPARE(help->Topics()[help->CurrentTopic()].title, severalTopics[1]);
    }

    // Without a window manager there is no title bar to close the window with.
    void escapeClosesTheHelpWindow()
    {
        const ProgramRun program;
        Life::Help.HelpFile = RuntimeFile(QStringLiteral("Life_eng.hlp"));
        for (Life::HelpCommand command : {Life::HelpCommand::Contents, Life::HelpCommand::Finder}) {
            Life::HelpViewer *help = ShowHelp(command);
            QVERIFY(QTest::qWaitForWindowExposed(help));
            // Escape is sent to a widget of the tab that each command opens.
            QWidget *focus = command == Life::HelpCommand::Contents
                                 ? static_cast<QWidget *>(help->ContentsList)
                                 : static_cast<QWidget *>(help->SearchBox);
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY(!help->isVisible());
        }
        // Opened again, it comes back.
        QVERIFY(ShowHelp(Life::HelpCommand::Contents)->isVisible());
    }

    void helpFileNameIgnoresLetterCase()
    {
        QTemporaryDir dir;
        // The file is copied under a lower-case name, and the program asks for ".Hlp" below. On a
        // case-sensitive file system it loads only if the lookup ignores case.
        QVERIFY(QFile::copy(RuntimeFile(QStringLiteral("Life_rus.hlp")), dir.filePath(QStringLiteral("Life_rus.hlp"))));
        const ProgramRun program;
        Life::Help.HelpFile = dir.filePath(QStringLiteral("Life_rus.Hlp"));
        Life::HelpViewer *help = ShowHelp(Life::HelpCommand::Contents);
        QVERIFY(help->Loaded());
        // The page shows text from the file, not a report of a missing file.
        QVERIFY(help->Page->toPlainText().contains(QStringLiteral("JOR Life")));
    }

    void missingHelpFileIsReportedInTheWindow()
    {
        QTemporaryDir dir;
        const ProgramRun program;
        JorTest::ShowMainWindow();
        for (bool english : {true, false}) {
            SetLanguage(english);
            // dir is empty, so this file does not exist.
            Life::Help.HelpFile = dir.filePath(QStringLiteral("Life_eng.hlp"));
            Life::HelpViewer *help = ShowHelp(Life::HelpCommand::Finder);
            QVERIFY(help->isVisible());
            QVERIFY(!help->Loaded());
            // Nothing is listed, and the page names the file and says, in the current language,
            // that it cannot be opened.
            QCOMPARE(help->ContentsList->count(), 0);
            QCOMPARE(help->IndexList->count(), 0);
            const QString page = help->Page->toPlainText();
            QVERIFY2(page.contains(QStringLiteral("Life_eng.hlp")), qPrintable(page));
            QVERIFY2(page.contains(english ? QStringLiteral("cannot be opened") : QStringLiteral("Не удаётся")),
                     qPrintable(page));
        }
    }

    // The help window, frame included, lies on the screen the program runs
    // on: also on a screen lower than its design size, and also when it had
    // been left partly off the screen before help was asked for again.
    void helpWindowFitsOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("800 x 500") << QSize(800, 500);
        QTest::newRow("640 x 400") << QSize(640, 400);
    }

    void helpWindowFitsOnTheScreen()
    {
        QFETCH(QSize, screen);
        const ProgramRun program;
        // From here on the program takes the screen to be this size, wherever the test really
        // runs.
        Life::SetScreenSizeOverride(screen);
        Life::Help.HelpFile = RuntimeFile(QStringLiteral("Life_eng.hlp"));
        Life::HelpViewer *help = ShowHelp(Life::HelpCommand::Contents);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QRect area(QPoint(0, 0), screen);
        // The frame is the widget's geometry plus the window system's frame margins. It is
        // computed afresh on each call because the window moves.
        auto frame = [help] {
            const QMargins m = help->windowHandle()->frameMargins();
            return help->geometry().marginsAdded(m);
        };
        QVERIFY2(area.contains(frame()), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
            .arg(frame().x()).arg(frame().y()).arg(frame().width()).arg(frame().height())));
        // Fitting the screen must not shrink the window below 200 by 160.
        QVERIFY(help->width() >= 200 && help->height() >= 160);

        // Moved by the user partly below and right of the screen, then asked
        // for again.
        help->move(screen.width() - 100, screen.height() - 50);
        // QTRY waits, because the window system may apply the move only later.
        QTRY_COMPARE(help->pos(), QPoint(screen.width() - 100, screen.height() - 50));
        // Asking for help again returns the same window, which must come back whole onto the
        // screen.
        QCOMPARE(ShowHelp(Life::HelpCommand::Finder), help);
        QTRY_VERIFY2(area.contains(frame()), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
            .arg(frame().x()).arg(frame().y()).arg(frame().width()).arg(frame().height())));
        // Clears the override, so later tests see the real screen size.
        Life::SetScreenSizeOverride(QSize());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include
// supplies the meta-object code for the Q_OBJECT classes defined in this file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
