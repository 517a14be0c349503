/*
 * Writes one-sheet .xlsx files through libxlsxwriter in two ways. Workbook collects values,
 * formats, merges and column settings in maps and replays them to the library in save, while
 * StreamWorkbook hands cells over as they come. Both let the library write to a staged file and
 * finish in closeInto, which closes the workbook and then commits that file to the target path.
 * Library errors become AppErrors with a Korean cause. The free functions at the end refuse a path
 * with a lock file beside it, pick an unused dated name and open the saved result.
 */
#include "platform/workbook.h"

#include "platform/app_error.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

#include <cerrno>
#include <memory>

namespace xlsx {

// Bold and borders are joined with "or", so a patch can add them but not take them away. Alignment
// and number format replace the base's only when the patch sets them. A Center patch over a bold
// "#,##0" cell gives a bold, centred "#,##0" cell.
CellFormat CellFormat::over(const CellFormat &base) const
{
    CellFormat f = base;
    f.bold = base.bold || bold;
    f.borders = base.borders || borders;
    if (align != Align::Unset)
        f.align = align;
    if (!numberFormat.isEmpty())
        f.numberFormat = numberFormat;
    return f;
}

// Makes a blank cell when none is stored yet, which is how format reaches cells without a value.
// The keys sort by row and then column, so save walks the sheet row by row.
Workbook::Cell &Workbook::cell(int row, int column) { return cells_[{row, column}]; }

// Replaces the value only. A format laid on the cell earlier stays.
void Workbook::writeText(int row, int column, const QString &text) { cell(row, column).value = text; }

void Workbook::writeNumber(int row, int column, double value) { cell(row, column).value = value; }

void Workbook::format(const Range &range, const CellFormat &patch)
{
    // Both ends are included, and a range whose last row or column comes before its first touches
    // nothing. Patches build up in call order, so the later one wins on alignment and number
    // format.
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            Cell &target = cell(r, c);
            target.format = patch.over(target.format);
        }
}

// Only the range is noted here. Its first cell is looked up in save, so a value or format given
// after this call still counts.
void Workbook::merge(const Range &range) { merges_ << range; }

void Workbook::setColumnWidth(int column, double width) { widths_[column] = width; }

void Workbook::setColumnFormat(int column, const CellFormat &format) { columnFormats_[column] = format; }

namespace {

// A workbook given up midway is freed without being written: no half-filled file is left behind.
struct WorkbookDiscard {
    void operator()(lxw_workbook *wb) const { lxw_workbook_free(wb); }
};

// What went wrong, in Korean: the library's own texts are English. A failure to write the file takes its cause
// from errno, which the library's file calls leave set.
QString causeOf(lxw_error error, int fileError)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("메모리가 부족합니다");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    // A zero errno means no system cause was recorded, and the general code for an incomplete file
    // stands in for it.
    case LXW_ERROR_ZIP_BAD_ZIP_FILE: return safefile::causeText(fileError ? fileError : safefile::kIncomplete);
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("셀에 넣을 글자가 너무 깁니다");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return QStringLiteral("행이나 열이 시트의 범위를 넘습니다");
    default: return QStringLiteral("엑셀 파일을 만드는 중에 오류가 났습니다");
    }
}

AppError saveError(const QString &path, const QString &cause)
{
    return AppError(AppError::PermissionDenied,
                    QStringLiteral("엑셀 파일을 저장할 수 없습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), cause),
                    QStringLiteral("Workbook"));
}

AppError writeError(const QString &path, lxw_error error, int fileError = 0)
{
    return saveError(path, causeOf(error, fileError));
}

// The path only goes into the error text. A throw from here leaves the workbook to its owner, the
// unique_ptr in Workbook::save or the destructor of StreamWorkbook, which frees it unwritten.
void check(lxw_error error, const QString &path)
{
    if (error != LXW_NO_ERROR)
        throw writeError(path, error);
}

// A staged file that could not be made says why at once.
void checkStaged(const safefile::Staged &staged)
{
    if (staged.path().isEmpty())
        throw saveError(staged.target(), safefile::causeText(staged.result().error));
}

// Closes (and frees) the workbook, which writes it to the staged file, then puts that in place of the target once
// it is a whole archive.
void closeInto(lxw_workbook *wb, safefile::Staged &staged)
{
    // A successful call does not clear errno, so a value left from earlier work could be reported
    // as the cause of this failure.
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    // Copied at once, because later calls, such as those building the error text, may change
    // errno.
    const int fileError = errno;
    if (closed != LXW_NO_ERROR)
        throw writeError(staged.target(), closed, fileError);
    const safefile::Result done = staged.commit(safefile::isWholeZip);
    if (!done)
        throw saveError(staged.target(), safefile::causeText(done.error));
}

// One libxlsxwriter format per distinct CellFormat; null for the plain one.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook *wb) : wb_(wb) {}
    lxw_format *get(const CellFormat &f)
    {
        // Null tells the library to use its default format. Workbook::save also relies on it to
        // skip blank cells that have nothing to show.
        if (f == CellFormat())
            return nullptr;
        for (const auto &[known, made] : made_)
            if (known == f)
                return made;
        lxw_format *made = workbook_add_format(wb_);
        if (f.bold)
            format_set_bold(made);
        if (f.borders)
            format_set_border(made, LXW_BORDER_THIN);
        if (f.align == Align::Left)
            format_set_align(made, LXW_ALIGN_LEFT);
        else if (f.align == Align::Center)
            format_set_align(made, LXW_ALIGN_CENTER);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(made, f.numberFormat.toUtf8().constData());
        made_.push_back({f, made});
        return made;
    }

private:
    lxw_workbook *wb_;
    std::vector<std::pair<CellFormat, lxw_format *>> made_;
};

} // namespace

