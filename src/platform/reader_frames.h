#pragma once
// What the reader process (src/tools/reader) sends back over its standard output: a run of frames, each a tag
// byte, a 32-bit length and that many bytes. The parent trusts nothing in them: every count is checked against
// the bytes that are left, so a reader that went wrong can only make a read fail, never the program.
#include "platform/import_source.h"
#include "platform/spreadsheet_reader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <optional>

namespace reader {

enum class Tag : char {
    Tables = 'T',   // the tables of a file, each with its columns
    Page = 'P',     // after the tables: the code page the file's texts were read in, when the kind has one
    Rows = 'R',     // a batch of rows of one table
    SheetHead = 'S',// after its cells: a sheet's size, its number formats, its date system, its name and its
                    // formulas without value
    Cells = 'C',    // a batch of a sheet's cells, sent while the sheet is read
    Cuts = 'K',     // after a table's rows: how many values were cut to kMaxValueChars
    Failure = 'E',  // the reader's own failure: an error number and its Korean message
    Done = 'D',     // everything asked for has been sent
};

// The largest frame either side writes or takes; batches of rows and cells stay far below it.
inline constexpr qint32 kMaxFrameBytes = 64 * 1024 * 1024;

// The longest text one value brings across: 32,767 UTF-16 units (65,534 bytes), what a memo box of the member
// screen and an Excel cell hold. Longer values (shared strings, memo blocks, cells) are cut in the reader before
// they are copied, and the cuts are counted and told to the program; so a small file whose one long text many
// cells share cannot make the program large.
inline constexpr qsizetype kMaxValueChars = 32767;

// Cuts `text` to kMaxValueChars, never between the two halves of a surrogate pair; true when it was cut.
bool cutValue(QString &text);

struct TableInfo {
    QString name;
    QList<importsrc::Column> columns;
};

// A sheet's cell as it crosses: its place, its value and its format.
using Cell = sheet::Cell;

struct Failure {
    int number = 0;
    QString description;
};

// Little-endian numbers and texts as their UTF-16 units, so a text crosses unchanged whatever it holds.
// The bytes go into room grown by doubling and are cut to size when taken: a batch of cells is thousands of small
// writes, each of which QByteArray::append would take through its general insert.
class PayloadWriter {
public:
    void u8(quint8 v) { *room(1) = char(v); }
    void u32(quint32 v) { qToLittleEndian(v, room(4)); }
    void i32(qint32 v) { u32(quint32(v)); }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        qToLittleEndian(bits, room(8));
    }
    void text(QStringView s)
    {
        u32(quint32(s.size()));
        if (!s.isEmpty())
            std::memcpy(room(s.size() * 2), s.utf16(), size_t(s.size()) * 2);
    }
    // Sets a number written before, at byte `at`.
    void setU32(qsizetype at, quint32 v) { qToLittleEndian(v, out_.data() + at); }
    qsizetype size() const { return used_; }
    QByteArray take()
    {
        out_.truncate(used_);
        used_ = 0;
        return std::move(out_);
    }

private:
    char *room(qsizetype n)
    {
        if (used_ + n > out_.size())
            out_.resize(qMax(used_ + n, out_.size() * 2 + 256));
        char *at = out_.data() + used_;
        used_ += n;
        return at;
    }

    QByteArray out_;
    qsizetype used_ = 0;
};

// A batch of rows written as they are read, each value cut to kMaxValueChars on the way (the row itself is not
// copied); take() gives what encodeRows gives for the same rows.
class RowsEncoder {
public:
    // Adds a row; how many of its values were cut.
    int add(const importsrc::Row &row);
    qsizetype bytes() const { return w_.size(); }
    bool isEmpty() const { return rows_ == 0; }
    QByteArray take();

private:
    PayloadWriter w_;
    quint32 rows_ = 0;
};

// A frame whole: tag, length, payload.
QByteArray frame(Tag tag, const QByteArray &payload);

QByteArray encodeTables(const QList<TableInfo> &tables);
// The rows as one batch, through RowsEncoder (so every value cut to kMaxValueChars).
QByteArray encodeRows(const QList<importsrc::Row> &rows);
QByteArray encodeSheetHead(const sheet::Sheet &s);
// The cells from `from`, `count` of them (all that follow when negative).
QByteArray encodeCells(const QList<Cell> &cells, qsizetype from = 0, qsizetype count = -1);
QByteArray encodeFailure(const Failure &failure);
QByteArray encodeCuts(quint32 count);
std::optional<quint32> decodeCuts(const QByteArray &payload);
QByteArray encodePage(const importsrc::PageUsed &page);

// Each returns nothing when the payload does not hold what its tag says.
std::optional<QList<TableInfo>> decodeTables(const QByteArray &payload);
std::optional<QList<importsrc::Row>> decodeRows(const QByteArray &payload);
// Hands each row of a batch to `take` in one Row filled again for each, until it returns false; false (and no row
// handed on) when the payload does not hold rows.
bool forEachRow(const QByteArray &payload, const std::function<bool(const importsrc::Row &)> &take);
// Fills the size, formats, date system, name and count of formulas without value of `into`.
bool decodeSheetHead(const QByteArray &payload, sheet::Sheet &into);
// Adds the cells to `into` as they come; settleCells checks them once the head has come.
bool decodeCells(const QByteArray &payload, sheet::Sheet &into);
// After the head: false when a cell lies outside the sheet's size or names a format the head does not give;
// otherwise the cells are put in the sheet's order, and of two in one place the later one stays, as the reader's
// own Sheet::set keeps it.
bool settleCells(sheet::Sheet &s);
std::optional<Failure> decodeFailure(const QByteArray &payload);
std::optional<importsrc::PageUsed> decodePage(const QByteArray &payload);

// Takes the frames out of a growing buffer one at a time.
class FrameReader {
public:
    void append(const QByteArray &bytes) { buffer_.append(bytes); }
    // The next whole frame, removed from the buffer; nothing while it is still incomplete. A frame longer than
    // kMaxFrameBytes or of an unknown tag sets bad() and gives nothing from then on.
    std::optional<std::pair<Tag, QByteArray>> next();
    bool bad() const { return bad_; }

private:
    QByteArray buffer_;
    qsizetype start_ = 0;
    bool bad_ = false;
};

} // namespace reader
