#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QTimer;
class TitleRenderer;

// The home screen's title: a tomato sphere turning about its vertical axis and carrying
// the product name in turquoise, with a gold glow, over a transparent background so the
// backdrop shows through. The scene is rendered in 3D off screen and painted like any
// picture; where OpenGL is not available it is drawn flat in the same place. It takes no
// pointer input.
class TitleViewport : public QWidget
{
    Q_OBJECT

public:
    enum class Drawing {
        Pending, // nothing shown yet: the 3D set-up waits until the window is on screen
        Scene,   // the turning 3D scene
        Flat,    // the still 2D drawing
    };

    explicit TitleViewport(QWidget* parent = nullptr);
    ~TitleViewport() override;

    Drawing drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareScene();
    void NextFrame();
    void FallBackToFlat();
    void PaintFlat(QPainter& painter) const;

    Drawing drawing_ = Drawing::Pending;
    bool preparing_ = false;
    QElapsedTimer sinceCreation_;
    QTimer* FloatAnimation1 = nullptr;
    std::unique_ptr<TitleRenderer> renderer_;
    double frameAngle_ = 0.0;
};
