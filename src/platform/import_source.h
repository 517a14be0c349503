#pragma once
// Reading the tables of a database someone else made, for imports and merges: Access (.mdb, read-only through
// mdbtools), dBASE and FoxPro (.dbf with their memo files), Paradox (.db), Lotus (.wk1/.wk3/.wk4, converted to a
// workbook first), a workbook sheet, and our own member files. One interface for all of them: the tables, their
// columns by position with name and kind, and the rows as texts.
#include "platform/reader_control.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace importsrc {

enum class ColumnKind { Text, Memo, Number, Date, Boolean, Other };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int size = 0;   // declared size of a text column in bytes, 0 when the source declares none
};

// One row: the value of each column as text, in column order. Numbers are written in plain decimal ("12", "3.5"),
// dates as "yyyy-MM-dd" (with " HH:mm:ss" when they carry a time), booleans as "True"/"False"; a Null value is an
// empty text with its null flag set, so readers that must tell Null from "" can.
struct Row {
    QStringList texts;
    QList<bool> nulls;

    QString text(int column) const { return column >= 0 && column < texts.size() ? texts.at(column) : QString(); }
    bool isNull(int column) const { return column < 0 || column >= nulls.size() || nulls.at(column); }
};

// The code page a dBASE or FoxPro table's texts are read in: Auto follows the header's code-page byte and, when
// it names none (0), tells UTF-8 from code page 949 by the texts themselves; the others are the user's choice.
enum class TextPage { Auto, Cp949, Utf8 };

// The code page a source read its texts in, for the import window to say.
struct PageUsed {
    enum class From { Header, Guess, Default, Choice };
    QString name;   // "CP949", "UTF-8", "CP1252" ...; empty for a kind whose texts carry no code page of their own
    From from = From::Header;
    bool operator==(const PageUsed &) const = default;
};
// "문자 코드: UTF-8 (자동 판별)": the line the import window shows; empty when the source tells none.
QString pageUsedText(const PageUsed &used);

class Source {
public:
    virtual ~Source() = default;
    // The code page the texts were read in; a kind without one tells none.
    virtual PageUsed pageUsed() const { return {}; }
    // Values of the last walk of readRows that were longer than a value may be and were cut to its bound
    // (reader::kMaxValueChars).
    virtual int valuesCut() const { return 0; }
    // The user tables in the file's order (system tables such as Access's "MSys*" left out). A one-table kind
    // (dBASE, Paradox, a sheet) has one table, named after the file without its extension.
    virtual QStringList tables() const = 0;
    // Columns of a table, in order. Throws AppError (Korean message naming the file) for an unknown table.
    virtual QList<Column> columns(const QString &table) = 0;
    // Rows of a table in the file's order, handed one at a time; the walk stops when `take` returns false.
    // Throws AppError (Korean message naming the file) when the file turns out damaged part way.
    virtual void readRows(const QString &table, const std::function<bool(const Row &)> &take) = 0;
};

// The kinds of the main screen's outside-database menu.
enum class SourceKind { Access, Dbase, FoxPro, Lotus, Excel, Paradox, MemberFile };

// Opens a file of a kind. Which reader reads it is told by the file's first bytes where the kind allows (an
// Access entry also opens one of our own member files; an Excel entry reads .xls and .xlsx alike). Every file of
// another program is read by the reader process under `control`'s limits, and each walk of its rows is a read
// of its own; our own files are read here. Throws AppError with a Korean message naming the file when it is
// missing, damaged or not of the kind, and one naming the missing program when the kind needs one that is not
// installed; a read that the reader could not finish (a crash, a limit) fails with reader::failedReadMessage.
// `page` is how a dBASE or FoxPro table's texts are read; the other kinds ignore it.
std::unique_ptr<Source> openSource(const QString &path, SourceKind kind, const reader::Control &control = {},
                                   TextPage page = TextPage::Auto);

// The same read in this process, with no limits: what the reader process itself calls. A Lotus file, which needs
// LibreOffice, is not read here.
std::unique_ptr<Source> openSourceHere(const QString &path, SourceKind kind, TextPage page = TextPage::Auto);

// A source over tables held in memory, for callers that already have their rows and for tests.
struct MemoryTable {
    QString name;
    QList<Column> columns;
    QList<Row> rows;
};
std::unique_ptr<Source> memorySource(QList<MemoryTable> tables);

// A row of texts, none of them Null (the form a test or a caller with plain values writes).
Row textRow(const QStringList &texts);

} // namespace importsrc
