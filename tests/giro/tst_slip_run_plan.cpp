// The giro print button's plan: each way a run ends (refused with the box it focuses, nobody due, cancelled,
// printed with or without the question) with the texts the window shows, the members in selection order, the run's
// mode and the sheets it hands the preview; nothing in the member file changes.
#include "giro/slip_run_plan.h"

#include "common/rules.h"
#include "members/field_captions.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace giro;

// Both enums are used as column types in runs_data, so they pass through QVariant and need to be
// known as meta types. The macro has to stand outside any namespace and before the first use, with
// the full type name.
Q_DECLARE_METATYPE(giro::SlipRunOutcome)
Q_DECLARE_METATYPE(giro::BankFocus)

namespace {

const QString kNoNumber = QStringLiteral("지로용지의 지로번호를 입력 해주세요");
const QString kNoRows = QStringLiteral("인쇄할 항목을 1개이상 선택하셔야 합니다");
const QString kShortNumber = QStringLiteral("지로번호를 정확하게 입력해 주세요");
const QString kBadRate = QStringLiteral("연체료율이 잘못 되었습니다");
const QString kNoMonth = QStringLiteral("출력월을 선택해 주세요");
// This is only the first line of the refusal; the rows at fault follow it. runs() therefore
// compares it as a beginning, and the same goes for kTooLong.
const QString kLiveOnly = QStringLiteral("'현재월이후 지로 포함 출력'으로는 다음 항목을 인쇄할 수 없습니다. "
                                         "체크를 풀거나 항목을 삭제해 주세요.");
const QString kTooLong = QStringLiteral("다음 회원은 납부번호를 지로용지에 다 인쇄할 수 없습니다.");
const QString kQuestion = QStringLiteral("그래도 지로용지를 인쇄하시겠습니까?");

// The top position grows by 10 before it is used, so the rows stand at 20, 30 and so on, and no
// two share a place.
QList<GiroRow> rowsOf(const QStringList &contents)
{
    QList<GiroRow> rows;
    int top = 10;
    for (const QString &content : contents) {
        GiroRow r;
        r.top = QString::number(top += 10);
        r.left = QStringLiteral("20");
        r.content = content;
        r.size = QStringLiteral("10");
        rows << r;
    }
    return rows;
}

// Three members selected in the order 박민수, 이영희, 김철수: 이영희 has paid May, the other two owe it (김철수 June
// too); 정다은, not selected, owes May as well.
struct Members {
    // p must stay above d, since d is bound to the database that p.state holds once the member
    // file has been started.
    TempProgram p;
    db::Database &d;
    qint64 kim = 0, park = 0, lee = 0;
    QHash<qint64, QString> names;

    // Only the codes of the two members who owe May are parameters, because these are the codes
    // that end up in payment numbers and decide between a refusal, a question and a plain print.
    Members(const QString &kimCode, const QString &parkCode)
        : d((fixture::startWithMemberFile(p.state), *p.state.gdbMember))
    {
        // 김철수 is added first but selected last, so a plan that followed the file's order instead
        // of the selection's would fail.
        kim = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", kimCode}});
        park = fixture::addMember(d, {{"성명", "박민수"}, {"참고14", parkCode}});
        lee = fixture::addMember(d, {{"성명", "이영희"}, {"참고14", "L09"}});
        const qint64 jung = fixture::addMember(d, {{"성명", "정다은"}, {"참고14", "J07"}});
        names = {{kim, "김철수"}, {park, "박민수"}, {lee, "이영희"}, {jung, "정다은"}};
        fixture::addDues(d, kim, 2024, 4, 30000, 0, "");
        fixture::addDues(d, kim, 2024, 5, 30000, 0, "");
        fixture::addDues(d, park, 2024, 4, 20000, 0, "");
        fixture::addDues(d, lee, 2024, 4, 30000, 1, "2024.05.10");
        fixture::addDues(d, jung, 2024, 4, 30000, 0, "");
    }
    // 정다은 is left out although she owes May, so a plan that took everyone due in the file would
    // show her.
    QList<qint64> selection() const { return {park, lee, kim}; }
    QStringList namesOf(const QList<qint64> &keys) const
    {
        QStringList out;
        for (const qint64 k : keys)
            out << names.value(k);
        return out;
    }
    // One line of text for each dues row in rowid order, so that a snapshot taken before the run
    // and one taken after it show any row that was added, deleted or changed.
    QStringList dues()
    {
        QStringList out;
        d.forEach("select 회원번호 || ',' || 년도 || ',' || 월 || ',' || 금액 || ',' || 납입여부 from [금액] order by rowid",
                  {}, [&](const QVariantList &r) {
                      out << r[0].toString();
                      return true;
                  });
        return out;
    }
};

// A complete OCR run for May 2024 that passes the checks, so a test sets only what it varies. The
// month counts from zero, hence 4, while the QDate in the prepared values uses the calendar month
// 5 for the same May.
SlipRunValues values(const Rules &rules)
{
    SlipRunValues v;
    v.options.kind = GiroKind::Ocr;
    v.options.giroNumber = QStringLiteral("7654321");
    v.options.outputMonth = 4;
    v.options.paperKind = kSheet2;
    v.options.paperHeight = QStringLiteral("101.5");
    v.itemList = giroItems(members::defaultCaptions(), rules, QStringLiteral("hanbit"));
    v.rows = rowsOf({QStringLiteral("001 성명"), QStringLiteral("금액")});
    v.workYear = 2024;
    v.prepared = PreparedRunValues{2024, QStringLiteral("hanbit"), QStringLiteral("한빛동문회"), QDate(2024, 5, 1),
                                   QString(), 0};
    return v;
}

} // namespace

