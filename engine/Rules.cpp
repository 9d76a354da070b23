/*
 * Constructs the neighbourhood rules dialog; the constructor only sets its window title.
 */
#include "engine/Rules.h"

TForm5::TForm5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("The neighbourhood"));
}
