#include "dues/batch_amounts.h"

#include "common/text_helpers.h"
#include "dues/dues_ticks.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/vb.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace dues {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// A comma at i that groups the integer part: a digit before it, exactly three digits after it.
bool groupingComma(const QString &t, int i)
{
    if (t[i] != QLatin1Char(',') || i == 0 || !isAsciiDigit(t[i - 1]) || i + 3 >= t.size())
        return false;
    for (int k = 1; k <= 3; ++k)
        if (!isAsciiDigit(t[i + k]))
            return false;
    return i + 4 >= t.size() || !isAsciiDigit(t[i + 4]);
}

// One member as the batch reads it: the share field and the texts of a posting's summary.
struct MemberTexts {
    QString share;          // 전화4
    PostingTexts posting;   // 그룹 (the cohort combo mirrors it), 참고14, 성명
    bool read = false;      // false: only known to be in the file
};

// The member's texts; nothing when it is no longer in the file.
std::optional<MemberTexts> readMember(db::Database &member, qint64 codeman)
{
    std::optional<MemberTexts> out;
    member.forEach(QStringLiteral("select 전화4, 그룹, 참고14, 성명 from [회원명부] where codeman = ?"), {codeman},
                   [&](const QVariantList &row) {
                       out = MemberTexts{row[0].toString(), {row[1].toString(), row[2].toString(), row[3].toString()},
                                         true};
                       return false;
                   });
    return out;
}

// The selected members still in the file, looked up in key order: neighbouring keys share their pages, which a
// walk in the order of the selection would read again and again. The texts are read only when asked for.
QHash<qint64, MemberTexts> readMembers(db::Database &member, const QList<qint64> &keys, bool texts)
{
    QList<qint64> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    QHash<qint64, MemberTexts> out;
    out.reserve(sorted.size());
    for (const qint64 k : sorted) {
        if (!texts) {
            if (!member.scalar(QStringLiteral("select codeman from [회원명부] where codeman = ?"), {k}).isNull())
                out.insert(k, {});
        } else if (const std::optional<MemberTexts> m = readMember(member, k)) {
            out.insert(k, *m);
        }
    }
    return out;
}

// A dues month's row as the batch reads it. A paid state that was never set (Null) is neither paid nor unpaid, and
// an amount never set counts as none.
struct MonthRow {
    bool paid = false;
    bool unpaid = false;
    qint64 amount = 0;
    QString date;
    KnownMonth known;   // the row and its posting, so the month writer need not look them up again
};

// The rows of a dues month, by member: one pass over the month through the index on (년도, 월, 납입여부), in place
// of a look-up per member.
QHash<qint64, MonthRow> monthRows(db::Database &member, const DuesMonth &m)
{
    QHash<qint64, MonthRow> out;
    member.forEach(QStringLiteral("select k.회원번호, k.납입여부 <> 0, k.납입여부 = 0, coalesce(k.금액, 0), k.납입날짜, "
                                  "k.Serial_KA, (select min(p.Serial_Money) from [Money] p where p.Serial_KA_ID = "
                                  "k.Serial_KA) from [금액] k where k.년도 = ? and k.월 = ?"),
                   {m.year, m.month}, [&](const QVariantList &row) {
                       out.insert(row[0].toLongLong(), {row[1].toBool(), row[2].toBool(), row[3].toLongLong(),
                                                        row[4].toString(), {row[5].toLongLong(), row[6].toLongLong()}});
                       return true;
                   });
    return out;
}

// The amount rule for one month (`row` its row, none when it has none), through the one month writer: true when the
// row was added or given the amount. The row keeps its paid state and date; a paid month's posting is rewritten
// with the new amount, so the cash book keeps agreeing with the dues.
bool applyAmount(db::Database &member, const MonthKey &key, const MonthRow *row, qint64 amount, bool keepExisting,
                 const PostingTexts &texts)
{
    if (row && keepExisting && row->amount != 0)
        return false;
    writeMonth(member, key, row && row->paid, amount, row ? row->date : QString(), texts,
               row ? row->known : KnownMonth{});
    return true;
}

} // namespace

BatchKind batchKindOf(const QString &comboText)
{
    if (comboText == QStringLiteral("분담금적용"))
        return BatchKind::Share;
    if (comboText == QStringLiteral("납입함으로변경"))
        return BatchKind::PaidMark;
    return BatchKind::FixedAmount;
}

QList<DuesMonth> batchMonths(const QDate &first, int count)
{
    QList<DuesMonth> out;
    const QDate start(first.year(), first.month(), 1);
    for (int i = 0; i < count; ++i) {
        const QDate d = start.addMonths(i);
        out << DuesMonth{d.year(), d.month() - 1};
    }
    return out;
}

qint64 cutUnits(qint64 amount)
{
    return amount - amount % 10;
}

