// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/HelpViewer.h"

#include "ui/platform/Screen.h"
#include "ui/widgets/DialogFrame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Life {

THelpState Help;

namespace {

// TopicRole holds an index into topics; an item without it, such as the "Found in the text"
// heading, is skipped by ItemChosen and by the Enter handler.
constexpr int TopicRole = Qt::UserRole;
// An index entry's topics, where there are more than one.
constexpr int TopicsRole = Qt::UserRole + 1;

// The client size the window opens at when the screen has room for it.
constexpr int DesignWidth = 720;
// FitOnScreen uses this size only when centring; later openings keep the window's current size.
constexpr int DesignHeight = 520;

// The help files' names differ from the name asked for in the letter case of
// the extension after a language switch; Windows ignores that, so do we.
QString ResolveCase(const QString &fileName)
{
    // The exact name wins; otherwise the first directory entry equal to it ignoring case is used.
    // If there is no match, the name is returned unchanged, the open fails and ShowMissing reports
    // it.
    const QFileInfo info(fileName);
    if (info.exists())
        return fileName;
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries)
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return fileName;
}

// A blank line ends the paragraph and the list, a "- " line is a list item, and other lines join
// into one paragraph with spaces. For example, "a\nb\n- c\nd" becomes <p>a
// b</p><ul><li>c</li></ul><p>d</p>. All text is escaped.
QString TopicHtml(const HelpTopic &topic)
{
    QString html = QStringLiteral("<h2>") + topic.title.toHtmlEscaped() + QStringLiteral("</h2>");
    QString paragraph;
    bool inList = false;
    auto flush = [&] {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p>") + paragraph + QStringLiteral("</p>");
        paragraph.clear();
    };
    auto closeList = [&] {
        if (inList)
            html += QStringLiteral("</ul>");
        inList = false;
    };
    const QStringList lines = topic.body.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
            closeList();
        } else if (line.startsWith(QStringLiteral("- "))) {
            flush();
            if (!inList)
                html += QStringLiteral("<ul>");
            inList = true;
            html += QStringLiteral("<li>") + line.mid(2).toHtmlEscaped() + QStringLiteral("</li>");
        } else {
            closeList();
            if (!paragraph.isEmpty())
                paragraph += QLatin1Char(' ');
            paragraph += line.toHtmlEscaped();
        }
    }
    // Closes whatever paragraph or list is still open when the body ends.
    flush();
    closeList();
    return html;
}

} // namespace

// ";" lines are skipped, "= " starts a topic, and "keywords:" lines count only directly after a
// title. For example, "= Grid\nkeywords: cell; board\n\nText" gives the title Grid, the keywords
// cell and board, and the body "Text\n". Carriage returns from CRLF files are dropped.
QList<HelpTopic> ParseHelpText(const QString &text)
{
    QList<HelpTopic> topics;
    bool keywordsAllowed = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QStringLiteral("= "))) {
            topics.append(HelpTopic{line.mid(2).trimmed(), {}, {}});
            keywordsAllowed = true;
            continue;
        }
        if (topics.isEmpty())
            continue; // text before the first title belongs to no topic
        if (keywordsAllowed && line.startsWith(QStringLiteral("keywords:"))) {
            // mid(9) drops the nine characters of "keywords:"; empty and all-blank words are
            // skipped.
            for (const QString &word : line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!word.trimmed().isEmpty())
                    topics.last().keywords << word.trimmed();
            continue;
        }
        // Any other line, even a blank one, ends the keyword lines; a later "keywords:" line
        // becomes body text.
        keywordsAllowed = false;
        HelpTopic &topic = topics.last();
        // Blank lines before a topic's first text are dropped; blank lines after it are kept as
        // paragraph breaks for TopicHtml.
        if (!topic.body.isEmpty() || !line.trimmed().isEmpty())
            topic.body += line + QLatin1Char('\n');
    }
    return topics;
}

