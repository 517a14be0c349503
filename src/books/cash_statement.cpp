/*
 * Builds a workbook of cash-book entries between two dates, with a total after each month and one
 * over everything, then saves it and asks for it to be opened. writeStatement drives the run: it
 * obtains a path, has statementEntries read the rows, passes them to statementBook for the layout,
 * and saves the result. The layout relies on the rows arriving in date order, since a month's
 * total is written when the month changes. Rows and columns are counted from 0 throughout.
 */
#include "books/cash_statement.h"

#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/workbook.h"

#include <QDir>
#include <QUrl>

namespace books {

namespace {

const QString kAmountFormat = QStringLiteral("#,##0");
// Texts stay texts when the user edits them ("007" stays "007").
const xlsx::CellFormat kTextFormat = xlsx::CellFormat().withNumberFormat(QStringLiteral("@"));
// The values double as column indexes and as positions in the widths and headings, so A has to
// stay 0.
enum Column { A, B, C, D, E, F };

// An amount cell: the number, or nothing for zero.
void amount(xlsx::Workbook &book, int row, int column, qint64 value)
{
    if (value)
        book.writeNumber(row, column, double(value));
}

// Column F, which carries the item name on entry rows, takes income minus expense here. Income 500
// and expense 500 leave it empty, because amount writes no zero.
void totalLine(xlsx::Workbook &book, int row, const QString &caption, qint64 income, qint64 expense)
{
    book.writeText(row, A, caption);
    amount(book, row, C, income);
    amount(book, row, D, expense);
    amount(book, row, F, income - expense);
    book.format({row, C, row, D}, xlsx::CellFormat().withBold());
}

// "2024-03" gives "3월 합계 : ": the conversion to a number drops the leading zero, and the year is
// not shown.
QString monthCaption(const QString &month)
{
    return QString::number(month.right(2).toInt()) + QStringLiteral("월 합계 : ");
}

} // namespace

// allKinds wins over the view, just as it does in statementEntries, so title and rows agree.
QString statementTitle(const StatementRequest &request)
{
    if (request.allKinds)
        return QStringLiteral("수입/지출 명세");
    switch (request.view) {
    case kIncome: return QStringLiteral("수입명별 명세");
    case kExpense: return QStringLiteral("지출명별 명세");
    default: return QStringLiteral("금전출납 명세");
    }
}

QList<CashEntry> statementEntries(db::Database &member, const StatementRequest &request)
{
    // Values must be appended in the order of the question marks: kind, search, from, to. The
    // search's text already ends in "and ", so the date range can follow it directly. Both end
    // dates are included, compared as text in yyyy-MM-dd form.
    QVariantList params;
    QString where;
    if (!request.allKinds) {
        where = QStringLiteral("수입지출 = ? and ");
        params << request.view;
    }
    where += request.search.sql + QStringLiteral("날짜 >= ? and 날짜 <= ?");
    params << request.search.params << request.from.toString(QStringLiteral("yyyy-MM-dd"))
           << request.to.toString(QStringLiteral("yyyy-MM-dd"));
    return entriesWhere(member, where, params);
}

xlsx::Workbook statementBook(const StatementRequest &request, const QList<CashEntry> &entries)
{
    xlsx::Workbook book;
    const double widths[] = {14, 32, 14, 14, 12, 18};   // A to F, as the template had them
    for (int column = A; column <= F; ++column)
        book.setColumnWidth(column, widths[column]);
    book.writeText(0, B, statementTitle(request));
    book.format({0, B, 0, B}, xlsx::CellFormat().withBold());
    book.writeText(2, A, QStringLiteral("기간 : %1~%2")
                             .arg(request.from.toString(QStringLiteral("yyyy-MM-dd")),
                                  request.to.toString(QStringLiteral("yyyy-MM-dd"))));
    const QStringList headings{QStringLiteral("날짜"), QStringLiteral("적요"), QStringLiteral("수입"),
                               QStringLiteral("지출"), QStringLiteral("내용"), QStringLiteral("명칭")};
    for (int c = 0; c < headings.size(); ++c)
        book.writeText(3, c, headings[c]);
    book.format({3, A, 3, F}, xlsx::CellFormat().withBold().withBorders().withAlign(xlsx::Align::Center));
    // Without entries the sheet ends at its headings, with no total lines. The return also
    // protects entries.first() below, which needs at least one element.
    if (entries.isEmpty())
        return book;

    // Two entries in March and one in April: March takes rows 4 and 5, its total row 6, row 7
    // stays blank, April takes row 8. After the loop April's total goes to row 9 and the grand
    // total to row 11.
    int row = 3;   // the sheet's row 4, counted from 0
    qint64 monthIncome = 0, monthExpense = 0, allIncome = 0, allExpense = 0;
    QString month = monthOf(entries.first().date);
    for (const CashEntry &e : entries) {
        ++row;
        // On a change of month the row just reached is used for the finished month's total, and
        // the entry moves two rows down. The month sums restart at 0 before this entry is added;
        // the overall sums run on.
        if (monthOf(e.date) != month) {
            totalLine(book, row, monthCaption(month), monthIncome, monthExpense);
            monthIncome = monthExpense = 0;
            row += 2;
        }
        book.writeText(row, A, e.date);
        book.writeText(row, B, e.summary);
        amount(book, row, C, e.income);
        amount(book, row, D, e.expense);
        book.writeText(row, E, e.content);
        book.writeText(row, F, e.name);
        book.format({row, E, row, F}, kTextFormat);
        monthIncome += e.income;
        monthExpense += e.expense;
        allIncome += e.income;
        allExpense += e.expense;
        month = monthOf(e.date);
    }
    ++row;
    // The last month has no following entry to trigger its total, so it is written here.
    totalLine(book, row, monthCaption(month), monthIncome, monthExpense);
    row += 2;
    totalLine(book, row, QStringLiteral("합 계 : "), allIncome, allExpense);
    book.format({4, A, row, B}, kTextFormat);
    book.format({4, C, row, D}, xlsx::CellFormat().withNumberFormat(kAmountFormat));
    book.format({4, F, row, F}, xlsx::CellFormat().withNumberFormat(kAmountFormat));
    return book;
}

StatementOutcome writeStatement(db::Database &member, const StatementRequest &request, const QString &programFolder,
                                const QDateTime &stamp, const desktop::UrlOpener &open)
{
    StatementOutcome out;
    const QString folder = QDir(programFolder).filePath(QStringLiteral("Excel"));
    // Kept apart from the writing below because the later messages name the path, which does not
    // exist yet if this step fails.
    try {
        out.path = xlsx::newDatedPath(folder, stamp);
    } catch (const AppError &e) {
        out.message = e.description;
        return out;
    }
    try {
        // Reading the entries, building the book and saving it share one try, so a failed database
        // read is reported in the same way as a failed save.
        xlsx::saveWhole(statementBook(request, statementEntries(member, request)), out.path);
    } catch (const AppError &e) {
        // Whether the file is held open is asked only after a failure, to choose the message that
        // tells the user to close it.
        out.message = xlsx::heldOpen(out.path)
                          ? QDir::toNativeSeparators(out.path) +
                                QStringLiteral("화일이 이미 열려 있습니다\n화일을 닫고 다시 실행하여 주십시요")
                          : QStringLiteral("명세서를 만들지 못했습니다.\n%1\n%2")
                                .arg(QDir::toNativeSeparators(out.path), e.description);
        return out;
    }
    // Set before the attempt to open the file: a message together with written means the statement
    // is on disk but could not be shown. An empty opener counts as a failed one and is not called.
    out.written = true;
    if (!open || !open(QUrl::fromLocalFile(out.path)))
        out.message = QStringLiteral("명세서를 저장했지만 열 프로그램을 찾지 못했습니다.\n%1")
                          .arg(QDir::toNativeSeparators(out.path));
    return out;
}

} // namespace books
