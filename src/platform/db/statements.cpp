// Running statements: each text prepared once on the connection's own SQLite handle and kept (a small cache),
// values bound in the files' encoding, rows read straight from the statement.
#include "platform/db/database.h"

#include "platform/app_error.h"
#include "platform/db/column_types.h"

#include <sqlite3.h>

#include <QDate>
#include <QStringEncoder>

namespace db {
using namespace detail;

namespace {

// When this many texts are kept, the next new one empties the whole cache first; nothing tracks
// which was used least.
constexpr int kStatementCacheSize = 128;

} // namespace

// Translates and compiles one text, and leaves ownership of the result to the caller. The cache
// plays no part here: its key is the untranslated text, so a hit also saves the jetToSqlite pass.
sqlite3_stmt *Database::prepareNew(const QString &sql)
{
    requireOpen();
    const QString text = jetToSqlite(sql);
    sqlite3_stmt *st = nullptr;
    // The length is in bytes, two for each UTF-16 unit. An empty text or a bare comment compiles
    // to no statement while SQLite still answers SQLITE_OK, so a null `st` counts as failure too,
    // and is reported as SQLITE_MISUSE because the connection holds no error of its own.
    if (sqlite3_prepare16_v2(handle(), text.utf16(), int(text.size() * 2), &st, nullptr) != SQLITE_OK || !st) {
        const int rc = sqlite3_extended_errcode(handle());
        const QString words = QString::fromUtf8(sqlite3_errmsg(handle()));
        sqlite3_finalize(st);
        failEngine(rc == SQLITE_OK ? SQLITE_MISUSE : rc, words, sql);
    }
    return st;
}

// Hands out a statement that nobody else is stepping: the kept one when idle, a private one when
// the kept one is busy, or a new one that joins the cache. The Lease must outlive every use of the
// pointer.
Database::Lease Database::statement(const QString &sql)
{
    if (auto it = statements_.constFind(sql); it != statements_.constEnd()) {
        // A visitor of forEach or forEachRow may run the same text again while the outer loop is
        // still reading. Sharing the handle would reset the outer loop's place, so the inner call
        // gets a statement of its own, finalized when its Lease ends.
        if (!running_.contains(it.value())) {
            running_.insert(it.value());
            return Lease(*this, it.value(), false);
        }
        return Lease(*this, prepareNew(sql), true);
    }
    if (statements_.size() >= kStatementCacheSize)
        clearStatements();
    // Prepared before anything is recorded, so a text that fails to compile leaves neither a cache
    // entry nor a running mark.
    sqlite3_stmt *st = prepareNew(sql);
    statements_.insert(sql, st);
    running_.insert(st);
    return Lease(*this, st, false);
}

// Gives the statement back on return and on an exception alike. A private one is finalized, a kept
// one goes back to idle, and one that clearStatements dropped in the meantime is finalized here,
// as the last holder.
Database::Lease::~Lease()
{
    if (own_) {
        sqlite3_finalize(st_);
        return;
    }
    sqlite3_reset(st_);   // holds no lock and no table while it waits
    db_.running_.remove(st_);
    if (db_.dropped_.remove(st_))
        sqlite3_finalize(st_);
}

// Empties the cache without pulling a statement from under its user: a running one moves to
// `dropped_` and lives until its Lease ends. The same text asked for meanwhile is prepared afresh.
void Database::clearStatements()
{
    for (sqlite3_stmt *st : std::as_const(statements_)) {
        if (running_.contains(st))
            dropped_.insert(st);
        else
            sqlite3_finalize(st);
    }
    statements_.clear();
}

// SQLite refuses to bind to a statement that has been stepped and not reset, and a reset alone
// keeps the old values, including pointers into a buffer executeTexts has since freed. Hence both
// calls come before any binding. The message gives the count received, then the count the
// statement wants.
void Database::startBinding(sqlite3_stmt *st, int count, const QString &sql)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (sqlite3_bind_parameter_count(st) != count)
        fail(QStringLiteral("매개변수의 개수가 맞지 않습니다"),
             QStringLiteral("%1 / %2 - ").arg(count).arg(sqlite3_bind_parameter_count(st)) + sql);
}

void Database::bind(sqlite3_stmt *st, const QVariantList &params, const QString &sql)
{
    startBinding(st, int(params.size()), sql);
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
}

