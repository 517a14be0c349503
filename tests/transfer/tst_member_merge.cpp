// Merging member files: the row writer of every version, the same-member match, counts and messages, one
// transaction, the working copy and the two targets.
#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/import_source.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "transfer/member_merge.h"
#include "transfer/merge_rules.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace transfer;

namespace {

const QStringList kJusoColumns = [] {
    QStringList c = {"name",  "Position", "company", "telhome", "telcompany", "teletc", "fax",
                     "beepper", "HANDPHONE", "ID",   "email",   "etc",        "Group"};
    for (int n = 1; n <= 14; ++n)
        c << QStringLiteral("item%1").arg(n);
    c << "DateTime" << "addprn" << "Address1" << "Address2" << "zipcode" << "Address1c" << "Address2c" << "zipcodec"
      << "whereprn" << "setDate";
    return c;
}();

QList<importsrc::Column> columnsOf(const QStringList &names)
{
    QList<importsrc::Column> out;
    for (const QString &n : names)
        out << importsrc::Column{n, importsrc::ColumnKind::Text, 0};
    return out;
}

QStringList memberColumnNames()
{
    return data::memberTable().fieldNames();
}

// "a=1;b=2": the fields named, every other column ""; a name without "=" holds no value (Null).
importsrc::Row rowOf(const QStringList &columns, const QString &assignments)
{
    importsrc::Row row = importsrc::textRow(QStringList(columns.size(), QString(QLatin1String(""))));
    for (const QString &part : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        const int c = columns.indexOf(eq < 0 ? part : part.left(eq));
        if (c < 0)
            qFatal("no column %s", qPrintable(part));
        if (eq < 0) {
            row.texts[c] = QString();
            row.nulls[c] = true;
        } else {
            row.texts[c] = part.mid(eq + 1);
        }
    }
    return row;
}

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

void compareFields(const QStringList &values, const QString &expected)
{
    const db::TableDef def = data::memberTable();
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

importsrc::MemoryTable jusolist(const QList<importsrc::Row> &rows, const QStringList &columns = kJusoColumns)
{
    return {QStringLiteral("jusolist"), columnsOf(columns), rows};
}

importsrc::MemoryTable memberTableOf(const QList<importsrc::Row> &rows)
{
    return {data::kMemberTable, columnsOf(memberColumnNames()), rows};
}

int memberCount(db::Database &db)
{
    return db.scalar(QStringLiteral("select count(*) from [회원명부]")).toInt();
}

QString fieldOf(db::Database &db, const QString &field, qint64 codeman)
{
    return db.scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?").arg(db::quoteId(field)), {codeman})
        .toString();
}

QStringList namesInNumberOrder(db::Database &db)
{
    QStringList names;
    db::Recordset rs = db.query(QStringLiteral("select 성명 from [회원명부] order by codeman"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

const QString kMatchable = QStringLiteral("성명=홍길동;회사명=한빛;전화1=02-111-2222;전화5=010-1234-5678");

} // namespace

class TestMemberMerge : public QObject {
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
    void messagesCountEveryMatch();
    void countsAndMessages_data();
    void countsAndMessages();
    void membersAddedInNameOrder();
    void laterMembersSeeTheFileAsItHoldsThem();
    void mergingTwiceAddsTwice_data();
    void mergingTwiceAddsTwice();
    void failingRowAddsNothing();
    void longValuesAreFitted();
    void sourceRefusals_data();
    void sourceRefusals();
    void copyOfOpenFileIntoItself();
    void readOnlySourceThroughWorkingCopy();
    void newFileTarget();
    void failedMergeLeavesNoNewFile();
};

void TestMemberMerge::fitToSize_data()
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
    QTest::newRow("a memo takes anything") << hangul30 << 0 << hangul30;
}

void TestMemberMerge::fitToSize()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, fitted);
    QCOMPARE(transfer::fitToSize(text, size), fitted);
}

void TestMemberMerge::olderProductRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("company");   // the main screen's delivery option
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    const QString fixed = QStringLiteral(";가입년월일=;금액유무=1;분기구분=0;메모1=;메모2=;납입유무=");
    QTest::newRow("2.0 pager 015") << 20 << true << "name=홍;beepper=015-123-4567"
                                   << "성명=홍;홈페이지=015-123-4567;전화5=;인쇄추가=1" + fixed;
    QTest::newRow("2.0 pager 012") << 20 << true << "beepper=012-9" << "홈페이지=012-9;전화5=" + fixed;
    QTest::newRow("2.0 mobile 011") << 20 << true << "beepper=011-234-5678;HANDPHONE=010-1"
                                    << "전화5=011-234-5678;홈페이지=" + fixed;
    QTest::newRow("2.0 date without value") << 20 << true << "name=홍;setDate" << "일자=;입력일시=;성명=홍" + fixed;
    QTest::newRow("2.0 phones") << 20 << true << "telcompany=02-1;telhome=02-2;fax=02-3;ID=동문;etc=비고"
                                << "전화1=02-1;전화2=02-2;전화3=02-3;비고1=동문;비고2=비고" + fixed;
    QTest::newRow("2.5 dotted date") << 25 << true << "setDate=1998-03-05;HANDPHONE=010-1;beepper=015-1;email=a@b"
                                     << "일자=1998.03.05;입력일시=1998.03.05;전화5=010-1;홈페이지=015-1;이메일=a@b;인쇄추가=1"
                                            + fixed;
    QTest::newRow("2.5 slashed date") << 25 << true << "setDate=1998/3/5;Group=23"
                                      << "일자=1998.3.5;그룹=23" + fixed;
    QTest::newRow("3.0 company address") << 30 << true << "Address1=서울 중구;Address2=1-2;zipcode=100-011"
                                         << "주소11=서울 중구;주소12=1-2;우편번호1=100-011;배달장소=0;주소21=;주소22=;우편번호2="
                                                + fixed;
    QTest::newRow("3.0 home address") << 30 << false << "Address1=서울 중구;Address2=1-2;zipcode=100-011"
                                      << "주소21=서울 중구;주소22=1-2;우편번호2=100-011;배달장소=1;주소11=;주소12=;우편번호1="
                                             + fixed;
    QTest::newRow("3.5 company and teletc") << 35 << true << "company=한빛상사;teletc=02-4"
                                            << "회사명=한빛상사;전화4=02-4" + fixed;
    QTest::newRow("4.0 date copied as it is") << 40 << true
                                              << "setDate=1998-03-05;Position=회장;addprn=0"
                                              << "일자=1998-03-05;입력일시=1998-03-05;직책=회장;인쇄추가=0" + fixed;
    QTest::newRow("4.0 date without value") << 40 << true << "setDate" << "일자=;입력일시=" + fixed;
    QTest::newRow("4.3e home delivery")
        << 43 << true << "Address1=집1;Address2=집2;zipcode=1;Address1c=회1;Address2c=회2;zipcodec=2;whereprn=0"
        << "주소21=집1;주소22=집2;우편번호2=1;주소11=회1;주소12=회2;우편번호1=2;배달장소=1" + fixed;
    QTest::newRow("4.3e company delivery") << 43 << false << "whereprn=1" << "배달장소=0" + fixed;
    QTest::newRow("4.3e delivery without value") << 43 << false << "whereprn" << "배달장소=0" + fixed;
    QTest::newRow("4.4 items") << 44 << true << "item1=첫째;item14=끝;item9=9;DateTime=2001-01-01;setDate=2000-01-01"
                               << "참고1=첫째;참고14=끝;참고9=9;입력일시=2001-01-01;일자=2000-01-01" + fixed;
    QTest::newRow("1.5 read as 2.0") << 15 << true << "name=홍;beepper=015-1;setDate=1998-1-2;Address1=주소"
                                     << "성명=홍;홈페이지=015-1;일자=1998.1.2;주소11=주소;배달장소=0" + fixed;
}

