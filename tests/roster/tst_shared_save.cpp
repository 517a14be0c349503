// Two copies of the program on one member file: each save writes only what its own screen changed since it read
// the member, and refuses (writing nothing) a field or month the other copy changed meanwhile; a month one copy
// ticked paid, with its posting, survives the other copy's save; a tick refuses a month changed elsewhere. Each
// copy is its own connection to the file, and in one test its own process (this program run again as a child).
#include "../members/member_fixture.h"

#include "dues/dues_ticks.h"
#include "members/code_lists.h"
#include "members/field_captions.h"
#include "members/record_codes.h"
#include "members/record_display.h"
#include "roster/member_save.h"
#include "support/loaded_member.h"

#include <QProcess>
#include <QtTest>

using namespace roster;
using namespace members;

namespace {

constexpr qint64 kKey = 7;
constexpr int kYear = 2026;
constexpr int kTitle = 2, kWorkPhone = 10, kHomePhone = 11;   // 직책, 전화(회사), 전화(자택)
const QDate kWorkingDay(2026, 3, 14);

// One copy of the program: its own connection, and what its screen read of the member.
struct Copy {
    TempProgram p;
    std::shared_ptr<db::Database> d;
    LoadedMember loaded;

    explicit Copy(const QString &path) : d(db::Database::open(path)) {}

    // What the record display reads and shows.
    void read()
    {
        loaded = fixture::loadedMember(*d, kKey, kYear);
        QVERIFY(!loaded.row.isEmpty());
    }
    SaveOutcome save(const MemberForm &form)
    {
        SaveRequest r;
        r.editKey = kKey;
        r.workYear = kYear;
        r.form = form;
        r.loaded = loaded;
        r.captions = defaultCaptions();
        return saveMember(p.state, *d, r);
    }
    // The screen's form with one field box typed.
    MemberForm typed(const QList<QPair<int, QString>> &fields) const
    {
        MemberForm f = loaded.form;
        for (const auto &[at, text] : fields)
            f.txtData[size_t(at)] = text;
        return f;
    }
    dues::TickOutcome tick(int month, bool paid, const QString &amount)
    {
        dues::TickContext c;
        c.recordCount = 1;
        c.codeman = kKey;
        c.year = kYear;
        c.workingDate = kWorkingDay;
        c.texts = {QStringLiteral("25"), QStringLiteral("1024"), QStringLiteral("홍길동")};
        c.loaded = loaded.months;
        return dues::tickMonth(*d, c, month, paid, amount);
    }
    QString text(int position) const
    {
        return d->scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?")
                             .arg(db::quoteId(data::memberTable().field(position).name)),
                         {kKey})
            .toString();
    }
    // 납입여부, 금액 of a month and the number of its postings.
    QVariantList month(int m) const
    {
        const db::Recordset r = d->query(QStringLiteral("select 납입여부, 금액, Serial_KA from [금액] where 회원번호 = ? and "
                                                        "년도 = ? and 월 = ?"),
                                         {kKey, kYear, m});
        if (!r.recordCount())
            return {};
        const qint64 serial = r.row(0).value(2).toLongLong();
        return {r.row(0).value(0).toInt(), r.row(0).value(1).toLongLong(),
                d->scalar(QStringLiteral("select count(*) from [Money] where Serial_KA_ID = ?"), {serial}).toInt()};
    }
};

// The member file both copies open: 홍길동 with March (month index 2) owing 10,000, not yet paid.
struct SharedFile {
    TempProgram p;
    QString path;
    SharedFile()
    {
        auto d = rosterfixture::createMemberFile(p);
        path = d->path();
        rosterfixture::addMember(*d, kKey,
                                 {{1, "홍길동"}, {kTitle, "총무"}, {kWorkPhone, "02-111-1111"}, {kHomePhone, "02-222-2222"},
                                  {19, "25"}, {33, "1024"}});
        d->insert(data::kDuesTable, {{QStringLiteral("회원번호"), kKey},
                                     {QStringLiteral("년도"), kYear},
                                     {QStringLiteral("월"), 2},
                                     {QStringLiteral("납입여부"), 0},
                                     {QStringLiteral("금액"), 10000},
                                     {QStringLiteral("납입날짜"), QStringLiteral("")}});
    }
};

// Copy 1 of the two-process test: reads the member, saves 직책 and 전화(자택), ticks March paid.
int copyOne(const QString &path)
{
    Copy one(path);
    one.read();
    if (!one.save(one.typed({{kTitle, QStringLiteral("회장")}, {kHomePhone, QStringLiteral("02-333-3333")}})).saved())
        return 2;
    one.read();
    return one.tick(2, true, QStringLiteral("10,000")).stored ? 0 : 3;
}

} // namespace

