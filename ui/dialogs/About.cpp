// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/About.h"

#include "ui/widgets/DialogFrame.h"
#include "ui/widgets/CreditScroll.h"
#include "ui/widgets/JpegPicture.h"
#include "core/program/AboutInfo.h"

#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

// The pictures are linked in from a static library; name them so the linker
// keeps them.
static void LoadAboutResources()
{
    // Registers the "about" resource collection; the constructor calls this before the first
    // MakePicture, as the ":/about/..." paths open only once it is registered.
    Q_INIT_RESOURCE(about);
}

namespace {

// Navy is the text colour every MakeLabel label gets; Navy and Aqua are also the colour pair
// handed to the credit scroll.
const QColor Navy(0x00, 0x00, 0x80);
const QColor Aqua(0x00, 0xFF, 0xFF);

// Sizes are in pixels, not points, so text matches the fixed pixel geometries on any screen
// density; the SansSerif hint lets Qt pick a substitute when the named family is not installed.
QFont PixelFont(int pixels, bool bold = false, bool underline = false)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// Only the rectangle's top-left corner lasts: adjustSize below replaces its width and height with
// the text's.
QLabel *MakeLabel(QWidget *parent, const QString &text, QRect geometry, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Navy);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sized to its text, as the box's fonts differ from one desktop to the next.
    label->adjustSize();
    return label;
}

// A picture drawn unscaled from the control's top-left corner and clipped to it.
QLabel *MakePicture(QWidget *parent, const QString &resource, QRect geometry)
{
    // If the resource cannot be opened or decodes to a null image, the label stays empty but keeps
    // its place, so the layout does not shift.
    auto *picture = new QLabel(parent);
    picture->setGeometry(geometry);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly)) {
        const QImage image = Life::DecodeJpeg(file.readAll());
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(image));
    }
    return picture;
}

} // namespace

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    // Must come before the MakePicture calls below, or their resource paths do not resolve.
    LoadAboutResources();
    setWindowTitle(QStringLiteral("About..."));
    Life::SetUpDialogFrame(this, 429, 396, false); // no system menu, no close box
    setFont(PixelFont(11));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 257, 220);

    // ShowCredits(true) starts the credits in English; SetLanguage replaces them later. The scroll
    // is disabled here, the same state Button1Click and reject leave it in.
    SwCreditScroll1 = new CreditScroll(this);
    SwCreditScroll1->setGeometry(4, 4, 247, 365);
    SwCreditScroll1->setColors(Navy, Aqua);
    SwCreditScroll1->setFont(PixelFont(11, true));
    ShowCredits(true);
    SwCreditScroll1->setEnabled(false);

    // The right-hand column is placed by fixed coordinates; each label then shrinks or grows to
    // its text, so only the positions hold.
    Image1 = MakePicture(this, QStringLiteral(":/about/award_title.jpg"), {264, 0, 161, 105});
    Label1 = MakeLabel(this, QStringLiteral(" Awards:"), {296, 104, 70, 20}, PixelFont(16, true));
    Label2 = MakeLabel(this, QStringLiteral("  4 stars"), {304, 128, 55, 16}, PixelFont(13, true));
    Image2 = MakePicture(this, QStringLiteral(":/about/stars.jpg"), {304, 144, 65, 17});
    Label3 = MakeLabel(this, QStringLiteral("from"), {328, 160, 20, 13}, PixelFont(11));
    Image3 = MakePicture(this, QStringLiteral(":/about/seal.jpg"), {256, 176, 65, 57});
    Image4 = MakePicture(this, QStringLiteral(":/about/digest.jpg"), {320, 176, 105, 57});
    Label4 = MakeLabel(this, QStringLiteral("4 ducklings"), {296, 240, 79, 16}, PixelFont(13, true));
    Image5 = MakePicture(this, QStringLiteral(":/about/ducklings.jpg"), {272, 256, 129, 33});
    Label5 = MakeLabel(this, QStringLiteral("from"), {328, 288, 20, 13}, PixelFont(11));
    Image6 = MakePicture(this, QStringLiteral(":/about/pond.jpg"), {280, 304, 121, 57});

    // The labels show webHost, but URLLabelClick opens webAddress, so the text shown and the
    // address opened can differ.
    const Life::AboutSettings &info = Life::AboutInfo();
    URLLabel = MakeLabel(this, QString::fromStdString(info.webHost), {8, 368, 121, 16},
                         PixelFont(13, false, true));
    mailLabel = MakeLabel(this, QString::fromStdString(info.mailAddress), {152, 368, 94, 16},
                          PixelFont(13, false, true));
    // QLabel has no click signal: both links route their mouse presses through this dialog's
    // eventFilter.
    for (QLabel *link : {URLLabel, mailLabel}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    // Default and auto-default make Enter press OK; with Escape blocked in keyPressEvent, OK is
    // the box's keyboard way out.
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(328, 368, 75, 25);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::SetLanguage(bool english)
{
    using Life::Caption;
    const Life::AboutSettings &info = Life::AboutInfo();
    // OK reads the same in both languages, so it is reset rather than translated.
    Button1->setText(QStringLiteral("OK"));
    setWindowTitle(Caption(english, "About...", "О программе"));
    // The link texts are not translated; they are rewritten from AboutInfo like the other
    // captions.
    URLLabel->setText(QString::fromStdString(info.webHost));
    mailLabel->setText(QString::fromStdString(info.mailAddress));
    Label1->setText(Caption(english, " Awards:", "Награды:"));
    Label2->setText(Caption(english, "  4 stars", "4 звезды"));
    Label3->setText(Caption(english, "from", "  от"));
    Label4->setText(Caption(english, "4 ducklings", "   4 утенка"));
    Label5->setText(Caption(english, "from", "  от"));
    // Each label keeps the size of its previous text until adjusted, so a longer translation would
    // be clipped without this.
    for (QLabel *label : {URLLabel, mailLabel, Label1, Label2, Label3, Label4, Label5})
        label->adjustSize(); // the box's labels are sized to their text
    ShowCredits(english);
}

void TForm3::ShowCredits(bool english)
{
    QStringList credits;
    // Every line is converted, and the scroll gets the whole list in one setLines call.
    for (const std::string &line : Life::CreditLines(english))
        credits << QString::fromStdString(line);
    SwCreditScroll1->setLines(credits);
}

void TForm3::Button1Click()
{
    // The scroll is disabled before accept closes the box; reject does the same for other ways of
    // closing.
    SwCreditScroll1->setEnabled(false);
    accept();
}

void TForm3::reject()
{
    SwCreditScroll1->setEnabled(false);
    QDialog::reject();
}

void TForm3::URLLabelClick()
{
    // Opens webAddress, not the webHost text shown on the label.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(Life::AboutInfo().webAddress)));
}

void TForm3::mailLabelClick()
{
    // Adds the mailto: scheme to the bare address, so the desktop's mail handler opens rather than
    // a browser.
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("mailto:") + QString::fromStdString(Life::AboutInfo().mailAddress)));
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // Only left-button presses on the two links are consumed; returning true keeps them from the
    // label, and every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == URLLabel) {
            URLLabelClick();
            return true;
        }
        if (watched == mailLabel) {
            mailLabelClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::showEvent(QShowEvent *event)
{
    // The base handler runs first, then the box is centred; this happens on every showing.
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // The box has no Cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // QDialog::keyPressEvent would call reject on Escape; ignoring the event and returning
        // before it keeps the box open.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
