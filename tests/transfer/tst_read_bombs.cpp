// Small files built to blow up whoever reads them: one shared string of 4 million characters that 2,000 cells use,
// and a dBASE table whose 300 memos all point at one 8 MB block. The reader cuts each value to its bound before
// copying it, the import ends with a message that counts the cuts, and the program stays small; a read past the
// program's budget ends with a Korean message.
#include "data/member_file.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/import_source.h"
#include "platform/reader_frames.h"
#include "platform/reader_process.h"
#include "platform/spreadsheet_reader.h"
#include "transfer/import_runs.h"
#include "transfer/source_table.h"

#include "support/member_fixture.h"
#include "support/process_memory.h"
#include "support/temp_program.h"
#include "support/xlsx_builder.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace transfer;

namespace {

constexpr int kCells = 2000;
constexpr int kMemos = 300;
// Far below what full copies would need: 2,000 cells of 4,000,000 two-byte characters are 16 GB,
// and 300 memos of 8 MB are 2.4 GB.
constexpr qint64 kProgramCeiling = 300LL * 1024 * 1024;

// A workbook whose one shared string of 4,000,000 characters fills A1..A2000, with a name in B of each row.
QString writeStringBomb(const QString &path)
{
    QByteArray rows;
    // Cell references count from 1 while Sheet::text counts from 0, so row 2000 is read back as
    // index kCells - 1. Every A cell holds only the index 0 into the shared strings, which keeps
    // the sheet itself small.
    for (int r = 1; r <= kCells; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c>"
                "<c r=\"B" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>회원" + QByteArray::number(r) +
                "</t></is></c></row>";
    const QString huge(4'000'000, QChar(u'가'));
    // An empty path reports a failed write.
    if (!fixture::writeXlsx(path, fixture::xlsxParts(fixture::worksheetXml(rows), fixture::sharedStringsXml({huge}))))
        return {};
    return path;
}

// Lowest byte first, as the dBASE headers want it: le(300, 4) gives 2C 01 00 00. bytes must not
// exceed 4, because shifting a 32-bit value by 32 or more is undefined.
QByteArray le(quint32 v, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

// A dBASE III table (NAME C10, MEMO M10) of kMemos records whose memos all name block 1 of its .dbt, a block of
// 8 MB of text.
QString writeMemoBomb(const QString &base)
{
    QByteArray dbf;
    dbf += char(0x83);
    dbf += QByteArray::fromHex("7C0C1C");   // 2024-12-28
    // Record count, header length and record length. The header is 32 + 2 * 32 + 1 = 97 bytes, and
    // a record is 21: the deletion mark and two fields of 10. The 20 zeros fill the fixed part up
    // to 32 bytes.
    dbf += le(kMemos, 4) + le(32 + 2 * 32 + 1, 2) + le(1 + 10 + 10, 2) + QByteArray(20, '\0');
    // Each descriptor must come to 32 bytes: 11 for the name, 1 for the type, 4 zeros, length,
    // decimals and 14 zeros. Another size would break the header length given above.
    const auto field = [](const char *name, char type) {
        QByteArray f(name);
        f.resize(11, '\0');
        return f + type + QByteArray(4, '\0') + char(10) + char(0) + QByteArray(14, '\0');
    };
    dbf += field("NAME", 'C') + field("MEMO", 'M') + char(0x0D);
    // The leading space marks a record as not deleted. The memo field holds its block number as
    // right-aligned text, the same "1" in every record.
    for (int i = 0; i < kMemos; ++i)
        dbf += ' ' + QByteArray::number(i).leftJustified(10, ' ') + QByteArray("1").rightJustified(10, ' ');
    dbf += char(0x1A);
    // The header fills one 512-byte block, so the text starts at block 1. The 8 MB take 16,384
    // blocks, which makes the next free block written here 16,387.
    QByteArray dbt = le(2 + (8 * 1024 * 1024) / 512 + 1, 4) + QByteArray(508, '\0');
    dbt += QByteArray(8 * 1024 * 1024, 'm') + "\x1A\x1A";
    QFile a(base + QStringLiteral(".dbf")), b(base + QStringLiteral(".dbt"));
    // Sizes are compared so that a short write counts as a failure too. Both files are closed when
    // a and b go out of scope, before the caller opens them.
    if (!a.open(QIODevice::WriteOnly) || a.write(dbf) != dbf.size() || !b.open(QIODevice::WriteOnly) ||
        b.write(dbt) != dbt.size())
        return {};
    return base + QStringLiteral(".dbf");
}

} // namespace

class TestReadBombs : public QObject {
    Q_OBJECT
private slots:
    void sharedStringBombEndsWithItsCutsCounted()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        const QString path = writeStringBomb(p.home() + QStringLiteral("폭탄.xlsx"));
        QVERIFY(!path.isEmpty());
        const sheet::Sheet s = sheet::readSheet(path);
        // Cuts are counted per cell and not per stored string: one shared string used 2,000 times
        // makes 2,000.
        QCOMPARE(s.valuesCut, kCells);
        QCOMPARE(s.text(0, 0).size(), reader::kMaxValueChars);
        QCOMPARE(s.text(kCells - 1, 0).size(), reader::kMaxValueChars);
        QCOMPARE(s.text(kCells - 1, 1), QStringLiteral("회원%1").arg(kCells));
        FieldMapping m;
        m.choices = {kMemo1Choice, 2};   // A -> 인물메모, B -> 성명
        const ImportOutcome out = runSheetImport(p.state, s, -1, m, {}, QStringLiteral("폭탄.xlsx"),
                                                 [](const QString &, const QString &) { return QStringLiteral("0"); });
        QVERIFY2(out.kind == ImportOutcome::Done, qPrintable(out.message));
        QCOMPARE(out.added, kCells);
        QVERIFY2(out.message.contains(QStringLiteral("32,767자보다 긴 값 2000개는 앞의 32,767자만 읽었습니다")),
                 qPrintable(out.message));
        // Even a separate cut copy for every cell would take only 2,000 * 32,767 * 2 bytes, about
        // 131 MB.
        QVERIFY2(fixture::peakMemoryBytes() < kProgramCeiling, qPrintable(QString::number(fixture::peakMemoryBytes())));
    }

    void memoBlockBombEndsWithItsCutsCounted()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        const QString path = writeMemoBomb(p.home() + QStringLiteral("memos"));
        QVERIFY(!path.isEmpty());
        const std::unique_ptr<importsrc::Source> source = importsrc::openSource(path, importsrc::SourceKind::Dbase);
        const SourceTable table = readSourceTable(*source, source->tables().value(0));
        QCOMPARE(table.rows.size(), kMemos);
        QCOMPARE(table.rows.at(kMemos - 1).value(1).size(), reader::kMaxValueChars);
        // Checked between the two uses of the source. The merge gets the source and not the table
        // read above, and its message must still say 300, not a sum over both.
        QCOMPARE(source->valuesCut(), kMemos);
        FieldMapping m;
        m.choices = {2, kMemo1Choice};   // NAME -> 성명, MEMO -> 인물메모
        const ImportOutcome out = mergeOutsideTable(*p.state.gdbMember, *source, source->tables().value(0), m, {});
        QVERIFY2(out.kind == ImportOutcome::Done, qPrintable(out.message));
        QCOMPARE(out.added, kMemos);
        QVERIFY2(out.message.contains(QStringLiteral("긴 값 300개는")), qPrintable(out.message));
        // The longest stored memo has exactly the bound's length, so neither the merge nor the
        // database shortened it further.
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select max(length(메모1)) from [회원명부]")).toInt(),
                 int(reader::kMaxValueChars));
        QVERIFY2(fixture::peakMemoryBytes() < kProgramCeiling, qPrintable(QString::number(fixture::peakMemoryBytes())));
    }

    void readPastTheBudgetEndsWithAKoreanMessage_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("sheet") << true;
        QTest::newRow("table") << false;
    }
    void readPastTheBudgetEndsWithAKoreanMessage()
    {
        QFETCH(bool, sheet);
        TempProgram p;
        reader::Control control;
        // Both inputs exceed these 8,388,608 bytes: the shared string is 12,000,000 bytes in
        // UTF-8, and 300 memos cut to 32,767 characters still come to 9,830,100.
        control.limits.budgetBytes = 8 * 1024 * 1024;
        try {
            if (sheet) {
                const QString path = writeStringBomb(p.home() + QStringLiteral("폭탄.xlsx"));
                sheet::readSheet(path, 0, -1, control);
            } else {
                const QString path = writeMemoBomb(p.home() + QStringLiteral("memos"));
                const auto source = importsrc::openSource(path, importsrc::SourceKind::Dbase, control);
                // The callback keeps asking for more rows, so only the budget can end this read
                // early.
                source->readRows(source->tables().value(0), [](const importsrc::Row &) { return true; });
            }
            QFAIL("the read went on past its budget");
        } catch (const AppError &e) {
            // A spent budget and a failed allocation share the number Overflow; the text tells
            // them apart.
            QCOMPARE(e.number, int(AppError::Overflow));
            QVERIFY2(e.description.contains(reader::budgetMessage(control.limits.budgetBytes)), qPrintable(e.description));
            QVERIFY2(e.description.contains(QStringLiteral("8MB")), qPrintable(e.description));
        }
    }

    void anyExceptionOfARunIsSaidInKorean()
    {
        // The folder is dropped from the message: "/tmp/명단.xlsx" is reported as 명단.xlsx.
        const AppError memory = reader::readFailure(std::bad_alloc(), QStringLiteral("/tmp/명단.xlsx"));
        QCOMPARE(memory.number, int(AppError::Overflow));
        QCOMPARE(memory.description, reader::failedReadMessage(QStringLiteral("명단.xlsx"),
                                                                QStringLiteral("메모리가 모자라 화일을 읽지 못했습니다.")));
        // The text of a foreign exception must not reach the user; a general Korean sentence takes
        // its place.
        const AppError other = reader::readFailure(std::runtime_error("vector::_M_range_check"), QStringLiteral("명단.xlsx"));
        QVERIFY(!other.description.contains(QStringLiteral("vector")));
        QVERIFY(other.description.contains(QStringLiteral("화일을 읽지 못했습니다.")));
        // An AppError already carries a message for the user, so it passes through unchanged and
        // needs no file name.
        const AppError kept = reader::readFailure(AppError(AppError::Cancelled, QStringLiteral("취소")), QString());
        QCOMPARE(kept.description, QStringLiteral("취소"));
    }
};

QTEST_GUILESS_MAIN(TestReadBombs)
#include "tst_read_bombs.moc"
