#include "app/TheoryFigures.h"

#include "app/Screens.h"
#include "app/ViewLinks.h"
#include "figures/FigureActions.h"
#include "screen/SimulationFrame.h"
#include "theory/TheoryChapters.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace
{
// A widget that is not shown keeps its resize events until it is; the screens lay themselves
// out on them, so an unshown screen gets them as a shown one would, parents before children.
void DeliverPendingResizes(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &event);
    }
    const QObjectList children = widget->children();
    for (QObject* child : children)
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow())
            DeliverPendingResizes(inner);
}
} // namespace

TheoryFigures::TheoryFigures(const QSize& screenSize, QObject* parent)
    : QObject(parent), screenSize_(screenSize)
{
}

TheoryFigures::~TheoryFigures() = default;

QWidget* TheoryFigures::screenFor(const QString& key)
{
    if (const auto made = screens_.find(key); made != screens_.end())
        return made->second.get();
    for (const ScreenEntry& entry : Screens()) {
        if (entry.key != key)
            continue;
        // The screen lives in a window that is never shown, laid out at its design size as
        // the main window would lay it out.
        auto holder = std::make_unique<QWidget>();
        holder->setAttribute(Qt::WA_DontShowOnScreen);
        SimulationFrame* frame = entry.create(holder.get());
        if (!frame)
            return nullptr;
        frame->setParent(holder.get());
        frame->setGeometry(QRect(QPoint(0, 0), screenSize_));
        holder->resize(screenSize_);
        QWidget* made = holder.get();
        screens_.emplace(key, std::move(holder));
        if (!forgetScheduled_) {
            forgetScheduled_ = true;
            QTimer::singleShot(0, this, &TheoryFigures::forgetScreens);
        }
        return made;
    }
    return nullptr;
}

void TheoryFigures::forgetScreens()
{
    forgetScheduled_ = false;
    screens_.clear();
}

QImage TheoryFigures::draw(const theory::Figure& figure, const QSize& size, qreal pixelRatio)
{
    const viewlink::Reading reading = viewlink::ReadLink(figure.link.toStdString());
    if (!reading.view)
        return {};
    const std::string_view key = viewlink::ScreenName(viewlink::ScreenOf(*reading.view));
    QWidget* holder = screenFor(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    auto* frame = holder
                      ? holder->findChild<SimulationFrame*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
    if (!frame || !frame->showLink(reading.parameters))
        return {};
    DeliverPendingResizes(holder);
    for (QWidget* candidate : frame->findChildren<QWidget*>()) {
        const FigureActions* actions = FigureActions::Of(candidate);
        if (!actions || actions->fileName() != figure.view)
            continue;
        // A moving picture on a screen never shown stands at its first instant, before
        // anything has happened; its still is taken once the picture is full.
        const QVariant filled = candidate->property("filledTime");
        if (filled.isValid() && candidate->property("time").toDouble() == 0.0)
            candidate->setProperty("time", filled);
        return actions->RenderToFit(size, pixelRatio);
    }
    return {};
}
