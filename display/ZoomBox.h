/*
 * Declares TZoomForm, a Qt dialog with only a parent-taking constructor.
 */
#pragma once

#include <QDialog>

class TZoomForm : public QDialog
{
    Q_OBJECT
public:
    explicit TZoomForm(QWidget *parent = nullptr);
};
