#include "ui/dialogs/Standart.h"

#include "ui/widgets/DialogFrame.h"
#include "core/editing/StandardPatterns.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace Life {
std::array<QString, 22> PatternNames;
} // namespace Life

namespace {
constexpr int Square = 8;             // preview grid pitch
constexpr int PreviewWidth = 392;     // 49 columns of squares
constexpr int PreviewHeight = 320;    // 40 rows of squares
constexpr int PreviewColumns = 48;    // pattern columns 49 and 50 are not shown
} // namespace

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Standart configurations"));
    Life::SetUpDialogFrame(this, 518, 320, false);

    Label1 = new QLabel(QString::fromUtf8("         "), this);
    Label1->setGeometry(392, 12, 129, 38); // room for a name on two lines
    Label1->setWordWrap(true);

    const auto button = [this](const char *caption, int y) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setGeometry(416, y, 75, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button(">>", 56);
    Button2 = button("<<", 96);
    Button3 = button("Select", 144);
    Button3->setDefault(true);
    Button4 = button("Cancel", 192);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);

    FormCreate();
}

void TForm4::FormCreate()
{
    setFixedSize(width() / 8 * 8, height() / 8 * 8);
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Life::CentreOnScreen(this);
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm4::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintGrid(p);
    DrawPattern(p);
}

void TForm4::Redraw()
{
    // The preview is painted by the paint event; painting now shows the new
    // pattern before the handler returns.
    if (isVisible())
        repaint(0, 0, PreviewWidth, PreviewHeight);
    Label1->setText(Life::PatternNames[Life::PatternIndex]);
}

void TForm4::DrawPattern(QPainter &p)
{
    Label1->setText(Life::PatternNames[Life::PatternIndex]);
    PaintPattern(p, Life::PatternIndex);
}

void TForm4::PaintGrid(QPainter &p)
{
    p.setPen(QColor(0, 128, 0));
    p.fillRect(0, 0, PreviewWidth, PreviewHeight, Qt::black);
    p.drawRect(0, 0, PreviewWidth - 1, PreviewHeight - 1);
    for (int x = 0; x <= PreviewWidth - Square; x += Square)
        p.drawLine(x, 0, x, PreviewHeight - 1);
    for (int y = Square; y <= PreviewHeight - Square; y += Square)
        p.drawLine(0, y, PreviewWidth - 1, y);
}

void TForm4::PaintPattern(QPainter &p, int index)
{
    const QColor red(255, 0, 0);
    for (int i = 1; i <= Life::StandardPatternRows; ++i)
        for (int a = 1; a <= PreviewColumns; ++a)
            if (Life::StandardPatternCell(index, i, a))
                p.fillRect(Square * a + 1, Square * i + 1, Square - 2, Square - 2, red);
}

void TForm4::Button1Click()
{
    if (Life::PatternIndex >= Life::StandardPatternCount)
        Life::PatternIndex = 1;
    else
        ++Life::PatternIndex;
    Redraw();
}

void TForm4::Button2Click()
{
    if (Life::PatternIndex <= 1)
        Life::PatternIndex = Life::StandardPatternCount;
    else
        --Life::PatternIndex;
    Redraw();
}

void TForm4::Button3Click()
{
    QDialog::accept();
    if (!Life::PlaceStandardPattern(Life::PatternIndex))
        return;
    Life::UpdateCommands(Life::TCommandEvent::PatternPlaced);
    Life::MainForm->Refresh1Click();
}

void TForm4::Button4Click()
{
    QDialog::reject();
}

void TForm4::reject()
{
    Button4Click();
}
