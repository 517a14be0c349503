#pragma once
// The database layer in place of Jet/DAO: our files are SQLite databases reached through Qt Sql (QSQLITE).
//
// Use:
//   auto dbm = db::Database::open(path);                  // refuses files that are not ours (AppError)
//   dbm->execute("update [회원명부] set 성명 = ? where codeman = ?", {name, key});
//   db::Recordset rs = dbm->query("select * from [회원명부] where 성명 = ?", {name});
//   for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.text("성명"), rs.value(1) ...
//   { db::Transaction t(*dbm); ...; t.commit(); }         // rolled back when left without commit()
//
// SQL is SQLite's, with these additions for the statements the program has always written:
// - the Jet functions val, left, right, mid, len, instr, trim (VB semantics), "[name]" identifiers and
//   "delete * from"; another file's table is read through attach() (not Jet's "[path].[table]");
// - text columns compare case-insensitively (COLLATE NOCASE), as Jet does; the result of an expression such as
//   left(x, 1) compares exactly unless the statement adds COLLATE NOCASE.
// Every user or file value goes in as a bound parameter ("?"); identifiers built from data go through quoteId.
// An invalid QVariant or a null QString goes in as Null, QString("") as the empty text. Values come back as
// qlonglong, double, QString, QByteArray or Null (an invalid QVariant).
// Statements run on the Qt connection's own SQLite handle (QSqlDriver::handle()), prepared once and reused.
//
// Every failure throws AppError whose description is one Korean line naming the file and saying what to do; the
// engine's words, its result code and the statement go in the error's detail (for the error log only). By the
// engine's result: busy past the wait DatabaseInUse (kBusyMessage), a full disk DiskFull, a file or folder that
// cannot be written ReadOnlyDatabase, a damaged file DatabaseDamaged, a duplicate key 3022, anything else
// DatabaseError. Only one thread (the UI thread) uses a Database.
#include "platform/app_error.h"
#include "platform/db/file_check.h"
#include "platform/db/table_def.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace db {

// A write that found another copy of the program writing the file past the busy wait (5 s).
inline const QString kBusyMessage = QStringLiteral("다른 사용자가 회원 화일에 저장하는 중입니다. 잠시 후 다시 해 주십시오.");

// What kind of file ours is; written into the file when it is created and checked when it is opened.
inline constexpr const char *kMarkerTable = "_dongmun";

// A result read into memory: field names, rows, and a current row as DAO recordsets have. Positions are 0-based;
// a row's position is its bookmark. Values keep their SQL types; Null is an invalid QVariant (isNull()).
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList names, QList<FieldType> types, std::vector<QVariantList> rows);

    int fieldCount() const { return int(names_.size()); }
    QString fieldName(int position) const { return names_.value(position); }
    const QStringList &fieldNames() const { return names_; }
    // Declared type of a column (Text for an expression without one).
    FieldType fieldType(int position) const { return types_.value(position, FieldType::Text); }
    // Position of a field, compared case-insensitively; -1 when absent.
    int fieldIndex(const QString &name) const;

    int recordCount() const { return int(rows_.size()); }
    bool eof() const { return pos_ >= int(rows_.size()); }
    bool bof() const { return pos_ < 0 || rows_.empty(); }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = int(rows_.size()) - 1; }
    void moveNext() { if (pos_ < int(rows_.size())) ++pos_; }
    void movePrevious() { if (pos_ >= 0) --pos_; }
    int position() const { return pos_; }
    void move(int position) { pos_ = position; }   // bookmark

    // Values of the current row; AppError NoCurrentRecord at eof/bof, NoSuchField for an unknown name.
    QVariant value(int position) const;
    QVariant value(const QString &name) const;
    // The value as text: Null gives "".
    QString text(int position) const;
    QString text(const QString &name) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }

    // Any row, by position.
    const QVariantList &row(int position) const { return rows_.at(position); }
    const std::vector<QVariantList> &rows() const { return rows_; }

private:
    int column(const QString &name) const;
    void requireCurrent() const;
    QStringList names_;
    QList<FieldType> types_;
    std::vector<QVariantList> rows_;
    int pos_ = 0;
};

class Database {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens one of our files. Refuses a missing file, a Jet/Access file, a text file or any SQLite file without
    // our marker (AppError NotOurFile), with a Korean message naming the file; such a file is not changed. A file
    // busy with a writer past 5 s gives DatabaseInUse; one of ours that cannot be read, DatabaseDamaged. A crash
    // journal beside the file is rolled back first (also for a read-only open); after that, or when the lock file
    // shows the file was left unclosed, the whole file is checked (quick_check) before it is taken, through
    // runCheck when one is given (file_check.h); a file that is not whole gives DatabaseDamaged.
    // While open, the lock file beside it (<name>.ldb) holds this process. The password argument of the classic
    // call is not needed.
    static std::shared_ptr<Database> open(const QString &path, Mode mode = Mode::ReadWrite,
                                          const CheckRunner &runCheck = {});
    // Creates a new file of the given kind with the tables, then opens it. Fails when the file exists.
    static std::shared_ptr<Database> create(const QString &path, const QString &kind,
                                            const QList<TableDef> &tables = {});
    // The kind written when the file was made ("member", "temp", "scratch" ...); empty when it cannot be read.
    static QString kindOf(const QString &path);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void close();
    bool isOpen() const;
    QString path() const { return path_; }
    QString kind() const;
    // False when a write could not be saved: the connection was opened read-only, SQLite could open the file only
    // for reading (a read-only file or file system), or its folder, where the journal of a write is made, cannot
    // be written.
    bool writable() const;

