// The preview's page row: the page each button and the page box lead to, the buttons' states, the pages of a
// print range, the scroll offset and the zoom that fits.
#include "print/preview_paging.h"

#include <QtTest>

using print::PageButton;
using print::PageButtonStates;
using print::PrintRange;

// The data tables carry values as QVariant, so the types used as columns are declared to the
// meta-type system for addColumn and QFETCH.
Q_DECLARE_METATYPE(PageButton)
Q_DECLARE_METATYPE(PrintRange)
Q_DECLARE_METATYPE(QList<int>)

class TestPreviewPaging : public QObject {
    Q_OBJECT
private slots:
    // The page a button leads to stays between 1 and the count. Next on 5 of 5 stays on 5 and
    // Previous on 1 stays on 1.
    void buttons_data()
    {
        QTest::addColumn<PageButton>("button");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::newRow("first") << PageButton::First << 4 << 5 << 1;
        QTest::newRow("previous") << PageButton::Previous << 4 << 5 << 3;
        QTest::newRow("previous on 1") << PageButton::Previous << 1 << 5 << 1;
        QTest::newRow("next") << PageButton::Next << 4 << 5 << 5;
        QTest::newRow("next on last") << PageButton::Next << 5 << 5 << 5;
        QTest::newRow("last") << PageButton::Last << 2 << 5 << 5;
        // With a count of 0 the lower bound wins: the answer is page 1, not page 0.
        QTest::newRow("last of none") << PageButton::Last << 1 << 0 << 1;
        QTest::newRow("next of none") << PageButton::Next << 1 << 0 << 1;
    }
    void buttons()
    {
        QFETCH(PageButton, button);
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, page);
        QCOMPARE(print::turnPage(button, current, count), page);
    }

    void states_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        // The four states stand in the order first, previous, next, last, the same order in which
        // states() builds its list from the struct.
        QTest::addColumn<QList<bool>>("states");
        QTest::newRow("one page") << 1 << 1 << QList<bool>{false, false, false, false};
        QTest::newRow("no page") << 1 << 0 << QList<bool>{false, false, false, false};
        // The pairs switch together: on page 1 both backward buttons are off, on the last page
        // both forward ones. A single page or none turns all four off.
        QTest::newRow("1 of 5") << 1 << 5 << QList<bool>{false, false, true, true};
        QTest::newRow("3 of 5") << 3 << 5 << QList<bool>{true, true, true, true};
        QTest::newRow("5 of 5") << 5 << 5 << QList<bool>{true, true, false, false};
    }
    void states()
    {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(QList<bool>, states);
        const PageButtonStates s = print::pageButtonStates(current, count);
        QCOMPARE((QList<bool>{s.first, s.previous, s.next, s.last}), states);
    }

    void pageBox_data()
    {
        QTest::addColumn<QString>("typed");
        // Zero can stand for a refusal because accepted pages start at 1.
        QTest::addColumn<int>("page");   // 0: refused
        QTest::newRow("3") << "3" << 3;
        // The fraction is cut, not rounded, since rounding 3.7 would give 4.
        QTest::newRow("3.7 is 3") << "3.7" << 3;
        QTest::newRow("last") << "5" << 5;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("above") << "6" << 0;
        QTest::newRow("no number") << "abc" << 0;
    }
    void pageBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, page);
        // The count is fixed at 5, which makes "5" the last accepted text and "6" the first
        // refused above it. An empty optional turns into the table's 0.
        QCOMPARE(print::typedPage(typed, 5).value_or(0), page);
    }

    void pageBoxMessage()
    {
        QCOMPARE(print::pageRangeMessage(5),
                 QStringLiteral("페이지의 최대/최소 범위가 넘었습니다\r\n총 페이지는 5Page 입니다."));
    }

    void range_data()
    {
        QTest::addColumn<PrintRange>("range");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("pages");
        // All ignores the bounds: from and to are 0 here and pages 1 to 3 still print.
        QTest::newRow("all of 3") << PrintRange::All << 2 << 0 << 0 << 3 << QList<int>{1, 2, 3};
        // Current ignores the bounds too: 1 to 3 is given, yet just page 2 prints.
        QTest::newRow("current") << PrintRange::Current << 2 << 1 << 3 << 3 << QList<int>{2};
        QTest::newRow("2..4") << PrintRange::FromTo << 1 << 2 << 4 << 5 << QList<int>{2, 3, 4};
        // A reversed range is not swapped; it gives an empty list, and reversedRange below checks
        // the message that goes with it.
        QTest::newRow("4..2 prints nothing") << PrintRange::FromTo << 1 << 4 << 2 << 5 << QList<int>{};
        QTest::newRow("from 0 is 1") << PrintRange::FromTo << 1 << 0 << 2 << 5 << QList<int>{1, 2};
        QTest::newRow("from -2 is 1") << PrintRange::FromTo << 1 << -2 << 1 << 5 << QList<int>{1};
        // Each bound is brought into 1..count before the pages are listed, so 4 to 9 of 5 becomes
        // 4 to 5.
        QTest::newRow("to past the count") << PrintRange::FromTo << 1 << 4 << 9 << 5 << QList<int>{4, 5};
        // Both bounds are past the end and both become 5, so the last page prints instead of
        // nothing.
        QTest::newRow("from past the count") << PrintRange::FromTo << 1 << 7 << 9 << 5 << QList<int>{5};
        // With no pages the list is empty for All and Current alike; page 1 is not made up,
        // although turnPage answers 1 for an empty document.
        QTest::newRow("no pages") << PrintRange::All << 1 << 1 << 1 << 0 << QList<int>{};
        QTest::newRow("current of none") << PrintRange::Current << 1 << 1 << 1 << 0 << QList<int>{};
    }
    void range()
    {
        QFETCH(PrintRange, range);
        QFETCH(int, current);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(QList<int>, pages);
        QCOMPARE(print::pagesToPrint(range, current, from, to, count), pages);
    }

    void reversedRange_data()
    {
        // The range travels as an int here and is cast back to PrintRange in the test.
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("told");
        const int fromTo = int(print::PrintRange::FromTo);
        QTest::newRow("4 to 2") << fromTo << 4 << 2 << 5 << true;
        // The order is judged after the bounds are brought into the document: 9 becomes 5, which
        // is still greater than 2, so the message comes.
        QTest::newRow("9 to 2 of 5, brought to 5 to 2") << fromTo << 9 << 2 << 5 << true;
        QTest::newRow("2 to 4") << fromTo << 2 << 4 << 5 << false;
        QTest::newRow("3 to 3") << fromTo << 3 << 3 << 5 << false;
        // With one page 4 and 2 both become 1. The range is no longer reversed, page 1 prints and
        // no message is due.
        QTest::newRow("4 to 2 of one page, both brought to 1") << fromTo << 4 << 2 << 1 << false;
        // An empty document also prints nothing, but not because of the order, so the message
        // stays away.
        QTest::newRow("no pages") << fromTo << 4 << 2 << 0 << false;
        QTest::newRow("every page") << int(print::PrintRange::All) << 4 << 2 << 5 << false;
        QTest::newRow("the current page") << int(print::PrintRange::Current) << 4 << 2 << 5 << false;
    }
    // Checks the message against the table and the table against pagesToPrint, so the two
    // functions must treat the bounds the same way. Changing how one of them limits from and to
    // breaks this test unless the other follows.
    void reversedRange()
    {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(bool, told);
        const auto r = print::PrintRange(range);
        const QString message = print::reversedRangeMessage(r, from, to, count);
        QCOMPARE(message, told ? QStringLiteral("시작 쪽이 끝 쪽보다 큽니다.") : QString());
        // Told exactly when a range of pages prints nothing.
        QCOMPARE(told, count > 0 && print::pagesToPrint(r, 1, from, to, count).isEmpty());
    }

    void blankRuns()
    {
        using Run = print::BlankRun;
        // A run is its start and its length. Eight blanks start at 0, the word takes positions 8
        // and 9, and nine blanks start at 10.
        QCOMPARE(print::blankRuns(QStringLiteral("        부터         까지")), (QList<Run>{{0, 8}, {10, 9}}));
        QCOMPARE(print::blankRuns(QStringLiteral("일부분")), QList<Run>{});
        // A single blank counts as a run, and so do blanks at the end of the text.
        QCOMPARE(print::blankRuns(QStringLiteral("가 나  ")), (QList<Run>{{1, 1}, {3, 2}}));
    }

    void scroll()
    {
        // One scroll step is 10 mm, so 3 gives 30 mm. Step 30 would be 300 mm, past the 297 mm
        // page, and gives no offset at all instead of a limited one.
        QCOMPARE(print::scrollOffsetMm(3, 297), std::optional<double>(30));
        QCOMPARE(print::scrollOffsetMm(0, 297), std::optional<double>(0));
        QCOMPARE(print::scrollOffsetMm(30, 297), std::optional<double>(std::nullopt));
    }

    void zoom()
    {
        // The last argument chooses between fitting the width alone (false) and the whole page
        // (true). With false the height of 400 px does not matter.
        const QSizeF a4(210, 297);
        // 96 dpi: A4 is 793.7 px wide and 1122.5 px high at 100 %.
        QCOMPARE(qRound(print::fitZoom(a4, QSizeF(793.7, 400), 96, false) * 100), 100);
        // The tighter side decides: the width would allow 100 %, but 561.26 of 1122.5 px in height
        // allows 50 %.
        QCOMPARE(qRound(print::fitZoom(a4, QSizeF(793.7, 561.26), 96, true) * 100), 50);
        // The zoom is held within 50 % and 200 %, the ends of zoomSteps(). 5000 px would give
        // about 445 % and 100 px about 13 %.
        QCOMPARE(qRound(print::fitZoom(a4, QSizeF(5000, 5000), 96, true) * 100), 200);
        QCOMPARE(qRound(print::fitZoom(a4, QSizeF(100, 100), 96, false) * 100), 50);
        QCOMPARE(print::zoomSteps().first(), 50);
        QCOMPARE(print::zoomSteps().last(), 200);
    }

    void printers()
    {
        // The PDF entry is added after the installed printers, so the list is not empty even on a
        // machine without a printer.
        const QStringList none = print::printerChoices({});
        QCOMPARE(none, QStringList{QStringLiteral("PDF 파일")});
        QCOMPARE(print::startingPrinter(QString(), QString(), none), QStringLiteral("PDF 파일"));
        const QStringList two = print::printerChoices({QStringLiteral("HP"), QStringLiteral("Canon")});
        QCOMPARE(two, (QStringList{QStringLiteral("HP"), QStringLiteral("Canon"), QStringLiteral("PDF 파일")}));
        QCOMPARE(print::startingPrinter(QString(), QStringLiteral("Canon"), two), QStringLiteral("Canon"));
        // The first name wins if it is on the list, then the second, then the PDF entry. A name
        // that is no longer listed is passed over like an empty one.
        QCOMPARE(print::startingPrinter(QStringLiteral("HP"), QStringLiteral("Canon"), two), QStringLiteral("HP"));
        QCOMPARE(print::startingPrinter(QStringLiteral("Gone"), QStringLiteral("Canon"), two), QStringLiteral("Canon"));
        QCOMPARE(print::startingPrinter(QStringLiteral("Gone"), QString(), two), QStringLiteral("PDF 파일"));
    }
};

QTEST_GUILESS_MAIN(TestPreviewPaging)
#include "tst_preview_paging.moc"
