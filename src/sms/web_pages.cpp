/*
 * Decides which addresses may go to the browser and builds the credit page's address and the
 * payment window's lines. openPage applies isOpenablePage before it calls the opener, so callers
 * that go through it need no check of their own.
 */
#include "sms/web_pages.h"

#include "common/text_helpers.h"
#include "shell/account_login.h"
#include "sms/messaging_client.h"
#include "sms/sms_settings.h"

#include <QUrl>

namespace sms {

bool isOpenablePage(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // The same rule as for the service's address that may carry a password: https, or http on this computer.
    return url.isValid() && !url.host().isEmpty() && login::mayCarryPassword(address);
}

bool openPage(const desktop::UrlOpener &openUrl, const QString &address)
{
    // The order matters: a refused address never reaches the opener, and an empty opener gives
    // false instead of being called.
    return isOpenablePage(address) && openUrl && openUrl(QUrl(address.trimmed()));
}

QString creditPageAddress(const AppState &state, const SmsSettings &settings, const SmsSession &session)
{
    // The query is appended as it stands, so the page address must not already carry one.
    return smssettings::pageAddress(state, settings.creditPage) + QStringLiteral("?id=") + ApiUrlEnc(session.accountId)
        + QStringLiteral("&phone=") + ApiUrlEnc(Su(session.senderNumber)) + QStringLiteral("&email=")
        + ApiUrlEnc(session.email);
}

QString transferAccountLine(const SmsSettings &settings)
{
    return QStringLiteral("입금계좌번호 : ") + settings.creditAccount;
}

QString transferHolderLine(const SmsSettings &settings)
{
    return QStringLiteral("예    금    주 : ") + settings.creditHolder;
}

QString priceLine(const SmsSession &session)
{
    return QStringLiteral("건당발송비용 : 단문-") + QString::number(session.shortPrice) + QStringLiteral("원  장문-")
        + QString::number(session.longPrice) + QStringLiteral("원");
}

} // namespace sms
