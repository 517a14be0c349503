// Access files read through the import-source interface: the shared Jet 3 and Jet 4 samples (tables without the
// system tables, columns with kind and size, every kind of value as its text), Korean text in a Jet 3 file (code
// page 949), our own files through the same entry, and damaged or foreign files refused with their name.
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/import_source.h"
#include "support/source_rows.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

using namespace importsrc;

namespace {

// The sample's bytes with every `from` replaced by `to` of the same length.
QByteArray patched(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    if (from.size() != to.size() || !bytes.contains(from))
        qFatal("the sample does not hold '%s'", from.constData());
    return bytes.replace(from, to);
}

} // namespace

class TestAccessSource : public QObject {
    Q_OBJECT
private slots:
    void readsSample_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("textSize");
        QTest::newRow("Jet 3") << QStringLiteral("jet3-sample.mdb") << 50;
        QTest::newRow("Jet 4") << QStringLiteral("jet4-sample.mdb") << 50;
    }

    void readsSample()
    {
        QFETCH(QString, sample);
        QFETCH(int, textSize);
        TempProgram p;
        const QString path = p.copyAccessSample(sample, QStringLiteral("Temp/sample.mdb"));
        const auto source = openSource(path, SourceKind::Access);
        QCOMPARE(source->tables(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));

        const QList<Column> cols = source->columns(QStringLiteral("Table1"));
        QCOMPARE(cols.size(), 9);
        QCOMPARE(cols[0].name, QStringLiteral("A"));
        QCOMPARE(cols[0].kind, ColumnKind::Text);
        QCOMPARE(cols[0].size, textSize);
        QCOMPARE(cols[1].size, textSize * 2);
        for (int i : {2, 3, 4, 5, 7})
            QCOMPARE(cols[i].kind, ColumnKind::Number);
        QCOMPARE(cols[6].kind, ColumnKind::Date);
        QCOMPARE(cols[8].kind, ColumnKind::Boolean);
        QCOMPARE(cols[8].size, 0);

        QList<Row> rows = fixture::sourceRows(*source, QStringLiteral("table1"));   // a table's name in any case
        QCOMPARE(rows.size(), 2);
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.text(0) < b.text(0); });
        QCOMPARE(rows[0].texts, (QStringList{"a", "b", "0", "0", "0", "0", "1981-12-12", "0", "False"}));
        QCOMPARE(rows[1].texts,
                 (QStringList{"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555", "1974-09-21", "3.5", "True"}));
        for (const Row &r : rows)
            for (int i = 0; i < 9; ++i)
                QVERIFY(!r.isNull(i));

        QCOMPARE(source->columns(QStringLiteral("Table2")).size(), 89);
        QVERIFY(fixture::sourceRows(*source, QStringLiteral("Table2")).isEmpty());
        QCOMPARE(source->columns(QStringLiteral("Table4")).at(1).kind, ColumnKind::Other);

        // The walk stops when the taker says so.
        int taken = 0;
        source->readRows(QStringLiteral("Table1"), [&](const Row &) { return ++taken < 1; });
        QCOMPARE(taken, 1);

        QVERIFY(fixture::failureOf([&] { source->columns(QStringLiteral("없는표")); }).contains(QStringLiteral("없는표")));
        QVERIFY(fixture::failureOf([&] { source->columns(QStringLiteral("MSysObjects")); }).contains(QStringLiteral("sample.mdb")));
    }

    // The older product's files are Jet 3 with their text, names of columns too, in code page 949.
    void readsKoreanJet3Text()
    {
        TempProgram p;
        QFile sample(QStringLiteral(DONGMUN_ACCESS_SAMPLES "/jet3-sample.mdb"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QByteArray bytes = sample.readAll();
        const QByteArray name = codec::toAnsi(QStringLiteral("김철수")) + "g";
        const QByteArray town = codec::toAnsi(QStringLiteral("서울 종로"));
        bytes = patched(bytes, "abcdefg", name);
        bytes = patched(bytes, "hijklmnop", town);
        bytes = patched(bytes, "column89", codec::toAnsi(QStringLiteral("회원번호")));
        const QString path = p.writeFile(QStringLiteral("Temp/회원.mdb"), bytes);

        const auto source = openSource(path, SourceKind::MemberFile);
        const QList<Row> rows = fixture::sourceRows(*source, QStringLiteral("Table1"));
        const auto korean = std::find_if(rows.begin(), rows.end(), [](const Row &r) { return r.text(2) == QLatin1String("2"); });
        QVERIFY(korean != rows.end());
        QCOMPARE(korean->text(0), QStringLiteral("김철수g"));
        QCOMPARE(korean->text(1), QStringLiteral("서울 종로"));
        QCOMPARE(source->columns(QStringLiteral("Table2")).last().name, QStringLiteral("회원번호"));
    }

    // Only money and decimals lose their trailing zeros: a text keeps every character.
    void keepsTextsThatLookLikeNumbers()
    {
        TempProgram p;
        QFile sample(QStringLiteral(DONGMUN_ACCESS_SAMPLES "/jet3-sample.mdb"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QString path = p.writeFile(QStringLiteral("Temp/numbers.mdb"), patched(sample.readAll(), "abcdefg", "12.5000"));
        const QList<Row> rows = fixture::sourceRows(*openSource(path, SourceKind::Access), QStringLiteral("Table1"));
        QCOMPARE(rows.size(), 2);
        const Row &r = rows[0].text(2) == QLatin1String("2") ? rows[0] : rows[1];
        QCOMPARE(r.text(0), QStringLiteral("12.5000"));
        QCOMPARE(r.text(7), QStringLiteral("3.5"));
    }

    void readsJetFilesAsMemberFiles()
    {
        TempProgram p;
        const QString path = p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("Temp/a.mdb"));
        // A Jet file is no member file of ours, but it is read as the older product's.
        QCOMPARE(openSource(path, SourceKind::MemberFile)->tables().size(), 4);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QFile sample(QStringLiteral(DONGMUN_ACCESS_SAMPLES "/jet3-sample.mdb"));
        if (!sample.open(QIODevice::ReadOnly))
            qFatal("no Jet 3 sample");
        const QByteArray whole = sample.readAll();
        QTest::newRow("cut inside a page") << whole.left(whole.size() / 2 + 100);
        // The sample's last pages hold Table1's rows: libmdb stops there without a word.
        QTest::newRow("cut at a page end") << whole.left(31 * 2048);
        QTest::newRow("header only") << whole.left(100);
        QByteArray garbage(8192, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("garbage") << garbage;
        QTest::newRow("garbage after a Jet header") << whole.left(2048) + garbage;
        QTest::newRow("empty") << QByteArray();
    }

    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("Temp/손상.mdb"), bytes);
        const QString message = fixture::failureOf([&] {
            const auto source = openSource(path, SourceKind::Access);
            source->columns(QStringLiteral("Table1"));
            fixture::sourceRows(*source, QStringLiteral("Table1"));
        });
        QVERIFY2(message.contains(QStringLiteral("손상.mdb")), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestAccessSource)
#include "tst_access_source.moc"
