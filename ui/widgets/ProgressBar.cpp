/*
 * Draws a framed bar whose filled width follows where the position lies between minimum and
 * maximum. Each setter recomputes that width and repaints only when it differs from the width last
 * painted.
 */
#include "ui/widgets/ProgressBar.h"

#include <QPainter>

#include <algorithm>

TSwProgressBar::TSwProgressBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSwProgressBar::SetMin(int v)
{
    minimum = v;
    Update();
}

void TSwProgressBar::SetMax(int v)
{
    maximum = v;
    Update();
}

void TSwProgressBar::SetPosition(int v)
{
    if (v == position)
        return;
    position = v;
    Update();
}

int TSwProgressBar::FilledWidth() const
{
    const int inner = std::max(0, width() - 2);
    if (maximum <= minimum)
        return position >= maximum ? inner : 0;
    const qint64 done = std::clamp<qint64>(qint64(position) - minimum, 0, qint64(maximum) - minimum);
    // Done in 64 bits so large ranges cannot overflow: width 102 gives inner 100, and range 0 ..
    // 200 at position 50 fills 25 pixels.
    return int(done * inner / (qint64(maximum) - minimum));
}

void TSwProgressBar::Update()
{
    // Compared with the width last painted, so moves within one pixel cost no painting; a hidden
    // bar sets it to -1 so that its next change paints.
    if (FilledWidth() == paintedWidth)
        return;
    // The computation that drives the bar does not return to the event loop,
    // so the bar paints itself now instead of waiting for an update.
    if (isVisible())
        repaint();
    else
        paintedWidth = -1;
}

void TSwProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(frame);
    paintedWidth = FilledWidth();
    if (paintedWidth > 0)
        p.fillRect(QRect(1, 1, paintedWidth, height() - 2), palette().color(QPalette::Highlight));
}
