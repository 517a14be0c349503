/*
 * Turns the chosen members into a workbook in two stages. itemSheet works on values alone and
 * fills a map of cells, without touching disk or database; exportItemList surrounds it with the
 * steps that do: making the folder, querying the members, saving the workbook and opening it.
 * Database and save errors travel as AppError up to exportItemList and leave it as a Failed
 * outcome, so a caller reads kind and message.
 */
#include "print/item_list_excel.h"

#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <cmath>

namespace print {

namespace {

const int kTitleRow = 1, kHeadingRow = 3, kLowerHeadingRow = 4, kFirstMemberRow = 5;

void put(ItemSheet &sheet, int row, int column, const QString &text)
{
    // An absent cell reads back as an empty text through ItemSheet::text, so leaving it out loses
    // nothing.
    if (!text.isEmpty())
        sheet.cells.insert({row, column}, text);
}

QList<QVariantList> membersByKey(db::Database &member, const QList<qint64> &keys, int &missing)
{
    // One query per key keeps the members in the order of the keys. A key without a record leaves
    // no gap in the result, so the running numbers of the sheet stay consecutive.
    QList<QVariantList> out;
    missing = 0;
    const QString sql = QStringLiteral("select * from %1 where codeman = ?").arg(db::quoteId(data::kMemberTable));
    for (qint64 key : keys) {
        const db::Recordset rs = member.query(sql, {key});
        if (rs.recordCount() == 0)
            ++missing;
        else
            out << rs.row(0);
    }
    return out;
}

ItemExcelOutcome failed(const QString &path, const QString &reason)
{
    // kind keeps its default, Failed; only the path and the message need setting.
    ItemExcelOutcome out;
    out.path = path;
    out.message = QStringLiteral("엑셀 파일을 만들 수 없습니다.\n%1\n%2").arg(QDir::toNativeSeparators(path), reason);
    return out;
}

} // namespace

int itemSheetTitleColumn(int tickedUpper)
{
    // 3 ticked items give 1.5 and so column 2, 5 give 2.5 and column 2 again; a single one gives
    // 0.5, which rounds to 0 and is lifted to 1.
    return std::max(1, int(std::nearbyint(tickedUpper / 2.0)));   // the default rounding is half to even
}

ItemSheet itemSheet(const ItemRows &rows, const QStringList &texts, const members::Captions &captions,
                    const QList<QVariantList> &members)
{
    ItemSheet sheet;
    // The column of each ticked upper row, and whether any lower row is ticked at all.
    QList<QPair<int, int>> columns;   // (row index, sheet column)
    bool lowerRows = false;
    for (int i = 0; i < kItemRows; ++i) {
        // Sheet column 1 belongs to the running number. With upper rows 0, 3 and 4 ticked the
        // pairs are (0, 2), (3, 3) and (4, 4).
        if (rows.upper[i].checked())
            columns << qMakePair(i, int(columns.size()) + 2);
        lowerRows = lowerRows || rows.lower[i].checked();
    }
    // Lower items borrow the columns of the upper ones, so without an upper tick not even the
    // title is placed.
    if (columns.isEmpty())
        return sheet;

    put(sheet, kTitleRow, itemSheetTitleColumn(int(columns.size())), QStringLiteral("주소록"));
    put(sheet, kHeadingRow, 1, QStringLiteral("순번"));
    for (const auto &[i, column] : columns) {
        put(sheet, kHeadingRow, column, itemHeading(rows.upper[i].item, texts, captions));
        if (rows.lower[i].checked())
            put(sheet, kLowerHeadingRow, column, itemHeading(rows.lower[i].item, texts, captions));
    }

    int row = kFirstMemberRow;
    for (qsizetype n = 0; n < members.size(); ++n) {
        sheet.cells.insert({row, 1}, double(n + 1));
        for (const auto &[i, column] : columns) {
            put(sheet, row, column, itemValue(rows.upper[i].item, members[n]));
            if (rows.lower[i].checked())
                put(sheet, row + 1, column, itemValue(rows.lower[i].item, members[n]));
        }
        // Members start at rows 5, 7, 9 with lower items and at 5, 6, 7 without. The step is the
        // same for a member whose lower values are all empty.
        row += lowerRows ? 2 : 1;
    }
    return sheet;
}

ItemExcelOutcome exportItemList(AppState &state, const ItemRows &rows, const QStringList &texts,
                                const members::Captions &captions, const QList<qint64> &keys, const QDateTime &now,
                                const desktop::UrlOpener &open)
{
    // Checked before the folder is made, so that an export with nothing ticked leaves no trace on
    // disk.
    if (std::none_of(rows.upper.begin(), rows.upper.end(), [](const ItemRow &r) { return r.checked(); })) {
        ItemExcelOutcome out;
        out.kind = ItemExcelOutcome::Kind::NothingTicked;
        return out;
    }
    const QString folder = QDir(state.gsAppPath).filePath(QStringLiteral("Excel"));
    if (!QDir().mkpath(folder))
        return failed(folder, QStringLiteral("폴더를 만들 수 없습니다."));
    const QString path = xlsx::datedUniquePath(folder, now);
    int missing = 0;
    QList<QVariantList> members;
    try {
        // Thrown inside the try, so a closed database leaves by the same way as a failed query or
        // save.
        if (!state.gdbMember)
            throw AppError(AppError::DatabaseError, QStringLiteral("회원 자료가 열려 있지 않습니다."));
        members = membersByKey(*state.gdbMember, keys, missing);
        const ItemSheet sheet = itemSheet(rows, texts, captions, members);
        xlsx::Workbook wb;
        for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
            const int r = it.key().first - 1, c = it.key().second - 1;
            // Only the running numbers are doubles. Item values are written as text, which keeps
            // the leading zeros of digits.
            if (it.value().typeId() == QMetaType::Double)
                wb.writeNumber(r, c, it.value().toDouble());
            else
                wb.writeText(r, c, it.value().toString());
        }
        xlsx::saveWhole(wb, path);
    } catch (const AppError &e) {
        return failed(path, e.description);
    }

    // From here on the file exists, so failing to open it counts as Saved and not as Failed.
    ItemExcelOutcome out;
    out.path = path;
    out.members = int(members.size());
    if (open && open(QUrl::fromLocalFile(path))) {
        out.kind = ItemExcelOutcome::Kind::Opened;
    } else {
        out.kind = ItemExcelOutcome::Kind::Saved;
        out.message = QStringLiteral("엑셀 파일을 저장했지만 열 프로그램을 찾지 못했습니다.\n%1")
                          .arg(QDir::toNativeSeparators(path));
    }
    if (missing > 0)
        out.message += (out.message.isEmpty() ? QString() : QStringLiteral("\n")) +
                       QStringLiteral("그 사이 삭제된 회원 %1명은 빠졌습니다.").arg(missing);
    return out;
}

} // namespace print
