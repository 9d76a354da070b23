/*
 * Constructs the standard configurations dialog; the constructor only sets its window title.
 */
#include "editing/Standart.h"

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Standart configurations"));
}