qint64 shareAmount(const QString &field)
{
    QString t;
    for (const QChar c : field)
        if (!isBlank(c))
            t += c;
    QString number;
    bool fraction = false;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.'))
            fraction = true;
        if (!fraction && groupingComma(t, i))
            continue;
        number += t[i];
    }
    return vb::CLng(vb::Val(number));
}

std::optional<qint64> fixedAmount(const QString &typed)
{
    const QString digits = Su(typed);
    if (digits.isEmpty() || digits == QLatin1String("-"))
        return std::nullopt;
    return duesAmount(digits);
}

QString batchRefusal(const BatchRequest &request)
{
    if (request.kind != BatchKind::FixedAmount)
        return {};
    try {
        if (!fixedAmount(request.amountText))
            return QStringLiteral("금액을 숫자로 입력하십시오.");
    } catch (const AppError &e) {
        return e.description;   // more than the table holds
    }
    return {};
}

QString batchDoneMessage(BatchKind kind, int count, qint64 amount)
{
    switch (kind) {
    case BatchKind::Share:
        return QStringLiteral("%1개 데이타를 \n분담금으로 적용하였습니다").arg(count);
    case BatchKind::PaidMark:
        return QStringLiteral("%1건의 데이타를 \n납입함으로변경으로 변경하였습니다").arg(count);
    case BatchKind::FixedAmount:
        break;
    }
    return QStringLiteral("%1개 데이타를 \n'%2'원으로 변경하였습니다").arg(count).arg(amount);
}

BatchOutcome applyBatchAmount(db::Database &member, const BatchRequest &request)
{
    BatchOutcome out;
    out.message = batchRefusal(request);
    if (!out.message.isEmpty()) {
        out.kind = BatchOutcome::Kind::Refused;
        return out;
    }
    try {
        const qint64 fixed = request.kind == BatchKind::FixedAmount ? cutUnits(*fixedAmount(request.amountText)) : 0;
        const QString date = request.workingDate.toString(QStringLiteral("yyyy-MM-dd"));
        db::Transaction t(member);
        int count = 0;
        // A fixed amount names the member only in the posting of a paid month: its texts are read for those.
        const QHash<qint64, MemberTexts> members =
            readMembers(member, request.members, request.kind != BatchKind::FixedAmount);
        QList<QHash<qint64, MonthRow>> rows;   // by the months of the request
        for (const DuesMonth &m : request.months)
            rows << monthRows(member, m);
        // The months' rows are read once, before anything is written: each member is written once, however often
        // the selection names it.
        QSet<qint64> done;
        for (const qint64 codeman : request.members) {
            const auto found = members.constFind(codeman);
            if (found == members.cend() || done.contains(codeman))
                continue;   // no longer in the file: nothing is written for it
            done.insert(codeman);
            MemberTexts who = *found;
            const auto textsOf = [&]() -> const PostingTexts & {
                if (!who.read)
                    who = readMember(member, codeman).value_or(MemberTexts{{}, {}, true});
                return who.posting;
            };
            bool written = false;
            if (request.kind == BatchKind::PaidMark) {
                // A month paid already keeps its date and posting; one without an amount stays unpaid.
                for (int i = 0; i < request.months.size(); ++i) {
                    const DuesMonth &m = request.months[i];
                    const auto row = rows[i].constFind(codeman);
                    if (row == rows[i].cend() || !row->unpaid || row->amount == 0)
                        continue;
                    writeMonth(member, {codeman, m.year, m.month}, true, row->amount, date, who.posting, row->known);
                    written = true;
                }
            } else {
                const qint64 amount = request.kind == BatchKind::Share ? cutUnits(shareAmount(who.share)) : fixed;
                for (int i = 0; i < request.months.size(); ++i) {
                    const DuesMonth &m = request.months[i];
                    const auto row = rows[i].constFind(codeman);
                    const bool paid = row != rows[i].cend() && row->paid;
                    written = applyAmount(member, {codeman, m.year, m.month}, row == rows[i].cend() ? nullptr : &*row,
                                          amount, request.keepExisting, paid ? textsOf() : PostingTexts{})
                              || written;
                }
            }
            count += written ? 1 : 0;
        }
        t.commit();
        out.count = count;
        out.amount = fixed;
        out.message = batchDoneMessage(request.kind, count, fixed);
    } catch (const std::exception &e) {
        const AppError err = toAppError(e);
        LogError(QStringLiteral("Top"), QStringLiteral("psApplyBatchAmount"), err);
        out = {};
        out.kind = BatchOutcome::Kind::Failed;
        out.message = QStringLiteral("금액을 변경하지 못했습니다. 아무것도 바뀌지 않았습니다.\n") + err.description;
    }
    return out;
}

} // namespace dues
