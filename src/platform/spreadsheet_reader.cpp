#include "platform/spreadsheet_reader.h"

#include "platform/app_error.h"
#include "platform/number_format.h"
#include "platform/xls_compound.h"
#include "platform/xlsx_fill.h"
#include "platform/xlsx_parts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <cmath>
#include <memory>

namespace sheet {

namespace {

const QString kSource = QStringLiteral("spreadsheet_reader");

[[noreturn]] void fail(int number, const QString &path, const QString &why)
{
    throw AppError(number, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why), kSource);
}

QByteArray signature(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

struct XlsHandle {
    const void *h = nullptr;
    ~XlsHandle()
    {
        if (h)
            freexl_close(h);
    }
};

QVariant cellValue(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        return {};
    }
}

Sheet readXls(const QString &path, int index, int maxRows)
{
    if (const QString problem = xlsSizeProblem(path); !problem.isEmpty())
        fail(AppError::InvalidArgument, path, problem);
    XlsHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.h) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    unsigned int sheets = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || index < 0 ||
        unsigned(index) >= sheets || freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(index)) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일에 읽을 시트가 없습니다."));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.h, &rows, &columns) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    Sheet s;
    if (const char *name = nullptr; freexl_get_worksheet_name(xls.h, static_cast<unsigned short>(index), &name) == FREEXL_OK && name)
        s.name = QString::fromUtf8(name);
    s.rows = int(rows);
    s.columns = columns;
    const unsigned int readRows = maxRows < 0 ? rows : qMin(rows, unsigned(maxRows));
    for (unsigned int r = 0; r < readRows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.h, r, c, &v) != FREEXL_OK)
                fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
            const QVariant value = cellValue(v);
            if (value.isValid())
                s.cells.insert({int(r), int(c)}, value);
        }
    return s;
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    int depthInPhonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            current.clear();
        else if (r.isStartElement() && (r.name() == QLatin1String("rPh") || r.name() == QLatin1String("phoneticPr")))
            ++depthInPhonetic;
        else if (r.isEndElement() && (r.name() == QLatin1String("rPh") || r.name() == QLatin1String("phoneticPr")))
            --depthInPhonetic;
        else if (r.isStartElement() && r.name() == QLatin1String("t") && depthInPhonetic == 0)
            current += r.readElementText();
        else if (r.isEndElement() && r.name() == QLatin1String("si"))
            out << current;
    }
    return out;
}

// The number format code of each cell style (cellXfs, by the index a cell's "s" names), empty for General.
QStringList styleFormats(const QByteArray &xml)
{
    QMap<int, QString> custom;
    QStringList out;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt")) {
            custom.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                          r.attributes().value(QLatin1String("formatCode")).toString());
        } else if (r.isStartElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && r.isStartElement() && r.name() == QLatin1String("xf")) {
            const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
            QString code = custom.contains(id) ? custom.value(id) : builtInFormat(id);
            if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                code.clear();
            out << code;
        }
    }
    return out;
}

// A boolean cell keeps its 1 or 0 and shows as a workbook shows it, through a format of its own.
int booleanFormat(Sheet &s)
{
    static const QString code = QStringLiteral("\"TRUE\";\"TRUE\";\"FALSE\"");
    qsizetype at = s.formatCodes.indexOf(code);
    if (at < 0) {
        at = s.formatCodes.size();
        s.formatCodes << code;
    }
    return int(at);
}

// The name of the sheet at index in workbook.xml, empty when it has none.
QString sheetName(const QByteArray &workbookXml, int index)
{
    QXmlStreamReader r(workbookXml);
    for (int at = 0; !r.atEnd();)
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("sheet") && at++ == index)
            return r.attributes().value(QLatin1String("name")).toString();
    return {};
}

bool usesDate1904(const QByteArray &workbookXml)
{
    QXmlStreamReader r(workbookXml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("workbookPr")) {
            const auto v = r.attributes().value(QLatin1String("date1904"));
            return v == QLatin1String("1") || v == QLatin1String("true");
        }
    }
    return false;
}

struct ZipClose {
    void operator()(zip_t *z) const { zip_discard(z); }
};