void Database::bindValue(sqlite3_stmt *st, int at, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(st, at);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(st, at, v.toLongLong());
        break;
    // SQLite integers are signed: a value above 9223372036854775807 keeps its 64 bits and reads
    // back negative.
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(st, at, sqlite3_int64(v.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, at, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, needed because `b` ends with this
        // case.
        sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    // An invalid date is stored as Null, a valid one as text such as 2024-03-05, which sorts in
    // date order.
    case QMetaType::QDate:
        v.toDate().isValid() ? (void)sqlite3_bind_text(st, at, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                                       SQLITE_TRANSIENT)
                             : (void)sqlite3_bind_null(st, at);
        break;
    default: {
        // A null QString becomes Null and an empty one becomes '', and columnValue keeps the same
        // distinction on reading. A type that has no text form gives a null QString, so it is
        // stored as Null as well.
        const QString text = v.toString();
        if (text.isNull()) {
            sqlite3_bind_null(st, at);
        } else {
            // Bound in the files' own encoding: SQLite's own conversion of UTF-16 costs more than Qt's.
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    }
}

// True means a row is ready to read, false that the statement has finished; an error leaves
// through failEngine.
bool Database::step(sqlite3_stmt *st, const QString &sql)
{
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Code and message belong to the connection and later calls may replace them, so both are
    // taken before the reset.
    const int extended = sqlite3_extended_errcode(handle());
    const QString words = QString::fromUtf8(sqlite3_errmsg(handle()));
    sqlite3_reset(st);
    failEngine(extended, words, sql);
}

// Runs the text as it stands, without translation, cache or parameters; it may hold several
// statements separated by semicolons.
void Database::exec(const QString &sql)
{
    requireOpen();
    char *msg = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // SQLite allocates `msg`, so it is copied and freed before failEngine leaves the function.
        const QString words = msg ? QString::fromUtf8(msg) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(msg);
        failEngine(sqlite3_extended_errcode(handle()), words, sql);
    }
}

void Database::schemaChanged()
{
    defs_.clear();
    // A kept statement may hold the plan of the old schema (an explained plan is not prepared again by itself).
    clearStatements();
}

namespace {

// Goes by the type of the stored value, not the column's declared type, so one column can give
// different QVariant types from row to row. Null gives an invalid QVariant.
QVariant columnValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        // The text is fetched before its length, so that the length counts the UTF-8 form.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        return n == 0 ? QVariant(QString(QLatin1String(""))) : QVariant(QString::fromUtf8(p, n));
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}

// Whether a statement changes the schema (create, drop, alter, attach, detach), by its first word: every execute
// asks, so no pattern matching.
bool changesSchema(const QString &sql)
{
    // For "  create table t" i stops at 2 and j at 8, leaving "create". The underscore counts as
    // part of a word, so "drop_old" is not taken for "drop".
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
        ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const char16_t *w : {u"create", u"drop", u"alter", u"attach", u"detach"})
        if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int Database::runToEnd(sqlite3_stmt *st, const QString &sql)
{
    while (step(st, sql)) {
    }
    // Only insert, update and delete set this count; after other statements it is still that of an
    // earlier one. It is read before schemaChanged can run anything else on the connection.
    const int changed = sqlite3_changes(handle());
    if (changesSchema(sql)) {
        // The statement is still marked running, so schemaChanged only moves it to `dropped_`, and
        // the caller's Lease finalizes it.
        sqlite3_reset(st);
        schemaChanged();
    }
    return changed;
}

int Database::execute(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    return runToEnd(st, sql);
}

// Parameters are numbered through both lists: with three texts, the first value of `more` is
// parameter 4.
int Database::executeTexts(const QString &sql, const QStringList &texts, const QVariantList &more)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    startBinding(st, int(texts.size() + more.size()), sql);
    // Every text is written into one buffer that lives until the statement has run, so SQLite may keep pointers
    // into it (SQLITE_STATIC) instead of copying each value; the next use of the statement binds afresh.
    qsizetype most = 0;
    for (const QString &t : texts)
        most += t.size() * 3;   // UTF-8 needs at most three bytes for a UTF-16 unit
    // Sized once for the worst case, since growing would move the bytes already bound. "abc" and
    // "가나" reserve 9 + 6 = 15 bytes and use 3 + 6 = 9.
    QByteArray buffer(most, Qt::Uninitialized);
    // Stateless, so half a surrogate pair at the end of one text does not carry over into the
    // next.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char *out = buffer.data();
    for (int i = 0; i < texts.size(); ++i) {
        const QString &t = texts.at(i);
        if (t.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else {
            char *start = out;
            out = utf8.appendToBuffer(out, t);
            // SQLite binds a null pointer as Null, so an empty text points at a literal instead of
            // relying on the buffer's address.
            sqlite3_bind_text(st, i + 1, t.isEmpty() ? "" : start, int(out - start), SQLITE_STATIC);
        }
    }
    for (int i = 0; i < more.size(); ++i)
        bindValue(st, int(texts.size()) + i + 1, more.at(i));
    return runToEnd(st, sql);
}

// A script can change the schema in any of its statements, so the first word is not asked and the
// caches always go.
void Database::executeScript(const QString &sql)
{
    exec(jetToSqlite(sql));
    schemaChanged();
}

// Reads the whole result into memory, so the Recordset no longer depends on the statement.
Recordset Database::query(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    const int n = sqlite3_column_count(st);
    QStringList names;
    QList<FieldType> types;
    for (int i = 0; i < n; ++i) {
        const auto *name = static_cast<const char16_t *>(sqlite3_column_name16(st, i));
        names << QString::fromUtf16(name);
        // Only a plain table column has a declared type. An expression starts as Text and stays so
        // when no row comes.
        const char *decl = sqlite3_column_decltype(st, i);
        types << (decl ? parseColumn(names.back(), QString::fromUtf8(decl), qstrcmp(decl, "INTEGER") == 0).type
                       : FieldType::Text);
    }
    std::vector<QVariantList> rows;
    bool first = true;
    while (step(st, sql)) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << columnValue(st, i);
        // The first row decides for the whole result: count(*) gives Long, while an expression
        // whose first value is Null stays Text even if numbers follow.
        if (first) {
            // An expression has no declared type: it takes the type of its first value.
            for (int i = 0; i < n; ++i)
                if (!sqlite3_column_decltype(st, i))
                    types[i] = row[i].typeId() == QMetaType::LongLong ? FieldType::Long
                               : row[i].typeId() == QMetaType::Double ? FieldType::Double
                                                                      : FieldType::Text;
            first = false;
        }
        rows.push_back(std::move(row));
    }
    return Recordset(std::move(names), std::move(types), std::move(rows));
}

// Stops when `visit` returns false; the Lease then resets the half-read statement. The same list
// is refilled for each row, so a visitor must copy what it wants to keep.
void Database::forEach(const QString &sql, const QVariantList &params,
                       const std::function<bool(const QVariantList &)> &visit)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    const int n = sqlite3_column_count(st);
    QVariantList row;
    while (step(st, sql)) {
        row.clear();
        for (int i = 0; i < n; ++i)
            row << columnValue(st, i);
        if (!visit(row))
            break;
    }
}

