// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Zast.h"

#include "ui/platform/Screen.h"
#include "ui/platform/ProgramFiles.h"

#include <QMouseEvent>

namespace {

QPixmap SplashPicture()
{
    Life::LoadResources();
    return QPixmap(QStringLiteral(":/jorlife/splash.png"));
}

} // namespace

TZastavka::TZastavka() : QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint)
{
    setFixedSize(302, 197);
    // Centred on the screen the program lays itself out against.
    const QSize screen = Life::ScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TZastavka::mousePressEvent(QMouseEvent *event) { event->accept(); }
