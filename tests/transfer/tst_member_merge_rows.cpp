// Merging member files, row by row: values fitted to their size, the row writer of every version, unnamed fields,
// member-table rows, a source of another version, the same-member match and the kept member's delivery.
#include "merge_fixture.h"

namespace {

// Turns "a=1;b=2" into a map. An empty part is skipped, and so is one with no "=" or with nothing
// before it: a field named alone ("전화1") is missing from the map, while "전화1=" is in it with an
// empty text that is not Null. A field named twice keeps its last value, so a test can put a
// default first and append the row's own assignment behind it.
QMap<QString, QString> fieldsOf(const QString &assignments)
{
    QMap<QString, QString> out;
    for (const QString &part : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(part.left(eq), part.mid(eq + 1));
    }
    return out;
}

// Checks just the fields named in `expected`; the others may hold anything. A failing QCOMPARE or
// QVERIFY2 returns from this helper and not from the test that called it, so the tests call it as
// their last step: checks placed after it would still run on values already found wrong.
void compareFields(const QStringList &values, const QString &expected)
{
    const db::TableDef def = data::memberTable();
    // The list has one value fewer than the table has fields. A field's index in the definition is
    // used below as its index in the list, so the field without a value has to stand behind every
    // field named in `expected`.
    QCOMPARE(values.size(), def.fieldCount() - 1);
    const QMap<QString, QString> want = fieldsOf(expected);
    for (auto it = want.constBegin(); it != want.constEnd(); ++it) {
        const int p = def.fieldIndex(it.key());
        QVERIFY2(p >= 0, qPrintable(it.key()));
        // A value named here is a text: Null ("no value") is not the empty text.
        QVERIFY2(values.at(p) == it.value() && !values.at(p).isNull(),
                 qPrintable(QStringLiteral("%1: '%2'%3, expected '%4'")
                                .arg(it.key(), values.at(p), values.at(p).isNull() ? QStringLiteral(" (Null)") : QString(),
                                     it.value())));
    }
}

} // namespace

// Each `_data` slot fills the table that QtTest feeds, row by row, to the slot of the same name.
// The tests up to memberTableRows call fitToSize or a MemberRowWriter directly and touch no file;
// the last three run mergeMembers against a fresh member file in a TempProgram of their own.
class TestMemberMergeRows : public QObject {
    Q_OBJECT
private slots:
    void fitToSize_data();
    void fitToSize();
    void olderProductRows_data();
    void olderProductRows();
    void unnamedFieldsStayEmpty_data();
    void unnamedFieldsStayEmpty();
    void memberTableRows_data();
    void memberTableRows();
    void sourceOfAnotherVersion_data();
    void sourceOfAnotherVersion();
    void sameMember_data();
    void sameMember();
    void keptMemberDelivery_data();
    void keptMemberDelivery();
};

// Sizes count bytes, with a Hangul syllable taking two and a Latin letter one: 25 syllables fill a
// size of 50 exactly, and 30 of them lose five. In the split case, size 8 has room for "a" and
// three syllables (1 + 6 = 7 bytes); the fourth would need bytes 8 and 9, so the result is one
// byte shorter than allowed.
void TestMemberMergeRows::fitToSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("fitted");
    const QString hangul30 = QString(30, QChar(0xAC00));   // 60 bytes
    QTest::newRow("fits") << "ABC" << 5 << "ABC";
    QTest::newRow("exactly the size") << QString(25, 'a') << 25 << QString(25, 'a');
    QTest::newRow("Hangul that fits whole") << QString(25, QChar(0xAC00)) << 50 << QString(25, QChar(0xAC00));
    QTest::newRow("Hangul cut on a character") << hangul30 << 50 << QString(25, QChar(0xAC00));
    // The character that would be split is left out, as every import fits its texts.
    QTest::newRow("cut through a character") << QStringLiteral("a가나다라마") << 8
                                             << QStringLiteral("a가나다");
    // Size 0 means no limit, not room for nothing: all 60 bytes come back.
    QTest::newRow("a memo takes anything") << hangul30 << 0 << hangul30;
}

void TestMemberMergeRows::fitToSize()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, fitted);
    QCOMPARE(transfer::fitToSize(text, size), fitted);
}

