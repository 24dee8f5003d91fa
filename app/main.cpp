#include "app/Zoom.h"
#include "app/ZoomStart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <thread>

namespace
{
int Refuse(const QString& reason)
{
    std::fprintf(stderr, "veltrano: %s\n", qPrintable(reason));
    return 2;
}
} // namespace

int main(int argc, char* argv[])
{
    // A zoom above 100 % is Qt's scale factor, which Qt reads as the application starts, so
    // --zoom is read before anything else; a wrong value starts nothing.
    bool zoomMissing = false;
    const std::optional<QString> zoomText = Zoom::ZoomArgument(argc, argv, &zoomMissing);
    if (zoomMissing)
        return Refuse(QStringLiteral("--zoom needs a percentage from %1 to %2.")
                          .arg(Zoom::kMinimumPercent)
                          .arg(Zoom::kMaximumPercent));
    std::optional<int> zoomPercent;
    if (zoomText) {
        QString error;
        zoomPercent = Zoom::ParsePercent(*zoomText, &error);
        if (!zoomPercent)
            return Refuse(error);
    }
    // Before its first frame the window waits mostly for two things: the connection to the
    // display, spent largely waiting on the display server, and reading the desktop's font
    // configuration, which any text needs. The second is read meanwhile on another thread;
    // the font database then finds it ready.
    std::thread fontConfiguration([] { FcInit(); });
    // Above 100 %, the zoom that fits is found before the application exists.
    ZoomStart zoom(zoomPercent, argc, argv);
    QApplication application(argc, argv);
    fontConfiguration.join();
    const Zoom::Choice choice = zoom.Settle();
    QApplication::setApplicationName(QStringLiteral("veltrano"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Interactive simulations that teach special relativity."));
    options.addHelpOption();
    options.addVersionOption();
    options.addOption(QCommandLineOption(
        QStringLiteral("zoom"),
        QStringLiteral("Zoom the whole interface to <percent> (%1 to %2), e.g. 150 for a "
                       "projector. Without it, on a screen too small for the interface the "
                       "program opens at the largest zoom below 100 at which it fits; a zoom that "
                       "does not fit the "
                       "screen is lowered until it does.")
            .arg(Zoom::kMinimumPercent)
            .arg(Zoom::kMaximumPercent),
        QStringLiteral("percent")));
    // Ends the program, with a message, on --help, --version or an unknown option.
    options.process(application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.veltrano.Veltrano"));

    if (choice.lowered)
        std::fprintf(stderr, "veltrano: %s\n",
                     qPrintable(Zoom::LoweredNotice(*zoomPercent, choice)));
    const ZoomStart::Window window = ZoomStart::Show(choice);
    return application.exec();
}
