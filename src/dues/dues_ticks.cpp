/*
 * Writes a member's dues months to [금액] and keeps [Money] in step: after a write, a paid month has
 * its posting, linked through Serial_KA_ID, and an unpaid one has none. tickMonth and
 * tickAllMonths serve one click each: they read the amounts, open a transaction, refuse if a month
 * to be written no longer equals what the screen loaded, write through writeMonth, commit, and
 * only then read the arrears. writeDues uses the same writeMonth for a whole set of entries.
 * Months count from 0 and are shown one higher.
 */
#include "dues/dues_ticks.h"

#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "members/record_display.h"

namespace dues {

namespace {

const QString kSource = QStringLiteral("Top.frm");

// The arrears label through the record display's one reading of it (a failed read there shows no arrears and is
// logged: the month is written by then).
QString arrears(db::Database &member, const TickContext &context)
{
    return members::readDues(member, context.codeman, context.year).misu;
}

} // namespace

qint64 duesAmount(const QString &typed)
{
    // When Su leaves nothing or a lone minus, the amount is 0. Anything else that does not convert
    // to a 64-bit number throws, which is why the tick functions call this before their
    // transaction begins.
    const QString digits = Su(typed);
    if (digits.isEmpty() || digits == QLatin1String("-"))
        return 0;
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok)
        throw AppError(AppError::Overflow, QStringLiteral("금액이 너무 큽니다: %1").arg(typed.trimmed()), kSource);
    return amount;
}

QString duesSummary(int month, const PostingTexts &texts)
{
    // Month 0 gives 1월분회비. The three texts go into one arg call, so a percent sign and digit
    // inside one of them is not taken for a place to fill.
    return QStringLiteral("%1월분회비 %2-%3(%4)").arg(month + 1).arg(texts.kis, texts.code, texts.name);
}

// Looks up the month's row and its posting, then hands over to the overload below. A look-up that
// finds no row gives Null, which reads as 0, the value for "not there".
PostingChange writeMonth(db::Database &member, const MonthKey &key, bool paid, qint64 amount, const QString &date,
                         const PostingTexts &texts)
{
    KnownMonth known;
    known.serialKa = member.scalar(QStringLiteral("select Serial_KA from [금액] where 회원번호 = ? and 년도 = ? and 월 = ?"),
                                   {key.codeman, key.year, key.month})
                         .toLongLong();
    if (known.serialKa != 0)
        known.posting =
            member.scalar(QStringLiteral("select Serial_Money from [Money] where Serial_KA_ID = ?"), {known.serialKa})
                .toLongLong();
    return writeMonth(member, key, paid, amount, date, texts, known);
}

// Takes known as current: serialKa 0 means that the month has no row, so passing 0 for a month
// that has one would add a second. For an existing row, posting 0 likewise adds a posting when
// paid.
PostingChange writeMonth(db::Database &member, const MonthKey &key, bool paid, qint64 amount, const QString &date,
                         const PostingTexts &texts, const KnownMonth &known)
{
    if (key.month < 0 || key.month > 11)
        throw AppError(AppError::InvalidArgument, QStringLiteral("월이 올바르지 않습니다: %1").arg(key.month), kSource);
    const int paidValue = paid ? 1 : 0;
    const QString stored = db::normalDate(date.isNull() ? QStringLiteral("") : date);   // a null text would be Null
    qint64 serialKa = known.serialKa;
    if (serialKa == 0) {
        serialKa = member.insert(data::kDuesTable, {{QStringLiteral("회원번호"), key.codeman},
                                                    {QStringLiteral("년도"), key.year},
                                                    {QStringLiteral("월"), key.month},
                                                    {QStringLiteral("납입여부"), paidValue},
                                                    {QStringLiteral("금액"), amount},
                                                    {QStringLiteral("납입날짜"), stored}});
    } else {
        member.execute(QStringLiteral("update [금액] set 납입여부 = ?, 금액 = ?, 납입날짜 = ? where Serial_KA = ?"),
                       {paidValue, amount, stored, serialKa});
    }
    // A row just added has no posting yet.
    const qint64 posting = known.serialKa == 0 ? 0 : known.posting;
    // Unticking keeps the row with its amount and drops only the posting: an unpaid 20000 stays in
    // [금액] but is no longer income in [Money].
    if (!paid) {
        if (posting == 0)
            return PostingChange::None;
        member.execute(QStringLiteral("delete from [Money] where Serial_Money = ?"), {posting});
        return PostingChange::Removed;
    }
    const QString summary = duesSummary(key.month, texts);
    if (posting == 0) {
        // serialKa is the key just inserted or the known one; it ties the posting to its month,
        // and the look-up in the first writeMonth finds the posting by it.
        member.insert(data::kMoneyTable, {{QStringLiteral("Serial_KA_ID"), serialKa},
                                          {QStringLiteral("수입지출"), 0},
                                          {QStringLiteral("날짜"), stored},
                                          {QStringLiteral("명칭"), QStringLiteral("회비")},
                                          {QStringLiteral("적요"), summary},
                                          {QStringLiteral("수입"), amount},
                                          {QStringLiteral("지출"), 0},
                                          {QStringLiteral("내용"), QStringLiteral("현금")}});
        return PostingChange::Added;
    }
    member.execute(QStringLiteral("update [Money] set 수입지출 = 0, 날짜 = ?, 명칭 = ?, 적요 = ?, 수입 = ?, 지출 = 0, "
                                  "내용 = ? where Serial_Money = ?"),
                   {stored, QStringLiteral("회비"), summary, amount, QStringLiteral("현금"), posting});
    return PostingChange::Rewritten;
}

