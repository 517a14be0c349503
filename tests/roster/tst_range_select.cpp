/*
 * Checks how a typed range of list rows is accepted and remembered. acceptRange takes the start
 * and end texts and the row count, raises an empty or zero start to 1, replaces an empty or too
 * large end by the count, and only then compares the two. It returns either a message or the
 * normalised numbers, along with the text for the end box. loadRange and saveRange keep the last
 * range in a file under the home folder.
 */
#include "roster/range_select.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace roster;

class TestRangeSelect : public QObject {
    Q_OBJECT
private slots:
    void accept_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("gotStart");
        QTest::addColumn<QString>("gotEnd");
        QTest::addColumn<QString>("boxEnd");
        const QString refused = QStringLiteral("시작번호가 끝번호보다 높을 수 없습니다");
        QTest::newRow("plain") << "5" << "12" << 250 << "" << "5" << "12" << "12";
        QTest::newRow("start 0 becomes 1") << "0" << "3" << 250 << "" << "1" << "3" << "3";
        QTest::newRow("empty start becomes 1") << "" << "3" << 250 << "" << "1" << "3" << "3";
        QTest::newRow("end past the list") << "1" << "9999" << 250 << "" << "1" << "250" << "250";
        QTest::newRow("empty end is the count") << "2" << "" << 250 << "" << "2" << "250" << "250";
        // The box keeps 010 as typed while the result is the plain number 10.
        QTest::newRow("leading zeros") << "007" << "010" << 250 << "" << "7" << "10" << "010";
        QTest::newRow("end before start") << "30" << "20" << 250 << refused << "" << "" << "20";
        // The end 5 is cut to the count 0. The start 1 is then greater, so an empty list is
        // refused by the same rule as a reversed range.
        QTest::newRow("empty list") << "1" << "5" << 0 << refused << "" << "" << "0";
    }
    void accept()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, count);
        QFETCH(QString, message);
        QFETCH(QString, gotStart);
        QFETCH(QString, gotEnd);
        QFETCH(QString, boxEnd);
        const RangeAnswer a = acceptRange({start, end}, count);
        QCOMPARE(a.message, message);
        QCOMPARE(a.start, gotStart);
        QCOMPARE(a.end, gotEnd);
        QCOMPARE(a.boxes.end, boxEnd);
    }

    // First use writes "1" and the count; later uses show the last range as typed, the last pair of the file.
    void rememberedRange()
    {
        TempProgram p;
        RangeTexts r = loadRange(p.home(), 42);
        QCOMPARE(r.start, QStringLiteral("1"));
        QCOMPARE(r.end, QStringLiteral("42"));
        QCOMPARE(codec::fromAnsi(p.readFile(QStringLiteral("옵션/STerm.brv"))), QStringLiteral("1\r\n42\r\n"));
        saveRange(p.home(), {QStringLiteral("007"), QStringLiteral("9")});
        // The count 42 matters for the first use; once a range is stored, the stored end 9 wins.
        r = loadRange(p.home(), 42);
        QCOMPARE(r.start, QStringLiteral("007"));
        QCOMPARE(r.end, QStringLiteral("9"));
        p.writeFile(QStringLiteral("옵션/STerm.brv"), "1\r\n2\r\n3\r\n4\r\n");
        r = loadRange(p.home(), 42);
        QCOMPARE(r.start, QStringLiteral("3"));
        QCOMPARE(r.end, QStringLiteral("4"));
    }
};

QTEST_GUILESS_MAIN(TestRangeSelect)
#include "tst_range_select.moc"
