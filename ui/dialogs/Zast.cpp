#include "ui/dialogs/Zast.h"

#include "ui/platform/Screen.h"
#include "ui/platform/ProgramFiles.h"

#include <QPainter>

TZastavka::TZastavka(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    Life::LoadResources();
    picture.load(QStringLiteral(":/jorlife/splash.png"));
    setFixedSize(302, 197);
    const QSize screen = Life::ScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TZastavka::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawPixmap(0, 0, picture);
}
