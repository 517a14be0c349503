// Paradox tables through the import-source interface, on tables pxlib writes: Korean text in code page 949 in
// names and values, numbers, dates and yes/no values as their texts, empty values as Null, memos of every length
// whatever the size of the memo file, and damaged tables and memo files refused with the file's name, never read
// past their ends or walked for ever.
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/import_source.h"
#include "support/source_rows.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

extern "C" {   // pxlib's header declares no C linkage of its own
#include <paradox.h>
}

#include <cstring>

using namespace importsrc;

namespace {

struct Value {
    QByteArray text;   // for the text field
    int birthYear = 0; // 0 for an empty date
    int age = -1;      // -1 for an empty number
    double dues = -1;
    bool member = false;
    QByteArray memo;
};

// A table of six fields (text in code page 949) written by pxlib, with its memo file (.mb) beside it.
QString writeTable(const QString &path, const QList<Value> &values)
{
    pxdoc_t *doc = PX_new();
    const int count = 6;
    auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, count * sizeof(pxfield_t), "fields"));
    const struct {
        QByteArray name;
        char type;
        int length;
    } defs[count] = {{codec::toAnsi(QStringLiteral("이름")), pxfAlpha, 20},
                     {"Birth", pxfDate, 4},
                     {"Age", pxfShort, 2},
                     {"Dues", pxfNumber, 8},
                     {"Member", pxfLogical, 1},
                     {"Note", pxfMemoBLOb, 20}};
    for (int i = 0; i < count; ++i) {
        fields[i].px_fname = PX_strdup(doc, defs[i].name.constData());
        fields[i].px_ftype = defs[i].type;
        fields[i].px_flen = defs[i].length;
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, count, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0)
        qFatal("pxlib could not create %s", qPrintable(path));
    const QString memo = path.left(path.size() - 2) + QStringLiteral("mb");
    if (PX_set_blob_file(doc, QFile::encodeName(memo).constData()) < 0)
        qFatal("pxlib could not create %s", qPrintable(memo));
    QByteArray record(PX_get_recordsize(doc), '\0');
    for (const Value &v : values) {
        record.fill('\0');
        char *p = record.data();
        if (!v.text.isEmpty())
            PX_put_data_alpha(doc, p, 20, const_cast<char *>(v.text.constData()));
        if (v.birthYear)
            PX_put_data_long(doc, p + 20, 4, int(PX_GregorianToSdn(v.birthYear, 3, 1) - 1721425));
        if (v.age >= 0)
            PX_put_data_short(doc, p + 24, 2, short(v.age));
        if (v.dues >= 0)
            PX_put_data_double(doc, p + 26, 8, v.dues);
        if (v.birthYear)
            PX_put_data_byte(doc, p + 34, 1, v.member ? 1 : 0);
        if (!v.memo.isEmpty())
            PX_put_data_blob(doc, p + 35, 20, const_cast<char *>(v.memo.constData()), int(v.memo.size()));
        if (PX_put_record(doc, p) < 0)
            qFatal("pxlib could not write a record");
    }
    PX_close(doc);
    PX_delete(doc);
    return path;
}

// A copy of a file of tests/fixtures/damaged/ in the program folder under `name`.
void copyFixture(const TempProgram &p, const QString &fixture, const QString &name)
{
    QFile file(QStringLiteral(DONGMUN_FIXTURES "/damaged/") + fixture);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    p.writeFile(name, file.readAll());
}

// Where the memo pointer (block and slot, length, change count) of record `record` of writeTable's table is: the
// last 10 bytes of its memo field, records lying one after another from the first data block on.
qsizetype memoPointerAt(const QByteArray &table, int record)
{
    const int recordSize = uchar(table[0]) | uchar(table[1]) << 8, headerSize = uchar(table[2]) | uchar(table[3]) << 8;
    return headerSize + 6 + record * recordSize + 35 + 10;
}

void putLe32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

} // namespace

