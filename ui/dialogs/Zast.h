// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window shown while the program starts: Qt's splash screen (no
// frame, centred), kept on top of everything, one 302 x 197 picture.
#pragma once

#include <QSplashScreen>

class TZastavka : public QSplashScreen
{
    Q_OBJECT
public:
    TZastavka();

protected:
    // The window has no event handlers of its own: a click leaves it where
    // it is instead of hiding it, as Qt's splash screen would.
    void mousePressEvent(QMouseEvent *event) override;
};
