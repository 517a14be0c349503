/*
 * Turns a period of plan entries into a worksheet. writePlanSheet asks the book for the entries,
 * planSheet lays them out in a new workbook, and that workbook goes straight to the save call.
 * Rows and columns count from 0 here, and a range reads first row, first column, last row, last
 * column.
 */
#include "books/schedule_sheet.h"

namespace books {

xlsx::Workbook planSheet(const QList<PlanEntry> &entries, const QString &from, const QString &to)
{
    xlsx::Workbook wb;
    wb.writeText(0, 1, QStringLiteral("기간별 일정"));
    wb.format({0, 1, 0, 1}, xlsx::CellFormat().withBold());
    wb.writeText(2, 0, QStringLiteral("기간 : ") + from + QStringLiteral("~") + to);
    const QStringList headings = {QStringLiteral("날짜"), QStringLiteral("내용"), QStringLiteral("시간"),
                                  QStringLiteral("비고"), QStringLiteral("완결")};
    for (int c = 0; c < headings.size(); ++c)
        wb.writeText(3, c, headings[c]);
    // Index 4 is the sheet's row 5. After the loop row stands one past the last entry: three
    // entries leave it at 7, so the bordered range runs from 3 to 6.
    int row = 4;
    for (const PlanEntry &e : entries) {
        wb.writeText(row, 0, e.date);
        wb.writeText(row, 1, e.content);
        wb.writeText(row, 2, e.time);
        wb.writeText(row, 3, e.remark);
        wb.writeText(row, 4, e.done ? QStringLiteral("○") : QString());
        ++row;
    }
    // Every column holds text as it was typed, so an edit in the sheet keeps "007" or "09:30" as it stands.
    wb.format({3, 0, row - 1, 4}, xlsx::CellFormat().withBorders().withNumberFormat(QStringLiteral("@")));
    wb.format({3, 0, 3, 4}, xlsx::CellFormat().withBold().withAlign(xlsx::Align::Center));
    // Without entries row - 1 is 3, which would end this range above its start.
    if (!entries.isEmpty())
        wb.format({4, 4, row - 1, 4}, xlsx::CellFormat().withAlign(xlsx::Align::Center));
    const double widths[5] = {12, 45, 8, 20, 6};
    for (int c = 0; c < 5; ++c)
        wb.setColumnWidth(c, widths[c]);
    return wb;
}

int writePlanSheet(ScheduleBook &book, const QString &from, const QString &to, const PlanFilter &filter,
                   const QString &path)
{
    const QList<PlanEntry> entries = book.periodEntries(from, to, filter);
    xlsx::saveWhole(planSheet(entries, from, to), path);
    return int(entries.size());
}

} // namespace books
