// The payer and non-payer lists: the remembered month of wolNap.txt, the window's offered states and results,
// and the query over a small member file: the classes, the list's filter with a bound value holding a quote, the
// sort order, months without a paid or unpaid row and a cancelled window.
#include "common/app_state.h"
#include "dues/payer_lists.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "members/member_filter.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

using namespace dues;

// QTest columns keep their values in a QVariant, which needs the enum known as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(dues::ListButton)

namespace {

// A fixed day keeps the fallback month the same whenever the tests run.
const QDate kToday(2026, 5, 14);   // May: list index 4
const int kYear = 2026;

// Members (codeman: name, class 납입유무) and their May rows of 2026:
//   1 김일 일반: 10,000 unpaid      2 박이 평생: 10,000 unpaid     3 이삼 일반: 10,000 paid
//   4 최사 평생: no row             5 정오 일반: 0 unpaid          6 한육 일반: unpaid, but of 2025
//   7 O'Neil 일반: 20,000 unpaid
struct Fixture {
    TempProgram p;
    Fixture()
    {
        fixture::startWithMemberFile(p.state);
        // The member file must be open before this line: the pointer is dereferenced without a
        // check.
        db::Database &d = *p.state.gdbMember;
        db::Transaction t(d);
        const QList<QPair<QString, QString>> members{{"김일", "1"}, {"박이", "2"}, {"이삼", "1"}, {"최사", "2"},
                                                     {"정오", "1"}, {"한육", "1"}, {"O'Neil", "1"}};
        // Keys follow the position in the list above, so O'Neil at index 6 becomes member 7. The
        // expected key lists below rely on this order.
        for (int i = 0; i < members.size(); ++i)
            fixture::addMember(d, {{"codeman", i + 1}, {"성명", members[i].first}, {"납입유무", members[i].second}});
        // The arguments after the member are year, month, amount, paid state and payment date.
        // Months are stored from 0, so 4 is May.
        fixture::addDues(d, 1, kYear, 4, 10000, 0, "");
        fixture::addDues(d, 2, kYear, 4, 10000, 0, "");
        fixture::addDues(d, 3, kYear, 4, 10000, 1, "2026-05-02");
        fixture::addDues(d, 5, kYear, 4, 0, 0, "");
        // Same month and amount as the others but a year earlier: this member turns up in the
        // lists if the query stops comparing the year.
        fixture::addDues(d, 6, kYear - 1, 4, 10000, 0, "");
        fixture::addDues(d, 7, kYear, 4, 20000, 0, "");
        fixture::addDues(d, 1, kYear, 6, 0, 0, "");   // July: amounts of 0 only
        fixture::addDues(d, 3, kYear, 6, 0, 1, "2026-07-01");
        t.commit();
    }
    // Built from the state at each call, so a condition added after the fixture was set up takes
    // part in the next query.
    members::ListFilter filter() const { return {p.state.gsWhere, p.state.gsWhereParams}; }
    QList<qint64> list(ListButton button, int month, int paid, int memberClass, const QString &sort = "Order By codeman")
    {
        // The braces are the window's choice: confirmed, month, paid state and member class. The
        // month counts from 1 here, so 5 finds the rows stored under 4.
        const ListOutcome o = payerList(*p.state.gdbMember, filter(), sort, kYear, {true, month, paid, memberClass}, button);
        return QList<qint64>(o.keys.begin(), o.keys.end());
    }
};

QString fileText(const QString &path)
{
    QFile f(path);
    // A text no month file holds, so that a file that can't be opened is told apart from an empty
    // one.
    return f.open(QIODevice::ReadOnly) ? codec::fromAnsi(f.readAll()) : QStringLiteral("<missing>");
}

} // namespace

