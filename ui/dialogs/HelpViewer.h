// SPDX-License-Identifier: GPL-3.0-or-later
// The program's help: a window of its own that shows a help file's topics,
// either from its contents or from a topic finder (an index with a search
// box).
//
// Help file format (UTF-8 text):
//   ; a comment line
//   = Topic title             starts a topic; topics are listed in file order
//   keywords: one; two        optional, right after the title: index entries
//   text lines                lines up to a blank line form one paragraph
//   - item                    a line starting with "- " is a list item
#pragma once

#include "ui/widgets/DialogFrame.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;

namespace Life {

// One instance, Help; assigning {} to it gives the state at start.
struct THelpState {
    // The application's help file: the program's data folder followed by
    // the file name of the interface language.
    QString HelpFile;
};
extern THelpState Help;

enum class HelpCommand { Contents, Finder };

struct HelpTopic {
    QString title;
    QStringList keywords;
    QString body; // the topic's lines as read, paragraphs split by blank lines
};

// Reads the topics of a help file's text.
QList<HelpTopic> ParseHelpText(const QString &text);

// The help window. Its owner (the main window) makes one when help is first
// asked for and keeps it, open beside itself or hidden, for the next time.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Loads fileName and shows the contents or the topic finder. A file that
    // cannot be read leaves the lists empty and says so in the page.
    void Open(const QString &fileName, HelpCommand command);
    // Language of the window's own captions and messages; English at first.
    void SetLanguage(bool english);

    const QList<HelpTopic> &Topics() const { return topics; }
    const QString &LoadedFile() const { return loadedFile; }
    bool Loaded() const { return fileLoaded; }

    // Shows one topic in the page.
    void ShowTopic(int index);
    int CurrentTopic() const { return currentTopic; }

    QTabWidget *Tabs;
    QListWidget *ContentsList;
    QLineEdit *SearchBox;
    QListWidget *IndexList;
    QLabel *SearchLabel;
    QTextBrowser *Page;

protected:
    void moveEvent(QMoveEvent *event) override;
    // Esc closes the window: without a window manager there is no other way.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Puts the window, frame included, on the screen, at its design size
    // where there is room: centred when first opened, afterwards only moved
    // in (and made smaller) as far as needed.
    void FitOnScreen();
    void FollowFrameMargins();
    bool everShown = false;
    bool centre = false;             // FitOnScreen centres the window
    std::optional<TPlacement> placed;  // where FitOnScreen last put the window
    int placingTries = 0;            // since the window was last opened
    QMargins marginsUsed;            // the frame margins FitOnScreen last knew
    void FillLists();
    void FilterIndex(const QString &text);
    void ShowMissing();
    void Retranslate();
    void ItemChosen(QListWidgetItem *item);

    QList<HelpTopic> topics;
    QString loadedFile;
    bool fileLoaded = false;
    bool inEnglish = true;
    int currentTopic = -1;
};

} // namespace Life
