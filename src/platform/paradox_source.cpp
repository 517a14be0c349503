// Paradox tables (.db) read through pxlib; text in code page 949, memos read here from the .mb file beside the
// table.
#include "platform/import_readers.h"

#include "platform/codec.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

extern "C" {   // pxlib's header declares no C linkage of its own
#include <paradox.h>
}

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

namespace importsrc {
namespace {

const QString kKind = QStringLiteral("Paradox");

// pxlib reports through a handler; it must not throw through the library, so it only remembers.
void noteError(pxdoc_t *, int type, const char *, void *data)
{
    if (type != PX_Warning)
        *static_cast<bool *>(data) = true;
}

ColumnKind kindOf(char type)
{
    switch (type) {
    case pxfAlpha: return ColumnKind::Text;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: return ColumnKind::Memo;
    case pxfDate:
    case pxfTimestamp: return ColumnKind::Date;
    case pxfLogical: return ColumnKind::Boolean;
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
    case pxfCurrency:
    case pxfNumber:
    case pxfBCD: return ColumnKind::Number;
    default: return ColumnKind::Other;
    }
}

// The big-endian bytes of a number with the sign bit flipped back (a negative one's bytes are inverted and the
// flip of the top bit gives the two's complement form).
quint64 flippedInteger(const char *p, int length)
{
    quint64 v = 0;
    for (int i = 0; i < length; ++i)
        v = v << 8 | uchar(p[i]);
    return v ^ (quint64(1) << (length * 8 - 1));
}

double flippedDouble(const char *p)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | uchar(p[i]);
    bits = (bits & (quint64(1) << 63)) ? bits ^ (quint64(1) << 63) : ~bits;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Paradox counts days from 0001-01-01 as day 1.
QDate dayDate(long days) { return QDate::fromJulianDay(qint64(days) + 1721425); }

QString timeOfDay(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms % 86400000)).toString(QStringLiteral("HH:mm:ss"));
}

quint16 le16(const char *p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }

quint32 le32(const char *p) { return quint32(le16(p)) | quint32(le16(p + 2)) << 16; }

// pxlib trusts the file it is given (a short or foreign one can keep it walking blocks for ever): the header's
// sizes, kind, version and fields, and the chain of data blocks, are checked first.
bool wellFormed(const QString &path)
{
    QFile f(path);
    const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(0x800) : QByteArray();
    if (head.size() < 0x78)
        return false;
    const char *h = head.constData();
    const int recordSize = le16(h), headerSize = le16(h + 2), fields = le16(h + 0x21);
    const int type = uchar(h[4]), blockKb = uchar(h[5]), version = uchar(h[0x39]);
    const int fileBlocks = le16(h + 0x0C), firstBlock = le16(h + 0x0E);
    static const int blockSizes[] = {1, 2, 3, 4, 8, 16, 32};
    if (recordSize <= 0 || headerSize < 0x78 || headerSize > f.size() || (type != 0 && type != 2) ||
        std::find(std::begin(blockSizes), std::end(blockSizes), blockKb) == std::end(blockSizes) || fields <= 0 ||
        fields > 255 || version < 3 || version > 12)
        return false;
    // pxlib decrypts every block of a table whose header names a key (from version 4 on, the key stands in the
    // data header behind a marker), so the blocks it walks are not the ones checked here: such a table, locked
    // with a password or damaged in those bytes, is not read.
    const quint32 marker = le32(h + 0x25);
    if ((marker == 0xFF00FF00 && version >= 5 ? le32(h + 0x5C) : marker) != 0)
        return false;
    // The fields' types and sizes, after the header's fixed part, add up to a record.
    const int at = version >= 5 ? 0x78 : 0x58;
    if (at + 2 * fields > head.size())
        return false;
    int total = 0;
    for (int i = 0; i < fields; ++i) {
        const int fieldType = uchar(h[at + 2 * i]), size = uchar(h[at + 2 * i + 1]);
        if (fieldType < pxfAlpha || fieldType > pxfNumTypes || size == 0)
            return false;
        total += size;
    }
    if (total != recordSize)
        return false;
    // Each data block names the next; the chain ends within the file's blocks without coming round. pxlib follows
    // the first block even where the header counts none.
    const qint64 blockSize = qint64(blockKb) * 0x400;
    if (qint64(headerSize) + qint64(fileBlocks) * blockSize > f.size())
        return false;
    QList<bool> seen(fileBlocks + 1, false);
    for (int block = firstBlock; block != 0;) {
        if (block < 1 || block > fileBlocks || seen[block] || !f.seek(headerSize + (block - 1) * blockSize))
            return false;
        seen[block] = true;
        const QByteArray link = f.read(6);
        if (link.size() < 6 || qint16(le16(link.constData() + 4)) >= blockSize)
            return false;
        block = le16(link.constData());
    }
    return true;
}

