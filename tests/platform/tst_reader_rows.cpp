// Rows as they cross from the reader in batches: each value cut to the longest a value may be on the way (never
// between the halves of a surrogate pair) and counted, a batch checked whole before any row of it is handed on,
// and the handing stopped where the taker says.
#include "platform/import_source.h"
#include "platform/reader_frames.h"

#include <QtTest>

using namespace importsrc;

namespace {

Row rowOf(const QStringList &texts)
{
    Row row;
    row.texts = texts;
    row.nulls.fill(false, texts.size());
    return row;
}

QList<Row> handed(const QByteArray &payload, int stopAfter = -1, bool *ok = nullptr)
{
    QList<Row> out;
    const bool read = reader::forEachRow(payload, [&](const Row &row) {
        out << row;
        return stopAfter < 0 || out.size() < stopAfter;
    });
    if (ok)
        *ok = read;
    return out;
}

} // namespace

class TestReaderRows : public QObject {
    Q_OBJECT
private slots:
    void valuesAreCutOnTheWay_data();
    void valuesAreCutOnTheWay();
    void batchesFollowEachOther();
    void takerStopsTheHanding();
    void badBatchHandsNothing();
};

void TestReaderRows::valuesAreCutOnTheWay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("crossed");
    QTest::addColumn<int>("cuts");
    const QString longest(reader::kMaxValueChars, QChar(u'가'));
    QTest::newRow("the longest a value may be") << longest << longest << 0;
    QTest::newRow("one past") << longest + QLatin1Char('x') << longest << 1;
    // A pair whose first half is the last unit kept goes whole, or not at all.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const QString before(reader::kMaxValueChars - 1, QLatin1Char('a'));
    QTest::newRow("a pair across the end") << before + pair << before << 1;
    QTest::newRow("empty") << QString() << QString() << 0;
}

void TestReaderRows::valuesAreCutOnTheWay()
{
    QFETCH(QString, text);
    QFETCH(QString, crossed);
    QFETCH(int, cuts);
    const Row row = rowOf({text, QStringLiteral("짧은 값")});
    reader::RowsEncoder batch;
    QCOMPARE(batch.add(row), cuts);
    // The row given is not changed.
    QCOMPARE(row.texts.first(), text);
    bool ok = false;
    const QList<Row> rows = handed(batch.take(), -1, &ok);
    QVERIFY(ok);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().texts, QStringList({crossed, QStringLiteral("짧은 값")}));
    QCOMPARE(rows.first().nulls, QList<bool>({false, false}));
}

void TestReaderRows::batchesFollowEachOther()
{
    reader::RowsEncoder batch;
    QVERIFY(batch.isEmpty());
    Row withNull = rowOf({QStringLiteral("홍길동"), QString()});
    withNull.nulls[1] = true;
    batch.add(withNull);
    batch.add(rowOf({QStringLiteral("둘")}));
    QVERIFY(!batch.isEmpty());
    const QByteArray first = batch.take();
    QCOMPARE(first, reader::encodeRows({withNull, rowOf({QStringLiteral("둘")})}));
    QVERIFY(batch.isEmpty());
    // The encoder starts again after a batch is taken; rows of different widths each keep their own.
    batch.add(rowOf({QStringLiteral("셋"), QStringLiteral("넷"), QStringLiteral("다섯")}));
    const QList<Row> second = handed(batch.take());
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.first().texts.size(), 3);
    const QList<Row> again = handed(first);
    QCOMPARE(again.size(), 2);
    QCOMPARE(again.at(0).texts, withNull.texts);
    QCOMPARE(again.at(0).nulls, QList<bool>({false, true}));
    QCOMPARE(again.at(1).texts, QStringList({QStringLiteral("둘")}));
    // An empty batch holds no row and is no bad payload.
    bool ok = false;
    QVERIFY(handed(reader::RowsEncoder().take(), -1, &ok).isEmpty());
    QVERIFY(ok);
}

void TestReaderRows::takerStopsTheHanding()
{
    QList<Row> rows;
    for (int i = 0; i < 5; ++i)
        rows << rowOf({QString::number(i)});
    const QList<Row> got = handed(reader::encodeRows(rows), 2);
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.at(1).texts, QStringList({QStringLiteral("1")}));
}

void TestReaderRows::badBatchHandsNothing()
{
    // Two good rows, then the last row's text claims more units than the payload holds.
    QByteArray payload = reader::encodeRows({rowOf({QStringLiteral("a")}), rowOf({QStringLiteral("b")}),
                                             rowOf({QStringLiteral("c")})});
    payload.chop(2);
    bool ok = true;
    QVERIFY(handed(payload, -1, &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(!reader::decodeRows(payload));
}

QTEST_GUILESS_MAIN(TestReaderRows)
#include "tst_reader_rows.moc"
