/*
 * Turns the rows of the print table into one of two workbooks, saves it and opens it. Both entry
 * points run inside guarded, read the rows with printRows, pick each row's address with groupOf,
 * and give plain lists to a sheet builder that touches no database. officeSummary also writes the
 * codes it finds back to the print table and the member file, and holds those writes open until
 * the workbook is saved. addressList only reads, and leaves a code empty when the zip-code file
 * has none.
 */
#include "addresses/bulk_mail.h"

#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/json_text.h"
#include "common/text_helpers.h"
#include "common/web_client.h"
#include "data/member_schema.h"
#include "data/print_table.h"
#include "platform/app_error.h"
#include "platform/db/database.h"

#include <QDir>
#include <QHash>

#include <map>

namespace addresses {
namespace {

const QString kCountFormat = QStringLiteral("#,##0");

// A print row's address group: 배달장소 "0", empty or Null picks the company's (a member without a choice
// is mailed at work), anything else the home's.
struct Group {
    QString zip, line1, line2;
};
Group groupOf(const db::Recordset &rs)
{
    const bool company = rs.text(QStringLiteral("배달장소")).isEmpty() || rs.text(QStringLiteral("배달장소")) == u"0";
    // The digit completes the column names: the company reads 우편번호1, 주소11 and 주소12, the home
    // 우편번호2, 주소21 and 주소22.
    const QString n = company ? QStringLiteral("1") : QStringLiteral("2");
    return {rs.text(QStringLiteral("우편번호") + n), rs.text(QStringLiteral("주소") + n + QLatin1Char('1')),
            rs.text(QStringLiteral("주소") + n + QLatin1Char('2'))};
}

// Only a five-digit code once trimmed has a delivery code (the old six-digit form has none).
bool hasFiveDigitZip(const Group &g) { return TrimSpaces(g.zip).size() == 5; }

// A column past the end of the row reads as an invalid QVariant, so it gives an empty text like a
// Null does.
QString cellText(const QVariantList &row, int i) { return row.value(i).isNull() ? QString() : TrimSpaces(row.value(i).toString()); }

db::Recordset printRows(AppState &state)
{
    // The star does not bring the rowid along, so it is selected as rid for officeSummary's update
    // to find the row again; its order is also the order of the address list.
    return state.gdbTemp->query(QStringLiteral("select rowid as rid, * from %1 order by rowid")
                                    .arg(data::quotedPrintTable(state)));
}

// Saves the sheet under a fresh dated name in Excel/ and hands it to the desktop.
BulkMailOutcome saveAndOpen(AppState &state, const xlsx::Workbook &wb, const QDateTime &now,
                            const desktop::UrlOpener &open, int rows)
{
    const xlsx::DatedSave saved =
        xlsx::saveDatedAndOpen(wb, QDir(state.gsAppPath).filePath(QStringLiteral("Excel")), now, open);
    BulkMailOutcome out;
    out.path = saved.path;
    out.rows = rows;
    // A workbook that was saved but could not be opened still counts as done, so officeSummary
    // goes on to commit.
    out.kind = saved.opened ? BulkMailOutcome::Kind::Opened : BulkMailOutcome::Kind::Saved;
    out.message = saved.message;
    return out;
}

// The one-code look-up as GetJBCode3 asks it, except that a service that does not answer (no reply, a status
// other than 200) is an error that stops the summary: its counts would silently leave those members out.
QString lookUpOrThrow(const AppState &state, const QString &zip5, const QString &address)
{
    const JBCodeAnswer answer = lookUpJBCode(state, zip5, address);
    if (!answer.answered())
        throw AppError(AppError::WebError,
                       QStringLiteral("집배코드 서비스에 연결할 수 없어 집계를 마치지 못했습니다 (우편번호 %1: %2). "
                                      "잠시 후 다시 해 주세요.")
                           .arg(zip5, answer.failure));
    return answer.text;
}

BulkMailOutcome failed(const QString &reason)
{
    // kind stays at its default, Failed, so the reason is all there is to set.
    BulkMailOutcome out;
    out.message = reason;
    return out;
}

BulkMailOutcome nothingSelected()
{
    BulkMailOutcome out;
    out.kind = BulkMailOutcome::Kind::NothingSelected;
    return out;
}

template <typename Work>
BulkMailOutcome guarded(AppState &state, Work work)
{
    // The guard is taken before the check and covers the whole work. An AppError leaves work
    // first, which ends the transactions opened there uncommitted, and only then becomes the
    // outcome's message; other exceptions pass through.
    BusyGuard busy(state);
    // The zip-code file is not required here: without it officeSummary asks the service and
    // addressList leaves the codes empty.
    if (!state.gdbTemp || !state.gdbMember)
        return failed(QStringLiteral("인쇄할 회원 자료가 열려 있지 않습니다."));
    try {
        return work();
    } catch (const AppError &e) {
        return failed(e.description);
    }
}

} // namespace

QString officeOfCodeText(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? text : text.left(bar);
}

xlsx::Workbook officeSummarySheet(const QList<OfficeCount> &offices, const QDate &today)
{
    xlsx::Workbook wb;
    wb.writeText(0, 0, QStringLiteral("우편요금 감액우편물 접수목록표"));
    wb.merge({0, 0, 0, 2});
    wb.format({0, 0, 0, 2}, xlsx::CellFormat().withAlign(xlsx::Align::Center));
    wb.writeText(2, 0, QStringLiteral("작성일 : ") + today.toString(QStringLiteral("yyyy-MM-dd")));
    wb.format({2, 0, 2, 0}, xlsx::CellFormat().withAlign(xlsx::Align::Left));
    wb.writeText(3, 0, QStringLiteral("일련번호"));
    wb.writeText(3, 1, QStringLiteral("집배코드"));
    wb.writeText(3, 2, QStringLiteral("우편물수(통)"));
    // row is the last line written, counted from 0: with two offices the lines go to rows 4 and 5
    // and the total to row 6; with none the total follows the header on row 4.
    int row = 3;
    qint64 total = 0;
    for (int k = 0; k < offices.size(); ++k) {
        ++row;
        wb.writeNumber(row, 0, k + 1);
        wb.writeText(row, 1, offices[k].office);
        wb.writeNumber(row, 2, offices[k].pieces);
        total += offices[k].pieces;
    }
    ++row;
    wb.writeText(row, 0, QStringLiteral("총계 :"));
    wb.writeNumber(row, 2, double(total));
    wb.format({3, 0, row, 2}, xlsx::CellFormat().withAlign(xlsx::Align::Center).withBorders());
    wb.format({4, 2, row, 2}, xlsx::CellFormat().withNumberFormat(kCountFormat));
    wb.format({3, 0, 3, 2}, xlsx::CellFormat().withBold());
    wb.format({row, 0, row, 0}, xlsx::CellFormat().withBold());
    wb.setColumnWidth(0, 10);
    wb.setColumnWidth(1, 15);
    wb.setColumnWidth(2, 11);
    return wb;
}

xlsx::Workbook addressListSheet(const QList<AddressLine> &lines)
{
    xlsx::Workbook wb;
    const QStringList header{QStringLiteral("구분자"), QStringLiteral("우편번호"), QStringLiteral("주소"),
                             QStringLiteral("상세주소"), QStringLiteral("집배코드")};
    for (int c = 0; c < header.size(); ++c)
        wb.writeText(0, c, header[c]);
    int row = 0;
    for (const AddressLine &l : lines) {
        ++row;
        wb.writeText(row, 1, l.zip);
        wb.writeText(row, 2, l.line1);
        wb.writeText(row, 3, l.line2);
        wb.writeText(row, 4, l.code);
    }
    // With no lines row is still 0 and the borders cover the header alone.
    wb.format({0, 0, row, 4}, xlsx::CellFormat().withAlign(xlsx::Align::Left).withBorders());
    wb.format({0, 0, 0, 4}, xlsx::CellFormat().withBold());
    const double widths[] = {7, 7, 30, 30, 15};
    for (int c = 0; c < 5; ++c)
        wb.setColumnWidth(c, widths[c]);
    return wb;
}

BulkMailOutcome officeSummary(AppState &state, const QDateTime &now, const desktop::UrlOpener &open)
{
    return guarded(state, [&] {
        db::Recordset rs = printRows(state);
        if (rs.recordCount() == 0)
            return nothingSelected();
        const QString setOffice = QStringLiteral("update %1 set 참고3 = ? where rowid = ?")
                                      .arg(data::quotedPrintTable(state));
        const QString setText =
            QStringLiteral("update %1 set 참고12 = ? where codeman = ?").arg(db::quoteId(data::kMemberTable));
        // Both transactions stay open over the look-ups and the save, so an exception on the way
        // leaves neither file changed.
        db::Transaction member(*state.gdbMember);
        db::Transaction temp(*state.gdbTemp);
        QHash<QString, QString> online;   // zip -> text the service gave in this run
        std::map<QString, int> counts;    // ordered: the sheet lists offices ascending
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const Group g = groupOf(rs);
            QString text;
            if (hasFiveDigitZip(g)) {
                const QString zip5 = TrimSpaces(g.zip);
                // The table comes first, then the texts of this run, then the service. Empty
                // answers are kept in online too, so a zip without a code is asked for once.
                if (const auto row = state.gdbZip ? seekJBCode(*state.gdbZip, zip5) : std::nullopt) {
                    text = jbCodeText(*row);
                } else if (auto known = online.constFind(zip5); known != online.constEnd()) {
                    text = *known;
                } else {
                    text = lookUpOrThrow(state, zip5, g.line1 + QLatin1Char(' ') + g.line2);
                    online.insert(zip5, text);
                }
            }
            const QString office = text.isEmpty() ? QString() : officeOfCodeText(text);
            // Each row is written, also with empty texts, so a code left from an earlier run does
            // not survive when the zip has none now.
            state.gdbTemp->execute(setOffice, {office, rs.value(QStringLiteral("rid"))});
            state.gdbMember->execute(setText, {text, rs.value(QStringLiteral("codeman"))});
            // An office of another length is stored in its row but not counted, so the sheet's
            // total can be less than out.rows, which counts the print rows.
            if (office.size() == 3)
                ++counts[office];
        }
        QList<OfficeCount> offices;
        for (const auto &[office, pieces] : counts)
            offices << OfficeCount{office, pieces};
        BulkMailOutcome out = saveAndOpen(state, officeSummarySheet(offices, now.date()), now, open, rs.recordCount());
        temp.commit();
        member.commit();
        return out;
    });
}

BulkMailOutcome addressList(AppState &state, const QDateTime &now, const desktop::UrlOpener &open)
{
    return guarded(state, [&] {
        db::Recordset rs = printRows(state);
        if (rs.recordCount() == 0)
            return nothingSelected();
        QList<AddressLine> lines;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const Group g = groupOf(rs);
            // The zip and lines go out as stored; only the look-up trims the zip. The code starts
            // empty and, when the table has the zip, joins four cells without separators: "100",
            // "110", "2" and "15" give "100110215".
            AddressLine line{g.zip, g.line1, g.line2, {}};
            if (hasFiveDigitZip(g) && state.gdbZip)
                if (const auto row = seekJBCode(*state.gdbZip, TrimSpaces(g.zip)))
                    line.code = cellText(*row, 1) + cellText(*row, 3) + cellText(*row, 5) + cellText(*row, 6);
            lines << line;
        }
        return saveAndOpen(state, addressListSheet(lines), now, open, lines.size());
    });
}

} // namespace addresses
