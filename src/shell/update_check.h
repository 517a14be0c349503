#pragma once
// The update check: the installed stamp (ver.txt, first line) against the one the update server publishes
// (ver_server.txt in the folder that config.ini's "serverfilepath=" line names). The update button is offered
// whenever the two are not confirmed equal.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct AppState;
struct ShellSettings;

namespace update {

// GET of an address: the body of a 200 answer, else empty (HttpGet in the program, a stand-in in tests).
using Fetch = std::function<QString(const QString &address)>;

// The update folder from config.ini's lines: the first line whose trimmed text starts, in any case, with
// "serverfilepath=" gives the rest, trimmed, with a final "/". Empty when no line names one.
QString serverFolder(const QStringList &configLines);

// True when ver.txt's stamp equals the published one exactly (blanks and line breaks around them ignored).
bool AutoUpdLatest(const AppState &state, const Fetch &fetch);

QString stampFor(const QDate &day);   // "yyyy.MM.dd.001"
// Creates ver.txt with the day's stamp when it is missing.
void ensureStampFile(const AppState &state, const QDate &today);

// The version request of a remembered account; the trimmed reply.
QString GetVersion(const AppState &state, const QString &id, const Fetch &fetch);

enum class Launch { Started, Missing, Failed };
// Starts the updater named in the settings without waiting for it.
Launch startUpdater(const AppState &state, const ShellSettings &settings);

// The question and the message of the update command.
QString confirmText();
QString missingText(const QString &program);

} // namespace update
