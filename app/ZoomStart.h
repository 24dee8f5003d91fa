#pragma once

#include "app/Zoom.h"

#include <QByteArray>
#include <QWidget>
#include <memory>
#include <optional>

class MainWindow;

// The start of the program as far as the zoom goes, in the order it needs: shared by the
// program and by the tests that start the window as the program does.
//
// A zoom above 100 % is Qt's scale factor, which Qt reads as the application starts, and
// whether it fits the screen is known only from the screen. So for such a zoom the screen
// is looked at first, through a short-lived application object, and the factor is set for
// the zoom that fits. Any other zoom is settled once the application exists.
class ZoomStart
{
public:
    // Before the application object exists. `argc` and `argv` are left as they are.
    ZoomStart(std::optional<int> requested, int argc, char** argv);

    // Once the application exists: puts back the environment the programs this one starts
    // are to inherit, and returns the zoom in force for the primary screen.
    Zoom::Choice Settle();

    // The main window, at the zoom in force, shown: the form itself, or at a zoom below what
    // Qt's factor draws, a ZoomedWindow that shows it.
    struct Window {
        std::unique_ptr<QWidget> window;
        MainWindow* form = nullptr;
    };
    static Window Show(const Zoom::Choice& choice);

private:
    std::optional<int> requested_;
    std::optional<Zoom::Choice> choice_;
    bool factorSet_ = false;
    QByteArray factorInForce_;
};
