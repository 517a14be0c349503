#pragma once
// The web pages the message window hands to the desktop's browser: the rule for which addresses it opens, and
// the credit top-up page with the texts the payment window shows beside it.
#include "platform/desktop.h"
#include "sms/sms_session.h"

#include <QString>

struct AppState;
struct SmsSettings;

namespace sms {

// A page goes to the browser only over https, or to the online service's stand-in on this computer.
bool isOpenablePage(const QString &address);
// Opens the page when it may be opened; false when it may not, or when no browser took it.
bool openPage(const desktop::UrlOpener &openUrl, const QString &address);

// The credit page of the signed-in account: the credit-page setting, then "?id=", "&phone=" (the sender number's
// digits) and "&email=", each value percent-encoded as UTF-8.
QString creditPageAddress(const AppState &state, const SmsSettings &settings, const SmsSession &session);

// The lines of the payment window.
QString transferAccountLine(const SmsSettings &settings);   // "입금계좌번호 : " + bank, account, telephone
QString transferHolderLine(const SmsSettings &settings);    // "예    금    주 : " + holder
QString priceLine(const SmsSession &session);               // "건당발송비용 : 단문-19원  장문-49원"

} // namespace sms
