/*
 * Passes the address to Qt's desktop services and returns their answer.
 */
#include "platform/desktop.h"

#include <QDesktopServices>

namespace desktop {

bool openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace desktop
