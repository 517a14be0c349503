/*
 * Loads the string table, the styles and the first sheet from the zip into memory, closes it, and
 * then walks the sheet's XML once. Strings and styles are turned into lists first, because each
 * cell names its text and its format only by index. The result's ok flag is set last, after the
 * sheet has parsed without an error; the earlier exits leave it false and fill in the error text.
 */
#include "xlsx_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>
#include <zip.h>

namespace {

// Reads a part in one go, using the unpacked size from the zip's directory. False means the part
// is absent, can't be opened or gave fewer bytes than promised.
bool readPart(zip_t *archive, const char *name, QByteArray &out)
{
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return false;
    zip_file_t *f = zip_fopen(archive, name, 0);
    if (!f)
        return false;
    out.resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    return got == zip_int64_t(st.size);
}

// Gives one entry for each <si>, empty ones included, so that list positions stay equal to the
// indexes cells use. A rich text has several <t> runs in one <si>; they are joined.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inSi) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            inSi = false;
            out << current;
        }
    }
    return out;
}

struct Style {
    bool bold = false, borders = false;
    QString align, numberFormat;
};

// Returns the cellXfs entries in file order, so a cell's s attribute indexes the result directly.
// It relies on fonts, borders and number formats standing before cellXfs, as the format orders
// them: each xf is resolved as soon as it is met.
QVector<Style> styles(const QByteArray &xml)
{
    // Built-in formats are not spelled out in the file, so the ones used here are preset by id. An
    // id found neither here nor in the file gives an empty format code.
    QMap<int, QString> numFmts = {
        {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}, {49, QStringLiteral("@")}};
    QVector<bool> fontBold, borderAll;
    QVector<Style> xfs;
    QXmlStreamReader r(xml);
    // The same element names occur in several places: <xf> also in cellStyleXfs, <font> also in
    // the conditional formats. Only the section tells them apart, and an entry taken from the
    // wrong one would shift all later indexes.
    QString section;
    int borderSides = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            const auto a = r.attributes();
            if (n == u"numFmt")
                numFmts[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
            else if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                section = n.toString();
            else if (n == u"font" && section == u"fonts")
                fontBold << false;
            else if (n == u"b" && section == u"fonts")
                fontBold.last() = true;
            else if (n == u"border" && section == u"borders") {
                borderAll << false;
                borderSides = 0;
            } else if ((n == u"left" || n == u"right" || n == u"top" || n == u"bottom") && section == u"borders") {
                // A side without a line is written as an element with no style, such as <left/>,
                // and is not counted. The flag turns true at the fourth styled side; the count
                // restarts with each <border>.
                if (!a.value(QLatin1String("style")).isEmpty() && ++borderSides == 4)
                    borderAll.last() = true;
            } else if (n == u"xf" && section == u"cellXfs") {
                Style s;
                // A missing id reads as 0, the first font; value() gives false for an index past
                // the end instead of failing.
                s.bold = fontBold.value(a.value(QLatin1String("fontId")).toInt());
                s.borders = borderAll.value(a.value(QLatin1String("borderId")).toInt());
                const int fmt = a.value(QLatin1String("numFmtId")).toInt();
                s.numberFormat = numFmts.value(fmt);
                // The xf is stored before its <alignment> child is read, which is why the child
                // can fill in last().
                xfs << s;
            } else if (n == u"alignment" && section == u"cellXfs" && !xfs.isEmpty())
                xfs.last().align = a.value(QLatin1String("horizontal")).toString();
        } else if (r.isEndElement()) {
            const auto n = r.name();
            if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                section.clear();
        }
    }
    return xfs;
}


} // namespace

int XlsxSheet::lastRow() const
{
    // The keys sort as text, "A10" before "A2", so the last key need not be the last row. The
    // digits at the end of each reference are compared as numbers instead; no cells gives 0.
    static const QRegularExpression digits(QStringLiteral("\\d+$"));
    int last = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        last = std::max(last, digits.match(it.key()).captured().toInt());
    return last;
}

XlsxSheet readXlsx(const QString &path)
{
    XlsxSheet sheet;
    int err = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!archive) {
        sheet.error = QStringLiteral("not a zip: %1").arg(err);
        return sheet;
    }
    QByteArray shared, stylesXml, sheetXml;
    // These two results are ignored on purpose of lookup: a workbook may lack either part, the
    // lists are then empty, and cells fall back to empty texts and plain formats.
    readPart(archive, "xl/sharedStrings.xml", shared);
    readPart(archive, "xl/styles.xml", stylesXml);
    const bool haveSheet = readPart(archive, "xl/worksheets/sheet1.xml", sheetXml);
    zip_close(archive);
    if (!haveSheet) {
        sheet.error = QStringLiteral("no sheet1");
        return sheet;
    }
    const QStringList strings = sharedStrings(shared);
    const QVector<Style> xfs = styles(stylesXml);

    QXmlStreamReader r(sheetXml);
    QString ref, type;
    XlsxCell current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                type = a.value(QLatin1String("t")).toString();
                // A fresh cell keeps the last one's value and flags from carrying over. A cell
                // with no <v> is still stored, with its format and an empty value.
                current = XlsxCell();
                const Style s = xfs.value(a.value(QLatin1String("s")).toInt());
                current.bold = s.bold;
                current.borders = s.borders;
                current.align = s.align;
                current.numberFormat = s.numberFormat;
            } else if (r.name() == u"v") {
                const QString v = r.readElementText();
                // For type "s" the <v> holds an index into the string table, not the text; an
                // index out of range gives an empty value.
                if (type == u"s")
                    current.value = strings.value(v.toInt());
                else {
                    current.value = v;
                    // No type attribute means a number in this format. Other types, such as "str"
                    // or "b", keep their raw text but are not marked as numbers.
                    current.isNumber = type.isEmpty() || type == u"n";
                }
            } else if (r.name() == u"t" && type == u"inlineStr") {
                current.value += r.readElementText();
            } else if (r.name() == u"mergeCell") {
                sheet.merges << a.value(QLatin1String("ref")).toString();
            } else if (r.name() == u"col") {
                // One <col> covers a span of columns: min 2, max 4 sets the same width for 2, 3
                // and 4.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    sheet.widths[c] = a.value(QLatin1String("width")).toDouble();
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            // Stored at the end tag, when the value is complete; a self-closing <c/> gets here
            // too, since the reader reports an end for it.
            sheet.cells[ref] = current;
        }
    }
    // Cells read before the error stay in the result, so callers have to look at ok first.
    if (r.hasError()) {
        sheet.error = r.errorString();
        return sheet;
    }
    sheet.ok = true;
    return sheet;
}
