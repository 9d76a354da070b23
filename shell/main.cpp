/*
 * Starts the Qt application, shows one notice, then exits.
 */
#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "JOR Life", "The main window is not built yet.");
    return 0;
}
