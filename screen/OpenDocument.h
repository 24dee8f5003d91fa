#pragma once

#include <QString>

// Scheme and host of the publisher's website, fixed at build time, without a trailing
// slash. Every document link is this address followed by a fixed path.
QString WebsiteAddress();

// Hands a web address to the desktop's default handler. Only well-formed http and https
// addresses are passed on; nothing is reported when no handler can open it, because a
// missing browser must leave the screen exactly as it was.
void OpenDocument(const QString& address);
