#pragma once
// The stand-in online service's data set: accounts with their profiles, the social sign-in links, the files of its
// public folder and an address book of generated, real-looking Korean addresses. Loaded from :/standin/.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace standin {

struct Account {
    QString homepageId;
    QString password;
    QJsonObject profile;   // the profile reply's members
};

struct Address {
    QString zip;       // five digits
    QString sido;      // 서울특별시
    QString sigungu;   // 강남구; empty for a city without districts
    QString road;      // 테헤란로
    int number = 0;    // building number on the road
    QString dong;      // lot area: 역삼동
    QString lot;       // lot number: 737 or 737-3

    QString area() const;       // "서울특별시 강남구"
    QString roadForm() const;   // "서울특별시 강남구 테헤란로 152"
    QString lotForm() const;    // "서울특별시 강남구 역삼동 737"
};

// A postal delivery code of one zip code of the address book, as the service's delivery-code list holds it.
struct DeliveryCode {
    QString zip;               // five digits
    QString collectingNo;      // two digits
    QString collectingName;    // 서울우편집중국
    QString deliveringNo;      // three digits
    QString deliveringName;    // 강남우체국
    QString team;              // two digits
    QString district;          // two digits

    QString code() const;      // the nine-character code: collecting, delivering, team, district
    QString line() const;      // the list's line: the seven values joined by TAB
};

// A prepaid messaging account of the message window, with its Aligo link.
struct SmsAccount {
    QString accountId;
    QString password;
    QString homepageId;            // the service's member whose social sign-in reaches this account; may be empty
    qint64 balance = 0;            // won
    QString mphone;
    QString email;
    QStringList senderNumbers;     // registered sender numbers, digits only
    QString provider;              // "aligo" when linked and chosen at the service
    bool ownSendingStopped = false;
    QString aligoUserId;           // empty: not linked
    QString aligoKey;              // held only here, never sent back whole
    int aligoPoint = 0;
};

// One message the stand-in accepted (never delivered): what the results reply is built from.
struct SentMessage {
    qint64 key = 0;                // the message key the results list and the cancel name
    QString accountId;
    QString sendPhone;
    QString destPhone;
    QString msgBody;
    QString subject;
    QString etc1;                  // the recipient label
    int msgType = 0;               // 0 short, 5 long or picture
    QString faxFile;               // uploaded picture name, or empty
    QString requestTime;           // "yyyy-MM-dd HH:mm:ss": the reservation time, or when it was accepted
    QString sendTime;              // when it was (or will be) sent
    QString resultCode;            // "4100" delivered, another code a failure, empty while not finished
    int price = 0;                 // won charged
    QString provider;              // "aligo" or ""
    bool cancelled = false;        // a reservation cancelled (refunded)
    bool deleted = false;          // a completed record deleted from the list
};

struct Data {
    QMap<QString, Account> accounts;          // by homepageId
    QMap<QString, QString> oauthLinks;        // provider -> homepageId; "" = no linked member
    QMap<QString, QString> issuedCodes;       // sign-in code -> homepageId, each good for one exchange
    QMap<QString, QString> accessTokens;      // access token of an exchanged code -> homepageId
    QMap<QString, QByteArray> files;          // public files by path, served as stored (code page 949 text)
    QString versionStamp;
    QList<Address> addresses;
    QList<DeliveryCode> deliveryCodes;        // one per zip code of the address book, in zip order
    QMap<QString, SmsAccount> smsAccounts;    // by accountId
    QList<SentMessage> sentMessages;          // in the order they were accepted
    qint64 nextMessageKey = 1000001;
    QMap<QString, QByteArray> uploads;        // uploaded pictures by their server-side name

    static Data load();

    // The reply of the address search: one line per hit, "zip TAB first part TAB second part LF". A text that
    // matches a road name and building number answers in the road-name form, one that matches a lot area and
    // number in the lot-number form. At most `limit` lines.
    QByteArray searchAddresses(const QString &query, int limit = 30) const;

    // The delivery-code list (one line per code, LF after each) and the look-up of one zip code's reply
    // ("code TAB collecting office TAB delivering office"; empty for a zip code it does not know).
    QByteArray deliveryCodeList() const;
    QByteArray deliveryCodeOf(const QString &zip) const;
};

// One delivery code per zip code of the addresses: offices by province and district, team and district numbers
// fixed by the zip code.
QList<DeliveryCode> deliveryCodesFor(const QList<Address> &addresses);

// The generated address book of a table (lines "province TAB district TAB first zip TAB road/area ...").
QList<Address> addressesFromTable(const QString &table);

} // namespace standin