// Codes are the version times ten (20 is 2.0, 43 is 4.3e). The source names columns of the older
// table, the expectation fields of the member table. A source column named without "=" stands for
// one that holds no value.
void TestMemberMergeRows::olderProductRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("company");   // the main screen's delivery option
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    // What every row here expects whatever its version: two set values and five empty ones. It
    // begins with ";" so that it can be appended to a row's own assignments.
    const QString fixed = QStringLiteral(";가입년월일=;금액유무=1;분기구분=0;메모1=;메모2=;납입유무=");
    // In 2.0 one source column serves two fields, and its first digits decide: 015 and 012 go to
    // 홈페이지 and leave 전화5 empty, 011 goes to 전화5 and leaves 홈페이지 empty.
    QTest::newRow("2.0 pager 015") << 20 << true << "name=홍;beepper=015-123-4567"
                                   << "성명=홍;홈페이지=015-123-4567;전화5=;인쇄추가=1" + fixed;
    QTest::newRow("2.0 pager 012") << 20 << true << "beepper=012-9" << "홈페이지=012-9;전화5=" + fixed;
    // HANDPHONE is filled here too, but 2.0 does not take it: 전화5 gets the number from beepper.
    // From 2.5 on, as the dotted date row shows, 전화5 comes from HANDPHONE.
    QTest::newRow("2.0 mobile 011") << 20 << true << "beepper=011-234-5678;HANDPHONE=010-1"
                                    << "전화5=011-234-5678;홈페이지=" + fixed;
    // A date without a value has to give an empty text in both date fields; compareFields would
    // reject a Null there.
    QTest::newRow("2.0 date without value") << 20 << true << "name=홍;setDate" << "일자=;입력일시=;성명=홍" + fixed;
    QTest::newRow("2.0 phones") << 20 << true << "telcompany=02-1;telhome=02-2;fax=02-3;ID=동문;etc=비고"
                                << "전화1=02-1;전화2=02-2;전화3=02-3;비고1=동문;비고2=비고" + fixed;
    // The date is rewritten with dots and goes into both 일자 and 입력일시. The parts are not padded:
    // 1998/3/5 in the next row becomes 1998.3.5, not 1998.03.05.
    QTest::newRow("2.5 dotted date") << 25 << true << "setDate=1998-03-05;HANDPHONE=010-1;beepper=015-1;email=a@b"
                                     << "일자=1998.03.05;입력일시=1998.03.05;전화5=010-1;홈페이지=015-1;이메일=a@b;인쇄추가=1"
                                            + fixed;
    QTest::newRow("2.5 slashed date") << 25 << true << "setDate=1998/3/5;Group=23"
                                      << "일자=1998.3.5;그룹=23" + fixed;
    // The source has a single address, so the delivery option decides where it goes. With the
    // company chosen it fills 주소11, 주소12 and 우편번호1 and sets 배달장소 to 0; the next row chooses the
    // home and gets the mirror image with 배달장소 1. The unused address must be empty text in both
    // cases.
    QTest::newRow("3.0 company address") << 30 << true << "Address1=서울 중구;Address2=1-2;zipcode=100-011"
                                         << "주소11=서울 중구;주소12=1-2;우편번호1=100-011;배달장소=0;주소21=;주소22=;우편번호2="
                                                + fixed;
    QTest::newRow("3.0 home address") << 30 << false << "Address1=서울 중구;Address2=1-2;zipcode=100-011"
                                      << "주소21=서울 중구;주소22=1-2;우편번호2=100-011;배달장소=1;주소11=;주소12=;우편번호1="
                                             + fixed;
    QTest::newRow("3.5 company and teletc") << 35 << true << "company=한빛상사;teletc=02-4"
                                            << "회사명=한빛상사;전화4=02-4" + fixed;
    // From here the date keeps its dashes, unlike the 2.0 and 2.5 rows. The 0 in addprn also comes
    // through, where the earlier rows that check 인쇄추가 expect 1 without naming addprn.
    QTest::newRow("4.0 date copied as it is") << 40 << true
                                              << "setDate=1998-03-05;Position=회장;addprn=0"
                                              << "일자=1998-03-05;입력일시=1998-03-05;직책=회장;인쇄추가=0" + fixed;
    QTest::newRow("4.0 date without value") << 40 << true << "setDate" << "일자=;입력일시=" + fixed;
    // This version brings both addresses, so the delivery option has no say: `company` is true,
    // yet Address1 still goes to the home fields and Address1c to the company's. The delivery flag
    // turns round on the way: whereprn 0 becomes 배달장소 1, and 1 becomes 0.
    QTest::newRow("4.3e home delivery")
        << 43 << true << "Address1=집1;Address2=집2;zipcode=1;Address1c=회1;Address2c=회2;zipcodec=2;whereprn=0"
        << "주소21=집1;주소22=집2;우편번호2=1;주소11=회1;주소12=회2;우편번호1=2;배달장소=1" + fixed;
    QTest::newRow("4.3e company delivery") << 43 << false << "whereprn=1" << "배달장소=0" + fixed;
    // No value in whereprn gives 0, the same result as whereprn 1, and not the 1 that whereprn 0
    // gives.
    QTest::newRow("4.3e delivery without value") << 43 << false << "whereprn" << "배달장소=0" + fixed;
    // With a DateTime column at hand, 입력일시 no longer repeats setDate: the two dates differ here so
    // that a mix-up would show. Items 1, 9 and 14 check that the numbers are matched as numbers
    // and that the last one is included.
    QTest::newRow("4.4 items") << 44 << true << "item1=첫째;item14=끝;item9=9;DateTime=2001-01-01;setDate=2000-01-01"
                               << "참고1=첫째;참고14=끝;참고9=9;입력일시=2001-01-01;일자=2000-01-01" + fixed;
    // 1.5 follows the 2.0 rules throughout: the 015 number goes to 홈페이지, the date gets dots, and
    // the single address follows the delivery option. The source must have the 2.0 columns for
    // this; sourceOfAnotherVersion covers one that does not.
    QTest::newRow("1.5 read as 2.0") << 15 << true << "name=홍;beepper=015-1;setDate=1998-1-2;Address1=주소"
                                     << "성명=홍;홈페이지=015-1;일자=1998.1.2;주소11=주소;배달장소=0" + fixed;
}

