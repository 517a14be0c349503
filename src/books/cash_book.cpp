/*
 * Reads and writes the rows of Money for the cash book, with every search passed around as an SQL
 * fragment and its bound values. A search fragment ends in "and ", so it goes in front of another
 * condition and its values come first in the list. openMonth builds on entriesWhere and adds sums
 * under the same search; totalCaptions turns its result into text. saveEntry and deleteEntry
 * reread the row inside their transaction through refusalFor before they touch it, and deleteMonth
 * skips dues postings in its SQL. Failures of the database come back as messages in the outcome,
 * not as exceptions, for these three writers.
 */
#include "books/cash_book.h"

#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/vb.h"
#include "members/code_lists.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace books {

namespace {

// The ifnull matters where the test is negated: with a Null Serial_KA_ID a bare comparison would
// give Null, "not" of it Null again, and deleteMonth would pass over the ordinary entries. The
// text holds no "?", so it can be added to a condition without shifting the bound values.
const QString kPostingTest = QStringLiteral("ifnull(Serial_KA_ID, 0) <> 0");

// Every text past the month's own: a month's dates sort from "yyyy-MM" up to (not including) this.
QString monthEnd(const QString &month) { return month + QChar(0xFFFF); }

// The condition on the month and its values: a range on 날짜, so the month is found through its index.
QString monthCondition(const QString &month, QVariantList &params)
{
    // An empty month cannot use the range below, since its lower bound would be the empty text and
    // dated rows would fall inside it.
    if (month.isEmpty()) {   // rows without a date
        params << QString();
        return QStringLiteral("left(날짜, 7) = ?");
    }
    // For "2024-03" the bounds are "2024-03" and "2024-03" followed by U+FFFF, so "2024-03-31" is
    // inside and "2024-04-01" is not. The values are appended, so the caller must place this
    // condition after the text whose values are already in params.
    params << month << monthEnd(month);
    return QStringLiteral("날짜 >= ? and 날짜 < ?");
}

// A sum over no rows is Null and counts as 0 here; other values are rounded to the nearest whole
// number.
qint64 whole(const QVariant &v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble())); }

// done stays false and serial stays 0, which is how callers tell a refusal from a finished write.
EntryOutcome refused(const QString &message)
{
    EntryOutcome out;
    out.message = message;
    return out;
}

// Both texts go into one arg call, so a "%1" that happens to occur in the error's description is
// not taken for a placeholder.
QString failedWrite(const QString &what, const AppError &e)
{
    return QStringLiteral("%1 못했습니다.\n%2").arg(what, e.description);
}

} // namespace

// A view outside the enum falls to 9 together with kCash.
int cashCodeKind(int view)
{
    switch (view) {
    case kIncome: return 0;
    case kExpense: return 1;
    default: return 9;
    }
}

// --- amounts ---

Amount readAmount(const QString &typed)
{
    // The marks are removed wherever they stand, not only at the ends, so "1 000,원" reads 1000.
    // Blanks go before the test for "원", which lets "500 원" lose its suffix; only one "원" is
    // dropped.
    QString t = typed;
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (t.endsWith(QStringLiteral("원")))
        t.chop(1);
    Amount out;
    if (t.isEmpty()) {
        out.ok = true;   // an empty box reads 0
        return out;
    }
    // Tested ahead of the digit pattern, which would refuse "1.5" as well but with the less
    // helpful message.
    if (t.contains(QLatin1Char('.'))) {
        out.message = QStringLiteral("금액은 원 단위로 입력하십시오. 소수점은 쓸 수 없습니다.");
        return out;
    }
    // A minus sign is accepted only in front and needs a digit after it: "-" alone and "5-" are
    // refused.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    if (!number.match(t).hasMatch()) {
        out.message = QStringLiteral("금액은 숫자로 입력하십시오.");
        return out;
    }
    const bool minus = t.startsWith(QLatin1Char('-'));
    QString digits = minus ? t.mid(1) : t;
    // Leading zeros do not count toward the length limit: "0000000012" becomes "12" and is
    // accepted. One digit is kept, so "000" reads 0.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // The sign takes one place: 999999999 passes with nine, -99999999 passes with nine, and
    // -999999999 is refused with ten. The limit also keeps toLongLong below from overflowing.
    if (digits.size() + (minus ? 1 : 0) >= 10) {
        out.message = QStringLiteral("수치가 너무 큽니다");
        return out;
    }
    out.ok = true;
    out.value = digits.toLongLong() * (minus ? -1 : 1);
    return out;
}

