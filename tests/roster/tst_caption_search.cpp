// The search by caption without its windows: which dialog each caption opens, and the conditions the answers
// give, each run against a small member file.
#include "../members/member_fixture.h"
#include "roster/caption_search.h"

#include <QtTest>

using namespace roster;
using namespace members;
using namespace rosterfixture;

// Qt Test columns store their values as QVariant, so both types are declared as metatypes, outside
// any namespace and before the first addColumn that uses them.
Q_DECLARE_METATYPE(roster::CaptionDialog)
Q_DECLARE_METATYPE(roster::CaptionAnswer)

namespace {

// Four members chosen so that each condition splits them differently. p is declared before d
// because d is created in its folder; on destruction d is released first, before the folder goes.
struct Fixture {
    TempProgram p;
    std::shared_ptr<db::Database> d = createMemberFile(p);
    QStringList names = memberFieldNames();
    Fixture()
    {
        db::Transaction t(*d);
        // 강남 stands in the first address line of member 1 but in the second line of member 2,
        // which lets the address rows prove that both lines are searched.
        addMember(*d, 1, {{1, "김하나"}, {3, "서울 강남구"}, {4, "테헤란로"}, {13, "0"}, {44, "1"}, {47, "골프 모임"}});
        addMember(*d, 2, {{1, "박둘"}, {3, "부산"}, {4, "강남빌딩"}, {13, "12만원"}, {44, "2"}, {47, "50%"}});
        addMember(*d, 3, {{1, ""}, {3, "대구"}, {4, ""}, {13, "회비 5"}, {44, ""}, {48, "O'Neil"}});
        addMember(*d, 4, {{1, "이넷"}, {3, ""}, {13, "7"}, {44, "1"}});
        // addMember stores empty text, so Null needs this update. Member 3 then stands for empty
        // fields and member 4 for Null ones.
        d->execute(QStringLiteral("update 회원명부 set 성명 = NULL, 주소12 = NULL, 메모1 = NULL where codeman = 4"));
        t.commit();
    }
    // A fresh AppState for each call keeps conditions from piling up. The keys are compared as a
    // list, so their order counts too.
    QList<qint64> found(const Condition &c)
    {
        AppState state;
        addCondition(state, c);
        return listedKeys(*d, state);
    }
};

CaptionAnswer word(FindMode mode, const QString &w, CaptionDialog dialog = CaptionDialog::QuickFind)
{
    CaptionAnswer a;
    a.dialog = dialog;
    a.mode = mode;
    a.word = w;
    return a;
}

// Leaves the mode and the word at their defaults, since a range is given by its two ends alone.
CaptionAnswer range(CaptionDialog dialog, const QString &from, const QString &to)
{
    CaptionAnswer a;
    a.dialog = dialog;
    a.from = from;
    a.to = to;
    return a;
}

} // namespace

