#pragma once
// The caption table 항목이름 of a member file: one row of 35 text fields, 항목0..항목33 the captions of the screen
// positions and 항목34 "가", which the table is read in order of.
#include "members/field_captions.h"

namespace db { class Database; }

namespace members {

// The table is created (without a row) by data::ensureCaptionTable when a member file lacks it.

// DefLabel's read: the stored captions. A table without a row is given one with `defaults` and "가", and those
// captions are returned. A Null caption reads as the empty text. Throws AppError when the table cannot be read.
Captions readCaptions(db::Database &member, const Captions &defaults = defaultCaptions());

// The captions windows other than the main screen show (print options, preview): the open file's, else the
// defaults; a table that cannot be read is logged under `source` and `procedure` and gives the defaults too.
Captions captionsOrDefaults(db::Database *member, const QString &source, const QString &procedure);

// The caption window's save: refuses (AppError with the Korean message, nothing written) a caption that does
// not fit its field; otherwise stores all 34 captions in the row. Throws AppError when the table has no row.
void saveCaptions(db::Database &member, const Captions &captions);

} // namespace members
