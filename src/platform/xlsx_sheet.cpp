#include "platform/xlsx_sheet.h"

#include "platform/app_error.h"
#include "platform/number_format.h"
#include "platform/reader_frames.h"
#include "platform/xlsx_parts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <expat.h>
#include <zip.h>

#include <cstring>
#include <memory>
#include <optional>

namespace sheet {

namespace {

const QString kSource = QStringLiteral("xlsx_sheet");

// Cells gathered before a drain takes them.
constexpr qsizetype kDrainCells = 4096;

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw AppError(AppError::InvalidArgument, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why), kSource);
}

struct ZipClose {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileClose {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
struct ParserFree {
    void operator()(XML_ParserStruct *p) const { XML_ParserFree(p); }
};

// Names are matched by their local part, whatever prefix the part gives them ("c", "x:c"): the parts are read
// without namespace processing, which on a large sheet costs more than the rest of the parse.
const char *localName(const char *name)
{
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool declaresNamespace(const char *name) { return !std::strncmp(name, "xmlns", 5) && (!name[5] || name[5] == ':'); }

const char *attribute(const char **attrs, const char *name)
{
    for (; *attrs; attrs += 2)
        if (std::strcmp(localName(attrs[0]), name) == 0 && !declaresNamespace(attrs[0]))
            return attrs[1];
    return nullptr;
}

// A whole number of decimal digits that fits an int; -1 for anything else.
int digitsValue(const char *p, const char *end)
{
    if (p == end)
        return -1;
    qint64 n = 0;
    for (; p != end; ++p) {
        if (*p < '0' || *p > '9' || n > 100000000)
            return -1;
        n = n * 10 + (*p - '0');
    }
    return int(n);
}

// A shared-string index: a whole number of decimal digits, also when a writer gives it in decimal form ("1.0",
// "1.", blanks around it); -1 for anything else ("1.5", "-1", "1e0").
int stringIndex(const QByteArray &raw)
{
    const QByteArray text = raw.trimmed();
    qsizetype end = text.indexOf('.');
    if (end < 0)
        end = text.size();
    for (qsizetype i = end + 1; i < text.size(); ++i)
        if (text.at(i) != '0')
            return -1;
    return digitsValue(text.constData(), text.constData() + end);
}

// The column (from 1) of a cell reference "AB12"; 0 when it is none.
int referenceColumn(const char *ref)
{
    int column = 0;
    const char *p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        column = column * 26 + (*p - 'A' + 1);
        if (column > 16384)
            return 0;
    }
    return p != ref && digitsValue(p, p + std::strlen(p)) > 0 ? column : 0;
}

// Feeds a zip entry to an expat parser as it inflates. What the handlers find wrong stops the parser and is
// thrown here; a stop the handlers asked for (enough rows) ends the read as a whole one.
class PartStream {
public:
    PartStream(zip_t *archive, const QString &part, const QString &path) : archive_(archive), part_(part), path_(path) {}