void Workbook::save(const QString &path) const
{
    safefile::Staged staged(path);
    checkStaged(staged);
    // The library is given the staged path, so the target is untouched while cells are written.
    // Until release() below, the unique_ptr frees the workbook when any step throws.
    std::unique_ptr<lxw_workbook, WorkbookDiscard> wb(workbook_new(QFile::encodeName(staged.path()).constData()));
    if (!wb)
        throw writeError(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet *sheet = workbook_add_worksheet(wb.get(), nullptr);
    if (!sheet)
        throw writeError(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    FormatCache formats(wb.get());

    // worksheet_set_column sets width and format together, and a second call for the same column
    // replaces both. A column with both is therefore handled in this one call. A column without a
    // stored format gets the plain one, which is null.
    for (auto it = widths_.begin(); it != widths_.end(); ++it)
        check(worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(),
                                   formats.get(columnFormats_.value(it.key()))),
              path);
    // What remains are columns with a format but no width of their own. They keep the default
    // width.
    for (auto it = columnFormats_.begin(); it != columnFormats_.end(); ++it)
        if (!widths_.contains(it.key()))
            check(worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), LXW_DEF_COL_WIDTH,
                                       formats.get(it.value())),
                  path);

    for (auto it = cells_.begin(); it != cells_.end(); ++it) {
        const auto row = lxw_row_t(it.key().first);
        const auto col = lxw_col_t(it.key().second);
        // In a spreadsheet a cell's own format replaces its column's instead of adding to it, so
        // the two are combined here. A bold cell in a "#,##0" column is written as bold "#,##0".
        lxw_format *format = formats.get(it->format.over(columnFormats_.value(it.key().second)));
        const QVariant &v = it->value;
        if (v.typeId() == QMetaType::Double)
            check(worksheet_write_number(sheet, row, col, v.toDouble(), format), path);
        else if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
            check(worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), format), path);
        else if (format)
            check(worksheet_write_blank(sheet, row, col, format), path);
    }

    // Merges come after the cells because worksheet_merge_range writes the whole range: the text
    // and format go to the first cell, and the others become blanks in that format. Values stored
    // in those other cells do not survive. The library refuses a range of a single cell, which
    // makes the save fail.
    for (const Range &m : merges_) {
        // value() gives a blank cell when none is stored, without adding one to the map.
        const Cell first = cells_.value({m.firstRow, m.firstColumn});
        lxw_format *format = formats.get(first.format);
        const auto row = lxw_row_t(m.firstRow);
        const auto col = lxw_col_t(m.firstColumn);
        const bool number = first.value.typeId() == QMetaType::Double;
        check(worksheet_merge_range(sheet, row, col, lxw_row_t(m.lastRow), lxw_col_t(m.lastColumn),
                                    number ? "" : first.value.toString().toUtf8().constData(), format),
              path);
        // The merge writes text; a number goes back into its first cell as a number.
        if (number)
            check(worksheet_write_number(sheet, row, col, first.value.toDouble(), format), path);
    }

    closeInto(wb.release(), staged);   // frees the workbook whether or not it was written
}

StreamWorkbook::StreamWorkbook(const QString &path, const QString &sheetName)
    : path_(path), staged_(std::make_unique<safefile::Staged>(path))
{
    checkStaged(*staged_);
    // Rows go to the file as they are finished, texts inline: little memory and no string table to build.
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row, which is why rows must be written in
    // ascending order.
    options.constant_memory = LXW_TRUE;
    wb_ = workbook_new_opt(QFile::encodeName(staged_->path()).constData(), &options);
    // A name the library refuses (too long, a character sheet names may not hold) leaves the default one.
    if (wb_ && !sheetName.isEmpty())
        sheet_ = workbook_add_worksheet(wb_, sheetName.toUtf8().constData());
    if (wb_ && !sheet_)
        sheet_ = workbook_add_worksheet(wb_, nullptr);
    // The destructor does not run when a constructor throws, so the workbook has to be freed here
    // by hand. The staged file is a finished member and is cleaned up by its own destructor.
    if (!sheet_) {
        if (wb_)
            lxw_workbook_free(wb_);
        throw writeError(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
}

StreamWorkbook::~StreamWorkbook()
{
    // Null after save has handed the workbook over, so it is freed only once.
    if (wb_)
        lxw_workbook_free(wb_);
}

void StreamWorkbook::writeText(int row, int column, const QString &text)
{
    if (!text.isEmpty())
        writeUtf8(row, column, text.toUtf8());
}

void StreamWorkbook::writeUtf8(int row, int column, const QByteArray &text)
{
    if (text.isEmpty())
        return;
    // textColumns_ reaches only to the highest marked column, and columns beyond it are plain. The
    // format is given with the cell because a cell written without one would not show its column's
    // "@" format.
    auto *f = column < textColumns_.size() && textColumns_.at(column) ? static_cast<lxw_format *>(formatOf(false))
                                                                       : nullptr;
    check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), text.constData(), f), path_);
}

