#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

// A round grip marking a point of its parent, which the user can drag. Its position is
// the grip's centre in the parent's pixels, kept as a real number so that a point can sit
// between pixels. While the user drags it, every proposed position, already kept inside
// the parent, goes through the point's placement, which says where the grip lands (a
// screen snaps its points there). A disabled point cannot be dragged.
//
// A keyboard user reaches the point with Tab and moves it with the arrow keys, `keyStep`
// pixels a press and ten times that with Shift; each press proposes a position exactly as
// a drag does. The point never takes focus from a click, so a mouse user never sees its
// focus ring.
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

    // Where a proposed position lands. Proposals arrive rounded to single precision, the
    // precision screens place their points in, and the landing is rounded so too. Without
    // a placement the grip lands where it was proposed.
    using Placement = std::function<QPointF(const QPointF& proposed)>;
    void setPlacement(Placement placement);
    // The same, asked only while `context` exists: a screen hands an object that goes with
    // the state the placement works on, so a point that outlives it lands where proposed.
    void setPlacement(const QObject* context, Placement placement);

    // Gives where the point stands, in words, as its screen shows it; asked whenever
    // assistive technology wants to know.
    using Describer = std::function<QString()>;
    void setDescriber(Describer describer);
    // The same, asked only while `context` exists.
    void setDescriber(const QObject* context, Describer describer);
    // The describer's words; empty without one.
    QString description() const;

    // Moves the point as a drag to `proposed` would: kept inside the parent, through the
    // placement, landing where it says. For a position reached otherwise than by the
    // mouse, such as one typed as coordinates.
    void proposePosition(const QPointF& proposed);

    QSize sizeHint() const override;

Q_SIGNALS:
    void positionChanged();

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
    Placement placement_;
    Describer describer_;
};
