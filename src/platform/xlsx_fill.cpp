#include "platform/xlsx_fill.h"

#include "platform/app_error.h"
#include "platform/xlsx_parts.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <memory>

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

CellRef parseRef(const QString &ref)
{
    static const QRegularExpression form(QStringLiteral("^([A-Z]+)([1-9][0-9]*)$"));
    const auto m = form.match(ref);
    return m.hasMatch() ? CellRef{m.captured(2).toInt(), columnNumber(m.captured(1))} : CellRef{};
}

QString attribute(const QString &startTag, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    return re.match(startTag).captured(1);
}

struct Cell {
    int column = 0;
    QString xml;
};

struct Row {
    int row = 0;
    QString startTag;   // "<row ...>", its spans hint dropped (filled cells may stand outside it)
    QList<Cell> cells;
};

QString textCell(const QString &ref, const QString &style, const QString &text)
{
    const QString s = style.isEmpty() ? QString() : QStringLiteral(" s=\"%1\"").arg(style);
    if (text.isEmpty())
        return QStringLiteral("<c r=\"%1\"%2/>").arg(ref, s);
    return QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
        .arg(ref, s, text.toHtmlEscaped());
}

QList<Row> parseRows(const QString &sheetData)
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
        row.startTag = QStringLiteral("<row") + attrs + QLatin1Char('>');
        // Rows and cells may leave out their reference (each then follows the one before); every one written back
        // names it, so that filled cells standing between them cannot shift them.
        const QString r = attribute(row.startTag, QStringLiteral("r"));
        row.row = r.isEmpty() ? lastRow + 1 : r.toInt();
        if (r.isEmpty())
            row.startTag.insert(4, QStringLiteral(" r=\"%1\"").arg(row.row));
        lastRow = row.row;
        int lastColumn = 0;
        for (auto ci = cellRe.globalMatch(m.captured(3)); ci.hasNext();) {
            const auto cm = ci.next();
            const QString ref = attribute(cm.captured(1), QStringLiteral("r"));
            const int column = ref.isEmpty() ? lastColumn + 1 : parseRef(ref).column;
            lastColumn = column;
            QString xml = cm.captured(0);
            if (ref.isEmpty())
                xml.insert(2, QStringLiteral(" r=\"%1%2\"").arg(columnName(column)).arg(row.row));
            row.cells << Cell{column, xml};
        }
        rows << row;
    }
    return rows;
}

QString fillSheetData(const QString &sheetData, const TextCells &texts, const QString &path)
{
    QList<Row> rows = parseRows(sheetData);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const CellRef ref = parseRef(it.key());
        if (ref.row == 0 || ref.column == 0)
            fail(AppError::InvalidArgument, path, QStringLiteral("셀 이름이 잘못되었습니다: ") + it.key());
        auto row = std::lower_bound(rows.begin(), rows.end(), ref.row,
                                    [](const Row &r, int n) { return r.row < n; });
        if (row == rows.end() || row->row != ref.row)
            row = rows.insert(row, Row{ref.row, QStringLiteral("<row r=\"%1\">").arg(ref.row), {}});
        auto cell = std::lower_bound(row->cells.begin(), row->cells.end(), ref.column,
                                     [](const Cell &c, int n) { return c.column < n; });
        if (cell != row->cells.end() && cell->column == ref.column) {
            static const QRegularExpression startTag(QStringLiteral("^<c\\b[^>]*"));
            cell->xml = textCell(it.key(), attribute(startTag.match(cell->xml).captured(0), QStringLiteral("s")),
                                 it.value());
        } else {
            row->cells.insert(cell, Cell{ref.column, textCell(it.key(), QString(), it.value())});
        }
    }
    QString out;
    for (const Row &row : rows) {
        out += row.startTag;
        for (const Cell &cell : row.cells)
            out += cell.xml;
        out += QStringLiteral("</row>");
    }
    return out;
}

QByteArray fillSheet(const QByteArray &xml, const TextCells &texts, const QString &path)
{
    const QString sheet = QString::fromUtf8(xml);
    static const QRegularExpression dataRe(QStringLiteral("<sheetData\\s*/>|<sheetData\\b[^>]*>(.*?)</sheetData>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = dataRe.match(sheet);
    if (!m.hasMatch())
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일의 첫 시트를 찾을 수 없습니다."));
    const QString filled = QStringLiteral("<sheetData>") + fillSheetData(m.captured(1), texts, path) +
                           QStringLiteral("</sheetData>");
    return (sheet.left(m.capturedStart()) + filled + sheet.mid(m.capturedEnd())).toUtf8();
}

} // namespace

int columnNumber(const QString &letters)
{
    int n = 0;
    for (QChar ch : letters) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z') || n > 1000)
            return 0;
        n = n * 26 + (ch.unicode() - 'A' + 1);
    }
    return n;
}

QString columnName(int number)
{
    QString name;
    for (; number > 0; number = (number - 1) / 26)
        name.prepend(QChar('A' + (number - 1) % 26));
    return name;
}

void fillFirstSheet(const QString &path, const TextCells &cells)
{
    int error = 0;
    Zip z(zip_open(QFile::encodeName(path).constData(), 0, &error));
    if (!z)
        fail(error == ZIP_ER_NOENT ? AppError::FileNotFound : AppError::InvalidArgument, path,
             QStringLiteral("엑셀 화일(.xlsx)을 열 수 없습니다."));
    const QStringList sheets = sheetParts(z.get(), path);
    const QString part = sheets.isEmpty() ? QStringLiteral("xl/worksheets/sheet1.xml") : sheets.first();
    const QByteArray sheet = readPart(z.get(), part, path);
    if (sheet.isEmpty())
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일의 첫 시트를 찾을 수 없습니다."));
    const QByteArray filled = fillSheet(sheet, cells, path);

    // The buffer must outlive zip_close, which reads it then.
    zip_source_t *src = zip_source_buffer(z.get(), filled.constData(), zip_uint64_t(filled.size()), 0);
    const zip_int64_t index = zip_name_locate(z.get(), part.toUtf8().constData(), 0);
    if (!src || index < 0 || zip_file_replace(z.get(), zip_uint64_t(index), src, ZIP_FL_ENC_UTF_8) != 0) {
        if (src)
            zip_source_free(src);
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 고칠 수 없습니다."));
    }
    if (zip_close(z.get()) != 0)
        fail(AppError::PermissionDenied, path,
             QStringLiteral("엑셀 화일을 저장할 수 없습니다 (%1).").arg(QString::fromUtf8(zip_strerror(z.get()))));
    z.release();
}

} // namespace xlsx
