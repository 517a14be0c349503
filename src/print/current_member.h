#pragma once
// The member a print run started on, as the member screen shows it: the option windows show its lines.
#include "members/record_display.h"

namespace db { class Database; }

namespace print {

// The member of that key read from 회원명부; an empty view when there is no file, no key or no such member.
// Throws AppError when the file cannot be read.
members::RecordValues memberView(db::Database *member, qint64 codeman);

} // namespace print