class TestSharedSave : public QObject {
    Q_OBJECT
private slots:
    // Copy 1 saves 직책 and 전화(자택); copy 2, still showing the old values, saves 전화(회사): all three stay.
    void differentFieldsAreAllKept()
    {
        SharedFile f;
        Copy one(f.path), two(f.path);
        one.read();
        two.read();
        QVERIFY(one.save(one.typed({{kTitle, QStringLiteral("회장")}, {kHomePhone, QStringLiteral("02-333-3333")}}))
                    .saved());
        const SaveOutcome o = two.save(two.typed({{kWorkPhone, QStringLiteral("02-444-4444")}}));
        QVERIFY2(o.saved(), qPrintable(o.messages.join('\n')));
        QCOMPARE(one.text(kTitle), QStringLiteral("회장"));
        QCOMPARE(one.text(kHomePhone), QStringLiteral("02-333-3333"));
        QCOMPARE(one.text(kWorkPhone), QStringLiteral("02-444-4444"));
        // Nobody touched March: both saves wrote it as shown, unpaid 10,000.
        QCOMPARE(one.month(2), (QVariantList{0, 10000LL, 0}));
    }

    // A member shown without a code: copy 1's save gives it the next code; copy 2, whose box is still empty, saves
    // another field and keeps that code rather than refusing it as changed elsewhere or giving a second one.
    void codeGivenElsewhereIsKept()
    {
        SharedFile f;
        {
            auto d = db::Database::open(f.path);
            d->execute(QStringLiteral("update [회원명부] set 참고14 = '' where codeman = ?"), {kKey});
        }
        Copy one(f.path), two(f.path);
        one.read();
        two.read();
        QVERIFY(one.save(one.typed({{kTitle, QStringLiteral("회장")}})).saved());
        const QString given = one.text(data::member::MemberCode);
        QVERIFY(!given.isEmpty());
        const SaveOutcome o = two.save(two.typed({{kHomePhone, QStringLiteral("02-333-3333")}}));
        QVERIFY2(o.saved(), qPrintable(o.messages.join('\n')));
        QCOMPARE(o.code, given);
        QCOMPARE(one.text(data::member::MemberCode), given);
        QCOMPARE(one.text(kTitle), QStringLiteral("회장"));
        QCOMPARE(one.text(kHomePhone), QStringLiteral("02-333-3333"));
    }

