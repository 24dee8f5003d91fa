#include "app/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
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
    QApplication::setApplicationName(QStringLiteral("veltrano"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Interactive simulations that teach special relativity."));
    options.addHelpOption();
    options.addVersionOption();
    // Ends the program, with a message, on --help, --version or an unknown option.
    options.process(application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.veltrano.Veltrano"));
    MainWindow form;
    form.show();
    return application.exec();
}
