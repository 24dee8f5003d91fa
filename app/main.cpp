#include "app/MainWindow.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char* argv[])
{
    // Before its first frame the window waits mostly for two things: the connection to the
    // display, spent largely waiting on the display server, and reading the desktop's font
    // configuration, which any text needs. The second is read meanwhile on another thread;
    // the font database then finds it ready.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication application(argc, argv);
    fontConfiguration.join();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.veltrano.Veltrano"));
    MainWindow form;
    form.show();
    return application.exec();
}
