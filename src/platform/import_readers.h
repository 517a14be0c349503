#pragma once
// The readers behind importsrc::openSource, one file each, and what they share: the file name in every message.
#include "platform/app_error.h"
#include "platform/import_source.h"
#include "platform/spreadsheet_reader.h"

namespace importsrc {

// Each opens the file it is given (already known to exist) and throws AppError naming the file when it is damaged
// or not of its kind.
std::unique_ptr<Source> openAccess(const QString &path);
std::unique_ptr<Source> openDbf(const QString &path, TextPage page = TextPage::Auto);
std::unique_ptr<Source> openParadox(const QString &path);
std::unique_ptr<Source> openSheet(const QString &path);
// LibreOffice converts the file here, under its own deadline; the workbook it writes is read by the reader.
std::unique_ptr<Source> openLotus(const QString &path, const reader::Control &control);
// A file of the kind read by the reader process, which tells its tables and columns at once.
std::unique_ptr<Source> openInReader(const QString &path, SourceKind kind, const reader::Control &control,
                                     TextPage page = TextPage::Auto);

// A sheet read whole as a one-table source named `table`; `path` names the file in messages.
std::unique_ptr<Source> sheetSource(sheet::Sheet sheet, const QString &table, const QString &path);

// "<file>: <why>", thrown as AppError(number) with the readers' source name.
[[noreturn]] void failOn(const QString &path, const QString &why, int number = AppError::DatabaseDamaged);

// The message for a file a reader cannot make sense of: damaged, cut short, or of another kind.
[[noreturn]] void damagedFile(const QString &path, const QString &kindName);

// The file beside `path` with the same name and another extension, in any case (FoxPro writes MEMBER.FPT); empty
// when there is none.
QString fileBeside(const QString &path, const QString &extension);

// Throws AppError(NoSuchTable) naming the file and the table.
[[noreturn]] void noSuchTable(const QString &path, const QString &table);

// For the one-table kinds: throws noSuchTable unless `table` is `name` (in any case).
void requireTable(const QString &path, const QString &name, const QString &table);

// A decimal written with all its places ("3.5000", "12.50") in plain decimal: "3.5", "12".
QString plainDecimal(QString text);

// Throws AppError(FileNotFound) naming the file unless it is a file.
void requireFile(const QString &path);
// Throws AppError(NotOurFile): the file is of no kind a reader takes.
[[noreturn]] void notReadable(const QString &path);

// The first bytes of an Access (Jet or ACE) database file, and a file that begins with them.
bool isJetHead(const QByteArray &head);
bool isJetFile(const QString &path);

// The one-table kinds name their table after the file, without its extension.
QString tableNameOf(const QString &path);

// A kind with one table (dBASE, Paradox, a sheet): the table's name is checked here for all of them.
class OneTableSource : public Source {
public:
    QStringList tables() const final { return {table_}; }
    QList<Column> columns(const QString &table) final
    {
        requireTable(path_, table_, table);
        return columns_;
    }
    void readRows(const QString &table, const std::function<bool(const Row &)> &take) final
    {
        requireTable(path_, table_, table);
        readAll(take);
    }

protected:
    OneTableSource(QString path, QString table) : path_(std::move(path)), table_(std::move(table)) {}
    virtual void readAll(const std::function<bool(const Row &)> &take) = 0;
    // A row with a place for each column, to be filled again for every row read.
    Row rowOfColumns() const
    {
        Row row;
        row.texts.resize(columns_.size());
        row.nulls.fill(true, columns_.size());
        return row;
    }

    const QString path_;
    const QString table_;
    QList<Column> columns_;
};

} // namespace importsrc
