#pragma once
// Handing an address to the desktop: its browser for web pages, its registered program for files.
#include <QUrl>
#include <functional>

namespace desktop {

// Opens a web address or a file; true when the desktop found a program to take it. Windows hold one of these as
// a seam so that tests answer in its place.
using UrlOpener = std::function<bool(const QUrl &)>;
bool openUrl(const QUrl &url);

} // namespace desktop
