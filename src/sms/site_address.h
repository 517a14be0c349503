#pragma once
// The connection site of the online service, which the message window lets the user change: the first line of
// service.txt in the settings folder, read at the next start. Only an encrypted address (https) or the service
// on this computer is taken, since the sign-ins send passwords there.
#include <QString>
#include <optional>

namespace smssite {

QString questionText();              // the input box's prompt
QString titleText();                 // "접속사이트변경"
// Why the address is not taken; nullopt when it is.
std::optional<QString> refusal(const QString &address);
QString confirmText(const QString &address);
QString changedText(const QString &address);

// The current address: the first line of service.txt, or `fallback` when there is none.
QString read(const QString &settingsFolder, const QString &fallback);
// Replaces the first line of service.txt (the other lines stay). Throws AppError.
void write(const QString &settingsFolder, const QString &address);

} // namespace smssite
