/*
 * Every answer about a sheet's extent comes from one walk over its stored cells, which hands each
 * cell that counts to a small callback. The row list and the last column are gathered that way,
 * and the heading check and the preview start from the row list. Nothing is kept between calls, so
 * each call walks the cells again, and the sheet is only read.
 */
#include "transfer/sheet_extent.h"

#include "platform/xlsx_fill.h"
#include "transfer/field_mapping.h"

#include <algorithm>

namespace transfer {

namespace {

// The cells of the columns that take part that hold more than blanks, row by row (the cells are kept in row
// order), within the first rowLimit rows (all when negative).
template <typename Take> void eachFilledCell(const sheet::Sheet &sheet, Take take, int rowLimit = -1)
{
    for (const sheet::Cell &cell : sheet.cells) {
        const int row = cell.row, column = cell.column;
        // Stopping here relies on the row order: once one cell reaches the limit, all later ones
        // do too.
        if (rowLimit >= 0 && row >= rowLimit)
            break;
        if (row >= 0 && column >= 0 && column < kMaxSourceColumns && !sheet.textOf(cell).trimmed().isEmpty())
            take(row, column);
    }
}

QString oneLine(QString text)
{
    // Each character is replaced by itself, so a CR LF pair leaves two blanks.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Words rosters head their columns with beside the program's own captions.
const char *const kHeadingWords[] = {
    "이름", "성명", "성함", "회원명", "핸드폰", "휴대폰", "휴대전화", "전화", "전화번호", "연락처", "자택전화", "직장전화",
    "주소", "집주소", "자택주소", "직장주소", "회사주소", "상세주소", "우편번호", "이메일", "메일", "생년월일", "생일",
    "비고", "메모", "회사", "회사명", "직장", "직장명", "직위", "직책", "부서", "기수", "학번", "번호", "성별", "구분",
};

// A heading as it is compared: blanks, brackets, dashes and dots left out.
QString headingKey(const QString &text)
{
    // "[성 명]" becomes "성명". Letter case is kept, so "E-Mail" and "e-mail" stay different.
    QString out;
    for (QChar c : text)
        if (!c.isSpace() && !QStringLiteral("()[]-_.·:/").contains(c))
            out += c;
    return out;
}

bool namesAField(const QString &text, const QStringList &captions)
{
    const QString key = headingKey(text);
    // A text such as "---" reduces to nothing and would otherwise equal a caption that also
    // reduces to nothing.
    if (key.isEmpty())
        return false;
    for (const QString &caption : captions)
        if (!caption.isEmpty() && headingKey(caption) == key)
            return true;
    // These words are compared as they stand, so an entry with a blank or a dropped character in
    // it could never match.
    for (const char *word : kHeadingWords)
        if (key == QString::fromUtf8(word))
            return true;
    return false;
}

// A value that is a number, a date, or digits written with dashes, dots, slashes or brackets.
bool numberLike(const sheet::Sheet &sheet, const sheet::Cell &cell)
{
    if (cell.value.typeId() == QMetaType::Double)
        return true;
    const QString text = sheet.textOf(cell).trimmed();
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringLiteral("-./() +").contains(c))
            return false;
    }
    // Without a digit the text fails: "02-123" passes, while "-" alone or an empty text does not.
    return digit;
}

} // namespace

bool looksLikeHeadingRow(const sheet::Sheet &sheet, const FieldMapping &mapping, const QStringList &captions)
{
    const QList<int> rows = sheetDataRows(sheet);
    if (rows.isEmpty())
        return false;
    const sheet::RowCells first = sheet.rowCells(rows.first());
    for (int column = 0; column < kMaxSourceColumns; ++column) {
        if (mapping.choice(column) == kNotChosen)
            continue;
        const sheet::Cell *head = sheet.find(rows.first(), column);
        // A cell stored as a number is data, so it can't speak for a heading.
        if (!head || head->value.typeId() == QMetaType::Double)
            continue;
        const QString text = first.text(column).trimmed();
        if (text.isEmpty())
            continue;
        if (namesAField(text, captions))
            return true;
        // A first row that is already data, such as "010-1234", must not pass for a heading over
        // similar values.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        // The rows below, up to ten that hold this column: all number-like.
        int seen = 0, numbers = 0;
        // Rows without a cell in this column don't use up the ten. A cell that is found but blank
        // counts as seen and not as a number, which rules the column out.
        for (qsizetype i = 1; i < rows.size() && seen < 10; ++i)
            if (const sheet::Cell *below = sheet.find(rows.at(i), column)) {
                ++seen;
                numbers += numberLike(sheet, *below) ? 1 : 0;
            }
        // Without the test on seen, a column with nothing below would pass as 0 == 0.
        if (seen > 0 && numbers == seen)
            return true;
    }
    return false;
}

QString headingQuestion()
{
    return QStringLiteral("첫 줄은 제목 줄로 보입니다. 건너뛸까요?");
}

QList<int> sheetDataRows(const sheet::Sheet &sheet, int rowLimit)
{
    QList<int> rows;
    eachFilledCell(
        sheet,
        [&](int row, int) {
            // Cells arrive in row order, so comparing with the last entry is enough to list a row
            // once: cells in rows 0, 0, 2 give 0, 2.
            if (rows.isEmpty() || rows.last() != row)
                rows << row;
        },
        rowLimit);
    return rows;
}

int sheetLastColumn(const sheet::Sheet &sheet)
{
    // A sheet filled only in its first column also gives 0, so this result alone doesn't show that
    // a sheet is empty.
    int last = 0;
    eachFilledCell(sheet, [&](int, int column) { last = qMax(last, column); });
    return last;
}

QString sheetCountText(int rows)
{
    return QString::number(rows) + QStringLiteral("건");
}

QList<QStringList> sheetPreview(const sheet::Sheet &sheet, int lastColumn, int maxRows)
{
    const QList<int> data = sheetDataRows(sheet);
    // Row indexes start at 0, hence the + 1: data in rows 0 and 4 shows five rows, the empty ones
    // between included, so preview positions match sheet rows.
    const int shown = data.isEmpty() ? 0 : qMin(data.last() + 1, maxRows);
    QList<QStringList> rows;
    for (int r = 0; r < shown; ++r) {
        QStringList cells;
        for (int c = 0; c <= lastColumn; ++c)
            cells << oneLine(sheet.text(r, c));
        rows << cells;
    }
    return rows;
}

QStringList sheetColumnLetters(int lastColumn)
{
    QStringList letters;
    // columnName counts from 1, so column 0 gives "A" and 26 gives "AA".
    for (int c = 0; c <= lastColumn; ++c)
        letters << xlsx::columnName(c + 1);
    return letters;
}

} // namespace transfer
