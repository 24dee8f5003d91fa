#pragma once

#include "app/ZoomedWindow.h"

#include <QImage>
#include <QString>

class MainWindow;

// The main window as the program shows it below 100 %: at its design size of 1280 x 800
// inside a ZoomedWindow at `zoom`, with one screen opened, as on a 1024 x 768 projector at
// 80 %. What a step costs there includes drawing the whole window through the scaled
// painter.
class ZoomedScreen
{
public:
    // `screen` is the key of the screen in the window's registry ("lorentz").
    ZoomedScreen(double zoom, const QString& screen);

    MainWindow& window() const { return *window_; }
    // Lays out what the last step changed, then draws the whole zoomed window into an image
    // of its pixels.
    void Render();

private:
    MainWindow* window_;
    ZoomedWindow zoomed_;
    QImage image_;
};