// Tab 0 is the contents list and tab 1 the index finder; their captions stay empty until
// Retranslate.
HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    resize(DesignWidth, DesignHeight);
    auto *splitter = new QSplitter(this);
    Tabs = new QTabWidget(splitter);

    ContentsList = new QListWidget;
    Tabs->addTab(ContentsList, QString());

    auto *finder = new QWidget;
    auto *finderLayout = new QVBoxLayout(finder);
    SearchLabel = new QLabel;
    SearchLabel->setWordWrap(true);
    SearchBox = new QLineEdit;
    SearchBox->setClearButtonEnabled(true);
    IndexList = new QListWidget;
    finderLayout->addWidget(SearchLabel);
    finderLayout->addWidget(SearchBox);
    finderLayout->addWidget(IndexList);
    Tabs->addTab(finder, QString());

    Page = new QTextBrowser(splitter);
    // The browser must not follow links itself: the only links are "topic:N" links, which the
    // anchorClicked handler below resolves.
    Page->setOpenLinks(false);
    // Extra width goes to the page; the tabs keep their width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 450});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Moving through the contents with the arrow keys shows each topic at once; FillLists blocks
    // this signal while it rebuilds the list.
    connect(ContentsList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { ItemChosen(item); });
    connect(IndexList, &QListWidget::itemActivated, this, &HelpViewer::ItemChosen);
    connect(IndexList, &QListWidget::itemClicked, this, &HelpViewer::ItemChosen);
    connect(SearchBox, &QLineEdit::textChanged, this, &HelpViewer::FilterIndex);
    // For example, "topic:3" has the path "3" and calls ShowTopic(3); other schemes are ignored.
    connect(Page, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        if (link.scheme() == QStringLiteral("topic"))
            ShowTopic(link.path().toInt());
    });
    // Enter in the search box opens the first item carrying a topic, which skips the heading.
    connect(SearchBox, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < IndexList->count(); ++i)
            if (IndexList->item(i)->data(TopicRole).isValid()) {
                IndexList->setCurrentRow(i);
                ItemChosen(IndexList->item(i));
                return;
            }
    });

    Retranslate();
}

void HelpViewer::SetLanguage(bool english)
{
    inEnglish = english;
    Retranslate();
}

void HelpViewer::Retranslate()
{
    setWindowTitle(inEnglish ? QStringLiteral("JOR Life Help") : QStringLiteral("Справка JOR Life"));
    Tabs->setTabText(0, inEnglish ? QStringLiteral("Contents") : QStringLiteral("Содержание"));
    Tabs->setTabText(1, inEnglish ? QStringLiteral("Index") : QStringLiteral("Указатель"));
    SearchLabel->setText(inEnglish ? QStringLiteral("Type the first letters of the word you are looking for:")
                                 : QStringLiteral("Введите первые буквы искомого слова:"));
    // After a failed Open the error page is rewritten in the new language; otherwise the index is
    // rebuilt so its heading text changes too.
    if (!fileLoaded && !loadedFile.isEmpty())
        ShowMissing();
    else
        FilterIndex(SearchBox->text());
}

void HelpViewer::Open(const QString &fileName, HelpCommand command)
{
    // Old topics and state are cleared first, so a failed load leaves empty lists rather than
    // stale ones.
    loadedFile = fileName;
    fileLoaded = false;
    topics.clear();
    currentTopic = -1;
    QFile file(ResolveCase(fileName));
    if (file.open(QIODevice::ReadOnly)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(file.readAll());
        // Decoding is strict: a single invalid UTF-8 sequence rejects the whole file. A file with
        // no "= " title also counts as not loaded.
        if (!utf8.hasError()) {
            topics = ParseHelpText(text);
            fileLoaded = !topics.isEmpty();
        }
    }
    SearchBox->clear();
    FillLists();
    if (!fileLoaded) {
        ShowMissing();
    } else if (command == HelpCommand::Contents) {
        // Selecting row 0 and showing topic 0 opens Contents on the first topic.
        ContentsList->setCurrentRow(0);
        ShowTopic(0);
    }
    Tabs->setCurrentIndex(command == HelpCommand::Contents ? 0 : 1);
    // Centring happens only on the first Open; later openings keep the user's position, clamped to
    // the screen.
    centre = !everShown;  // centred the first time
    everShown = true;
    // Each Open gets its own four re-placements in FollowFrameMargins.
    placingTries = 0;
    FitOnScreen();
    show();
    FollowFrameArrival(this, [this] { FollowFrameMargins(); });
    raise();
    activateWindow();
    if (command == HelpCommand::Finder)
        SearchBox->setFocus();
    else
        ContentsList->setFocus();
}

