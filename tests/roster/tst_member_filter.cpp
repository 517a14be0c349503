/*
 * Runs the member filter against a small real database: a search word becomes a Condition, the
 * Condition fills a numbered slot of an AppState, and the slots together decide which member keys
 * the list query returns. The data-driven cases go through found(), which starts from an empty
 * state, while the step tests keep one state and look at it after each call. The find bar tests
 * drive the same slots through runFindBar and check what a search leaves behind. Expected keys
 * follow from the rows the fixture adds, so a changed row there means rechecking the lists in the
 * tests.
 */
#include "../members/member_fixture.h"
#include "members/member_filter.h"
#include "roster/member_find.h"
#include "members/member_list.h"

#include "common/app_state.h"

#include <QtTest>

using namespace roster;
using namespace members;
using namespace rosterfixture;

namespace {

// Members whose names and addresses hold the characters a search word may carry.
struct Fixture {
    TempProgram p;
    // Declared after p because its initialiser uses p. Members are built in declaration order and
    // destroyed in reverse, so this handle is also released before p.
    std::shared_ptr<db::Database> d = createMemberFile(p);
    Fixture()
    {
        db::Transaction t(*d);
        // The map goes from field position to text: 1 is the name, 3 and 4 the company address
        // lines, 6 and 7 the home address lines. Position 41 is "1" for members 1 and 4 only; for
        // the others it is "0", empty, left out or Null, which printPlace() counts on.
        addMember(*d, 1, {{1, "O'Neil"}, {3, "서울 강남구"}, {4, "테헤란로 1"}, {41, "1"}});
        addMember(*d, 2, {{1, "say \"hi\""}, {3, "부산 해운대구"}, {4, ""}, {41, "0"}});
        addMember(*d, 3, {{1, "a;b--c"}, {3, "대구"}, {4, "강남빌딩"}, {41, ""}});
        addMember(*d, 4, {{1, "100%"}, {3, "서울 종로구"}, {41, "1"}});
        addMember(*d, 5, {{1, "a_b"}, {6, "수원 팔달구"}, {7, "인계동"}});
        addMember(*d, 6, {{1, "C:\\temp"}, {6, "수원 장안구"}});
        addMember(*d, 7, {{1, "별*표"}});
        addMember(*d, 8, {{1, "ab"}});
        addMember(*d, 9, {{1, "ABC"}});
        addMember(*d, 10, {});
        // Real Nulls are set by SQL because the map carries text. In SQL a comparison with Null is
        // not true, so a plain "not like" would drop member 10; the tests use it to see that a
        // condition handles Null on purpose.
        d->execute(QStringLiteral("update 회원명부 set 성명 = NULL, 배달장소 = NULL where codeman = 10"));
        t.commit();
    }

    // The members the list shows under the state's slots, in key order.
    QList<qint64> listed(const AppState &state) { return listedKeys(*d, state); }

    // A new state for each call puts the condition in slot 0 with nothing beside it, so the result
    // is that of the condition alone.
    QList<qint64> found(const Condition &c)
    {
        AppState state;
        addCondition(state, c);
        return listed(state);
    }
};

const QList<qint64> kAll{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Keeps the key order of kAll, which matters because QList comparison depends on order and
// listed() gives its keys in that order.
QList<qint64> allBut(const QList<qint64> &out)
{
    QList<qint64> r;
    for (const qint64 k : kAll)
        if (!out.contains(k))
            r << k;
    return r;
}

} // namespace

class TestMemberFilter : public QObject {
    Q_OBJECT
private slots:
    // Each word finds exactly the members it names: quotes, semicolons and comment dashes are text, "%", "_"
    // and "\" stand for themselves, "*" and "?" keep their old meaning.
    void nameConditions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<qint64>>("expected");
        // The modes travel through the table as int and are cast back to FindMode in the test, so
        // the enum needs no metatype.
        const int contains = int(FindMode::Contains), notContains = int(FindMode::NotContains),
                  same = int(FindMode::Same);
        QTest::newRow("apostrophe") << contains << "O'N" << QList<qint64>{1};
        QTest::newRow("double quote") << contains << "\"hi\"" << QList<qint64>{2};
        QTest::newRow("semicolon and dashes") << contains << ";b--" << QList<qint64>{3};
        QTest::newRow("percent is literal") << contains << "%" << QList<qint64>{4};
        QTest::newRow("underscore is literal") << contains << "a_b" << QList<qint64>{5};
        QTest::newRow("backslash is literal") << contains << ":\\t" << QList<qint64>{6};
        // The star may stand for several characters: "a;b--c" (3) matches over ";b--", and "ABC"
        // (9) over "B", also without case.
        QTest::newRow("star is any text") << contains << "a*c" << QList<qint64>{3, 9};
        // The question mark needs exactly one character: ";" in member 3 and "_" in member 5.
        // Member 8, "ab", has nothing between the letters and stays out.
        QTest::newRow("question mark is one character") << contains << "a?b" << QList<qint64>{3, 5};
        QTest::newRow("Latin letters without case") << contains << "AB" << QList<qint64>{8, 9};
        // Names with an "a" in either case drop out, "say" of member 2 included. Member 10 has a
        // Null name, holds no "a" and therefore stays.
        QTest::newRow("not contains keeps Null") << notContains << "a" << allBut({2, 3, 5, 8, 9});
        // With an empty word the mode asks for a filled field instead, so here the Null name is
        // the one left out.
        QTest::newRow("not contains, empty word: not empty") << notContains << "" << allBut({10});
        QTest::newRow("same is the whole field") << same << "ab" << QList<qint64>{8};
        QTest::newRow("same without case") << same << "abc" << QList<qint64>{9};
        QTest::newRow("same, empty word: empty and Null") << same << "" << QList<qint64>{10};
        QTest::newRow("same is no pattern") << same << "a_b" << QList<qint64>{5};
        QTest::newRow("injection stays a word") << same << "x' or '1'='1" << QList<qint64>{};
    }
    void nameConditions()
    {
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        QCOMPARE(f.found(findBarCondition(memberFieldNames(), 1, FindMode(mode), word)), expected);
    }