class TestParadoxSource : public QObject {
    Q_OBJECT
private slots:
    void readsTable()
    {
        TempProgram p;
        QString longNote;
        for (int i = 0; i < 200; ++i)
            longNote += QStringLiteral("동문회 메모 %1. ").arg(i);
        QList<Value> values{{codec::toAnsi(QStringLiteral("홍길동")), 1970, 54, 12000.5, true, codec::toAnsi(longNote)},
                            {QByteArray(), 0, -1, -1, false, QByteArray()},
                            {"Lee", 2001, 0, 0, false, codec::toAnsi(QStringLiteral("짧은 메모"))}};
        for (int i = 0; i < 300; ++i)   // past one data block
            values << Value{QByteArray("member ") + QByteArray::number(i), 1980, i % 90, double(i), i % 2 == 0, QByteArray()};
        const QString path = writeTable(p.home() + QStringLiteral("회원명부.db"), values);

        const auto source = openSource(path, SourceKind::Paradox);
        QCOMPARE(source->tables(), QStringList{QStringLiteral("회원명부")});
        const QList<Column> cols = source->columns(QStringLiteral("회원명부"));
        QCOMPARE(cols.size(), 6);
        QCOMPARE(cols[0].name, QStringLiteral("이름"));
        QCOMPARE(cols[0].kind, ColumnKind::Text);
        QCOMPARE(cols[0].size, 20);
        QCOMPARE(cols[1].kind, ColumnKind::Date);
        QCOMPARE(cols[2].kind, ColumnKind::Number);
        QCOMPARE(cols[3].kind, ColumnKind::Number);
        QCOMPARE(cols[4].kind, ColumnKind::Boolean);
        QCOMPARE(cols[5].kind, ColumnKind::Memo);

        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 303);
        QCOMPARE(rows[0].texts, (QStringList{"홍길동", "1970-03-01", "54", "12000.5", "True", longNote}));
        QCOMPARE(rows[1].nulls, (QList<bool>{true, true, true, true, true, true}));
        QCOMPARE(rows[2].texts, (QStringList{"Lee", "2001-03-01", "0", "0", "False", "짧은 메모"}));
        QCOMPARE(rows[302].texts, (QStringList{"member 299", "1980-03-01", "29", "299", "False", ""}));
    }

    // pxlib puts a memo no longer than its field's leader wholly in the record, a short one in a shared block of the
    // memo file and a long one in a block of its own; its memo reader broke on memo files of whole 4 KB blocks.
    void readsMemosWhateverTheMemoFileSize_data()
    {
        QTest::addColumn<QStringList>("memos");
        QTest::addColumn<qint64>("memoFileSize");
        QString shared, own;
        for (int i = 0; i < 12; ++i)
            shared += QStringLiteral("동문 %1 ").arg(i);
        for (int i = 0; i < 1220; ++i)
            own += QStringLiteral("졸업 %1회 ").arg(i);
        // The leader of the 20-byte field holds 10 bytes; the memo file is a head block, a shared block for the
        // short memos, then one block for each long one, as long as its 9-byte head and its memo.
        QTest::newRow("4 KB: leaders only") << QStringList{"짧은 메모", "", "a", "똠방각하", "1234567890"}
                                             << qint64(4096);
        QTest::newRow("8 KB: leaders and a shared block")
            << QStringList{"짧은 메모", shared, "", shared + shared, "12345678901", shared.repeated(20)} << qint64(8192);
        QTest::newRow("21 KB: leaders, a shared block and a block of its own")
            << QStringList{"짧은 메모", shared, own, "", "동창회"} << qint64(2 * 4096 + 9 + codec::toAnsi(own).size());
    }

    void readsMemosWhateverTheMemoFileSize()
    {
        QFETCH(QStringList, memos);
        QFETCH(qint64, memoFileSize);
        TempProgram p;
        QList<Value> values;
        for (const QString &memo : memos)
            values << Value{"name", 1990, 30, 1.5, true, codec::toAnsi(memo)};
        const QString path = writeTable(p.home() + QStringLiteral("메모.db"), values);
        QCOMPARE(QFileInfo(p.home() + QStringLiteral("메모.mb")).size(), memoFileSize);

        const QList<Row> rows = fixture::sourceRows(*openSource(path, SourceKind::Paradox));
        QCOMPARE(rows.size(), memos.size());
        for (qsizetype i = 0; i < memos.size(); ++i) {
            QCOMPARE(rows[i].texts[5], memos[i]);
            QCOMPARE(rows[i].nulls[5], memos[i].isEmpty());
        }
    }

    // Made by pxlib elsewhere: five short memos in a shared block of a memo file of two blocks.
    void readsMemoCrashFixture()
    {
        TempProgram p;
        copyFixture(p, QStringLiteral("memo-crash.db"), QStringLiteral("memo-crash.db"));
        copyFixture(p, QStringLiteral("memo-crash.mb"), QStringLiteral("memo-crash.mb"));
        const QList<Row> rows =
            fixture::sourceRows(*openSource(p.home() + QStringLiteral("memo-crash.db"), SourceKind::Paradox));
        QCOMPARE(rows.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const QStringList expected{QStringLiteral("홍길동%1").arg(i), QStringLiteral("%1-03-01").arg(1970 + i),
                                       QString::number(i), QString::number(i * 1000.5), "True",
                                       QStringLiteral("메모 ").repeated(30 * (i + 1))};
            QCOMPARE(rows[i].texts, expected);
        }
    }

    // A memo pointer or a memo file that leads outside the file, or to anything but the memo, is refused, naming
    // the memo file.
    void refusesDamagedMemos_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("block past the memo file") << QStringLiteral("far block");
        QTest::newRow("length past the memo file") << QStringLiteral("long");
        QTest::newRow("memo file cut short") << QStringLiteral("cut");
        QTest::newRow("pointer into the head block") << QStringLiteral("head block");
        QTest::newRow("slot out of the index") << QStringLiteral("slot");
        QTest::newRow("slot of another length") << QStringLiteral("slot length");
        QTest::newRow("slot past its block") << QStringLiteral("slot start");
    }

    void refusesDamagedMemos()
    {
        QFETCH(QString, damage);
        TempProgram p;
        QString own;
        for (int i = 0; i < 800; ++i)
            own += QStringLiteral("동문회 %1 ").arg(i);
        // Record 0's memo is in slot 63 of the shared block at 4 KB, record 1's in a block of its own at 8 KB.
        const QString path = writeTable(p.home() + QStringLiteral("손상.db"),
                                        {Value{"a", 1990, 1, 1, true, codec::toAnsi(QStringLiteral("동문회 회칙 메모입니다"))},
                                         Value{"b", 1990, 2, 2, true, codec::toAnsi(own)}});
        QByteArray table = p.readFile(QStringLiteral("손상.db")), memos = p.readFile(QStringLiteral("손상.mb"));
        QCOMPARE(memos.size(), 2 * 4096 + 9 + codec::toAnsi(own).size());
        const qsizetype shared = memoPointerAt(table, 0), single = memoPointerAt(table, 1);
        QCOMPARE(uchar(table[shared]), uchar(63));
        QCOMPARE(uchar(table[single]), uchar(0xFF));
        const qsizetype slot = 4096 + 12 + 63 * 5;
        if (damage == QLatin1String("far block"))
            putLe32(table, single, 0x100000FF);
        else if (damage == QLatin1String("long"))
            putLe32(table, single + 4, 0x7FFFFFF0);
        else if (damage == QLatin1String("cut"))
            memos.chop(100);
        else if (damage == QLatin1String("head block"))
            putLe32(table, single, 0xFF);
        else if (damage == QLatin1String("slot"))
            table[shared] = char(64);
        else if (damage == QLatin1String("slot length"))
            memos[slot + 1] = char(memos[slot + 1] + 1);
        else
            memos[slot] = char(0xFF);
        p.writeFile(QStringLiteral("손상.db"), table);
        p.writeFile(QStringLiteral("손상.mb"), memos);
        const QString message = fixture::failureOf([&] { fixture::sourceRows(*openSource(path, SourceKind::Paradox)); });
        QVERIFY2(message.contains(QStringLiteral("손상.mb")), qPrintable(message));
    }

    void refusesDamagedTables_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("header only") << QStringLiteral("header");
        QTest::newRow("garbage bytes") << QStringLiteral("garbage");
        QTest::newRow("garbage after the header") << QStringLiteral("garbage after");
        QTest::newRow("empty") << QStringLiteral("empty");
        QTest::newRow("memo file missing") << QStringLiteral("no memo");
        // pxlib decrypts the blocks of a table whose header names a key, and walked the chain so made up for ever.
        QTest::newRow("key in the header") << QStringLiteral("key");
        QTest::newRow("key in the header, made elsewhere (hang-px)") << QStringLiteral("hang-px");
        // pxlib follows the first block even where the header counts none.
        QTest::newRow("block naming itself, none counted") << QStringLiteral("itself");
    }

    void refusesDamagedTables()
    {
        QFETCH(QString, damage);
        TempProgram p;
        QList<Value> values;
        for (int i = 0; i < 200; ++i)
            values << Value{"name", 1990, i, 1.5, true, QByteArray()};
        const QString path = writeTable(p.home() + QStringLiteral("손상.db"), values);
        QByteArray bytes = p.readFile(QStringLiteral("손상.db"));
        if (damage == QLatin1String("cut"))
            bytes.chop(bytes.size() / 3);
        else if (damage == QLatin1String("header"))
            bytes = bytes.left(60);
        else if (damage.startsWith(QLatin1String("garbage")))
            for (int i = damage == QLatin1String("garbage") ? 0 : 0x58; i < bytes.size(); ++i)
                bytes[i] = char((i * 151 + 3) % 256);
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("key"))
            bytes[0x28] = 0;   // the marker 0xFF00FF00 before a version 4 table's data header, one byte lost
        else if (damage == QLatin1String("hang-px")) {
            copyFixture(p, QStringLiteral("hang-px.mb"), QStringLiteral("손상.mb"));
            copyFixture(p, QStringLiteral("hang-px.db"), QStringLiteral("손상.db"));
            bytes = p.readFile(QStringLiteral("손상.db"));
        } else if (damage == QLatin1String("itself")) {
            // The header counts no blocks; block 1, right after the header, names itself as the next.
            const int block1 = uchar(bytes[2]) | uchar(bytes[3]) << 8;
            bytes[0x0C] = bytes[0x0D] = 0;
            bytes[block1] = 1;
            bytes[block1 + 1] = 0;
        } else
            QVERIFY(QFile::remove(p.home() + QStringLiteral("손상.mb")));
        p.writeFile(QStringLiteral("손상.db"), bytes);
        const QString message = fixture::failureOf([&] { fixture::sourceRows(*openSource(path, SourceKind::Paradox)); });
        QVERIFY2(message.contains(QStringLiteral("손상.db")), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestParadoxSource)
#include "tst_paradox_source.moc"
