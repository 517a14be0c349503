// Files of other programs read in the reader process: what crosses the pipe, damaged files that once crashed,
// hung or blew up a library ending in a message naming the file, and a reader that crashes, stalls, is killed,
// is cancelled, is missing or talks nonsense.
#include "platform/app_error.h"
#include "platform/import_source.h"
#include "platform/reader_frames.h"
#include "platform/reader_process.h"
#include "platform/spreadsheet_reader.h"
#include "support/dbf_builder.h"
#include "support/source_rows.h"
#include "support/temp_program.h"

#include <QFile>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>

using namespace importsrc;

namespace {

QString damaged(const QString &name) { return QStringLiteral(DONGMUN_FIXTURES "/damaged/") + name; }

// A watch that does what the test says at each word of the read.
class TestWatch : public reader::Watch {
public:
    std::function<bool(qint64 pid, qint64 items)> onGoing;
    qint64 pid = 0;
    int calls = 0;
    bool finishedSeen = false;
    void started(const QString &, qint64 p) override { pid = p; }
    bool going(qint64 items) override
    {
        ++calls;
        return onGoing ? onGoing(pid, items) : true;
    }
    void finished() override { finishedSeen = true; }
};

// A dBASE table of many members, so that a read goes on long enough to be interrupted.
QString bigTable(const TempProgram &p, int records)
{
    return fixture::writeDbf(p.home() + QStringLiteral("members"), fixture::manyMembers(records));
}

struct Failure {
    int number = 0;
    QString description;
};

Failure failing(const std::function<void()> &step)
{
    try {
        step();
    } catch (const AppError &e) {
        return {e.number, e.description};
    }
    return {0, QStringLiteral("(no failure)")};
}

// Short limits, so that a reader that loops or swallows memory ends well within a test's time.
reader::Control tight()
{
    reader::Control c;
    c.limits.cpuSeconds = 10;
    c.limits.quietMs = 15000;
    c.limits.memoryBytes = qint64(1) << 30;
    return c;
}

} // namespace

class TestReaderProcess : public QObject {
    Q_OBJECT
private slots:
    void framesCarryWhatTheReaderRead();
    void pageFramesThatDoNotHoldTogetherAreRefused();
    void framesThatDoNotHoldTogetherAreRefused_data();
    void framesThatDoNotHoldTogetherAreRefused();
    void damagedFilesEndInAMessage_data();
    void damagedFilesEndInAMessage();
    void readerKilledPartWay();
    void cancelEndsTheReader();
    void stopEarlyEndsTheReaderQuietly();
    void readersThatMisbehave_data();
    void readersThatMisbehave();
    void missingReaderNamesItself();
};

