/*
 * Remembers the last sign-in in two places: the file holds the shifted id, the flag and the
 * provider, and the keyring holds the password under a key built from computer and id. write and
 * forget both go through writeLines, which looks up the previously remembered id before replacing
 * the file. read joins the two halves again and clears a password still found in the file. A
 * separate list of ids records who has been told about a missing keyring.
 */
#include "shell/remembered_login.h"

#include "common/app_state.h"
#include "platform/secret_store.h"
#include "shell/text_lines.h"
#include "common/char_shift.h"

#include <QDir>
#include <QFileInfo>

namespace remembered {
namespace {
// A missing line reads as empty, so the three-line files made by forget and read need no special
// case.
QString line(const QStringList &lines, int i) { return i < lines.size() ? lines.at(i).trimmed() : QString(); }

// The flag is compared as a number: "1" and "1.0" are on; "0", an empty line and plain words are
// off.
bool flagOn(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v != 0;
}

bool ensureFolder(const QString &path) { return QDir().mkpath(QFileInfo(path).absolutePath()); }

// Writes the lines; the password goes to the keyring. Returns what could be kept.
WriteResult writeLines(const AppState &state, SecretStore &store, const QString &id, const QString &password,
                       bool remember, const QStringList &forgotten, const QString &provider, QString *failure)
{
    const QString path = filePath(state);
    ensureFolder(path);
    // Must come before the file is replaced: the old id is needed to build the key of the keyring
    // entry to remove.
    const auto old = shelltext::readLines(path);
    const QString oldId = old ? Recover(line(*old, 0)) : QString();

    bool passwordKept = true;
    if (remember) {
        if (!oldId.isEmpty() && oldId != id)
            store.remove(keyringKey(state, oldId));
        // Without a password the entry under this id is dropped, so a later read cannot bring back
        // an earlier one.
        if (password.isEmpty() || id.isEmpty())
            store.remove(keyringKey(state, id));
        else
            passwordKept = store.write(keyringKey(state, id), password) == SecretStore::Result::Ok;
    } else if (!oldId.isEmpty()) {
        store.remove(keyringKey(state, oldId));
    }

    const QStringList lines = remember
        ? QStringList{Hash(id), QString(), QStringLiteral("1"), provider}
        : forgotten;
    // A failed file write outranks the keyring's result, which is reported only once the lines are
    // stored.
    if (const safefile::Result written = shelltext::writeLines(path, lines); !written) {
        if (failure)
            *failure = written.message;
        return WriteResult::NotWritten;
    }
    return passwordKept ? WriteResult::Written : WriteResult::WrittenWithoutPassword;
}
} // namespace

QString filePath(const AppState &state)
{
    QString computer = GetCompName();
    if (computer.isEmpty())
        computer = QStringLiteral("aaa");
    return state.gsAppPath + QStringLiteral("옵션/vadiv") + computer + QStringLiteral(".sms");
}

// For computer "PC1" and id "kim" the key is "sign-in/PC1/kim". The "aaa" fallback matches the one
// in filePath. Changing this format would leave existing entries unreachable.
QString keyringKey(const AppState &state, const QString &id)
{
    QString computer = GetCompName();
    if (computer.isEmpty())
        computer = QStringLiteral("aaa");
    return QStringLiteral("sign-in/") + computer + QLatin1Char('/') + id;
}

RememberedLogin read(const AppState &state, SecretStore &store)
{
    RememberedLogin r;
    const QString path = filePath(state);
    if (!QFileInfo::exists(path)) {
        ensureFolder(path);
        shelltext::writeLines(path, {QString(), QString(), QStringLiteral("1")});
        return r;
    }
    const auto lines = shelltext::readLines(path);
    if (!lines) {
        // A file that exists but cannot be read turns remembering off, whereas a missing one
        // leaves it on.
        r.remember = false;
        return r;
    }
    r.id = Recover(line(*lines, 0));
    r.remember = flagOn(line(*lines, 2));
    r.provider = line(*lines, 3);

    const QString stored = line(*lines, 1);
    if (!stored.isEmpty()) {
        // An older file: the password shifted in the file. Move it out of the file now.
        r.password = Recover(stored);
        bool kept = false;
        if (r.remember && !r.id.isEmpty())
            kept = store.write(keyringKey(state, r.id), r.password) == SecretStore::Result::Ok;
        // Also true when the id is empty, because then no key could be formed and nothing was
        // stored.
        r.keyringMissing = r.remember && !kept;
        QStringList rewritten = *lines;
        // Index 1 exists here, since a non-empty password line was just read from it.
        rewritten[1].clear();
        shelltext::writeLines(path, rewritten);
        return r;
    }
    // An entry with a provider is a social sign-in, so the keyring is not asked for a password.
    if (r.remember && !r.id.isEmpty() && r.provider.isEmpty()) {
        QString secret;
        const SecretStore::Result got = store.read(keyringKey(state, r.id), secret);
        if (got == SecretStore::Result::Ok)
            r.password = secret;
        // Any other result than these two, such as Ok, leaves the notice flag off.
        r.keyringMissing = got == SecretStore::Result::NoKeyring || got == SecretStore::Result::Failed;
    }
    return r;
}

WriteResult write(const AppState &state, SecretStore &store, const QString &id, const QString &password,
                  bool remember, const QString &provider, QString *failure)
{
    return writeLines(state, store, id, password, remember,
                      {QString(), QString(), QStringLiteral("0"), QString()}, provider, failure);
}

WriteResult forget(const AppState &state, SecretStore &store, QString *failure)
{
    return writeLines(state, store, QString(), QString(), false, {QString(), QString(), QStringLiteral("0")},
                      QString(), failure);
}

QString keyringNoticeFile(const AppState &state) { return state.gsWinDir + QStringLiteral("keyring_notice.txt"); }

// A list that cannot be read counts as nobody told, so the notice is due.
bool keyringNoticeDue(const AppState &state, const QString &id)
{
    const auto told = shelltext::readLines(keyringNoticeFile(state));
    return !told || !told->contains(id);
}

bool keyringNoticeGiven(const AppState &state, const QString &id)
{
    // Earlier ids are read back first because the whole list is rewritten; an id already in it
    // causes no write.
    QStringList told = shelltext::readLines(keyringNoticeFile(state)).value_or(QStringList());
    if (told.contains(id))
        return true;
    told << id;
    const QString path = keyringNoticeFile(state);
    return ensureFolder(path) && bool(shelltext::writeLines(path, told));
}

} // namespace remembered
