/*
 * Constructs the field options dialog; the constructor only sets its title.
 */
#include "display/SetUp.h"

TForm1::TForm1(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Field options"));
}
