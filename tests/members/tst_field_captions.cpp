/*
 * Checks how captions, indexed by field position, become the texts of the sort and find lists, the
 * print list, the menus, the grid columns and the combined name captions, and which caption is
 * reported as too long. One caption is treated differently on each route: some functions keep its
 * blanks, others remove them, and a second-line position takes the text of the line before it.
 * Tests that change captions work on a copy of defaultCaptions(), so no change reaches the next
 * test.
 */
#include "members/field_captions.h"

#include <QtTest>

using namespace members;

class TestFieldCaptions : public QObject {
    Q_OBJECT
private slots:
    void listsFollowTheLineBefore()
    {
        Captions c = defaultCaptions();
        c[3] = QStringLiteral("직장주소");
        // Whatever position 4 holds is ignored here: its entry is built from position 3 plus "
        // #2", which is why this text must not turn up in the list.
        c[4] = QStringLiteral("무엇이든");
        const QStringList sort = sortListItems(c);
        QCOMPARE(sort.size(), 35);
        QCOMPARE(sort[3], QStringLiteral("직장주소"));
        QCOMPARE(sort[4], QStringLiteral("직장주소 #2"));
        QCOMPARE(sort[7], QStringLiteral("주소(자택) #2"));
        QCOMPARE(sort[34], QStringLiteral("일련번호순"));
        // The find list shares entries 0 to 33 with the sort list and differs in the last one, so
        // index 34 needs its own meaning in each.
        QCOMPARE(findListItems(c)[34], QStringLiteral("일반/평생"));
        QCOMPARE(findListItems(c).mid(0, 34), sort.mid(0, 34));
    }

    // The print windows' list: blanks removed, an empty caption after the first takes the entry before it with
    // " #2", two in a row " #2 #2"; position 0 never does.
    void printListRepeatsTheEntryBefore()
    {
        Captions c = defaultCaptions();
        c[0] = QStringLiteral("  ");
        c[3] = QStringLiteral("직장 주소");
        c[4] = QString();
        // One blank counts as empty once blanks are removed. The text copied is the finished entry
        // 4, already "직장주소 #2", not the caption at 3, hence the doubled suffix.
        c[5] = QStringLiteral(" ");
        const QStringList items = printCaptionList(c);
        QCOMPARE(items.size(), 34);
        QCOMPARE(items[0], QString());
        QCOMPARE(items[3], QStringLiteral("직장주소"));
        QCOMPARE(items[4], QStringLiteral("직장주소 #2"));
        QCOMPARE(items[5], QStringLiteral("직장주소 #2 #2"));
        QCOMPARE(items[6], menuCaption(c[6]));
    }

    void blanksKeptInListsRemovedInMenus()
    {
        Captions c = defaultCaptions();
        c[3] = QStringLiteral("주 소");
        QCOMPARE(sortListItems(c)[3], QStringLiteral("주 소"));
        QCOMPARE(menuCaption(c[3]), QStringLiteral("주소"));
        QCOMPARE(columnCaption(c, 3), QStringLiteral("주소"));
        // Tabs are not blanks.
        QCOMPARE(menuCaption(QStringLiteral(" a\tb ")), QStringLiteral("a\tb"));
    }

    void menuCaptions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption2");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("env");
        // Position 52 has no caption of its own and gives the serial number text, while -1 falls
        // back to the name. The env text depends on caption 2 alone, with its blanks removed: "직
        // 위" becomes "직위".
        QTest::newRow("member code") << 52 << QStringLiteral("직책") << QStringLiteral("일련번호")
                                     << QStringLiteral("존칭/인쇄크기/직책 인쇄여부 변경");
        QTest::newRow("nothing chosen") << -1 << QStringLiteral("직 위") << QStringLiteral("성명")
                                        << QStringLiteral("존칭/인쇄크기/직위 인쇄여부 변경");
        QTest::newRow("phone") << 10 << QStringLiteral("직책") << QStringLiteral("전화(회사)")
                               << QStringLiteral("존칭/인쇄크기/직책 인쇄여부 변경");
    }
    void menuCaptions()
    {
        QFETCH(int, position);
        QFETCH(QString, caption2);
        QFETCH(QString, column);
        QFETCH(QString, env);
        Captions c = defaultCaptions();
        c[2] = caption2;
        QCOMPARE(columnCaption(c, position), column);
        QCOMPARE(envMenuCaption(c), env);
    }

    void sameList()
    {
        const Captions &c = defaultCaptions();
        // Position 1 is the name itself, so it stands alone; the other two positions are joined to
        // the name with "+".
        QCOMPARE(sameListCaption(c, 1), QStringLiteral("성명"));
        QCOMPARE(sameListCaption(c, 9), QStringLiteral("성명+회사/부서"));
        QCOMPARE(sameListCaption(c, 0), QStringLiteral("성명+관리등급"));
    }

    void tooLong_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("expected");   // -1: fits
        // The caption field holds 20 characters, Hangul or not.
        QTest::newRow("twenty syllables fit") << 5 << QString(20, QChar(0xAC00)) << -1;
        QTest::newRow("twenty-one syllables") << 5 << QString(21, QChar(0xAC00)) << 5;
        QTest::newRow("twenty letters fit") << 33 << QString(20, QLatin1Char('a')) << -1;
        QTest::newRow("mixed 21 characters") << 0 << QStringLiteral("a") + QString(20, QChar(0xAC00)) << 0;
        QTest::newRow("twelve characters fit") << 24 << QStringLiteral("결혼기념일(배우자포함)") << -1;
        QTest::newRow("empty fits") << 7 << QString() << -1;
    }
    void tooLong()
    {
        QFETCH(int, position);
        QFETCH(QString, caption);
        QFETCH(int, expected);
        Captions c = defaultCaptions();
        c[position] = caption;
        const std::optional<int> at = captionTooLong(c);
        // Position 0 is a real answer, as in the mixed row (1 letter + 20 syllables = 21), so a
        // fit is an empty optional and becomes -1 only for this comparison.
        QCOMPARE(at.value_or(-1), expected);
        if (at)
            QVERIFY(captionTooLongMessage(c, *at).contains(caption));
    }

    void defaultsFit()
    {
        // The rows of tooLong() change one position and rely on the remaining defaults passing the
        // length check.
        QVERIFY(!captionTooLong(defaultCaptions()));
        QCOMPARE(defaultCaptions()[33], QStringLiteral("고유번호"));
    }
};

QTEST_GUILESS_MAIN(TestFieldCaptions)
#include "tst_field_captions.moc"