    // False when the archive has no such part.
    template <typename Handlers> bool parse(Handlers &h)
    {
        const QByteArray name = part_.toUtf8();
        // Part names are matched without regard to letter case.
        zip_stat_t st;
        if (part_.isEmpty() || zip_stat(archive_, name.constData(), ZIP_FL_NOCASE, &st) != 0)
            return false;
        std::unique_ptr<zip_file_t, ZipFileClose> f(zip_fopen_index(archive_, st.index, 0));
        if (!f)
            xlsx::failDamaged(path_, part_, QStringLiteral("을 읽을 수 없습니다"));
        std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
        XML_SetUserData(parser.get(), &h);
        XML_SetElementHandler(
            parser.get(),
            [](void *d, const XML_Char *n, const XML_Char **a) { static_cast<Handlers *>(d)->start(n, a); },
            [](void *d, const XML_Char *n) { static_cast<Handlers *>(d)->end(n); });
        XML_SetCharacterDataHandler(parser.get(), [](void *d, const XML_Char *s, int len) {
            static_cast<Handlers *>(d)->text(s, len);
        });
        h.parser = parser.get();
        constexpr int kChunk = 256 * 1024;
        for (;;) {
            void *buffer = XML_GetBuffer(parser.get(), kChunk);
            if (!buffer)
                throw std::bad_alloc();
            const zip_int64_t got = zip_fread(f.get(), buffer, kChunk);
            if (got < 0)
                xlsx::failDamaged(path_, part_, QStringLiteral("을 읽을 수 없습니다"));
            const XML_Status status = XML_ParseBuffer(parser.get(), int(got), got == 0);
            if (!h.problem.isEmpty())
                xlsx::failDamaged(path_, h.problemPart.isEmpty() ? part_ : h.problemPart, h.problem);
            if (status == XML_STATUS_SUSPENDED || (status == XML_STATUS_ERROR && XML_GetErrorCode(parser.get()) == XML_ERROR_ABORTED))
                return true;   // stopped on purpose
            if (status == XML_STATUS_ERROR) {
                const XML_Error e = XML_GetErrorCode(parser.get());
                const bool cut = got == 0 && (e == XML_ERROR_NO_ELEMENTS || e == XML_ERROR_UNCLOSED_TOKEN ||
                                              e == XML_ERROR_PARTIAL_CHAR || e == XML_ERROR_UNCLOSED_CDATA_SECTION);
                xlsx::failDamaged(path_, part_, cut ? QStringLiteral("이 중간에 끝납니다") : QStringLiteral("을 읽을 수 없습니다"));
            }
            if (got == 0)
                return true;
        }
    }

private:
    zip_t *archive_;
    const QString part_;
    const QString path_;
};

// The handlers' common state: the parser (to stop it) and what they found wrong.
struct Handlers {
    XML_Parser parser = nullptr;
    QString problem, problemPart;   // what is wrong, and in which part when not the one being read

    void stop(const QString &why = {}, const QString &part = {})
    {
        problem = why;
        problemPart = part;
        XML_StopParser(parser, XML_FALSE);
    }
};

// The bytes of one text kept while it is read: enough for kMaxValueChars and one more character however they are
// written (an _xHHHH_ escape takes 7 bytes for one), so a longer text is known to be longer, and no more.
constexpr qsizetype kMaxValueBytes = (reader::kMaxValueChars + 1) * 7;

// Appends what a text run adds, up to kMaxValueBytes.
void appendBounded(QByteArray &to, const char *s, int len)
{
    const qsizetype room = kMaxValueBytes - to.size();
    if (room > 0)
        to.append(s, qMin(qsizetype(len), room));
}

// A text of the file as it reads: its _xHHHH_ escapes decoded, looked for only where there is an underscore; cut
// to kMaxValueChars (`cut` says so).
QString escapedText(const QByteArray &utf8, bool *cut = nullptr)
{
    QString text = QString::fromUtf8(utf8);
    if (utf8.contains('_'))
        text = decodeEscapes(text);
    const bool wasCut = reader::cutValue(text);
    if (cut)
        *cut = wasCut;
    return text;
}

// The shared strings: each <si>'s text runs, phonetic guides left out.
struct SharedStrings : Handlers {
    QStringList strings;
    QList<bool> cut;   // by index: the string was cut to kMaxValueChars
    QByteArray current;
    int phonetic = 0;
    bool inText = false;

