// The save of the shown member: the code settled and checked, the row written by position with the code boxes
// over their fields, the flags and memos, the delivery-code cache, the new code-list values, and all of it in one
// transaction that a failure leaves unwritten.
#include "../members/member_fixture.h"

#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "roster/member_save.h"
#include "members/record_codes.h"

#include <QtTest>

using namespace roster;
using namespace members;

namespace {

// One temporary program with an empty member file. The tests add their rows to d, save through
// save() and then read the file back with SQL, so they check what was written and not what the
// outcome claims. p has to stay before d, whose initialiser uses it.
struct Saving {
    TempProgram p;
    std::shared_ptr<db::Database> d = rosterfixture::createMemberFile(p);

    // The smallest request that saves: a new member with a name. Box 33 is the member code, stored
    // in the field 참고14; left empty, it makes the save choose the next code. Tests of an edit turn
    // newMember off and set editKey.
    SaveRequest request(const QString &name, const QString &code = QString()) const
    {
        SaveRequest r;
        r.newMember = true;
        r.workYear = 2026;
        r.form.txtData[data::member::Name] = name;
        r.form.txtData[33] = code;
        return r;
    }
    // Runs against the state of p, so gbBusy and the zip database are set and checked there.
    SaveOutcome save(const SaveRequest &r) { return saveMember(p.state, *d, r); }
    db::Recordset member(qint64 key) const
    {
        return d->query(QStringLiteral("select * from [회원명부] where codeman = ?"), {key});
    }
    qint64 count(const QString &table) const
    {
        // A table name cannot be bound as a value, so it goes into the text, quoted as an
        // identifier.
        return d->scalar(QStringLiteral("select count(*) from %1").arg(db::quoteId(table))).toLongLong();
    }
    QString text(qint64 key, const QString &field) const { return member(key).text(field); }
};

// 인쇄추가, 입력일시, 배달장소, 분기구분, 납입유무, 가입년월일 of a member row.
QStringList flags(const db::Recordset &m)
{
    // The order of this list is the order of the expected values in the tests. The names are
    // narrow literals and need fromUtf8() to become the Korean field names.
    QStringList out;
    for (const char *f : {"인쇄추가", "입력일시", "배달장소", "분기구분", "납입유무", "가입년월일"})
        out << m.text(QString::fromUtf8(f));
    return out;
}

} // namespace

class TestMemberSave : public QObject {
    Q_OBJECT
private slots:
    void firstMemberWithoutAutomaticNumbers()
    {
        Saving s;
        // With no code given, automatic numbers off and no codes in the file, counting starts at
        // 1.
        const SaveOutcome o = s.save(s.request(QStringLiteral("홍길동")));
        QVERIFY(o.saved());
        QCOMPARE(o.code, QStringLiteral("1"));
        QCOMPARE(s.text(o.codeman, "성명"), QStringLiteral("홍길동"));
        QCOMPARE(s.text(o.codeman, "참고14"), QStringLiteral("1"));
        QCOMPARE(o.misu, QStringLiteral("미수금 없음"));
        // The busy mark has to be released after a save; left set, it would outlive the call in
        // the shared state.
        QVERIFY(!s.p.state.gbBusy);
    }