void TestReaderProcess::framesCarryWhatTheReaderRead()
{
    // Null against the empty text, Korean and a character outside the basic plane cross unchanged.
    Row row;
    row.texts = {QString(), QString(), QStringLiteral("홍길동"), QStringLiteral("𠀀 and ‘q’")};
    row.nulls = {true, false, false, false};
    const auto rows = reader::decodeRows(reader::encodeRows({row, textRow({QStringLiteral("둘")})}));
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(0).texts, row.texts);
    QCOMPARE(rows->at(0).nulls, row.nulls);
    QVERIFY(!rows->at(1).isNull(0));

    const QList<reader::TableInfo> tables{{QStringLiteral("회원"),
                                           {{QStringLiteral("성명"), ColumnKind::Text, 20},
                                            {QStringLiteral("메모"), ColumnKind::Memo, 0}}}};
    const auto back = reader::decodeTables(reader::encodeTables(tables));
    QVERIFY(back);
    QCOMPARE(back->at(0).name, QStringLiteral("회원"));
    QCOMPARE(back->at(0).columns.at(1).kind, ColumnKind::Memo);
    QCOMPARE(back->at(0).columns.at(0).size, 20);

    // A sheet's cells keep their number formats, so they show as the workbook shows them.
    sheet::Sheet s;
    s.rows = 3;
    s.columns = 2;
    s.date1904 = true;
    s.formatCodes = {QStringLiteral("#,##0")};
    s.name = QStringLiteral("엑셀업로드양식");
    s.formulasWithoutValue = 4;
    sheet::Sheet got;
    QVERIFY(reader::decodeSheetHead(reader::encodeSheetHead(s), got));
    QVERIFY(reader::decodeCells(reader::encodeCells({{0, 0, QStringLiteral("이름"), -1}, {2, 1, 1234567.0, 0}}), got));
    QCOMPARE(got.date1904, true);
    QCOMPARE(got.name, QStringLiteral("엑셀업로드양식"));
    QCOMPARE(got.formulasWithoutValue, 4);
    QCOMPARE(got.text(2, 1), QStringLiteral("1,234,567"));
    QCOMPARE(got.text(0, 0), QStringLiteral("이름"));
    QVERIFY(reader::settleCells(got));
    QCOMPARE(got.cells.size(), 2);

    // Cells come before the head that sizes them: they are checked once it is there. Cells of rows the file lists
    // out of order are put in place, and of two in one place the later stays, as the reader's own sheet keeps it.
    sheet::Sheet unordered;
    QVERIFY(reader::decodeCells(reader::encodeCells({{2, 1, 1.0, -1}, {1, 1, 5.0, -1}}), unordered));
    QVERIFY(reader::decodeCells(reader::encodeCells({{0, 0, 2.0, -1}, {1, 1, 3.0, -1}, {2, 0, 4.0, -1}}), unordered));
    QVERIFY(reader::decodeSheetHead(reader::encodeSheetHead(s), unordered));
    QVERIFY(reader::settleCells(unordered));
    QCOMPARE(unordered.cells.size(), 4);
    QCOMPARE(unordered.text(0, 0), QStringLiteral("2"));
    QCOMPARE(unordered.text(1, 1), QStringLiteral("3"));
    QCOMPARE(unordered.text(2, 0), QStringLiteral("4"));
    QCOMPARE(unordered.cells.at(3).row, 2);
    QCOMPARE(unordered.cells.at(3).column, 1);
    // A cell outside the sheet's size, or naming a format the head does not give, is a reply gone wrong.
    for (const reader::Cell &bad : {reader::Cell{3, 0, 1.0, -1}, reader::Cell{0, 2, 1.0, -1}, reader::Cell{0, 0, 1.0, 1}}) {
        sheet::Sheet outside;
        QVERIFY(reader::decodeCells(reader::encodeCells({{0, 1, 1.0, -1}, bad}), outside));
        QVERIFY(reader::decodeSheetHead(reader::encodeSheetHead(s), outside));
        QVERIFY(!reader::settleCells(outside));
    }

    // The code page a table was read in, and how it was settled.
    const PageUsed used{QStringLiteral("UTF-8"), PageUsed::From::Guess};
    QCOMPARE(reader::decodePage(reader::encodePage(used)), std::optional(used));
}

// A code-page frame that names a way of settling it we do not know, is cut short or carries a long text is refused.
void TestReaderProcess::pageFramesThatDoNotHoldTogetherAreRefused()
{
    QByteArray unknownFrom = reader::encodePage({QStringLiteral("CP949"), PageUsed::From::Choice});
    unknownFrom[unknownFrom.size() - 1] = char(9);
    QVERIFY(!reader::decodePage(unknownFrom));
    QByteArray cut = reader::encodePage({QStringLiteral("CP949"), PageUsed::From::Header});
    cut.chop(1);
    QVERIFY(!reader::decodePage(cut));
    QVERIFY(!reader::decodePage(reader::encodePage({QString(200, QLatin1Char('x')), PageUsed::From::Header})));
}

