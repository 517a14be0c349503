#include "platform/xls_compound.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QtEndian>

#include <optional>

namespace sheet {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr qint64 kMiniCutoff = 4096;   // streams below it live in the mini stream
constexpr qsizetype kMiniSector = 64;
constexpr qsizetype kEntrySize = 128;

quint16 u16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint16>(b.data() + at); }
quint32 u32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint32>(b.data() + at); }

// The units (sectors or mini sectors) of the chain from `start` in `table`, joined; nullopt when the chain leaves
// the table or the file, or runs past `maxUnits` (a chain that loops does).
template <typename Unit>
std::optional<QByteArray> chain(const QList<quint32> &table, quint32 start, qint64 maxUnits, Unit unit)
{
    QByteArray out;
    qint64 units = 0;
    for (quint32 s = start; s != kEndOfChain; s = table.at(s)) {
        const QByteArrayView bytes = s < quint32(table.size()) && ++units <= maxUnits ? unit(s) : QByteArrayView();
        if (bytes.isEmpty())
            return std::nullopt;
        out.append(bytes);
    }
    return out;
}

// A stream of `size` bytes: its chain must be just as long as the size needs.
template <typename Unit>
std::optional<QByteArray> stream(const QList<quint32> &table, quint32 start, qint64 size, qsizetype unitSize, Unit unit)
{
    const qint64 units = (size + unitSize - 1) / unitSize;
    std::optional<QByteArray> bytes = chain(table, start, units, unit);
    if (!bytes || bytes->size() != units * unitSize)
        return std::nullopt;
    bytes->truncate(size);
    return bytes;
}

QList<quint32> entries(QByteArrayView bytes)
{
    QList<quint32> out;
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
        out << u32(bytes, i);
    return out;
}

