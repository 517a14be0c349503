// The connection to one of our files: its state and errors, transactions, attached files, and results read into
// memory (Recordset).
#include "platform/db/database.h"

#include "platform/app_error.h"
#include "platform/db/engine_failure.h"
#include "platform/db/lock_file.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QSqlDriver>

#include <unistd.h>

namespace db {
using namespace detail;

namespace {

constexpr int kItemNotFound = 3265;   // the classic "item not found in this collection"

} // namespace

// ---------------------------------------------------------------------------------------------- Recordset

Recordset::Recordset(QStringList names, QList<FieldType> types, std::vector<QVariantList> rows)
    : names_(std::move(names)), types_(std::move(types)), rows_(std::move(rows))
{
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::column(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw AppError(kItemNotFound, QStringLiteral("필드 '%1'을(를) 찾을 수 없습니다.").arg(name),
                       QStringLiteral("db"));
    return c;
}

void Recordset::requireCurrent() const
{
    if (pos_ < 0 || pos_ >= int(rows_.size()))
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("현재 레코드가 없습니다."), QStringLiteral("db"));
}

QVariant Recordset::value(int position) const
{
    requireCurrent();
    if (position < 0 || position >= names_.size())
        throw AppError(kItemNotFound, QStringLiteral("필드 위치 %1이(가) 없습니다.").arg(position),
                       QStringLiteral("db"));
    return rows_[pos_].at(position);
}

QVariant Recordset::value(const QString &name) const { return value(column(name)); }

QString Recordset::text(int position) const
{
    const QVariant v = value(position);
    return v.isNull() ? QString() : v.toString();
}

QString Recordset::text(const QString &name) const { return text(column(name)); }

// ---------------------------------------------------------------------------------------------- Database
Database::~Database() { close(); }

void Database::close()
{
    clearStatements();
    defs_.clear();
    if (db_.isValid()) {
        if (db_.isOpen() && depth_ > 0) {
            sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            depth_ = 0;
        }
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    if (locked_) {
        releaseLock(path_);
        locked_ = false;
    }
}

bool Database::isOpen() const { return db_.isValid() && db_.isOpen(); }

bool Database::writable() const
{
    if (!isOpen() || sqlite3_db_readonly(handle(), "main") != 0)
        return false;
    return ::access(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), W_OK) == 0;
}

QString Database::kind() const { return kindOf(path_); }

void Database::requireOpen() const
{
    if (!isOpen())
        throw AppError(AppError::DatabaseError,
                       QStringLiteral("'%1' 데이타베이스가 닫혀 있습니다.").arg(fileLabel(path_)), QStringLiteral("db"));
}

sqlite3 *Database::handle() const
{
    const QVariant v = db_.driver() ? db_.driver()->handle() : QVariant();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

void Database::fail(const QString &what, const QString &detail, int number) const
{
    throw AppError(number ? number : int(AppError::DatabaseError),
                   QStringLiteral("%1 (%2)").arg(what, fileLabel(path_)), QStringLiteral("db"), detail);
}

void Database::failEngine(int rc, const QString &words, const QString &sql)
{
    // A function of the program's own that failed inside the statement has said what is wrong itself.
    if (functionError_) {
        const AppError e = *functionError_;
        functionError_.reset();
        throw e;
    }
    throw engineFailure(path_, rc, words, sql, isOpen() ? sqlite3_system_errno(handle()) : 0);
}
void Database::attach(const QString &path, const QString &alias)
{
    Database::open(path, Mode::ReadOnly)->close();   // the same refusal as opening it
    execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteId(alias)), {QFileInfo(path).absoluteFilePath()});
}

void Database::detach(const QString &alias)
{
    clearStatements();   // a statement prepared against the attached file must not keep it
    execute(QStringLiteral("DETACH DATABASE %1").arg(quoteId(alias)));
}

void Database::begin()
{
    if (depth_ == 0) {
        requireOpen();
        // A transaction takes the write lock at its start, so that SQLite's busy wait applies while another copy
        // writes: a transaction that read first and then wrote would be refused at once. A connection that cannot
        // write (opened read-only, or a file SQLite could only open for reading) reads in a plain transaction; its
        // first write says why it cannot.
        exec(sqlite3_db_readonly(handle(), "main") == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } else {
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    }
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 0)
        fail(QStringLiteral("트랜잭션이 시작되지 않았습니다"), QString());
    const int level = depth_ - 1;
    if (sqlite3_get_autocommit(handle())) {
        // The engine has already undone the whole transaction (a full disk or an I/O error in one of its
        // statements): nothing of it is written, and the caller must not take it for saved.
        depth_ = 0;
        schemaChanged();
        fail(QStringLiteral("저장하는 중에 오류가 나서 아무것도 저장하지 않았습니다"), QString());
    }
    if (level > 0) {
        exec(QStringLiteral("RELEASE sp%1").arg(level));
        --depth_;
        return;
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A commit that cannot finish (readers past the busy wait, a full disk) leaves nothing half-written: the
        // whole transaction is undone.
        if (!sqlite3_get_autocommit(handle()))
            sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        depth_ = 0;
        schemaChanged();
        throw;
    }
    depth_ = 0;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    const int level = depth_ - 1;
    --depth_;
    if (!isOpen() || sqlite3_get_autocommit(handle())) {
        // The engine undid the whole transaction itself after a failed statement.
        depth_ = 0;
        schemaChanged();
        return;
    }
    if (level == 0)
        exec(QStringLiteral("ROLLBACK"));
    else
        exec(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(level));
    schemaChanged();
}
Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.commit();
    done_ = true;
}
} // namespace db
