#pragma once
// The choice between the online service's own messaging and the outside provider Aligo, and the Aligo link: the
// provider file of this computer, which choice a sign-in restores, what the balance line shows, how a typed API
// key is judged, and the link run against the online service. The API key goes only to the service: nothing here
// writes it (or its mask) to disk.
#include "sms/sms_session.h"

#include <QString>

struct AppState;
struct SmsSettings;

namespace sms {

// The provider file 옵션/smsprov.brv: one line, "aligo" or "dastrel".
QString providerFilePath(const QString &programFolder);
// Its first line trimmed and in lower case; "" when the file is missing or its first line is empty.
QString readProviderFile(const QString &programFolder);
// Rewrites the file with "aligo" or "dastrel"; false when it could not be written (the choice then lasts only
// while the window is open).
bool writeProviderFile(const QString &programFolder, bool aligo);

// The choice a sign-in restores: the file's value, else the service's report; Aligo only while a user id is linked.
bool restoresAligo(const QString &fileValue, const ProviderLink &link);

// Records a choice in the session as the provider file has it: providerChoice "aligo" or "", and the link's
// provider "aligo" or "dastrel".
void setChoice(SmsSession &session, bool aligo);

// A send's or a cancel's remaining balance kept with the provider it belongs to ("aligo" or "" for our own): the
// Aligo figure, then the Aligo counts re-read from the service (whose balance wins when it answers), or the
// account's own balance. Gives the balance now held for that provider.
qint64 takeRemainingBalance(const AppState &state, SmsSession &session, const QString &provider, int remaining);

// The balance line of the signed-in panel for one provider.
struct BalanceLine {
    QString caption;        // gLblOut(3)
    QString amount;         // gLblOut(2)
    QString amountTip;
    bool countsShown = false;
    QString counts;         // lblAligoCnt
    QString topUpTip;       // tooltip of the top-up button
};
BalanceLine balanceLine(const SmsSession &session, bool aligo);
// "(단문 1,234건 / 장문 567건)"
QString aligoCountsText(const ProviderLink &link);

// The warning a sign-in shows when Aligo is chosen and its balance query failed; "" when there is none to show.
QString aligoBalanceWarning(const ProviderLink &link, bool aligo);

// --- the link ---

// What the key box hands back when the user keeps the linked key unchanged.
inline constexpr char16_t kKeepKey[] = u"=KEEP";

// The mask the key box starts with: the linked key's mask when the user id is the linked one exactly (case counts).
QString maskFor(const QString &userId, const ProviderLink &link);
// The key box's caption for a user id and the mask it starts with.
QString keyDialogCaption(const QString &userId, const QString &mask);

// A key typed into the key box, judged on "저장".
struct KeyCheck {
    QString result;    // what the box hands back: the trimmed key or "=KEEP"; empty while the box stays open
    QString warning;   // why the box stays open
};
KeyCheck checkKey(const QString &typed, const QString &mask);

// The prompt of step 1 (the Aligo user id).
QString userIdPrompt(const AppState &state, const SmsSettings &settings);

// The outcome of the link run: ok, and the text of the box that follows (titled "알리고").
struct LinkOutcome {
    bool ok = false;
    QString message;
};
// Saves the link at the service (or, for "=KEEP", only re-reads the balance) for the session's account with the
// password given; the session's link is updated from the replies.
LinkOutcome linkAligo(const AppState &state, SmsSession &session, const QString &userId, const QString &key,
                      const QString &password);

} // namespace sms