void TestMemberMerge::olderProductRows()
{
    QFETCH(int, code);
    QFETCH(bool, company);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    MergeOptions options;
    options.companyAddress = company;
    const MemberRowWriter writer(code, columnsOf(kJusoColumns), data::memberTable(), options);
    QVERIFY(!writer.matches());
    compareFields(writer.newMember(rowOf(kJusoColumns, source)), expected);
}

void TestMemberMerge::unnamedFieldsStayEmpty_data()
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

void TestMemberMerge::unnamedFieldsStayEmpty()
{
    QFETCH(int, code);
    QFETCH(QStringList, empty);
    const importsrc::Row full = importsrc::textRow(QStringList(kJusoColumns.size(), QStringLiteral("v")));
    const MemberRowWriter writer(code, columnsOf(kJusoColumns), data::memberTable(), {});
    const QStringList values = writer.newMember(full);
    const db::TableDef def = data::memberTable();
    for (const QString &f : empty)
        QVERIFY2(values.at(def.fieldIndex(f)).isEmpty(), qPrintable(f));
    QCOMPARE(values.at(def.fieldIndex(QStringLiteral("성명"))), QStringLiteral("v"));
}

void TestMemberMerge::memberTableRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4.7 screen fields and three named")
        << 47 << "직책=회장;참고14=A1;참고3=x;참고9=y;메모1=memo;입력일시=1;인쇄추가=1;배달장소=1;납입유무=2;가입년월일=1"
        << "직책=회장;참고14=A1;참고3=;참고9=;메모1=;메모2=;입력일시=1;인쇄추가=1;배달장소=1;납입유무=;가입년월일=;금액유무=1;"
           "분기구분=0";
    QTest::newRow("4.9 e-mail and group swapped")
        << 49 << "이메일=a@b;비고1=동문회;메모1=memo;납입유무=2;배달장소=1"
        << "이메일=동문회;비고1=a@b;메모1=memo;납입유무=2;배달장소=1";
    QTest::newRow("4.9 delivery without value") << 49 << "성명=홍;배달장소" << "성명=홍;배달장소=0";
    QTest::newRow("6.0 by position") << 60 << "이메일=a@b;비고1=동문회;메모2=m;예비4=z;배달장소"
                                     << "이메일=a@b;비고1=동문회;메모2=m;예비4=z;배달장소=0";
    QTest::newRow("same version by position") << 61 << "분기구분=1;참고12=route;배달장소=1"
                                              << "분기구분=1;참고12=route;배달장소=1";
}

