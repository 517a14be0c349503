#pragma once
// Table definitions as data: what the program used to build with DAO TableDefs, written here as plain values
// and turned into SQLite DDL by Database::createTable. The column's declared type carries the Jet type and size,
// so a definition read back from any of our files (Database::tableDef) gives the same values again.
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// Field types, with the classic DAO type numbers (code that repairs Null fields tests 10 and 12).
enum class FieldType : int {
    Boolean = 1,
    Integer = 3,      // 16-bit
    Long = 4,         // 32-bit, stored as a 64-bit integer
    Currency = 5,     // money: 64-bit integer of won
    Double = 7,
    Date = 8,         // stored as text "yyyy-MM-dd" (readers accept "yyyy.MM.dd")
    Text = 10,        // Text(size)
    Memo = 12,
    AutoNumber = 104, // a Long filled by the table's automatic numbering (DAO: Long with dbAutoIncrField)
};

// The DAO type number of a field type (AutoNumber reports 4, a Long, as DAO does).
int daoType(FieldType type);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                  // characters, for Text; 0 elsewhere
    bool allowZeroLength = true;   // false: an empty text is refused
    bool required = false;         // NOT NULL

    static FieldDef text(const QString &name, int size, bool allowZeroLength = true);
    static FieldDef memo(const QString &name, bool allowZeroLength = true);
    static FieldDef longInt(const QString &name);
    static FieldDef integer(const QString &name);
    static FieldDef currency(const QString &name);
    static FieldDef dbl(const QString &name);
    static FieldDef date(const QString &name);
    static FieldDef boolean(const QString &name);
    static FieldDef autoNumber(const QString &name);
};

struct IndexDef {
    QString name;          // the program's name ("PrimaryKey", "codeman", "idx"); unique per table only
    QStringList fields;
    bool unique = false;
    bool primary = false;  // a primary index is unique and refuses Null
    bool ignoreNulls = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    // Position of a field, names compared case-insensitively; -1 when absent.
    int fieldIndex(const QString &field) const;
    const FieldDef &field(int position) const { return fields.at(position); }
    int fieldCount() const { return int(fields.size()); }
    QStringList fieldNames() const;
};

// A table definition whose columns are copies of another's: memo fields stay memo, every other field becomes
// Text(textSize), every field allowing zero length, no index (the print, duplicate and selection tables).
TableDef textCopyOf(const QString &name, const QList<FieldDef> &fields, int textSize = 55);

// Quotes an identifier for SQL ("a""b"). A name holding a control character is refused (AppError).
QString quoteId(const QString &name);
// Whether quoteId refuses the name: it holds a control character (NUL, tab, line break, DEL ...).
bool holdsControlCharacter(const QString &name);

} // namespace db
