#include "addresses/delivery_codes.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "common/json_text.h"
#include "common/logged_call.h"
#include "common/text_helpers.h"
#include "common/web_client.h"
#include "platform/db/database.h"

#include <algorithm>

namespace addresses {
namespace {

const QString kSource = QStringLiteral("Api");
constexpr int kJBCodeFieldCount = 7;
constexpr int kFieldTooSmall = 3163;   // the classic "field too small for the data"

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
// nothing is cut, and a value that does not fit fails the whole refill.
void refill(db::Database &zip, const QString &table, const QStringList &lines, qint64 rowsNow)
{
    const db::TableDef def = zip.tableDef(table);
    const QString insert = db::Database::insertStatement(def.name, def.fieldNames().mid(0, kJBCodeFieldCount));
    db::Transaction t(zip);
    if (rowsNow > 0)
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
    return changeZipFile(state, kSource, QStringLiteral("JBCode2_API"), [&](db::Database &zip) {
        const QString table = zip.tableDef(kJBCodeTable).name;
        const qint64 rows = zip.scalar(QStringLiteral("select count(*) from %1").arg(db::quoteId(table))).toLongLong();
        // The number of rows is the only test of freshness: a list of the same length is taken as unchanged.
        if (rows == lines.size())
            return;
        refill(zip, table, lines, rows);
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

QString GetJBCode3(const AppState &state, const QString &zip, const QString &address)
{
    return LoggedCall(kSource, QStringLiteral("GetJBCode3"), [&] {
        const QString zip5 = TrimSpaces(zip);
        if (zip5.size() != 5)
            return QString();
        // Members in the order the service reads them, without blanks between the parts.
        const QString body = QStringLiteral("{\"zip\":\"") + JsonEsc(zip5) + QStringLiteral("\",\"addr\":\"")
            + JsonEsc(TrimSpaces(address)) + QStringLiteral("\",\"mailDivCd\":\"2\"}");
        return jbCodeTextOfReply(
            HttpPost(web::serviceAddress(state.serviceBase, QStringLiteral("/api/admin/address/jbcode")), body,
                     web::kDefaultTimeoutMs));
    });
}

} // namespace addresses
