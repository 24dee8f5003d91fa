#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QTimer;
class TitleRenderer;

// The home screen's title: a tomato sphere turning about its vertical axis and carrying
// the product name in turquoise, with a gold glow, over a transparent background so the
// backdrop shows through. The scene is rendered in 3D on the CPU and painted like any
// picture, so it looks the same on every display, with or without OpenGL. It takes no
// pointer input.
class TitleViewport : public QWidget
{
    Q_OBJECT

public:
    explicit TitleViewport(QWidget* parent = nullptr);
    ~TitleViewport() override;

    // False until the scene has been set up, which waits for the window's first frame.
    bool hasScene() const { return renderer_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareScene();
    void DropScene();
    void NextFrame();

    bool preparing_ = false;
    QElapsedTimer sinceCreation_;
    QTimer* FloatAnimation1 = nullptr;
    std::unique_ptr<TitleRenderer> renderer_;
    double frameAngle_ = 0.0;
};
