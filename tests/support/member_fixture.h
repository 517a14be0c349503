#pragma once
// Small member files for tests: members with chosen fields, every other text field "" (as the entry screen
// writes), and dues rows.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVariant>
#include <memory>

namespace db { class Database; }
struct AppState;

namespace fixture {

using Fields = QList<QPair<QString, QVariant>>;

// Adds a member: fields by name (a QVariant() value stores Null); returns its codeman.
qint64 addMember(db::Database &db, const Fields &fields = {});
// Adds a dues row.
void addDues(db::Database &db, qint64 member, int year, int month, qint64 amount, int paid, const QString &date);
// A member file at <program folder>데이타/Member.mdb, opened as the state's member file (DefDbName, gdbMember)
// with the account id "tester".
void startWithMemberFile(AppState &state);

} // namespace fixture
