/*
 * Declares TForm1, a Qt dialog with only a parent-taking constructor.
 */
#pragma once

#include <QDialog>

class TForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
};
