#pragma once

#include <QImage>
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

private:
    QImage square_;
    QColor middle_;
};
