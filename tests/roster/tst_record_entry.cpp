// New-member entry as values: what the new-member step does to the boxes for each screen state, its refusal
// after a search by payment date, the copy's name and when the copy runs, and the controls entry switches off.
#include "roster/record_entry.h"

#include <QtTest>

using namespace roster;

// planNewMember takes the screen state as a plain value and returns a plan of what to change, so
// these tests need no window. An unset box in the plan means that the box is left as it is.
class TestRecordEntry : public QObject {
    Q_OBJECT
private slots:
    void newMemberStep_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("lastGroup");
        QTest::addColumn<bool>("field0IsDate");
        QTest::addColumn<bool>("autoNumber");
        QTest::addColumn<QString>("box19");   // "-" untouched
        QTest::addColumn<QString>("box0");    // "-" untouched
        QTest::addColumn<int>("focus");

        const int unchanged = int(EntryFocus::Unchanged), name = int(EntryFocus::Name), code = int(EntryFocus::Code);
        QTest::newRow("clear, nothing saved yet") << true << "" << false << true << "-" << "-" << unchanged;
        QTest::newRow("clear, last 기수 offered") << true << "25" << false << false << "25" << "-" << unchanged;
        // The date goes into box 0 as ISO text. With automatic numbers the cursor can go straight
        // to the name; without them the next row sends it to the code.
        QTest::newRow("clear, date field 0, numbers on")
            << true << "25" << true << true << "25" << "2026-03-04" << name;
        QTest::newRow("clear, date field 0, numbers off") << true << "" << true << false << "-" << "2026-03-04" << code;
        // Nothing is filled in when the shown member is kept, even though a last group and a date
        // field are given. The name is emptied instead, which the emptyName check covers.
        QTest::newRow("keep the shown member") << false << "25" << true << true << "-" << "-" << name;
    }
    void newMemberStep()
    {
        QFETCH(bool, clear);
        QFETCH(QString, lastGroup);
        QFETCH(bool, field0IsDate);
        QFETCH(bool, autoNumber);
        QFETCH(QString, box19);
        QFETCH(QString, box0);
        QFETCH(int, focus);
        NewMemberInput in;
        in.clearScreen = clear;
        in.lastGroup = lastGroup;
        in.field0IsDate = field0IsDate;
        in.workingDate = QDate(2026, 3, 4);
        in.autoNumber = autoNumber;
        const NewMemberPlan plan = planNewMember(in);
        QVERIFY(plan.refusal.isEmpty());
        QCOMPARE(plan.clearScreen, clear);
        QCOMPARE(plan.emptyName, !clear);
        // value_or turns an unset box into the mark used in the data rows.
        QCOMPARE(plan.box19.value_or("-"), box19);
        QCOMPARE(plan.box0.value_or("-"), box0);
        QCOMPARE(plan.proposeCode, autoNumber);
        QCOMPARE(int(plan.focus), focus);
    }

    void refusedAfterASearchByPaymentDate()
    {
        NewMemberInput in;
        in.dateSearchMark = QStringLiteral("날짜로검색");
        // Automatic numbering is on, so proposeCode staying false shows that the refusal overrides
        // it.
        in.autoNumber = true;
        const NewMemberPlan plan = planNewMember(in);
        QCOMPARE(plan.refusal, QStringLiteral("날짜로 검색후에는 새로고침을 누른후 입력가능합니다"));
        QVERIFY(!plan.clearScreen && !plan.emptyName && !plan.proposeCode && !plan.box0 && !plan.box19);
    }

    void copy()
    {
        QCOMPARE(copyName(QStringLiteral("홍길동")), QStringLiteral("_사본_홍길동"));
        QVERIFY(copyAllowed(1, EntryMode::Browsing));
        // Copying needs both conditions: zero fails while browsing, and three fails during entry.
        QVERIFY(!copyAllowed(0, EntryMode::Browsing));
        QVERIFY(!copyAllowed(3, EntryMode::NewMember));
    }

    void lockedControls()
    {
        const QStringList &c = entryLockedControls();
        // Adding or removing a locked control means changing this number too.
        QCOMPARE(c.size(), 20);
        QCOMPARE(c.first(), QStringLiteral("xCmdDelete"));
        QVERIFY(c.contains("DBGrid1") && c.contains("FrameFind") && c.contains("mnuWrite"));
        // Saving must stay possible during entry, so its button may not be in the list that
        // lockedControlsEnabled switches off.
        QVERIFY(!c.contains("mnuHelp") && !c.contains("xCmdSave") && !c.contains("xCmdAddNew"));
        QVERIFY(lockedControlsEnabled(EntryMode::Browsing));
        QVERIFY(!lockedControlsEnabled(EntryMode::NewMember));
    }
};

QTEST_GUILESS_MAIN(TestRecordEntry)
#include "tst_record_entry.moc"
