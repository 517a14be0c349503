// This year's birthdays: the solar and lunar rules, the dates that are skipped, and the run over the main list.
#include "addresses/birthdays.h"
#include "batch_fixture.h"

#include <QtTest>

using namespace data::member;

// The first test feeds single dates to thisYearBirthday. The others run mnuSang over a small
// member file and then read the fields back, checking the counts it reports as well as the stored
// values.
class TestBirthdays : public QObject {
    Q_OBJECT
private slots:
    void thisYear_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");   // "" when skipped
        QTest::newRow("solar") << "1990-05-10" << "0" << 2025 << "2025-05-10";
        QTest::newRow("solar, empty flag") << "1990-05-10" << "" << 2025 << "2025-05-10";
        // A day missing from the target year moves back to the last of February, so the birthday
        // is not skipped as 31 April is below.
        QTest::newRow("29 February, common year") << "1988-02-29" << "0" << 2025 << "2025-02-28";
        QTest::newRow("29 February, leap year") << "1988-02-29" << "0" << 2024 << "2024-02-29";
        QTest::newRow("lunar new year") << "1970-01-01" << "1" << 2025 << "2025-01-29";
        // The year given is the lunar year. The 15th of the 12th month of lunar 2025 falls on 2
        // February 2026, so the result may lie in the next solar year.
        QTest::newRow("lunar 12th month into next year") << "1970-12-15" << "1" << 2025 << "2026-02-02";
        QTest::newRow("lunar, blanks around") << " 1970-01-01 " << "1" << 2025 << "2025-01-29";
        QTest::newRow("lunar month 00") << "1970-00-15" << "1" << 2025 << "";
        QTest::newRow("lunar month 13") << "1970-13-15" << "1" << 2025 << "";
        // Lunar dates need a conversion table, and a year outside it gives no birthday rather than
        // a guess.
        QTest::newRow("lunar year past the table") << "1970-01-01" << "1" << 2051 << "";
        QTest::newRow("solar month 13") << "1990-13-10" << "0" << 2025 << "";
        QTest::newRow("solar 31 April") << "1990-04-31" << "0" << 2025 << "";
        QTest::newRow("seven digits") << "1990-5-10" << "0" << 2025 << "";
        QTest::newRow("words") << "구십년 오월" << "0" << 2025 << "";
        QTest::newRow("empty") << "" << "1" << 2025 << "";
    }
    void thisYear()
    {
        QFETCH(QString, birthday);
        QFETCH(QString, flag);
        QFETCH(int, year);
        QFETCH(QString, expected);
        const std::optional<QString> got = addresses::thisYearBirthday(birthday, flag, year);
        // A skipped date comes back as an empty optional, and value_or turns it into the empty
        // text that the table uses for it.
        QCOMPARE(got.value_or(QString()), expected);
    }

    void runOverList()
    {
        batchfixture::MemberFile f;
        f.add(1, {{Birthday, "1990-05-10"}, {BirthdayThisYear, "2024-05-10"}});
        f.add(2, {{Birthday, "1970-01-01"}, {Calendar, "1"}});
        f.add(3, {{Birthday, "1970-00-01"}, {Calendar, "1"}, {BirthdayThisYear, "옛값"}});
        f.add(4, {{Birthday, "1990-05-10"}});   // not listed
        f.add(5, {{Birthday, "1990-07-01"}, {BirthdayThisYear, "2025-07-01"}});
        // Member 2 starts with Null and not an empty text, so the run has to cope with both as the
        // old value.
        f.setNull(2, BirthdayThisYear);
        f.setNull(5, HanjaName);
        // Member 3, whose month is 00, comes first in the list, which shows that a skipped date
        // does not stop the run for those after it.
        const addresses::BatchOutcome out = addresses::mnuSang(f.state, {3, 2, 1, 5}, 2025);
        QVERIFY(out.ok);
        QVERIFY(!f.state.gbBusy);
        // Members 2 and 1 are changed and member 3 is left. Member 5 already holds 2025-07-01 and
        // counts as neither.
        QCOMPARE(out.changed, 2);
        QCOMPARE(out.left, 1);
        QVERIFY(out.message.contains(QStringLiteral("2명")));
        QCOMPARE(f.text(1, BirthdayThisYear), QStringLiteral("2025-05-10"));
        QCOMPARE(f.text(2, BirthdayThisYear), QStringLiteral("2025-01-29"));
        // A date that can't be worked out leaves the old value standing instead of clearing it.
        QCOMPARE(f.text(3, BirthdayThisYear), QStringLiteral("옛값"));
        QCOMPARE(f.text(4, BirthdayThisYear), QString());
        QVERIFY(f.value(5, HanjaName).isNull());   // other Null fields are left alone
    }

    void failedWriteChangesNothing()
    {
        batchfixture::MemberFile f;
        f.add(1, {{Birthday, "1990-05-10"}});
        f.add(2, {{Birthday, "1990-06-10"}});
        // Member 1 comes before the refused member in the list, so the empty field checked at the
        // end shows that its new birthday was not kept either.
        f.refuseWritesTo(2);
        const addresses::BatchOutcome out = addresses::mnuSang(f.state, {1, 2}, 2025);
        QVERIFY(!out.ok);
        // The busy flag has to be cleared on the failing path too.
        QVERIFY(!f.state.gbBusy);
        QCOMPARE(f.text(1, BirthdayThisYear), QString());
    }
};

QTEST_GUILESS_MAIN(TestBirthdays)
#include "tst_birthdays.moc"
