/*
 * Passes well-formed http or https addresses that have a host to the desktop's handler; other
 * addresses, and any failure to open, are dropped silently.
 */
#include "screen/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

QString WebsiteAddress()
{
    return QStringLiteral(VELTRANO_WEBSITE_ADDRESS);
}

void OpenDocument(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return;
    QDesktopServices::openUrl(url);
}
