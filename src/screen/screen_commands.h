#pragma once
// Where the main screen's manual and home-page commands send the desktop: only a local file of the program
// folder or an http(s) address, never whatever scheme a member's field might hold.
#include <QString>
#include <QUrl>
#include <optional>

namespace screen {

// The manual's file in <program folder>도움말/, and the same document on the online service.
inline const QString kManualFile = QStringLiteral("manual.ppt");
QString onlineManualAddress(const QString &serviceBase);

// mnuHelp0_Click: the local manual when it exists, else the online one (which must be http or https).
std::optional<QUrl> manualTarget(const QString &programFolder, const QString &serviceBase);

// xCmdInternet_Click: "http://" + the home-page box as typed (an address already beginning with http:// or
// https:// as it is); nothing for an empty box or an address that does not come out as http(s) with a host.
std::optional<QUrl> homePageTarget(const QString &homePage);

} // namespace screen
