#include "platform/xlsx_fill.h"

#include "platform/app_error.h"
#include "platform/xlsx_parts.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace xlsx {

namespace {

const QString kSource = QStringLiteral("xlsx_fill");

[[noreturn]] void fail(int number, const QString &path, const QString &why)
{
    throw AppError(number, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why), kSource);
}

struct ZipDiscard {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipDiscard>;

struct CellRef {
    int row = 0;      // from 1
    int column = 0;   // from 1
};

// "D4" -> (4, 4); (0, 0) for a text that is no cell reference.
CellRef parseRef(const QString &ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z'))
        ++i;
    if (i == 0 || i == ref.size() || ref[i] == QLatin1Char('0'))
        return {};
    bool ok = false;
    const int row = QStringView(ref).mid(i).toInt(&ok);
    const int column = columnNumber(ref.left(i));
    return ok && row > 0 && column > 0 ? CellRef{row, column} : CellRef{};
}

QString attribute(QStringView startTag, const QString &name)
{
    const QString key = QLatin1Char(' ') + name + QStringLiteral("=\"");
    qsizetype at = startTag.indexOf(key);
    if (at < 0) {
        // Attributes may be set apart by other white space.
        const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
        return re.match(startTag).captured(1);
    }
    at += key.size();
    const qsizetype close = startTag.indexOf(QLatin1Char('"'), at);
    return close < 0 ? QString() : startTag.mid(at, close - at).toString();
}

// The filled sheet is built as UTF-8 bytes: the form's own rows and cells are turned into bytes once, the filled
// cells written straight as bytes, so that thousands of rows cost no UTF-16 text and no conversion of the whole.
struct Cell {
    int column = 0;
    QByteArray style;   // its s attribute, empty for none
    QByteArray xml;
};

struct Row {
    int row = 0;
    QByteArray startTag;   // "<row ...>", its spans hint dropped (filled cells may stand outside it)
    QByteArray style;      // the row's own format, which cells typed into it take; empty for none
    QList<Cell> cells;
};

// The style of each column that has one (<cols><col min max style>), from 1.
QMap<int, QByteArray> columnStyles(const QString &sheet)
{
    static const QRegularExpression colRe(QStringLiteral("<col\\b[^>]*>"));
    QMap<int, QByteArray> styles;
    const qsizetype end = sheet.indexOf(QLatin1String("<sheetData"));
    for (auto it = colRe.globalMatch(QStringView(sheet).left(end < 0 ? sheet.size() : end)); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const QString style = attribute(tag, QStringLiteral("style"));
        const int min = attribute(tag, QStringLiteral("min")).toInt();
        const int max = qMin(attribute(tag, QStringLiteral("max")).toInt(), 16384);
        if (!style.isEmpty() && style != QLatin1String("0"))
            for (int c = qMax(min, 1); c <= max; ++c)
                styles.insert(c, style.toUtf8());
    }
    return styles;
}

// A whole number as CellValue::text() writes it (QString::number's shortest form), without making a QString: the
// plain digits whenever they are no longer than the exponent form, which holds for at most four trailing zeros.
// False for every other number.
bool appendWholeNumber(QByteArray &out, double value)
{
    if (!(std::fabs(value) < 9007199254740992.0) || value != std::trunc(value) || value == 0)
        return false;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, qint64(value)).ptr;
    int zeros = 0;
    for (const char *d = end - 1; d >= digits && *d == '0'; --d)
        ++zeros;
    if (zeros > 4)
        return false;
    out.append(digits, end - digits);
    return true;
}

// The text with &, <, > and " written as entities, as QString::toHtmlEscaped has them.
void appendEscaped(QByteArray &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    for (const char ch : bytes) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
}

// The cell at column letters + row number.
void appendCell(QByteArray &out, QByteArrayView column, QByteArrayView row, const QByteArray &style,
                const CellValue &value)
{
    out += "<c r=\"";
    out += column;
    out += row;
    out += '"';
    if (!style.isEmpty()) {
        out += " s=\"";
        out += style;
        out += '"';
    }
    if (value.isNumber()) {
        out += "><v>";
        if (!appendWholeNumber(out, value.value()))
            out += value.text().toUtf8();
        out += "</v></c>";
    } else if (value.text().isEmpty()) {
        out += "/>";
    } else {
        const QString &text = value.text();
        // Blanks at either end are kept only when the text says so.
        const bool blanks = text.front().isSpace() || text.back().isSpace();
        out += blanks ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
        appendEscaped(out, text);
        out += "</t></is></c>";
    }
}

