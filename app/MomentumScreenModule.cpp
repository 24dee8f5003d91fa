#include "app/MomentumScreen.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>

namespace
{
using MakeFrame = SimulationFrame* (*)(QWidget* owner);

// Resolved once; the module then stays loaded for the life of the program.
MakeFrame LoadedEntry = nullptr;
} // namespace

SimulationFrame* LoadMomentumFrame(const QString& directory, QWidget* owner, QString* failure)
{
    if (!LoadedEntry) {
        // An absolute path: the module is only ever taken from where the program put it,
        // never searched for along the library path.
        QLibrary module(directory + QLatin1Char('/') + QLatin1String(kMomentumModuleFile));
        // Every symbol bound at once: a module that does not fit the program is refused
        // here, with a reason, rather than ending the program at its first call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        LoadedEntry = reinterpret_cast<MakeFrame>(module.resolve("VeltranoCreateMomentumFrame"));
        if (!LoadedEntry) {
            if (failure)
                *failure = module.errorString();
            return nullptr;
        }
    }
    return LoadedEntry(owner);
}

SimulationFrame* CreateMomentumFrame(QWidget* owner)
{
    QString failure;
    SimulationFrame* frame =
        LoadMomentumFrame(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                              QLatin1String(VELTRANO_MODULE_DIRECTORY),
                          owner, &failure);
    if (!frame)
        QMessageBox::critical(owner, QStringLiteral("Veltrano"),
                              QStringLiteral("The momentum and energy simulation could not be "
                                             "loaded.\n\n") +
                                  failure);
    return frame;
}