// The workbook stream of a compound file, as FreeXL will take it; nullopt when the file is damaged or holds none.
std::optional<QByteArray> workbookStream(QByteArrayView file)
{
    if (file.size() < 512 || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || u16(file, 28) != 0xFFFE)
        return std::nullopt;
    const quint16 shift = u16(file, 30);
    if ((shift != 9 && shift != 12) || u16(file, 32) != 6 || u32(file, 56) != kMiniCutoff)
        return std::nullopt;
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qint64 sectors = file.size() / sectorSize - 1;   // the whole sectors after the header
    const auto sector = [&](quint32 n) {
        const qint64 at = (qint64(n) + 1) * sectorSize;
        return at + sectorSize <= file.size() ? file.sliced(at, sectorSize) : QByteArrayView();
    };
    const quint32 fatSectors = u32(file, 44), miniFatSectors = u32(file, 64), difatSectors = u32(file, 72);
    if (fatSectors > sectors || miniFatSectors > sectors || difatSectors > sectors)
        return std::nullopt;

    // The FAT's sectors: the first 109 named in the header, the rest in the DIFAT sectors, each of which names the
    // next in its last entry. Every place past them must be free: FreeXL reads any other as a FAT sector.
    QList<quint32> fatAt;
    const auto take = [&](QByteArrayView places) {
        for (quint32 n : entries(places)) {
            if (fatAt.size() < fatSectors)
                fatAt << n;
            else if (n != kFreeSector)
                return false;
        }
        return true;
    };
    if (!take(file.sliced(76, 109 * 4)))
        return std::nullopt;
    quint32 next = u32(file, 68);
    for (quint32 i = 0; i < difatSectors; ++i) {
        const QByteArrayView s = sector(next);
        if (s.isEmpty() || !take(s.first(sectorSize - 4)))
            return std::nullopt;
        next = u32(s, sectorSize - 4);
    }
    if (fatAt.size() != fatSectors)
        return std::nullopt;
    QList<quint32> fat;
    for (quint32 n : fatAt) {
        const QByteArrayView s = sector(n);
        if (s.isEmpty())
            return std::nullopt;
        fat << entries(s);
    }

    const std::optional<QByteArray> directory = chain(fat, u32(file, 48), sectors, sector);
    if (!directory || directory->size() < kEntrySize || directory->at(66) != 5)   // the root comes first
        return std::nullopt;
    qsizetype workbook = -1;
    for (qsizetype at = 0; at + kEntrySize <= directory->size(); at += kEntrySize) {
        const QByteArrayView e = QByteArrayView(*directory).sliced(at, kEntrySize);
        // The name's length in bytes, its ending zero included. FreeXL converts the names by it: one far past the
        // 64 bytes a name has made it read out of bounds.
        const quint16 nameBytes = u16(e, 64);
        if (nameBytes > 64 || nameBytes % 2 != 0 || u32(e, 120) > file.size())
            return std::nullopt;
        QString name;
        for (qsizetype i = 0; i + 2 < nameBytes; i += 2)
            name += QChar(u16(e, i));
        if (name == QLatin1String("Root Entry") && at > 0)   // FreeXL takes the mini stream from any of this name
            return std::nullopt;
        if (workbook < 0 && (name == QLatin1String("Workbook") || name == QLatin1String("Book")))   // FreeXL's choice
            workbook = at;
    }
    if (workbook < 0)
        return std::nullopt;

    const quint32 start = u32(*directory, workbook + 116), size = u32(*directory, workbook + 120);
    // FreeXL reads a workbook of up to the cutoff, the cutoff itself included, from the start of the mini stream
    // whatever its chain says, when the file has a mini FAT: the bytes there must be the workbook's own.
    const bool inMiniStream = size < kMiniCutoff;
    const bool freexlMini = miniFatSectors > 0 && size <= kMiniCutoff;
    std::optional<QByteArray> miniStream, bytes;
    if (inMiniStream || freexlMini)
        miniStream = stream(fat, u32(*directory, 116), u32(*directory, 120), sectorSize, sector);
    if (!inMiniStream) {
        bytes = stream(fat, start, size, sectorSize, sector);
    } else if (miniStream) {
        const std::optional<QByteArray> miniFat =
            stream(fat, u32(file, 60), qint64(miniFatSectors) * sectorSize, sectorSize, sector);
        if (miniFat)
            bytes = stream(entries(*miniFat), start, size, kMiniSector, [&](quint32 n) {
                const qint64 from = qint64(n) * kMiniSector;
                return from + kMiniSector <= miniStream->size() ? QByteArrayView(*miniStream).sliced(from, kMiniSector)
                                                                : QByteArrayView();
            });
    }
    if (bytes && freexlMini && !(miniStream && miniStream->startsWith(*bytes)))
        return std::nullopt;
    return bytes;
}

// The BIFF version a workbook stream's first record, its BOF, gives: 2, 3 or 4, 5 for BIFF5/7, 8; 0 for no BOF.
int biffVersion(quint16 type, QByteArrayView body)
{
    switch (type) {
    case 0x0009:
        return 2;
    case 0x0209:
        return 3;
    case 0x0409:
        return 4;
    case 0x0809:
        return body.size() >= 2 && u16(body, 0) == 0x0600 ? 8 : 5;
    default:
        return 0;
    }
}

