#include "app/MainWindow.h"
#include "app/Zoom.h"
#include "app/ZoomedWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <memory>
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
    const bool scaledByQt = zoomPercent && *zoomPercent > 100;
    const QByteArray scaleInForce = qgetenv("QT_SCALE_FACTOR");
    if (scaledByQt)
        qputenv("QT_SCALE_FACTOR", Zoom::ScaleFactorText(*zoomPercent, scaleInForce));

    // Before its first frame the window waits mostly for two things: the connection to the
    // display, spent largely waiting on the display server, and reading the desktop's font
    // configuration, which any text needs. The second is read meanwhile on another thread;
    // the font database then finds it ready.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication application(argc, argv);
    fontConfiguration.join();
    // Read by now; the programs this one starts (a browser for the theory documents) are
    // not to inherit the zoom.
    if (scaledByQt && scaleInForce.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else if (scaledByQt)
        qputenv("QT_SCALE_FACTOR", scaleInForce);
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
                       "program opens at the largest zoom below 100 at which it fits.")
            .arg(Zoom::kMinimumPercent)
            .arg(Zoom::kMaximumPercent),
        QStringLiteral("percent")));
    // Ends the program, with a message, on --help, --version or an unknown option.
    options.process(application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.veltrano.Veltrano"));

    int percent = zoomPercent.value_or(100);
    if (!zoomPercent)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            percent = Zoom::FittingPercent(screen->availableGeometry().size());
    auto form = std::make_unique<MainWindow>();
    if (percent >= 100) {
        form->show();
        return application.exec();
    }
    ZoomedWindow zoomed(form.release(), percent / 100.0);
    zoomed.show();
    return application.exec();
}
