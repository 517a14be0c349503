/*
 * Settles which of two messaging providers is in use, words the balance and key texts, and runs
 * the Aligo link. The choice is kept in a one-line option file and in the session. The texts are
 * built from the session's ProviderLink, which takeRemainingBalance and linkAligo refresh through
 * calls to the service. checkKey may hand back the kKeepKey marker instead of a key, and linkAligo
 * then re-reads the balance without saving.
 */
#include "sms/provider_choice.h"

#include "common/app_state.h"
#include "platform/option_file.h"
#include "platform/vb.h"
#include "shell/account_login.h"
#include "sms/messaging_client.h"
#include "sms/sms_settings.h"

namespace sms {
namespace {

const QString kAligo = QStringLiteral("aligo");
const QString kDastrel = QStringLiteral("dastrel");

QString amount(qint64 won) { return vb::Format(won, QStringLiteral("##,###,##0")); }
QString count(int n) { return vb::Format(n, QStringLiteral("#,##0")); }

} // namespace

QString providerFilePath(const QString &programFolder)
{
    return OptionFile::optionPath(programFolder, QStringLiteral("smsprov.brv"));
}

QString readProviderFile(const QString &programFolder)
{
    OptionFile f(providerFilePath(programFolder));
    // A failed load gives the same empty text as a blank line, and restoresAligo then falls back
    // on the service's report.
    return f.load() ? f.lineAt(0).trimmed().toLower() : QString();
}

bool writeProviderFile(const QString &programFolder, bool aligo)
{
    try {
        OptionFile f(providerFilePath(programFolder), {OptionValue::line(QString())});
        f.setLine(0, aligo ? kAligo : kDastrel);
        f.save();
        return true;
    } catch (const AppError &) {
        // Only an AppError is turned into false; other exceptions reach the caller.
        return false;
    }
}

bool restoresAligo(const QString &fileValue, const ProviderLink &link)
{
    // A non-empty file value wins outright: with "dastrel" in the file, a service report of
    // "aligo" is not looked at.
    const QString value = fileValue.isEmpty() ? link.provider.trimmed().toLower() : fileValue;
    return value == kAligo && link.linked();
}

void setChoice(SmsSession &session, bool aligo)
{
    session.providerChoice = aligo ? kAligo : QString();
    session.link.provider = aligo ? kAligo : kDastrel;
}

qint64 takeRemainingBalance(const AppState &state, SmsSession &session, const QString &provider, int remaining)
{
    // Any text other than "aligo", the empty one included, means the account's own balance, and no
    // service call is made.
    if (provider != kAligo) {
        session.balance = remaining;
        return session.balance;
    }
    // Stored before the query so that the figure from the send is held if the query brings no
    // newer one. The return reads the field again because the call may have changed it.
    session.link.aligoPoint = remaining;
    SmsAligoRemain(state, session.accountId, session.password, session.link);
    return session.link.aligoPoint;
}

QString aligoCountsText(const ProviderLink &link)
{
    return QStringLiteral("(단문 ") + count(link.aligoSmsCount) + QStringLiteral("건 / 장문 ")
        + count(link.aligoLmsCount) + QStringLiteral("건)");
}

BalanceLine balanceLine(const SmsSession &session, bool aligo)
{
    BalanceLine b;
    if (!aligo) {
        // The blanks leave a gap before the unit, as the amount is a text of its own.
        b.caption = QStringLiteral("현재잔액 :") + QString(15, QLatin1Char(' ')) + QStringLiteral("원");
        b.amount = amount(session.balance);
        return b;
    }
    b.caption = QStringLiteral("알리고잔액 :") + QString(14, QLatin1Char(' ')) + QStringLiteral("원");
    b.amount = amount(session.link.aligoPoint);
    b.amountTip = QStringLiteral("단문 건수 × 단문 단가로 계산한 금액입니다");
    b.countsShown = true;
    b.counts = aligoCountsText(session.link);
    b.topUpTip = QStringLiteral("알리고 사이트에서 충전합니다");
    return b;
}

QString aligoBalanceWarning(const ProviderLink &link, bool aligo)
{
    // An error still held in the link is not shown while the own service is chosen.
    if (!aligo || link.aligoError.isEmpty())
        return QString();
    return QStringLiteral("알리고 발송 가능 건수를 불러오지 못했습니다.\n\n") + link.aligoError
        + QStringLiteral("\n\n알리고 사이트의 API 키와 발송서버 IP 등록을 확인해 주세요.");
}

QString maskFor(const QString &userId, const ProviderLink &link)
{
    // For another user id the empty mask makes keyDialogCaption use the plain caption and checkKey
    // skip its comparison with the mask.
    return userId == link.aligoUserId ? link.aligoKeyMask : QString();
}

QString keyDialogCaption(const QString &userId, const QString &mask)
{
    if (mask.isEmpty())
        return QStringLiteral("알리고 API Key - ") + userId;
    return QStringLiteral("알리고 API Key - 연동되어 있습니다 (") + userId
        + QStringLiteral(")  바꾸시려면 새 키를 붙여 넣으세요");
}

KeyCheck checkKey(const QString &typed, const QString &mask)
{
    const QString key = typed.trimmed();
    if (key.isEmpty())
        return {QString(), QStringLiteral("알리고에서 복사한 API Key 를 붙여 넣어 주세요.")};
    // Must come before the asterisk test: an untouched mask such as "ab****yz" means keep the key,
    // and the next test would refuse it.
    if (!mask.isEmpty() && key == mask)
        return {QString::fromUtf16(kKeepKey), QString()};
    // Catches a mask that was edited or copied from elsewhere, for instance "ab****y".
    if (key.contains(QLatin1Char('*')))
        return {QString(), QStringLiteral("가려진 키(****)는 쓸 수 없습니다.\n"
                                          "알리고 [기존 API Key] 의 [복사] 버튼으로 복사해서 붙여 넣어 주세요.")};
    return {key, QString()};
}

QString userIdPrompt(const AppState &state, const SmsSettings &settings)
{
    return QStringLiteral("알리고(") + settings.aligoHome + QStringLiteral(")에 가입한 아이디를 입력하세요.\n\n")
        + QStringLiteral("※ 알리고 사이트 [문자API > 신청/인증] 에서\n   API Key 를 발급받고, 발송 서버 IP 에\n   ")
        + settings.sendingServer + QStringLiteral(" 을 등록해 주세요.\n\n자세한 방법 : ")
        + smssettings::pageAddress(state, settings.aligoGuide);
}

LinkOutcome linkAligo(const AppState &state, SmsSession &session, const QString &userId, const QString &key,
                      const QString &password)
{
    // The API key and the password travel together: only over an encrypted connection (or to the stand-in).
    if (!login::mayCarryPassword(state.serviceBase))
        return {false, login::insecureServiceText()};
    LinkOutcome out;
    QString message;
    if (key != QString::fromUtf16(kKeepKey)) {
        // The save alone decides success. The query after it only refreshes the figures for the
        // message, so a link is reported as saved even when that query fails.
        out.ok = SmsAligoSave(state, session.accountId, password, userId, key, session.link, message).ok;
        if (out.ok)
            SmsAligoRemain(state, session.accountId, password, session.link);   // the counts; its result is not needed
    } else {
        // With the key kept, nothing is saved and `userId` plays no part; success means that the
        // balance could be read.
        out.ok = SmsAligoRemain(state, session.accountId, password, session.link).ok;
        if (!out.ok)
            message = QStringLiteral("알리고 잔액을 불러오지 못했습니다.\n\n") + session.link.aligoError;
    }
    // Turns a backslash followed by "n", two characters in the text, into a real line break.
    message.replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (out.ok) {
        out.message = QStringLiteral("알리고 연동을 저장했습니다.\n알리고 잔액 : ") + count(session.link.aligoPoint)
            + QStringLiteral("원 ") + aligoCountsText(session.link);
    } else {
        // The fixed text stands in when the save failed without giving a reason.
        out.message = message.isEmpty() ? QStringLiteral("알리고 연동을 저장하지 못했습니다.") : message;
    }
    return out;
}

} // namespace sms
