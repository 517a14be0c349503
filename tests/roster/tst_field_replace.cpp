/*
 * Checks replacing text in one field of many members, against a temporary member file. Fixture
 * fills the file with four members and builds requests; a request then goes through the steps a
 * user sees: refusal, count, question, run. The count and the run must agree on which members
 * match, as the question tells the user the number before anything is written. Results are read
 * back from the file, and each test has a Fixture of its own, so changes do not carry over.
 * Address lines and failing runs have tests of their own, since there a run touches more than one
 * field or has to be undone.
 */
#include "../members/member_fixture.h"
#include "roster/field_replace.h"

#include "common/app_state.h"
#include "members/field_captions.h"

#include <QtTest>

using namespace roster;
using namespace members;
using namespace rosterfixture;

namespace {

// Members are initialised in the order they are declared, so p has to stay in front of d, which is
// created inside it.
struct Fixture {
    TempProgram p;
    std::shared_ptr<db::Database> d = createMemberFile(p);
    QList<ReplaceItem> items = replaceItems(defaultCaptions(), memberFieldNames());
    Fixture()
    {
        db::Transaction t(*d);
        // The values are chosen for the matching rules: kim, Kim and kimkim for letter case and
        // repeated hits, and a star inside 부*장 for a character that a pattern search would treat
        // as a wildcard.
        addMember(*d, 1, {{1, "kim"}, {2, "부*장"}, {3, "서울 강남구"}, {9, "한빛"}});
        addMember(*d, 2, {{1, "Kim"}, {2, "부장"}, {6, "수원 팔달구"}});
        addMember(*d, 3, {{1, "kimkim"}, {2, "과장"}, {4, "강남구 역삼동"}});
        addMember(*d, 4, {{1, "lee"}});
        // Gives one member a real Null, which the search for a star must pass over.
        d->execute("update 회원명부 set 직책 = NULL where codeman = 4");
        t.commit();
        p.state.gdbMember = d;
    }
    // Takes a position among the member fields, which is not always the item's index: item 36 is
    // field 41. A Null reads as empty text, so a comparison with QString() accepts both.
    QString field(qint64 key, int position)
    {
        // A column name cannot be bound as a parameter, so it is quoted into the statement while
        // the key is bound.
        return d->scalar(QStringLiteral("select ifnull(%1, '') from 회원명부 where codeman = ?")
                             .arg(db::quoteId(memberFieldNames().at(position))),
                         {key})
            .toString();
    }
    // Leaving out the keys means the whole file. A request for selected members with none selected
    // cannot be made this way; wholeContentAndScopes sets that flag by hand.
    ReplaceRequest request(int item, bool wordMode, const QString &word, const QString &newText,
                           const QList<qint64> &selected = {})
    {
        ReplaceRequest r;
        r.item = items.at(item);
        r.wordMode = wordMode;
        r.word = word;
        r.newText = newText;
        r.selectedOnly = !selected.isEmpty();
        r.selectedKeys = selected;
        return r;
    }
};

} // namespace

class TestFieldReplace : public QObject {
    Q_OBJECT
private slots:
    void items()
    {
        Fixture f;
        QCOMPARE(f.items.size(), 39);
        QCOMPARE(f.items.at(3).shown, QStringLiteral("주소(회사)"));
        QCOMPARE(f.items.at(36).field, QStringLiteral("배달장소"));
        QCOMPARE(replaceItemNotice(f.items.at(36)), QStringLiteral("인쇄위치가 회사일 경우 '0' 자택일 경우 '1' 입니다"));
        QCOMPARE(replaceItemNotice(f.items.at(38)), QStringLiteral("체크를 안하려면 '0' 체크를 하려면 '1' 입니다"));
        QCOMPARE(replaceRefusal(f.request(1, true, "", "x")), QStringLiteral("변경할 단어를 입력해 주세요"));
        // The memo refuses replacement of its whole content, which would wipe every note, but a
        // word in it may be replaced, as the next check shows.
        QCOMPARE(replaceRefusal(f.request(34, false, "", "x")), QStringLiteral("메모는 전체내용 바꾸기를 할 수 없습니다"));
        QVERIFY(replaceRefusal(f.request(34, true, "a", "x")).isEmpty());
    }

