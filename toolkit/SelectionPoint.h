#pragma once

#include <QPointF>
#include <QWidget>

// A round grip marking a point of its parent, which the user can drag. Its position is
// the grip's centre in the parent's pixels, kept as a real number so that a point can sit
// between pixels. While the user drags it, `track` reports every proposed position,
// already kept inside the parent; the handler may change it, and the grip then moves to
// whatever the handler left. A disabled point cannot be dragged.
class SelectionPoint : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(int gripRadius READ gripRadius WRITE setGripRadius)

public:
    explicit SelectionPoint(QWidget* parent = nullptr);

    QPointF position() const { return position_; }
    void setPosition(const QPointF& position);
    int gripRadius() const { return gripRadius_; }
    void setGripRadius(int radius);

    QSize sizeHint() const override;

Q_SIGNALS:
    void track(float& x, float& y);
    void positionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Place();
    bool OnGrip(const QPointF& local) const;

    QPointF position_;
    int gripRadius_ = 5;
    bool dragging_ = false;
};