class TestSlipRunPlan : public QObject {
    Q_OBJECT
private slots:
    // A refusal made by the first checks comes with an empty member list, while one made after the
    // members were looked up still carries them. NobodyDue is an outcome of its own: it has a
    // message, but it is not a refusal and focuses no box.
    void runs_data()
    {
        QTest::addColumn<QString>("kind");           // MICR, OCR, 정액
        QTest::addColumn<QString>("giroNumber");
        QTest::addColumn<QString>("lateFee");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("kimCode");
        QTest::addColumn<QString>("parkCode");
        QTest::addColumn<SlipRunOutcome>("outcome");
        QTest::addColumn<QString>("message");        // the whole text, or its first line for the named ones
        QTest::addColumn<BankFocus>("focus");
        QTest::addColumn<QStringList>("members");    // the members due, in selection order
        QTest::addColumn<QString>("question");       // a line the question holds; empty: no question
        // -1 means the run is live and hands over no prepared slips at all, which runs() tells
        // apart from a prepared run by its sign.
        QTest::addColumn<int>("preparedSlips");      // slips worked out before the preview; -1: none

        const QStringList plain{"001 성명", "금액"};
        const QStringList due{"박민수", "김철수"};
        // Shortens the rows below. It returns a reference so that the values can be streamed
        // straight into the new row.
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        using O = SlipRunOutcome;
        using F = BankFocus;

        row("OCR without a giro number") << "OCR" << "" << "5" << 4 << false << plain << "K02" << "B03" << O::Refused
                                         << kNoNumber << F::GiroNumber << QStringList() << "" << -1;
        row("no rows") << "MICR" << "7654321" << "5" << 4 << false << QStringList() << "K02" << "B03" << O::Refused
                       << kNoRows << F::None << QStringList() << "" << -1;
        row("OCR number of six") << "OCR" << "765432" << "5" << 4 << false << plain << "K02" << "B03" << O::Refused
                                 << kShortNumber << F::GiroNumber << QStringList() << "" << -1;
        // The late fee is tested with MICR, but the giro number is a good one as well, so no
        // earlier check can be what refuses.
        row("late fee over 100") << "MICR" << "7654321" << "100.5" << 4 << false << plain << "K02" << "B03"
                                 << O::Refused << kBadRate << F::LateFee << QStringList() << "" << -1;
        row("no output month") << "MICR" << "7654321" << "5" << -1 << false << plain << "K02" << "B03" << O::Refused
                               << kNoMonth << F::Month << QStringList() << "" << -1;
        // 인물메모 can be printed on live slips only. The refusal comes before the members are looked
        // up, so the list is empty; the next row shows the same layout going through in live mode.
        row("live-only item, prepared") << "OCR" << "7654321" << "5" << 4 << true
                                        << QStringList{"001 성명", "인물메모"} << "K02" << "B03" << O::Refused
                                        << kLiveOnly << F::None << QStringList() << "" << -1;
        row("live-only item, live") << "OCR" << "7654321" << "5" << 4 << false << QStringList{"001 성명", "인물메모"}
                                    << "K02" << "B03" << O::Print << "" << F::None << due << "" << -1;
        // Month 2 is March, for which no member has a dues row, so nobody in the selection owes
        // anything and the run ends without a refusal.
        row("nobody due in March") << "OCR" << "7654321" << "5" << 2 << false << plain << "K02" << "B03"
                                   << O::NobodyDue << kNobodyDue << F::None << QStringList() << "" << -1;
        row("nobody due in March, prepared") << "OCR" << "7654321" << "5" << 2 << true << plain << "K02" << "B03"
                                             << O::NobodyDue << kNobodyDue << F::None << QStringList() << "" << -1;
        // The number is the code followed by year and month: 15 digits and 202405 make 21, one
        // more than the 20 that fit. This can only be found out once the slips are worked out, so
        // the members due are already in the plan when it refuses.
        row("code too long, prepared") << "OCR" << "7654321" << "5" << 4 << true << plain << "123456789012345"
                                       << "B03" << O::Refused << kTooLong << F::None << due << "" << -1;
        // Without a code both numbers consist of the year and month alone and are the same, so the
        // plan asks first. The outcome is still Print: the question is for the window to put to
        // the user.
        row("no 참고14, live") << "OCR" << "7654321" << "5" << 4 << false << plain << "" << "" << O::Print << ""
                              << F::None << due << "고유번호(참고14)가 없는 회원 2명" << -1;
        // Three slips for two members: 박민수 has May, 김철수 has May and June.
        row("no 참고14, prepared") << "OCR" << "7654321" << "5" << 4 << true << plain << "" << "" << O::Print << ""
                                  << F::None << due << "고유번호(참고14)가 없는 회원 2명" << 3;
        // The same missing codes raise no question here, because a MICR slip has no number that a
        // machine reads.
        row("no 참고14, MICR asks nothing") << "MICR" << "7654321" << "5" << 4 << false << plain << "" << ""
                                           << O::Print << "" << F::None << due << "" << -1;
        row("OCR, live") << "OCR" << "7654321" << "5" << 4 << false << plain << "K02" << "B03" << O::Print << ""
                         << F::None << due << "" << -1;
        row("OCR, prepared") << "OCR" << "7654321" << "5" << 4 << true << plain << "K02" << "B03" << O::Print << ""
                             << F::None << due << "" << 3;
        // 정액 slips do not depend on dues, so 이영희 gets one although she has paid May, and all three
        // selected members are listed.
        row("정액, live") << "정액" << "7654321" << "5" << 4 << false << plain << "K02" << "B03" << O::Print << ""
                        << F::None << QStringList{"박민수", "이영희", "김철수"} << "" << -1;
    }
    void runs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, giroNumber);
        QFETCH(QString, lateFee);
        QFETCH(int, month);
        QFETCH(bool, prepared);
        QFETCH(QStringList, rows);
        QFETCH(QString, kimCode);
        QFETCH(QString, parkCode);
        QFETCH(SlipRunOutcome, outcome);
        QFETCH(QString, message);
        QFETCH(BankFocus, focus);
        QFETCH(QStringList, members);
        QFETCH(QString, question);
        QFETCH(int, preparedSlips);

        // Each table row gets a new member file, so the snapshot taken next is compared with the
        // same file after the run.
        Members m(kimCode, parkCode);
        const QStringList duesBefore = m.dues();
        SlipRunValues v = values(m.p.state.rules);
        // Any text other than OCR and MICR ends up as 정액, so a misspelt kind in the table would
        // silently test the wrong one.
        v.options.kind = kind == "OCR" ? GiroKind::Ocr : kind == "MICR" ? GiroKind::Micr : GiroKind::Fixed;
        v.options.giroNumber = giroNumber;
        v.options.lateFeePercent = lateFee;
        v.options.outputMonth = month;
        v.options.preparedSlips = prepared;
        v.rows = rowsOf(rows);
        // The callback counts its calls and returns true, which lets the preparation go on;
        // cancelledPreparation shows what false does.
        int progressCalls = 0;
        const SlipRunPlan plan = planSlipRun(&m.d, m.selection(), v, m.p.state.rules, [&](int, int) {
            ++progressCalls;
            return true;
        });

        QCOMPARE(plan.outcome, outcome);
        QCOMPARE(plan.prepared, prepared);
        // The named refusals list their rows or members under the first line.
        if (message == kLiveOnly || message == kTooLong)
            QVERIFY2(plan.message.startsWith(message + QStringLiteral("\r\n")), qPrintable(plan.message));
        else
            QCOMPARE(plan.message, message);
        // Only a refused run has a refusal. The other endings speak through the outcome and the
        // message, so a caller must not take a missing refusal for permission to print.
        QCOMPARE(plan.refusal.has_value(), outcome == SlipRunOutcome::Refused);
        if (plan.refusal) {
            QCOMPARE(plan.refusal->message, plan.message);
            QCOMPARE(plan.refusal->focus, focus);
        }
        QCOMPARE(m.namesOf(plan.members), members);
        QCOMPARE(plan.question.has_value(), !question.isEmpty());
        if (plan.question) {
            QVERIFY2(plan.question->contains(question), qPrintable(*plan.question));
            QVERIFY(plan.question->endsWith(kQuestion));
            // 이영희 has paid and gets no slip in the rows that ask, so her name must not turn up
            // among the members with unclear numbers.
            QVERIFY(!plan.question->contains(QStringLiteral("이영희")));
        }
        // The progress is asked only while the prepared slips are worked out.
        QCOMPARE(progressCalls > 0, prepared && !plan.members.isEmpty());
        // The preview's setup is filled only when the run prints. It has to carry the same members
        // in the same order as the plan, along with the paper values from the options.
        if (outcome == SlipRunOutcome::Print) {
            QCOMPARE(plan.setup.slipKeys, plan.members);
            QCOMPARE(plan.setup.sheetKind, int(kSheet2));
            QCOMPARE(plan.setup.length, QStringLiteral("101.5"));
            QCOMPARE(plan.setup.ocr, kind == "OCR");
            QCOMPARE(plan.setup.preparedSlips, preparedSlips >= 0);
            // qMax turns the -1 of a live run into 0, the size of its empty list.
            QCOMPARE(int(plan.setup.prepared.slips.size()), qMax(preparedSlips, 0));
        } else {
            // A run that ends early must leave the setup empty, so that nothing could be previewed
            // from it by mistake.
            QCOMPARE(plan.setup.slipKeys, QList<qint64>());
            QVERIFY(!plan.setup.preparedSlips);
        }
        QCOMPARE(m.dues(), duesBefore);
    }

    // The prepared slips: each member's months from the output month on, in selection order.
    void preparedSlipsInSelectionOrder()
    {
        Members m(QStringLiteral("K02"), QStringLiteral("B03"));
        SlipRunValues v = values(m.p.state.rules);
        v.options.preparedSlips = true;
        const SlipRunPlan plan = planSlipRun(&m.d, m.selection(), v, m.p.state.rules);
        QCOMPARE(plan.outcome, SlipRunOutcome::Print);
        QStringList slips;
        for (const print::PreparedSlip &s : plan.setup.prepared.slips)
            slips << QStringLiteral("%1 %2 %3").arg(m.names.value(s.codeman), s.paymentNumber).arg(s.amount);
        // Each number is the code with the year and the calendar month in two digits: the stored
        // month 4 gives 202405 and 5 gives 202406. 이영희 has no slip since her only month is paid,
        // and 김철수's two months follow each other.
        QCOMPARE(slips, (QStringList{"박민수 B03202405 20000", "김철수 K02202405 30000", "김철수 K02202406 30000"}));
    }

    // Due by last year's arrears alone, a member gets a live slip but no prepared one: nobody is due.
    void preparedRunWithNoMonthLeft()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", "K02"}});
        // The only debt is for December 2023, month 11, which lies before the output month of May
        // 2024.
        fixture::addDues(d, owes, 2023, 11, 30000, 0, "");
        SlipRunValues v = values(p.state.rules);
        // The arrears item in the layout is what makes last year's debt count. Without it this
        // member would not be due in the live run either.
        v.rows = rowsOf({QStringLiteral("001 성명"), QStringLiteral("미수금액")});
        const SlipRunPlan live = planSlipRun(&d, {owes}, v, p.state.rules);
        QCOMPARE(live.outcome, SlipRunOutcome::Print);
        QCOMPARE(live.members, QList<qint64>{owes});
        v.options.preparedSlips = true;
        // Prepared slips cover the months from the output month on, and this member has no open
        // one there, so the same values that printed live now end with nobody due.
        const SlipRunPlan prepared = planSlipRun(&d, {owes}, v, p.state.rules);
        QCOMPARE(prepared.outcome, SlipRunOutcome::NobodyDue);
        QCOMPARE(prepared.message, kNobodyDue);
        // The member list still holds the member who was found due, though no slip could be made
        // for him. The outcome, and not the list, tells whether there is something to print.
        QCOMPARE(prepared.members, QList<qint64>{owes});
        QVERIFY(!prepared.setup.preparedSlips);
    }

    void cancelledPreparation()
    {
        Members m(QStringLiteral("K02"), QStringLiteral("B03"));
        SlipRunValues v = values(m.p.state.rules);
        v.options.preparedSlips = true;
        // The callback returns false as soon as one step is reported done, so the run stops
        // partway. Nothing worked out so far may reach the setup, and there is no message, since
        // the user knows that he cancelled.
        const SlipRunPlan plan =
            planSlipRun(&m.d, m.selection(), v, m.p.state.rules, [](int done, int) { return done < 1; });
        QCOMPARE(plan.outcome, SlipRunOutcome::Cancelled);
        QCOMPARE(plan.message, QString());
        QVERIFY(!plan.refusal);
        QVERIFY(!plan.question);
        QVERIFY(!plan.setup.preparedSlips);
        QCOMPARE(plan.setup.prepared.slips.size(), 0);
    }

    // The paid totals are read only for a layout that prints them, from the working year on.
    void paidTotalsForTotalItems()
    {
        Members m(QStringLiteral("K02"), QStringLiteral("B03"));
        // A payment for May of the year before the working year. It must stay out of the totals;
        // if it were read, the comparison at the end would show a second entry of 99000.
        fixture::addDues(m.d, m.lee, 2023, 4, 99000, 1, "2023.05.10");
        SlipRunValues v = values(m.p.state.rules);
        // The layout has no item that prints a total, so the map stays empty although paid rows
        // exist.
        QVERIFY(planSlipRun(&m.d, m.selection(), v, m.p.state.rules).paidTotals.isEmpty());
        v.rows = rowsOf({QStringLiteral("001 성명"), QStringLiteral("년누계액")});
        const SlipRunPlan plan = planSlipRun(&m.d, m.selection(), v, m.p.state.rules);
        QCOMPARE(plan.outcome, SlipRunOutcome::Print);
        // The 30000 is what 이영희 paid for May 2024. She is not due and gets no slip, so the totals
        // must not be limited to the members in the plan.
        QCOMPARE(plan.paidTotals, (PaidTotals{{{2024, 4}, 30000}}));
    }

    // Without a member file the checks still refuse first; a run that passes them fails with the message.
    void withoutAMemberFile()
    {
        TempProgram p;
        SlipRunValues v = values(p.state.rules);
        v.options.giroNumber.clear();
        // A null database is accepted as long as a check on the values refuses first, so these
        // checks must stay ahead of the first access to the file.
        QCOMPARE(planSlipRun(nullptr, {1, 2}, v, p.state.rules).message, kNoNumber);
        v.options.giroNumber = QStringLiteral("7654321");
        // With good values the plan needs the file and throws an AppError. QFAIL catches the case
        // in which nothing is thrown; without it the test would pass silently.
        try {
            planSlipRun(nullptr, {1, 2}, v, p.state.rules);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.description, QStringLiteral("열려 있는 회원 화일이 없습니다."));
        }
    }
};

// No GUI application is started, so the plan has to be made without widgets; it only returns the
// texts that a window shows.
QTEST_GUILESS_MAIN(TestSlipRunPlan)
#include "tst_slip_run_plan.moc"
