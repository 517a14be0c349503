#pragma once
// Print-table rows built in code: the member table's field names in order, and a row of them from the fields a test
// names (the rest Null); and a print table of a generated member file.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

struct AppState;

namespace fixture {

const QStringList &memberFieldNames();
// A row in the member table's order; a name the table lacks is ignored.
QVariantList memberRow(const QVariantMap &fields);

// A generated member file of `members` members with six-digit zips (so that barcodes print), signed in as "look",
// the list sorted by `sort`, and its print table of every member but the first `leftOut`. Every member's key in the
// list's order; empty when the print table could not be built.
QList<qint64> printGeneratedMembers(AppState &state, int members, const QString &sort, int leftOut = 0);

} // namespace fixture
