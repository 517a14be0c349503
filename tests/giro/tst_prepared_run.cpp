// The prepared giro run on a small member file: the run's values from the window's options and the rules table,
// the members of the slip list read with every column and their dues rows as the run counts them, the slips of
// the run with their member keys in slip-list order, progress and cancel, the references the print button checks,
// and the member file unchanged afterwards.
#include "giro/prepared_run.h"

#include "common/rules.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace giro;

namespace {

// The window's item list: 33 member fields, a few named items and the free-text entry last.
QStringList itemList()
{
    QStringList items;
    for (int i = 0; i < 33; ++i)
        items << QStringLiteral("필드%1").arg(i);
    items << "금액" << "납입후잔액" << "회차자동증가" << "미수포함금액" << "직접입력";
    return items;
}

const QStringList kLayout{"001 성명", "006 주소(자택)", "금액", "납입후잔액", "회차자동증가"};

// Working year 2024, output month November (index 10).
struct File {
    TempProgram p;
    db::Database &d;
    qint64 lifetime = 0, excluded = 0, homeless = 0, noPlace = 0, yearEnd = 0, paid = 0;

    File() : d((fixture::startWithMemberFile(p.state), *p.state.gdbMember))
    {
        lifetime = fixture::addMember(d, {{"성명", "김평생"}, {"납입유무", "2"}, {"배달장소", "0"},
                                          {"주소11", "회사A"}, {"주소21", "자택A"}, {"참고14", "A01"}});
        excluded = fixture::addMember(d, {{"성명", "이제외"}, {"입력일시", "1"}, {"배달장소", "0"},
                                          {"주소11", "회사B"}, {"참고14", "B02"}});
        homeless = fixture::addMember(d, {{"성명", "박자택"}, {"배달장소", "1"}, {"주소11", "회사C"},
                                          {"주소21", ""}, {"참고14", "C03"}});
        noPlace = fixture::addMember(d, {{"성명", ""}, {"회사명", "한빛상사"}, {"배달장소", ""},
                                         {"주소21", "자택D"}, {"참고14", "D04"}});
        yearEnd = fixture::addMember(d, {{"성명", "최연말"}, {"배달장소", "1"}, {"주소21", "자택E"},
                                         {"참고14", "E05"}});
        paid = fixture::addMember(d, {{"성명", "정납부"}, {"배달장소", "1"}, {"주소21", "자택F"},
                                      {"참고14", "F06"}});
        fixture::addDues(d, lifetime, 2024, 10, 10000, 0, "");
        fixture::addDues(d, excluded, 2024, 10, 10000, 0, "");
        fixture::addDues(d, homeless, 2024, 10, 20000, 0, "");
        fixture::addDues(d, noPlace, 2024, 10, 20000, 0, "");
        fixture::addDues(d, noPlace, 2024, 12, 99000, 0, "");   // 월 12: no month
        fixture::addDues(d, yearEnd, 2024, 10, 15000, 0, "");
        fixture::addDues(d, yearEnd, 2024, 11, 0, 0, "");       // a zero amount
        fixture::addDues(d, yearEnd, 2025, 0, 15000, 0, "");
        fixture::addDues(d, paid, 2024, 9, 30000, 1, "2024.10.05");
        fixture::addDues(d, paid, 2024, 10, 30000, 0, "");
        fixture::addDues(d, paid, 2024, 11, 30000, 0, "");
    }
    // The selection, in the order the user made it.
    QList<qint64> selection() const { return {paid, excluded, lifetime, yearEnd, homeless, noPlace}; }
    QList<QVariantList> table(const QString &name) const
    {
        QList<QVariantList> rows;
        d.forEach(QStringLiteral("select * from [%1] order by rowid").arg(name), {},
                  [&](const QVariantList &r) {
                      rows << r;
                      return true;
                  });
        return rows;
    }
};

GiroOptions options(GiroKind kind = GiroKind::Ocr)
{
    GiroOptions o;
    o.kind = kind;
    o.outputMonth = 10;
    o.comma = true;
    o.firstInstalment = QStringLiteral("1");
    return o;
}

PreparedRun runOf(const GiroOptions &o) { return preparedRun(o, PreparedRunValues{2024, "hanbit", "한빛동문회", {}, {}, 0}, Rules()); }

QList<qint64> due(File &f, GiroKind kind)
{
    return slipList(f.d, f.selection(), SlipRules{kind, {2024, 10}, false, false, false});
}

PreparedOutcome prepared(File &f, GiroKind kind, const PrepareProgress &progress = {})
{
    const std::optional<PreparedOutcome> out =
        prepareSlips(f.d, due(f, kind), kLayout, itemList(), runOf(options(kind)), progress);
    if (!out)
        qFatal("the run was cancelled");
    return *out;
}

QStringList describe(const print::PreparedSlips &slips)
{
    QStringList out;
    for (const print::PreparedSlip &s : slips.slips)
        out << QStringLiteral("%1 %2 %3|%4").arg(s.codeman).arg(s.paymentNumber).arg(s.amount).arg(s.texts.join(u'|'));
    return out;
}

QString line(qint64 key, const QString &number, qint64 amount, const QStringList &texts)
{
    return QStringLiteral("%1 %2 %3|%4").arg(key).arg(number).arg(amount).arg(texts.join(u'|'));
}

QString pad(const QString &text, int width) { return text.rightJustified(width); }

} // namespace

