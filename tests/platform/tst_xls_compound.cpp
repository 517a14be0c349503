// The check an .xls passes before FreeXL opens it: sound workbooks (also sheets as large as their file allows, one
// without DIMENSIONS, one an office program wrote) pass; a damaged compound file (loops, sectors outside the file,
// sizes past it, a name longer than its field, the two damaged files that hurt FreeXL) and sheets claiming more
// cells than their file could hold, alone or together, are refused with the size message.
#include "platform/xls_compound.h"
#include "support/fixture_files.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"

#include <QtEndian>
#include <QtTest>

namespace {

const QString kSizeMessage = QStringLiteral("엑셀 화일이 손상되었거나 시트의 크기가 잘못되어 있습니다.");

// The builder's plain layout: the FAT in sector 0 (file offset 512), the directory in sector 1 (1024: the root,
// then the workbook's entry at 1152), the workbook from sector 2 on, padded to 4096 bytes (sectors 2 to 9).
constexpr int kFatAt = 512;
constexpr int kWorkbookEntryAt = 1152;

template <typename T>
QByteArray patched(QByteArray bytes, qsizetype at, T value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray oneSheet(const fixture::XlsCells &cells = {{{0, 0}, QStringLiteral("성명")}, {{3, 2}, 1234.5}})
{
    return fixture::xlsWorkbook(cells);
}

// A workbook whose one sheet's DIMENSIONS record claims rows × columns.
QByteArray claiming(quint32 rows, quint16 columns)
{
    return fixture::xlsWorkbook({{QStringLiteral("Sheet1"), {{{0, 0}, 1.0}}, true, rows, columns}});
}

// The workbook's size in its directory entry, changed by `delta` bytes.
QByteArray resized(const QByteArray &bytes, qint32 delta)
{
    const quint32 size = qFromLittleEndian<quint32>(bytes.data() + kWorkbookEntryAt + 120);
    return patched(bytes, kWorkbookEntryAt + 120, quint32(size + delta));
}

fixture::XlsCells corners(int rows, int columns)
{
    return {{{0, 0}, 1.0}, {{rows - 1, columns - 1}, 2.0}};
}

} // namespace

class TestXlsCompound : public QObject {
    Q_OBJECT
private slots:
    void passesSoundWorkbooks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one sheet") << oneSheet();
        // 1,048,576 cells in a 5.6 KB file: within 1,048,576 and 16 a byte.
        QTest::newRow("4096 x 256 in a small file") << oneSheet(corners(4096, 256));
        QTest::newRow("no DIMENSIONS, cells near")
            << fixture::xlsWorkbook({{QStringLiteral("a"), corners(300, 20), false}});
        QTest::newRow("several sheets") << fixture::xlsWorkbook(
            {{QStringLiteral("가"), corners(2000, 200)}, {QStringLiteral("나"), corners(10, 10), false},
             {QStringLiteral("다"), corners(3, 3)}});
        QTest::newRow("LibreOffice") << fixture::fixtureBytes(QStringLiteral("xls/libreoffice-two-sheets.xls"));
    }
    void passesSoundWorkbooks()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        TempProgram p;
        QCOMPARE(sheet::xlsSizeProblem(p.writeFile(QStringLiteral("sound.xls"), bytes)), QString());
    }

    void refusesDamagedOrOversized_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray sound = oneSheet();
        QTest::newRow("hang-xls") << fixture::fixtureBytes(QStringLiteral("damaged/hang-xls.xls"));
        QTest::newRow("freexl-oob") << fixture::fixtureBytes(QStringLiteral("damaged/freexl-oob.xls"));
        QTest::newRow("DIFAT sectors past the file") << patched(sound, 72, quint32(0x00FFFFFF));
        QTest::newRow("FAT sectors past the file") << patched(sound, 44, quint32(0x01000000));
        QTest::newRow("a FAT sector outside the file") << patched(sound, 76, quint32(5000));
        QTest::newRow("an unused header place not free") << patched(sound, 80, quint32(0));
        QTest::newRow("workbook chain loops") << patched(sound, kFatAt + 4 * 9, quint32(2));
        QTest::newRow("workbook starts outside the file") << patched(sound, kWorkbookEntryAt + 116, quint32(5000));
        QTest::newRow("workbook longer than its chain") << resized(sound, 512);
        fixture::XlsCells numbers;
        for (int r = 0; r < 600; ++r)
            numbers[{r, 0}] = double(r);
        QTest::newRow("workbook shorter than its chain") << resized(oneSheet(numbers), -512);
        QTest::newRow("cut short") << sound.left(sound.size() - 600);
        QTest::newRow("a name longer than its field") << patched(sound, kWorkbookEntryAt + 128 + 64, quint16(0xFFFF));
        QTest::newRow("no workbook") << patched(sound, kWorkbookEntryAt + 14, quint16('c'));   // "Workbooc"
        QTest::newRow("not BIFF") << patched(sound, 1536, quint16(0x1234));
        QTest::newRow("1,000,000 x 256") << claiming(1000000, 256);
        // Within FreeXL's own limit of 256 MB a sheet, but not within what 5.6 KB can hold.
        QTest::newRow("65536 x 256 in a small file") << claiming(65536, 256);
        QTest::newRow("no DIMENSIONS, a far cell")
            << fixture::xlsWorkbook({{QStringLiteral("a"), corners(65536, 256), false}});
        QList<fixture::XlsSheet> many;
        for (int i = 0; i < 20; ++i)
            many << fixture::XlsSheet{QString::number(i), corners(4096, 256)};
        QTest::newRow("20 sheets of 4096 x 256") << fixture::xlsWorkbook(many);
        // FreeXL gives each sheet without DIMENSIONS an array the size of the last sheet it read.
        QList<fixture::XlsSheet> lastLarge;
        for (int i = 0; i < 20; ++i)
            lastLarge << fixture::XlsSheet{QString::number(i), corners(1, 1), false};
        lastLarge << fixture::XlsSheet{QStringLiteral("큰"), corners(4096, 256)};
        QTest::newRow("20 sheets without DIMENSIONS, then 4096 x 256") << fixture::xlsWorkbook(lastLarge);
    }
    void refusesDamagedOrOversized()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        TempProgram p;
        QCOMPARE(sheet::xlsSizeProblem(p.writeFile(QStringLiteral("bad.xls"), bytes)), kSizeMessage);
    }
};

QTEST_GUILESS_MAIN(TestXlsCompound)
#include "tst_xls_compound.moc"
