#include "addresses/delivery_codes.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "common/json_text.h"
#include "common/logged_call.h"
#include "common/text_helpers.h"
#include "common/web_client.h"
#include "platform/db/database.h"

#include <QCryptographicHash>

#include <algorithm>

namespace addresses {
namespace {

const QString kSource = QStringLiteral("Api");
constexpr int kJBCodeFieldCount = 7;
constexpr int kFieldTooSmall = 3163;   // the classic "field too small for the data"

// The digest of the list last taken lives beside the codes, in a one-row table of its own.
const QString kDigestTable = QStringLiteral("JBCodeDigest");
const QString kDigestField = QStringLiteral("digest");

db::TableDef digestTable()
{
    db::TableDef t;
    t.name = kDigestTable;
    t.fields = {db::FieldDef::text(kDigestField, 64)};
    return t;
}

// The digest kept in the file; empty when it has none (a file from before the digest, or never filled).
QString storedDigest(db::Database &zip)
{
    const QString table = zip.findTable(kDigestTable);
    if (table.isEmpty())
        return {};
    return zip.scalar(QStringLiteral("select %1 from %2").arg(db::quoteId(kDigestField), db::quoteId(table))).toString();
}

void storeDigest(db::Database &zip, const QString &digest)
{
    QString table = zip.findTable(kDigestTable);
    if (table.isEmpty()) {
        zip.createTable(digestTable());
        table = kDigestTable;
    }
    zip.execute(QStringLiteral("delete from %1").arg(db::quoteId(table)));
    zip.execute(QStringLiteral("insert into %1 (%2) values (?)").arg(db::quoteId(table), db::quoteId(kDigestField)),
                {digest});
}

QString trimmedText(const QVariant &v) { return v.isNull() ? QString() : TrimSpaces(v.toString()); }

// The parts of a delivery code, read by position: collecting office 1-2, delivering office 3-5, team 6-7,
// district 8-9.
QString longForm(const QString &collecting, const QString &collectingName, const QString &delivering,
                 const QString &deliveringName, const QString &team, const QString &district)
{
    return delivering + QLatin1Char('|') + collecting + QLatin1Char('(') + collectingName + QStringLiteral(") ")
        + delivering + QLatin1Char('(') + deliveringName + QStringLiteral(") ") + team + QLatin1Char(' ') + district;
}

// The rows of the download written into the emptied table, each value checked against its field's size first:
// nothing is cut, and a value that does not fit fails the whole refill. The list's digest is written in the same
// transaction, so a failed refill is tried again at the next start.
void refill(db::Database &zip, const QString &table, const QStringList &lines, const QString &digest)
{
    const db::TableDef def = zip.tableDef(table);
    const QString insert = db::Database::insertStatement(def.name, def.fieldNames().mid(0, kJBCodeFieldCount));
    db::Transaction t(zip);
    zip.execute(QStringLiteral("delete from %1").arg(db::quoteId(def.name)));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList fields = jbCodeFields(lines[i]);
        QVariantList values;
        for (int f = 0; f < kJBCodeFieldCount; ++f) {
            const db::FieldDef &field = def.field(f);
            if (field.size > 0 && fields[f].toUcs4().size() > field.size)
                throw AppError(kFieldTooSmall,
                               QStringLiteral("집배코드 자료 %1번째 줄의 %2 값 '%3'이(가) 필드 크기(%4자)보다 깁니다.")
                                   .arg(i + 1)
                                   .arg(field.name, fields[f])
                                   .arg(field.size),
                               kSource);
            values << fields[f];
        }
        zip.execute(insert, values);
    }
    storeDigest(zip, digest);
    t.commit();
}

ZipStep JBCode2_API(const AppState &state)
{
    const QString reply = HttpGet(web::serviceAddress(state.serviceBase, QStringLiteral("/api/auth/jbcode")));
    if (reply.isEmpty())
        return {};   // no list to compare with: the table stays as it is
    const QStringList lines = jbCodeLines(reply);
    // A reply of line breaks alone holds no code either: taking it as the list would empty the table.
    if (std::all_of(lines.begin(), lines.end(), [](const QString &l) { return l.isEmpty(); }))
        return {};
    const QString digest = jbCodeListDigest(lines);
    return changeZipFile(state, kSource, QStringLiteral("JBCode2_API"), [&](db::Database &zip) {
        const QString table = zip.tableDef(kJBCodeTable).name;
        // Freshness by content: the list is taken again only when it differs from the one last taken, or when
        // the table has lost its rows since (made again empty by the start-up's check).
        if (storedDigest(zip) == digest
            && zip.scalar(QStringLiteral("select exists (select 1 from %1)").arg(db::quoteId(table))).toBool())
            return;
        refill(zip, table, lines, digest);
    });
}

} // namespace

