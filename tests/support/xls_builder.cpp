#include "support/xls_builder.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace fixture {

namespace {

void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void record(QByteArray &stream, quint16 type, const QByteArray &body)
{
    put16(stream, type);
    put16(stream, quint16(body.size()));
    stream.append(body);
}

// A string as BIFF8 keeps it: its length, the flag of 16-bit characters and the UTF-16LE characters.
QByteArray unicodeString(const QString &text, bool shortLength)
{
    QByteArray b;
    if (shortLength)
        b.append(char(text.size()));
    else
        put16(b, quint16(text.size()));
    b.append(char(0x01));
    for (QChar ch : text)
        put16(b, ch.unicode());
    return b;
}

QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, 0x0600);   // BIFF8
    put16(b, kind);     // 0x0005 globals, 0x0010 worksheet
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 0x00000006);
    return b;
}

QByteArray xfRecord(bool cellXf)
{
    QByteArray b;
    put16(b, 0);                                   // font
    put16(b, 0);                                   // number format: General
    put16(b, cellXf ? 0x0001 : 0xFFF5);            // locked; style records point to no parent
    put16(b, 0x0020);                              // alignment
    put16(b, 0);
    put32(b, 0);
    put32(b, 0);
    put16(b, 0x20C0);
    return b;
}

QByteArray fontRecord()
{
    QByteArray b;
    put16(b, 200);      // height in twips
    put16(b, 0);
    put16(b, 0x7FFF);   // colour
    put16(b, 400);      // weight
    put16(b, 0);
    b.append(char(0));
    b.append(char(0));
    b.append(char(1));
    b.append(char(0));
    b.append(unicodeString(QStringLiteral("Arial"), true));
    return b;
}

QByteArray workbookStream(const XlsCells &cells, const QString &sheetName)
{
    QStringList strings;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it->typeId() == QMetaType::QString && !strings.contains(it->toString()))
            strings << it->toString();

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    {
        QByteArray cp;
        put16(cp, 1200);   // UTF-16
        record(globals, 0x0042, cp);
    }
    for (int i = 0; i < 5; ++i)   // Excel expects font 4 to be skipped; five keep every index valid
        record(globals, 0x0031, fontRecord());
    for (int i = 0; i < 16; ++i)
        record(globals, 0x00E0, xfRecord(i == 15));
    const int boundSheetAt = int(globals.size());
    QByteArray bound;
    put32(bound, 0);   // patched below with the sheet's offset
    put16(bound, 0);   // visible worksheet
    bound.append(unicodeString(sheetName, true));
    record(globals, 0x0085, bound);
    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString &s : strings)
        sst.append(unicodeString(s, false));
    record(globals, 0x00FC, sst);
    record(globals, 0x000A, {});

    QByteArray sheet;
    record(sheet, 0x0809, bof(0x0010));
    int lastRow = -1, lastCol = -1;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        lastRow = qMax(lastRow, it.key().first);
        lastCol = qMax(lastCol, it.key().second);
    }
    QByteArray dim;
    put32(dim, 0);
    put32(dim, quint32(lastRow + 1));
    put16(dim, 0);
    put16(dim, quint16(lastCol + 1));
    put16(dim, 0);
    record(sheet, 0x0200, dim);
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        QByteArray c;
        put16(c, quint16(it.key().first));
        put16(c, quint16(it.key().second));
        put16(c, 15);
        if (it->typeId() == QMetaType::QString) {
            put32(c, quint32(strings.indexOf(it->toString())));
            record(sheet, 0x00FD, c);
        } else {
            const double v = it->toDouble();
            quint64 bits;
            std::memcpy(&bits, &v, 8);
            put32(c, quint32(bits));
            put32(c, quint32(bits >> 32));
            record(sheet, 0x0203, c);
        }
    }
    record(sheet, 0x000A, {});

    QByteArray stream = globals;
    qToLittleEndian(quint32(globals.size()), stream.data() + boundSheetAt + 4);
    stream.append(sheet);
    return stream;
}

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr int kSector = 512;

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        for (int i = 0; i < name.size(); ++i)
            qToLittleEndian(name.at(i).unicode(), e.data() + 2 * i);
        qToLittleEndian(quint16(2 * (name.size() + 1)), e.data() + 64);
    }
    e[66] = char(type);
    e[67] = char(1);   // black
    qToLittleEndian(kFree, e.data() + 68);
    qToLittleEndian(kFree, e.data() + 72);
    qToLittleEndian(child, e.data() + 76);
    qToLittleEndian(start, e.data() + 116);
    qToLittleEndian(size, e.data() + 120);
    return e;
}

} // namespace

QByteArray xlsWorkbook(const XlsCells &cells, const QString &sheetName)
{
    QByteArray stream = workbookStream(cells, sheetName);
    // Streams under 4096 bytes would live in the mini stream; padding keeps the file to plain sectors.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const auto streamSize = quint32(stream.size());
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));
    Q_ASSERT(streamSectors + 2 <= kSector / 4);

    QByteArray header(kSector, '\0');
    const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), magic, 8);
    qToLittleEndian(quint16(0x003E), header.data() + 24);
    qToLittleEndian(quint16(0x0003), header.data() + 26);
    qToLittleEndian(quint16(0xFFFE), header.data() + 28);
    qToLittleEndian(quint16(9), header.data() + 30);
    qToLittleEndian(quint16(6), header.data() + 32);
    qToLittleEndian(quint32(1), header.data() + 44);      // one FAT sector
    qToLittleEndian(quint32(1), header.data() + 48);      // directory in sector 1
    qToLittleEndian(quint32(4096), header.data() + 56);
    qToLittleEndian(kEndOfChain, header.data() + 60);
    qToLittleEndian(kEndOfChain, header.data() + 68);
    qToLittleEndian(quint32(0), header.data() + 76);      // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        qToLittleEndian(kFree, header.data() + 76 + 4 * i);

    QByteArray fat(kSector, '\0');
    for (int i = 0; i < kSector / 4; ++i)
        qToLittleEndian(kFree, fat.data() + 4 * i);
    qToLittleEndian(kFatSector, fat.data());
    qToLittleEndian(kEndOfChain, fat.data() + 4);
    for (int s = 0; s < streamSectors; ++s)
        qToLittleEndian(s + 1 < streamSectors ? quint32(s + 3) : kEndOfChain, fat.data() + 4 * (s + 2));

    QByteArray directory;
    directory.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0));
    directory.append(directoryEntry(QStringLiteral("Workbook"), 2, kFree, 2, streamSize));
    directory.append(directoryEntry(QString(), 0, kFree, 0, 0));
    directory.append(directoryEntry(QString(), 0, kFree, 0, 0));

    return header + fat + directory + stream;
}

} // namespace fixture