void TestMemberMergeRows::olderProductRows()
{
    QFETCH(int, code);
    QFETCH(bool, company);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    MergeOptions options;
    options.companyAddress = company;
    const MemberRowWriter writer(code, columnsOf(kJusoColumns), data::memberTable(), options);
    // No version in this table looks for the same member in the target. That is why mergeMembers
    // adds these rows again on every run, as mergingTwiceAddsTwice in the other test program shows
    // for 2.0 and 4.4.
    QVERIFY(!writer.matches());
    compareFields(writer.newMember(rowOf(kJusoColumns, source)), expected);
}

// The lists shrink as the versions learn more fields: 2.5 takes over 이메일 and 그룹, 3.0 회사명 and 전화4,
// 4.0 직책, and 4.4 the fourteen 참고 items. What is left in `always` stays empty in all five.
void TestMemberMergeRows::unnamedFieldsStayEmpty_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("empty");
    const QStringList items = [] {
        QStringList l;
        for (int n = 1; n <= 14; ++n)
            l << QStringLiteral("참고%1").arg(n);
        return l;
    }();
    const QStringList always = {"납입유무", "가입년월일", "수신꼬리말", "예비1", "예비4"};
    QTest::newRow("2.0") << 20 << always + items + QStringList{"직책", "회사명", "전화4", "이메일", "그룹"};
    QTest::newRow("2.5") << 25 << always + items + QStringList{"직책", "회사명", "전화4"};
    QTest::newRow("3.0") << 30 << always + items + QStringList{"직책"};
    QTest::newRow("4.0") << 40 << always + items;
    QTest::newRow("4.4") << 44 << always;
}

void TestMemberMergeRows::unnamedFieldsStayEmpty()
{
    QFETCH(int, code);
    QFETCH(QStringList, empty);
    // Every source column holds "v", so a field that wrongly takes its value from any column shows
    // up as not empty.
    const importsrc::Row full = importsrc::textRow(QStringList(kJusoColumns.size(), QStringLiteral("v")));
    const MemberRowWriter writer(code, columnsOf(kJusoColumns), data::memberTable(), {});
    const QStringList values = writer.newMember(full);
    const db::TableDef def = data::memberTable();
    for (const QString &f : empty)
        QVERIFY2(values.at(def.fieldIndex(f)).isEmpty(), qPrintable(f));
    // Without this a writer that returned nothing but empty texts would pass the loop above.
    QCOMPARE(values.at(def.fieldIndex(QStringLiteral("성명"))), QStringLiteral("v"));
}

