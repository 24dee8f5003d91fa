#pragma once

#include <QPixmap>
#include <QWidget>

// The rounded, translucent backdrop of the home screen with its white rim and a soft
// drop shadow beneath it. The shadow is painted by the backdrop itself rather than by a
// graphics effect, so the children (the 3D title among them) render directly.
class HomeBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit HomeBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap Picture(qreal ratio) const;

    // Shadow, fill and rim as one picture: the backdrop repaints under every frame of the
    // spinning title, and then costs one copy of the part that changed.
    QPixmap picture_;
};