// `n` bytes of the file from `at`; none where they would run past its end.
QByteArray readAt(QFile &file, qint64 at, qint64 n)
{
    return at >= 0 && n >= 0 && at + n <= file.size() && file.seek(at) ? file.read(n) : QByteArray();
}

// A memo field ends in a 10-byte pointer: where in the memo file (block and slot), how long, a change count. The
// bytes before it, the leader, hold all of a memo that short. A longer one lives in the memo file, in 4 KB blocks:
// alone in a block of type 2 after a 9-byte head (type, size in 4 KB, length, change count), or in a shared block
// of type 3 whose index of 64 five-byte slots follows a 12-byte head (start and length in 16 bytes, change count,
// the length's remainder). Read here, not by pxlib, whose memo reader breaks the stack on memo files of whole
// blocks. False where the pointer leads outside the file or to anything but that memo.
bool readMemo(QFile &file, const char *field, int length, QByteArray &memo)
{
    const int leader = length - 10;
    if (leader <= 0)
        return false;
    const quint32 where = le32(field + leader), size = le32(field + leader + 4);
    if (size <= quint32(leader)) {
        memo = QByteArray(field, qsizetype(size));
        return true;
    }
    const qint64 block = where & 0xFFFFFF00, slot = where & 0xFF;
    const QByteArray head = readAt(file, block, 9);
    if (head.size() < 9)
        return false;
    const qint64 room = qint64(le16(head.constData() + 1)) * 0x1000;
    if (head[0] == 2) {
        if (slot != 0xFF || le32(head.constData() + 3) != size || 9 + qint64(size) > room)
            return false;
        memo = readAt(file, block + 9, size);
    } else if (head[0] == 3) {
        const QByteArray entry = slot < 64 ? readAt(file, block + 12 + slot * 5, 5) : QByteArray();
        if (entry.size() < 5)
            return false;
        const qint64 start = qint64(uchar(entry[0])) * 16;
        if ((qint64(uchar(entry[1])) - 1) * 16 + uchar(entry[4]) != qint64(size) || start < 12 + 64 * 5 ||
            start + qint64(size) > room)
            return false;
        memo = readAt(file, block + start, size);
    } else {
        return false;
    }
    return memo.size() == qsizetype(size);
}

struct DocClose {
    void operator()(pxdoc_t *doc) const
    {
        PX_close(doc);
        PX_delete(doc);
    }
};

class ParadoxSource final : public OneTableSource {
public:
    explicit ParadoxSource(const QString &path) : OneTableSource(path, tableNameOf(path))
    {
        if (!wellFormed(path))
            damagedFile(path, kKind);
        static const bool booted = (PX_boot(), true);
        Q_UNUSED(booted);
        doc_.reset(PX_new3(noteError, nullptr, nullptr, nullptr, &failed_));
        if (!doc_)
            failOn(path, QStringLiteral("Paradox 파일을 읽을 준비를 하지 못했습니다."), AppError::InternalError);
        // Opened here for reading only: pxlib's own open asks for writing as well, which the reader may not.
        file_.reset(std::fopen(QFile::encodeName(path).constData(), "rb"));
        if (!file_ || PX_open_fp(doc_.get(), file_.get()) < 0 || failed_ || !doc_->px_head)
            damagedFile(path, kKind);
        const pxhead_t *head = doc_->px_head;
        if (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB)
            damagedFile(path, kKind);
        const QString memo = fileBeside(path, QStringLiteral("mb"));
        memo_.setFileName(memo);
        if (!memo.isEmpty() && !memo_.open(QIODevice::ReadOnly))
            damagedFile(memo, kKind);
        int offset = 0;
        for (int i = 0; i < head->px_numfields; ++i) {
            const pxfield_t &f = head->px_fields[i];
            const QByteArray raw(f.px_fname ? f.px_fname : "");
            columns_ << Column{codec::fromAnsi(raw), kindOf(f.px_ftype), f.px_ftype == pxfAlpha ? f.px_flen : 0};
            fields_.push_back({f.px_ftype, offset, f.px_flen});
            offset += f.px_flen;
        }
        if (offset != head->px_recordsize)
            damagedFile(path, kKind);
        const bool memoField = std::any_of(fields_.begin(), fields_.end(), [](const Field &f) {
            return f.type == pxfMemoBLOb || f.type == pxfFmtMemoBLOb;
        });
        if (memoField && memo.isEmpty())
            failOn(path, QStringLiteral("메모 파일(%1.MB)이 없어 읽을 수 없습니다.").arg(QFileInfo(path).completeBaseName()),
                   AppError::FileNotFound);
    }

private:
    void readAll(const std::function<bool(const Row &)> &take) override
    {
        const int count = doc_->px_head->px_numrecords;
        std::vector<char> data(size_t(doc_->px_head->px_recordsize) + 1);
        Row row = rowOfColumns();
        for (int r = 0; r < count; ++r) {
            int deleted = 0;
            pxdatablockinfo_t info;
            failed_ = false;
            if (!PX_get_record2(doc_.get(), r, data.data(), &deleted, &info) || failed_)
                damagedFile(path_, kKind);
            if (deleted)
                continue;
            for (size_t i = 0; i < fields_.size(); ++i) {
                bool null = false;
                row.texts[qsizetype(i)] = valueText(fields_[i], data.data() + fields_[i].offset, null);
                row.nulls[qsizetype(i)] = null;
            }
            if (!take(row))
                return;
        }
    }