void TestMemberMergeRows::memberTableRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    // Of the three 참고 fields filled here, 참고14 comes through and 3 and 9 are emptied. The memo,
    // 납입유무 and 가입년월일 are emptied as well, although the source has values for them, and 금액유무 and
    // 분기구분 get the same set values as in the older products' rows.
    QTest::newRow("4.7 screen fields and three named")
        << 47 << "직책=회장;참고14=A1;참고3=x;참고9=y;메모1=memo;입력일시=1;인쇄추가=1;배달장소=1;납입유무=2;가입년월일=1"
        << "직책=회장;참고14=A1;참고3=;참고9=;메모1=;메모2=;입력일시=1;인쇄추가=1;배달장소=1;납입유무=;가입년월일=;금액유무=1;"
           "분기구분=0";
    // The contents of 이메일 and 비고1 change places for this version, and for none of the others in
    // this table. Memo and 납입유무, which 4.7 drops, are kept.
    QTest::newRow("4.9 e-mail and group swapped")
        << 49 << "이메일=a@b;비고1=동문회;메모1=memo;납입유무=2;배달장소=1"
        << "이메일=동문회;비고1=a@b;메모1=memo;납입유무=2;배달장소=1";
    QTest::newRow("4.9 delivery without value") << 49 << "성명=홍;배달장소" << "성명=홍;배달장소=0";
    // From 6.0 on the values are taken over as they stand, with no swap. The one exception checked
    // is a 배달장소 without a value, which becomes 0 as in 4.9.
    QTest::newRow("6.0 by position") << 60 << "이메일=a@b;비고1=동문회;메모2=m;예비4=z;배달장소"
                                     << "이메일=a@b;비고1=동문회;메모2=m;예비4=z;배달장소=0";
    QTest::newRow("same version by position") << 61 << "분기구분=1;참고12=route;배달장소=1"
                                              << "분기구분=1;참고12=route;배달장소=1";
}

void TestMemberMergeRows::memberTableRows()
{
    QFETCH(int, code);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    const QStringList columns = memberColumnNames();
    const MemberRowWriter writer(code, columnsOf(columns), data::memberTable(), {});
    // 4.7 and 4.9 share the table layout with 6.0 but are still only added; matching against the
    // target begins at 60.
    QCOMPARE(writer.matches(), code >= 60);
    // The source row carries a number of its own. The size check in compareFields expects a list
    // with no place for it: a new member is numbered by the target file.
    compareFields(writer.newMember(rowOf(columns, source + QStringLiteral(";codeman=7"))), expected);
}

void TestMemberMergeRows::sourceOfAnotherVersion_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("without");   // columns left out of the source
    QTest::addColumn<QString>("reason");        // a part of what the user is told
    QTest::newRow("4.0 file without Position") << 40 << "jusolist" << QStringList{"Position"} << "'Position'";
    QTest::newRow("4.3e file without whereprn") << 43 << "jusolist" << QStringList{"whereprn"} << "'whereprn'";
    QTest::newRow("4.4 file without item14") << 44 << "jusolist" << QStringList{"item14"} << "'item14'";
    QTest::newRow("1.5 without the 2.0 columns") << 15 << "jusolist" << QStringList{"beepper"}
                                                 << "이 파일(v1.5)의 형식은 지원하지 않습니다";
    QTest::newRow("older file under 6.0~") << 60 << "jusolist" << QStringList{} << "회원명부";
    QTest::newRow("this program's file under v4.0~4.3") << 40 << "회원명부" << QStringList{} << "jusolist";
    QTest::newRow("member table without 배달장소") << 49 << "회원명부" << QStringList{"배달장소"} << "'배달장소'";
}

