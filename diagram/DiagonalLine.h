#pragma once

#include <QColor>
#include <QWidget>

// A line from the top-left to the bottom-right corner of its box, turned about the box's
// centre by `rotation` degrees. The box always covers the parent, so the line runs from
// corner to corner of whatever it is drawn over; it takes no mouse input.
class DiagonalLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor)
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)

public:
    explicit DiagonalLine(QWidget* parent = nullptr);

    QColor strokeColor() const { return strokeColor_; }
    void setStrokeColor(const QColor& color);
    int rotation() const { return rotation_; }
    void setRotation(int degrees);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FillParent();

    QColor strokeColor_ = Qt::black;
    int rotation_ = 0;
};
