#pragma once
// Filling the Null fields of one record, for rows that came from older or outside files: code that reads the
// fields as text or numbers then never meets a Null.
#include <QString>
#include <QVariant>

struct AppState;
namespace db { class Database; }

// For every Null field of the row of table whose keyField equals key: text and memo fields get "" (the one repair
// value of the program), yes/no and number fields 0, date fields day 0 ("1899-12-30"). All in one transaction
// with gbBusy set around it (and cleared on a failure too): a field that cannot be written leaves the row
// unchanged. Returns the number of fields filled. A missing row is AppError NoCurrentRecord.
int gsDelNull(AppState &state, db::Database &db, const QString &table, const QString &keyField, const QVariant &key);
