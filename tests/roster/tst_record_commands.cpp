// Select-all and range selection by the print flag, and the mail command.
#include "roster/record_commands.h"
#include "members/record_display.h"
#include "roster/record_texts.h"
#include "support/dialog_answers.h"

#include <QtTest>

using namespace roster;
using namespace members;

namespace {
// An invalid QVariant stands for a database Null in the flag lists.
const QVariant null;
}

// Rows of the list count from 0, while the range texts a user types count from 1. The selecting
// functions return the row to make current, and the expected values check that row together with
// the selection.
class TestRecordCommands : public QObject {
    Q_OBJECT
private slots:
    void controlTexts()
    {
        QCOMPARE(recordControlTexts("OptWhere(1)").caption, QString("자택"));
        QCOMPARE(recordControlTexts("xChkPrint").toolTip, recordControlTexts("ChkAdd").toolTip);
        QCOMPARE(recordControlTexts("lblSelCount").caption, selectionCounter(1));
        QVERIFY(recordControlTexts("nothing").caption.isEmpty());
        QCOMPARE(recordHelpText("DBGrid1"), QString("< Ctrl + 마우스 클릭(회색부분) : 한개씩 선택 >"));
        QCOMPARE(recordHelpText("CmdTerm"), QString("프린트를 위해 범위를 선택하기 위한 버튼"));
        QVERIFY(recordHelpText("txtData").isEmpty());
    }

    void selectAllByPrintFlag()
    {
        const QVariantList flags{"0", "1", null, "", "0"};
        Selection s;
        s.add(3);
        // A Null 입력일시 (never written) reads as "": only "1" is left out, as when printing.
        QCOMPARE(selectAll(s, flags, false), 0);
        QCOMPARE(s.items(), QVector<int>({0, 2, 3, 4}));

        // With true the flags are ignored, so row 1 joins the others.
        QCOMPARE(selectAll(s, flags, true), 0);
        QCOMPARE(s.count(), 5);

        // Every row is left out: the earlier selection is dropped, yet the answer is still row 0,
        // which is not selected.
        const QVariantList allOut{"1", "1", "1"};
        QCOMPARE(selectAll(s, allOut, false), 0);
        QVERIFY(s.isEmpty());

        // Row 0 is left out, so the first selected row, 1, becomes current.
        const QVariantList firstOut{"1", "0"};
        QCOMPARE(selectAll(s, firstOut, false), 1);
        const QVariantList firstOutThenNull{"1", null};
        QCOMPARE(selectAll(s, firstOutThenNull, false), 1);
        QCOMPARE(s.items(), QVector<int>({1}));

        s.add(9);
        QCOMPARE(selectAll(s, {}, false), -1);   // empty list: nothing changes
        QCOMPARE(s.items(), QVector<int>({1, 9}));
    }

    void userSelectionChange()
    {
        Selection s;
        s.followCurrent(0);
        QCOMPARE(currentAfterSelectionChange(s, 0, 10), 0);   // one row: the current row stays
        s.add(5);
        s.add(3);   // Ctrl + click adding a third row: it is shown
        // The rows were added in the order 5, 3, so 3 is the latest pick and not the highest row.
        QCOMPARE(currentAfterSelectionChange(s, 0, 10), 3);
        QCOMPARE(currentAfterSelectionChange(Selection(), 4, 10), 4);
        QCOMPARE(currentAfterSelectionChange(s, -1, 0), -1);   // empty list
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QVector<int>>("selected");
        QTest::addColumn<int>("current");
        // Typed 3 to 5 means rows 2 to 4. Row 2 carries the flag 1 and is skipped, so rows 3 and 4
        // are selected and 3 becomes current.
        QTest::newRow("3 to 5, third left out") << "3" << "5" << false << QVector<int>{3, 4} << 3;
        QTest::newRow("3 to 5, all regardless") << "3" << "5" << true << QVector<int>{2, 3, 4} << 2;
        QTest::newRow("1 to 1") << "1" << "1" << false << QVector<int>{0} << 0;
        QTest::newRow("only left-out rows") << "3" << "3" << false << QVector<int>{} << 0;
    }
    void ranges()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, all);
        QFETCH(QVector<int>, selected);
        QFETCH(int, current);
        const QVariantList flags{"0", "0", "1", "0", "0", "0"};
        const auto range = rangeToApply(from, to, int(flags.size()));
        QVERIFY(range);
        Selection s;
        // A row outside every tested range is selected first; it has to be gone afterwards,
        // because a range replaces the selection.
        s.add(5);
        QCOMPARE(selectRange(s, range->first, range->second, flags, all), current);
        QCOMPARE(s.items(), selected);
    }

    void rangesNotApplied_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // With six rows, each pair here is refused outright. acceptRange would instead turn a
        // start of 0 into 1 and cut an end of 7 to 6.
        QTest::newRow("cancelled") << "" << "";
        QTest::newRow("start 0") << "0" << "3";
        QTest::newRow("end past the list") << "2" << "7";
        QTest::newRow("not numbers") << "가" << "3";
    }
    void rangesNotApplied()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QVERIFY(!rangeToApply(from, to, 6));
    }

    void mailAddressesInSelectionOrder()
    {
        QCOMPARE(mailAddresses({"", "no address", "a@b.kr"}), QStringList({"a@b.kr"}));
        // Order and duplicates are kept: nothing is sorted or merged.
        const QUrl url = mailtoUrl({"z@x.kr", "a@b.kr", "z@x.kr"});
        QCOMPARE(url.toString(QUrl::FullyEncoded), QString("mailto:z@x.kr,a@b.kr,z@x.kr"));
    }

    void mailAddressCannotAddHeaders()
    {
        // In a mailto URL a question mark starts the header fields, so one inside an address must
        // be percent-encoded or the text after it would become a bcc header. path() decodes again,
        // so the last check shows the address text intact.
        const QUrl url = mailtoUrl({"a@b.kr?bcc=spy@evil.kr&body=hi", "김 철수@b.kr"});
        const QString s = url.toString(QUrl::FullyEncoded);
        QVERIFY2(!s.contains('?') && !s.contains('&') && !s.contains(' '), qPrintable(s));
        QVERIFY(!url.hasQuery());
        QCOMPARE(url.scheme(), QString("mailto"));
        QCOMPARE(url.path(), QString("a@b.kr?bcc=spy@evil.kr&body=hi,김 철수@b.kr"));
    }

    void mailCommand()
    {
        DialogAnswers answers;
        QList<QUrl> opened;
        // This callback takes the place of the mail program and collects the URLs, so the test can
        // see that two addresses share one URL.
        const auto open = [&](const QUrl &u) {
            opened << u;
            return true;
        };
        QVERIFY(mailToSelected({"", "x", "a@b.kr", "c@d.kr"}, open));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toString(QUrl::FullyEncoded), QString("mailto:a@b.kr,c@d.kr"));
        QVERIFY(answers.prompts.isEmpty());

        // No usable address (or nothing selected): nothing opens and the user is told.
        QVERIFY(!mailToSelected({"", "no"}, open));
        QVERIFY(!mailToSelected({}, open));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(answers.prompts, QStringList({noMailAddressMessage(), noMailAddressMessage()}));
    }
};

QTEST_GUILESS_MAIN(TestRecordCommands)
#include "tst_record_commands.moc"
