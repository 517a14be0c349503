/*
 * Turns tables, rows, sheets, failures and code page names into length-prefixed binary frames and
 * back again. A frame is a tag byte, a little-endian payload length and the payload.
 * FrameReader::next() cuts frames out of its buffer, and the decoder for the tag then reads the
 * payload through Reader, refusing one that is too short or has bytes left over. Each encoder and
 * its decoder must name the same fields in the same order, since nothing in a payload labels them.
 * A sheet takes its head first, then its cells, then settleCells(), which needs the size and
 * formats from the head.
 */
#include "platform/reader_frames.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace reader {
namespace {

// Reads what PayloadWriter wrote; any read past the end, or a count larger than what is left could hold, makes it bad
// for good, and the values read from then on are zero.
class Reader {
public:
    // Only points into the bytes, so the payload must outlive the Reader.
    explicit Reader(const QByteArray &in) : p_(in.constData()), left_(in.size()) {}
    bool ok() const { return ok_; }
    // Decoders end on this test because it catches both a read past the end and bytes nobody read.
    bool atEnd() const { return ok_ && left_ == 0; }
    // take() has already moved p_ past the value, so it is read from behind p_; u32() and f64() do
    // the same.
    quint8 u8() { return quint8(take(1) ? p_[-1] : 0); }
    quint32 u32() { return take(4) ? qFromLittleEndian<quint32>(p_ - 4) : 0; }
    qint32 i32() { return qint32(u32()); }
    double f64()
    {
        if (!take(8))
            return 0;
        const quint64 bits = qFromLittleEndian<quint64>(p_ - 8);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    QString text()
    {
        const quint32 units = u32();
        // Tested before the string is allocated, so a false length costs no memory. The widening
        // to 64 bits keeps the doubling from wrapping round.
        if (!ok_ || qint64(units) * 2 > left_) {
            ok_ = false;
            return {};
        }
        QString s(qsizetype(units), Qt::Uninitialized);
        std::memcpy(s.data(), p_, size_t(units) * 2);
        take(qint64(units) * 2);
        return s;
    }
    // Passes over a text of at most `maxUnits` units without copying it.
    void skipText(qint64 maxUnits)
    {
        const quint32 units = u32();
        if (ok_ && qint64(units) > maxUnits)
            ok_ = false;
        take(qint64(units) * 2);
    }
    // A count of items each at least `minBytes` long: more than could fit in what is left is a bad payload.
    quint32 count(int minBytes)
    {
        // With 40 bytes left and items of at least 9, a count of 4 passes and 5 does not. This
        // bounds the callers' loops before they start.
        const quint32 n = u32();
        if (ok_ && qint64(n) * minBytes > left_)
            ok_ = false;
        return ok_ ? n : 0;
    }

private:
    bool take(qint64 n)
    {
        // A failed take moves nothing. A negative n is not tested for: callers pass constants or
        // widened unsigned counts.
        if (!ok_ || n > left_) {
            ok_ = false;
            return false;
        }
        p_ += n;
        left_ -= n;
        return true;
    }
    const char *p_;
    qint64 left_;
    bool ok_ = true;
};

bool knownTag(char c)
{
    // A new Tag must be listed here too, or FrameReader::next() turns bad on its first frame.
    switch (Tag(c)) {
    case Tag::Tables:
    case Tag::Page:
    case Tag::Rows:
    case Tag::SheetHead:
    case Tag::Cells:
    case Tag::Cuts:
    case Tag::Failure:
    case Tag::Done: return true;
    }
    return false;
}

// How much of `text` crosses: all of it up to kMaxValueChars, never half a surrogate pair.
qsizetype keptChars(const QString &text)
{
    if (text.size() <= kMaxValueChars)
        return text.size();
    // The unit at kMaxValueChars - 1 is the last that would be kept; if it is a high surrogate,
    // its partner falls beyond the cut, so both are dropped.
    return text.at(kMaxValueChars - 1).isHighSurrogate() ? kMaxValueChars - 1 : kMaxValueChars;
}

} // namespace

// Shortens the text in place by the same rule RowsEncoder::add() uses, and returns true only if
// something was cut.
bool cutValue(QString &text)
{
    const qsizetype keep = keptChars(text);
    if (keep == text.size())
        return false;
    text.truncate(keep);
    return true;
}

QByteArray encodeCuts(quint32 count)
{
    PayloadWriter w;
    w.u32(count);
    return w.take();
}

std::optional<quint32> decodeCuts(const QByteArray &payload)
{
    Reader r(payload);
    const quint32 n = r.u32();
    if (!r.atEnd())
        return std::nullopt;
    return n;
}

// The length counts the payload alone: 3 bytes of payload make a frame of 8. The size is not
// checked here, but FrameReader::next() refuses a payload above kMaxFrameBytes.
QByteArray frame(Tag tag, const QByteArray &payload)
{
    QByteArray out;
    out.reserve(payload.size() + 5);
    out.append(char(tag));
    char b[4];
    qToLittleEndian(quint32(payload.size()), b);
    out.append(b, 4);
    out.append(payload);
    return out;
}

QByteArray encodeTables(const QList<TableInfo> &tables)
{
    PayloadWriter w;
    w.u32(quint32(tables.size()));
    for (const TableInfo &t : tables) {
        w.text(t.name);
        w.u32(quint32(t.columns.size()));
        for (const importsrc::Column &c : t.columns) {
            w.text(c.name);
            w.u8(quint8(c.kind));
            w.i32(c.size);
        }
    }
    return w.take();
}

std::optional<QList<TableInfo>> decodeTables(const QByteArray &payload)
{
    Reader r(payload);
    QList<TableInfo> out;
    // The least a table takes is 8 bytes: the length of an empty name and a column count.
    const quint32 n = r.count(8);
    for (quint32 i = 0; i < n && r.ok(); ++i) {
        TableInfo t;
        t.name = r.text();
        // A column takes at least 9 bytes: a name length, the kind byte and a 4-byte size.
        const quint32 columns = r.count(9);
        for (quint32 c = 0; c < columns && r.ok(); ++c) {
            importsrc::Column column;
            column.name = r.text();
            const quint8 kind = r.u8();
            // Checked before the cast, so no value past the last ColumnKind gets into the program.
            if (kind > quint8(importsrc::ColumnKind::Other))
                return std::nullopt;
            column.kind = importsrc::ColumnKind(kind);
            column.size = r.i32();
            t.columns << column;
        }
        out << t;
    }
    if (!r.atEnd())
        return std::nullopt;
    return out;
}

// Returns how many values of this row were shortened, so the caller can add them up.
int RowsEncoder::add(const importsrc::Row &row)
{
    if (rows_ == 0)
        w_.u32(0);   // the count, set when taken
    ++rows_;
    int cut = 0;
    w_.u32(quint32(row.texts.size()));
    for (qsizetype i = 0; i < row.texts.size(); ++i) {
        const QString &t = row.texts.at(i);
        const qsizetype keep = keptChars(t);
        cut += keep < t.size() ? 1 : 0;
        // A null value still sends its text after the flag, so every value has the same layout.
        w_.u8(row.isNull(int(i)) ? 1 : 0);
        w_.text(QStringView(t).first(keep));
    }
    return cut;
}

QByteArray RowsEncoder::take()
{
    // A batch without rows still needs its count; it decodes as a valid empty list.
    if (rows_ == 0)
        w_.u32(0);
    w_.setU32(0, rows_);
    // Back at zero, the next add() starts a new batch with its own count field.
    rows_ = 0;
    return w_.take();
}

QByteArray encodeRows(const QList<importsrc::Row> &rows)
{
    RowsEncoder e;
    for (const importsrc::Row &row : rows)
        e.add(row);
    return e.take();
}

bool forEachRow(const QByteArray &payload, const std::function<bool(const importsrc::Row &)> &take)
{
    // The whole batch is checked before its first row is handed on.
    {
        // This pass builds no strings: skipText() tests lengths only, and also refuses a value
        // longer than kMaxValueChars. The minimums are 4 bytes for a row (its column count) and 5
        // for a value (null flag and text length).
        Reader r(payload);
        const quint32 n = r.count(4);
        for (quint32 i = 0; i < n && r.ok(); ++i) {
            const quint32 columns = r.count(5);
            for (quint32 c = 0; c < columns && r.ok(); ++c) {
                r.u8();
                r.skipText(kMaxValueChars);
            }
        }
        if (!r.atEnd())
            return false;
    }
    // The second pass reads the same bytes again, so it needs no ok() tests.
    Reader r(payload);
    // One Row is refilled for every call, so a receiver that keeps a row must copy it, as
    // decodeRows() does.
    importsrc::Row row;
    const quint32 n = r.count(4);
    for (quint32 i = 0; i < n; ++i) {
        const quint32 columns = r.count(5);
        row.texts.resize(columns);
        row.nulls.resize(columns);
        for (quint32 c = 0; c < columns; ++c) {
            row.nulls[c] = r.u8() != 0;
            row.texts[c] = r.text();
        }
        // A receiver that stops early is no error: the result is still true, and false means only
        // a bad payload.
        if (!take(row))
            break;
    }
    return true;
}

std::optional<QList<importsrc::Row>> decodeRows(const QByteArray &payload)
{
    QList<importsrc::Row> out;
    if (!forEachRow(payload, [&](const importsrc::Row &row) {
            out << row;
            return true;
        }))
        return std::nullopt;
    return out;
}

QByteArray encodeSheetHead(const sheet::Sheet &s)
{
    PayloadWriter w;
    w.i32(s.rows);
    w.i32(s.columns);
    w.u8(s.date1904 ? 1 : 0);
    w.u32(quint32(s.formatCodes.size()));
    for (const QString &code : s.formatCodes)
        w.text(code);
    w.text(s.name);
    w.i32(s.formulasWithoutValue);
    w.i32(s.valuesCut);
    return w.take();
}

// Fills `into` as it reads and adds to its format codes, so pass a fresh sheet and drop it when
// this returns false.
bool decodeSheetHead(const QByteArray &payload, sheet::Sheet &into)
{
    Reader r(payload);
    into.rows = r.i32();
    into.columns = r.i32();
    into.date1904 = r.u8() != 0;
    const quint32 n = r.count(4);
    for (quint32 i = 0; i < n && r.ok(); ++i)
        into.formatCodes << r.text();
    into.name = r.text();
    into.formulasWithoutValue = r.i32();
    into.valuesCut = r.i32();
    return r.atEnd() && into.rows >= 0 && into.columns >= 0 && into.formulasWithoutValue >= 0 && into.valuesCut >= 0;
}

// A negative count means up to the end, and a larger one is clipped: of 10 cells, from 8 with
// count 5 sends 2. `from` must not exceed the number of cells, as the count written is end - from.
QByteArray encodeCells(const QList<Cell> &cells, qsizetype from, qsizetype count)
{
    const qsizetype end = count < 0 ? cells.size() : qMin(cells.size(), from + count);
    PayloadWriter w;
    w.u32(quint32(end - from));
    for (qsizetype i = from; i < end; ++i) {
        const Cell &c = cells.at(i);
        w.i32(c.row);
        w.i32(c.column);
        w.i32(c.format);
        // Only doubles cross as numbers; a value of another type arrives as text.
        if (c.value.typeId() == QMetaType::Double) {
            w.u8(1);
            w.f64(c.value.toDouble());
        } else {
            w.u8(0);
            w.text(c.value.toString());
        }
    }
    return w.take();
}

bool decodeCells(const QByteArray &payload, sheet::Sheet &into)
{
    Reader r(payload);
    // The smallest cell is an empty text: three 4-byte numbers, the kind byte and a 4-byte length
    // make 17.
    const quint32 n = r.count(17);
    for (quint32 i = 0; i < n && r.ok(); ++i) {
        const int row = r.i32(), column = r.i32(), format = r.i32();
        const quint8 kind = r.u8();
        QVariant value = kind == 1 ? QVariant(r.f64()) : QVariant(r.text());
        // Only lower bounds are tested here, with -1 allowed as a format; the upper ones wait for
        // settleCells(). Cells appended before a bad one stay in `into`.
        if (!r.ok() || kind > 1 || row < 0 || column < 0 || format < -1 ||
            (kind == 0 && value.toString().size() > kMaxValueChars))
            return false;
        into.cells.append(Cell{row, column, std::move(value), format});
    }
    return r.atEnd();
}

// Run once all cells are in: it checks them against the sheet's size and formats, then leaves them
// in row and column order with one cell to a place. False means a cell lies outside the sheet or
// names a format it does not have.
bool settleCells(sheet::Sheet &s)
{
    const auto before = [](const Cell &a, const Cell &b) { return a.row < b.row || (a.row == b.row && a.column < b.column); };
    bool ordered = true;
    for (qsizetype i = 0; i < s.cells.size(); ++i) {
        const Cell &c = s.cells.at(i);
        if (c.row >= s.rows || c.column >= s.columns || c.format >= s.formatCodes.size())
            return false;
        // The comparison is strict, so two cells of one place also count as out of order and reach
        // the clean-up below.
        ordered = ordered && (i == 0 || before(s.cells.at(i - 1), c));
    }
    if (ordered)
        return true;
    // A workbook that lists its rows out of order: the cells in place, the last of a place kept.
    std::stable_sort(s.cells.begin(), s.cells.end(), before);
    // Cells before `kept` are final. When a cell shares its place with the last one kept, `kept`
    // steps back and the newcomer overwrites it. The stable sort left equal places in arrival
    // order, so of A1 old, A1 new, B1 the result is A1 new, B1.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < s.cells.size(); ++i) {
        if (kept > 0 && !before(s.cells.at(kept - 1), s.cells.at(i)))
            --kept;
        // Skips moving a cell onto itself.
        if (kept != i)
            s.cells[kept] = std::move(s.cells[i]);
        ++kept;
    }
    s.cells.resize(kept);
    return true;
}