// The cells FreeXL keeps for a workbook stream. It takes a cell array for every DIMENSIONS record, rows × columns
// as the record gives them, and holds each until it closes. A sheet named in the workbook (BOUNDSHEET) whose own
// records have no DIMENSIONS gets another array, sized by the sheet FreeXL last read (one without DIMENSIONS is as
// large as its farthest cell), so it counts as the largest size met. nullopt when the stream is no workbook.
std::optional<double> claimedCells(QByteArrayView stream)
{
    int version = 0;
    double claimed = 0, largest = 0;
    QList<quint32> sheets;        // where each sheet named in the workbook begins
    QSet<quint32> dimensioned;    // where the sheets with a DIMENSIONS record begin
    qint64 begin = -1;            // where the current sheet's records begin; -1 in the workbook's own
    bool hasDimensions = false;
    quint32 lastRow = 0, lastColumn = 0;
    const auto endSheet = [&] {
        if (begin < 0)
            return;
        if (hasDimensions)
            dimensioned.insert(quint32(begin));
        else
            largest = qMax(largest, (double(lastRow) + 1) * (double(lastColumn) + 1));
    };
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16(stream, at), length = u16(stream, at + 2);
        // Where FreeXL's reading of records ends, this one ends.
        if ((type == 0 && length == 0 && version >= 5) || length > 8192 || at + 4 + length > stream.size())
            break;
        const QByteArrayView body = stream.sliced(at + 4, length);
        const qsizetype here = at;
        at += 4 + length;
        if (version == 0) {
            if (!(version = biffVersion(type, body)))
                return std::nullopt;
            continue;
        }
        switch (type) {
        case 0x0009:
        case 0x0209:
        case 0x0409:
        case 0x0809:   // BOF: a sheet's records begin
            endSheet();
            begin = here;
            hasDimensions = false;
            lastRow = lastColumn = 0;
            break;
        case 0x0085:   // BOUNDSHEET
            if (body.size() < 4)
                return std::nullopt;
            sheets << u32(body, 0);
            break;
        case 0x0000:   // DIMENSIONS of BIFF2
            if (version != 2)
                break;
            [[fallthrough]];
        case 0x0200: {
            // DIMENSIONS: BIFF8 has the rows in 32 bits at 4 and the columns at 10, the older forms 16 bits at 2 and 6.
            const bool wide = version == 8;
            if (body.size() < (wide ? 12 : 8))
                return std::nullopt;
            const double cells = double(wide ? u32(body, 4) : u16(body, 2)) * double(u16(body, wide ? 10 : 6));
            claimed += cells;
            largest = qMax(largest, cells);
            hasDimensions = true;
            break;
        }
        case 0x0203:   // NUMBER, BOOLERR, RK, MULRK, LABEL, LABELSST: row and column first
        case 0x0205:
        case 0x027E:
        case 0x00BD:
        case 0x0204:
        case 0x00FD:
            if (body.size() < 4)
                return std::nullopt;
            lastRow = qMax<quint32>(lastRow, u16(body, 0));
            lastColumn = qMax<quint32>(lastColumn, u16(body, 2));
            break;
        default:
            break;
        }
    }
    if (version == 0)
        return std::nullopt;
    endSheet();
    QSet<quint32> found;
    qsizetype without = 0;
    for (quint32 s : sheets) {
        if (dimensioned.contains(s) && !found.contains(s))
            found.insert(s);
        else
            ++without;
    }
    return claimed + double(without) * largest;
}

} // namespace

QString xlsSizeProblem(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("엑셀 화일을 읽을 수 없습니다.");
    const uchar *mapped = f.size() > 0 ? f.map(0, f.size()) : nullptr;
    const QByteArray whole = mapped ? QByteArray() : f.readAll();
    const QByteArrayView file = mapped ? QByteArrayView(mapped, f.size()) : QByteArrayView(whole);

    // A sheet's size counts the empty cells between its cells, but each cell it holds costs the file a few bytes:
    // all sheets together may claim 1,048,576 cells and 16 more for every byte of the file. And never more than
    // 16,777,216 (the 65,536 × 256 grid of an Excel 97 sheet): FreeXL keeps 16 bytes a cell, so 256 MB.
    const double allowed = qMin(1048576.0 + 16.0 * double(file.size()), 16777216.0);
    const std::optional<QByteArray> workbook = workbookStream(file);
    const std::optional<double> cells = workbook ? claimedCells(*workbook) : std::nullopt;
    const bool sound = cells && *cells <= allowed;
    return sound ? QString() : QStringLiteral("엑셀 화일이 손상되었거나 시트의 크기가 잘못되어 있습니다.");
}

} // namespace sheet