// The room is the screen area minus the frame margins. For example, an area of 1024x600 with
// margins of 8, 30, 8 and 8 leaves 1008x562, so 720x520 fits; the outer size is 736x558, centred
// at x 144 and y 21 from the area's origin.
void HelpViewer::FitOnScreen()
{
    const QRect area = ScreenArea();
    LearnFrameMargins(this);
    const QMargins m = FrameMarginsOf(this);
    marginsUsed = m;
    const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    QSize client = (centre ? QSize(DesignWidth, DesignHeight) : size()).boundedTo(room);
    // The minimum sizes may grow the window, but the final boundedTo makes the screen room win
    // over them.
    client = client.expandedTo(minimumSizeHint()).expandedTo(minimumSize()).boundedTo(room);
    resize(client);

    // pos() is the frame's top-left corner.
    const QSize outer(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
    QPoint at = centre ? QPoint(area.x() + (area.width() - outer.width()) / 2,
                                area.y() + (area.height() - outer.height()) / 2)
                       : pos();
    // Keeps the whole frame inside the area; std::max is applied last, so the left and top edges
    // stay visible if both limits conflict.
    at.setX(std::max(area.left(), std::min(at.x(), area.x() + area.width() - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.y() + area.height() - outer.height())));
    // Records the target point and margins, so FollowFrameMargins can tell a window-manager shift
    // from a user move.
    placed = TPlacement{at, m};
    MoveFrameTo(this, at);
}

void HelpViewer::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    FollowFrameMargins();
}