class TestPayerLists : public QObject {
    Q_OBJECT
private slots:
    void rememberedMonth_data()
    {
        QTest::addColumn<QByteArray>("file");   // "<none>": no file
        QTest::addColumn<int>("index");
        QTest::newRow("missing: the current month") << QByteArray("<none>") << 4;
        QTest::newRow("March") << QByteArray(" 2 \r\n") << 2;
        QTest::newRow("December") << QByteArray(" 11 \r\n") << 11;
        // Valid indices run from 0 to 11; 12 and -1 lie just outside and give way to the current
        // month.
        QTest::newRow("12 is no index") << QByteArray(" 12 \r\n") << 4;
        QTest::newRow("-1") << QByteArray("-1 \r\n") << 4;
        QTest::newRow("empty file") << QByteArray("") << 4;
        QTest::newRow("blank line") << QByteArray("  \r\n") << 4;
        QTest::newRow("not a number") << QByteArray("abc\r\n") << 4;
        // Rounded, not cut off: 2.6 gives 3.
        QTest::newRow("nearest whole number") << QByteArray(" 2.6 \r\n") << 3;
    }
    void rememberedMonth()
    {
        QFETCH(QByteArray, file);
        TempProgram p;
        if (file != "<none>")
            p.writeFile("wolNap.txt", file);
        // The `dues::` is needed: this slot has the same name and would hide the function. QTEST
        // compares with the row's `index` column.
        QTEST(dues::rememberedMonth(p.home(), kToday), "index");
        // Asking without a file also creates one holding the current month, with a blank on both
        // sides of the number and a CRLF.
        if (file == "<none>")
            QCOMPARE(fileText(rememberedMonthPath(p.home())), QStringLiteral(" 4 \r\n"));
    }

    void unreadableFileGivesTheCurrentMonth()
    {
        TempProgram p;
        // The path exists but can't be opened as a file, a different case from the missing file
        // above.
        QDir().mkpath(rememberedMonthPath(p.home()));   // a folder where the file should be
        QCOMPARE(dues::rememberedMonth(p.home(), kToday), 4);
    }

    void rememberMonthWritesTheIndex()
    {
        TempProgram p;
        rememberMonth(p.home(), 2);
        QCOMPARE(fileText(rememberedMonthPath(p.home())), QStringLiteral(" 2 \r\n"));
        // Reading back gives March although kToday is in May, so the value comes from the file and
        // not from the fallback.
        QCOMPARE(dues::rememberedMonth(p.home(), kToday), 2);
    }

    void offeredStatesByMode_data()
    {
        QTest::addColumn<ListButton>("button");
        QTest::addColumn<bool>("unpaid");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("chosen");
        QTest::newRow("미납자") << ListButton::NonPayers << true << false << 0;
        QTest::newRow("납입자") << ListButton::Payers << false << true << 1;
        QTest::newRow("납입") << ListButton::Either << true << true << 0;
    }
    void offeredStatesByMode()
    {
        QFETCH(ListButton, button);
        // The button is first turned into its mode text, and the states are derived from that
        // text.
        const OfferedStates s = offeredStates(listButtonMode(button));
        QTEST(s.unpaidEnabled, "unpaid");
        QTEST(s.paidEnabled, "paid");
        QTEST(s.chosen, "chosen");
        // An unknown mode text still gets a defined choice, the unpaid state.
        QCOMPARE(offeredStates(QStringLiteral("x")).chosen, 0);
    }

    void choiceResults()
    {
        AppState s;
        // A word left by an earlier search; a confirmed choice must clear it.
        s.gsFindWord = "old";
        // Month 3, paid 1 and class 2 go as text to gsRet, gsFindMode and gsRet2.
        applyChoice(s, {true, 3, 1, 2});
        QCOMPARE(s.gsRet, QStringLiteral("3"));
        QCOMPARE(s.gsFindMode, QStringLiteral("1"));
        QCOMPARE(s.gsRet2, QStringLiteral("2"));
        QCOMPARE(s.gsFindWord, QString(""));
        s.gsFindWord = "kept";
        // Cancelling sets gsRet to "-1" and empties gsFindMode, but still passes on the class and
        // leaves the search word alone.
        applyChoice(s, {false, 3, 1, 1});
        QCOMPARE(s.gsRet, QStringLiteral("-1"));
        QCOMPARE(s.gsFindMode, QString(""));
        QCOMPARE(s.gsRet2, QStringLiteral("1"));
        QCOMPARE(s.gsFindWord, QStringLiteral("kept"));
    }

