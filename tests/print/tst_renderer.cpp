/*
 * Checks how a page finds its records in the print table and how drawing code is looked up by
 * kind. A PageContext turns page number, records per page and row count into a range of rows, and
 * RowsInMemory stands in for the table, so no database is needed. The registry is tried with a
 * function that only counts its calls.
 */
#include "print/renderer.h"

#include <QtTest>

using namespace print;

class TestRenderer : public QObject {
    Q_OBJECT
private slots:
    // A page's records end at the print table's last row, whatever the records per page.
    void pageRecords_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        QTest::newRow("first page") << 10 << 4 << 1 << 0 << 4;
        // Page 3 starts at (3 - 1) * 4 = 8 and would end at 12, but is cut to the 10 rows there
        // are.
        QTest::newRow("last, short") << 10 << 4 << 3 << 8 << 10;
        // The first record, 12, is past the end, 10: a loop from first to end then runs zero
        // times, so callers must not take the difference as a count.
        QTest::newRow("past the end") << 10 << 4 << 4 << 12 << 10;
        QTest::newRow("one a page") << 3 << 1 << 2 << 1 << 2;
    }
    void pageRecords()
    {
        QFETCH(int, rows);
        QFETCH(int, perPage);
        QFETCH(int, page);
        QFETCH(int, first);
        QFETCH(int, end);
        QList<QVariantList> data;
        for (int i = 0; i < rows; ++i)
            data << QVariantList{i};
        const RowsInMemory table({QStringLiteral("n")}, data);
        PageContext c;
        c.rows = &table;
        c.recordsPerPage = perPage;
        c.page = page;
        QCOMPARE(c.firstRecord(), first);
        QCOMPARE(c.endRecord(), end);
    }

    void fieldsByNameAndRegistry()
    {
        const RowsInMemory table({QStringLiteral("성명"), QStringLiteral("주소11")},
                                 {{QStringLiteral("가"), QVariant()}});
        QCOMPARE(table.text(0, QStringLiteral("성명")), QStringLiteral("가"));
        QCOMPARE(table.text(0, QStringLiteral("주소11")), QString());   // Null prints empty
        QVERIFY(!table.value(0, QStringLiteral("없는필드")).isValid());
        // Kind 99 has to be free at this point: an unregistered kind gives an empty function,
        // which callers must test before calling.
        QVERIFY(!rendererFor(99));
        int drawn = 0;
        registerRenderer(99, [&](PageContext &) { ++drawn; });
        PageContext c;
        rendererFor(99)(c);
        QCOMPARE(drawn, 1);
    }
};

QTEST_GUILESS_MAIN(TestRenderer)
#include "tst_renderer.moc"