    // The company and home addresses are searched on both lines; "아님" wants the word on neither.
    void addressRule_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<qint64>>("expected");
        // Position 3 stands for both company lines: member 1 has the word in field 3, member 3 in
        // field 4.
        QTest::newRow("company, either line") << 3 << int(FindMode::Contains) << "강남" << QList<qint64>{1, 3};
        QTest::newRow("company, neither line") << 3 << int(FindMode::NotContains) << "강남" << allBut({1, 3});
        // Position 4 searches its own field only, so member 1, with the word in field 3, is not
        // found.
        QTest::newRow("second line alone") << 4 << int(FindMode::Contains) << "강남" << QList<qint64>{3};
        QTest::newRow("home, either line") << 6 << int(FindMode::Contains) << "인계" << QList<qint64>{5};
        // Members without a home address contain the word on neither line and are kept; only 5 and
        // 6 drop out.
        QTest::newRow("home, neither line") << 6 << int(FindMode::NotContains) << "수원" << allBut({5, 6});
    }
    void addressRule()
    {
        QFETCH(int, position);
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        QCOMPARE(f.found(findBarCondition(memberFieldNames(), position, FindMode(mode), word)), expected);
    }

    // Slots fill from 0 with their own keywords; an eleventh condition changes nothing; a set-aside filter comes
    // back whole, values included.
    void slotSteps()
    {
        Fixture f;
        AppState s;
        // Finds members 1 and 4 by itself. Together with the name condition "1" below, which
        // "100%" satisfies, it leaves member 4.
        const Condition seoul = findBarCondition(memberFieldNames(), 3, FindMode::Contains, "서울");
        QCOMPARE(addCondition(s, seoul), std::optional<int>(0));
        QVERIFY(s.gsWhere[0].startsWith(QLatin1String(" where ")));
        QCOMPARE(addCondition(s, wordCondition("성명", FindMode::Contains, "1")), std::optional<int>(1));
        QVERIFY(s.gsWhere[1].startsWith(QLatin1String(" and ")));
        QCOMPARE(f.listed(s), QList<qint64>{4});

        setConditionsAside(s);
        QCOMPARE(conditionCount(s), 0);
        QCOMPARE(f.listed(s), kAll);
        // The emptied slots are counted from 0 again, so a search made meanwhile gets the " where
        // " slot. Restoring then replaces it and does not add to it: two conditions come back, not
        // three.
        QCOMPARE(addCondition(s, wordCondition("성명", FindMode::Same, "ab")), std::optional<int>(0));
        QCOMPARE(f.listed(s), QList<qint64>{8});
        restoreConditions(s);
        QCOMPARE(conditionCount(s), 2);
        QCOMPARE(f.listed(s), QList<qint64>{4});

        // Fills the slots from 2 on with conditions that "100%" passes, since it holds none of the
        // digits 2 to 9. The list can stay at member 4 while the count grows.
        for (int i = 2; i < kFilterSlots; ++i)
            QCOMPARE(addCondition(s, wordCondition("성명", FindMode::NotContains, QString::number(i))),
                     std::optional<int>(i));
        QVERIFY(slotsFull(s));
        const auto before = s.gsWhere;
        QCOMPARE(addCondition(s, seoul), std::nullopt);
        QCOMPARE(s.gsWhere, before);
        QCOMPARE(f.listed(s), QList<qint64>{4});

        clearSlot(s, 9);
        QCOMPARE(conditionCount(s), 9);
        // The bound values must go with the slot's text; values left behind would no longer match
        // the placeholders of the joined statement.
        QVERIFY(s.gsWhereParams[9].isEmpty());
    }

    void printPlace()
    {
        Fixture f;
        QCOMPARE(f.found(printPlaceCondition(true)), (QList<qint64>{1, 4}));
        // The other choice is everything that is not "1": "0", empty text and Null alike, so the
        // two lists together hold all ten members.
        QCOMPARE(f.found(printPlaceCondition(false)), allBut({1, 4}));
    }

    // Each member once, whatever the number of payments; other years' dues left out; a payment made early in
    // the next year for this year's dues counted; the slots stay usable with other conditions.
    void paymentDate()
    {
        Fixture f;
        {
            db::Transaction t(*f.d);
            // Inserts one paid due. The month counts from 0, so 11 is December, and the year is
            // that of the due, independent of the payment date.
            const auto due = [&](qint64 member, int year, int month, const QString &paid) {
                f.d->insert(data::kDuesTable, {{"회원번호", member}, {"년도", year}, {"월", month}, {"납입여부", 1},
                                               {"금액", 10000}, {"납입날짜", paid}});
            };
            due(1, 2025, 0, "2025-03-02");
            due(1, 2025, 1, "2025-03-05");
            due(2, 2024, 0, "2025-03-03");       // dues of another year
            due(3, 2025, 11, "2026-01-10");      // paid next year for this year's December
            due(4, 2025, 2, "2025-05-01");       // outside the period
            t.commit();
        }
        // Member 1 has two payments in March and appears once. Member 2 paid in March too, but for
        // 2024.
        QCOMPARE(f.found(paymentDateCondition(2025, "2025-03-01", "2025-03-31")), QList<qint64>{1});
        // The period starts one day after member 1's last payment, and its end reaches into the
        // next year to take in member 3's payment of 2026-01-10.
        QCOMPARE(f.found(paymentDateCondition(2025, "2025-03-06", "2026-01-31")), (QList<qint64>{3, 4}));
        AppState s;
        // The apostrophe finds member 1 alone, while the wide period finds 1, 3 and 4. With the
        // date condition in the second slot, its values must be bound after the word.
        addCondition(s, wordCondition("성명", FindMode::Contains, "'"));
        addCondition(s, paymentDateCondition(2025, "2025-01-01", "2026-12-31"));
        QCOMPARE(f.listed(s), QList<qint64>{1});
    }

    // The find bar: a word search adds one condition; one without members, an eleventh condition and a statement
    // the file refuses each leave the slots as they were.
    void findBar()
    {
        Fixture f;
        AppState s;
        s.gdbMember = f.d;
        const QStringList names = memberFieldNames();
        // Each call works on the same s, so a search starts from the slots the previous one left;
        // the order of the steps below matters.
        const auto find = [&](int item, int mode, const QString &word, bool remember) {
            FindBarInput in;
            in.item = item;
            in.mode = mode;
            in.word = word;
            in.remember = remember;
            return runFindBar(s, names, {}, in);
        };
        QCOMPARE(find(1, FindSimilar, "", false).message, QStringLiteral("찾으실 내용을 입력해 주세요"));
        QCOMPARE(conditionCount(s), 0);

        QCOMPARE(find(3, FindSimilar, "서울", false).action, FindAction::ShowList);
        QCOMPARE(f.listed(s), (QList<qint64>{1, 4}));
        QCOMPARE(s.gsFindWord, QStringLiteral("서울"));
        QCOMPARE(find(1, FindSimilar, "'", true).action, FindAction::ShowList);
        // Remembering adds to the search for "서울", which had members 1 and 4, and the apostrophe
        // narrows it to member 1.
        QCOMPARE(f.listed(s), QList<qint64>{1});

        // Remembered and found nobody: only the new condition goes.
        const FindOutcome none = find(1, FindSimilar, "없는이름", true);
        QCOMPARE(none.message, QStringLiteral("일치되는 데이타가 없습니다."));
        QCOMPARE(conditionCount(s), 2);
        // Not remembered and found nobody: the filter before comes back.
        QCOMPARE(find(1, FindSame, "없는이름", false).action, FindAction::Message);
        // Without remembering, the search had replaced both conditions, so dropping the newest
        // would not be enough; the whole earlier filter has to return.
        QCOMPARE(f.listed(s), QList<qint64>{1});

        // Locating never touches the filter.
        const FindOutcome loc = find(1, FindLocate, "b", false);
        QCOMPARE(loc.action, FindAction::Locate);
        QCOMPARE(conditionCount(s), 2);

        for (int i = 2; i < kFilterSlots; ++i)
            addCondition(s, wordCondition("성명", FindMode::NotContains, QString::number(i)));
        const auto full = s.gsWhere;
        QCOMPARE(find(1, FindSimilar, "O", true).message, tooManyConditionsText());
        QCOMPARE(s.gsWhere, full);
        // Without "기억" the search starts afresh, so ten conditions are no bar.
        QCOMPARE(find(1, FindSimilar, "O", false).action, FindAction::ShowList);
        // The count of 1 shows that the ten earlier conditions were dropped before the new one was
        // added.
        QCOMPARE(conditionCount(s), 1);

        // A refused statement is reported with its reason, and the filter stays.
        s.gsWhere[1] = QStringLiteral(" and no_such_field = 1");
        // The unknown column makes SQLite refuse the joined statement whatever the new word is.
        // The copy is taken after the bad text is put in, because the slots must come back exactly
        // so, bad text included.
        const auto before = s.gsWhere;
        const FindOutcome refused = find(1, FindSimilar, "a", true);
        QVERIFY(refused.message.startsWith(QStringLiteral("검색할 수 없습니다.")));
        QCOMPARE(s.gsWhere, before);
    }

    void findBarHandsOverAndMemberType()
    {
        Fixture f;
        AppState s;
        s.gdbMember = f.d;
        f.d->execute(QStringLiteral("update 회원명부 set 납입유무 = '2' where codeman in (3, 5)"));
        FieldKinds kinds;
        kinds.date[22] = true;
        kinds.resident[2] = true;    // below 20 the resident flag is not a range field
        FindBarInput in;
        in.item = 22;
        in.word = "2020";
        // A word for a date field is not searched as text: the caller is told to open the field
        // search, and no slot is filled.
        QCOMPARE(runFindBar(s, memberFieldNames(), kinds, in).action, FindAction::FieldSearch);
        QCOMPARE(conditionCount(s), 0);
        in.item = 2;
        in.word = "x";
        // Item 2 is searched as ordinary text in spite of its resident flag, finds nobody with "x"
        // and ends in a message.
        QCOMPARE(runFindBar(s, memberFieldNames(), kinds, in).action, FindAction::Message);

        // One past the last screen field is the member type. The typed name is turned into the
        // stored "2" before the search, which is why members 3 and 5 are found.
        in.item = kScreenFields;
        in.word = "평생회원";
        QCOMPARE(runFindBar(s, memberFieldNames(), kinds, in).action, FindAction::ShowList);
        QCOMPARE(f.listed(s), (QList<qint64>{3, 5}));

        // Item and word are those that just succeeded, so None comes from the entering flag alone.
        in.entering = true;
        QCOMPARE(runFindBar(s, memberFieldNames(), kinds, in).action, FindAction::None);
    }

    void locate()
    {
        Fixture f;
        // The names in this order are "ABC", "ab", "a_b", "a;b--c" and "O'Neil". The results are
        // indexes into this list, not member keys.
        const std::vector<qint64> list{9, 8, 5, 3, 1};
        QCOMPARE(locateEndsWith(*f.d, list, 0, "성명", "b"), std::optional<int>(1));   // "ab"; "a_b" next
        // The start row itself is examined: starting at 2 finds row 2.
        QCOMPARE(locateEndsWith(*f.d, list, 2, "성명", "b"), std::optional<int>(2));
        // There is no wrap to the top, otherwise row 1 would be found again.
        QCOMPARE(locateEndsWith(*f.d, list, 3, "성명", "b"), std::nullopt);
        QCOMPARE(locateEndsWith(*f.d, list, 0, "성명", "B?"), std::optional<int>(0));   // "ABC"
        QCOMPARE(locateEndsWith(*f.d, list, 0, "성명", "%"), std::nullopt);   // 100% is not in the list
    }

    void modeTexts()
    {
        for (const FindMode m : {FindMode::Contains, FindMode::NotContains, FindMode::Same})
            QCOMPARE(findModeFromText(findModeText(m)), std::optional<FindMode>(m));
        QCOMPARE(findModeFromText("Position"), std::nullopt);
        QCOMPARE(memberTypeWord("평생회원"), QStringLiteral("2"));
        QCOMPARE(memberTypeWord("일반"), QStringLiteral("1"));
        // A word that is no known type name passes through unchanged.
        QCOMPARE(memberTypeWord("3"), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestMemberFilter)
#include "tst_member_filter.moc"
