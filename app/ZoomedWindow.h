#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>

class QGraphicsScene;

// Shows a window's whole interface scaled by one factor, for screens too small for it at
// its design size. Qt's own scale factor cannot go below 1 (child widgets are then painted
// unscaled), so the interface is embedded in a graphics view instead: every widget still
// lays itself out at its design size and paints through a scaled painter, which draws text
// and lines at the zoomed size rather than stretching a picture, and the view maps input
// back. The content keeps its proportions; when the window is made smaller than the
// content's design size at the zoom, the zoom shrinks with it so nothing is cut off, and
// when it is made larger the content grows in its own units as it does unzoomed.
class ZoomedWindow : public QGraphicsView
{
    Q_OBJECT

public:
    // Takes `content`, a window without parent, and shows it at `zoom` (0 < zoom <= 1).
    ZoomedWindow(QWidget* content, double zoom);
    ~ZoomedWindow() override;

    // The content, or null once it is gone.
    QWidget* content() const;
    // The zoom asked for, and the one in force after the window's last resize.
    double zoom() const { return zoom_; }
    double effectiveZoom() const;

    // The pixels of this window on which a rectangle of one of the content's widgets shows.
    QRect mapFromContent(const QWidget* widget, const QRect& rect) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGraphicsScene* scene_;
    // Goes, with the content, when the content is deleted.
    QPointer<QGraphicsProxyWidget> proxy_;
    double zoom_;
    QSize designSize_;
};
