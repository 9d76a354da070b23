// A plain progress bar with a minimum, a maximum and a position. Setting the
// position repaints at once, and only when the filled part grows or shrinks
// by a pixel, so a computation that handles no events can move it a million
// times without slowing down.
#pragma once

#include <QWidget>

class TSwProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TSwProgressBar(QWidget *parent = nullptr);

    int Min() const { return minimum; }
    int Max() const { return maximum; }
    int Position() const { return position; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);

    // Width in pixels of the filled part inside the frame.
    int FilledWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Update();

    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int paintedWidth = -1;
};
