/*
 * Builds the XML parts of a one-sheet workbook as byte strings in a map and zips that map into a
 * file. memberParts shows the whole path: it writes the rows, collects their texts in a list, and
 * has xlsxParts wrap both with the fixed parts. Cells name their texts by position in that list,
 * so rows and texts have to be made in step. The map is a plain value until writeXlsx, so a test
 * can change or drop entries in between.
 */
#include "support/xlsx_builder.h"

#include <QFile>

#include <zip.h>

namespace fixture {

// The content goes in unescaped, so the caller answers for its markup; a test can pass broken XML
// on purpose.
QByteArray worksheetXml(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

// Equal texts are not merged: an entry's position in the list is the index a cell must use, and
// both counts are simply the list's length.
QByteArray sharedStringsXml(const QStringList &texts)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                     QByteArray::number(texts.size()) + "\" uniqueCount=\"" + QByteArray::number(texts.size()) + "\">";
    for (const QString &t : texts)
        out += "<si><t xml:space=\"preserve\">" + t.toHtmlEscaped().toUtf8() + "</t></si>";
    return out + "</sst>";
}

XlsxParts xlsxParts(const QByteArray &worksheet, const QByteArray &strings)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    XlsxParts parts;
    parts[QStringLiteral("[Content_Types].xml")] =
        head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
               "</Types>";
    parts[QStringLiteral("_rels/.rels")] =
        head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts[QStringLiteral("xl/workbook.xml")] =
        head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<sheets><sheet name=\"회원\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // rId1 has to match the r:id of the sheet in workbook.xml. Targets are relative to xl/, where
    // workbook.xml lies. The element stays open here so that one more relationship can be added
    // before it is closed below.
    QByteArray rels = head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                             "<Relationship Id=\"rId2\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>";
    // The part and its relationship are added or left out together, so the package never points at
    // a string table it lacks.
    if (!strings.isEmpty()) {
        rels += "<Relationship Id=\"rId3\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts[QStringLiteral("xl/sharedStrings.xml")] = strings;
    }
    parts[QStringLiteral("xl/_rels/workbook.xml.rels")] = rels + "</Relationships>";
    // A cell's s attribute is an index into cellXfs, so the order of the two xf entries matters:
    // s="1" picks the date format. Custom format ids start at 164, below which they are reserved
    // for built-in ones.
    parts[QStringLiteral("xl/styles.xml")] =
        head + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy.mm.dd\"/></numFmts>"
               "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs>"
               "</styleSheet>";
    parts[QStringLiteral("xl/worksheets/sheet1.xml")] = worksheet;
    return parts;
}

bool writeXlsx(const QString &path, const XlsxParts &parts)
{
    QFile::remove(path);
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    // QMap runs in key order, so [Content_Types].xml is added first, then _rels/.rels, then the
    // xl/ parts.
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        // The last argument of zip_source_buffer, 1, lets libzip free() the buffer, so it must
        // come from malloc. At least one byte is asked for because malloc(0) may return null; the
        // source still gets the true length, 0 for an empty part.
        void *copy = malloc(size_t(qMax<qsizetype>(1, it.value().size())));
        memcpy(copy, it.value().constData(), size_t(it.value().size()));
        zip_source_t *source = zip_source_buffer(z, copy, zip_uint64_t(it.value().size()), 1);
        // Once added, a source belongs to the archive; when adding fails it is still ours to free.
        // zip_discard then drops the archive without writing anything.
        if (!source || zip_file_add(z, it.key().toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(z);
            return false;
        }
    }
    // libzip writes the file only on closing, so this result decides whether the save worked.
    return zip_close(z) == 0;
}

XlsxParts memberParts(int count)
{
    QStringList texts;
    QByteArray rows;
    for (int r = 1; r <= count; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\">";
        for (int c = 0; c < 3; ++c) {
            texts << QStringLiteral("%1%2").arg(QStringList{"회원", "010-1234-", "A"}.at(c)).arg(r);
            // The text was just appended, so its index is size - 1. For r = 2, c = 1 the list
            // holds five texts: cell B2 gets index 4, "010-1234-2".
            rows += "<c r=\"" + QByteArray(1, char('A' + c)) + n + "\" t=\"s\"><v>" +
                    QByteArray::number(texts.size() - 1) + "</v></c>";
        }
        rows += "</row>";
    }
    return xlsxParts(worksheetXml(rows), sharedStringsXml(texts));
}

} // namespace fixture