    // Runs a statement with bound parameters ("?" in order); returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // The same for a statement whose first parameters are texts (a null QString goes in as Null, as in execute),
    // followed by `more`: rows of many texts, as imports write them, are bound without a QVariant or a copy each.
    int executeTexts(const QString &sql, const QStringList &texts, const QVariantList &more = {});
    // Runs several statements separated by ";" (no parameters): schema scripts.
    void executeScript(const QString &sql);
    // Reads the whole result into memory.
    Recordset query(const QString &sql, const QVariantList &params = {});
    // Reads row by row without keeping the rows; the callback returns false to stop. The callback may run other
    // statements, this one too.
    void forEach(const QString &sql, const QVariantList &params,
                 const std::function<bool(const QVariantList &row)> &visit);
    // The current row of a statement being stepped, read column by column straight from the statement (no row of
    // values is made): for readers of many thousands of rows. Valid only inside the visit.
    class RowView {
    public:
        bool isNull(int column) const;
        qint64 integer(int column) const;   // Null reads 0; text as SQLite reads a number from text
        QString text(int column) const;     // Null reads ""

    private:
        friend class Database;
        explicit RowView(sqlite3_stmt *st) : st_(st) {}
        sqlite3_stmt *st_;
    };
    // Steps through every row; the visit may run other statements.
    void forEachRow(const QString &sql, const QVariantList &params, const std::function<void(const RowView &)> &visit);
    // The first column of every row as a 64-bit integer, read straight from the statement (no row of values is
    // made): the keys of a list. A row whose first column is Null names no row and is left out; text is read as
    // SQLite reads a number from text.
    std::vector<qint64> loadKeys(const QString &sql, const QVariantList &params = {});
    // The keys of "select <key> <from>" in the order of the "Order By ..." clause, the same keys in the same order as
    // loadKeys of that statement. Where SQLite would sort every row itself (no index gives the order), the rows
    // are read unsorted and sorted here the way SQLite orders them, which is several times cheaper; clauses other
    // than column names and val() terms are left to SQLite.
    std::vector<qint64> loadSortedKeys(const QString &key, const QString &from, const QString &orderBy,
                                       const QVariantList &params = {});
    // The lines of SQLite's query plan of a statement ("SCAN 회원명부", "USE TEMP B-TREE FOR ORDER BY" ...).
    QStringList queryPlan(const QString &sql, const QVariantList &params = {});
    // The first column of the first row; Null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // The automatic number given to the last inserted row.
    qint64 lastInsertId();

    // Keyed look-up in place of a table-type recordset's Seek "=": the row of table whose index fields equal the
    // values, or nothing. The index is the program's index name ("PrimaryKey", "codeman") or a field name;
    // "PrimaryKey" without such an index is the table's automatic number.
    std::optional<QVariantList> seek(const QString &table, const QString &index, const QVariantList &values);
    // Adds a row from (field, value) pairs and returns the automatic number of the new row (0 when none).
    qint64 insert(const QString &table, const QList<QPair<QString, QVariant>> &values);
    // Adds a row giving every field by position (0..n-1 of the values); returns the automatic number.
    qint64 insertRow(const QString &table, const QVariantList &values);
    // The statement insert runs for these fields, one "?" each in their order: a loop that adds many rows runs it
    // with execute and builds it once.
    static QString insertStatement(const QString &table, const QStringList &fields);

    // Table names as stored (our own bookkeeping tables left out).
    QStringList tableNames();
    // The stored name of a table whose name equals `name` trimmed, ignoring case; empty when there is none.
    QString findTable(const QString &name);
    bool hasTable(const QString &name) { return !findTable(name).isEmpty(); }
    // Definition of a stored table (fields in order, types, sizes, indexes); AppError NoSuchTable when absent.
    TableDef tableDef(const QString &name);
    void createTable(const TableDef &table);
    void createIndex(const QString &table, const IndexDef &index);
    void dropTable(const QString &name);   // the exact stored name

    // Transactions nest (savepoints). Prefer the Transaction guard below. The outermost one takes the write lock at
    // once (BEGIN IMMEDIATE), waiting up to 5 s for another writer, on a connection that can write; a read-only one
    // reads in a plain transaction. A commit that fails undoes the whole transaction.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // Makes another of our files readable in this connection's statements as alias.table (refuses files that
    // are not ours). Not inside a transaction.
    void attach(const QString &path, const QString &alias);
    void detach(const QString &alias);

