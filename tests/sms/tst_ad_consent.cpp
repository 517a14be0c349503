// The advertising-consent date in the members' 기타메모: only the members given, Null memos too, once per member
// and date, all in one transaction.
#include "platform/db/database.h"
#include "sms/ad_consent.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace smsconsent;

class TestAdConsent : public QObject {
    Q_OBJECT
private slots:
    // One call covers a filled memo, a Null memo and a member left out, so a wrong WHERE or a lost
    // Null would show in one of the three memos.
    void writesOnlyTheGivenMembersOnce()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &db = *p.state.gdbMember;
        const qint64 withMemo = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("가")},
                                                        {QStringLiteral("메모2"), QStringLiteral("회장")}});
        const qint64 nullMemo = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("나")},
                                                        {QStringLiteral("메모2"), QVariant()}});
        const qint64 other = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("다")},
                                                     {QStringLiteral("메모2"), QStringLiteral("")}});
        const QDate day(2026, 12, 27);
        const QString line = QStringLiteral(" 광고수신동의일 : 2026-12-27");
        QCOMPARE(consentLine(day), line);
        // Reads the row again at each call, so the checks see what the table holds and not a copy
        // taken earlier.
        auto memo = [&](qint64 key) {
            return db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {key});
        };

        // The list names one member twice and holds a key of 0. The result counts the memos
        // written, so 2: the repeat and the 0 add nothing.
        QCOMPARE(writeConsent(db, {withMemo, 0, nullMemo, withMemo}, day), 2);
        QCOMPARE(memo(withMemo).toString(), QStringLiteral("회장") + line);
        QCOMPARE(memo(nullMemo).toString(), line);
        // This member was not in the list, so its memo stays as it was added.
        QCOMPARE(memo(other).toString(), QString());
        // A second click on the same day writes nothing again; another day adds its own line.
        QCOMPARE(writeConsent(db, {withMemo, nullMemo}, day), 0);
        QCOMPARE(memo(withMemo).toString(), QStringLiteral("회장") + line);
        QCOMPARE(writeConsent(db, {nullMemo}, day.addDays(1)), 1);
        // The new day's line follows the old one with no separator of its own; the blank that
        // starts each line keeps them apart.
        QCOMPARE(memo(nullMemo).toString(), line + consentLine(day.addDays(1)));
    }

    void failureChangesNothing()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &db = *p.state.gdbMember;
        const qint64 a = fixture::addMember(db, {{QStringLiteral("메모2"), QStringLiteral("")}});
        const qint64 b = fixture::addMember(db, {{QStringLiteral("메모2"), QStringLiteral("")}});
        // The second member's row refuses the change: the first one's stays unwritten too.
        db.executeScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 회원명부 WHEN OLD.codeman = %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'locked'); END;").arg(b));
        // The trigger lets the update of a pass and aborts that of b, which surfaces as an
        // AppError. Were each row committed by itself, a would keep its new line.
        QVERIFY_THROWS_EXCEPTION(AppError, writeConsent(db, {a, b}, QDate(2026, 12, 27)));
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).toString(), QString());
        QCOMPARE(questionText(2), QStringLiteral("선택된 회원 2명에게 수신동의 일자를 <메모>란에 기록 하시겠습니까?"));
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestAdConsent)
#include "tst_ad_consent.moc"
