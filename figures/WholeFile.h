#pragma once

#include <QString>
#include <functional>

class QSaveFile;

// Writes `path` whole or not at all: `write` fills a file beside it, which takes its place
// only once complete, so a full disc or a lost folder leaves the old file, or none, never a
// broken one. `write` returns false with `failure` saying why; the reason of a file that
// cannot be made or moved into place is the system's.
bool WriteWholeFile(const QString& path, const std::function<bool(QSaveFile&, QString*)>& write,
                    QString* failure);