    // The count, the question and the run agree: the word is literal and case-sensitive in both scopes.
    void wordModeIsLiteralAndCaseSensitive()
    {
        Fixture f;
        const ReplaceRequest all = f.request(1, true, "kim", "박");
        // Members are counted, not hits: kim and kimkim make 2, although the second has the word
        // twice and becomes 박박.
        QCOMPARE(countReplace(*f.d, all), 2);
        QCOMPARE(replaceQuestion(all, 2), QStringLiteral("성명: 바뀔 자료 2건 (회원 화일 전체)\n정말로 변경하시겠습니까?"));
        const addresses::BatchOutcome out = runReplace(f.p.state, all);
        QVERIFY(out.ok);
        QCOMPARE(out.changed, 2);
        QCOMPARE(out.message, QStringLiteral("성명의 2개 데이타를 'kim'에서\n'박'로 변경하였습니다"));
        QCOMPARE(f.field(1, 1), QStringLiteral("박"));
        QCOMPARE(f.field(2, 1), QStringLiteral("Kim"));
        QCOMPARE(f.field(3, 1), QStringLiteral("박박"));
        QVERIFY(!f.p.state.gbBusy);

        // An empty new text removes the word, so 부*장 becomes 부장. Of the three selected members
        // only the first has a star.
        const ReplaceRequest star = f.request(2, true, "*", "", {1, 2, 4});
        QCOMPARE(countReplace(*f.d, star), 1);   // a literal star, not "anything"; Null never matches
        QCOMPARE(replaceQuestion(star, 1), QStringLiteral("직책: 바뀔 자료 1건 (선택된 자료)\n정말로 변경하시겠습니까?"));
        QCOMPARE(runReplace(f.p.state, star).changed, 1);
        QCOMPARE(f.field(1, 2), QStringLiteral("부장"));
        // With a count of 0 there is nothing to confirm, so a notice takes the place of the
        // question.
        QCOMPARE(replaceQuestion(star, 0), nothingToReplaceText());
    }

    void wholeContentAndScopes()
    {
        Fixture f;
        const ReplaceRequest place = f.request(36, false, "", "1", {2, 3});
        QCOMPARE(countReplace(*f.d, place), 2);
        // The message names the item by its caption, 인쇄위치, while the field behind it is 배달장소.
        // There is no old word to quote, so the first line ends after the blank.
        QCOMPARE(runReplace(f.p.state, place).message, QStringLiteral("인쇄위치의 2개 데이타를 \n'1'로 변경하였습니다"));
        QCOMPARE(f.field(1, 41), QString());
        QCOMPARE(f.field(2, 41), QStringLiteral("1"));
        // Every member of the file; those that already hold the text are not counted.
        const ReplaceRequest everyone = f.request(36, false, "", "1");
        // Members 2 and 3 hold 1 from the run before, which leaves 1 and 4.
        QCOMPARE(countReplace(*f.d, everyone), 2);
        QCOMPARE(runReplace(f.p.state, everyone).changed, 2);
        QCOMPARE(f.field(4, 41), QStringLiteral("1"));
        // Nothing selected: nothing counted, nothing run.
        ReplaceRequest none = f.request(1, false, "", "x");
        // Set by hand, since request() would read an empty key list as the whole file.
        none.selectedOnly = true;
        QCOMPARE(countReplace(*f.d, none), 0);
        QCOMPARE(runReplace(f.p.state, none).changed, 0);
        QCOMPARE(f.field(1, 1), QStringLiteral("kim"));
    }

