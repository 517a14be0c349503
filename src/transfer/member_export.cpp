/*
 * Streams members from a query into a workbook or a CSV file, with exportStatement building the
 * query for both. The workbook route puts the chosen keys in a temporary table and lets the member
 * table's field types decide between text and number cells; the CSV route reads a whole table,
 * encodes it in blocks and counts the characters lost. Rows are counted while the query runs, but
 * the outcome says written only after the final save or commit. An AppError on either route ends
 * up as the outcome's message and is not thrown on.
 */
#include "transfer/member_export.h"

#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/safe_file.h"
#include "platform/workbook.h"

#include <QFileInfo>

namespace transfer {
namespace {

const QString kSource = QStringLiteral("xFrmSetSun");
const QString kNameField = QStringLiteral("성명");
constexpr int kProgressStep = 200;

QString selectList(const QList<ExportColumn> &columns)
{
    // A column without a field still takes a place in the result, so result column c always
    // belongs to columns[c].
    QStringList parts;
    for (const ExportColumn &c : columns)
        parts << (c.field.isEmpty() ? QStringLiteral("''") : db::quoteId(c.field));
    return parts.join(QStringLiteral(", "));
}

// The member table's text and memo fields, by name in lower case.
QSet<QString> textFields(db::Database &member)
{
    // Names are kept in lower case so that a column matches its field whatever the letter case;
    // look-ups must lower theirs too.
    QSet<QString> out;
    for (const db::FieldDef &f : member.tableDef(data::kMemberTable).fields)
        if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo)
            out << f.name.toLower();
    return out;
}

// The keys of the chosen members, for the export's statement to read them by.
class KeyList {
public:
    // Fills a temporary table that the export's statement selects from, so the number of chosen
    // members does not lengthen the statement. The object must outlive the query, because its
    // destructor drops the table.
    KeyList(db::Database &db, const QList<qint64> &keys) : db_(db)
    {
        db_.execute(QStringLiteral("create temp table if not exists export_keys (k integer primary key)"));
        // A table left from an earlier export would be kept by the statement above, along with its
        // keys.
        db_.execute(QStringLiteral("delete from temp.export_keys"));
        db::Transaction t(db_);
        // A key given twice is stored once; a plain insert would fail on the primary key.
        for (qint64 k : keys)
            db_.execute(QStringLiteral("insert or ignore into temp.export_keys (k) values (?)"), {k});
        t.commit();
    }
    ~KeyList()
    {
        // The destructor also runs while an export's exception is on its way out, and a second one
        // leaving it would end the program.
        try {
            db_.execute(QStringLiteral("drop table if exists temp.export_keys"));
        } catch (const AppError &) {
            // The table is the connection's own and goes with it.
        }
    }

private:
    db::Database &db_;
};

QString failedText(const QString &path, const AppError &e)
{
    return QStringLiteral("%1 화일을 만들지 못했습니다.\r\n%2").arg(QFileInfo(path).fileName(), e.description);
}

} // namespace

QString exportStatement(const QList<ExportColumn> &columns, const QString &table, const QString &sort)
{
    // The sort text goes in unquoted after the table name, so it may hold more than an order;
    // exportToWorkbook puts its where clause there.
    return QStringLiteral("Select ") + selectList(columns) + QStringLiteral(" from ") + db::quoteId(table)
        + QLatin1Char(' ') + sort;
}

QString workbookText(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    // The length is measured after the carriage returns are gone, in UTF-16 units.
    if (out.size() > kMaxCellText)
        out.truncate(kMaxCellText);
    return out;
}