void TestMemberMergeRows::sourceOfAnotherVersion()
{
    QFETCH(int, code);
    QFETCH(QString, table);
    QFETCH(QStringList, without);
    QFETCH(QString, reason);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    // The columns follow the table's name and not the code, so that a whole, well-formed table can
    // be offered under the wrong version.
    QStringList columns = table == QLatin1String("jusolist") ? kJusoColumns : memberColumnNames();
    for (const QString &c : without)
        columns.removeAll(c);
    auto source = importsrc::memorySource(
        {{table, columnsOf(columns), {rowOf(columns, QString()), rowOf(columns, QString())}}});
    const MergeOutcome out = mergeMembers(*source, code, *target, {});
    QVERIFY(!out.ok);
    QCOMPARE(out.added, 0);
    // The source has two rows, yet no row is blamed: 0 means that the merge was refused before the
    // first one. Rows are counted from 1, as failingRowAddsNothing expects.
    QCOMPARE(out.failedRow, 0);
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages.at(0).startsWith(QStringLiteral("데이타 결합이 성공적으로 되지 않았습니다\r\n")),
             qPrintable(out.messages.at(0)));
    QVERIFY2(out.messages.at(0).contains(reason), qPrintable(out.messages.at(0)));
    QCOMPARE(memberCount(*target), 0);
}

// A source member is the target's when its codeman exists there and 성명, 회사명, 전화1 and 전화5 agree;
// otherwise it is added. Then 참고14 decides by text order: the source wins when its code is later
// or equal ("B100" against "A100"), or has no value, and the target is kept when its own is later.
void TestMemberMergeRows::sameMember_data()
{
    QTest::addColumn<QString>("mine");     // the target's member (직책 "old" unless it says otherwise)
    QTest::addColumn<QString>("theirs");   // the source's member (직책 "new" unless it says otherwise)
    QTest::addColumn<QString>("number");   // the source's codeman: "own" (the target member's), "none", or a number
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("updated");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("title");    // the target member's 직책 afterwards
    const QString m = kMatchable;
    QTest::newRow("source newer") << m + ";참고14=A100" << m + ";참고14=B100" << "own" << 0 << 1 << 0 << "new";
    QTest::newRow("target newer") << m + ";참고14=B100" << m + ";참고14=A100" << "own" << 0 << 0 << 1 << "old";
    QTest::newRow("equal codes") << m + ";참고14=A100" << m + ";참고14=A100" << "own" << 0 << 1 << 0 << "new";
    QTest::newRow("source code without value") << m + ";참고14=B100" << m + ";참고14" << "own" << 0 << 1 << 0 << "new";
    QTest::newRow("only the letter case differs") << m + ";직책=NEW" << m << "own" << 0 << 1 << 0 << "new";
    // A match counts as updated even if it changes nothing, so `updated` is the number of members
    // the source won, not the number of changed ones.
    QTest::newRow("nothing differs") << m + ";직책=new" << m << "own" << 0 << 1 << 0 << "new";
    QTest::newRow("no codeman") << m << m << "none" << 1 << 0 << 0 << "old";
    QTest::newRow("number not in the target") << m << m << "999" << 1 << 0 << 0 << "old";
    QTest::newRow("number of another member") << m << m + ";성명=이순신" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("other mobile") << m << m + ";전화5=010-9" << "own" << 1 << 0 << 0 << "old";
    // Agreement is not enough where there is nothing to compare: two empty company names, two
    // empty names or two phones without a value do not make the same member, even with the right
    // number. An empty phone text does match, as copyOfOpenFileIntoItself shows.
    QTest::newRow("no company name") << m + ";회사명=" << m + ";회사명=" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("no name") << m + ";성명=" << m + ";성명=" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("phone without value") << m + ";전화1" << m + ";전화1" << "own" << 1 << 0 << 0 << "old";
}