class TestPreparedRun : public QObject {
    Q_OBJECT
private slots:
    // The window's options and the rules table make the run's values.
    void runFromTheOptions_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<qint64>("instalment");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("dateFirst");
        QTest::addColumn<bool>("twoMonths");
        QTest::addColumn<QDate>("firstDue");
        QTest::newRow("plain") << "hanbit" << "한빛동문회" << "3" << qint64(3) << false << false << false << QDate();
        QTest::newRow("first number read by its lead") << "hanbit" << "한빛" << "12호" << qint64(12) << false << false
                                                       << false << QDate();
        QTest::newRow("first number without one") << "hanbit" << "한빛" << "abc" << qint64(0) << false << false
                                                  << false << QDate();
        QTest::newRow("first number out of range") << "hanbit" << "한빛" << "1e30" << qint64(0) << false << false
                                                   << false << QDate();
        QTest::newRow("flat arrears account") << "morvek7" << "한빛" << "1" << qint64(1) << true << false << false
                                              << QDate();
        QTest::newRow("date-first number") << "hanbit" << "Dovrane동문회" << "1" << qint64(1) << false << true
                                           << false << QDate();
        QTest::newRow("two months a year") << "dlox3157" << "한빛" << "1" << qint64(1) << false << false << true
                                           << QDate();
        QTest::newRow("a week later from the working date") << "hanbit" << "Quenlor회" << "1" << qint64(1) << false
                                                            << false << false << QDate(2024, 11, 8);
    }
    void runFromTheOptions()
    {
        QFETCH(QString, login);
        QFETCH(QString, organisation);
        QFETCH(QString, first);
        QFETCH(qint64, instalment);
        QFETCH(bool, flat);
        QFETCH(bool, dateFirst);
        QFETCH(bool, twoMonths);
        QFETCH(QDate, firstDue);
        GiroOptions o = options(GiroKind::Fixed);
        o.outputMonth = 3;
        o.lateFeePercent = QStringLiteral("2.5");
        o.overPercent = QStringLiteral("10");
        o.firstInstalment = first;
        o.online[5] = QStringLiteral("말일");
        o.online[4] = QStringLiteral("동문회비");
        o.online[6] = QStringLiteral("2024. 4. 1");
        o.giroNumber = QStringLiteral("61078");
        o.itemTexts[2] = QStringLiteral("세번째 항목");
        const PreparedRun r = preparedRun(
            o, PreparedRunValues{2023, login, organisation, QDate(2024, 11, 1), QStringLiteral(" 님"), 1}, Rules());
        QCOMPARE(r.workingYear, 2023);
        QCOMPARE(r.outputMonth, 3);
        QVERIFY(r.fixedAmount);
        QVERIFY(r.comma);
        QCOMPARE(r.rules.lateFee.units, qint64(25));
        QCOMPARE(r.rules.lateFee.scale, 1);
        QCOMPARE(r.rules.afterDue.units, qint64(10));
        QCOMPARE(r.rules.flatArrears, flat);
        QCOMPARE(r.firstInstalment, instalment);
        QCOMPARE(r.dueBox, QStringLiteral("말일"));
        QCOMPARE(r.dateFirstNumber, dateFirst);
        QCOMPARE(r.twoMonthsAYear, twoMonths);
        QCOMPARE(r.firstDueDate, firstDue);
        QCOMPARE(r.giroNumber, QStringLiteral("61078"));
        QCOMPARE(r.paymentNote, QStringLiteral("동문회비"));
        QCOMPARE(r.writtenDate, QStringLiteral("2024. 4. 1"));
        QCOMPARE(r.names.honorific, QStringLiteral(" 님"));
        QCOMPARE(r.names.titleIncl, 1);
        QCOMPARE(r.names.itemTexts[2], QStringLiteral("세번째 항목"));
        QCOMPARE(runOf(options(GiroKind::Ocr)).fixedAmount, false);
    }

    // Every column by position and by name, the dues rows as the run counts them, in the keys' order.
    void membersReadWithEveryColumn()
    {
        File f;
        const qint64 gone = 999999;
        const QList<PreparedInput> read =
            readPreparedMembers(f.d, {f.noPlace, gone, f.paid, f.yearEnd}, false);
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0].member.codeman, f.noPlace);
        QCOMPARE(read[1].member.codeman, f.paid);
        QCOMPARE(read[2].member.codeman, f.yearEnd);
        const PreparedMember &m = read[0].member;
        QCOMPARE(m.fields.size(), 53);
        QCOMPARE(m.fields[9].toString(), QStringLiteral("한빛상사"));
        QCOMPARE(m.fields[6].toString(), QStringLiteral("자택D"));
        QCOMPARE(m.fields[33].toString(), QStringLiteral("D04"));
        QCOMPARE(m.fields[52].toLongLong(), f.noPlace);
        QCOMPARE(m.named.size(), 53);
        QCOMPARE(m.named.value("참고14").toString(), QStringLiteral("D04"));
        QCOMPARE(m.named.value("배달장소").toString(), QString());
        // The 월 12 row is handed on; the sums leave it out themselves.
        QCOMPARE(read[0].rows.size(), 2);
        QCOMPARE(read[0].rows[1].month, 12);
        QCOMPARE(read[1].rows.size(), 3);
        QCOMPARE(read[1].rows[0].date, QStringLiteral("2024.10.05"));
        QCOMPARE(read[1].rows[0].paid, std::optional<int>(1));
        // The zero amount counts as absent but in the "정액" kind.
        QCOMPARE(read[2].rows.size(), 2);
        QCOMPARE(readPreparedMembers(f.d, {f.yearEnd}, true).value(0).rows.size(), 3);
    }

    // The slips of the slip list: members in its order, each member's months in order, with their member key;
    // excluded members get none, the address rule and the zero amount hold, the 월 12 row is no month (but is owed).
    void slipsOfTheRun()
    {
        File f;
        const QList<QVariantList> members = f.table("회원명부");
        const QList<QVariantList> dues = f.table("금액");
        const QList<qint64> selection = f.selection();
        QCOMPARE(due(f, GiroKind::Ocr), (QList<qint64>{f.paid, f.lifetime, f.yearEnd, f.homeless, f.noPlace}));
        const PreparedOutcome out = prepared(f, GiroKind::Ocr);
        const QStringList expected{
            line(f.paid, "F06202411", 30000, {"정납부", "자택F", pad("30,000", 10), pad("30,000", 15), "1"}),
            line(f.paid, "F06202412", 30000, {"정납부", "자택F", pad("30,000", 10), pad("0", 15), "2"}),
            line(f.lifetime, "A01202411", 10000, {"김평생", "회사A", pad("10,000", 10), pad("0", 15), "1"}),
            line(f.yearEnd, "E05202411", 15000, {"최연말", "자택E", pad("15,000", 10), pad("15,000", 15), "1"}),
            line(f.yearEnd, "E05202501", 15000, {"최연말", "자택E", pad("15,000", 10), pad("0", 15), "2"}),
            line(f.homeless, "C03202411", 20000, {"박자택", "", pad("20,000", 10), pad("0", 15), "1"}),
            // The 월 12 row's 99,000 is no month, but it stays in the open total.
            line(f.noPlace, "D04202411", 20000, {"", "", pad("20,000", 10), pad("99,000", 15), "1"}),
        };
        QCOMPARE(describe(out.slips), expected);
        QCOMPARE(out.slips.slips[4].year, 2025);
        QCOMPARE(out.slips.slips[4].month, 0);
        // One reference a member, for the print button's check.
        QCOMPARE(out.references.size(), 5);
        QCOMPARE(out.references[0].name, QStringLiteral("정납부"));
        QCOMPARE(out.references[0].code, QStringLiteral("F06"));
        QCOMPARE(out.references[4].name, QStringLiteral("한빛상사"));
        // Nothing in the member file changed, and the selection is the user's.
        QCOMPARE(f.table("회원명부"), members);
        QCOMPARE(f.table("금액"), dues);
        QCOMPARE(f.selection(), selection);
    }

    // "정액": lifetime and excluded members get no slip, every dues row found is a slip, the zero amount too.
    void fixedAmountKeepsEveryRow()
    {
        File f;
        const QList<QVariantList> dues = f.table("금액");
        QCOMPARE(due(f, GiroKind::Fixed), (QList<qint64>{f.paid, f.yearEnd, f.homeless, f.noPlace}));
        const PreparedOutcome out = prepared(f, GiroKind::Fixed);
        QStringList numbers;
        for (const print::PreparedSlip &s : out.slips.slips)
            numbers << s.paymentNumber;
        QCOMPARE(numbers, (QStringList{"F06202411", "F06202412", "E05202411", "E05202412", "E05202501",
                                       "C03202411", "D04202411"}));
        QCOMPARE(out.slips.slips[3].texts[4], QStringLiteral("2"));
        QCOMPARE(out.slips.slips[4].texts[4], QStringLiteral("3"));
        QCOMPARE(f.table("금액"), dues);
    }

    // Progress after every member; answering "cancel" ends the run with nothing.
    void progressAndCancel()
    {
        File f;
        QList<QPair<int, int>> seen;
        prepared(f, GiroKind::Ocr, [&](int done, int total) {
            seen << qMakePair(done, total);
            return true;
        });
        QCOMPARE(seen, (QList<QPair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

        seen.clear();
        const auto cancelled = prepareSlips(f.d, due(f, GiroKind::Ocr), kLayout, itemList(),
                                            runOf(options()), [&](int done, int total) {
                                                seen << qMakePair(done, total);
                                                return done < 2;
                                            });
        QVERIFY(!cancelled);
        QCOMPARE(seen.size(), 3);
        // Keys no longer in the file count as done.
        seen.clear();
        QVERIFY(prepareSlips(f.d, {999998, f.paid, 999999}, kLayout, itemList(), runOf(options()),
                             [&](int done, int total) {
                                 seen << qMakePair(done, total);
                                 return true;
                             }));
        QCOMPARE(seen, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {3, 3}}));
    }

    // More members than one statement reads: every one, in the keys' order, on the slip list, in the live
    // references and in the prepared slips.
    void manyMembersInOrder()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        QList<qint64> keys;
        {
            db::Transaction t(d);
            for (int i = 0; i < 300; ++i) {
                const qint64 key = fixture::addMember(d, {{"참고14", QStringLiteral("M%1").arg(i)}});
                fixture::addDues(d, key, 2024, 10, 1000 + i, 0, "");
                keys.prepend(key);
            }
            t.commit();
        }
        QCOMPARE(slipList(d, keys, SlipRules{GiroKind::Ocr, {2024, 10}, false, false, false}), keys);
        const QList<SlipReference> live = readSlipReferences(d, keys, {"금액"}, {2024, 10}, AmountRules{});
        const auto out = prepareSlips(d, keys, {"금액"}, itemList(), runOf(options()));
        QVERIFY(out);
        QCOMPARE(out->slips.count(), 300);
        QCOMPARE(live.size(), 300);
        for (int i = 0; i < 300; ++i) {
            QCOMPARE(out->slips.slips[i].codeman, keys[i]);
            QCOMPARE(out->slips.slips[i].amount, qint64(1000 + 299 - i));
            QCOMPARE(live[i].code, QStringLiteral("M%1").arg(299 - i));
            QCOMPARE(live[i].amount, qint64(1000 + 299 - i));
        }
    }

    // The references of a member's slips: its widest payment number and its largest amount, which the print
    // button's refusal names when they do not fit the OCR line.
    void referencesThatDoNotFitAreRefused()
    {
        File f;
        const qint64 wide = fixture::addMember(f.d, {{"성명", "한긴번호"}, {"참고14", "123456789012345"}});
        const qint64 rich = fixture::addMember(f.d, {{"성명", "한큰금액"}, {"참고14", "G07"}});
        fixture::addDues(f.d, wide, 2024, 10, 1000, 0, "");
        fixture::addDues(f.d, rich, 2024, 10, 100, 0, "");
        fixture::addDues(f.d, rich, 2024, 11, 12345678901, 0, "");
        const auto out = prepareSlips(f.d, {f.paid, wide, rich}, {"금액"}, itemList(), runOf(options()));
        QVERIFY(out);
        QCOMPARE(out->references.size(), 3);
        QCOMPARE(out->references[1].paymentNumber, QStringLiteral("123456789012345202411"));
        QCOMPARE(out->references[2].amount, qint64(12345678901));
        SlipRunInputs in;
        in.kind = GiroKind::Ocr;
        in.prepared = true;
        const auto refusal = referenceRefusal(in, out->references);
        QVERIFY(refusal);
        const QStringList lines = refusal->message.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith(QStringLiteral("한긴번호")));
        QVERIFY(lines[1].contains(QStringLiteral("납부번호가 20자리를 넘습니다")));
        QVERIFY(lines[2].startsWith(QStringLiteral("한큰금액")));
        QVERIFY(lines[2].contains(QStringLiteral("금액이 10자리를 넘습니다")));
        in.kind = GiroKind::Micr;
        QVERIFY(!referenceRefusal(in, out->references));
    }
};

QTEST_MAIN(TestPreparedRun)
#include "tst_prepared_run.moc"
