#pragma once
// The schedule file (스케쥴/Plan60.mdb): its one table plan, made from this schema, never copied from a template.
// The window addresses the first six fields by position, as the book has always been laid out.
#include "platform/db/table_def.h"

#include <QString>
#include <memory>

namespace db { class Database; }

namespace books {

// The kind written into a schedule file when it is made.
inline constexpr const char *kPlanKind = "plan";

// plan: plandate, content, plantime, remark, done, datetime at 0..5; Serial_Plan (the row's key) last.
db::TableDef planTable();

// Creates a new schedule file (folders made as needed) and opens it. AppError when the file exists or cannot be
// made.
std::shared_ptr<db::Database> createPlanFile(const QString &path);

} // namespace books