    void start(const char *name, const char **)
    {
        const char *n = localName(name);
        if (!std::strcmp(n, "si"))
            current.resize(0);   // keeps its room for the next text: clear() would give it back
        else if (!std::strcmp(n, "rPh") || !std::strcmp(n, "phoneticPr"))
            ++phonetic;
        else if (!std::strcmp(n, "t"))
            inText = phonetic == 0;
    }
    void end(const char *name)
    {
        const char *n = localName(name);
        if (!std::strcmp(n, "si")) {
            bool wasCut = false;
            strings << escapedText(current, &wasCut);
            cut << wasCut;
        }
        else if (!std::strcmp(n, "rPh") || !std::strcmp(n, "phoneticPr"))
            --phonetic;
        else if (!std::strcmp(n, "t"))
            inText = false;
    }
    void text(const char *s, int len)
    {
        if (inText)
            appendBounded(current, s, len);
    }
};

// The number format code of each cell style (cellXfs, by the index a cell's "s" names), empty for General.
QStringList styleFormats(const QByteArray &xml, const QString &part, const QString &path)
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
    if (!xml.isEmpty())
        xlsx::checkEnded(r, part, path);
    return out;
}

// The place of a format code in the sheet's formatCodes, added when it is not there yet.
int formatPlace(Sheet &s, const QString &code)
{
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

// An ISO 8601 date, date and time, or time (t="d") as the day number the workbook's date system gives it, and
// whether it holds a date and a time; nothing when it is none of them.
struct IsoDay {
    double serial = 0;
    bool hasDate = false, hasTime = false;
};

std::optional<IsoDay> isoDay(QString text, bool date1904)
{
    IsoDay out;
    text = text.trimmed();
    QString datePart = text, timePart;
    if (const qsizetype t = text.indexOf(QLatin1Char('T')); t >= 0) {
        datePart = text.left(t);
        timePart = text.mid(t + 1);
    } else if (text.contains(QLatin1Char(':'))) {
        datePart.clear();
        timePart = text;
    }
    if (!datePart.isEmpty()) {
        const QDate d = QDate::fromString(datePart, Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        out.hasDate = true;
        // The 1900 system counts a 29 February 1900 that never was: days from 1 March 1900 on are one more.
        out.serial = date1904 ? double(QDate(1904, 1, 1).daysTo(d))
                   : d < QDate(1900, 3, 1) ? double(QDate(1899, 12, 31).daysTo(d))
                                            : double(QDate(1899, 12, 30).daysTo(d));
    }
    if (!timePart.isEmpty()) {
        // A zone ("Z", "+09:00") is left out: the sheet shows the wall-clock time it was given.
        if (timePart.endsWith(QLatin1Char('Z')))
            timePart.chop(1);
        if (const qsizetype zone = timePart.lastIndexOf(QRegularExpression(QStringLiteral("[+-]"))); zone > 0)
            timePart.truncate(zone);
        QTime t = QTime::fromString(timePart, Qt::ISODateWithMs);
        if (!t.isValid())
            t = QTime::fromString(timePart, Qt::ISODate);
        if (!t.isValid())
            return std::nullopt;
        out.hasTime = t.msecsSinceStartOfDay() != 0 || !out.hasDate;
        out.serial += t.msecsSinceStartOfDay() / 86400000.0;
    }
    if (!out.hasDate && !out.hasTime)
        return std::nullopt;
    return out;
}

// One worksheet's cells, streamed.
struct SheetCells : Handlers {
    Sheet &s;
    const SharedStrings *strings;  // null when the workbook has no shared strings
    const QString stringsPart;
    const QList<int> &styleCode;   // a style's place in s.formatCodes, -1 for General
    const int maxRows;
    const CellDrain &drain;

    int row = 0, column = 0, style = -1;
    char type[12] = {};
    bool hasFormula = false, hasValue = false, inValue = false, inInline = false, inText = false;
    int phonetic = 0;
    QByteArray value;

    SheetCells(Sheet &sheet, const SharedStrings *shared, QString sharedPart, const QList<int> &styles, int rows,
               const CellDrain &cellDrain)
        : s(sheet), strings(shared), stringsPart(std::move(sharedPart)), styleCode(styles), maxRows(rows),
          drain(cellDrain) {}

    bool typeIs(const char *t) const { return std::strcmp(type, t) == 0; }

    void start(const char *name, const char **attrs)
    {
        const char *n = localName(name);
        if (!std::strcmp(n, "c")) {
            // The three attributes a cell has, found in one pass over them.
            const char *ref = nullptr, *t = nullptr, *si = nullptr;
            for (const char **a = attrs; *a; a += 2) {
                const char *name = localName(a[0]);
                if (name[0] && !name[1] && !declaresNamespace(a[0])) {
                    if (name[0] == 'r')
                        ref = a[1];
                    else if (name[0] == 't')
                        t = a[1];
                    else if (name[0] == 's')
                        si = a[1];
                }
            }
            const int at = ref ? referenceColumn(ref) : 0;
            column = at > 0 ? at : column + 1;
            std::strncpy(type, t ? t : "", sizeof type - 1);
            const int i = si ? digitsValue(si, si + std::strlen(si)) : 0;
            style = i >= 0 && i < styleCode.size() ? styleCode.at(i) : -1;
            hasFormula = hasValue = false;
            value.resize(0);
        } else if (!std::strcmp(n, "v")) {
            inValue = hasValue = true;
        } else if (!std::strcmp(n, "f")) {
            hasFormula = true;
        } else if (!std::strcmp(n, "is")) {
            inInline = hasValue = true;
        } else if (inInline && (!std::strcmp(n, "rPh") || !std::strcmp(n, "phoneticPr"))) {
            ++phonetic;
        } else if (inInline && !std::strcmp(n, "t")) {
            inText = phonetic == 0;
        } else if (!std::strcmp(n, "row")) {
            const char *r = attribute(attrs, "r");
            const int at = r ? digitsValue(r, r + std::strlen(r)) : -1;
            row = at > 0 ? at : row + 1;
            column = 0;
            if (maxRows >= 0 && row > maxRows)
                stop();
        }
    }

    void end(const char *name)
    {
        const char *n = localName(name);
        if (!std::strcmp(n, "c"))
            endCell();
        else if (!std::strcmp(n, "v"))
            inValue = false;
        else if (!std::strcmp(n, "is"))
            inInline = false;
        else if (inInline && (!std::strcmp(n, "rPh") || !std::strcmp(n, "phoneticPr")))
            --phonetic;
        else if (inInline && !std::strcmp(n, "t"))
            inText = false;
    }

    void text(const char *t, int len)
    {
        if (inValue || inText)
            appendBounded(value, t, len);
    }

    QString reference() const { return xlsx::columnName(column) + QString::number(row); }

    void endCell()
    {
        if (row <= 0 || column <= 0)
            return;
        if (hasFormula && !typeIs("str") && (!hasValue || value.isEmpty())) {
            // A formula the program that wrote it never worked out (a script stores none, or an empty <v>):
            // nothing to show, and the import says so.
            ++s.formulasWithoutValue;
            return;
        }
        QVariant v;
        int format = -1;
        if (typeIs("s")) {
            if (!strings)
                return stop(QStringLiteral("이 없습니다 (%1 칸이 그 문자열을 씁니다)").arg(reference()), stringsPart);
            const int i = stringIndex(value);
            if (i < 0 || i >= strings->strings.size())
                return stop(QStringLiteral("의 %1 칸이 %2에 없는 문자열(%3번)을 가리킵니다")
                                .arg(reference(), stringsPart, QString::fromUtf8(value.trimmed().left(40))));
            v = strings->strings.at(i);
            s.valuesCut += strings->cut.at(i) ? 1 : 0;
        } else if (typeIs("inlineStr")) {
            bool wasCut = false;
            v = escapedText(value, &wasCut);
            s.valuesCut += wasCut ? 1 : 0;
        } else if (typeIs("str")) {
            QString text = QString::fromUtf8(value);
            s.valuesCut += reader::cutValue(text) ? 1 : 0;
            v = text;
        } else if (typeIs("e")) {
            return;   // an error value (#DIV/0!, #N/A) holds no text: the cell is left empty
        } else if (typeIs("b")) {
            v = value.trimmed() == "1" || value.trimmed() == "true" ? 1.0 : 0.0;
            format = formatPlace(s, QStringLiteral("\"TRUE\";\"TRUE\";\"FALSE\""));
        } else if (typeIs("d")) {
            const std::optional<IsoDay> day = isoDay(QString::fromUtf8(value), s.date1904);
            if (!day) {
                v = QString::fromUtf8(value);   // not a date after all: the text as the file holds it
            } else {
                v = day->serial;
                format = style >= 0 && isDateFormat(s.formatCodes.at(style)) ? style
                       : formatPlace(s, day->hasDate && day->hasTime ? QStringLiteral("yyyy-mm-dd hh:mm:ss")
                                      : day->hasDate                  ? QStringLiteral("yyyy-mm-dd")
                                                                      : QStringLiteral("hh:mm:ss"));
            }
        } else {
            if (value.trimmed().isEmpty())
                return;
            v = value.toDouble();
            format = style;
        }
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            return;
        s.set(row - 1, column - 1, v, v.typeId() == QMetaType::Double ? format : -1);
        s.rows = qMax(s.rows, row);
        s.columns = qMax(s.columns, column);
        if (drain && s.cells.size() >= kDrainCells)
            drain(s.cells);
    }
};

} // namespace

QString decodeEscapes(const QString &text)
{
    qsizetype at = text.indexOf(QLatin1String("_x"));
    if (at < 0)
        return text;
    const auto hex = [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (; at >= 0; at = text.indexOf(QLatin1String("_x"), at)) {
        if (at + 7 <= text.size() && text.at(at + 6) == u'_' && hex(text.at(at + 2)) && hex(text.at(at + 3)) &&
            hex(text.at(at + 4)) && hex(text.at(at + 5))) {
            out += QStringView(text).mid(from, at - from);
            out += QChar(char16_t(text.mid(at + 2, 4).toUShort(nullptr, 16)));
            at += 7;
            from = at;
        } else {
            at += 2;
        }
    }
    out += QStringView(text).mid(from);
    return out;
}

Sheet readXlsx(const QString &path, int index, int maxRows, const CellDrain &drain)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipClose> z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!z)
        fail(path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    const QStringList sheets = xlsx::sheetParts(z.get(), path);
    if (index < 0 || index >= sheets.size())
        fail(path, QStringLiteral("엑셀 화일에 읽을 시트가 없습니다."));

    Sheet s;
    const QByteArray workbook = xlsx::readPart(z.get(), QStringLiteral("xl/workbook.xml"), path);
    s.name = sheetName(workbook, index);
    s.date1904 = usesDate1904(workbook);

    const QString stylesPart = xlsx::workbookPart(z.get(), path, QStringLiteral("styles"), QStringLiteral("xl/styles.xml"));
    const QStringList styles = styleFormats(xlsx::readPart(z.get(), stylesPart, path), stylesPart, path);
    // Each style with a format other than General, once, as a place in s.formatCodes.
    QList<int> styleCode(styles.size(), -1);
    for (qsizetype i = 0; i < styles.size(); ++i)
        if (!styles.at(i).isEmpty())
            styleCode[i] = formatPlace(s, styles.at(i));

    const QString stringsPart =
        xlsx::workbookPart(z.get(), path, QStringLiteral("sharedStrings"), QStringLiteral("xl/sharedStrings.xml"));
    SharedStrings shared;
    const bool hasStrings = PartStream(z.get(), stringsPart, path).parse(shared);

    SheetCells cells(s, hasStrings ? &shared : nullptr, stringsPart, styleCode, maxRows, drain);
    if (!PartStream(z.get(), sheets.at(index), path).parse(cells))
        xlsx::failDamaged(path, sheets.at(index), QStringLiteral("이 없습니다"));
    return s;
}

} // namespace sheet
