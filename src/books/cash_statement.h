#pragma once
// The cash book's statement of a period as a workbook: the title by kind in B1, the period in A3, the headings in
// row 4, then one line per entry in date order, a total line after each month (with one empty row after it) and
// the grand total. Amounts are numbers shown "#,##0" (zero stays empty), so the sheet can be summed. The workbook
// is saved whole under Excel/<yyyyMMddhhmmss>.xlsx and opened with the desktop's program.
#include "books/cash_book.h"
#include "platform/desktop.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db { class Database; }
namespace xlsx { class Workbook; }

namespace books {

struct StatementRequest {
    QDate from, to;
    bool allKinds = true;   // 전체출력
    int view = kIncome;     // the kind listed when not all kinds
    CashSearch search;
};

// "수입/지출 명세", or the view's "수입명별 명세", "지출명별 명세", "금전출납 명세".
QString statementTitle(const StatementRequest &request);
// The period's entries, in the order the statement lists them.
QList<CashEntry> statementEntries(db::Database &member, const StatementRequest &request);
// The sheet of those entries.
xlsx::Workbook statementBook(const StatementRequest &request, const QList<CashEntry> &entries);

struct StatementOutcome {
    bool written = false;
    QString path;
    QString message;   // what went wrong; empty when written and opened
};
// Writes the statement into <program folder>Excel/ under the working date and the time of day, then opens it.
StatementOutcome writeStatement(db::Database &member, const StatementRequest &request, const QString &programFolder,
                                const QDateTime &stamp, const desktop::UrlOpener &open);

} // namespace books
