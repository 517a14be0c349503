#pragma once
// Print-table rows in the member table's field order for renderer tests: the field names, and a row with the
// fields given by name, every other field Null.
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

const QStringList &memberFieldNames();
QVariantList memberRow(const QVariantMap &fields);
