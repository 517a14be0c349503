// Which reader opens a file of a kind in the program, and the reader of our own database files.
#include "platform/import_source.h"

#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/import_readers.h"
#include "platform/spreadsheet_reader.h"

#include <QFileInfo>

namespace importsrc {
namespace {

// Money and auto-number fields become plain Number, and a value outside the listed ones gives
// Other.
ColumnKind kindOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Text: return ColumnKind::Text;
    case db::FieldType::Memo: return ColumnKind::Memo;
    case db::FieldType::Date: return ColumnKind::Date;
    case db::FieldType::Boolean: return ColumnKind::Boolean;
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Currency:
    case db::FieldType::Double:
    case db::FieldType::AutoNumber: return ColumnKind::Number;
    }
    return ColumnKind::Other;
}

QString numberText(const QVariant &v)
{
    // Fifteen significant digits drop the binary tail of a double, so a stored 0.1 + 0.2 reads
    // "0.3" and not "0.30000000000000004".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// One of our own files (a member file, a recycle bin ...), opened read-only.
class OwnFileSource final : public Source {
public:
    explicit OwnFileSource(const QString &path) : db_(db::Database::open(path, db::Database::Mode::ReadOnly)) {}

    QStringList tables() const override
    {
        QStringList names;
        for (const QString &t : db_->tableNames())
            if (!t.startsWith(QLatin1Char('_')) && !t.startsWith(QLatin1String("sqlite_")))
                names << t;
        return names;
    }

    QList<Column> columns(const QString &table) override
    {
        QList<Column> out;
        // A length is passed on for Text alone; for the other kinds it is 0.
        for (const db::FieldDef &f : db_->tableDef(stored(table)).fields)
            out << Column{f.name, kindOf(f.type), f.type == db::FieldType::Text ? f.size : 0};
        return out;
    }

    void readRows(const QString &table, const std::function<bool(const Row &)> &take) override
    {
        // The name is resolved first, as a table name cannot be bound as a query parameter and has
        // to be quoted into the statement.
        const QString name = stored(table);
        // Fetched once, before the rows. Values are paired with these columns by position, so the
        // order of "select *" must match that of the table definition.
        const QList<Column> cols = columns(name);
        db_->forEach(QStringLiteral("select * from %1").arg(db::quoteId(name)), {}, [&](const QVariantList &values) {
            Row row;
            row.texts.reserve(values.size());
            row.nulls.reserve(values.size());
            for (int i = 0; i < values.size(); ++i) {
                const QVariant &v = values.at(i);
                const bool null = v.isNull();
                // The flag is what tells a Null from an empty text, since both get an empty string
                // in texts.
                row.nulls << null;
                if (null)
                    row.texts << QString();
                else if (i < cols.size() && cols.at(i).kind == ColumnKind::Number)
                    row.texts << numberText(v);
                else if (i < cols.size() && cols.at(i).kind == ColumnKind::Boolean)
                    row.texts << (v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False"));
                else
                    row.texts << v.toString();
            }
            // The caller's answer goes back to forEach; false means it wants no more rows.
            return take(row);
        });
    }

private:
    QString stored(const QString &table) const
    {
        // Both columns() and readRows() come through here, so an unknown table raises the same
        // error from either, before a statement is built.
        const QString found = db_->findTable(table);
        if (found.isEmpty())
            noSuchTable(db_->path(), table);
        return found;
    }

    std::shared_ptr<db::Database> db_;
};

} // namespace

QString pageUsedText(const PageUsed &used)
{
    // No code page name gives an empty text, not a label with a blank in it.
    if (used.name.isEmpty())
        return QString();
    // Indexed by the number of used.from, so the order here must follow that enum, and a new value
    // there needs an entry here.
    static const char *const from[] = {"파일에 적힌 값", "자동 판별", "기본값", "직접 선택"};
    return QStringLiteral("문자 코드: %1 (%2)").arg(used.name, QString::fromUtf8(from[int(used.from)]));
}

std::unique_ptr<Source> openSource(const QString &path, SourceKind kind, const reader::Control &control, TextPage page)
{
    // Checked before the kind, so a missing file is reported as not found rather than as
    // unreadable.
    requireFile(path);
    switch (kind) {
    case SourceKind::Access:
    // The content of the file, not the kind asked for, picks between the two readers.
    case SourceKind::MemberFile:
        // Our own files, and the older product's, which were Access files.
        if (db::Database::isDatabaseFile(path))
            return std::make_unique<OwnFileSource>(path);
        if (db::Database::isJetFile(path))
            return openInReader(path, kind, control);
        // This throws and does not return, so control cannot run on into the dBase case.
        notReadable(path);
    case SourceKind::Dbase:
    case SourceKind::FoxPro:
        // The text page is handed on for these two kinds only; the other readers are not given it.
        return openInReader(path, kind, control, page);
    case SourceKind::Paradox:
        return openInReader(path, kind, control);
    case SourceKind::Excel:
        // A sheet is read whole once and kept, as its table's columns are known only from its cells.
        return sheetSource(sheet::readSheet(path, 0, -1, control), tableNameOf(path), path);
    case SourceKind::Lotus:
        return openLotus(path, control);
    }
    notReadable(path);
}

} // namespace importsrc
