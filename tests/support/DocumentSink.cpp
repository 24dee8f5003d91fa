/*
 * Registers itself as the handler for web addresses when constructed and removes those handlers
 * when destroyed, recording each address passed to Open.
 */
#include "tests/support/DocumentSink.h"

#include <QDesktopServices>

namespace
{
const QString kSchemes[] = {QStringLiteral("https"), QStringLiteral("http")};
}

DocumentSink::DocumentSink()
{
    for (const QString& scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

DocumentSink::~DocumentSink()
{
    for (const QString& scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void DocumentSink::Open(const QUrl& url)
{
    opened << url;
}