    void classes_data()
    {
        QTest::addColumn<ListButton>("button");
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("memberClass");
        QTest::addColumn<QList<qint64>>("keys");
        // Missing are 3 (paid), 4 (no row), 5 (amount 0) and 6 (row of the year before).
        QTest::newRow("non-payers, all") << ListButton::NonPayers << 0 << 0 << QList<qint64>{1, 2, 7};
        QTest::newRow("non-payers, 일반") << ListButton::NonPayers << 0 << 1 << QList<qint64>{1, 7};
        // Member 4 has no row for the month and is listed all the same: for this class the class
        // alone decides, not the dues rows. The payers' row for the same class therefore expects
        // the same keys.
        QTest::newRow("non-payers, 평생회원: every lifetime member") << ListButton::NonPayers << 0 << 2 << QList<qint64>{2, 4};
        QTest::newRow("payers, all") << ListButton::Payers << 1 << 0 << QList<qint64>{3};
        QTest::newRow("payers, 일반") << ListButton::Payers << 1 << 1 << QList<qint64>{3};
        QTest::newRow("payers, 평생회원") << ListButton::Payers << 1 << 2 << QList<qint64>{2, 4};
        // The same keys as for the non-payers of all classes: with this button the class must not
        // reach the query.
        QTest::newRow("납입 ignores 평생회원") << ListButton::Either << 0 << 2 << QList<qint64>{1, 2, 7};
        QTest::newRow("납입 ignores 일반") << ListButton::Either << 0 << 1 << QList<qint64>{1, 2, 7};
        QTest::newRow("납입, paid") << ListButton::Either << 1 << 0 << QList<qint64>{3};
    }
    void classes()
    {
        QFETCH(ListButton, button);
        QFETCH(int, paid);
        QFETCH(int, memberClass);
        Fixture f;
        QTEST(f.list(button, 5, paid, memberClass), "keys");
    }

    void theListsFilterWithAQuoteIsBound()
    {
        Fixture f;
        // The condition goes into the state's gsWhere and gsWhereParams, from which filter()
        // builds the list's filter.
        QVERIFY(members::addCondition(f.p.state, members::wordCondition(QStringLiteral("성명"), members::FindMode::Same,
                                                                      QStringLiteral("O'Neil"))));
        QCOMPARE(f.list(ListButton::NonPayers, 5, 0, 0), QList<qint64>{7});
        // O'Neil's May row is unpaid, so asking for paid rows within the same filter leaves
        // nobody.
        QCOMPARE(f.list(ListButton::Either, 5, 1, 0), QList<qint64>{});
        // The filter's value comes first, then the month's.
        const MemberQuery q = payerQuery(f.filter(), kYear, {true, 5, 0, 0}, ListButton::NonPayers);
        QVERIFY(!q.from.contains(QStringLiteral("O'Neil")));
        // Values are bound by position, so their order must be that of the placeholders: name,
        // year, month 5 stored as 4, paid state 0.
        QCOMPARE(q.values, (QVariantList{QStringLiteral("O'Neil"), kYear, 4, 0}));
    }

    void theSortOrderIsTheLists()
    {
        Fixture f;
        // Descending by name puts the Hangul names 박이 and 김일 before the Latin O'Neil; by key the
        // list would be 1, 2, 7.
        QCOMPARE(f.list(ListButton::NonPayers, 5, 0, 0, "Order By 성명 DESC"), (QList<qint64>{2, 1, 7}));
    }

    void nothingToList_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("paid");
        // July has an unpaid and a paid row, both with amount 0, so neither state may count them.
        QTest::newRow("amounts of 0 only, unpaid") << 7 << 0;
        QTest::newRow("amounts of 0 only, paid") << 7 << 1;
        QTest::newRow("no rows") << 12 << 0;
    }
    void nothingToList()
    {
        QFETCH(int, month);
        QFETCH(int, paid);
        Fixture f;
        // An empty sort text is accepted; the query then runs without an order.
        const ListOutcome o = payerList(*f.p.state.gdbMember, f.filter(), "", kYear, {true, month, paid, 0},
                                        ListButton::NonPayers);
        QCOMPARE(int(o.kind), int(ListOutcome::Kind::NoMembers));
        QCOMPARE(o.message, QStringLiteral("일치되는 데이타가 없습니다."));
    }

    void cancelledListsNothing()
    {
        Fixture f;
        // Month 5 has non-payers, so the empty result comes from the choice's first field being
        // false and not from a lack of members.
        const ListOutcome o = payerList(*f.p.state.gdbMember, f.filter(), "", kYear, {false, 5, 0, 0},
                                        ListButton::NonPayers);
        QCOMPARE(int(o.kind), int(ListOutcome::Kind::Cancelled));
        QVERIFY(o.keys.empty());
    }
};

QTEST_GUILESS_MAIN(TestPayerLists)
#include "tst_payer_lists.moc"