QString amountText(qint64 value) { return vb::Format(value, QStringLiteral("###,###,###")); }
QString totalText(qint64 value) { return vb::Format(value, QStringLiteral("###,###,###,###")); }

// "27,500" becomes "27500", and 0 becomes an empty box. Text that does not read is handed back, so
// the user can correct it instead of typing it again.
QString amountEditText(const QString &shown)
{
    const Amount a = readAmount(shown);
    if (!a.ok)
        return shown;
    return a.value ? QString::number(a.value) : QString();
}

// --- the search condition ---

const QStringList &searchColumns()
{
    static const QStringList columns{QStringLiteral("수입지출"), QStringLiteral("날짜"), QStringLiteral("명칭"),
                                     QStringLiteral("적요"),     QStringLiteral("수입"), QStringLiteral("지출"),
                                     QStringLiteral("내용")};
    return columns;
}

// An empty word or a column outside the list gives an empty search that is not marked as refused,
// so the caller then works without a condition. The column name comes from the fixed list and the
// word is bound as a value, so typed text never becomes part of the SQL.
CashSearchOutcome columnSearch(int column, const QString &word, bool negate)
{
    CashSearchOutcome out;
    if (word.isEmpty() || column < 0 || column >= searchColumns().size())
        return out;
    const QString name = db::quoteId(searchColumns().at(column));
    // These positions are 수입지출, 수입 and 지출 in searchColumns(); reordering that list means changing
    // them too.
    const bool numeric = column == 0 || column == 4 || column == 5;
    QString test;
    if (numeric) {
        // Fifteen digits at most always fit a qint64. Grouping commas are not accepted here,
        // unlike in readAmount.
        static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9]{1,15}\\s*$"));
        if (!number.match(word).hasMatch()) {
            out.refused = true;
            out.message = QStringLiteral("'%1' 항목은 숫자로 찾으셔야 합니다.\n찾는 숫자를 다시 입력하십시오.")
                              .arg(searchColumns().at(column));
            return out;
        }
        test = name + QStringLiteral(" = ?");
        out.search.params << word.trimmed().toLongLong();
    } else {
        // Every character of the word stands for itself, LIKE's own wildcards too.
        QString pattern = word;
        // The backslash has to be doubled first; done last, it would double the ones just put
        // before % and _. The word "50%" ends up as the pattern "%50\%%", which finds a literal
        // percent sign.
        pattern.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
            .replace(QStringLiteral("%"), QStringLiteral("\\%"))
            .replace(QStringLiteral("_"), QStringLiteral("\\_"));
        test = name + QStringLiteral(" like ? escape '\\'");
        out.search.params << QStringLiteral("%") + pattern + QStringLiteral("%");
    }
    // The trailing "and " means the fragment is not a complete condition: every user must append
    // another one. The brackets keep "not" to this test alone.
    out.search.sql = (negate ? QStringLiteral(" not (") : QStringLiteral("(")) + test + QStringLiteral(") and ");
    return out;
}

// Has the same shape as a columnSearch result, so both can be used in the same places.
CashSearch nameSearch(const QString &name)
{
    return {QStringLiteral("(명칭 = ?) and "), {name}};
}

// --- months ---

QString monthOf(const QString &date) { return date.left(7); }

// The months come from the whole table and take no account of a running search, so a listed month
// can open without entries.
QStringList monthList(db::Database &member)
{
    QStringList out;
    member.forEachRow(QStringLiteral("select distinct left(날짜, 7) from [Money] order by 1 desc"), {},
                      [&](const db::Database::RowView &r) { out << r.text(0); });
    return out;
}

// The list is sorted newest first, so falling back to index 0 selects the newest month, also when
// the saved date's month has no entry in the list.
int monthToSelect(const QStringList &months, const QDate &lastSaved)
{
    if (months.isEmpty())
        return -1;
    if (lastSaved.isValid()) {
        const int i = months.indexOf(lastSaved.toString(QStringLiteral("yyyy-MM")));
        if (i >= 0)
            return i;
    }
    return 0;
}

