#pragma once
// The plain parts of the main screen's simple commands: which addresses the help and homepage commands may
// hand to the desktop.
#include <QString>
#include <QUrl>
#include <optional>

namespace roster {

// Where the manual lives: <program folder>도움말/<file> when that file exists, else its address on the online
// service. Both come from <settings>/manual.txt (line 1 the file name, line 2 the address) when there is one.
struct ManualSetting {
    QString fileName = QStringLiteral("설명서.ppt");
    QString onlinePath = QStringLiteral("/Member/설명서.ppt");   // below the service's base address, or a full address
};
ManualSetting loadManualSetting(const QString &settingsFolder);
// The manual to open: the local file, or the online address when that is an http(s) address; nothing otherwise.
std::optional<QUrl> manualTarget(const QString &programFolder, const QString &serviceBase, const ManualSetting &m);

// The member's homepage box as an address to open: "http://" put before the text unless it already starts with
// http:// or https://. Nothing when the box is empty or the result is not a plain http(s) address with a host
// (a "file:" or "javascript:" text is never handed to the desktop).
std::optional<QUrl> homepageUrl(const QString &boxText);

// The custom-development notice shipped beside the program.
QString infoFilePath(const QString &programFolder);

} // namespace roster
