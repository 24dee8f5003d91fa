#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>

// A round grip marking a point of its parent, which the user can drag. Its position is
// the grip's centre in the parent's pixels, kept as a real number so that a point can sit
// between pixels. While the user drags it, `track` reports every proposed position,
// already kept inside the parent; the handler may change it, and the grip then moves to
// whatever the handler left. A disabled point cannot be dragged.
//
// A keyboard user reaches the point with Tab and moves it with the arrow keys, `keyStep`
// pixels a press and ten times that with Shift; each press proposes a position through
// `track` exactly as a drag does. The point never takes focus from a click, so a mouse
// user never sees its focus ring.
class SelectionPoint : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(int gripRadius READ gripRadius WRITE setGripRadius)
    Q_PROPERTY(double keyStep READ keyStep WRITE setKeyStep)

public:
    explicit SelectionPoint(QWidget* parent = nullptr);

    QPointF position() const { return position_; }
    void setPosition(const QPointF& position);
    int gripRadius() const { return gripRadius_; }
    void setGripRadius(int radius);
    double keyStep() const { return keyStep_; }
    void setKeyStep(double pixels);

    // Where the point stands, in words, as the `describe` handler gives it; empty without one.
    QString Describe();

    QSize sizeHint() const override;

Q_SIGNALS:
    void track(float& x, float& y);
    void positionChanged();
    // Raised when assistive technology asks where the point stands; the handler writes it
    // into `text` as its screen shows it.
    void describe(QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Place();
    bool OnGrip(const QPointF& local) const;
    QPointF InsideParent(QPointF proposed) const;
    void Propose(const QPointF& proposed);

    QPointF position_;
    int gripRadius_ = 5;
    double keyStep_ = 1.0;
    bool dragging_ = false;
    // The keys steer an unseen pointer, as the mouse is one: the grip lands wherever the
    // handler puts it, and the next press goes on from the pointer, not from the grip, so
    // a handler that snaps the point cannot hold it in place against the keys.
    std::optional<QPointF> keyPointer_;
    QPointF keyLanding_;
};