// A formula cell without its stored result: the result was counted over the template's values, and without one an
// office program counts the formula anew when it opens the file, whatever its setting for recalculating on load.
// Any other cell as it stands.
QString withoutStoredResult(QString cellXml)
{
    static const QRegularExpression storedResult(QStringLiteral("<v>[^<]*</v>|<v/>"));
    if (cellXml.contains(QLatin1String("<f")))
        cellXml.remove(storedResult);
    return cellXml;
}

QList<Row> parseRows(const QString &sheetData, int clearFromRow)
{
    static const QRegularExpression rowRe(QStringLiteral("<row\\b([^>]*?)(/>|>(.*?)</row>)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellRe(QStringLiteral("<c\\b([^>]*?)(/>|>.*?</c>)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression spans(QStringLiteral("\\sspans=\"[^\"]*\""));
    QList<Row> rows;
    int lastRow = 0;
    for (auto it = rowRe.globalMatch(sheetData); it.hasNext();) {
        const auto m = it.next();
        Row row;
        QString attrs = m.captured(1);
        attrs.remove(spans);
        QString startTag = QStringLiteral("<row") + attrs + QLatin1Char('>');
        // Rows and cells may leave out their reference (each then follows the one before); every one written back
        // names it, so that filled cells standing between them cannot shift them.
        const QString r = attribute(startTag, QStringLiteral("r"));
        row.row = r.isEmpty() ? lastRow + 1 : r.toInt();
        if (r.isEmpty())
            startTag.insert(4, QStringLiteral(" r=\"%1\"").arg(row.row));
        if (attribute(startTag, QStringLiteral("customFormat")) == QLatin1String("1"))
            row.style = attribute(startTag, QStringLiteral("s")).toUtf8();
        row.startTag = startTag.toUtf8();
        lastRow = row.row;
        const bool clear = clearFromRow > 0 && row.row >= clearFromRow;
        int lastColumn = 0;
        for (auto ci = cellRe.globalMatch(m.captured(3)); ci.hasNext();) {
            const auto cm = ci.next();
            const QString ref = attribute(cm.captured(1), QStringLiteral("r"));
            const int column = ref.isEmpty() ? lastColumn + 1 : parseRef(ref).column;
            lastColumn = column;
            const QByteArray style = attribute(cm.captured(1), QStringLiteral("s")).toUtf8();
            if (clear) {
                if (style.isEmpty())
                    continue;
                QByteArray xml;
                appendCell(xml, columnName(column).toUtf8(), QByteArray::number(row.row), style, CellValue());
                row.cells << Cell{column, style, xml};
                continue;
            }
            QString xml = cm.captured(0);
            if (ref.isEmpty())
                xml.insert(2, QStringLiteral(" r=\"%1%2\"").arg(columnName(column)).arg(row.row));
            row.cells << Cell{column, style, withoutStoredResult(xml).toUtf8()};
        }
        rows << row;
    }
    return rows;
}

struct Filler {
    QMap<int, QByteArray> columnStyles;
    QVector<QByteArray> names;   // column names by number, made once

    const QByteArray &name(int column)
    {
        if (column >= names.size()) {
            const qsizetype from = names.size();
            names.resize(column + 1);
            for (qsizetype c = from; c <= column; ++c)
                names[c] = columnName(int(c)).toUtf8();
        }
        return names[column];
    }

    // The row's cells with the entries [first, last) of that row laid in, in column order.
    void appendRow(QByteArray &out, const Row &row, const CellEntry *first, const CellEntry *last)
    {
        out += row.startTag;
        char digits[12];
        const QByteArrayView number(digits, std::to_chars(digits, digits + sizeof digits, row.row).ptr);
        const QByteArray none;
        auto cell = row.cells.begin();
        for (; first != last; ++first) {
            for (; cell != row.cells.end() && cell->column < first->column; ++cell)
                out += cell->xml;
            const QByteArray *style = &none;
            if (cell != row.cells.end() && cell->column == first->column) {
                style = &cell->style;
                ++cell;
            } else if (!row.style.isEmpty()) {
                style = &row.style;
            } else if (!columnStyles.isEmpty()) {
                if (const auto it = columnStyles.constFind(first->column); it != columnStyles.cend())
                    style = &*it;
            }
            appendCell(out, name(first->column), number, *style, first->value);
        }
        for (; cell != row.cells.end(); ++cell)
            out += cell->xml;
        out += "</row>";
    }
};

// The rows of <sheetData> with the entries laid in, appended to out.
void fillSheetData(QByteArray &out, const QString &sheetData, const QVector<CellEntry> &entries,
                   const QString &sheet, int clearFromRow)
{
    const QList<Row> rows = parseRows(sheetData, clearFromRow);
    Filler filler{columnStyles(sheet), {}};
    auto row = rows.begin();
    const CellEntry *entry = entries.constData();
    const CellEntry *const end = entry + entries.size();
    while (row != rows.end() || entry != end) {
        if (entry == end || (row != rows.end() && row->row < entry->row)) {
            filler.appendRow(out, *row++, nullptr, nullptr);
            continue;
        }
        const CellEntry *last = entry;
        while (last != end && last->row == entry->row)
            ++last;
        if (row != rows.end() && row->row == entry->row) {
            filler.appendRow(out, *row++, entry, last);
        } else {
            const Row fresh{entry->row, "<row r=\"" + QByteArray::number(entry->row) + "\">", {}, {}};
            filler.appendRow(out, fresh, entry, last);
        }
        entry = last;
    }
}

QByteArray fillSheetXml(const QByteArray &xml, const QVector<CellEntry> &entries, int clearFromRow,
                        const QString &path)
{
    const QString sheet = QString::fromUtf8(xml);
    static const QRegularExpression dataRe(QStringLiteral("<sheetData\\s*/>|<sheetData\\b[^>]*>(.*?)</sheetData>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = dataRe.match(sheet);
    if (!m.hasMatch())
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일의 시트를 찾을 수 없습니다."));
    const QByteArray head = QStringView(sheet).left(m.capturedStart()).toUtf8();
    const QByteArray tail = QStringView(sheet).mid(m.capturedEnd()).toUtf8();
    QByteArray out;
    // About 48 bytes a filled cell; a little more spared keeps the buffer from being moved on the way.
    out.reserve(xml.size() + entries.size() * 64 + 64);
    out += head;
    out += "<sheetData>";
    fillSheetData(out, m.captured(1), entries, sheet, clearFromRow);
    out += "</sheetData>";
    out += tail;
    return out;
}

// A sheet the fill does not write, without the stored results of its formulas: they may count over the filled
// cells (a summary sheet of the user's form), and a result left there is shown as it stands by a program that
// trusts it. Unchanged when it holds no formula result.
QByteArray withoutFormulaResults(const QByteArray &sheet)
{
    if (!sheet.contains("<f"))
        return sheet;
    static const QRegularExpression cellRe(QStringLiteral("<c\\b[^>]*?>(?:(?!</c>).)*?<f\\b.*?</c>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString xml = QString::fromUtf8(sheet);
    QString out;
    out.reserve(xml.size());
    qsizetype from = 0;
    for (auto it = cellRe.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(xml).mid(from, m.capturedStart() - from);
        out += withoutStoredResult(m.captured(0));
        from = m.capturedEnd();
    }
    out += QStringView(xml).mid(from);
    return out.toUtf8();
}

// The workbook told to recalculate every formula when it is opened: the values they show were counted over the
// template's cells, not the ones written now.
QByteArray recalculatedOnLoad(const QByteArray &workbook)
{
    QString xml = QString::fromUtf8(workbook);
    static const QRegularExpression calcPr(QStringLiteral("<calcPr\\b[^>]*?(/?)>"));
    static const QRegularExpression fullCalc(QStringLiteral("\\sfullCalcOnLoad=\"[^\"]*\""));
    if (const auto m = calcPr.match(xml); m.hasMatch()) {
        QString tag = m.captured(0);
        tag.remove(fullCalc);
        tag.insert(7, QStringLiteral(" fullCalcOnLoad=\"1\""));
        return xml.replace(m.capturedStart(), m.capturedLength(), tag).toUtf8();
    }
    // calcPr follows sheets and whatever of functionGroups, externalReferences and definedNames the file has.
    qsizetype at = -1;
    for (const char *close : {"</sheets>", "</functionGroups>", "</externalReferences>", "</definedNames>"})
        if (const qsizetype i = xml.indexOf(QLatin1String(close)); i >= 0)
            at = qMax(at, i + qsizetype(qstrlen(close)));
    if (at < 0)
        return workbook;
    return xml.insert(at, QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/>")).toUtf8();
}

int activeTab(const QByteArray &workbook)
{
    static const QRegularExpression view(QStringLiteral("<workbookView\\b[^>]*\\sactiveTab=\"([0-9]+)\""));
    return view.match(QString::fromUtf8(workbook)).captured(1).toInt();
}

// How a part is kept in the archive.
enum class Packing { Deflated, Stored };

// Puts the bytes in place of the part; they must outlive zip_close, which reads them then.
void replacePart(zip_t *z, const QString &part, const QByteArray &bytes, const QString &path,
                 Packing packing = Packing::Deflated)
{
    zip_source_t *src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    const zip_int64_t index = zip_name_locate(z, part.toUtf8().constData(), ZIP_FL_NOCASE);
    if (!src || index < 0 || zip_file_replace(z, zip_uint64_t(index), src, ZIP_FL_ENC_UTF_8) != 0) {
        if (src)
            zip_source_free(src);
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 고칠 수 없습니다."));
    }
    // A filled sheet of thousands of rows is stored as it stands: deflating it took most of the fill's time (the
    // level asked for made no difference here), and a stored part is a plain zip entry that Excel and LibreOffice
    // read like any other. The small parts stay deflated.
    if (packing == Packing::Stored)
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
}

// The calculation chain lists the formula cells in the order they were last counted; once a formula is gone or
// moved it names cells that hold none, and Excel then offers to repair the file. It is only a hint: without it
// Excel counts the formulas afresh. It goes, with its content type and the workbook's link to it.
QByteArray withoutPartEntry(const QByteArray &xml, const QString &elementPattern)
{
    QString text = QString::fromUtf8(xml);
    const QRegularExpression entry(elementPattern);
    if (!entry.match(text).hasMatch())
        return xml;
    return text.remove(entry).toUtf8();
}

void dropCalcChain(zip_t *z, const QString &path, std::vector<QByteArray> &kept)
{
    const zip_int64_t chain = zip_name_locate(z, "xl/calcChain.xml", ZIP_FL_NOCASE);
    if (chain < 0)
        return;
    if (zip_delete(z, zip_uint64_t(chain)) != 0)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 고칠 수 없습니다."));
    const struct {
        QString part, pattern;
    } entries[] = {
        {QStringLiteral("[Content_Types].xml"),
         QStringLiteral("<Override\\b[^>]*PartName=\"/xl/calcChain\\.xml\"[^>]*/>")},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         QStringLiteral("<Relationship\\b[^>]*Target=\"(/xl/)?calcChain\\.xml\"[^>]*/>")},
    };
    for (const auto &e : entries) {
        const QByteArray before = readPart(z, e.part, path);
        if (before.isEmpty())
            continue;
        kept.push_back(withoutPartEntry(before, e.pattern));
        if (kept.back() != before)
            replacePart(z, e.part, kept.back(), path);
    }
}

} // namespace

CellValue CellValue::number(double value)
{
    CellValue v;
    v.value_ = value;
    v.isNumber_ = true;
    return v;
}

CellValue CellValue::typed(const QString &text)
{
    static const QRegularExpression numeric(QStringLiteral("^[+-]?([0-9]{1,3}(,[0-9]{3})+|[0-9]+)(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!numeric.match(t).hasMatch())
        return CellValue(text);
    return number(QString(t).remove(QLatin1Char(',')).toDouble());
}

QString CellValue::text() const
{
    return isNumber_ ? QString::number(value_, 'g', QLocale::FloatingPointShortest) : text_;
}

void fillFirstSheet(const QString &path, const Cells &cells)
{
    QVector<CellEntry> entries;
    entries.reserve(cells.size());
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const CellRef ref = parseRef(it.key());
        if (ref.row == 0)
            fail(AppError::InvalidArgument, path, QStringLiteral("셀 이름이 잘못되었습니다: ") + it.key());
        entries << CellEntry{ref.row, ref.column, it.value()};
    }
    fillSheet(path, std::move(entries));
}

void fillSheet(const QString &path, QVector<CellEntry> cells, const FillTarget &target)
{
    for (const CellEntry &e : cells)
        if (e.row < 1 || e.column < 1 || e.column > 16384 || e.row > 1048576)
            fail(AppError::InvalidArgument, path, QStringLiteral("셀 이름이 잘못되었습니다: %1행 %2열").arg(e.row).arg(e.column));
    // Rows in order, each row's cells in order; of two values for one cell the later stands. Cells built in order
    // (a sheet of many rows) are neither moved nor copied.
    const auto before = [](const CellEntry &a, const CellEntry &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(std::as_const(cells).begin(), std::as_const(cells).end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
    const auto same = [](const CellEntry &a, const CellEntry &b) { return a.row == b.row && a.column == b.column; };
    if (std::adjacent_find(std::as_const(cells).begin(), std::as_const(cells).end(), same) != std::as_const(cells).end()) {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < cells.size(); ++i)
            if (kept > 0 && same(cells[kept - 1], cells[i]))
                cells[kept - 1] = std::move(cells[i]);
            else if (kept++ != i)
                cells[kept - 1] = std::move(cells[i]);
        cells.resize(kept);
    }
    const QVector<CellEntry> &entries = cells;

    int error = 0;
    Zip z(zip_open(QFile::encodeName(path).constData(), 0, &error));
    if (!z)
        fail(error == ZIP_ER_NOENT ? AppError::FileNotFound : AppError::InvalidArgument, path,
             QStringLiteral("엑셀 화일(.xlsx)을 열 수 없습니다."));
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QByteArray workbook = readPart(z.get(), workbookPart, path);
    const QStringList sheets = sheetParts(z.get(), path);
    const int wanted = target.activeSheet ? activeTab(workbook) : 0;
    const QString part = sheets.isEmpty()                 ? QStringLiteral("xl/worksheets/sheet1.xml")
                         : wanted < int(sheets.size()) ? sheets.at(wanted)
                                                          : sheets.first();
    const QByteArray sheet = readPart(z.get(), part, path);
    if (sheet.isEmpty())
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일의 시트를 찾을 수 없습니다."));
    const QByteArray filled = fillSheetXml(sheet, entries, target.clearFromRow, path);
    replacePart(z.get(), part, filled, path, Packing::Stored);
    // The other sheets' formulas may count over the cells just written: their results go too.
    std::vector<QByteArray> others;   // read by zip_close
    others.reserve(sheets.size());
    for (const QString &other : sheets) {
        if (other == part)
            continue;
        const QByteArray before = readPart(z.get(), other, path);
        others.push_back(withoutFormulaResults(before));
        if (others.back() != before)
            replacePart(z.get(), other, others.back(), path);
    }
    const QByteArray recalculated = workbook.isEmpty() ? QByteArray() : recalculatedOnLoad(workbook);
    if (!recalculated.isEmpty() && recalculated != workbook)
        replacePart(z.get(), workbookPart, recalculated, path);
    std::vector<QByteArray> edited;   // the edited parts, read by zip_close
    edited.reserve(2);
    dropCalcChain(z.get(), path, edited);
    if (zip_close(z.get()) != 0)
        fail(AppError::PermissionDenied, path,
             QStringLiteral("엑셀 화일을 저장할 수 없습니다 (%1).").arg(QString::fromUtf8(zip_strerror(z.get()))));
    z.release();
}

} // namespace xlsx
