// The sequential-file forms of the option files: Print #, Input # and Line Input #, code page 949 with CR LF.
#include "platform/vb.h"

#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/safe_file.h"
#include "platform/vb_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vb {
using namespace detail;

namespace {

constexpr int kInputPastEnd = 62;

} // namespace

// The trailing space separates the number from what follows on the line. readField drops blanks at
// both ends of an unquoted field, so a number written this way reads back without it.
QString PrintNumber(double value) { return Str(value) + QLatin1Char(' '); }
QString PrintNumber(float value) { return Str(value) + QLatin1Char(' '); }
QString PrintNumber(qint64 value) { return Str(value) + QLatin1Char(' '); }

// --- sequential files ---

namespace {
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Reads one Input # field of `text` from `pos`; leaves `pos` after its delimiter.
QString readField(const QString &text, qsizetype &pos)
{
    const qsizetype n = text.size();
    // Only blanks before the field are skipped here, not line ends. A line end at this point
    // closes an empty field, so an empty line reads as one empty field.
    while (pos < n && (text[pos] == QLatin1Char(' ') || text[pos] == QLatin1Char('\t')))
        ++pos;
    QString field;
    if (pos < n && text[pos] == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), pos + 1);
        // A quote that is never closed takes the rest of the text, line ends included.
        const qsizetype stop = close < 0 ? n : close;
        field = text.mid(pos + 1, stop - pos - 1);
        pos = stop < n ? stop + 1 : n;
        // Whatever stands between the closing quote and the delimiter is dropped: from "a,b" x,3
        // the field is a,b and the next read starts at 3.
        while (pos < n && text[pos] != QLatin1Char(',') && !isLineEnd(text[pos]))
            ++pos;
    } else {
        const qsizetype start = pos;
        while (pos < n && text[pos] != QLatin1Char(',') && !isLineEnd(text[pos]))
            ++pos;
        field = text.mid(start, pos - start);
        while (field.endsWith(QLatin1Char(' ')) || field.endsWith(QLatin1Char('\t')))
            field.chop(1);
    }
    if (pos < n) {
        if (text[pos] == QLatin1Char(',')) {
            ++pos;
        } else if (text[pos] == QLatin1Char('\r')) {
            ++pos;
            // CR LF counts as one line end. Taking only the CR would make the next read return an
            // extra empty field.
            if (pos < n && text[pos] == QLatin1Char('\n'))
                ++pos;
        } else if (text[pos] == QLatin1Char('\n')) {
            ++pos;
        }
    }
    return field;
}

AppError pastEnd()
{
    return AppError(kInputPastEnd, QStringLiteral("파일의 끝을 지나서 입력했습니다."), kSource);
}
} // namespace

QStringList InputFields(const QString &line)
{
    QStringList out;
    qsizetype pos = 0;
    // The body runs before the test, so an empty line still gives one empty field. For a,b the
    // first pass leaves pos at 2 and the second at 3, which ends the loop.
    do {
        out << readField(line, pos);
    } while (pos < line.size());
    // A comma at the very end still opens one more, empty, field.
    if (line.endsWith(QLatin1Char(',')) && pos == line.size())
        out << QString();
    return out;
}

SeqReader::SeqReader(const QByteArray &bytes) : text_(codec::fromAnsi(bytes)) {}

SeqReader SeqReader::fromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::FileNotFound, QStringLiteral("파일을 찾을 수 없습니다: ") + path, kSource);
    return SeqReader(f.readAll());
}

bool SeqReader::atEnd() const { return pos_ >= text_.size(); }

QString SeqReader::input()
{
    if (atEnd())
        throw pastEnd();
    // The position is shared with lineInput. After a field that ended at a comma, lineInput
    // returns the rest of that same line.
    return readField(text_, pos_);
}

QString SeqReader::lineInput()
{
    if (atEnd())
        throw pastEnd();
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !isLineEnd(text_[pos_]))
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    // CR, LF and CR LF each end one line, and the line end is not part of the result.
    if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\r'))
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\n'))
        ++pos_;
    return line;
}

QByteArray SeqWriter::bytes() const { return codec::joinLines(lines_); }

void SeqWriter::save(const QString &path) const { writeLines(path, lines_); }

QStringList readLines(const QByteArray &bytes)
{
    SeqReader r(bytes);
    QStringList out;
    // A line end at the very end adds no empty line: a CR LF b CR LF gives two lines, and empty
    // input gives none. Blank lines in between are kept.
    while (!r.atEnd())
        out << r.lineInput();
    return out;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    safefile::writeOrThrow(path, codec::joinLines(lines));
}

} // namespace vb
