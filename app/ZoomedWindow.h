#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <vector>

class QGraphicsScene;

// Shows a window's whole interface scaled by one factor, for screens too small for it at
// its design size. Qt's own scale factor cannot go below 1 (child widgets are then painted
// unscaled), so the interface is embedded in a graphics view instead: every widget still
// lays itself out at its design size and paints through a scaled painter, which draws text
// and lines at the zoomed size rather than stretching a picture, and the view maps input
// back. The content keeps its proportions; when the window is made smaller than the
// content's design size at the zoom, the zoom shrinks with it so nothing is cut off, and
// when it is made larger the content grows in its own units as it does unzoomed.
//
// Everything is drawn antialiased: scaled down, a one-pixel line or fill covers only part
// of a pixel, and drawn aliased it vanishes wherever it misses the pixels' centres.
//
// Windows the content opens (dialogs, message boxes, menus, tool tips) are not drawn into
// the view, as Qt would draw them, but are windows of their own at their usual size, held
// above this window by the window manager, and dialogs open centred on it.
class ZoomedWindow : public QGraphicsView
{
    Q_OBJECT

public:
    // Takes `content`, a window without parent, and shows it at `zoom` (0 < zoom <= 1).
    // Made smaller, the window zooms out no further than `smallest`.
    ZoomedWindow(QWidget* content, double zoom, double smallest = 0.5);
    ~ZoomedWindow() override;

    // The content, or null once it is gone.
    QWidget* content() const;
    // The zoom asked for, and the one in force after the window's last resize.
    double zoom() const { return zoom_; }
    double effectiveZoom() const;

    // The pixels of this window on which a rectangle of one of the content's widgets shows.
    QRect mapFromContent(const QWidget* widget, const QRect& rect) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether `widget` is the content or lies inside it, windows it opened included.
    bool belongsToContent(const QWidget* widget) const;
    // A window the content opens: kept above this one, and a dialog centred on it.
    void adoptWindow(QWidget* window);

    QGraphicsScene* scene_;
    // Goes, with the content, when the content is deleted.
    QPointer<QGraphicsProxyWidget> proxy_;
    double zoom_;
    double smallest_;
    QSize designSize_;
    // The dialogs already placed once; after that they stay where the user leaves them.
    std::vector<QPointer<QWidget>> placed_;
};