void TestMemberMerge::memberTableRows()
{
    QFETCH(int, code);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    const QStringList columns = memberColumnNames();
    const MemberRowWriter writer(code, columnsOf(columns), data::memberTable(), {});
    QCOMPARE(writer.matches(), code >= 60);
    compareFields(writer.newMember(rowOf(columns, source + QStringLiteral(";codeman=7"))), expected);
}

void TestMemberMerge::sourceOfAnotherVersion_data()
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

void TestMemberMerge::sourceOfAnotherVersion()
{
    QFETCH(int, code);
    QFETCH(QString, table);
    QFETCH(QStringList, without);
    QFETCH(QString, reason);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    QStringList columns = table == QLatin1String("jusolist") ? kJusoColumns : memberColumnNames();
    for (const QString &c : without)
        columns.removeAll(c);
    auto source = importsrc::memorySource(
        {{table, columnsOf(columns), {rowOf(columns, QString()), rowOf(columns, QString())}}});
    const MergeOutcome out = mergeMembers(*source, code, *target, {});
    QVERIFY(!out.ok);
    QCOMPARE(out.added, 0);
    QCOMPARE(out.failedRow, 0);
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages.at(0).startsWith(QStringLiteral("데이타 결합이 성공적으로 되지 않았습니다\r\n")),
             qPrintable(out.messages.at(0)));
    QVERIFY2(out.messages.at(0).contains(reason), qPrintable(out.messages.at(0)));
    QCOMPARE(memberCount(*target), 0);
}

