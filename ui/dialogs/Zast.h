// The splash window shown while the program starts: no frame, on top of
// everything, centred, one 302 x 197 picture.
#pragma once

#include <QPixmap>
#include <QWidget>

class TZastavka : public QWidget
{
    Q_OBJECT
public:
    explicit TZastavka(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
};
