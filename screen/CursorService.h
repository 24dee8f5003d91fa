#pragma once

#include <QCursor>
#include <memory>

// The desktop's cursor service: it reports the cursor currently in force, which a screen
// adopts when it starts so that it does not reset a busy or custom cursor the
// application has set.
class CursorService
{
public:
    virtual ~CursorService() = default;
    virtual QCursor GetCursor() const;
};

// The platform's cursor service, or null where the platform offers none (no GUI
// application running). Shared: every caller gets the same service.
std::shared_ptr<CursorService> PlatformCursorService();
