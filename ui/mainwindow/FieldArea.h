// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's client area: the widget under the menu bar on which the
// field is drawn and in which the control strip and the status bar sit. Its
// events only forward to the main window's handlers.
#pragma once

#include <QWidget>

class TMainForm;

class TClientArea : public QWidget
{
    Q_OBJECT
public:
    explicit TClientArea(TMainForm *form);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TMainForm *form;
};