    void sameField_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("refused");
        QTest::newRow("different values") << "02-333-3333" << "02-555-5555" << true;
        QTest::newRow("the same value") << "02-333-3333" << "02-333-3333" << false;
    }
    // Both copies change 전화(자택): the second save is refused whole (its 직책 too) and names member and field,
    // unless both typed the same.
    void sameField()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, refused);
        SharedFile f;
        Copy one(f.path), two(f.path);
        one.read();
        two.read();
        QVERIFY(one.save(one.typed({{kHomePhone, first}})).saved());
        const SaveOutcome o = two.save(two.typed({{kHomePhone, second}, {kTitle, QStringLiteral("고문")}}));
        QCOMPARE(o.saved(), !refused);
        QCOMPARE(o.changedElsewhere, refused);
        QCOMPARE(one.text(kHomePhone), first);
        QCOMPARE(one.text(kTitle), refused ? QStringLiteral("총무") : QStringLiteral("고문"));
        if (refused) {
            QCOMPARE(o.messages, QStringList{QStringLiteral("다른 사용자가 홍길동 회원의 전화(자택)를 먼저 고쳤습니다. "
                                                            "저장하지 않았습니다. 지금 저장된 내용을 다시 보여 드립니다.")});
        }
    }

    // Copy 1 ticks March paid (row and posting); copy 2's save of another field leaves the month as copy 1 left
    // it, and copy 2's own tick of March is refused without writing.
    void monthTickedElsewhereSurvives()
    {
        SharedFile f;
        Copy one(f.path), two(f.path);
        one.read();
        two.read();
        QVERIFY(one.tick(2, true, QStringLiteral("10,000")).stored);
        QCOMPARE(one.month(2), (QVariantList{1, 10000LL, 1}));

        QVERIFY(two.save(two.typed({{kWorkPhone, QStringLiteral("02-444-4444")}})).saved());
        QCOMPARE(one.month(2), (QVariantList{1, 10000LL, 1}));
        QCOMPARE(one.text(kWorkPhone), QStringLiteral("02-444-4444"));

        const dues::TickOutcome t = two.tick(2, false, QStringLiteral("10,000"));
        QVERIFY(!t.stored);
        QCOMPARE(t.refusal, QStringLiteral("다른 사용자가 홍길동 회원의 3월 회비를 먼저 고쳤습니다. 저장하지 않았습니다. "
                                           "지금 저장된 내용을 다시 보여 드립니다."));
        QCOMPARE(t.storedNow[2], (StoredMonth{true, 10000, 1, QStringLiteral("2026-03-14")}));
        QCOMPARE(one.month(2), (QVariantList{1, 10000LL, 1}));
    }

    // Both copies change March: the second save is refused and writes none of it.
    void sameMonthRefused()
    {
        SharedFile f;
        Copy one(f.path), two(f.path);
        one.read();
        two.read();
        QVERIFY(one.tick(2, true, QStringLiteral("10,000")).stored);
        MemberForm form = two.typed({{kWorkPhone, QStringLiteral("02-444-4444")}});
        form.months[2].amount = QStringLiteral("20,000");
        const SaveOutcome o = two.save(form);
        QVERIFY(!o.saved());
        QVERIFY(o.messages.value(0).contains(QStringLiteral("홍길동 회원의 3월 회비를")));
        QCOMPARE(one.month(2), (QVariantList{1, 10000LL, 1}));
        QCOMPARE(one.text(kWorkPhone), QStringLiteral("02-111-1111"));
    }

    // A field only the other copy changed, and a month only this screen changed, in one save.
    void ownMonthWithOthersField()
    {
        SharedFile f;
        Copy one(f.path), two(f.path);
        one.read();
        two.read();
        QVERIFY(one.save(one.typed({{kTitle, QStringLiteral("회장")}})).saved());
        MemberForm form = two.loaded.form;
        form.months[4] = {QStringLiteral("5000"), QString(), true};
        QVERIFY(two.save(form).saved());
        QCOMPARE(one.text(kTitle), QStringLiteral("회장"));
        QCOMPARE(one.month(4), (QVariantList{1, 5000LL, 1}));
        // The posting names the member as the file holds it after the save.
        QCOMPARE(one.d->scalar(QStringLiteral("select 적요 from [Money]")).toString(),
                 QStringLiteral("5월분회비 25-1024(홍길동)"));
    }

    // The member was deleted by the other copy: nothing is written, the user is told.
    void deletedElsewhere()
    {
        SharedFile f;
        Copy one(f.path), two(f.path);
        two.read();
        one.d->execute(QStringLiteral("delete from [회원명부] where codeman = ?"), {kKey});
        one.d->execute(QStringLiteral("delete from [금액] where 회원번호 = ?"), {kKey});
        const SaveOutcome o = two.save(two.typed({{kWorkPhone, QStringLiteral("02-444-4444")}}));
        QVERIFY(!o.saved());
        QVERIFY(o.changedElsewhere);
        QCOMPARE(o.messages, QStringList{QStringLiteral("다른 사용자가 홍길동 회원을 삭제했습니다. 저장하지 않았습니다.")});
        QCOMPARE(one.d->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
        QCOMPARE(one.d->scalar(QStringLiteral("select count(*) from [금액]")).toInt(), 0);
        const dues::TickOutcome t = two.tick(2, true, QStringLiteral("10,000"));
        QVERIFY(!t.stored);
        QCOMPARE(t.refusal, o.messages.value(0));
        QCOMPARE(one.d->scalar(QStringLiteral("select count(*) from [금액]")).toInt(), 0);
    }

    // Copy 1 is another process: its save and its tick of March are both kept through copy 2's save, and copy 2's
    // tick of March is refused.
    void twoProcesses()
    {
        SharedFile f;
        Copy two(f.path);
        two.read();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy1"), f.path});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        const SaveOutcome o = two.save(two.typed({{kWorkPhone, QStringLiteral("02-444-4444")}}));
        QVERIFY2(o.saved(), qPrintable(o.messages.join('\n')));
        QCOMPARE(two.text(kTitle), QStringLiteral("회장"));
        QCOMPARE(two.text(kHomePhone), QStringLiteral("02-333-3333"));
        QCOMPARE(two.text(kWorkPhone), QStringLiteral("02-444-4444"));
        QCOMPARE(two.month(2), (QVariantList{1, 10000LL, 1}));
        QVERIFY(!two.tick(2, false, QStringLiteral("10,000")).stored);
        QCOMPARE(two.month(2), (QVariantList{1, 10000LL, 1}));
    }

    // A month's boxes compare by value: the amount box's focus rewrites "" as "0" and "10000" as "10,000".
    void monthBoxesCompareByValue_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("same");
        QTest::newRow("empty and 0") << "" << "0" << true;
        QTest::newRow("grouping") << "10,000" << "10000" << true;
        QTest::newRow("another amount") << "10,000" << "10001" << false;
        QTest::newRow("typed after empty") << "" << "10000" << false;
    }
    void monthBoxesCompareByValue()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, same);
        QCOMPARE(dues::sameMonthEntry({before, QString(), false}, {after, QString(), false}), same);
        MemberForm a, b;
        a.months[11].amount = before;
        b.months[11].amount = after;
        QCOMPARE(formChanged(a, b), !same);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--copy1")
        return copyOne(QString::fromLocal8Bit(argv[2]));
    TestSharedSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shared_save.moc"