QStringList jbCodeLines(const QString &reply)
{
    QString text = reply;
    text.remove(QLatin1Char('\r'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QString jbCodeListDigest(const QStringList &lines)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QStringList jbCodeFields(const QString &line)
{
    QStringList fields = line.split(QLatin1Char('\t'));
    while (fields.size() < kJBCodeFieldCount)
        fields << QString();
    return fields.mid(0, kJBCodeFieldCount);
}

ZipStep gsTableDefJBCode2(const AppState &state)
{
    return LoggedCall(kSource, QStringLiteral("gsTableDefJBCode2"), [&] { return JBCode2_API(state); });
}

QString jbCodeText(const QVariantList &row)
{
    const auto at = [&](int i) { return trimmedText(row.value(i)); };
    return longForm(at(1), at(2), at(3), at(4), at(5), at(6));
}

QString jbCodeTextOfReply(const QString &reply)
{
    if (TrimSpaces(reply).isEmpty())
        return {};
    const QStringList fields = (reply + QStringLiteral("\t\t\t")).split(QLatin1Char('\t'));
    const QString code = TrimSpaces(fields[0]);
    const QString name1 = TrimSpaces(fields[1]);
    const QString name2 = TrimSpaces(fields[2]);
    if (code.isEmpty())
        return {};
    if (code.size() < 9)
        return code + QLatin1Char('|') + name1 + QLatin1Char('(') + name2 + QLatin1Char(')');
    return longForm(code.mid(0, 2), name1, code.mid(2, 3), name2, code.mid(5, 2), code.mid(7, 2));
}

JBCodeAnswer lookUpJBCode(const AppState &state, const QString &zip, const QString &address)
{
    return LoggedCall(kSource, QStringLiteral("GetJBCode3"), [&] {
        const QString zip5 = TrimSpaces(zip);
        if (zip5.size() != 5)
            return JBCodeAnswer{};   // not a zip the service knows: nothing asked, no code
        // Members in the order the service reads them, without blanks between the parts.
        const QString body = QStringLiteral("{\"zip\":\"") + JsonEsc(zip5) + QStringLiteral("\",\"addr\":\"")
            + JsonEsc(TrimSpaces(address)) + QStringLiteral("\",\"mailDivCd\":\"2\"}");
        int status = 0;
        QString reply, failure;
        const bool answered =
            HttpSend(QStringLiteral("POST"),
                     web::serviceAddress(state.serviceBase, QStringLiteral("/api/admin/address/jbcode")), body,
                     QStringLiteral("Content-Type"), QStringLiteral("application/json"), web::kDefaultTimeoutMs,
                     status, reply, web::kDefaultMaxReplyBytes, &failure);
        if (!answered || status != 200)
            return JBCodeAnswer{JBCodeAnswer::Kind::NoAnswer, {},
                                answered ? QStringLiteral("응답 상태 %1").arg(status) : failure};
        const QString text = jbCodeTextOfReply(reply);
        return JBCodeAnswer{text.isEmpty() ? JBCodeAnswer::Kind::NoCode : JBCodeAnswer::Kind::Code, text, {}};
    });
}

QString GetJBCode3(const AppState &state, const QString &zip, const QString &address)
{
    return lookUpJBCode(state, zip, address).text;
}

} // namespace addresses
