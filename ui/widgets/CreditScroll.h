// SPDX-License-Identifier: GPL-3.0-or-later
// A panel of centred text lines that creeps upwards: the credits of the about
// box. While enabled it moves the text up one pixel every 50 ms; once the
// whole text has left the top edge it starts again just below the bottom edge.
// Disabling it freezes the text; enabling it again continues from there.
//
// Qt has no scrolling text panel; a QScrollArea would scroll by user input
// and could not wrap from the top back to the bottom.
#pragma once

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class CreditScroll : public QWidget
{
    Q_OBJECT
public:
    explicit CreditScroll(QWidget *parent = nullptr);

    void setLines(const QStringList &text);
    const QStringList &lines() const { return shownLines; }

    void setColors(const QColor &background, const QColor &text);

    // How far the text has moved up since it last started below the bottom
    // edge, in pixels.
    int position() const { return offset; }
    void setPosition(int pixels);

    // Height of the whole text block in pixels.
    int textHeight() const;

    // One step of the timer; public so tests need not wait for the clock.
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void followEnabled();

    QStringList shownLines;
    QColor Background{Qt::white};
    QColor TextColor{Qt::black};
    int offset = 0;
    QTimer ticker;
    QImage buffer; // the frame is composed here, then copied to the screen at once
};
