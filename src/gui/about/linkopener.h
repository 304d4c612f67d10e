#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace strovia {

// The one way the program hands something to the desktop shell. Links come
// from the catalogue or a server, so only http and https links are opened;
// documents only from the program folder. The shell call is a parameter so
// tests can watch it instead of starting a browser.
using TShellOpen = std::function<bool(const QUrl&)>;

// QDesktopServices::openUrl.
TShellOpen DesktopShell();

// Opens ALink when it is an http or https link and returns an empty text;
// otherwise opens nothing and returns the message naming the link. A
// failing shell open of a web link is ignored.
QString OpenWebLink(const QString& ALink, const TShellOpen& AShell);

// Opens the file AName of AProgramFolder (a relative path such as
// "Tutorial/Tutorial.pdf") and returns an empty text. When the file does
// not exist, lies outside the program folder after resolving links, or
// the shell cannot open it, returns "Can't open file " and the full path.
QString OpenProgramFile(const QString& AProgramFolder, const QString& AName,
                        const TShellOpen& AShell);

} // namespace strovia
