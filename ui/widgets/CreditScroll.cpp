#include "ui/widgets/CreditScroll.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int TickMs = 50;
constexpr int StepPixels = 1;
} // namespace

CreditScroll::CreditScroll(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Ticker.setInterval(TickMs);
    connect(&Ticker, &QTimer::timeout, this, &CreditScroll::step);
    followEnabled();
}

void CreditScroll::setLines(const QStringList &lines)
{
    Lines = lines;
    render();
}

void CreditScroll::setColors(const QColor &background, const QColor &text)
{
    Background = background;
    TextColor = text;
    render();
}

int CreditScroll::textHeight() const
{
    return int(Lines.size()) * QFontMetrics(font()).lineSpacing();
}

void CreditScroll::setPosition(int pixels)
{
    Position = pixels;
    render();
}

void CreditScroll::step()
{
    Position += StepPixels;
    // The text starts just below the bottom edge, so it has left the top edge
    // once it has travelled the panel's height plus its own.
    if (Position > height() + textHeight())
        Position = 0;
    render();
}

void CreditScroll::render()
{
    if (width() <= 0 || height() <= 0)
        return;
    if (Buffer.size() != size())
        Buffer = QImage(size(), QImage::Format_RGB32);
    Buffer.fill(Background);
    QPainter p(&Buffer);
    p.setFont(font());
    p.setPen(TextColor);
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    int top = height() - Position;
    for (const QString &line : Lines) {
        if (top + lineHeight > 0 && top < height())
            p.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight;
    }
    p.end();
    update();
}

void CreditScroll::paintEvent(QPaintEvent *)
{
    if (Buffer.size() != size())
        render();
    QPainter p(this);
    p.drawImage(0, 0, Buffer);
}

void CreditScroll::resizeEvent(QResizeEvent *)
{
    render();
}

void CreditScroll::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        followEnabled();
    else if (event->type() == QEvent::FontChange)
        render();
    QWidget::changeEvent(event);
}

void CreditScroll::followEnabled()
{
    if (isEnabled()) {
        if (!Ticker.isActive())
            Ticker.start();
    } else {
        Ticker.stop();
    }
}
