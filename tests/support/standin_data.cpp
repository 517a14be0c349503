#include "standin_data.h"

#include "platform/codec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace standin {
namespace {

QByteArray readResource(const QString &name)
{
    // A resource that cannot be opened reads as empty, which leaves its part of the data empty and
    // raises no error.
    QFile f(QStringLiteral(":/standin/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fixed hash, so the address book is the same in every run and on every machine.
quint32 fnv(const QString &text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between machines.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

QString shortProvince(const QString &sido)
{
    static const QMap<QString, QString> shortNames = {
        {QStringLiteral("서울특별시"), QStringLiteral("서울")}, {QStringLiteral("부산광역시"), QStringLiteral("부산")},
        {QStringLiteral("대구광역시"), QStringLiteral("대구")}, {QStringLiteral("인천광역시"), QStringLiteral("인천")},
        {QStringLiteral("광주광역시"), QStringLiteral("광주")}, {QStringLiteral("대전광역시"), QStringLiteral("대전")},
        {QStringLiteral("울산광역시"), QStringLiteral("울산")}, {QStringLiteral("세종특별자치시"), QStringLiteral("세종")},
        {QStringLiteral("경기도"), QStringLiteral("경기")}, {QStringLiteral("강원특별자치도"), QStringLiteral("강원")},
        {QStringLiteral("충청북도"), QStringLiteral("충북")}, {QStringLiteral("충청남도"), QStringLiteral("충남")},
        {QStringLiteral("전북특별자치도"), QStringLiteral("전북")}, {QStringLiteral("전라남도"), QStringLiteral("전남")},
        {QStringLiteral("경상북도"), QStringLiteral("경북")}, {QStringLiteral("경상남도"), QStringLiteral("경남")},
        {QStringLiteral("제주특별자치도"), QStringLiteral("제주")},
    };
    // A name not in the map comes back unchanged.
    return shortNames.value(sido, sido);
}

QString noBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// True when `key` stands in `text` and a number at the end of the key is not the start of a longer number.
bool containsKey(const QString &text, const QString &key)
{
    // The key must not be empty, as its last character is read. "테헤란로15" is refused in "테헤란로152"
    // because a digit follows, but the search goes on, since a later occurrence may still fit.
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + 1)) {
        const qsizetype end = at + key.size();
        if (!key.back().isDigit() || end >= text.size() || !text.at(end).isDigit())
            return true;
    }
    return false;
}

// Each word of the query stands for one word of the address: a number for the same number, any other word for
// the start of a word ("제주 중앙로" finds 제주특별자치도 제주시 중앙로).
bool wordsMatch(const QStringList &queryWords, const QStringList &addressWords)
{
    for (const QString &q : queryWords) {
        // Words must not be empty here; both callers' lists are split with empty parts skipped.
        // Word order does not matter, and two query words may be met by the same address word.
        const bool number = q.front().isDigit();
        bool found = false;
        for (const QString &w : addressWords)
            found = found || (number ? w == q : w.startsWith(q));
        if (!found)
            return false;
    }
    return true;
}

// The query matches an address form as one text without blanks ("언주로30길" for 언주로30길), with the province
// written long or short, or word by word.
bool matches(const QString &form, const Address &a, const QStringList &extraWords, const QString &query)
{
    const QString key = noBlanks(query);
    const QString full = noBlanks(form);
    // Each form starts with the province, so cutting its length off the front and putting the
    // short name there gives "서울강남구테헤란로152" from "서울특별시강남구테헤란로152".
    const QString shortened = noBlanks(shortProvince(a.sido)) + full.mid(noBlanks(a.sido).size());
    if (containsKey(full, key) || containsKey(shortened, key))
        return true;
    QStringList words = form.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Numbers must be equal as words, so "강남 737" finds lot 737-3 only because the caller passes
    // the main lot number 737 as an extra word.
    words << shortProvince(a.sido) << extraWords;
    return wordsMatch(query.split(QLatin1Char(' '), Qt::SkipEmptyParts), words);
}

// Members absent from the object become empty texts, 0 or false.
SmsAccount smsAccountOf(const QJsonObject &o)
{
    SmsAccount a;
    a.accountId = o.value(QStringLiteral("accountId")).toString();
    a.password = o.value(QStringLiteral("password")).toString();
    a.homepageId = o.value(QStringLiteral("homepageId")).toString();
    a.balance = o.value(QStringLiteral("balance")).toInteger();
    a.mphone = o.value(QStringLiteral("mphone")).toString();
    a.email = o.value(QStringLiteral("email")).toString();
    for (const QJsonValue n : o.value(QStringLiteral("senderNumbers")).toArray())
        a.senderNumbers << n.toString();
    a.provider = o.value(QStringLiteral("provider")).toString();
    a.ownSendingStopped = o.value(QStringLiteral("ownSendingStopped")).toBool();
    a.aligoUserId = o.value(QStringLiteral("aligoUserId")).toString();
    a.aligoKey = o.value(QStringLiteral("aligoKey")).toString();
    a.aligoPoint = o.value(QStringLiteral("aligoPoint")).toInt();
    return a;
}

} // namespace

QString Address::area() const { return sigungu.isEmpty() ? sido : sido + QLatin1Char(' ') + sigungu; }
QString Address::roadForm() const { return area() + QLatin1Char(' ') + road + QLatin1Char(' ') + QString::number(number); }
QString Address::lotForm() const { return area() + QLatin1Char(' ') + dong + QLatin1Char(' ') + lot; }

QList<Address> addressesFromTable(const QString &table)
{
    QList<Address> out;
    for (const QString &line : table.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.trimmed().split(QLatin1Char('\t'));
        // Lines with fewer than four columns are dropped whole, and further down a road entry that
        // is not exactly "road/area" is skipped without using up a road index.
        if (cols.size() < 4)
            continue;
        const int firstZip = cols.at(2).toInt();
        int roadIndex = 0;
        for (const QString &pair : cols.at(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList rd = pair.split(QLatin1Char('/'));
            if (rd.size() != 2)
                continue;
            const quint32 h = fnv(cols.at(0) + cols.at(1) + rd.at(0));
            // The first building number is even, from 2 to 80: a remainder of 5 gives 12. The
            // later steps of 8 to 18 are even too, so a road's numbers stay even and rise.
            int number = 2 + int(h % 40) * 2;
            for (int k = 0; k < 4; ++k) {
                Address a;
                a.sido = cols.at(0);
                a.sigungu = cols.at(1);
                a.road = rd.at(0);
                a.dong = rd.at(1);
                a.number = number;
                const quint32 hk = fnv(a.road + QString::number(number));
                // The offset from the first zip code stays under 300. With first zip 6000, road
                // index 1, k 2 and a hash remainder of 3 it is 23 + 14 + 3 = 40, padded to
                // "06040". Neighbouring roads can land on the same zip code.
                a.zip = QStringLiteral("%1").arg(firstZip + int((roadIndex * 23 + k * 7 + hk % 5) % 300), 5, 10,
                                                 QLatin1Char('0'));
                const int lotMain = 100 + int(hk % 900);
                // Different bits of the hash choose the shape and the sub-number: about a third of
                // the lots are plain, such as 737, the others carry a sub-number from 1 to 30.
                a.lot = (hk >> 12) % 3 == 0 ? QString::number(lotMain)
                                            : QStringLiteral("%1-%2").arg(lotMain).arg(1 + (hk >> 16) % 30);
                out.append(a);
                number += 8 + int((hk >> 20) % 6) * 2;
            }
            ++roadIndex;
        }
    }
    return out;
}

// The parts are joined without separators, so their fixed widths of 2, 3, 2 and 2 digits are what
// makes the code nine characters long.
QString DeliveryCode::code() const { return collectingNo + deliveringNo + team + district; }

QString DeliveryCode::line() const
{
    return QStringList{zip, collectingNo, collectingName, deliveringNo, deliveringName, team, district}.join(
        QLatin1Char('\t'));
}

QList<DeliveryCode> deliveryCodesFor(const QList<Address> &addresses)
{
    QMap<QString, DeliveryCode> byZip;
    QStringList provinces, districts;
    for (const Address &a : addresses) {
        // The first address with a zip code decides its offices; later ones sharing it are skipped
        // and do not add a province or district to the numbering.
        if (byZip.contains(a.zip))
            continue;
        if (!provinces.contains(a.sido))
            provinces << a.sido;
        if (!districts.contains(a.area()))
            districts << a.area();
        // "수원시 영통구" is served by 영통우체국, a city without districts by the city's own office.
        QString office = a.sigungu.isEmpty() ? shortProvince(a.sido) : a.sigungu.section(QLatin1Char(' '), -1);
        // The last syllable is dropped from longer names, 강남구 to 강남, but a two-syllable name such
        // as 중구 stays whole.
        if (office.size() > 2)
            office.chop(1);
        const quint32 h = fnv(a.zip);
        DeliveryCode c;
        c.zip = a.zip;
        // Offices are numbered by first appearance, provinces from 10 and districts from 101, so
        // reordering the address table renumbers them. Both names were added to their lists above,
        // so the index is never -1.
        c.collectingNo = QString::number(10 + provinces.indexOf(a.sido));
        c.collectingName = shortProvince(a.sido) + QStringLiteral("우편집중국");
        c.deliveringNo = QString::number(101 + districts.indexOf(a.area()));
        c.deliveringName = office + QStringLiteral("우체국");
        c.team = QStringLiteral("%1").arg(1 + int(h % 30), 2, 10, QLatin1Char('0'));
        c.district = QStringLiteral("%1").arg(1 + int((h >> 8) % 60), 2, 10, QLatin1Char('0'));
        byZip.insert(a.zip, c);
    }
    // QMap gives its values in key order, which sorts the list by zip code.
    return byZip.values();
}

Data Data::load()
{
    Data d;
    const QJsonObject accounts = QJsonDocument::fromJson(readResource(QStringLiteral("accounts.json"))).object();
    for (const QJsonValue v : accounts.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject o = v.toObject();
        Account a{o.value(QStringLiteral("homepageId")).toString(), o.value(QStringLiteral("password")).toString(),
                  o.value(QStringLiteral("profile")).toObject()};
        // An account id that appears twice keeps the later entry.
        d.accounts.insert(a.homepageId, a);
    }
    const QJsonObject links = accounts.value(QStringLiteral("oauth")).toObject();
    for (auto it = links.begin(); it != links.end(); ++it)
        d.oauthLinks.insert(it.key(), it.value().toString());
    d.versionStamp = accounts.value(QStringLiteral("version")).toString();

    const QJsonObject notices = QJsonDocument::fromJson(readResource(QStringLiteral("notices.json"))).object();
    // The notices are converted from JSON text to the ANSI code page once, here, as the files are
    // served as stored.
    for (auto it = notices.begin(); it != notices.end(); ++it)
        d.files.insert(it.key(), codec::toAnsi(it.value().toString()));

    const QJsonObject sms = QJsonDocument::fromJson(readResource(QStringLiteral("sms_accounts.json"))).object();
    for (const QJsonValue v : sms.value(QStringLiteral("accounts")).toArray())
        d.smsAccounts.insert(v.toObject().value(QStringLiteral("accountId")).toString(), smsAccountOf(v.toObject()));

    d.addresses = addressesFromTable(QString::fromUtf8(readResource(QStringLiteral("address_table.txt"))));
    d.deliveryCodes = deliveryCodesFor(d.addresses);
    return d;
}

QByteArray Data::searchAddresses(const QString &query, int limit) const
{
    // Tabs and repeated blanks become single blanks. A query of blanks alone stops below, before
    // the matching code reads the first or last character of an empty text.
    const QString text = query.simplified();
    QByteArray out;
    if (text.isEmpty())
        return out;
    int n = 0;
    for (const Address &a : addresses) {
        if (n >= limit)
            break;
        QString line;
        // An address that fits both forms gives one line, in the road form. A lot line ends with a
        // TAB and an empty second part, so both kinds split into three fields.
        if (matches(a.roadForm(), a, {}, text))
            line = a.zip + QLatin1Char('\t') + a.roadForm() + QLatin1Char('\t') + QLatin1Char('(') + a.dong
                + QLatin1Char(')');
        else if (matches(a.lotForm(), a, {a.lot.section(QLatin1Char('-'), 0, 0)}, text))
            line = a.zip + QLatin1Char('\t') + a.lotForm() + QLatin1Char('\t');
        else
            continue;
        out += line.toUtf8() + '\n';
        ++n;
    }
    return out;
}

QByteArray Data::deliveryCodeList() const
{
    QByteArray out;
    for (const DeliveryCode &c : deliveryCodes)
        out += c.line().toUtf8() + '\n';
    return out;
}

QByteArray Data::deliveryCodeOf(const QString &zip) const
{
    // The zip code must match as text, leading zero included: "6040" does not find "06040".
    for (const DeliveryCode &c : deliveryCodes)
        if (c.zip == zip)
            return (c.code() + QLatin1Char('\t') + c.collectingName + QLatin1Char('\t') + c.deliveringName).toUtf8();
    return {};
}

} // namespace standin