QByteArray encodeFailure(const Failure &failure)
{
    PayloadWriter w;
    w.i32(failure.number);
    w.text(failure.description);
    return w.take();
}

std::optional<Failure> decodeFailure(const QByteArray &payload)
{
    Reader r(payload);
    Failure f;
    f.number = r.i32();
    f.description = r.text();
    if (!r.atEnd())
        return std::nullopt;
    return f;
}

QByteArray encodePage(const importsrc::PageUsed &page)
{
    PayloadWriter w;
    w.text(page.name);
    w.u8(quint8(page.from));
    return w.take();
}

std::optional<importsrc::PageUsed> decodePage(const QByteArray &payload)
{
    Reader r(payload);
    importsrc::PageUsed page;
    page.name = r.text();
    const quint8 from = r.u8();
    // A name is a code page's, a few letters and digits, never a text to show as it comes.
    if (!r.atEnd() || from > quint8(importsrc::PageUsed::From::Choice) || page.name.size() > 16)
        return std::nullopt;
    page.from = importsrc::PageUsed::From(from);
    return page;
}

// An empty result means either that more bytes are needed or that the stream is bad; bad_ tells
// them apart and, once set, ends all further reading here.
std::optional<std::pair<Tag, QByteArray>> FrameReader::next()
{
    if (bad_ || buffer_.size() - start_ < 5)
        return std::nullopt;
    const char *p = buffer_.constData() + start_;
    const quint32 length = qFromLittleEndian<quint32>(p + 1);
    // Judged from the 5-byte head alone, so an oversized length is refused at once instead of
    // being waited for.
    if (!knownTag(p[0]) || length > quint32(kMaxFrameBytes)) {
        bad_ = true;
        return std::nullopt;
    }
    // start_ has not moved, so the next call reads this head again when more bytes have come.
    if (buffer_.size() - start_ < 5 + qsizetype(length))
        return std::nullopt;
    // mid() with a shorter length gives the payload its own copy, so it stays valid when the
    // buffer is trimmed below.
    std::pair<Tag, QByteArray> out{Tag(p[0]), buffer_.mid(start_ + 5, length)};
    start_ += 5 + length;
    // The taken part is dropped once it is the larger half, so the buffer does not grow with the whole read.
    if (start_ > buffer_.size() / 2) {
        // With 100 bytes buffered and 60 taken, the other 40 move to the front. Waiting until then
        // avoids shifting the rest after each small frame.
        buffer_.remove(0, start_);
        start_ = 0;
    }
    return out;
}

} // namespace reader
