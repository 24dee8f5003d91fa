/*
 * Writes the file all or nothing through a QSaveFile: `write` fills it, commit moves it into
 * place, and a failed `write` cancels it so the old file stays.
 */
#include "figures/WholeFile.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, const std::function<bool(QSaveFile&, QString*)>& write,
                    QString* failure)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *failure = file.errorString();
        return false;
    }
    if (!write(file, failure)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *failure = file.errorString();
        return false;
    }
    return true;
}
