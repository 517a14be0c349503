/*
 * Turns the four text fields of a layout row into something a slip can print, and writes rows back
 * as text. Rows leave readLayout as plain text; decodeContent sorts a content into field, address
 * or text, and both contentText, for printing, and editorItem, for editing, build on that one
 * reading. Single writes pass a length check before any SQL runs, and replaceRows goes through the
 * same addRow. The slip height is kept apart from the rows, as the first line of an option file,
 * and readFreeFormSettings brings the two together.
 */
#include "print/free_form_layout.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/option_file.h"
#include "platform/vb.h"
#include "print/option_number.h"
#include "print/giro_layout_schema.h"

#include <QFileInfo>

namespace print {

namespace {

const QString kHeightFile = QStringLiteral("기타.brv");
const QString kFree = QStringLiteral("직접입력");
const QString kAddress = QStringLiteral("주소1 & 주소2");
const QString kFourBlanks = QStringLiteral("    ");


} // namespace

// The limit itself still gives two slips: "100" gives 2, "101" gives 1. A height without a leading
// number counts as 0 and so gives 2.
int FreeFormSettings::slipsPerPage() const { return optionNumber(height) > 100 ? 1 : 2; }

// The appended entry must land at index kFreeTextItem, which holds as long as there are exactly 34
// captions before it.
QStringList freeFormItems(const members::Captions &captions)
{
    QStringList items(captions.begin(), captions.end());
    items << kFree;
    return items;
}

// The address phrase is compared whole and untrimmed, so one blank more or less makes the row a
// text.
FreeFormContent decodeContent(const QString &content)
{
    FreeFormContent c;
    if (content == kAddress) {
        c.kind = FreeFormContent::Address;
        return c;
    }
    // A number up to the item list's last index names the field at that position (the last, 34, stands behind the
    // screen's fields); beyond it the row is a text.
    if (content.size() >= 4 && isAsciiDigits(content.left(3)) && content[3] == QLatin1Char(' ')) {
        // The blank in fourth place is what ends the number: "003 x" gives 3, while "0031" never
        // gets here and is a text.
        const int n = content.left(3).toInt();
        // "034 x" is still a field, but "040 x" falls through and prints in full, digits included.
        if (n <= kFreeTextItem) {
            c.kind = FreeFormContent::Field;
            c.field = n;
            return c;
        }
    }
    // kind is still Text from its initializer. Trimming takes off the four blanks textContent puts
    // in front, and also blanks typed around the text itself.
    c.text = content.trimmed();
    return c;
}

// Item 3 becomes "003 " plus the caption. decodeContent reads back just the number, so the caption
// is there for people and a changed caption does not change what an old row prints.
QString fieldContent(int item, const QString &caption)
{
    return vb::Format(item, QStringLiteral("000")) + QStringLiteral(" ") + xTrim(caption);
}

// The blanks keep a text such as "010 1234" from being decoded as field 10, since its first three
// characters are then no digits. They count towards the 24 characters a content may have, which
// leaves 20 for the text.
QString textContent(const QString &text) { return kFourBlanks + text; }

QString contentText(const FreeFormContent &content, const QStringList &names, const QVariantList &row)
{
    // A name that is not in the list gives index -1, for which QList::value returns an empty
    // QVariant instead of reading out of bounds.
    const auto field = [&](const QString &name) { return members::displayText(row.value(names.indexOf(name))); };
    switch (content.kind) {
    case FreeFormContent::Field:
        // The item number is used directly as a position in the row, so the row must keep the
        // print table's field order; the address item looks its fields up by name instead.
        return members::displayText(row.value(content.field));
    case FreeFormContent::Address:
        // Only "0" is the company: unlike the address block, an empty 배달장소 does not look for an address.
        return field(QStringLiteral("배달장소")) == QLatin1String("0")
                   ? field(QStringLiteral("주소11")).trimmed() + u' ' + field(QStringLiteral("주소12"))
                   : field(QStringLiteral("주소21")).trimmed() + u' ' + field(QStringLiteral("주소22"));
    case FreeFormContent::Text:
        break;
    }
    return content.text;
}

EditorItem editorItem(const QString &content)
{
    // The editor shows a field item of the list as its entry; everything else (the item number 34, which prints
    // a field the list has no entry for, too) as free text.
    EditorItem e;
    const FreeFormContent c = decodeContent(content);
    if (c.kind == FreeFormContent::Field && c.field < kFreeTextItem) {
        e.item = c.field;
        return e;
    }
    e.item = kFreeTextItem;
    // Taken from the raw content because c.text is filled for the text kind alone; an address row
    // or "034 x" would otherwise show up empty.
    e.freeText = content.trimmed();
    return e;
}

// Reports the first field that is too long, in the order of the table below. The widths must match
// those in layoutTable, and they count QString characters, not bytes.
std::optional<QString> rowRefusal(const FreeFormRow &row)
{
    // The entries refer to the row's own strings without copying them, so the array must not
    // outlive the call.
    const struct { const QString &value; const char *name; int width; } fields[] = {
        {row.top, "세로", 3}, {row.left, "가로", 3}, {row.content, "내용", 24}, {row.size, "크기", 2}};
    // The value is filled in last, so that a "%1" typed by the user is not taken for a placeholder
    // by a later arg.
    for (const auto &f : fields)
        if (f.value.size() > f.width)
            return QStringLiteral("%1 값은 %2자를 넘을 수 없습니다: \"%3\"")
                .arg(QString::fromUtf8(f.name)).arg(f.width).arg(f.value);
    return std::nullopt;
}

QList<FreeFormRow> readLayout(db::Database &layout, const QString &table)
{
    QList<FreeFormRow> rows;
    // val sorts by number, where plain text order would put "100" before "20". The table name is
    // written into the statement because SQL parameters cannot stand for a table.
    layout.forEach(QStringLiteral("select rowid, 세로, 가로, 내용, 크기 from [%1] order by val(세로), val(가로)")
                       .arg(table),
                   {}, [&](const QVariantList &r) {
                       rows << FreeFormRow{r[0].toLongLong(), members::displayText(r[1]), members::displayText(r[2]),
                                           members::displayText(r[3]), members::displayText(r[4])};
                       return true;
                   });
    return rows;
}

QList<FreeFormRow> defaultLayout(const members::Captions &captions)
{
    const QString labels[] = {QStringLiteral("성    명 :"), QStringLiteral("주    소 :"), QStringLiteral("회 사 명 :"),
                              QStringLiteral("전  화 1 :"), QStringLiteral("전  화 2 :"), QStringLiteral("입력일자 :")};
    // Shares its index with labels: entry i is the print-table position of the value shown beside
    // label i, so both arrays must be changed together.
    const int fields[] = {1, 3, 9, 10, 11, 0};
    QList<FreeFormRow> rows;
    // Labels go at 20 from the left and their values, in the next loop, at 60 on the same heights:
    // i = 0 gives 30, i = 5 gives 80. The id 0 is a placeholder, as the table gives the real one
    // on insert.
    for (int i = 0; i < 6; ++i)
        rows << FreeFormRow{0, QString::number(30 + 10 * i), QStringLiteral("20"), textContent(labels[i]),
                            QStringLiteral("13")};
    for (int i = 0; i < 6; ++i)
        rows << FreeFormRow{0, QString::number(30 + 10 * i), QStringLiteral("60"),
                            fieldContent(fields[i], captions[fields[i]]),
                            i == 0 ? QStringLiteral("17") : QStringLiteral("13")};
    return rows;
}

// The ids in rows are ignored and new ones given, so ids held from before must be read again. When
// addRow refuses a row, its exception leaves before commit, and the delete is not committed
// either.
void replaceRows(db::Database &layout, const QList<FreeFormRow> &rows, const QString &table)
{
    db::Transaction t(layout);
    layout.execute(QStringLiteral("delete from [%1]").arg(table));
    for (const FreeFormRow &r : rows)
        addRow(layout, r, table);
    t.commit();
}

void writeDefaultLayout(db::Database &layout, const members::Captions &captions)
{
    replaceRows(layout, defaultLayout(captions));
}

namespace {
// Runs ahead of the statement in addRow and changeRow, so a refused row leaves the table as it
// was.
void requireFits(const FreeFormRow &row)
{
    if (const auto refusal = rowRefusal(row))
        throw AppError(AppError::InvalidArgument, *refusal, QStringLiteral("Tak"));
}

// A field read from Null is written as the empty text: saving a row repairs its Nulls.
QVariantList storedFields(const FreeFormRow &row)
{
    // The order must follow the placeholders of both the insert and the update; changeRow adds the
    // id behind them as the fifth value.
    QVariantList values;
    for (const QString *f : {&row.top, &row.left, &row.content, &row.size})
        values << (f->isNull() ? QStringLiteral("") : *f);
    return values;
}
} // namespace

qint64 addRow(db::Database &layout, const FreeFormRow &row, const QString &table)
{
    requireFits(row);
    layout.execute(QStringLiteral("insert into [%1] (세로, 가로, 내용, 크기) values (?, ?, ?, ?)").arg(table),
                   storedFields(row));
    return layout.lastInsertId();
}

// The id has to come from readLayout or addRow; the where clause matches no row for an unknown
// one, and nothing is changed.
void changeRow(db::Database &layout, const FreeFormRow &row, const QString &table)
{
    requireFits(row);
    layout.execute(
        QStringLiteral("update [%1] set 세로 = ?, 가로 = ?, 내용 = ?, 크기 = ? where rowid = ?").arg(table),
        storedFields(row) << row.id);
}

void deleteRow(db::Database &layout, qint64 id, const QString &table)
{
    layout.execute(QStringLiteral("delete from [%1] where rowid = ?").arg(table), {id});
}

// remaining is counted after the deletion: position 1 with 2 left stays 1, where the next row has
// moved up, while position 2 with 2 left becomes 1.
int currentAfterDelete(int position, int remaining)
{
    if (remaining <= 0)
        return -1;
    return position < remaining ? position : remaining - 1;
}

QString loadSlipHeight(const QString &programFolder)
{
    return OptionFile::options(programFolder, kHeightFile, {OptionValue::line(QStringLiteral("297"))}).lineAt(0);
}

FreeFormSettings readFreeFormSettings(const QString &programFolder)
{
    FreeFormSettings s;
    // Loads directly instead of through OptionFile::options as loadSlipHeight does, because that
    // writes a missing file and a print run must not. If load fails, the height keeps its initial
    // "297".
    OptionFile heightFile(OptionFile::optionPath(programFolder, kHeightFile), {OptionValue::line(s.height)});
    if (heightFile.load())
        s.height = heightFile.lineAt(0);
    const QString layoutPath = giroLayoutPath(programFolder);
    // Tested first so that a missing file means no rows, while a file that fails to open raises an
    // error for the caller.
    if (QFileInfo::exists(layoutPath))
        s.rows = readLayout(*db::Database::open(layoutPath, db::Database::Mode::ReadOnly));
    return s;
}

void saveSlipHeight(const QString &programFolder, const QString &height)
{
    OptionFile file(OptionFile::optionPath(programFolder, kHeightFile));
    file.setLine(0, height);
    file.save();
}

} // namespace print
