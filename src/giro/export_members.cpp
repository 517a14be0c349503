/*
 * Loads members and their dues rows from the database in batches of bound keys, so that later
 * rules can work in memory. forEachKeyBatch cuts the key list, forEachGiroDuesRow builds the dues
 * query on top of it, and readExportMembers joins both tables batch by batch. readExportMember is
 * the same path with a single key. Amounts stay as stored text until wholeAmount turns one into a
 * number.
 */
#include "giro/export_members.h"

#include "platform/vb.h"

#include <QHash>

namespace giro {

bool passedOver(const QString &paymentKind, const QString &excluded)
{
    return paymentKind == QLatin1String("2") || excluded == QLatin1String("1");
}

bool ExportMember::passedOver() const { return giro::passedOver(paymentKind, excluded); }

// Returns the first match when a month is stored twice. The pointer goes into rows and is lost
// when that vector changes.
const DuesRow *ExportMember::row(int year, int month) const
{
    for (const DuesRow &r : rows)
        if (r.year == year && r.month == month)
            return &r;
    return nullptr;
}

namespace {

// Keeps the number of bound parameters in a statement bounded: 600 keys run as batches of 256, 256
// and 88.
constexpr int kKeysPerStatement = 256;

QString placeholders(int n)
{
    QString marks;
    for (int i = 0; i < n; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marks;
}

QVariantList keyParams(const QVector<qint64> &keys, qsizetype first, qsizetype n)
{
    QVariantList params;
    params.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        params << keys[first + i];
    return params;
}

} // namespace

void forEachKeyBatch(const QVector<qint64> &keys,
                     const std::function<void(const QVariantList &params, const QString &marks)> &visit)
{
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerStatement) {
        const qsizetype n = qMin<qsizetype>(kKeysPerStatement, keys.size() - first);
        visit(keyParams(keys, first, n), placeholders(int(n)));
    }
}

// The statement has no "order by", so a visitor must not count on months arriving in sequence. An
// empty key list runs no query.
void forEachGiroDuesRow(db::Database &member, const QVector<qint64> &keys, const std::optional<DuesUpTo> &upTo,
                        ZeroAmounts zeros, const std::function<void(const db::Database::RowView &)> &visit,
                        DuesMonths months)
{
    // The parameters are taken by value because the month limit is appended to this batch's own
    // copy.
    forEachKeyBatch(keys, [&](QVariantList params, const QString &marks) {
        QString sql = QStringLiteral("select 회원번호, 년도, 월, 금액, 납입여부, 납입날짜 from [금액] "
                                     "where 회원번호 in (%1)")
                          .arg(marks);
        if (months == DuesMonths::Calendar)
            sql += QStringLiteral(" and 월 >= 0 and 월 < 12");
        if (upTo) {
            sql += QStringLiteral(" and (년도 < ? or (년도 = ? and 월 <= ?))");
            // The order must follow the question marks in the text: the keys first, then the year
            // twice, then the month.
            params << upTo->year << upTo->year << upTo->month;
        }
        member.forEachRow(sql, params, [&](const db::Database::RowView &r) {
            // A Null amount is still handed over, even when zero amounts count as absent; just a
            // stored zero is dropped.
            if (zeros == ZeroAmounts::Absent && !r.isNull(3) && r.integer(3) == 0)
                return;
            visit(r);
        });
    });
}

QVector<ExportMember> readExportMembers(db::Database &member, const QVector<qint64> &keys, int year, int month)
{
    QVector<ExportMember> out;
    out.reserve(keys.size());
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerStatement) {
        const qsizetype n = qMin<qsizetype>(kKeysPerStatement, keys.size() - first);
        const QVariantList params = keyParams(keys, first, n);
        // Holds the members of this batch alone, keyed for the dues rows that follow. It must be
        // filled before the dues are read, since a dues row finds its member here.
        QHash<qint64, ExportMember> found;
        member.forEachRow(QStringLiteral("select codeman, 납입유무, 입력일시, 비고2, 회사명, 성명, 주소11, 주소12, 이메일, 전화4 "
                                         "from [회원명부] where codeman in (%1)")
                              .arg(placeholders(int(n))),
                          params, [&](const db::Database::RowView &r) {
                              found.insert(r.integer(0), ExportMember{r.integer(0), r.text(1), r.text(2), r.text(3),
                                                                      r.text(4), r.text(5), r.text(6), r.text(7),
                                                                      r.text(8), r.text(9), {}});
                          });
        // The slice is at most one batch long, so this runs a single dues statement. Zero amounts
        // are kept, which leaves their meaning to the rules that read the rows.
        forEachGiroDuesRow(member, keys.mid(first, n), DuesUpTo{year, month}, ZeroAmounts::Kept,
                           [&](const db::Database::RowView &r) {
                               const auto m = found.find(r.integer(0));
                               if (m != found.end())
                                   m->rows.push_back({int(r.integer(1)), int(r.integer(2)),
                                                      r.isNull(3) ? QVariant() : QVariant(r.text(3)),
                                                      r.integer(4) == 1, r.text(5)});
                           });
        // The hash has no useful order, so the result is built by walking the keys again. A key
        // without a member is skipped, and a key given twice yields the member twice, each copy
        // with the same rows.
        for (qsizetype i = 0; i < n; ++i) {
            const auto m = found.find(keys[first + i]);
            if (m != found.end())
                out << *m;
        }
    }
    return out;
}

std::optional<ExportMember> readExportMember(db::Database &member, qint64 codeman, int year, int month)
{
    const QVector<ExportMember> one = readExportMembers(member, {codeman}, year, month);
    return one.isEmpty() ? std::nullopt : std::optional<ExportMember>(one.first());
}

std::optional<qint64> wholeAmount(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    const QString text = stored.toString().trimmed();
    if (!vb::IsNumeric(text))
        return std::nullopt;
    // A number too large for the conversion throws, and that is reported like unreadable text
    // instead of ending the run. "1234.5" gives 1234 and "1235.5" gives 1236.
    try {
        return vb::CLng(vb::Val(text));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace giro