class TestCaptionSearch : public QObject {
    Q_OBJECT
private slots:
    void dialogByPositionAndFlags_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("number");
        QTest::addColumn<CaptionDialog>("dialog");
        QTest::newRow("plain field") << 1 << false << false << CaptionDialog::QuickFind;
        QTest::newRow("date flag") << 22 << true << false << CaptionDialog::DateRange;
        QTest::newRow("number flag") << 13 << false << true << CaptionDialog::NumberRange;
        // A field with both flags opens the date dialog; the date flag is looked at first.
        QTest::newRow("date before number") << 13 << true << true << CaptionDialog::DateRange;
        // The flag also goes before the address treatment, so the search then covers a single
        // line, as the conditions test shows.
        QTest::newRow("address with number flag") << 3 << false << true << CaptionDialog::NumberRange;
        QTest::newRow("last screen field") << 33 << false << false << CaptionDialog::QuickFind;
        QTest::newRow("hidden kind caption") << 35 << false << false << CaptionDialog::None;
        QTest::newRow("calendar caption") << 36 << false << false << CaptionDialog::DateRange;
        QTest::newRow("never shown caption") << 37 << false << false << CaptionDialog::None;
        QTest::newRow("member kind") << 38 << false << false << CaptionDialog::MemberKind;
    }
    void dialogByPositionAndFlags()
    {
        QFETCH(int, position);
        QFETCH(bool, date);
        QFETCH(bool, number);
        QFETCH(CaptionDialog, dialog);
        FieldKinds kinds;
        // Only positions below kScreenFields have flags. The captions after them are decided by
        // position, so the table's flag columns mean nothing there.
        if (position < kScreenFields) {
            kinds.date[position] = date;
            kinds.number[position] = number;
        }
        // Flags of other fields do not matter.
        kinds.number[0] = kinds.date[0] = position != 0;
        QCOMPARE(captionDialog(position, kinds), dialog);
    }

    void conditions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<CaptionAnswer>("answer");
        QTest::addColumn<QList<qint64>>("keys");
        const auto q = [](FindMode m, const QString &w) { return word(m, w); };
        QTest::newRow("contains") << 1 << q(FindMode::Contains, "김") << QList<qint64>{1};
        // An empty word does not match everything, as a plain substring search would. It asks for
        // the empty fields, and the negated form in the next row gives exactly the other members.
        QTest::newRow("contains empty word: the empty fields, Null too") << 1 << q(FindMode::Contains, "")
                                                                          << QList<qint64>{3, 4};
        QTest::newRow("not empty word") << 1 << q(FindMode::NotContains, "") << QList<qint64>{1, 2};
        QTest::newRow("same") << 1 << q(FindMode::Same, "박둘") << QList<qint64>{2};
        QTest::newRow("address: either line") << 3 << q(FindMode::Contains, "강남") << QList<qint64>{1, 2};
        // Member 4 has Null in its second line and must still be listed; in SQL a bare negated
        // comparison with Null would drop it.
        QTest::newRow("address not: neither line") << 3 << q(FindMode::NotContains, "강남") << QList<qint64>{3, 4};
        // One empty line is enough: member 3 has 대구 in the first line and is found by its empty
        // second one.
        QTest::newRow("address empty word: either line empty") << 3 << q(FindMode::Contains, "")
                                                                << QList<qint64>{3, 4};
        // "회비 5" does not begin with a number and must not count as 0, or member 3 would fall into
        // the range from 0.
        QTest::newRow("number range finds a real 0, not text")
            << 13 << range(CaptionDialog::NumberRange, "0", "1000") << QList<qint64>{1, 2, 4};
        // "12만원" is read as 12, which lies between 10 and 20; the values 0 and 7 stay out.
        QTest::newRow("number range by leading number") << 13 << range(CaptionDialog::NumberRange, "10", "20")
                                                        << QList<qint64>{2};
        // No first address line begins with a number, so nobody is found.
        QTest::newRow("number flag on an address: that one line")
            << 3 << range(CaptionDialog::NumberRange, "0", "1000") << QList<qint64>{};
        // The answer is matched against the values the fixture stores at position 44, where
        // members 1 and 4 have 1.
        QTest::newRow("member kind, whatever the mode") << 38 << word(FindMode::Contains, "1", CaptionDialog::MemberKind)
                                                        << QList<qint64>{1, 4};
        // NotContains is ignored for the member kind: the result is the member with 2, not all the
        // others.
        QTest::newRow("member kind not") << 38 << word(FindMode::NotContains, "2", CaptionDialog::MemberKind)
                                         << QList<qint64>{2};
    }
    void conditions()
    {
        QFETCH(int, position);
        QFETCH(CaptionAnswer, answer);
        QFETCH(QList<qint64>, keys);
        // Each row gets its own folder and member file, so rows can't influence one another.
        Fixture f;
        QCOMPARE(f.found(captionCondition(f.names, position, answer)), keys);
    }

    void dateRangeOnTheField()
    {
        Fixture f;
        db::Transaction t(*f.d);
        f.d->execute(QStringLiteral("update 회원명부 set 참고4 = '1970-05-01' where codeman = 1"));
        f.d->execute(QStringLiteral("update 회원명부 set 참고4 = '1980.05.01' where codeman = 2"));
        t.commit();
        QCOMPARE(f.found(captionCondition(f.names, 22, range(CaptionDialog::DateRange, "1975-01-01", "1985-12-31"))),
                 QList<qint64>{2});
    }

    void memo_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<qint64>>("keys");
        QTest::newRow("contains") << 47 << int(FindMode::Contains) << "골프" << QList<qint64>{1};
        // As a wildcard the percent sign would match any memo with text; taken literally it finds
        // only "50%".
        QTest::newRow("percent is literal") << 47 << int(FindMode::Contains) << "%" << QList<qint64>{2};
        QTest::newRow("empty word: empty memos, Null too") << 47 << int(FindMode::Contains) << ""
                                                            << QList<qint64>{3, 4};
        // The quote in the word must not end the SQL text, and o'neil finds O'Neil, so Same
        // ignores letter case.
        QTest::newRow("quote") << 48 << int(FindMode::Same) << "o'neil" << QList<qint64>{3};
        // Members with an empty second memo count as not containing the quote; only member 3 drops
        // out.
        QTest::newRow("not") << 48 << int(FindMode::NotContains) << "'" << QList<qint64>{1, 2, 4};
    }
    void memo()
    {
        QFETCH(int, position);
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(QList<qint64>, keys);
        Fixture f;
        // The memo search takes the field's name directly and does not go through
        // captionCondition, so the position here is the place in the name list.
        QCOMPARE(f.found(memoCondition(f.names.at(position), FindMode(mode), word)), keys);
    }

    void hint()
    {
        // The particle is written as (으)로, which fits a name ending in a vowel or a consonant.
        QCOMPARE(captionHint(QStringLiteral("성명")), QStringLiteral("성명(으)로 찾기  -- 지금 클릭하세요(비슷한 단어 가능)"));
    }
};

QTEST_GUILESS_MAIN(TestCaptionSearch)
#include "tst_caption_search.moc"
