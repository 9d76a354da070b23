// SPDX-License-Identifier: GPL-3.0-or-later
// The program's application object: Qt's, with one difference. Memory that
// cannot be had is no reason to end the program: a handler whose allocation
// fails is left where it failed, the run stops, and a message says so. The
// steps that know their need ask before they allocate (a universe's
// memory check); this is for what no check foresaw.
#pragma once

#include <QApplication>

class TLifeApplication : public QApplication
{
public:
    TLifeApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};
