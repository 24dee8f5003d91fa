// The yardstick for the start-up figure: an empty Qt Widgets window of the main
// window's size, shown the same way the application shows its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1280, 800);
    window.show();
    return application.exec();
}
