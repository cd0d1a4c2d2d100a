// What the program hands to the desktop: web pages to the browser, the downloaded installer to
// whatever the desktop opens it with. Only http and https addresses with a host go out as web
// pages; nothing here runs a program itself.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens an http or https address in the desktop's browser; any other address (file:, a
// program, a bare path) is refused and nothing is opened. Returns whether it was handed on.
bool openWebLink(const QString& address);

// Hands a local file to the desktop. Returns whether it was handed on.
bool openLocalFile(const QString& path);

namespace desktop_hook {
// Tests: what receives the addresses that pass the checks above (unset: QDesktopServices).
void setOpener(std::function<bool(const QUrl&)> opener);
}  // namespace desktop_hook
