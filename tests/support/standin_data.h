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

struct Data {
    QMap<QString, Account> accounts;          // by homepageId
    QMap<QString, QString> oauthLinks;        // provider -> homepageId; "" = no linked member
    QMap<QString, QString> issuedCodes;       // sign-in code -> homepageId, each good for one exchange
    QMap<QString, QByteArray> files;          // public files by path, served as stored (code page 949 text)
    QString versionStamp;
    QList<Address> addresses;

    static Data load();

    // The reply of the address search: one line per hit, "zip TAB first part TAB second part LF". A text that
    // matches a road name and building number answers in the road-name form, one that matches a lot area and
    // number in the lot-number form. At most `limit` lines.
    QByteArray searchAddresses(const QString &query, int limit = 30) const;
};

// The generated address book of a table (lines "province TAB district TAB first zip TAB road/area ...").
QList<Address> addressesFromTable(const QString &table);

} // namespace standin
