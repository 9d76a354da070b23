// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace Life {

namespace {
// A default QSize is invalid, so both functions follow the primary screen until
// SetScreenSizeOverride is given a valid size.
QSize overrideSize;
}

void SetScreenSizeOverride(QSize size) { overrideSize = size; }

QSize ScreenSize()
{
    if (overrideSize.isValid())
        return overrideSize;
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->size();
    // Without a primary screen both functions answer a fixed 1024 by 768.
    return QSize(1024, 768);
}

QRect ScreenArea()
{
    if (overrideSize.isValid())
        return QRect(QPoint(0, 0), overrideSize);
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

} // namespace Life