void TestReaderProcess::framesThatDoNotHoldTogetherAreRefused_data()
{
    QTest::addColumn<QByteArray>("stream");
    // A count of a million rows in a payload of a few bytes, a text longer than its payload, a frame longer than
    // any the reader writes, an unknown tag.
    QByteArray manyRows = reader::encodeRows({textRow({QStringLiteral("a")})});
    manyRows[0] = char(0x40);
    manyRows[2] = char(0x0F);
    QTest::newRow("a count past the payload") << reader::frame(reader::Tag::Rows, manyRows);
    QByteArray longText = reader::encodeRows({textRow({QStringLiteral("abc")})});
    longText[9] = char(0x7F);
    QTest::newRow("a text past the payload") << reader::frame(reader::Tag::Rows, longText);
    QTest::newRow("a frame too long") << QByteArray("R\xFF\xFF\xFF\x7F", 5) + QByteArray(64, 'x');
    QTest::newRow("an unknown tag") << QByteArray("Z\x01\x00\x00\x00x", 6);
}

void TestReaderProcess::framesThatDoNotHoldTogetherAreRefused()
{
    QFETCH(QByteArray, stream);
    reader::FrameReader frames;
    frames.append(stream);
    const auto f = frames.next();
    if (f) {
        QCOMPARE(f->first, reader::Tag::Rows);
        QVERIFY(!reader::decodeRows(f->second));
    } else {
        QVERIFY(frames.bad());
    }
}

void TestReaderProcess::damagedFilesEndInAMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");   // a SourceKind, or -1 for a sheet read
    QTest::newRow("an xls claiming a huge sheet") << QStringLiteral("hang-xls.xls") << -1;
    QTest::newRow("an xls FreeXL reads out of bounds") << QStringLiteral("freexl-oob.xls") << -1;
    QTest::newRow("the same through the table import") << QStringLiteral("hang-xls.xls") << int(SourceKind::Excel);
    QTest::newRow("an Access file whose properties loop") << QStringLiteral("hang1.mdb") << int(SourceKind::Access);
    QTest::newRow("a Paradox file whose blocks loop") << QStringLiteral("hang-px.db") << int(SourceKind::Paradox);
}

void TestReaderProcess::damagedFilesEndInAMessage()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    TempProgram p;
    // The damaged file goes with its memo file, as the import's working copy does.
    const QString path = p.home() + file;
    QVERIFY(QFile::copy(damaged(file), path));
    if (file.endsWith(QLatin1String(".db")))
        QVERIFY(QFile::copy(damaged(QString(file).replace(QLatin1String(".db"), QLatin1String(".mb"))),
                            p.home() + QString(file).replace(QLatin1String(".db"), QLatin1String(".mb"))));
    const QByteArray before = p.readFile(file);
    const Failure f = failing([&] {
        if (kind < 0)
            sheet::readSheet(path, 0, -1, tight());
        else
            fixture::sourceRows(*openSource(path, SourceKind(kind), tight()));
    });
    QVERIFY2(f.number != 0, qPrintable(f.description));
    QVERIFY2(f.description.contains(file), qPrintable(f.description));
    QVERIFY2(!f.description.contains(QLatin1String("한도")), qPrintable(f.description));   // refused, not cut off
    QCOMPARE(p.readFile(file), before);
}

void TestReaderProcess::readerKilledPartWay()
{
    TempProgram p;
    const QString path = bigTable(p, 60000);
    TestWatch watch;
    reader::Control control;
    control.watch = &watch;
    const std::unique_ptr<Source> source = openSource(path, SourceKind::Dbase, control);
    int taken = 0;
    const Failure f = failing([&] {
        source->readRows(source->tables().first(), [&](const Row &) {
            // The rest of the rows are still to come when the reader is killed.
            if (++taken == 1)
                ::kill(pid_t(watch.pid), SIGKILL);
            return true;
        });
    });
    QCOMPARE(f.number, int(AppError::DatabaseDamaged));
    QCOMPARE(f.description, reader::failedReadMessage(path, QStringLiteral("파일이 손상되었거나 읽을 수 없는 형식입니다.")));
    QVERIFY(f.description.startsWith(QStringLiteral("파일을 읽는 중 오류가 났습니다: members.dbf")));
    QVERIFY(taken >= 1 && taken < 60000);
    QVERIFY(watch.finishedSeen);
}

