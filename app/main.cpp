#include "app/LinkHandOver.h"
#include "app/MainWindow.h"
#include "app/ViewLinks.h"
#include "app/Zoom.h"
#include "app/ZoomStart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
int Refuse(const QString& reason)
{
    std::fprintf(stderr, "veltrano: %s\n", qPrintable(reason));
    return 2;
}

// Whether a message on standard error reaches a reader: a terminal, or a pipe read by the
// shell or program that started this one. A program started by the desktop writes into a
// log or nowhere, and says it in a message box too.
bool StandardErrorIsRead()
{
    if (isatty(STDERR_FILENO))
        return true;
    struct stat status {
    };
    return fstat(STDERR_FILENO, &status) == 0 && S_ISFIFO(status.st_mode);
}

int RefuseLink(const QString& problem)
{
    if (!StandardErrorIsRead()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Veltrano"),
                        QStringLiteral("This link to a view cannot be opened.\n\n") + problem);
        box.setObjectName(QStringLiteral("linkRefusedMessage"));
        box.exec();
    }
    return Refuse(problem);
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
    options.addPositionalArgument(
        QStringLiteral("link"),
        QStringLiteral("Open a view: veltrano:SCREEN or veltrano:SCREEN?NAME=VALUE&NAME=VALUE..., "
                       "where SCREEN is home, lorentz, momentum, doppler, rotations or worldlines, "
                       "e.g. "
                       "\"veltrano:lorentz?v=0.60&P=1.00,1.50\". A link that cannot be opened "
                       "is refused with exit status 2. When the program is already running, "
                       "the link opens in its window."),
        QStringLiteral("[link]"));
    // Ends the program, with a message, on --help, --version or an unknown option.
    options.process(application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.veltrano.Veltrano"));

    // A link is checked whole before anything starts; then the program already running for
    // this user, if any, shows it, and this one ends.
    const QStringList links = options.positionalArguments();
    if (links.size() > 1)
        return Refuse(QStringLiteral("give at most one link; %1 were given.").arg(links.size()));
    const QString link = links.isEmpty() ? QString() : links.constFirst();
    if (!link.isEmpty()) {
        const viewlink::Reading reading = viewlink::ReadLink(link.toStdString());
        if (!reading.view)
            return RefuseLink(QString::fromStdString(reading.problem));
        const LinkHandOver::Result handed = LinkHandOver::send(link);
        if (handed.delivery == LinkHandOver::Delivery::HandedOver)
            return 0;
        if (handed.delivery == LinkHandOver::Delivery::Refused)
            return RefuseLink(handed.problem);
    }

    if (choice.lowered)
        std::fprintf(stderr, "veltrano: %s\n",
                     qPrintable(Zoom::LoweredNotice(*zoomPercent, choice)));
    const ZoomStart::Window window = ZoomStart::Show(choice);
    if (!link.isEmpty())
        window.form->openLink(link);
    // Later starts hand their links to this window. Without a private runtime folder, or
    // with another program already listening there, each start keeps its own window.
    LinkHandOver handOver;
    if (handOver.listen()) {
        QObject::connect(&handOver, &LinkHandOver::linkReceived, window.form,
                         &MainWindow::openHandedLink);
        QObject::connect(&handOver, &LinkHandOver::linkRefused, window.form,
                         &MainWindow::showHandedRefusal);
    }
    return application.exec();
}
