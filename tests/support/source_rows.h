#pragma once
// What the import-source tests ask of a source: its rows gathered, and the message a step fails with.
#include "platform/import_source.h"

#include <functional>

namespace fixture {

// Every row of the table (the source's first table when none is named).
QList<importsrc::Row> sourceRows(importsrc::Source &source, const QString &table = QString());

// The description of the AppError the step throws; "(no failure)" when it throws none.
QString failureOf(const std::function<void()> &step);

} // namespace fixture