void TestReaderProcess::cancelEndsTheReader()
{
    TempProgram p;
    const QString path = bigTable(p, 60000);
    TestWatch watch;
    reader::Control control;
    control.watch = &watch;
    const std::unique_ptr<Source> source = openSource(path, SourceKind::Dbase, control);
    watch.onGoing = [](qint64, qint64) { return false; };
    int taken = 0;
    const Failure f = failing([&] {
        source->readRows(source->tables().first(), [&](const Row &) {
            // The first row is taken slowly, so that the watch is asked while the rest are still to come (on a fast
            // machine the whole read could otherwise end before the watch's first word).
            if (++taken == 1)
                QThread::msleep(300);
            return true;
        });
    });
    QCOMPARE(f.number, int(AppError::Cancelled));
    QVERIFY2(f.description.contains(QStringLiteral("members.dbf")), qPrintable(f.description));
    QVERIFY(watch.calls >= 1);
}

void TestReaderProcess::stopEarlyEndsTheReaderQuietly()
{
    TempProgram p;
    const QString path = bigTable(p, 60000);
    const std::unique_ptr<Source> source = openSource(path, SourceKind::Dbase);
    QStringList names;
    source->readRows(source->tables().first(), [&](const Row &row) {
        names << row.text(0);
        return names.size() < 3;
    });
    QCOMPARE(names, (QStringList{"member0", "member1", "member2"}));
    // The same source reads whole afterwards: each walk is a read of its own.
    QCOMPARE(fixture::sourceRows(*source).size(), 60000);
}

void TestReaderProcess::readersThatMisbehave_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("why");
    QTest::newRow("ends without a word") << QByteArray("exit 0") << int(AppError::DatabaseDamaged)
                                         << QStringLiteral("파일이 손상되었거나 읽을 수 없는 형식입니다.");
    QTest::newRow("dies of a signal") << QByteArray("kill -SEGV $$") << int(AppError::DatabaseDamaged)
                                      << QStringLiteral("파일이 손상되었거나 읽을 수 없는 형식입니다.");
    QTest::newRow("runs out of processor time") << QByteArray("kill -XCPU $$") << int(AppError::DatabaseDamaged)
                                                << QStringLiteral("처리 시간 한도(300초)를 넘겨 그만두었습니다.");
    QTest::newRow("says nothing for too long") << QByteArray("exec sleep 30") << int(AppError::DatabaseDamaged)
                                               << QStringLiteral("1초가 지나도록 읽기를 마치지 못해 그만두었습니다.");
    QTest::newRow("talks nonsense") << QByteArray("printf 'hello world, this is no frame'") << int(AppError::DatabaseDamaged)
                                    << QStringLiteral("읽은 내용을 알아볼 수 없습니다.");
}

void TestReaderProcess::readersThatMisbehave()
{
    QFETCH(QByteArray, script);
    QFETCH(int, number);
    QFETCH(QString, why);
    TempProgram p;
    const QString table = bigTable(p, 1);
    const QByteArray saved = qgetenv("DONGMUN_READER");
    qputenv("DONGMUN_READER", p.writeScript(QStringLiteral("reader"), script).toLocal8Bit());
    reader::Control control;
    control.limits.quietMs = 1000;
    const Failure f = failing([&] { openSource(table, SourceKind::Dbase, control); });
    qputenv("DONGMUN_READER", saved);
    QCOMPARE(f.number, number);
    QCOMPARE(f.description, reader::failedReadMessage(table, why));
}

void TestReaderProcess::missingReaderNamesItself()
{
    TempProgram p;
    const QString table = bigTable(p, 1);
    const QByteArray saved = qgetenv("DONGMUN_READER");
    const QString missing = p.home() + QStringLiteral("no-such-reader");
    qputenv("DONGMUN_READER", missing.toLocal8Bit());
    const Failure f = failing([&] { sheet::readSheet(table); });
    qputenv("DONGMUN_READER", saved);
    QCOMPARE(f.number, int(AppError::FileNotFound));
    QVERIFY2(f.description.contains(missing), qPrintable(f.description));
}

QTEST_GUILESS_MAIN(TestReaderProcess)
#include "tst_reader_process.moc"
