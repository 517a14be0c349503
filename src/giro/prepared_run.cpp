/*
 * Builds the slips of a whole run in memory. preparedRun gathers the window's options and the
 * account's values into one PreparedRun. prepareSlips then reads the members part by part through
 * readPreparedMembers, makes each member's slips, and collects them together with one reference
 * for each member that has any. preparedNumbers works on that finished outcome and pairs slips
 * with references by codeman.
 */
#include "giro/prepared_run.h"

#include "common/rules.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/vb.h"

#include <QHash>

namespace giro {

namespace {

// The first running number as the box reads it: its leading number, whole; 0 when it is out of range.
qint64 runningNumber(const QString &text)
{
    try {
        return vb::CLng(vb::Val(text));
    } catch (const std::exception &) {
        return 0;
    }
}

// Separators do not count: "12-345" has five digits.
int digitsOf(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.isDigit() ? 1 : 0;
    return n;
}

} // namespace

PreparedRun preparedRun(const GiroOptions &o, const PreparedRunValues &values, const Rules &rules)
{
    PreparedRun run;
    run.workingYear = values.workingYear;
    run.outputMonth = o.outputMonth;
    run.fixedAmount = o.kind == GiroKind::Fixed;
    run.comma = o.comma;
    run.rules = amountRulesOf(o, rules, values.loginId);
    run.firstInstalment = runningNumber(o.firstInstalment);
    // `online` is addressed by position: 4 is the payment note, 5 the due box, 6 the written date.
    // The page renderer reads 4 and 6 the same way, so a change of order has to be made in both
    // places.
    run.dueBox = o.online[5];
    run.giroNumber = o.giroNumber;
    run.paymentNote = o.online[4];
    run.writtenDate = o.online[6];
    run.names.honorific = values.honorific;
    run.names.titleIncl = values.titleIncl;
    run.names.itemTexts = o.itemTexts;
    // Goes last, so that the rules meet a run whose window values are already in place.
    applyRules(run, rules, values.loginId, values.organisation, values.workingDate);
    return run;
}

QList<PreparedInput> readMemberInputs(db::Database &member, const QList<qint64> &keys, ZeroAmounts zeros,
                                      DuesMonths months)
{
    const QString table = member.findTable(data::kMemberTable);
    // The query sets no order, so the rows are gathered by codeman first and put into the order of
    // `keys` at the end. A key without a row is dropped; a key given twice yields its member
    // twice.
    QHash<qint64, PreparedInput> found;
    found.reserve(keys.size());
    forEachKeyBatch(keys, [&](const QVariantList &params, const QString &marks) {
        const db::Recordset rs = member.query(
            QStringLiteral("select * from [%1] where codeman in (%2)").arg(table, marks), params);
        const int key = rs.fieldIndex(QStringLiteral("codeman"));
        for (const QVariantList &row : rs.rows()) {
            PreparedInput in;
            in.member.codeman = row.value(key).toLongLong();
            in.member.fields = row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                in.member.named.insert(rs.fieldName(i), row.value(i));
            found.insert(in.member.codeman, std::move(in));
        }
    });
    const QHash<qint64, QList<members::DuesRow>> dues = readMembersDues(member, keys, zeros, months);
    QList<PreparedInput> out;
    out.reserve(found.size());
    for (const qint64 key : keys)
        if (const auto m = found.find(key); m != found.end()) {
            m->rows = dues.value(key);
            out << *m;
        }
    return out;
}

QList<PreparedInput> readPreparedMembers(db::Database &member, const QList<qint64> &keys, bool fixedAmount)
{
    return readMemberInputs(member, keys, fixedAmount ? ZeroAmounts::Kept : ZeroAmounts::Absent, DuesMonths::All);
}

SlipReference preparedReference(const PreparedMember &member, const QList<PreparedSlip> &slips)
{
    const QString name = member.named.value(QStringLiteral("성명")).toString().trimmed();
    SlipReference r;
    r.name = name.isEmpty() ? member.named.value(QStringLiteral("회사명")).toString().trimmed() : name;
    r.code = member.fields.value(data::member::MemberCode).toString();
    r.codeman = member.codeman;
    // The number and the amount may come from different slips. Amounts of 30000 and -50000 give
    // -50000, since the sign does not count for the size but is kept; on a tie the earlier slip's
    // value stays.
    for (const PreparedSlip &s : slips) {
        if (digitsOf(s.paymentNumber) > digitsOf(r.paymentNumber))
            r.paymentNumber = s.paymentNumber;
        if (qAbs(s.amount) > qAbs(r.amount))
            r.amount = s.amount;
    }
    return r;
}

std::vector<NumberedSlip> preparedNumbers(const PreparedOutcome &outcome)
{
    std::vector<NumberedSlip> out;
    QHash<qint64, qsizetype> at;   // a member's entry
    out.reserve(outcome.references.size());
    for (const SlipReference &r : outcome.references) {
        at.insert(r.codeman, qsizetype(out.size()));
        out.push_back(NumberedSlip{r.name, r.code, {}});
    }
    for (const print::PreparedSlip &s : outcome.slips.slips)
        if (const auto i = at.constFind(s.codeman); i != at.constEnd())
            out[size_t(*i)].numbers << s.paymentNumber;
    return out;
}

std::optional<PreparedOutcome> prepareSlips(db::Database &member, const QList<qint64> &keys,
                                            const QStringList &contents, const QStringList &itemList,
                                            const PreparedRun &run, const PrepareProgress &progress)
{
    const int total = int(keys.size());
    if (progress && !progress(0, total))
        return std::nullopt;
    PreparedOutcome out;
    // A few hundred members are read at a time; the progress follows every member.
    constexpr qsizetype kMembersARead = 256;
    for (qsizetype first = 0; first < keys.size(); first += kMembersARead) {
        const QList<qint64> part = keys.mid(first, kMembersARead);
        // Progress goes on from the keys already passed. With 300 keys the parts hold 256 and 44;
        // if 250 members of the first part are found, the count climbs to 250, then jumps to 256
        // before the second part is read.
        int done = int(first);
        for (const PreparedInput &in : readPreparedMembers(member, part, run.fixedAmount)) {
            const QList<PreparedSlip> slips = preparedSlips(in.member, in.rows, contents, itemList, run);
            // A member without slips gets no reference but still moves the progress.
            if (!slips.isEmpty()) {
                out.slips.slips << slips;
                out.references << preparedReference(in.member, slips);
            }
            if (progress && !progress(++done, total))
                return std::nullopt;
        }
        // Keys of members no longer in the file count as done.
        if (progress && done < first + part.size() && !progress(int(first + part.size()), total))
            return std::nullopt;
    }
    return out;
}

} // namespace giro