void TestMemberMerge::sameMember_data()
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
    QTest::newRow("nothing differs") << m + ";직책=new" << m << "own" << 0 << 1 << 0 << "new";
    QTest::newRow("no codeman") << m << m << "none" << 1 << 0 << 0 << "old";
    QTest::newRow("number not in the target") << m << m << "999" << 1 << 0 << 0 << "old";
    QTest::newRow("number of another member") << m << m + ";성명=이순신" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("other mobile") << m << m + ";전화5=010-9" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("no company name") << m + ";회사명=" << m + ";회사명=" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("no name") << m + ";성명=" << m + ";성명=" << "own" << 1 << 0 << 0 << "old";
    QTest::newRow("phone without value") << m + ";전화1" << m + ";전화1" << "own" << 1 << 0 << 0 << "old";
}

void TestMemberMerge::sameMember()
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
    const QMap<QString, QString> wanted = fieldsOf(QStringLiteral("직책=old;") + mine);
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        fields << qMakePair(it.key(), QVariant(it.value()));
    // A field named without a value in `mine` holds no value.
    for (const QString &part : mine.split(QLatin1Char(';')))
        if (!part.contains(QLatin1Char('=')))
            fields << qMakePair(part, QVariant());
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
    QCOMPARE(memberCount(*target), 1 + added);
    if (added == 1) {
        // A new member gets the file's next number, never the source's own.
        QCOMPARE(target->scalar(QStringLiteral("select max(codeman) from [회원명부]")).toLongLong(), key + 1);
        QCOMPARE(fieldOf(*target, QStringLiteral("직책"), key + 1), QStringLiteral("new"));
    }
}

void TestMemberMerge::keptMemberDelivery_data()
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

void TestMemberMerge::keptMemberDelivery()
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
    const QMap<QString, QString> wanted = fieldsOf(kMatchable + QStringLiteral(";직책=old;") + mine);
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        fields << qMakePair(it.key(), QVariant(it.value()));
    const qint64 key = fixture::addMember(*target, fields);
    auto source = importsrc::memorySource({memberTableOf({rowOf(
        memberColumnNames(), kMatchable + QStringLiteral(";직책=new;%1;codeman=%2").arg(theirs).arg(key))})});
    const MergeOutcome out = mergeMembers(*source, code, *target, {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.kept, kept);
    QCOMPARE(out.updated, 1 - kept);
    QCOMPARE(memberCount(*target), 1);
    QCOMPARE(fieldOf(*target, QStringLiteral("배달장소"), key), delivery);
    QCOMPARE(fieldOf(*target, QStringLiteral("직책"), key), title);
}

void TestMemberMerge::messagesCountEveryMatch()
{
    // Five members read: two matched and updated, one matched but newer in the target, two new ones. The first
    // box counts all five, the second every matched member.
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    QList<qint64> keys;
    for (int i = 0; i < 3; ++i)
        keys << fixture::addMember(*target, {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)},
                                             {QStringLiteral("회사명"), QStringLiteral("한빛")},
                                             {QStringLiteral("전화1"), QStringLiteral("02-1")},
                                             {QStringLiteral("전화5"), QStringLiteral("010-1")},
                                             {QStringLiteral("참고14"), i == 2 ? QStringLiteral("Z") : QStringLiteral("A")}});
    QList<importsrc::Row> rows;
    for (int i = 0; i < 3; ++i)
        rows << rowOf(memberColumnNames(),
                      QStringLiteral("성명=회원%1;회사명=한빛;전화1=02-1;전화5=010-1;참고14=B;codeman=%2").arg(i).arg(keys[i]));
    rows << rowOf(memberColumnNames(), QStringLiteral("성명=새회원1;codeman")) << rowOf(memberColumnNames(), QStringLiteral("성명=새회원2;codeman=999"));
    auto source = importsrc::memorySource({memberTableOf(rows)});
    const MergeOutcome out = mergeMembers(*source, mergecode::Same, *target, {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.read, 5);
    QCOMPARE(out.added, 2);
    QCOMPARE(out.updated, 2);
    QCOMPARE(out.kept, 1);
    QCOMPARE(out.messages, (QStringList{"5건의 데이타를 성공적으로 결합하였습니다",
                                        "3개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다"}));
}