    struct Field {
        char type;
        int offset;
        int length;
    };

    QString valueText(const Field &f, char *p, bool &null)
    {
        // Every empty value is all zero bytes. Numbers are stored big-endian with the sign bit flipped, negative
        // ones inverted whole; read here, as pxlib reads a 4-byte field as 8 on 64-bit machines.
        if (f.type != pxfAlpha) {
            null = std::all_of(p, p + f.length, [](char c) { return c == 0; });
            if (null)
                return QString();
        }
        switch (f.type) {
        case pxfAlpha: {
            const qsizetype n = qsizetype(strnlen(p, size_t(f.length)));
            null = n == 0;
            return codec::fromAnsi(QByteArray::fromRawData(p, n));
        }
        case pxfShort:
            return QString::number(qint16(quint16(unsigned(flippedInteger(p, 2)))));
        case pxfLong:
        case pxfAutoInc:
            return QString::number(qint32(quint32(flippedInteger(p, 4))));
        case pxfDate:
            return dayDate(long(qint32(quint32(flippedInteger(p, 4))))).toString(QStringLiteral("yyyy-MM-dd"));
        case pxfTime:
            return timeOfDay(qint32(quint32(flippedInteger(p, 4))));
        case pxfCurrency:
        case pxfNumber:
            return QString::number(flippedDouble(p), 'g', 15);
        case pxfTimestamp: {
            // Milliseconds from 0001-01-01 (day 1).
            const qint64 ms = qint64(flippedDouble(p));
            const QString date = dayDate(long(ms / 86400000)).toString(QStringLiteral("yyyy-MM-dd"));
            return ms % 86400000 ? date + QLatin1Char(' ') + timeOfDay(ms) : date;
        }
        case pxfLogical:
            return (uchar(p[0]) & 0x7F) ? QStringLiteral("True") : QStringLiteral("False");
        case pxfBCD: {
            char *v = nullptr;
            null = PX_get_data_bcd(doc_.get(), reinterpret_cast<unsigned char *>(p), f.length, &v) <= 0 || !v;
            const QString text = null ? QString() : QString::fromLatin1(v);
            if (v)
                doc_->free(doc_.get(), v);
            return text;
        }
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb: {
            QByteArray memo;
            if (!readMemo(memo_, p, f.length, memo))
                damagedFile(memo_.fileName(), kKind);
            null = memo.isEmpty();
            return codec::fromAnsi(memo);
        }
        default:
            return QString();
        }
    }

    struct FileClose {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    // Declared first, so it is closed after the document that reads it.
    std::unique_ptr<std::FILE, FileClose> file_;
    std::unique_ptr<pxdoc_t, DocClose> doc_;
    QFile memo_;
    bool failed_ = false;
    std::vector<Field> fields_;
};

} // namespace

std::unique_ptr<Source> openParadox(const QString &path)
{
    return std::make_unique<ParadoxSource>(path);
}

} // namespace importsrc