members::StoredMonth storedAfterWrite(bool paid, qint64 amount, const QString &date)
{
    // Must give the values writeMonth stores, with the same date form and 1 or 0 for paid, because
    // the tick functions return it as the stored state without reading the row again.
    return {true, amount, paid ? 1 : 0, db::normalDate(date.isNull() ? QStringLiteral("") : date)};
}

namespace {

// The amount box's value for comparing; a text past what the tables hold compares as typed.
QString amountKey(const QString &typed)
{
    try {
        return QString::number(duesAmount(typed));
    } catch (const AppError &) {
        return typed.trimmed();
    }
}

QString dateKey(const QString &date) { return db::normalDate(date.isNull() ? QStringLiteral("") : date.trimmed()); }

} // namespace

bool sameMonthEntry(const MonthEntry &a, const MonthEntry &b)
{
    return a.paid == b.paid && amountKey(a.amount) == amountKey(b.amount) && dateKey(a.date) == dateKey(b.date);
}

bool entryMatchesStored(const MonthEntry &boxes, const members::StoredMonth &stored)
{
    // A month without a row never matches, not even empty boxes. stored.date is compared as it
    // stands, so it must already be in normal form.
    return stored.exists && (stored.paid == 1) == boxes.paid && amountKey(boxes.amount) == QString::number(stored.amount)
           && dateKey(boxes.date) == stored.date;
}

QString changedElsewhereMessage(const QString &name, const QStringList &fields, const QList<int> &months)
{
    // The months join into one item after the fields: months 0 and 2 add "1월, 3월 회비".
    QStringList what = fields;
    if (!months.isEmpty()) {
        QStringList names;
        for (int m : months)
            names << QStringLiteral("%1월").arg(m + 1);
        what << names.join(QStringLiteral(", ")) + QStringLiteral(" 회비");
    }
    return QStringLiteral("다른 사용자가 %1 회원의 %2를 먼저 고쳤습니다. 저장하지 않았습니다. "
                          "지금 저장된 내용을 다시 보여 드립니다.")
        .arg(name.trimmed(), what.join(QStringLiteral(", ")));
}

QString deletedElsewhereMessage(const QString &name)
{
    return QStringLiteral("다른 사용자가 %1 회원을 삭제했습니다. 저장하지 않았습니다.").arg(name.trimmed());
}

// Opens no transaction: a throw partway, from a write or an amount that overflows, leaves undoing
// the earlier months to the caller. Each month written counts in rows; postings and removed count
// only those whose posting was touched, so an unpaid month that had none adds to rows alone.
DuesWritten writeDues(db::Database &member, qint64 codeman, int year, const MonthEntries &months,
                      const PostingTexts &texts, const MonthMask &write)
{
    DuesWritten out;
    for (int i = 0; i < 12; ++i) {
        const MonthEntry &m = months[size_t(i)];
        if (!write[size_t(i)])
            continue;   // another copy's change, kept
        if (m.amount.trimmed().isEmpty() && m.date.trimmed().isEmpty())
            continue;   // the month's row and posting stay as they are, whatever the tick shows
        switch (writeMonth(member, {codeman, year, i}, m.paid, duesAmount(m.amount), m.date, texts)) {
        case PostingChange::Added:
        case PostingChange::Rewritten:
            ++out.postings;
            break;
        case PostingChange::Removed:
            ++out.removed;
            break;
        case PostingChange::None:
            break;
        }
        ++out.rows;
    }
    return out;
}