// Ask this before text() or integer() on the same column: once SQLite has converted a value, its
// reported type is no longer defined.
bool Database::RowView::isNull(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }

// Null reads as 0, so only isNull tells the two apart.
qint64 Database::RowView::integer(int column) const { return sqlite3_column_int64(st_, column); }

QString Database::RowView::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(st_, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(st_, column)) : QString();
}

// Builds no list per row: the one RowView reads whatever row the statement stands on, so it is
// good only during the call. Unlike forEach, the visitor cannot end the loop by its return value.
void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const RowView &)> &visit)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    const RowView row(st);
    while (step(st, sql))
        visit(row);
}

// Null keys are skipped, so 3, Null, 7 gives two entries and positions need not match the rows.
std::vector<qint64> Database::loadKeys(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    std::vector<qint64> keys;
    while (step(st, sql))
        if (sqlite3_column_type(st, 0) != SQLITE_NULL)
            keys.push_back(sqlite3_column_int64(st, 0));
    return keys;
}

// No row and a Null value both give an invalid QVariant. Further rows are left unread.
QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, params, sql);
    return step(st, sql) ? columnValue(st, 0) : QVariant();
}

// The value belongs to the connection, not to a table: read it before another insert runs.
qint64 Database::lastInsertId()
{
    requireOpen();
    return sqlite3_last_insert_rowid(handle());
}

// Finds one row by equality on an index's fields. The name is tried as a stored index, then as the
// automatic number's primary key, then as a list of field names. A Null among the values matches
// nothing, since `= NULL` is never true in SQL.
std::optional<QVariantList> Database::seek(const QString &table, const QString &index, const QVariantList &values)
{
    const TableDef def = tableDef(table);
    QStringList fields;
    for (const IndexDef &ix : def.indexes)
        if (ix.name.compare(index, Qt::CaseInsensitive) == 0)
            fields = ix.fields;
    // A table whose key is its automatic number has that as its primary key without a stored index.
    if (fields.isEmpty() && index.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0)
        for (const FieldDef &f : def.fields)
            if (f.type == FieldType::AutoNumber)
                fields = QStringList{f.name};
    // "code, name" splits into "code" and " name"; the blank is trimmed when the condition is
    // built.
    if (fields.isEmpty())
        fields = index.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fields.size() != values.size())
        fail(QStringLiteral("색인 '%1'의 값 개수가 맞지 않습니다").arg(index), table);
    QStringList where;
    for (const QString &f : fields)
        where << quoteId(f.trimmed()) + QStringLiteral(" = ?");
    // Both parts go in through one arg call, so a "%1" inside a name is not replaced. Values stay
    // parameters, so repeated seeks on the same fields share one kept statement.
    const QString sql = QStringLiteral("select * from %1 where %2 limit 1").arg(quoteId(def.name), where.join(QStringLiteral(" and ")));
    const Lease lease = statement(sql);
    sqlite3_stmt *st = lease.get();
    bind(st, values, sql);
    std::optional<QVariantList> found;
    if (step(st, sql)) {
        QVariantList row;
        const int n = sqlite3_column_count(st);
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << columnValue(st, i);
        found = std::move(row);
    }
    return found;
}
} // namespace db
