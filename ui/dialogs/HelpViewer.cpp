#include "ui/dialogs/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace Life {

THelpState Help;

namespace {

QPointer<HelpViewer> &Window()
{
    static QPointer<HelpViewer> window;
    return window;
}

bool &ViewerEnglish()
{
    static bool english = true;
    return english;
}

constexpr int TopicRole = Qt::UserRole;

// The help files' names differ from the name asked for in the letter case of
// the extension after a language switch; Windows ignores that, so do we.
QString ResolveCase(const QString &fileName)
{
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
    flush();
    closeList();
    return html;
}

} // namespace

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
            for (const QString &word : line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!word.trimmed().isEmpty())
                    topics.last().keywords << word.trimmed();
            continue;
        }
        keywordsAllowed = false;
        HelpTopic &topic = topics.last();
        if (!topic.body.isEmpty() || !line.trimmed().isEmpty())
            topic.body += line + QLatin1Char('\n');
    }
    return topics;
}

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    resize(720, 520);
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
    Page->setOpenLinks(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 450});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(ContentsList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { ItemChosen(item); });
    connect(IndexList, &QListWidget::itemActivated, this, &HelpViewer::ItemChosen);
    connect(IndexList, &QListWidget::itemClicked, this, &HelpViewer::ItemChosen);
    connect(SearchBox, &QLineEdit::textChanged, this, &HelpViewer::FilterIndex);
    connect(SearchBox, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < IndexList->count(); ++i)
            if (IndexList->item(i)->data(TopicRole).isValid()) {
                IndexList->setCurrentRow(i);
                ItemChosen(IndexList->item(i));
                return;
            }
    });

    SetEnglish(ViewerEnglish());
}

void HelpViewer::SetEnglish(bool english)
{
    English = english;
    Retranslate();
}

void HelpViewer::Retranslate()
{
    setWindowTitle(English ? QStringLiteral("JOR Life Help") : QStringLiteral("Справка JOR Life"));
    Tabs->setTabText(0, English ? QStringLiteral("Contents") : QStringLiteral("Содержание"));
    Tabs->setTabText(1, English ? QStringLiteral("Index") : QStringLiteral("Указатель"));
    SearchLabel->setText(English ? QStringLiteral("Type the first letters of the word you are looking for:")
                                 : QStringLiteral("Введите первые буквы искомого слова:"));
    if (!FileLoaded && !FileName.isEmpty())
        ShowMissing();
    else
        FilterIndex(SearchBox->text());
}

void HelpViewer::Open(const QString &fileName, HelpCommand command)
{
    FileName = fileName;
    FileLoaded = false;
    TopicList.clear();
    Current = -1;
    QFile file(ResolveCase(fileName));
    if (file.open(QIODevice::ReadOnly)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(file.readAll());
        if (!utf8.hasError()) {
            TopicList = ParseHelpText(text);
            FileLoaded = !TopicList.isEmpty();
        }
    }
    SearchBox->clear();
    FillLists();
    if (!FileLoaded) {
        ShowMissing();
    } else if (command == HelpCommand::Contents) {
        ContentsList->setCurrentRow(0);
        ShowTopic(0);
    }
    Tabs->setCurrentIndex(command == HelpCommand::Contents ? 0 : 1);
    show();
    raise();
    activateWindow();
    if (command == HelpCommand::Finder)
        SearchBox->setFocus();
    else
        ContentsList->setFocus();
}

void HelpViewer::ShowMissing()
{
    const QString name = QDir::toNativeSeparators(FileName);
    const QString message =
        English ? QStringLiteral("The help file \"%1\" cannot be opened: it is missing, unreadable "
                                 "or holds no topics.")
                : QStringLiteral("Не удаётся открыть файл справки \"%1\": его нет, он не читается "
                                 "или в нём нет разделов.");
    Page->setHtml(QStringLiteral("<h2>") + message.arg(name).toHtmlEscaped() + QStringLiteral("</h2>"));
}

void HelpViewer::FillLists()
{
    ContentsList->blockSignals(true);
    ContentsList->clear();
    for (int i = 0; i < TopicList.size(); ++i) {
        auto *item = new QListWidgetItem(TopicList[i].title, ContentsList);
        item->setData(TopicRole, i);
    }
    ContentsList->blockSignals(false);
    FilterIndex(SearchBox->text());
}

void HelpViewer::FilterIndex(const QString &text)
{
    IndexList->clear();
    const QString wanted = text.trimmed();
    struct Entry {
        QString text;
        int topic;
    };
    QList<Entry> entries;
    for (int i = 0; i < TopicList.size(); ++i) {
        entries.append({TopicList[i].title, i});
        for (const QString &keyword : TopicList[i].keywords)
            entries.append({keyword, i});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });

    QList<int> listed;
    for (const Entry &entry : entries) {
        if (!wanted.isEmpty() && !entry.text.contains(wanted, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(entry.text, IndexList);
        item->setData(TopicRole, entry.topic);
        listed.append(entry.topic);
    }
    if (wanted.isEmpty())
        return;

    // Topics that mention every word typed but carry none in their index.
    const QStringList words = wanted.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool headed = false;
    for (int i = 0; i < TopicList.size(); ++i) {
        if (listed.contains(i))
            continue;
        const QString all = TopicList[i].title + QLatin1Char('\n') + TopicList[i].body;
        const bool hit = std::all_of(words.begin(), words.end(), [&](const QString &w) {
            return all.contains(w, Qt::CaseInsensitive);
        });
        if (!hit)
            continue;
        if (!headed) {
            auto *head = new QListWidgetItem(English ? QStringLiteral("Found in the text:")
                                                     : QStringLiteral("Найдено в тексте:"),
                                             IndexList);
            head->setFlags(Qt::NoItemFlags);
            QFont f = head->font();
            f.setItalic(true);
            head->setFont(f);
            headed = true;
        }
        auto *item = new QListWidgetItem(TopicList[i].title, IndexList);
        item->setData(TopicRole, i);
    }
}

void HelpViewer::ItemChosen(QListWidgetItem *item)
{
    if (!item || !item->data(TopicRole).isValid())
        return;
    ShowTopic(item->data(TopicRole).toInt());
}

void HelpViewer::ShowTopic(int index)
{
    if (index < 0 || index >= TopicList.size())
        return;
    Current = index;
    Page->setHtml(TopicHtml(TopicList[index]));
}

void ShowHelp(QWidget *owner, HelpCommand command)
{
    QPointer<HelpViewer> &window = Window();
    if (window && window->parentWidget() != owner) {
        delete window.data();
        window = nullptr;
    }
    if (!window)
        window = new HelpViewer(owner);
    window->Open(Help.HelpFile, command);
}

void SetHelpViewerEnglish(bool english)
{
    ViewerEnglish() = english;
    if (Window())
        Window()->SetEnglish(english);
}

HelpViewer *HelpWindow()
{
    return Window().data();
}

} // namespace Life
