#pragma once

#include <QString>

class QWidget;

// Scheme and host of the publisher's website, fixed at build time, without a trailing
// slash.
QString WebsiteAddress();

// Hands a web address to the user's browser. An address that is not a well-formed http or
// https address, or one that no program on the computer opens, is never dropped in silence:
// a message shows it where it can be selected and copied, with a button that copies it.
// Returns whether a program took the address.
bool OpenWebAddress(const QString& address, QWidget* parent);
