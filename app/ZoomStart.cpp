#include "app/ZoomStart.h"

#include "app/MainWindow.h"
#include "app/ZoomedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <vector>

namespace
{

// The primary screen's available area, in the pixels of the scale factor in force, as an
// application object made only to ask it sees it; invalid without a screen.
QSize ProbeAvailableArea(int argc, char** argv)
{
    // An application takes its own options out of the arguments: this one gets a copy, and
    // the program's own application all of them.
    std::vector<QByteArray> copies(argv, argv + argc);
    std::vector<char*> arguments;
    for (QByteArray& copy : copies)
        arguments.push_back(copy.data());
    arguments.push_back(nullptr);
    int count = argc;
    // The desktop's start-up notice goes to the first application that connects, which
    // takes it out of the environment; it is the program's own window that ends it.
    const char* const notices[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};
    std::vector<QByteArray> kept;
    for (const char* notice : notices)
        kept.push_back(qgetenv(notice));
    QSize available;
    {
        QGuiApplication probe(count, arguments.data());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i].isEmpty())
            qputenv(notices[i], kept[i]);
    return available;
}

} // namespace

ZoomStart::ZoomStart(std::optional<int> requested, int argc, char** argv) : requested_(requested)
{
    if (!requested || *requested <= 100)
        return;
    const QSize available = ProbeAvailableArea(argc, argv);
    if (available.isValid()) {
        choice_ = Zoom::Choose(requested, available);
    } else {
        // No screen to measure: the zoom asked for, as Qt's factor.
        choice_ = Zoom::Choice{*requested, *requested, false};
    }
    if (choice_->scaledByQt > 100) {
        factorInForce_ = qgetenv("QT_SCALE_FACTOR");
        qputenv("QT_SCALE_FACTOR", Zoom::ScaleFactorText(choice_->scaledByQt, factorInForce_));
        factorSet_ = true;
    }
}

Zoom::Choice ZoomStart::Settle()
{
    // Read by now; the programs this one starts (a browser for the theory documents) are
    // not to inherit the zoom.
    if (factorSet_ && factorInForce_.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else if (factorSet_)
        qputenv("QT_SCALE_FACTOR", factorInForce_);
    factorSet_ = false;
    if (!choice_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            choice_ = Zoom::Choose(requested_, screen->availableGeometry().size());
        else
            choice_ = Zoom::Choice{requested_.value_or(100), 100, false};
    }
    return *choice_;
}

ZoomStart::Window ZoomStart::Show(const Zoom::Choice& choice)
{
    Window shown;
    auto form = std::make_unique<MainWindow>();
    shown.form = form.get();
    // The reader is a window of its own: Qt's factor enlarges it already, the graphics view
    // below 100 % does not reach it.
    form->setTheoryZoom(static_cast<int>(std::lround(choice.viewScale() * 100)));
    if (choice.viewScale() >= 1.0) {
        // Qt draws the whole zoom; the form's minimum size keeps a window manager from
        // making it smaller than its content.
        form->show();
        shown.window = std::move(form);
        return shown;
    }
    // Made smaller, the view zooms out down to the smallest zoom, in its own pixels.
    auto zoomed = std::make_unique<ZoomedWindow>(form.release(), choice.viewScale(),
                                                 Zoom::kMinimumPercent / double(choice.scaledByQt));
    zoomed->show();
    shown.window = std::move(zoomed);
    return shown;
}