// The condition must be complete, with nothing left open at its end, because "order by" follows it
// directly. The columns are read by position, so the select list and the indexes 0 to 8 below have
// to change together. Ordering by serial within a date keeps rows of one day in a fixed order.
QList<CashEntry> entriesWhere(db::Database &member, const QString &where, const QVariantList &params)
{
    QList<CashEntry> out;
    member.forEachRow(QStringLiteral("select Serial_Money, 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용, %1 from [Money] "
                                     "where %2 order by 날짜 Asc, Serial_Money Asc")
                          .arg(kPostingTest, where),
                      params, [&](const db::Database::RowView &r) {
                          CashEntry e;
                          e.serial = r.integer(0);
                          e.kind = int(r.integer(1));
                          e.date = r.text(2);
                          e.name = r.text(3);
                          e.summary = r.text(4);
                          e.income = r.integer(5);
                          e.expense = r.integer(6);
                          e.content = r.text(7);
                          // Column 8 is the posting test itself, evaluated by the database to 0 or
                          // 1, not the stored id.
                          e.duesPosting = r.integer(8) != 0;
                          out << std::move(e);
                      });
    return out;
}

MonthView openMonth(db::Database &member, const QString &month, const CashSearch &search)
{
    MonthView view;
    view.month = month;
    // Starts as a copy of the search's values because search.sql stands in front; monthCondition
    // then appends its own.
    QVariantList params = search.params;
    const QString where = search.sql + monthCondition(month, params);
    view.entries = entriesWhere(member, where, params);
    for (const CashEntry &e : view.entries) {
        view.totals.income += e.income;
        view.totals.expense += e.expense;
    }

    // The second sum needs its own list: the month's values are already in params. For "2024-03"
    // it runs from "2024", which sorts before "2024-01-01", to the end of March. The values follow
    // the order of the question marks: search, lower bound, upper bound, year.
    QVariantList yearParams = search.params;
    QString yearWhere;
    if (month.isEmpty()) {
        yearWhere = monthCondition(month, yearParams);
    } else {
        yearParams << month.left(4) << monthEnd(month);
        yearWhere = QStringLiteral("날짜 >= ? and 날짜 < ? and left(날짜, 4) = ?");
        yearParams << month.left(4);
    }
    // Sums without grouping give exactly one row even when nothing matches, so row(0) exists.
    const db::Recordset year =
        member.query(QStringLiteral("select sum(수입), sum(지출) from [Money] where ") + search.sql + yearWhere, yearParams);
    view.totals.yearIncome = whole(year.row(0).value(0));
    view.totals.yearExpense = whole(year.row(0).value(1));
    // The balance does not depend on the month opened: it covers the dated rows of the whole book,
    // later months included, narrowed only by the search.
    view.totals.balance = whole(member.scalar(
        QStringLiteral("select sum(ifnull(수입, 0) - ifnull(지출, 0)) from [Money] where ") + search.sql +
            QStringLiteral("날짜 <> ''"),
        search.params));
    return view;
}

TotalCaptions totalCaptions(const MonthView &view)
{
    TotalCaptions c;
    // Month and year amounts stay empty without entries, even if earlier months of the year have
    // some; the balance is filled in either way.
    const bool any = !view.entries.isEmpty();
    c.count = any ? QStringLiteral("1") : QStringLiteral("0");
    c.monthCaption = view.month.left(7) + QStringLiteral(" (월계)");
    c.yearCaption = view.month.left(7) + QStringLiteral(" (누계)");
    if (any) {
        c.monthIncome = totalText(view.totals.income);
        c.monthExpense = totalText(view.totals.expense);
        c.yearIncome = totalText(view.totals.yearIncome);
        c.yearExpense = totalText(view.totals.yearExpense);
    }
    c.balance = QStringLiteral("잔액 ") + totalText(view.totals.balance);
    return c;
}

// --- saving and deleting ---

