#pragma once

#include <QString>

class QAction;

// What a figure asks of the screen it lies on: the link to the view it shows, and the
// action that copies it. The screens' base class gives it; the figures only know this, so
// they stay below the screens.
class ViewSource
{
public:
    virtual ~ViewSource() = default;
    virtual QString link() const = 0;
    virtual QAction* copyLinkAction() const = 0;

protected:
    ViewSource() = default;
    ViewSource(const ViewSource&) = default;
    ViewSource& operator=(const ViewSource&) = default;
};
