#pragma once
// The remembered sign-in of this computer: 옵션/vadiv<computer>.sms ("aaa" for an empty computer name).
// Lines: the id (shifted), the password line, the remember flag (1/0), the provider of a social sign-in.
//
// The password never goes into the file: it is kept in the desktop keyring under the computer and the id, and
// the password line stays empty. Older files hold the password shifted in line 2; such a file is read once for
// migration (the password moves to the keyring when one runs) and rewritten without it. Where no keyring runs,
// only the id is remembered.
#include <QString>

struct AppState;
class SecretStore;

struct RememberedLogin {
    QString id;
    QString password;
    bool remember = true;
    QString provider;
    // The keyring could not hold or give the password (none runs, or it refused).
    bool keyringMissing = false;
};

namespace remembered {

QString filePath(const AppState &state);
QString keyringKey(const AppState &state, const QString &id);

// Reads the file (creating it with an empty id, an empty password and the flag 1 when it is missing) and the
// password from the keyring.
RememberedLogin read(const AppState &state, SecretStore &store);

enum class WriteResult { Written, WrittenWithoutPassword, NotWritten };

// The sign-in window's writer: with remember, the id, an empty password line, 1 and the provider, and the
// password into the keyring; without, two empty lines, 0 and an empty line, and the keyring entry of the id
// that was remembered before is removed. WrittenWithoutPassword: the keyring could not take the password.
// NotWritten: the file could not be written; `failure` then gets the Korean line naming the file and the cause.
WriteResult write(const AppState &state, SecretStore &store, const QString &id, const QString &password,
                  bool remember, const QString &provider, QString *failure = nullptr);

// The messaging window's close with its "아이디 저장" unticked: the file becomes the three lines "", "" and "0" (no
// id, no password, the box unticked at the next opening of either window; the provider of a social sign-in goes
// too) and the keyring entry of the id remembered before is removed. NotWritten as for write.
WriteResult forget(const AppState &state, SecretStore &store, QString *failure = nullptr);

// The notice that only the id could be remembered (no keyring) is given once per id, not at every start: the
// ids already told are kept in the user's settings folder (keyring_notice.txt, one id a line).
QString keyringNoticeFile(const AppState &state);
bool keyringNoticeDue(const AppState &state, const QString &id);
// Records that the id was told; false when the file cannot be written.
bool keyringNoticeGiven(const AppState &state, const QString &id);

} // namespace remembered
