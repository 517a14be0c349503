#pragma once
// The plain parts of the main screen's simple commands and of its start and end: which addresses the help and
// homepage commands may open, the window captions, the shipped readme check, and the shutdown's writing of the
// screen's files.
#include "roster/field_options.h"
#include "roster/list_columns.h"
#include "roster/screen_settings.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace roster {

// The screen's caption: title + "(" + member file + ") - " + organisation name.
QString screenCaption(const QString &title, const QString &dbDir, const QString &dbName, const QString &organisation);

// The program folder's readme.txt: written from the shipped copy when missing. True when it exists afterwards.
bool ensureReadme(const QString &programFolder);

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

// Everything the shutdown writes, as the screen holds it at that moment.
struct ScreenFiles {
    FieldOptions fieldOptions;
    StartOptions startOptions;
    std::array<double, kGridColumns> columnWidths{};
    std::function<void()> savePlacement;   // 옵션/처음위치.brv (the frame decides whether it writes)
};
// Form_Unload's writing: every file is written even when an earlier one fails; returns the failures' messages
// (empty when all were written).
QStringList saveScreenFiles(const QString &programFolder, const ScreenFiles &files);

} // namespace roster
