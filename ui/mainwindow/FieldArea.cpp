// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/FieldArea.h"

#include "ui/mainwindow/Life.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

TClientArea::TClientArea(TMainForm *form) : QWidget(form), form(form)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // The first focus of the window, but not taken by every click: the
    // press handler gives the focus itself, and only for presses it accepts
    // (none while the evolution runs).
    setFocusPolicy(Qt::TabFocus);
    // Every pixel comes from the field's picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClientArea::paintEvent(QPaintEvent *event) { form->PaintClient(event->region()); }

void TClientArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    form->FormMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TClientArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    form->FormMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TClientArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    form->FormMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TClientArea::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    form->FormMouseWheel(event->angleDelta().y(), p.x(), p.y());
    event->accept();
}

void TClientArea::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu comes up on the press and takes its release: the press ends
    // here, or its stroke would hold every later change as one undo step.
    if (event->reason() == QContextMenuEvent::Mouse)
        form->FormMouseUp(Qt::RightButton, event->modifiers(), event->pos().x(), event->pos().y());
    if (form->PopupMenu)
        form->PopupMenu->popup(event->globalPos());
}