bool ticksStore(const TickContext &context)
{
    return context.recordCount > 0 && !context.enteringNew;
}

namespace {

QString tickDate(const TickContext &context, bool paid)
{
    // The null text for an unpaid month clears the stored date: writeMonth turns it into an empty
    // text.
    return paid ? context.workingDate.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool memberGone(db::Database &member, qint64 codeman)
{
    return member.scalar(QStringLiteral("select 1 from [회원명부] where codeman = ?"), {codeman}).isNull();
}

// Inside the click's transaction: the months of `months` that another copy changed since the screen read them,
// or the refusal when the member is gone. Fills storedNow. Nothing to check without what the screen read.
QString changedElsewhere(db::Database &member, const TickContext &context, const QList<int> &months,
                         members::StoredMonths &storedNow)
{
    if (!context.loaded)
        return {};
    if (memberGone(member, context.codeman))
        return deletedElsewhereMessage(context.texts.name);
    // The whole year is read, for the caller to return, but only the months about to be written
    // are compared: a change elsewhere in March does not stop a tick in May.
    storedNow = members::readStoredMonths(member, context.codeman, context.year);
    QList<int> changed;
    for (int m : months)
        if (!(storedNow[size_t(m)] == (*context.loaded)[size_t(m)]))
            changed << m;
    return changed.isEmpty() ? QString() : changedElsewhereMessage(context.texts.name, {}, changed);
}

} // namespace

TickOutcome tickMonth(db::Database &member, const TickContext &context, int month, bool paid,
                      const QString &amountText)
{
    TickOutcome out;
    if (!ticksStore(context))
        return out;
    const qint64 amount = duesAmount(amountText);
    db::Transaction t(member);
    out.refusal = changedElsewhere(member, context, {month}, out.storedNow);
    if (!out.refusal.isEmpty())
        return out;   // rolled back: nothing was written
    out.date = tickDate(context, paid);
    writeMonth(member, {context.codeman, context.year, month}, paid, amount, out.date, context.texts);
    t.commit();
    // storedNow holds at most the state from before the write, so the written month is brought up
    // to date here.
    out.storedNow[size_t(month)] = storedAfterWrite(paid, amount, out.date);
    out.stored = true;
    out.misu = arrears(member, context);
    return out;
}

AllMonthsOutcome tickAllMonths(db::Database &member, const TickContext &context, bool paid,
                               const MonthEntries &boxes)
{
    AllMonthsOutcome out;
    out.months = boxes;
    if (!ticksStore(context))
        return out;
    // All twelve are converted, so an amount that overflows stops the click even in a month that
    // would be skipped.
    std::array<qint64, 12> amounts{};
    for (int i = 0; i < 12; ++i)   // every amount read before anything is written
        amounts[size_t(i)] = duesAmount(boxes[size_t(i)].amount);
    const auto writes = [&](int i) {
        const MonthEntry &m = boxes[size_t(i)];
        // Ticking writes the months that have an amount and are not yet paid; unticking writes all
        // that have an amount, paid or not, and empties their dates.
        return !m.amount.trimmed().isEmpty() && !(paid && m.paid);   // a month already paid keeps its date
    };
    QList<int> toWrite;
    for (int i = 0; i < 12; ++i)
        if (writes(i))
            toWrite << i;
    db::Transaction t(member);
    out.refusal = changedElsewhere(member, context, toWrite, out.storedNow);
    if (!out.refusal.isEmpty()) {
        out.months = boxes;
        return out;
    }
    for (int i : toWrite) {
        MonthEntry &m = out.months[size_t(i)];
        m.paid = paid;
        m.date = tickDate(context, paid);
        writeMonth(member, {context.codeman, context.year, i}, paid, amounts[size_t(i)], m.date, context.texts);
        out.storedNow[size_t(i)] = storedAfterWrite(paid, amounts[size_t(i)], m.date);
        out.writtenMonths << i;
        ++out.written;
    }
    // One commit covers the loop, so a throw in any month leaves none of them written. With no
    // month to write this still commits and reports stored, with nothing added to written.
    t.commit();
    out.stored = true;
    out.misu = arrears(member, context);
    return out;
}

} // namespace dues