    // Only a member with neither 성명 nor 회사명 (blanks count as nothing) is asked about.
    void namelessMember_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("nameless");
        QTest::newRow("both empty") << "" << "" << true;
        // The wide blank U+3000 counts as a blank too, and a mixture of both kinds is still no
        // name.
        QTest::newRow("only blanks") << "  " << QStringLiteral("\u3000 ") << true;
        QTest::newRow("a name") << QStringLiteral("가회원") << "" << false;
        QTest::newRow("a company only") << "" << QStringLiteral("예시상사") << false;
        QTest::newRow("both") << QStringLiteral("가회원") << QStringLiteral("예시상사") << false;
    }
    void namelessMember()
    {
        QFETCH(QString, name);
        QFETCH(QString, company);
        QFETCH(bool, nameless);
        MemberForm form;
        // If the check looked at a box other than the two names, the "x" in it would make the
        // nameless cases fail.
        for (size_t i = 0; i < form.txtData.size(); ++i)
            form.txtData[i] = QStringLiteral("x");   // every other box filled: only the two names count
        form.txtData[1] = name;
        form.txtData[9] = company;
        QCOMPARE(memberNameless(form), nameless);
    }

    void emptyCodeBoxGetsTheNextCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("autoNumber");
        QTest::addColumn<QString>("expected");
        // "B7" does not have the prefix and is not counted, so numbering starts at 1, filled up to
        // five digits.
        QTest::newRow("prefix A, none yet") << QStringList{"B7"} << true << "A00001";
        // The highest number counts, not the last one added: 41 + 1 = 42, although A00007 was
        // stored later.
        QTest::newRow("prefix A, A00041 highest") << QStringList{"A00041", "A00007"} << true << "A00042";
        // The request still carries prefix and digits, but with automatic numbers off they play no
        // part: the largest number, 7, plus 1 gives a bare "8".
        QTest::newRow("automatic numbers off, largest 7") << QStringList{"7", "3"} << false << "8";
    }
    void emptyCodeBoxGetsTheNextCode()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, autoNumber);
        QFETCH(QString, expected);
        Saving s;
        qint64 key = 1;
        for (const QString &c : codes)
            rosterfixture::addMember(*s.d, key++, {{33, c}});
        SaveRequest r = s.request(QStringLiteral("새회원"));
        r.autoNumber = autoNumber;
        r.prefix = QStringLiteral("A");
        r.digits = QStringLiteral("5");
        const SaveOutcome o = s.save(r);
        QVERIFY(o.saved());
        QCOMPARE(o.code, expected);
        QCOMPARE(s.text(o.codeman, "참고14"), expected);
    }

    void codeRefusals_data()
    {
        QTest::addColumn<bool>("newMember");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refused");
        // Members 1 "1001" and 2 "1002"; the file also holds a double "1003" on members 3 and 4. Edits are of 3.
        QTest::newRow("new, code taken") << true << "1001" << true;
        QTest::newRow("new, code taken in other case") << true << "1001" << true;
        QTest::newRow("new, free code") << true << "2000" << false;
        QTest::newRow("edit, changed to a taken code") << false << "1002" << true;
        // The code is shared with member 4, but it is the one member 3 already had. An edit that
        // leaves the code alone must not be blocked by a double that is in the file already.
        QTest::newRow("edit, unchanged double") << false << "1003" << false;
        QTest::newRow("edit, changed to a free code") << false << "2000" << false;
    }
    void codeRefusals()
    {
        QFETCH(bool, newMember);
        QFETCH(QString, code);
        QFETCH(bool, refused);
        Saving s;
        rosterfixture::addMember(*s.d, 1, {{1, "가"}, {33, "1001"}});
        rosterfixture::addMember(*s.d, 2, {{1, "나"}, {33, "1002"}});
        rosterfixture::addMember(*s.d, 3, {{1, "다"}, {33, "1003"}});
        rosterfixture::addMember(*s.d, 4, {{1, "라"}, {33, "1003"}});
        SaveRequest r = s.request(QStringLiteral("바뀐이름"), code);
        r.newMember = newMember;
        // Set for new members as well; newMember decides, and the count of 5 below shows that a
        // new save does not fall on member 3.
        r.editKey = 3;
        // A paid month gives the save more to write than the member row, so the refused cases can
        // show that neither a due nor a posting was left.
        r.form.months[0] = {QStringLiteral("1000"), QStringLiteral("2026-01-05"), true};
        const SaveOutcome o = s.save(r);
        QCOMPARE(o.saved(), !refused);
        QVERIFY(!s.p.state.gbBusy);
        if (refused) {
            QCOMPARE(o.kind, SaveOutcome::Kind::Refused);
            QCOMPARE(o.messages, (QStringList{"이미 입력된 코드 입니다.", "저장되지 않았습니다."}));
            QCOMPARE(s.count("회원명부"), qint64(4));
            // Member 3 keeps its name, so the refusal came without writing the edited row.
            QCOMPARE(s.text(3, "성명"), QStringLiteral("다"));
            QCOMPARE(s.count("금액"), qint64(0));
            QCOMPARE(s.count("Money"), qint64(0));
        } else {
            QCOMPARE(s.text(o.codeman, "참고14"), code);
            QCOMPARE(s.text(o.codeman, "성명"), QStringLiteral("바뀐이름"));
            QCOMPARE(s.count("회원명부"), qint64(newMember ? 5 : 4));
        }
    }

    // An edit whose code box was emptied is numbered like a new member. The prefix "10" is itself
    // made of digits and has to be cut off first: "1000041" is "10" and 00041, so the next is
    // "1000042". Member 2 does not get its old number 7 back.
    void editWithEmptiedCodeGetsTheNextCode()
    {
        Saving s;
        rosterfixture::addMember(*s.d, 1, {{33, "1000041"}});
        rosterfixture::addMember(*s.d, 2, {{33, "1000007"}});
        SaveRequest r = s.request(QStringLiteral("둘째"));
        r.newMember = false;
        r.editKey = 2;
        r.autoNumber = true;
        r.prefix = QStringLiteral("10");
        r.digits = QStringLiteral("5");
        const SaveOutcome o = s.save(r);
        QVERIFY(o.saved());
        QCOMPARE(o.codeman, qint64(2));
        QCOMPARE(s.text(2, "참고14"), QStringLiteral("1000042"));
    }

    void newRowKey()
    {
        Saving s;
        rosterfixture::addMember(*s.d, 1, {{33, "1"}});
        rosterfixture::addMember(*s.d, 2, {{33, "2"}});
        rosterfixture::addMember(*s.d, 3, {{33, "3"}});
        // Deleting the highest key leaves SQLite's counter at 3, so the next number is 4, while
        // the largest key plus 1 would give 3 a second time.
        s.d->execute(QStringLiteral("delete from [회원명부] where codeman = 3"));
        // The table's next number (3 was given once) is free: it is kept.
        const SaveOutcome a = s.save(s.request(QStringLiteral("가")));
        QVERIFY(a.saved());
        QCOMPARE(a.codeman, qint64(4));
        // A file whose counter stands behind its keys: the largest key + 1.
        s.d->execute(QStringLiteral("update sqlite_sequence set seq = 1 where name = '회원명부'"));
        // The keys are now 1, 2 and 4 while the counter says 1. The new row must get 5, as a key
        // taken from the counter alone would be 2 and already in use.
        const SaveOutcome b = s.save(s.request(QStringLiteral("나")));
        QVERIFY(b.saved());
        QCOMPARE(b.codeman, qint64(5));
    }

    void rowByPositionWithCodeBoxesAndFlags()
    {
        Saving s;
        SaveRequest r = s.request(QStringLiteral("이름"), QStringLiteral("77"));
        // A different text for each box makes a value written one field too far show up. The name
        // and the code keep the values of the request.
        for (int i = 0; i < kScreenFields; ++i)
            if (i != data::member::Name && i != 33)
                r.form.txtData[size_t(i)] = QStringLiteral("box%1").arg(i);
        // These boxes lie over fields that also have a plain text box, and both are filled here
        // with different texts so that it can be seen which one wins.
        for (const CodeBox &b : codeBoxes())
            r.form.codeTexts[size_t(b.kind)] = QStringLiteral("code%1").arg(b.kind);
        r.form.memo1 = QStringLiteral("인물");
        r.form.memo2 = QStringLiteral("기타");
        r.form.chkAdd = false;
        r.form.xChkPrint = true;
        r.form.optWhere = 1;
        r.form.yangEum = 1;
        r.form.optKum = 1;
        r.form.sunNap = 1;
        const SaveOutcome o = s.save(r);
        QVERIFY(o.saved());
        const db::Recordset m = s.member(o.codeman);
        // Field i of the row is box i of the form, so the column order of the table is part of
        // what is tested. Where a code box lies over the field, its text is expected in place of
        // "box" and the number.
        for (int i = 0; i < kScreenFields; ++i) {
            QString expected = r.form.txtData[size_t(i)];
            if (const auto b = codeBoxAt(i))
                expected = QStringLiteral("code%1").arg(b->kind);
            QCOMPARE(m.text(i), expected);
        }
        QCOMPARE(m.text("메모1"), QStringLiteral("인물"));
        QCOMPARE(m.text("메모2"), QStringLiteral("기타"));
        // The two check boxes are sent with opposite values, so an exchange of the first two flags
        // would show. The last two flags are stored one higher than the option chosen: option 1
        // gives "2", option 0 gives "1".
        QCOMPARE(flags(m), QStringList({"0", "1", "1", "1", "2", "2"}));
        // No field of the new row is Null.
        for (int i = 0; i < m.fieldCount(); ++i)
            QVERIFY2(!m.value(i).isNull(), qPrintable(m.fieldName(i)));

        // The second save turns each check box and option round on the same row, so an edit that
        // wrote only the switched-on values would leave old flags behind.
        r.form.chkAdd = true;
        r.form.xChkPrint = false;
        r.form.optWhere = r.form.yangEum = r.form.optKum = r.form.sunNap = 0;
        r.newMember = false;
        r.editKey = o.codeman;
        QVERIFY(s.save(r).saved());
        const db::Recordset e = s.member(o.codeman);
        QCOMPARE(flags(e), QStringList({"1", "0", "0", "0", "1", "1"}));
    }

    void editRepairsNullFields()
    {
        Saving s;
        rosterfixture::addMember(*s.d, 5, {{33, "5"}});
        // The Nulls are put in by SQL after the row exists. None of the three fields is set by the
        // request, so the repair has to come from the save itself.
        s.d->execute(QStringLiteral("update [회원명부] set 참고9 = null, 예비4 = null, 직책 = null where codeman = 5"));
        SaveRequest r = s.request(QStringLiteral("널"), QStringLiteral("5"));
        r.newMember = false;
        r.editKey = 5;
        QVERIFY(s.save(r).saved());
        const db::Recordset m = s.member(5);
        for (const char *f : {"참고9", "예비4", "직책"}) {
            // The two checks are separate: the field is no longer Null, and what replaced the Null
            // is empty text.
            QVERIFY2(!m.isNull(QString::fromUtf8(f)), f);
            QCOMPARE(m.text(QString::fromUtf8(f)), QString());
        }
    }

    void deliveryCodeCache_data()
    {
        QTest::addColumn<int>("optWhere");
        QTest::addColumn<QString>("companyZip");
        QTest::addColumn<QString>("homeZip");
        QTest::addColumn<bool>("known");
        // optWhere chooses which zip code is looked up, 0 the company's and 1 the home's. The
        // other zip is one the table does not hold, so a wrong choice finds nothing.
        QTest::newRow("company zip in the table") << 0 << "12345" << "99999" << true;
        QTest::newRow("home zip in the table") << 1 << "99999" << "12345" << true;
        // The table knows the company zip, but the home zip was chosen. The save does not fall
        // back on the other address.
        QTest::newRow("home chosen, company zip known") << 1 << "12345" << "99999" << false;
        // The hyphen is dropped before the lookup, so "123-45" finds the row of "12345".
        QTest::newRow("zip with a hyphen") << 0 << "123-45" << "" << true;
        // Without its hyphen it has six digits, and no row of the table matches; it is not
        // shortened to the five that would.
        QTest::newRow("six-digit zip") << 0 << "123-456" << "" << false;
        QTest::newRow("no zip") << 0 << "" << "" << false;
    }
    void deliveryCodeCache()
    {
        QFETCH(int, optWhere);
        QFETCH(QString, companyZip);
        QFETCH(QString, homeZip);
        QFETCH(bool, known);
        Saving s;
        // The zip database is handed over through the state, which save() passes on. Its table
        // gets a single row, so "12345" is the one known zip.
        s.p.state.gdbZip = db::Database::create(s.p.home() + addresses::kZipFileName, addresses::kZipKind,
                                                {addresses::addrTable(), addresses::jbCodeTable()});
        const QVariantList row{"12345", "10", "서울", "101", "강남", "01", "02"};
        s.p.state.gdbZip->insertRow(addresses::kJBCodeTable, row);
        rosterfixture::addMember(*s.d, 1, {{33, "1"}});
        // The old value shows that an unknown zip clears the field: a save that wrote only when it
        // found a code would leave "old" in place.
        s.d->execute(QStringLiteral("update [회원명부] set 참고12 = 'old' where codeman = 1"));
        SaveRequest r = s.request(QStringLiteral("가"), QStringLiteral("1"));
        r.newMember = false;
        r.editKey = 1;
        r.form.optWhere = optWhere;
        r.form.txtData[data::member::CompanyZip] = companyZip;
        r.form.txtData[data::member::HomeZip] = homeZip;
        QVERIFY(s.save(r).saved());
        QCOMPARE(s.text(1, "참고12"), known ? addresses::jbCodeText(row) : QString());
    }

    void codeListValues()
    {
        Saving s;
        SaveRequest r = s.request(QStringLiteral("가"));
        // The lists and the code texts are indexed by the same kind number, and a text is compared
        // only with the entries of its own kind.
        r.lists[2] = QStringList{"서울", "부산"};         // 그룹1
        r.lists[11] = QStringList{"AB"};                  // 그룹2
        r.lists[3] = QStringList{};                       // 관계: no entries yet
        r.lists[8] = QStringList{"정회원"};                // 관리등급
        r.lists[10] = QStringList{"25"};                  // 기수
        r.form.codeTexts[2] = QStringLiteral("대구");      // new
        r.form.codeTexts[11] = QStringLiteral("AB");       // known
        r.form.codeTexts[3] = QStringLiteral("부친");      // list empty: nothing
        r.form.codeTexts[8] = QStringLiteral("정회원 ");   // differs by a blank: new
        r.form.codeTexts[10] = QStringLiteral("");         // empty: nothing
        const SaveOutcome o = s.save(r);
        QVERIFY(o.saved());
        // The outcome reports the added texts by kind, exactly as typed; the blank at the end of
        // "정회원 " is neither trimmed here nor in the table.
        QCOMPARE(o.added[2], QStringList{"대구"});
        QCOMPARE(o.added[8], QStringList{"정회원 "});
        for (int k : {3, 10, 11})
            QVERIFY(o.added[size_t(k)].isEmpty());
        const db::Recordset codes = s.d->query(QStringLiteral("select KuB, NaeY, NaeY2, naey3, naey4 from Code_T order by KuB"));
        // Five texts were offered and two rows written, kinds 2 and 8; the sorting by KuB makes
        // their places below certain.
        QCOMPARE(codes.recordCount(), 2);
        QCOMPARE(codes.row(0).value(0).toInt(), 2);
        QCOMPARE(codes.row(0).value(1).toString(), QStringLiteral("대구"));
        QCOMPARE(codes.row(0).value(2).toString(), QString(""));
        // The columns that carry no text are filled as well, so a new code row has no Null here.
        QVERIFY(!codes.row(0).value(4).isNull());
        QCOMPARE(codes.row(1).value(1).toString(), QStringLiteral("정회원 "));
    }

    void psAddComboRules_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("added");
        QTest::newRow("new value") << QStringList{"가"} << "나" << 2 << true;
        QTest::newRow("known value") << QStringList{"가", "나"} << "나" << 2 << false;
        QTest::newRow("case differs") << QStringList{"abc"} << "ABC" << 4 << true;
        QTest::newRow("surrounding blank") << QStringList{"abc"} << " abc" << 4 << true;
        QTest::newRow("empty text") << QStringList{"abc"} << "" << 4 << false;
        // An empty list takes no new value, even though the text is certainly not in it.
        QTest::newRow("empty list") << QStringList{} << "abc" << 4 << false;
        // The kinds 0, 1 and 9 are never extended from here, although the text is new and the list
        // is filled.
        QTest::newRow("income names") << QStringList{"회비"} << "찬조" << 0 << false;
        QTest::newRow("expense names") << QStringList{"회비"} << "찬조" << 1 << false;
        QTest::newRow("account names") << QStringList{"회비"} << "찬조" << 9 << false;
    }
    void psAddComboRules()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(bool, added);
        Saving s;
        // A copy, because psAddCombo() appends the new value to the list it is given, and the
        // original size is needed for the comparison below.
        QStringList l = list;
        QCOMPARE(psAddCombo(*s.d, l, text, kind), added);
        QCOMPARE(s.count("Code_T"), qint64(added ? 1 : 0));
        // The list grows together with the table, which is what makes the second offer of the same
        // text a known value.
        QCOMPARE(l.size(), list.size() + (added ? 1 : 0));
        // Offered again, the value is known now.
        QVERIFY(!psAddCombo(*s.d, l, text, kind));
        QCOMPARE(s.count("Code_T"), qint64(added ? 1 : 0));
    }

    void sameNewTextInTwoBoxes()
    {
        Saving s;
        SaveRequest r = s.request(QStringLiteral("가"));
        r.lists[4] = QStringList{"가"};
        r.lists[5] = QStringList{"나"};
        // A value is known only within its own kind, so the text stored for kind 4 does not keep
        // kind 5 from storing it too: one row each.
        r.form.codeTexts[4] = r.form.codeTexts[5] = QStringLiteral("같은값");
        QVERIFY(s.save(r).saved());
        QCOMPARE(s.d->scalar("select count(*) from Code_T where NaeY = '같은값' and KuB = 4").toInt(), 1);
        QCOMPARE(s.d->scalar("select count(*) from Code_T where NaeY = '같은값' and KuB = 5").toInt(), 1);
    }

    void failurePartWayLeavesTheFileAsItWas()
    {
        Saving s;
        rosterfixture::addMember(*s.d, 1, {{1, "가"}, {33, "1"}});
        // The trigger lets the save begin and then refuses the posting of the paid month, so the
        // failure comes from the database in the middle of the work and not from a check before
        // it.
        s.d->executeScript(QStringLiteral("create trigger refuse before insert on Money begin "
                                          "select raise(abort, 'no postings'); end"));
        for (bool newMember : {true, false}) {
            // The codes are chosen so that no check refuses first: "2" is free for the new member,
            // and "1" is the edited member's own code.
            SaveRequest r = s.request(QStringLiteral("나"), newMember ? QStringLiteral("2") : QStringLiteral("1"));
            r.newMember = newMember;
            r.editKey = 1;
            r.lists[2] = QStringList{"서울"};
            r.form.codeTexts[2] = QStringLiteral("대구");
            r.form.months[2] = {QStringLiteral("1000"), QStringLiteral("2026-03-01"), true};
            // The second pass relies on the first having left nothing behind, since the counts
            // below expect the same single member both times.
            const SaveOutcome o = s.save(r);
            QCOMPARE(o.kind, SaveOutcome::Kind::Failed);
            QCOMPARE(o.messages.size(), 1);
            QVERIFY(o.messages[0].startsWith(QStringLiteral("회원 자료를 저장하지 못했습니다.")));
            QVERIFY(!s.p.state.gbBusy);
            QCOMPARE(s.count("회원명부"), qint64(1));
            QCOMPARE(s.text(1, "성명"), QStringLiteral("가"));
            QCOMPARE(s.count("Code_T"), qint64(0));
            QCOMPARE(s.count("금액"), qint64(0));
            // The code-list value went back with the transaction, so the outcome must not report
            // it as added; a caller that believed it would show a value the file does not hold.
            QVERIFY(o.added[2].isEmpty());
        }
    }

    // An edit that leaves a month's boxes as they were still leaves the month's row and posting as a write of the
    // boxes would: a posting another writer left stale or removed, a Null, or a date in another form, is rewritten.
    void unchangedMonthStillWrittenWhereTheFileDiffers_data()
    {
        QTest::addColumn<QString>("tamper");
        // The base case without tampering: saving the same month twice must not add a second
        // posting.
        QTest::newRow("as written") << QString();
        QTest::newRow("stale summary") << QStringLiteral("update Money set 적요 = '옛 적요'");
        QTest::newRow("posting missing") << QStringLiteral("delete from Money");
        QTest::newRow("amount differs") << QStringLiteral("update Money set 수입 = 1");
        QTest::newRow("date form") << QStringLiteral("update [금액] set 납입날짜 = '2026/03/01'");
        QTest::newRow("null paid") << QStringLiteral("update [금액] set 납입여부 = null");
    }
    void unchangedMonthStillWrittenWhereTheFileDiffers()
    {
        QFETCH(QString, tamper);
        Saving s;
        SaveRequest r = s.request(QStringLiteral("가"), QStringLiteral("7"));
        // Months count from 0, so index 2 is March, as the "3월" in the summary below shows. The
        // amount is typed with a comma and stored as 1000.
        r.form.months[2] = {QStringLiteral("1,000"), QStringLiteral("2026-03-01"), true};
        const SaveOutcome first = s.save(r);
        QVERIFY(first.saved());
        if (!tamper.isEmpty())
            s.d->execute(tamper);
        // The same request goes in again as an edit, with the month's boxes unchanged. A
        // comparison of the boxes alone would find nothing to do and leave the tampered rows.
        r.newMember = false;
        r.editKey = first.codeman;
        QVERIFY(s.save(r).saved());
        // A single posting covers both sides: a deleted one is written again, and an altered one
        // is corrected and not doubled.
        QCOMPARE(s.count("Money"), qint64(1));
        // The summary is made of the month, the code and the name: March, 7 and 가.
        QCOMPARE(s.d->scalar(QStringLiteral("select 적요 || '/' || 수입 || '/' || 날짜 from Money")).toString(),
                 QStringLiteral("3월분회비 -7(가)/1000/2026-03-01"));
        // In SQL, joining with a Null gives Null, so a paid mark still Null would empty the whole
        // text and fail the comparison.
        QCOMPARE(s.d->scalar(QStringLiteral("select 납입여부 || '/' || 금액 || '/' || 납입날짜 from [금액]")).toString(),
                 QStringLiteral("1/1000/2026-03-01"));
    }

    void dateSearchRefusalChangesNothing()
    {
        Saving s;
        SaveRequest r = s.request(QStringLiteral("가"));
        // Apart from this mark the request is one that saves, as
        // firstMemberWithoutAutomaticNumbers() shows, so the mark alone causes the refusal.
        r.dateSearchMark = QStringLiteral("날짜로검색");
        s.p.state.gbBusy = false;
        const SaveOutcome o = s.save(r);
        QCOMPARE(o.kind, SaveOutcome::Kind::Refused);
        QCOMPARE(o.messages, QStringList{"날짜로 검색후에는 새로고침을 누른후 저장됩니다."});
        QCOMPARE(s.count("회원명부"), qint64(0));
        // The refusal leaves through another path than a finished save and must not leave the busy
        // mark set either.
        QVERIFY(!s.p.state.gbBusy);
    }
};

// No window is opened, so a QCoreApplication is enough. The moc include has to come after the
// class, because Q_OBJECT is used in this source file.
QTEST_GUILESS_MAIN(TestMemberSave)
#include "tst_member_save.moc"
