/*
 * Reports the cursor in force: the application's override cursor if one is set, else the plain
 * arrow.
 */
#include "screen/CursorService.h"

#include <QGuiApplication>

QCursor CursorService::GetCursor() const
{
    if (const QCursor* overriding = QGuiApplication::overrideCursor())
        return *overriding;
    return QCursor(Qt::ArrowCursor);
}

std::shared_ptr<CursorService> PlatformCursorService()
{
    // Without a GUI application no service is made, and null is returned.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    // Made once, by the first call that finds a GUI application.
    static const std::shared_ptr<CursorService> service = std::make_shared<CursorService>();
    return service;
}