void TestMemberMerge::countsAndMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sourceRows");
    QTest::addColumn<bool>("company");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty source") << 61 << 0 << true << QStringList{"0건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("same version") << 61 << 3 << true << QStringList{"3건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("4.7") << 47 << 2 << true << QStringList{"2건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("4.3e keeps both addresses") << 43 << 1 << true
                                               << QStringList{"1건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("3.0 to the company address")
        << 30 << 2 << true << QStringList{"2건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("2.0 to the home address")
        << 20 << 1 << false << QStringList{"1건의 데이타를 성공적으로 결합하였습니다"};
}

void TestMemberMerge::countsAndMessages()
{
    QFETCH(int, code);
    QFETCH(int, sourceRows);
    QFETCH(bool, company);
    QFETCH(QStringList, messages);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    const bool older = code < 47;
    const QStringList columns = older ? kJusoColumns : memberColumnNames();
    QList<importsrc::Row> rows;
    for (int i = 0; i < sourceRows; ++i)
        rows << rowOf(columns, QStringLiteral("%1=회원%2").arg(older ? "name" : "성명").arg(i)
                                   + (older ? QString() : QStringLiteral(";codeman")));
    auto source = importsrc::memorySource({older ? jusolist(rows) : memberTableOf(rows)});
    MergeOptions options;
    options.companyAddress = company;
    const MergeOutcome out = mergeMembers(*source, code, *target, options);
    QVERIFY(out.ok);
    QCOMPARE(out.read, sourceRows);
    QCOMPARE(out.added, sourceRows);
    QCOMPARE(out.messages, messages);
    QCOMPARE(memberCount(*target), sourceRows);
}

void TestMemberMerge::membersAddedInNameOrder()
{
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    // Names that agree in their first letters, a name that begins another, and equal names, which keep the
    // source's order (told apart by their company).
    QList<importsrc::Row> rows;
    for (const char *r : {"name=다", "name", "name=가나다라마", "name=가;company=1", "name=가나다라", "name=가나다라바",
                          "name=가;company=2", "name=나", "name=가;company=3", "name=가나다라마바"})
        rows << rowOf(kJusoColumns, QString::fromUtf8(r));
    auto source = importsrc::memorySource({jusolist(rows)});
    QVERIFY(mergeMembers(*source, mergecode::V40, *target, {}).ok);
    QCOMPARE(namesInNumberOrder(*target), (QStringList{"", "가", "가", "가", "가나다라", "가나다라마", "가나다라마바",
                                                       "가나다라바", "나", "다"}));
    QCOMPARE(target->query(QStringLiteral("select 회사명 from [회원명부] where 성명 = '가' order by codeman")).rows(),
             (std::vector<QVariantList>{{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}}));
}

void TestMemberMerge::laterMembersSeeTheFileAsItHoldsThem()
{
    // The first source member is added with no value in 전화1 and gets the number 1; the second names that number
    // and is the same member but for an empty 전화1, which is not "no value": it is a member of its own.
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    const QString member = QStringLiteral("성명=홍길동;회사명=한빛;전화5=010-1234-5678;");
    auto source = importsrc::memorySource({memberTableOf({rowOf(memberColumnNames(), member + "전화1;codeman"),
                                                          rowOf(memberColumnNames(), member + "전화1=;codeman=1")})});
    MergeOutcome out = mergeMembers(*source, mergecode::Same, *target, {});
    QVERIFY(out.ok);
    QCOMPARE(out.added, 2);
    QCOMPARE(out.updated, 0);
    QCOMPARE(target->scalar(QStringLiteral("select count(*) from [회원명부] where 전화1 is null")).toInt(), 1);
    // With 전화1 given to both, the second is that member and takes its values.
    auto again = importsrc::memorySource({memberTableOf({rowOf(memberColumnNames(), member + "전화1=02;codeman"),
                                                         rowOf(memberColumnNames(), member + "전화1=02;직책=새;codeman=3")})});
    out = mergeMembers(*again, mergecode::Same, *target, {});
    QVERIFY(out.ok);
    QCOMPARE(out.added, 1);
    QCOMPARE(out.updated, 1);
    QCOMPARE(fieldOf(*target, QStringLiteral("직책"), 3), QStringLiteral("새"));
}

void TestMemberMerge::mergingTwiceAddsTwice_data()
{
    QTest::addColumn<int>("code");
    for (int code : {20, 44, 47, 49})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void TestMemberMerge::mergingTwiceAddsTwice()
{
    QFETCH(int, code);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    const qint64 key = fixture::addMember(*target, {});
    const bool older = code < 47;
    const QStringList columns = older ? kJusoColumns : memberColumnNames();
    const QString assignments = older ? QStringLiteral("name=홍길동;company=한빛")
                               : kMatchable + QStringLiteral(";codeman=%1").arg(key);
    for (int run = 1; run <= 2; ++run) {
        auto source = importsrc::memorySource({older ? jusolist({rowOf(columns, assignments)})
                                                     : memberTableOf({rowOf(columns, assignments)})});
        const MergeOutcome out = mergeMembers(*source, code, *target, {});
        QVERIFY(out.ok);
        QCOMPARE(out.added, 1);
        QCOMPARE(out.updated, 0);
    }
    QCOMPARE(memberCount(*target), 3);
}

void TestMemberMerge::failingRowAddsNothing()
{
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    fixture::addMember(*target, {{QStringLiteral("성명"), QStringLiteral("기존")}});
    target->executeScript(QStringLiteral("create trigger refuse before insert on 회원명부 when new.성명 = '나' "
                                         "begin select raise(abort, 'refused'); end"));
    auto source = importsrc::memorySource(
        {jusolist({rowOf(kJusoColumns, "name=다"), rowOf(kJusoColumns, "name=가"), rowOf(kJusoColumns, "name=나")})});
    const MergeOutcome out = mergeMembers(*source, mergecode::V30, *target, {});
    QVERIFY(!out.ok);
    QCOMPARE(out.failedRow, 2);   // 가, 나, 다
    QCOMPARE(out.failedName, QStringLiteral("나"));
    QCOMPARE(out.added, 0);
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages.at(0).startsWith(
                 QStringLiteral("데이타 결합이 성공적으로 되지 않았습니다\r\n2번째 회원(나): ")),
             qPrintable(out.messages.at(0)));
    QVERIFY(out.messages.at(0).endsWith(QStringLiteral("결합된 데이타는 없습니다")));
    QCOMPARE(namesInNumberOrder(*target), QStringList{"기존"});
}

void TestMemberMerge::longValuesAreFitted()
{
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    const QChar han(0xD55C);
    // 성명 holds 30 bytes and 우편번호1 10. The older product's company names are cut to 25 bytes as its files held
    // them (a syllable the cut would split becomes a blank); that is the version's rule, not a value too long.
    const QString company30 = QString(30, han);   // 60 bytes
    auto source = importsrc::memorySource({jusolist(
        {rowOf(kJusoColumns, "name=" + QString(31, 'n') + ";company=" + company30 + ";zipcode=12345678901"),
         rowOf(kJusoColumns, "name=짧은;company=" + QString(25, 'c')),
         rowOf(kJusoColumns, "name=n" + QString(15, han) + ";company=c" + QString(12, han))})});
    const MergeOutcome out = mergeMembers(*source, mergecode::V30, *target, {});
    QVERIFY(out.ok);
    QCOMPARE(out.cut(), 3);
    // Each cut named: the member's place in the visiting order (by name), the field's caption, the text cut off.
    QCOMPARE(out.cuts, (QList<CutValue>{{1, QStringLiteral("성명"), QStringLiteral("n")},
                                        {1, QStringLiteral("우편(회사)"), QStringLiteral("1")},
                                        {2, QStringLiteral("성명"), QString(han)}}));
    QVERIFY2(out.messages.at(0).endsWith(QStringLiteral("\r\n필드 길이보다 긴 값 3개는 길이에 맞게 잘랐습니다. 잘린 부분:"
                                                        "\r\n1번째 자료 성명: n\r\n1번째 자료 우편(회사): 1"
                                                        "\r\n2번째 자료 성명: ") + han),
             qPrintable(out.messages.at(0)));
    auto company = [&](const QString &name) {
        return target->scalar(QStringLiteral("select 회사명 from [회원명부] where 성명 = ?"), {name}).toString();
    };
    QCOMPARE(company(QString(30, 'n')), QString(12, han) + QLatin1Char(' '));
    QCOMPARE(fieldOf(*target, QStringLiteral("우편번호1"), 1), QStringLiteral("1234567890"));
    QCOMPARE(company(QStringLiteral("짧은")), QString(25, 'c'));
    // A name cut to its field leaves out the syllable that would be split, with no blank in its place.
    QCOMPARE(company(QLatin1Char('n') + QString(14, han)), QLatin1Char('c') + QString(12, han));
}

void TestMemberMerge::sourceRefusals_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("member file") << "/x/고교.mdb" << "";
    QTest::newRow("capital extension") << "/x/고교.MDB" << "";
    QTest::newRow("other extension") << "/x/고교.xls" << "잘못 선택하셨습니다";
    QTest::newRow("the filter itself") << "*.MDB" << "잘못 선택하셨습니다";
    QTest::newRow("the open file") << "/data/Member.mdb" << "현재 열려있는 화일입니다";
    QTest::newRow("same name elsewhere") << "/x/Member.mdb" << "";
}

void TestMemberMerge::sourceRefusals()
{
    QFETCH(QString, chosen);
    QFETCH(QString, refusal);
    QCOMPARE(mergeSourceRefusal(chosen, QStringLiteral("/data/Member.mdb")), refusal);
}

void TestMemberMerge::copyOfOpenFileIntoItself()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    db::Database &open = *p.state.gdbMember;
    fixture::addMember(open, {{QStringLiteral("성명"), QStringLiteral("홍길동")}, {QStringLiteral("회사명"), QStringLiteral("한빛")},
                              {QStringLiteral("전화1"), QStringLiteral("02-1")}, {QStringLiteral("전화5"), QStringLiteral("010-1")}});
    fixture::addMember(open, {{QStringLiteral("성명"), QStringLiteral("이순신")}, {QStringLiteral("회사명"), QStringLiteral("거북")},
                              {QStringLiteral("전화1"), QStringLiteral("02-2")}, {QStringLiteral("전화5"), QStringLiteral("")}});
    fixture::addMember(open, {{QStringLiteral("성명"), QStringLiteral("강감찬")}});   // no company name
    const QString copy = p.home() + QStringLiteral("다른곳/Member.mdb");
    QDir().mkpath(p.home() + QStringLiteral("다른곳"));
    open.backupTo(copy);
    const MergeOutcome out = mergeAnswered(p.state, copy, mergecode::Same, QStringLiteral("0"), {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.read, 3);
    QCOMPARE(out.updated, 2);
    QCOMPARE(out.added, 1);
    QCOMPARE(out.messages, (QStringList{"3건의 데이타를 성공적으로 결합하였습니다",
                                        "2개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다"}));
    QCOMPARE(memberCount(open), 4);
    QCOMPARE(fieldOf(open, QStringLiteral("성명"), 4), QStringLiteral("강감찬"));
}

void TestMemberMerge::readOnlySourceThroughWorkingCopy()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const QString path = p.home() + QStringLiteral("받은/고교.mdb");
    QDir().mkpath(p.home() + QStringLiteral("받은"));
    {
        auto source = data::createMemberFile(path);
        fixture::addMember(*source, {{QStringLiteral("성명"), QStringLiteral("하나")}});
        fixture::addMember(*source, {{QStringLiteral("성명"), QStringLiteral("둘")}});
    }
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const MergeOutcome out = mergeAnswered(p.state, path, mergecode::Same, QStringLiteral("0"), {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.added, 2);
    QCOMPARE(namesInNumberOrder(*p.state.gdbMember), (QStringList{"둘", "하나"}));
    // The source is only copied: unchanged, and no working copy stays behind.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(QDir(p.home() + QStringLiteral("Temp")).entryList(QDir::Files).isEmpty());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestMemberMerge::newFileTarget()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const QString path = p.home() + QStringLiteral("받은/고교.mdb");
    QDir().mkpath(p.home() + QStringLiteral("받은"));
    {
        auto source = data::createMemberFile(path);
        fixture::addMember(*source, {{QStringLiteral("성명"), QStringLiteral("홍길동")}, {QStringLiteral("회사명"), QStringLiteral("한빛")},
                                     {QStringLiteral("전화1"), QStringLiteral("02-1")}, {QStringLiteral("전화5"), QStringLiteral("010-1")}});
    }
    const QString made = p.state.gsDbDir + QStringLiteral("고교.mdb");
    const MergeOutcome first = mergeAnswered(p.state, path, mergecode::Same, QStringLiteral("1"), {});
    QVERIFY2(first.ok, qPrintable(first.messages.join("|")));
    QCOMPARE(first.added, 1);
    QVERIFY(QFileInfo::exists(made));
    // A second merge goes into the file the first one made: the member is found there, not added again.
    const MergeOutcome second = mergeAnswered(p.state, path, mergecode::Same, QStringLiteral("1"), {});
    QVERIFY(second.ok);
    QCOMPARE(second.added, 0);
    QCOMPARE(second.updated, 1);
    QCOMPARE(second.messages, (QStringList{"1건의 데이타를 성공적으로 결합하였습니다",
                                           "1개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다"}));
    QCOMPARE(memberCount(*p.state.gdbMember), 0);
    auto check = db::Database::open(made);
    QCOMPARE(memberCount(*check), 1);
    check->close();
    // A source chosen in the member files' own folder would be that new file itself: merging it into itself is
    // refused, and the file keeps its one member.
    const MergeOutcome itself = mergeAnswered(p.state, made, mergecode::Same, QStringLiteral("1"), {});
    QVERIFY(!itself.ok);
    QCOMPARE(itself.messages,
             QStringList{QStringLiteral("고교.mdb 파일은 고른 원본 파일 자신이므로 그 파일에 결합할 수 없습니다. 현재 파일에 "
                                        "추가하거나 다른 폴더의 파일을 골라 주세요.")});
    QCOMPARE(memberCount(*db::Database::open(made)), 1);
}

void TestMemberMerge::failedMergeLeavesNoNewFile()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const QString path = p.home() + QStringLiteral("받은/고교.mdb");
    QDir().mkpath(p.home() + QStringLiteral("받은"));
    data::createMemberFile(path)->close();
    // A file of this program under v4.0~4.3: it has no jusolist.
    const MergeOutcome out = mergeAnswered(p.state, path, mergecode::V40, QStringLiteral("1"), {});
    QVERIFY(!out.ok);
    QVERIFY(out.messages.at(0).contains(QStringLiteral("jusolist")));
    QVERIFY(!QFileInfo::exists(p.state.gsDbDir + QStringLiteral("고교.mdb")));
}

QTEST_GUILESS_MAIN(TestMemberMerge)
#include "tst_member_merge.moc"
