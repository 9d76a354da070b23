// SPDX-License-Identifier: GPL-3.0-or-later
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
    // The paint event copies the whole buffer over the widget, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ticker.setInterval(TickMs);
    connect(&ticker, &QTimer::timeout, this, &CreditScroll::step);
    // If the panel is disabled when built, the timer waits for the EnabledChange handled in
    // changeEvent.
    followEnabled();
}

void CreditScroll::setLines(const QStringList &text)
{
    shownLines = text;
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
    // For example, 10 lines with a line spacing of 16 pixels give 160.
    return int(shownLines.size()) * QFontMetrics(font()).lineSpacing();
}

void CreditScroll::setPosition(int pixels)
{
    offset = pixels;
    render();
}

void CreditScroll::step()
{
    offset += StepPixels;
    // The text starts just below the bottom edge, so it has left the top edge
    // once it has travelled the panel's height plus its own.
    if (offset > height() + textHeight())
        offset = 0;
    render();
}

void CreditScroll::render()
{
    if (width() <= 0 || height() <= 0)
        return;
    if (buffer.size() != size())
        buffer = QImage(size(), QImage::Format_RGB32);
    buffer.fill(Background);
    QPainter p(&buffer);
    p.setFont(font());
    p.setPen(TextColor);
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    // At offset 0 the first line's top sits on the bottom edge, just out of sight.
    int top = height() - offset;
    for (const QString &line : shownLines) {
        // Only lines at least partly inside the panel are drawn.
        if (top + lineHeight > 0 && top < height())
            p.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight;
    }
    p.end();
    // Composing shows nothing by itself; update asks for the paint event that copies the buffer.
    update();
}

void CreditScroll::paintEvent(QPaintEvent *)
{
    if (buffer.size() != size())
        render();
    QPainter p(this);
    p.drawImage(0, 0, buffer);
}

void CreditScroll::resizeEvent(QResizeEvent *)
{
    render();
}

void CreditScroll::changeEvent(QEvent *event)
{
    // Stopping the timer leaves offset as it is, which is why enabling again continues from there.
    if (event->type() == QEvent::EnabledChange)
        followEnabled();
    else if (event->type() == QEvent::FontChange)
        render();
    QWidget::changeEvent(event);
}

void CreditScroll::followEnabled()
{
    if (isEnabled()) {
        if (!ticker.isActive())
            ticker.start();
    } else {
        ticker.stop();
    }
}
