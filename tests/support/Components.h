#pragma once

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

// The component of a screen with this object name. A missing one ends the test run at
// once with its name, rather than failing later on a null pointer.
template <typename T>
T* FindComponent(const QObject* root, const char* name)
{
    T* child = root->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("missing component %s", name);
    return child;
}
