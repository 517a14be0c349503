#pragma once
// The frame the batch repairs of the main list share: gbBusy raised for the run and lowered on every way out, the
// member file required, one transaction for the whole file, a failure logged and rolled back. The work adds its
// counts and message to the outcome; the window shows the message and reloads the list.
#include "common/app_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Database; class Recordset; }

namespace addresses {

struct BatchOutcome {
    bool ok = false;      // true: the run went through (or had nothing to do); false: it failed and changed nothing
    bool refused = false; // the run did not start (the message says why)
    int changed = 0;      // members written
    int left = 0;         // members (or groups) looked at and deliberately left as they were
    QString message;      // what the window shows; empty: nothing to show
};

// A run with nothing to do: it succeeds and changes nothing.
inline BatchOutcome nothingToDo()
{
    BatchOutcome out;
    out.ok = true;
    return out;
}

// work(member file, outcome) runs inside the transaction; an AppError it throws rolls everything back, is logged
// under "Top" and procedure, and the outcome says failText and the error's description.
BatchOutcome runMemberBatch(AppState &state, const QString &procedure, const QString &failText,
                            const std::function<void(db::Database &, BatchOutcome &)> &work);

// The listed keys as one bound value for "codeman in (select value from json_each(?))".
QString keysJson(const QList<qint64> &keys);

// The fields at `positions` of the listed members, one statement for the whole list: each row holds codeman, then
// the fields in the order asked. Rows come in file order; a key not in the file has no row.
db::Recordset listedRows(db::Database &member, const QList<int> &positions, const QList<qint64> &keys,
                         QStringList *quotedNames = nullptr);

} // namespace addresses
