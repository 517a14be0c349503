#pragma once
// Print-table rows built in code: the member table's field names in order, and a row of them from the fields a test
// names (the rest Null).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace fixture {

const QStringList &memberFieldNames();
// A row in the member table's order; a name the table lacks is ignored.
QVariantList memberRow(const QVariantMap &fields);

} // namespace fixture
