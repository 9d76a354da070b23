/*
 * Constructs the about dialog; the constructor only sets its window title.
 */
#include "shell/About.h"

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("About..."));
}