// An .xlsx: shared strings, inline strings and formula texts as texts, numbers and booleans as numbers.
Sheet readXlsx(const QString &path, int index, int maxRows)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipClose> z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!z)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    const QStringList sheets = xlsx::sheetParts(z.get(), path);
    if (index < 0 || index >= sheets.size())
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일에 읽을 시트가 없습니다."));
    const QStringList strings = sharedStrings(xlsx::readPart(z.get(), QStringLiteral("xl/sharedStrings.xml"), path));
    static const QRegularExpression refForm(QStringLiteral("^([A-Z]+)([0-9]+)$"));

    Sheet s;
    const QByteArray workbook = xlsx::readPart(z.get(), QStringLiteral("xl/workbook.xml"), path);
    s.name = sheetName(workbook, index);
    s.date1904 = usesDate1904(workbook);
    // Each style with a format other than General, once, as a place in s.formatCodes.
    const QStringList styles = styleFormats(xlsx::readPart(z.get(), QStringLiteral("xl/styles.xml"), path));
    QList<int> styleCode(styles.size(), -1);
    for (qsizetype i = 0; i < styles.size(); ++i)
        if (!styles.at(i).isEmpty()) {
            qsizetype at = s.formatCodes.indexOf(styles.at(i));
            if (at < 0) {
                at = s.formatCodes.size();
                s.formatCodes << styles.at(i);
            }
            styleCode[i] = int(at);
        }
    int style = -1;
    QXmlStreamReader r(xlsx::readPart(z.get(), sheets[index], path));
    int row = 0, column = 0;
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("row")) {
            const auto n = r.attributes().value(QLatin1String("r"));
            row = n.isEmpty() ? row + 1 : n.toInt();
            column = 0;
            if (maxRows >= 0 && row > maxRows)
                break;
        } else if (r.name() == QLatin1String("c")) {
            const auto m = refForm.match(r.attributes().value(QLatin1String("r")).toString());
            column = m.hasMatch() ? xlsx::columnNumber(m.captured(1)) : column + 1;
            type = r.attributes().value(QLatin1String("t")).toString();
            const auto styleIndex = r.attributes().value(QLatin1String("s"));
            const int si = styleIndex.isEmpty() ? 0 : styleIndex.toInt();
            style = si >= 0 && si < styleCode.size() ? styleCode.at(si) : -1;
        } else if (r.name() == QLatin1String("v") || (r.name() == QLatin1String("t") && type == QLatin1String("inlineStr"))) {
            const QString text = r.readElementText();
            QVariant value;
            if (type == QLatin1String("s")) {
                const int i = text.toInt();
                value = i >= 0 && i < strings.size() ? strings[i] : QString();
            } else if (type == QLatin1String("e")) {
                value = QString();   // an error value (#DIV/0!, #N/A) holds no text: the cell is left empty
            } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
                value = text;
            } else {
                value = text.toDouble();
            }
            if (row > 0 && column > 0 && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                s.cells.insert({row - 1, column - 1}, value);
                if (type == QLatin1String("b"))
                    s.cellFormats.insert({row - 1, column - 1}, booleanFormat(s));
                else if (style >= 0 && value.typeId() == QMetaType::Double)
                    s.cellFormats.insert({row - 1, column - 1}, style);
                s.rows = qMax(s.rows, row);
                s.columns = qMax(s.columns, column);
            }
        }
    }
    if (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    return s;
}

} // namespace

QString Sheet::text(int row, int column) const
{
    return textOf(value(row, column), cellFormats.value({row, column}, -1));
}

QString Sheet::textOf(const QVariant &v, int format) const
{
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    if (format >= 0 && format < formatCodes.size())
        return formatNumber(v.toDouble(), formatCodes.at(format), date1904);
    return generalText(v.toDouble());
}

WorkbookKind workbookKind(const QString &path)
{
    const QByteArray head = signature(path);
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return WorkbookKind::Xls;
    if (head.startsWith("PK\x03\x04"))
        return WorkbookKind::Xlsx;
    return WorkbookKind::Unknown;
}

Sheet readSheetHere(const QString &path, int index, int maxRows)
{
    const QFileInfo info(path);
    if (!info.isFile())
        fail(AppError::FileNotFound, path, QStringLiteral("파일이 존재하지 않습니다."));
    if (info.size() > kMaxWorkbookBytes)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일이 너무 큽니다."));
    switch (workbookKind(path)) {
    case WorkbookKind::Xls:
        return readXls(path, index, maxRows);
    case WorkbookKind::Xlsx:
        return readXlsx(path, index, maxRows);
    case WorkbookKind::Unknown:
        break;
    }
    fail(AppError::InvalidArgument, path, QStringLiteral("읽을 수 있는 엑셀 화일(.xls, .xlsx)이 아닙니다."));
}

} // namespace sheet