    // A first address line: the word is looked for there, replaced over both lines, and the lines re-divided; the
    // words that fit neither line go in front of 회사명, for the home address too.
    void addressReSplit()
    {
        Fixture f;
        f.d->execute("update 회원명부 set 주소11 = ?, 주소12 = ? where codeman = 1",
                     {QStringLiteral("서울특별시 강남구 테헤란로"), QStringLiteral("152 강남파이낸스센터")});
        const ReplaceRequest r = f.request(3, true, "강남구", "강남구 역삼동 일대 아주 긴 이름의 동네");
        QCOMPARE(countReplace(*f.d, r), 1);   // member 3 has the word only on its second line
        QVERIFY(runReplace(f.p.state, r).ok);
        // Lines are filled word by word: these words take 37 bytes, and 이름의 with its blank would
        // make 44, so it opens the second line.
        QCOMPARE(f.field(1, 3), QStringLiteral("서울특별시 강남구 역삼동 일대 아주 긴"));
        QCOMPARE(f.field(1, 4), QStringLiteral("이름의 동네 테헤란로 152 강남파이낸스센터"));
        // Everything fitted into the two lines, so nothing is put in front of 회사명.
        QCOMPARE(f.field(1, 9), QStringLiteral("한빛"));
        QCOMPARE(f.field(3, 4), QStringLiteral("강남구 역삼동"));

        // Short enough for one line: the second line empties.
        f.d->execute("update 회원명부 set 주소21 = ?, 주소22 = ? where codeman = 2",
                     {QStringLiteral("수원시 팔달구"), QStringLiteral("인계동 1")});
        QVERIFY(runReplace(f.p.state, f.request(6, true, "수원시", "수원")).ok);
        QCOMPARE(f.field(2, 6), QStringLiteral("수원 팔달구 인계동 1"));
        QCOMPARE(f.field(2, 7), QString());

        // Too long for both lines: the rest goes before 회사명 (the home address too), nothing is lost.
        const QString longWord = QString(24, QChar(u'가'));   // 48 bytes: fits line 2 only alone
        // After the replacement the first line holds 경기 수원시, 11 bytes. One long word fills the
        // second line, and the other is left over and has to go before 회사.
        f.d->execute("update 회원명부 set 주소21 = ?, 주소22 = '' where codeman = 2",
                     {QStringLiteral("경기 X ") + longWord + u' ' + longWord});
        f.d->execute("update 회원명부 set 회사명 = '회사' where codeman = 2");
        QVERIFY(runReplace(f.p.state, f.request(6, true, "X", "수원시")).ok);
        QCOMPARE(f.field(2, 6), QStringLiteral("경기 수원시"));
        QCOMPARE(f.field(2, 7), longWord);
        QCOMPARE(f.field(2, 9), longWord + QStringLiteral(" 회사"));
        // The leftover goes to 회사명 alone; field 18 stays empty.
        QCOMPARE(f.field(2, 18), QString());
    }

    void failureChangesNothing()
    {
        Fixture f;
        f.d->execute("update 회원명부 set 주소11 = 'kim 거리' where codeman in (1, 3)");
        // The trigger refuses member 3 only. Member 1 matches too and is not refused, so its
        // unchanged name shows that one refusal undoes the whole run.
        f.d->execute("create trigger refuse before update on 회원명부 when new.codeman = 3 "
                     "begin select raise(abort, 'refused'); end");
        const addresses::BatchOutcome out = runReplace(f.p.state, f.request(1, true, "kim", "박"));
        QVERIFY(!out.ok);
        QVERIFY(out.message.contains(QStringLiteral("아무것도 바뀌지 않았습니다")));
        QCOMPARE(f.field(1, 1), QStringLiteral("kim"));
        QVERIFY(!f.p.state.gbBusy);
        // An address line is replaced by way of the re-division, so the rule that a failure
        // changes nothing is checked for that kind of run as well.
        QVERIFY(!runReplace(f.p.state, f.request(3, true, "kim", "박")).ok);
        QCOMPARE(f.field(1, 3), QStringLiteral("kim 거리"));
    }
};

QTEST_GUILESS_MAIN(TestFieldReplace)
#include "tst_field_replace.moc"
