/*
 * Builds an .xls workbook in memory, byte by byte. workbookStream() gathers the strings of all
 * sheets, writes the global records and then appends each sheet from sheetStream(), patching its
 * offset into the globals. xlsWorkbook() wraps that stream in a compound file: it settles the
 * sector numbers first, fills the allocation tables from them, and then appends the sectors in
 * that same order. The layout sets the sector size, the number of FAT sectors and whether the
 * workbook lies in the mini stream.
 */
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

// The length field has 16 bits and nothing is split into CONTINUE records, so each body, the
// shared strings included, has to fit in one record.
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
    // The short form has a one-byte length, so it can state at most 255 UTF-16 units.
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

QByteArray sheetStream(const XlsSheet &sheet, const QStringList &strings)
{
    QByteArray out;
    record(out, 0x0809, bof(0x0010));
    // Starting at -1 makes an empty sheet come out with 0 rows and 0 columns.
    int lastRow = -1, lastCol = -1;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        lastRow = qMax(lastRow, it.key().first);
        lastCol = qMax(lastCol, it.key().second);
    }
    if (sheet.dimensions) {
        QByteArray dim;
        put32(dim, 0);
        // The record holds the index after the last one: a last cell in row 4 gives 5. A claimed
        // size other than 0 replaces it, so the record can disagree with the cells.
        put32(dim, sheet.claimedRows ? sheet.claimedRows : quint32(lastRow + 1));
        put16(dim, 0);
        put16(dim, sheet.claimedColumns ? sheet.claimedColumns : quint16(lastCol + 1));
        put16(dim, 0);
        record(out, 0x0200, dim);
    }
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        QByteArray c;
        put16(c, quint16(it.key().first));
        put16(c, quint16(it.key().second));
        // Index 15 is the one cell format; workbookStream() writes 15 style formats before it.
        put16(c, 15);
        if (it->typeId() == QMetaType::QString) {
            // strings has to hold the text already, since the cell stores only its index there.
            put32(c, quint32(strings.indexOf(it->toString())));
            record(out, 0x00FD, c);
        } else {
            const double v = it->toDouble();
            quint64 bits;
            std::memcpy(&bits, &v, 8);
            // The low half goes first: 1.0 is 0x3FF0000000000000 and is written as 0, then
            // 0x3FF00000.
            put32(c, quint32(bits));
            put32(c, quint32(bits >> 32));
            record(out, 0x0203, c);
        }
    }
    record(out, 0x000A, {});
    return out;
}

QByteArray workbookStream(const QList<XlsSheet> &sheets)
{
    // The table is complete before any sheet is written, as the cells refer to it by position; a
    // text used twice is stored once.
    QStringList strings;
    for (const XlsSheet &sheet : sheets)
        for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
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
    QList<int> boundSheetAt;
    for (const XlsSheet &sheet : sheets) {
        boundSheetAt << int(globals.size());
        QByteArray bound;
        put32(bound, 0);   // patched below with the sheet's offset
        put16(bound, 0);   // visible worksheet
        bound.append(unicodeString(sheet.name, true));
        record(globals, 0x0085, bound);
    }
    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString &s : strings)
        sst.append(unicodeString(s, false));
    record(globals, 0x00FC, sst);
    record(globals, 0x000A, {});

    QByteArray stream = globals;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The size before the append is where the sheet starts. Adding 4 skips the record's type
        // and length to reach the offset field; the globals open the stream, so the noted
        // positions still hold.
        qToLittleEndian(quint32(stream.size()), stream.data() + boundSheetAt.at(i) + 4);
        stream.append(sheetStream(sheets.at(i), strings));
    }
    return stream;
}

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr int kMiniSector = 64;

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    // The name field has 64 bytes with the ending zero, so 31 characters at most. The length
    // counts bytes, the zero included: 18 for Workbook.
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

// Sector places (FAT, DIFAT or mini FAT entries), `count` of them, FREESECT where `set` names none.
QByteArray places(int count, const QMap<int, quint32> &set)
{
    QByteArray b(4 * count, '\0');
    for (int i = 0; i < count; ++i)
        qToLittleEndian(set.value(i, kFree), b.data() + 4 * i);
    return b;
}

// The chain of `count` units from `first`, one after another, into `set`.
void chainInto(QMap<int, quint32> &set, int first, int count)
{
    // From 3 with a count of 3, entry 3 points to 4, 4 to 5, and 5 ends the chain.
    for (int i = 0; i < count; ++i)
        set[first + i] = i + 1 < count ? quint32(first + i + 1) : kEndOfChain;
}

} // namespace

QByteArray xlsWorkbook(const XlsCells &cells, const QString &sheetName)
{
    return xlsWorkbook({XlsSheet{sheetName, cells}});
}

