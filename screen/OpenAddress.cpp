/*
 * Opens http and https addresses in the user's browser. When an address is malformed, or nothing
 * on the computer opens it, a modal message shows the address instead. The address in that message
 * can be selected by hand or copied with its default button.
 */
#include "screen/OpenAddress.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace
{
void ShowAddress(const QString& reason, const QString& address, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Open Address"),
                    reason + QStringLiteral("\n\n") + address, QMessageBox::Close, parent);
    box.setObjectName(QStringLiteral("addressMessage"));
    // The address is there to be taken elsewhere: by hand, or with the button.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton* copy = box.addButton(QStringLiteral("Copy Address"), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyAddressButton"));
    // Enter copies the address rather than closing; Close dismisses the message without touching
    // the clipboard.
    box.setDefaultButton(copy);
    box.exec();
    // exec blocks until the message closes, so the clipboard changes only when the copy button was
    // the one pressed.
    if (box.clickedButton() == copy)
        QGuiApplication::clipboard()->setText(address);
}
} // namespace

QString WebsiteAddress()
{
    return QStringLiteral(VELTRANO_WEBSITE_ADDRESS);
}

bool OpenWebAddress(const QString& address, QWidget* parent)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // A host is required, so an address like https:/path, which is valid but has no host, is
    // turned away here.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        ShowAddress(QStringLiteral("This is not a web address Veltrano can open in a browser:"),
                    address, parent);
        return false;
    }
    if (QDesktopServices::openUrl(url))
        return true;
    ShowAddress(QStringLiteral("No program on this computer could open this web address. "
                               "Copy it to open it in a browser elsewhere:"),
                address, parent);
    return false;
}