    // Copies the whole database into a new file at target (backupFile below).
    void backupTo(const QString &target);
    // Empty when PRAGMA quick_check finds the file whole; else what it found.
    QString quickCheck();

    // Copies the SQLite database at source into target with SQLite's online backup: safe while the file is open,
    // also in a transaction (the copy holds what is committed); a crash journal beside the source is rolled back
    // first; a file busy with a writer is waited for up to busyWaitMs. The copy is built under a temporary name,
    // must pass an integrity check, and only then replaces target. AppError (Korean text) when it cannot be made.
    static void backupFile(const QString &source, const QString &target, int busyWaitMs = 5000);
    // True when the file has a SQLite header (ours or not).
    static bool isDatabaseFile(const QString &path);
    // True when the file has an Access header (Jet or ACE): read it through platform/db/jet_export.h.
    static bool isJetFile(const QString &path);

    // The raw handles, for the layer's own helpers and benchmarks.
    sqlite3 *handle() const;
    QSqlDatabase connection() const { return db_; }

private:
    friend class SqlFunction;
    Database() = default;
    // A statement for one use: the one prepared for this text and kept, or one of its own while the kept one is
    // running (a forEach callback runs the same text again). Its end resets the kept one or finalizes its own.
    class Lease {
    public:
        Lease(Database &db, sqlite3_stmt *st, bool own) : db_(db), st_(st), own_(own) {}
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        sqlite3_stmt *get() const { return st_; }

    private:
        Database &db_;
        sqlite3_stmt *st_;
        bool own_;
    };
    Lease statement(const QString &sql);
    sqlite3_stmt *prepareNew(const QString &sql);          // one of its own, for the caller to finalize
    void bind(sqlite3_stmt *st, const QVariantList &params, const QString &sql);
    void startBinding(sqlite3_stmt *st, int count, const QString &sql);   // reset, and check the count
    void bindValue(sqlite3_stmt *st, int at, const QVariant &v);
    bool step(sqlite3_stmt *st, const QString &sql);      // true: a row; throws on an error
    int runToEnd(sqlite3_stmt *st, const QString &sql);   // steps a bound statement through; the rows it changed
    void clearStatements();   // a running statement is finalized when its lease ends
    void exec(const QString &sql);   // a statement without parameters, straight on the handle
    void schemaChanged();
    void requireOpen() const;
    [[noreturn]] void fail(const QString &what, const QString &detail, int number = 0) const;
    // A result code of the engine as the program's error (engineFailure): one Korean line, the engine's words and
    // the statement in its detail.
    [[noreturn]] void failEngine(int rc, const QString &words, const QString &sql);

    QString path_;
    QString connectionName_;
    QSqlDatabase db_;
    int depth_ = 0;
    bool locked_ = false;
    QHash<QString, sqlite3_stmt *> statements_;   // prepared once, reused: keyed loops stay cheap
    QSet<sqlite3_stmt *> running_;                // kept statements leased now
    QSet<sqlite3_stmt *> dropped_;                // leased when the cache was cleared: finalized at their end
    QHash<QString, TableDef> defs_;          // by lower-case table name
    std::optional<AppError> functionError_;  // what a SqlFunction threw inside the statement now failing
};

// Commits on commit(); rolls back when destroyed without it (also when an exception passes through).
class Transaction {
public:
    explicit Transaction(Database &db) : db_(db) { db_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &db_;
    bool done_ = false;
};

// A scalar SQL function of one connection, callable by name in its statements while the object lives: work that
// one statement then does over many rows in place of a statement per row. The body gets the arguments as the
// layer reads values (text, 64-bit integer, double, Null as an invalid QVariant) and returns one of those (a bool
// as 0 or 1); an exception from it fails the statement, which then throws AppError. Not made or ended while a
// statement of the connection is running.
class SqlFunction {
public:
    using Body = std::function<QVariant(const QVariantList &args)>;
    SqlFunction(Database &db, const QString &name, int argCount, Body body);
    ~SqlFunction();
    SqlFunction(const SqlFunction &) = delete;
    SqlFunction &operator=(const SqlFunction &) = delete;

private:
    static void call(sqlite3_context *context, int argc, sqlite3_value **argv);
    Database &db_;
    QByteArray name_;
    int argCount_;
    Body body_;
    QVariantList args_;   // reused from call to call
};

// Drops the table whose stored name equals `name` exactly (same case); a database without it is left alone.
void gSDropTable(Database &db, const QString &name);

// Rewrites the Jet spellings the program's statements use into SQLite's: left( and right( as function calls.
// Text inside quotes is left alone. Applied by every statement of Database.
QString jetToSqlite(const QString &sql);

} // namespace db
