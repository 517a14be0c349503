#pragma once
// Addresses and texts of the messaging service that are settings of the installation, from
// <settings>/sms.ini (code page 949, one "key=value" a line; a missing key keeps its default):
//   support_phone=   the maker's support telephone number shown in the messages that send the user to it
//   credit_page=     the credit top-up page, a path on the online service or a whole https address
//   sending_server=  the sending server's address that users register at Aligo
//   aligo_guide=     the guide page of the Aligo link, a path on the online service or a whole https address
//   aligo_home=      Aligo's home page
//   aligo_key_page=  Aligo's API-key page
//   credit_account=  the bank, account number and telephone for paying message credit by transfer
//   credit_holder=   the holder of that account
#include <QString>

struct AppState;

struct SmsSettings {
    QString supportPhone = QStringLiteral("02-000-0000");
    QString creditPage = QStringLiteral("/brevold/index.asp");
    QString sendingServer = QStringLiteral("127.0.0.1");
    QString aligoGuide = QStringLiteral("/sms-service/aligo-guide");
    QString aligoHome = QStringLiteral("https://smartsms.aligo.in");
    QString aligoKeyPage = QStringLiteral("https://smartsms.aligo.in/admin/api/info.html");
    QString creditAccount = QStringLiteral("은행 000-000000-00-000 (문의 02-000-0000)");
    QString creditHolder = QStringLiteral("동문회원관리");
};

namespace smssettings {

QString filePath(const AppState &state);
SmsSettings load(const AppState &state);
// A page setting as a whole address: a path is put behind the online service's base address.
QString pageAddress(const AppState &state, const QString &page);

} // namespace smssettings