// Sectors in order: the FAT, a DIFAT sector when the FAT has more than 109, the directory, the mini FAT when the
// workbook is in the mini stream, then the workbook (or the mini stream that holds it).
QByteArray xlsWorkbook(const QList<XlsSheet> &sheets, const XlsLayout &layout)
{
    // A shift of 9 gives 512 bytes and 128 entries a sector; 12 gives 4096 and 1024.
    const int sectorSize = 1 << layout.sectorShift;
    const int perSector = sectorSize / 4;
    QByteArray stream = workbookStream(sheets);
    // Readers look in the mini stream only for streams under 4096 bytes, so a larger workbook
    // cannot be put there.
    Q_ASSERT(!layout.miniStream || stream.size() < 4096);
    // Streams under 4096 bytes would live in the mini stream; padding keeps the file to plain sectors.
    if (!layout.miniStream && stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const auto streamSize = quint32(stream.size());
    QByteArray body = stream;   // what the stream's sectors hold: the workbook, or the mini stream with it
    // Rounds up to whole mini sectors: 130 bytes leave 2 over, so 62 are added to make 192; an
    // exact multiple gets none.
    if (layout.miniStream)
        body.append(QByteArray((kMiniSector - body.size() % kMiniSector) % kMiniSector, '\0'));
    const auto bodySize = quint32(body.size());
    const int bodySectors = int((body.size() + sectorSize - 1) / sectorSize);
    body.append(QByteArray(bodySectors * sectorSize - body.size(), '\0'));

    const int fatSectors = layout.fatSectors;
    const int difatSectors = fatSectors > 109 ? 1 : 0;
    // The last entry of the DIFAT sector is its link, so at 512 bytes it takes 127 numbers, and
    // the FAT may have 109 + 127 = 236 sectors.
    Q_ASSERT(fatSectors - 109 < perSector);
    const int directoryAt = fatSectors + difatSectors;
    const int miniFatAt = layout.miniStream ? directoryAt + 1 : -1;
    const int bodyAt = directoryAt + 1 + (layout.miniStream ? 1 : 0);
    // The FAT size comes from the layout and has to cover every sector: with one FAT sector of 512
    // bytes and no mini stream, the body starts at 2 and may have 126 sectors.
    Q_ASSERT(bodyAt + bodySectors <= fatSectors * perSector);

    QMap<int, quint32> fat;
    for (int i = 0; i < fatSectors; ++i)
        fat[i] = kFatSector;
    if (difatSectors)
        fat[fatSectors] = kDifatSector;
    fat[directoryAt] = kEndOfChain;
    if (layout.miniStream)
        fat[miniFatAt] = kEndOfChain;
    chainInto(fat, bodyAt, bodySectors);

    // The header fills one whole sector, so sector n begins at (n + 1) * sectorSize.
    QByteArray header(sectorSize, '\0');
    const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), magic, 8);
    qToLittleEndian(quint16(0x003E), header.data() + 24);
    qToLittleEndian(quint16(layout.sectorShift == 12 ? 4 : 3), header.data() + 26);
    qToLittleEndian(quint16(0xFFFE), header.data() + 28);
    qToLittleEndian(quint16(layout.sectorShift), header.data() + 30);
    qToLittleEndian(quint16(6), header.data() + 32);
    qToLittleEndian(quint32(layout.sectorShift == 12 ? 1 : 0), header.data() + 40);   // directory sectors (version 4)
    qToLittleEndian(quint32(fatSectors), header.data() + 44);
    qToLittleEndian(quint32(directoryAt), header.data() + 48);
    qToLittleEndian(quint32(4096), header.data() + 56);
    qToLittleEndian(layout.miniStream ? quint32(miniFatAt) : kEndOfChain, header.data() + 60);
    qToLittleEndian(quint32(layout.miniStream ? 1 : 0), header.data() + 64);
    qToLittleEndian(difatSectors ? quint32(fatSectors) : kEndOfChain, header.data() + 68);
    qToLittleEndian(quint32(difatSectors), header.data() + 72);
    QMap<int, quint32> headerFat, difat;
    // The FAT sectors come first, so entry i is sector i; the header lists the first 109 and the
    // DIFAT sector the rest.
    for (int i = 0; i < fatSectors; ++i)
        (i < 109 ? headerFat[i] : difat[i - 109]) = quint32(i);
    header.replace(76, 4 * 109, places(109, headerFat));

    QByteArray file = header;
    for (int i = 0; i < fatSectors; ++i) {
        // Cuts out this sector's share, counted from 0: at 512 bytes a sector, entry 130 becomes
        // place 2 of the second FAT sector.
        QMap<int, quint32> inSector;
        for (auto it = fat.lowerBound(i * perSector); it != fat.end() && it.key() < (i + 1) * perSector; ++it)
            inSector[it.key() - i * perSector] = it.value();
        file.append(places(perSector, inSector));
    }
    if (difatSectors) {
        difat[perSector - 1] = kEndOfChain;
        file.append(places(perSector, difat));
    }
    QByteArray directory;
    // With a mini stream the root entry owns the ordinary sectors, and the workbook's start counts
    // mini sectors within them, hence 0 below.
    const quint32 rootStart = layout.miniStream ? quint32(bodyAt) : kEndOfChain;
    directory.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, rootStart, layout.miniStream ? bodySize : 0));
    directory.append(directoryEntry(QStringLiteral("Workbook"), 2, kFree,
                                    layout.miniStream ? 0 : quint32(bodyAt), streamSize));
    while (directory.size() < sectorSize)
        directory.append(directoryEntry(QString(), 0, kFree, 0, 0));
    file.append(directory);
    if (layout.miniStream) {
        QMap<int, quint32> miniFat;
        // One sector is enough: a stream under 4096 bytes has at most 64 mini sectors, and 512
        // bytes hold 128 entries.
        chainInto(miniFat, 0, int(bodySize / kMiniSector));
        file.append(places(perSector, miniFat));
    }
    return file + body;
}

} // namespace fixture
