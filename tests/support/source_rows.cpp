/*
 * Collects an import source's rows into a list and turns a step's AppError into its description;
 * an exception of another type passes on to the caller.
 */
#include "support/source_rows.h"

#include "platform/app_error.h"

namespace fixture {

QList<importsrc::Row> sourceRows(importsrc::Source &source, const QString &table)
{
    QList<importsrc::Row> rows;
    source.readRows(table.isEmpty() ? source.tables().value(0) : table, [&](const importsrc::Row &r) {
        rows << r;
        return true;
    });
    return rows;
}

QString failureOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const AppError &e) {
        return e.description;
    }
    return QStringLiteral("(no failure)");
}

} // namespace fixture
