#pragma once

#include <QWidget>

// The home screen's title: a tomato sphere carrying the product name in turquoise, with
// a gold glow, over a transparent background so the backdrop shows through. This is the
// flat drawing; it takes no pointer input.
class TitleViewport : public QWidget
{
    Q_OBJECT

public:
    explicit TitleViewport(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
