#include "app/ScreenPlugins.h"

#include "screen/ScreenFactory.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPluginLoader>

namespace ScreenPlugins
{

QString Directory()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1String(VELTRANO_PLUGIN_DIRECTORY);
}

SimulationFrame* Create(const QString& directory, const char* file, QWidget* owner,
                        QString* failure)
{
    // An absolute path: a plugin is only ever taken from where the program put it, never
    // searched for along the library path.
    const QString path = directory + QLatin1Char('/') + QLatin1String(file);
    QPluginLoader loader(path);
    // Every symbol bound at once: a plugin that does not fit the program is refused here,
    // with a reason, rather than ending the program at its first call.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    // The loader's instance is shared by every loader of the same file and lives until the
    // plugin is unloaded, which nothing here asks for.
    auto* factory = qobject_cast<ScreenFactory*>(loader.instance());
    if (!factory) {
        if (failure)
            *failure = path + QStringLiteral(": ") + loader.errorString();
        return nullptr;
    }
    return factory->CreateScreen(owner);
}

SimulationFrame* CreateOrTell(const char* file, const QString& simulation, QWidget* owner)
{
    QString failure;
    SimulationFrame* frame =
        ScreenPlugins::Create(ScreenPlugins::Directory(), file, owner, &failure);
    if (!frame)
        QMessageBox::critical(owner, QStringLiteral("Veltrano"),
                              QStringLiteral("The ") + simulation +
                                  QStringLiteral(" simulation could not be loaded.\n\n") + failure);
    return frame;
}

} // namespace ScreenPlugins