namespace {

// The entry as it stands in the book, read the way the window reads it; nothing when it is gone.
std::optional<CashEntry> storedEntry(db::Database &member, qint64 serial)
{
    // Going through entriesWhere makes the comparison with the loaded entry fair, as both readings
    // convert the columns in the same way.
    const QList<CashEntry> rows = entriesWhere(member, QStringLiteral("Serial_Money = ?"), {serial});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// The columns of the window in which two readings of an entry differ, by their labels.
QStringList changedColumns(const CashEntry &a, const CashEntry &b)
{
    // An empty list means the row still holds what was loaded. A field added to CashEntry must be
    // compared here too, or a change to it elsewhere would be overwritten unnoticed.
    QStringList out;
    if (a.kind != b.kind)
        out << QStringLiteral("구분");
    if (a.date != b.date)
        out << QStringLiteral("날짜");
    if (a.name != b.name)
        out << QStringLiteral("명칭");
    if (a.summary != b.summary)
        out << QStringLiteral("적요");
    if (a.income != b.income)
        out << QStringLiteral("수입");
    if (a.expense != b.expense)
        out << QStringLiteral("지출");
    if (a.content != b.content)
        out << QStringLiteral("내용");
    if (a.duesPosting != b.duesPosting)
        out << QStringLiteral("회비 입금");
    return out;
}

// The row to change or delete, read inside the caller's transaction: its refusal when it is gone, is a dues
// posting, or no longer holds what the window loaded; nothing when the change may go ahead.
std::optional<EntryOutcome> refusalFor(db::Database &member, qint64 serial, const std::optional<CashEntry> &loaded,
                                       const QString &goneText)
{
    // Read in the same transaction as the write that follows, so the row checked is the row
    // changed.
    const std::optional<CashEntry> now = storedEntry(member, serial);
    std::optional<EntryOutcome> out;
    // The comparison comes before the dues test, so a row that became a posting since loading is
    // reported as changed, and the window reads it again. Without a loaded entry only existence
    // and the dues mark are checked.
    if (loaded && (!now || !changedColumns(*loaded, *now).isEmpty())) {
        out = refused(entryChangedMessage(*loaded, now));
        out->changedElsewhere = true;
    } else if (!now) {
        out = refused(goneText);
        out->changedElsewhere = true;
    } else if (now->duesPosting) {
        // changedElsewhere stays false: the row is as the window knows it, and reading it again
        // would not help.
        out = refused(duesPostingRefusal());
    }
    return out;
}

} // namespace

QString entryChangedMessage(const CashEntry &loaded, const std::optional<CashEntry> &now)
{
    // Names the entry by what the user saw, not by what is stored now: date, name and summary,
    // with empty parts left out to avoid double blanks.
    QString entry = loaded.date;
    for (const QString &part : {loaded.name, loaded.summary})
        if (!part.isEmpty())
            entry += QLatin1Char(' ') + part;
    const QString what = now ? QStringLiteral("다른 곳에서 이 자료의 %1이(가) 바뀌었습니다")
                                   .arg(changedColumns(loaded, *now).join(QStringLiteral(", ")))
                             : QStringLiteral("다른 곳에서 이 자료가 지워졌습니다");
    return QStringLiteral("장부 자료 [%1]: %2.\n아무것도 바꾸지 않았습니다. 장부를 다시 읽어 지금의 내용을 보여 드립니다.")
        .arg(entry, what);
}

QString duesPostingRefusal()
{
    return QStringLiteral("회비 입금으로 기록된 자료는 장부에서 고치거나 지울 수 없습니다.\n"
                          "회비 화면에서 그 달의 납입을 취소하시면 장부에서도 지워집니다.");
}

// Refusals by amount come first and need no database. An entry's row and its new item name are
// then written in one transaction, so neither is stored without the other.
EntryOutcome saveEntry(db::Database &member, const EntryForm &form, qint64 serial, QStringList &codeList,
                       const std::optional<CashEntry> &loaded)
{
    const Amount income = readAmount(form.income);
    const Amount expense = readAmount(form.expense);
    // Asked before the check that both amounts read, so a filled box that the view closes is named
    // first, even when the other box holds unreadable text.
    if (form.kind == kIncome && expense.ok && expense.value > 0)
        return refused(QStringLiteral("수입옵션에서 입력된 자료는 지출금액을 입력하실 수 없습니다.\r\n"
                                      "수정하시려면 삭제후 다시 입력하셔야 합니다"));
    if (form.kind == kExpense && income.ok && income.value > 0)
        return refused(QStringLiteral("지출옵션에서 입력된 자료는 수입금액을 입력하실 수 없습니다.\r\n"
                                      "수정하시려면 삭제후 다시 입력하셔야 합니다"));
    if (!income.ok)
        return refused(QStringLiteral("수입: ") + income.message);
    if (!expense.ok)
        return refused(QStringLiteral("지출: ") + expense.message);

    // An invalid date formats to the empty text, and the entry would be stored as one without a
    // date.
    const QString date = form.date.toString(QStringLiteral("yyyy-MM-dd"));
    const int codeKind = cashCodeKind(form.kind);
    // An empty codeList switches the adding off, so the first name of a list does not come from
    // here.
    const bool addCode = !form.name.isEmpty() && !codeList.isEmpty() && !codeList.contains(form.name);
    EntryOutcome out;
    try {
        db::Transaction t(member);
        if (serial) {
            // This return leaves the transaction uncommitted, and at this point no statement has
            // changed a row.
            if (const std::optional<EntryOutcome> no = refusalFor(
                    member, serial, loaded, QStringLiteral("고칠 자료가 장부에 없습니다. 다른 곳에서 지워졌습니다.")))
                return *no;
            member.execute(QStringLiteral("update [Money] set 수입지출 = ?, 날짜 = ?, 명칭 = ?, 적요 = ?, 수입 = ?, "
                                          "지출 = ?, 내용 = ? where Serial_Money = ?"),
                           {form.kind, date, form.name, form.summary, income.value, expense.value, form.content,
                            serial});
            out.serial = serial;
        } else {
            out.serial = member.insert(data::kMoneyTable,
                                       {{QStringLiteral("수입지출"), form.kind},
                                        {QStringLiteral("날짜"), date},
                                        {QStringLiteral("명칭"), form.name},
                                        {QStringLiteral("적요"), form.summary},
                                        {QStringLiteral("수입"), income.value},
                                        {QStringLiteral("지출"), expense.value},
                                        {QStringLiteral("내용"), form.content}});
        }
        if (addCode)
            members::addCodeRow(member, codeKind, form.name);
        t.commit();
    } catch (const AppError &e) {
        return refused(failedWrite(QStringLiteral("장부에 저장하지"), e));
    }
    // Only after the commit, so the caller's list never holds a name whose row failed to be
    // stored.
    if (addCode)
        codeList << form.name;
    out.done = true;
    out.codeAdded = addCode;
    return out;
}

// Follows the same check, write and commit order as saveEntry. Item names in the code list are
// left alone, even if this was the last entry using one.
EntryOutcome deleteEntry(db::Database &member, qint64 serial, const std::optional<CashEntry> &loaded)
{
    try {
        db::Transaction t(member);
        if (const std::optional<EntryOutcome> no = refusalFor(
                member, serial, loaded, QStringLiteral("지울 자료가 장부에 없습니다. 다른 곳에서 지워졌습니다.")))
            return *no;
        member.execute(QStringLiteral("delete from [Money] where Serial_Money = ?"), {serial});
        t.commit();
    } catch (const AppError &e) {
        return refused(failedWrite(QStringLiteral("장부에서 지우지"), e));
    }
    EntryOutcome out;
    out.done = true;
    out.serial = serial;
    return out;
}

MonthDeleteOutcome deleteMonth(db::Database &member, const QString &month, const CashSearch &search)
{
    MonthDeleteOutcome out;
    QVariantList params = search.params;
    const QString where = search.sql + monthCondition(month, params);
    try {
        db::Transaction t(member);
        // Counted before the delete under the same condition and values. The two statements split
        // the matching rows between them: with 10 matches and 3 postings, keptPostings is 3 and
        // deleted is 7.
        out.keptPostings = int(member.scalar(QStringLiteral("select count(*) from [Money] where %1 and %2")
                                                 .arg(where, kPostingTest),
                                             params)
                                   .toLongLong());
        out.deleted = member.execute(
            QStringLiteral("delete from [Money] where %1 and not (%2)").arg(where, kPostingTest), params);
        t.commit();
    } catch (const AppError &e) {
        out.message = QStringLiteral("%1의 자료를 지우지 못했습니다. 아무것도 지워지지 않았습니다.\n%2")
                          .arg(month, e.description);
        return out;
    }
    // done is true even when no row matched or all were postings; the counts tell the cases apart.
    out.done = true;
    out.message = QStringLiteral("%1의 자료 %2건을 삭제했습니다.").arg(month).arg(out.deleted);
    if (out.keptPostings)
        out.message += QStringLiteral("\n회비 입금으로 기록된 %1건은 남겨 두었습니다. 회비 화면에서 납입을 취소하시면 "
                                      "지워집니다.")
                           .arg(out.keptPostings);
    return out;
}

} // namespace books