ExportOutcome exportToWorkbook(db::Database &member, const QList<qint64> &keys, const QList<ExportColumn> &columns,
                               const QString &sort, const QString &path, const std::function<void(int, int)> &progress)
{
    ExportOutcome out;
    out.path = path;
    try {
        // Asked before anything is read, so a workbook open elsewhere is reported without running
        // the query.
        if (xlsx::heldOpen(path))
            throw AppError(AppError::PermissionDenied, QStringLiteral("다른 프로그램이 화일을 열고 있습니다."), kSource);
        const QSet<QString> texts = textFields(member);
        const KeyList chosen(member, keys);
        xlsx::StreamWorkbook book(path);
        QList<bool> isText;
        for (int c = 0; c < columns.size(); ++c) {
            // A column without a field has nothing to look up and counts as not text.
            isText << (!columns[c].field.isEmpty() && texts.contains(columns[c].field.toLower()));
            if (isText.last())
                book.setTextColumn(c, 14);
            book.writeHeading(0, c, columns[c].heading);
        }
        // The rows come in the order of the sort clause, not of the keys, and a key without a
        // member gives no row, so fewer rows than the total may be written.
        const QString sql = exportStatement(columns, data::kMemberTable,
                                            QStringLiteral("where codeman in (select k from temp.export_keys) ") + sort);
        const int total = int(keys.size());
        int row = 0;
        member.forEach(sql, {}, [&](const QVariantList &values) {
            // Row 0 holds the headings, so the first member goes to row 1 and at the end this is
            // also the number of members.
            ++row;
            for (int c = 0; c < values.size() && c < columns.size(); ++c) {
                const QVariant &v = values.at(c);
                if (v.isNull())
                    continue;
                const int type = v.typeId();
                // A number found in a text column is written as text, to agree with the column's
                // format. Byte arrays get no cell at all.
                if (!isText[c] && (type == QMetaType::LongLong || type == QMetaType::Double))
                    book.writeNumber(row, c, v.toDouble());
                else if (type != QMetaType::QByteArray)
                    book.writeText(row, c, workbookText(v.toString()));
            }
            // With 450 members the callback runs at 200 and 400; there is no closing call at 450.
            if (progress && row % kProgressStep == 0)
                progress(row, total);
            return true;
        });
        book.save();
        // Set only after the save, so an export that failed reports no rows.
        out.rows = row;
        out.written = true;
    } catch (const AppError &e) {
        out.message = failedText(path, e);
    }
    return out;
}

QString csvField(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case ',':
        case '"':
        case '\r':
        case '\n': {
            // The first special character settles it: the whole text is quoted, so a"b,c becomes
            // "a""b,c".
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
        default: break;
        }
    }
    return text;
}

ExportOutcome exportToCsv(db::Database &source, const QString &table, const QList<ExportColumn> &columns,
                          const QString &sort, const QString &path)
{
    ExportOutcome out;
    out.path = path;
    try {
        // The sort clause is written for the member table; each mention of that table in it is
        // replaced by the trimmed name of the table read here.
        QString rewritten = sort;
        rewritten.replace(data::kMemberTable, table.trimmed());
        safefile::SaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(AppError::PermissionDenied, file.result().message, kSource);
        // Lines are gathered and turned into code page 949 a block at a time.
        QString block;
        const auto flush = [&] {
            file.write(codec::toAnsi(block));
            block.clear();
        };
        const auto field = [&](int c, const QString &text) {
            if (c > 0)
                block += QLatin1Char(',');
            block += csvField(text);
        };
        for (int c = 0; c < columns.size(); ++c)
            field(c, columns[c].heading);
        block += QStringLiteral("\r\n");
        const int count = int(columns.size());
        // The member's name is read after the written columns, to name the first member whose text lost characters.
        QList<ExportColumn> read = columns;
        // The extra column has index `count`; the loop over the written columns stops before it,
        // so it never reaches the file.
        read << ExportColumn{kNameField, QString()};
        source.forEachRow(exportStatement(read, table.trimmed(), rewritten), {}, [&](const db::Database::RowView &row) {
            int lost = 0;
            for (int c = 0; c < count; ++c) {
                const QString text = row.isNull(c) ? QString() : row.text(c);
                lost += codec::countOutsideCodePage(text);
                field(c, text);
            }
            // Tested before this row's losses are added, so only the first affected member sets
            // the name.
            if (lost > 0 && out.lost == 0)
                out.firstLost = row.isNull(count) ? QString() : row.text(count);
            out.lost += lost;
            block += QStringLiteral("\r\n");
            ++out.rows;
            // Checked after a whole row, so a block may run past 65536 characters by part of a
            // row, and a row is never split between two blocks.
            if (block.size() > 65536)
                flush();
        });
        // Writes what is left after the last full block, which for an empty table is the headings
        // line.
        flush();
        if (const safefile::Result written = file.commit(); !written)
            throw AppError(AppError::PermissionDenied, written.message, kSource);
        out.written = true;
    } catch (const AppError &e) {
        // These were counted as the rows went by and would otherwise describe a file that was not
        // put in place.
        out.rows = 0;
        out.lost = 0;
        out.firstLost.clear();
        out.message = failedText(path, e);
    }
    return out;
}

QString csvLostNote(const ExportOutcome &outcome)
{
    if (outcome.lost == 0)
        return QString();
    return QStringLiteral("CP949에 없는 글자 %1개는 ?로 저장되었습니다 (첫 회원: %2).\r\n"
                          "글자를 그대로 두려면 엑셀(xlsx)로 저장하십시오.")
        .arg(outcome.lost)
        .arg(outcome.firstLost);
}

} // namespace transfer