// The heading carries the bold format even in a text column, in place of the "@" one.
void StreamWorkbook::writeHeading(int row, int column, const QString &text)
{
    if (text.isEmpty())
        return;
    check(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                 static_cast<lxw_format *>(formatOf(true))),
          path_);
}

void *StreamWorkbook::formatOf(bool bold)
{
    // A reference to the member itself, so the format made below is remembered and later calls
    // return it. The workbook owns it, and nothing here frees it.
    void *&slot = bold ? bold_ : text_;
    if (!slot) {
        lxw_format *f = workbook_add_format(wb_);
        if (bold)
            format_set_bold(f);
        else
            format_set_num_format(f, "@");
        slot = f;
    }
    return slot;
}

void StreamWorkbook::setTextColumn(int column, double width)
{
    // Grows the list just far enough, with the skipped columns unmarked. Marking column 3 first
    // gives four entries, of which only the last is true.
    if (textColumns_.size() <= column)
        textColumns_.resize(column + 1, false);
    textColumns_[column] = true;
    check(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width > 0 ? width : LXW_DEF_COL_WIDTH,
                               static_cast<lxw_format *>(formatOf(false))),
          path_);
}

void StreamWorkbook::setColumnWidth(int column, double width)
{
    check(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr), path_);
}

void StreamWorkbook::writeNumber(int row, int column, double value)
{
    check(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), value, nullptr), path_);
}

// The last call on this object. Afterwards the sheet and its formats are gone with the workbook,
// so no further cell may be written and save may not be called again.
void StreamWorkbook::save()
{
    lxw_workbook *wb = wb_;
    wb_ = nullptr;   // closing frees it, written or not
    closeInto(wb, *staged_);
}

// Only the presence of a lock file is tested, not its content, and the workbook itself need not
// exist. For a.xlsx the names looked for are .~lock.a.xlsx# and ~$a.xlsx.
bool heldOpen(const QString &path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    return QFileInfo::exists(folder.filePath(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#'))) ||
           QFileInfo::exists(folder.filePath(QStringLiteral("~$") + file.fileName()));
}

void saveWhole(const Workbook &book, const QString &path)
{
    if (heldOpen(path))
        throw AppError(AppError::PermissionDenied, QStringLiteral("다른 프로그램이 화일을 열고 있습니다."),
                       QStringLiteral("Workbook"));
    book.save(path);
}

QString datedUniquePath(const QString &folder, const QDateTime &when)
{
    const QString stem = QDir(folder).filePath(when.toString(QStringLiteral("yyyyMMddhhmmss")));
    QString path = stem + QStringLiteral(".xlsx");
    // The name is exact to the second, so two saves within one second need the suffix:
    // 20240105143000.xlsx is followed by 20240105143000_2.xlsx, then _3. The name is only found
    // free, not reserved.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1.xlsx").arg(n);
    return path;
}

QString newDatedPath(const QString &folder, const QDateTime &when)
{
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw AppError(AppError::PathNotFound,
                       QStringLiteral("엑셀 폴더를 만들 수 없습니다: %1").arg(QDir::toNativeSeparators(folder)));
    return datedUniquePath(folder, when);
}

DatedSave saveDatedAndOpen(const Workbook &book, const QString &folder, const QDateTime &when,
                           const desktop::UrlOpener &open)
{
    DatedSave out;
    out.path = newDatedPath(folder, when);
    // Throws when the file cannot be written, so a returned DatedSave stands for a file that was
    // saved, whether or not it was opened.
    saveWhole(book, out.path);
    // An empty opener is tested first, since calling it would throw. Without one, opened stays
    // false and the message is filled in just as when opening fails.
    out.opened = open && open(QUrl::fromLocalFile(out.path));
    if (!out.opened)
        out.message = QStringLiteral("엑셀 파일을 저장했지만 열 프로그램을 찾지 못했습니다.\n%1")
                          .arg(QDir::toNativeSeparators(out.path));
    return out;
}

} // namespace xlsx
