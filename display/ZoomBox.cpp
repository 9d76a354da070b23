/*
 * Constructs the zoom dialog; the constructor only sets its window title.
 */
#include "display/ZoomBox.h"

TZoomForm::TZoomForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Zooming..."));
}