void TestMemberMergeRows::sameMember()
{
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(QString, number);
    QFETCH(int, added);
    QFETCH(int, updated);
    QFETCH(int, kept);
    QFETCH(QString, title);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    fixture::Fields fields;
    // The default 직책 comes first so that a row can replace it: with "직책=NEW" in `mine` the map
    // ends up holding NEW.
    const QMap<QString, QString> wanted = fieldsOf(QStringLiteral("직책=old;") + mine);
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        fields << qMakePair(it.key(), QVariant(it.value()));
    // A field named without a value in `mine` holds no value.
    for (const QString &part : mine.split(QLatin1Char(';')))
        if (!part.contains(QLatin1Char('=')))
            fields << qMakePair(part, QVariant());
    // The number is known only once the target's member exists, so the source row is put together
    // after this line; "own" stands for this key.
    const qint64 key = fixture::addMember(*target, fields);
    QString assignments = QStringLiteral("직책=new;") + theirs;
    assignments += number == QLatin1String("none") ? QStringLiteral(";codeman")
            : number == QLatin1String("own") ? QStringLiteral(";codeman=%1").arg(key)
                                            : QStringLiteral(";codeman=") + number;
    auto source = importsrc::memorySource({memberTableOf({rowOf(memberColumnNames(), assignments)})});
    const MergeOutcome out = mergeMembers(*source, mergecode::Same, *target, {});
    QVERIFY(out.ok);
    QCOMPARE(out.read, 1);
    QCOMPARE(out.added, added);
    QCOMPARE(out.updated, updated);
    QCOMPARE(out.kept, kept);
    QCOMPARE(fieldOf(*target, QStringLiteral("직책"), key), title);
    // The count tells an update from an addition independently of the outcome's own figures: it
    // stays 1 for a match and becomes 2 for a new member.
    QCOMPARE(memberCount(*target), 1 + added);
    if (added == 1) {
        // A new member gets the file's next number, never the source's own.
        QCOMPARE(target->scalar(QStringLiteral("select max(codeman) from [회원명부]")).toLongLong(), key + 1);
        QCOMPARE(fieldOf(*target, QStringLiteral("직책"), key + 1), QStringLiteral("new"));
    }
}

// A kept member holds on to all its values except one: when the source's 배달장소 has no value, the
// target's becomes 0, while 직책 stays "old". Empty text is a value here and leaves the target's 1
// alone, and so does a given 0. An updated member also gets 0 for the missing delivery, together
// with the source's other values.
void TestMemberMergeRows::keptMemberDelivery_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mine");     // the target's 참고14 and 배달장소
    QTest::addColumn<QString>("theirs");   // the source's
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("delivery");   // the target member's 배달장소 afterwards
    QTest::addColumn<QString>("title");      // and its 직책 (the target's "old", the source's "new")
    QTest::newRow("kept, source without delivery")
        << 61 << "참고14=B100;배달장소=1" << "참고14=A100;배달장소" << 1 << "0" << "old";
    QTest::newRow("kept under 6.0, source without delivery")
        << 60 << "참고14=B100;배달장소=1" << "참고14=A100;배달장소" << 1 << "0" << "old";
    QTest::newRow("kept, source with a delivery") << 61 << "참고14=B100;배달장소=1" << "참고14=A100;배달장소=0" << 1 << "1"
                                                  << "old";
    QTest::newRow("kept, source's delivery empty text")
        << 61 << "참고14=B100;배달장소=1" << "참고14=A100;배달장소=" << 1 << "1" << "old";
    QTest::newRow("updated, source without delivery")
        << 61 << "참고14=A100;배달장소=1" << "참고14=B100;배달장소" << 0 << "0" << "new";
}

void TestMemberMergeRows::keptMemberDelivery()
{
    QFETCH(int, code);
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(int, kept);
    QFETCH(QString, delivery);
    QFETCH(QString, title);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    fixture::Fields fields;
    // kMatchable is in both members and the source names the target's number, so every row is a
    // match and just 참고14 decides between kept and updated.
    const QMap<QString, QString> wanted = fieldsOf(kMatchable + QStringLiteral(";직책=old;") + mine);
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        fields << qMakePair(it.key(), QVariant(it.value()));
    const qint64 key = fixture::addMember(*target, fields);
    auto source = importsrc::memorySource({memberTableOf({rowOf(
        memberColumnNames(), kMatchable + QStringLiteral(";직책=new;%1;codeman=%2").arg(theirs).arg(key))})});
    const MergeOutcome out = mergeMembers(*source, code, *target, {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.kept, kept);
    // One source member, one match: it is either kept or updated, so the two counts add up to 1
    // and no member is added.
    QCOMPARE(out.updated, 1 - kept);
    QCOMPARE(memberCount(*target), 1);
    QCOMPARE(fieldOf(*target, QStringLiteral("배달장소"), key), delivery);
    QCOMPARE(fieldOf(*target, QStringLiteral("직책"), key), title);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMemberMergeRows)
#include "tst_member_merge_rows.moc"
