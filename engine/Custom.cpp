#include "engine/Custom.h"

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Choose generation to show..."));
}
