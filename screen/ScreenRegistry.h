#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;
class SimulationFrame;

// One simulation the program offers: the one place that says what it is called, where it
// belongs and how it is made. The main window builds its menu and its titles from these.
struct ScreenEntry {
    // The name links and programs use for it ("lorentz"); never shown.
    QString key;
    // The part of the course it belongs to; the menu lists the screens under it.
    QString chapter;
    // What the window's title calls it while it is open.
    QString title;
    // Its row in the menu, which names it as the course's outline does.
    QString menuText;
    // Set in bold among the menu's rows.
    bool emphasised = false;
    // Makes the screen, owned by `owner` until the window gives it its place; null when it
    // cannot be made, after telling the user why.
    std::function<SimulationFrame*(QWidget* owner)> create;
};

// The screens in the order the menu lists them.
using ScreenRegistry = std::vector<ScreenEntry>;

// The window's title while the screen is open: the program, the chapter and the screen.
QString WindowTitle(const ScreenEntry& entry);