void HelpViewer::keyPressEvent(QKeyEvent *event)
{
    // Only Escape without modifiers closes the window; modified Escape goes to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::FollowFrameMargins()
{
    // A window manager tells its frame only once the window is shown, and
    // may take the position asked for the frame's for the client area's:
    // place the window again then, unless the user has moved it meanwhile.
    if (!isVisible())
        return;
    // Re-place if the frame margins changed since the last FitOnScreen.
    bool again = FrameMarginsOf(this) != marginsUsed;
    if (placed && !placed->Reached(this)) {
        if (placed->Untouched(this)) {
            again = true;
        } else {
            // The user moved the window: forget the placement and stop centring, so the next fit
            // keeps the user's position.
            placed.reset();
            centre = false;
        }
    }
    // The cap stops a window manager that keeps shifting the window from looping moveEvent into
    // FitOnScreen without end.
    if (again && placingTries < 4) {
        ++placingTries;
        FitOnScreen();
    }
}

void HelpViewer::ShowMissing()
{
    // Reports the name as asked, not as case-resolved, with native separators; the text is escaped
    // after arg, so the file name cannot form markup.
    const QString name = QDir::toNativeSeparators(loadedFile);
    const QString message =
        inEnglish ? QStringLiteral("The help file \"%1\" cannot be opened: it is missing, unreadable "
                                 "or holds no topics.")
                : QStringLiteral("Не удаётся открыть файл справки \"%1\": его нет, он не читается "
                                 "или в нём нет разделов.");
    Page->setHtml(QStringLiteral("<h2>") + message.arg(name).toHtmlEscaped() + QStringLiteral("</h2>"));
}

void HelpViewer::FillLists()
{
    // Blocked so that clearing and refilling the list does not fire currentItemChanged, which
    // would show a topic for each change.
    ContentsList->blockSignals(true);
    ContentsList->clear();
    for (int i = 0; i < topics.size(); ++i) {
        auto *item = new QListWidgetItem(topics[i].title, ContentsList);
        item->setData(TopicRole, i);
    }
    ContentsList->blockSignals(false);
    FilterIndex(SearchBox->text());
}

// The index is rebuilt from the titles and keywords on every call. The typed text matches anywhere
// in a word, ignoring case, not just at its start.
void HelpViewer::FilterIndex(const QString &text)
{
    IndexList->clear();
    const QString wanted = text.trimmed();
    // One entry a word, whatever its letter case and however many topics
    // name it; a title keeps its own spelling.
    struct Entry {
        QString text;
        QList<int> topics;
        bool title = false;
    };
    QList<Entry> entries;
    QHash<QString, qsizetype> byWord;
    // For example, the keyword "grid" in topic 2 and the title "Grid" in topic 5 make one entry,
    // "Grid", with topics 2 and 5; a title's spelling replaces a keyword's.
    const auto add = [&](const QString &word, int topic, bool title) {
        const QString key = word.toCaseFolded();
        const auto found = byWord.constFind(key);
        if (found == byWord.constEnd()) {
            byWord.insert(key, entries.size());
            entries.append({word, {topic}, title});
            return;
        }
        Entry &entry = entries[*found];
        if (!entry.topics.contains(topic))
            entry.topics.append(topic);
        if (title && !entry.title) {
            entry.text = word;
            entry.title = true;
        }
    };
    for (int i = 0; i < topics.size(); ++i) {
        add(topics[i].title, i, true);
        for (const QString &keyword : topics[i].keywords)
            add(keyword, i, false);
    }
    // A stable sort, so words equal ignoring case keep their order of first appearance.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });

    QList<int> listed;
    for (const Entry &entry : entries) {
        if (!wanted.isEmpty() && !entry.text.contains(wanted, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(entry.text, IndexList);
        // TopicsRole is set only for several topics; its presence tells ItemChosen to show a
        // choice page.
        item->setData(TopicRole, entry.topics.front());
        if (entry.topics.size() > 1)
            item->setData(TopicsRole, QVariant::fromValue(entry.topics));
        // Topics reachable through a listed entry are left out of the text search below.
        listed.append(entry.topics);
    }
    if (wanted.isEmpty())
        return;

    // Topics that mention every word typed but carry none in their index.
    const QStringList words = wanted.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool headed = false;
    for (int i = 0; i < topics.size(); ++i) {
        if (listed.contains(i))
            continue;
        const QString all = topics[i].title + QLatin1Char('\n') + topics[i].body;
        const bool hit = std::all_of(words.begin(), words.end(), [&](const QString &w) {
            return all.contains(w, Qt::CaseInsensitive);
        });
        if (!hit)
            continue;
        if (!headed) {
            auto *head = new QListWidgetItem(inEnglish ? QStringLiteral("Found in the text:")
                                                     : QStringLiteral("Найдено в тексте:"),
                                             IndexList);
            // Unselectable and without TopicRole, the heading is ignored by ItemChosen and by the
            // Enter handler.
            head->setFlags(Qt::NoItemFlags);
            QFont f = head->font();
            f.setItalic(true);
            head->setFont(f);
            headed = true;
        }
        auto *item = new QListWidgetItem(topics[i].title, IndexList);
        item->setData(TopicRole, i);
    }
}

void HelpViewer::ItemChosen(QListWidgetItem *item)
{
    // Null items and the heading are ignored.
    if (!item || !item->data(TopicRole).isValid())
        return;
    const QList<int> several = item->data(TopicsRole).value<QList<int>>();
    if (several.isEmpty()) {
        ShowTopic(item->data(TopicRole).toInt());
        return;
    }
    // A word that several topics name: the page lists them to choose from.
    QString html = QStringLiteral("<h2>") + item->text().toHtmlEscaped() + QStringLiteral("</h2><p>") +
                   (inEnglish ? QStringLiteral("Topics found:") : QStringLiteral("Найденные разделы:")) +
                   QStringLiteral("</p><ul>");
    for (int topic : several)
        html += QStringLiteral("<li><a href=\"topic:%1\">%2</a></li>").arg(topic).arg(topics[topic].title.toHtmlEscaped());
    html += QStringLiteral("</ul>");
    // No single topic is on the page while the choice list is shown.
    currentTopic = -1;
    Page->setHtml(html);
}

void HelpViewer::ShowTopic(int index)
{
    // An out-of-range index, such as a link from an older page, leaves the page as it is.
    if (index < 0 || index >= topics.size())
        return;
    currentTopic = index;
    Page->setHtml(TopicHtml(topics[index]));
}

} // namespace Life
