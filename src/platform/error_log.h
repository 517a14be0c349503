#pragma once
// The daily error log: Log/<yyyymmdd>.log under the program folder, one line per logged error, code page 949.
#include "platform/app_error.h"

#include <QDateTime>
#include <QString>

namespace errorlog {

// The program folder whose Log/ receives the lines; set by AppState when it learns its folders.
void setProgramFolder(const QString &folder);
QString programFolder();

// The line written for an error at a time (without the line end): its description followed by its detail in
// brackets, when it has one. Tabs and line breaks inside the fields become spaces so that one error stays one line
// of five fields.
QString formatLine(const QDateTime &when, const QString &source, const QString &procedure, const AppError &error);
// A line of the same layout that carries a text (a run's summary) in place of the error number and description.
QString formatTextLine(const QDateTime &when, const QString &source, const QString &procedure, const QString &text);

} // namespace errorlog

// Appends the error's line to today's log. Never throws; a line that cannot be written is lost silently.
void LogError(const QString &source, const QString &procedure, const AppError &error);
// Appends a line of text (a run's summary) to today's log in the same layout. Never throws.
void LogLine(const QString &source, const QString &procedure, const QString &text);
// A foreign exception caught at a procedure's edge, as the program's error (internal error 51): a Korean line, the
// exception's own words in the detail.
AppError toAppError(const std::exception &e);
