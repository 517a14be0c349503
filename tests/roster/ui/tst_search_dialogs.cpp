// The number-range, date-range and print-place dialogs offscreen: their files on first use and after OK, the
// refused number order keeping the dialog open, cancel and a closed window, the exchanged dates, and the scope
// acting on the member slots only for a member search.
#include "roster/ui/search_dialogs.h"

#include "support/screen_program.h"

#include "common/app_state.h"
#include "members/member_filter.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace members;

namespace {

// Puts one name condition into the member slots, so conditionCount is 1. A later count of 0 then
// shows that a dialog set the search aside.
void filterOn(AppState &s)
{
    addCondition(s, wordCondition(QStringLiteral("성명"), FindMode::Contains, QStringLiteral("김")));
}

} // namespace

// Each slot starts from its own ScreenProgram, but the blocks inside a slot share its state and
// files. A block often expects what the block before it left, so their order matters.
class TestSearchDialogs : public QObject {
    Q_OBJECT
private slots:
    void numberRange()
    {
        ScreenProgram g;
        AppState &s = g.p.state;
        {
            frmFindNo8 d(s);
            // Checked before show(), so constructing the dialog is enough to write the defaults.
            QCOMPARE(g.lines("no8.brv"), (QStringList{"0", "1000"}));
            QCOMPARE(d.txtFirstNal->text(), QStringLiteral("0"));
            QCOMPARE(d.txtLastNal->text(), QStringLiteral("1000"));
            QVERIFY(d.optScope[0]->isChecked());
            // No condition is set yet, so there is no search result to limit the range to.
            QVERIFY(!d.optScope[1]->isEnabled());
            QCOMPARE(d.txtFirstNal->maxLength(), 8);
            d.show();
            // As numbers 50 is above 7, but as text "50" sorts before "7". The refusal below
            // therefore also proves that the order is compared by number.
            d.txtFirstNal->setText(QStringLiteral("50"));
            d.txtLastNal->setText(QStringLiteral("7"));
            d.Command1[0]->click();
            QCOMPARE(g.answers.prompts.last(), QStringLiteral("시작번호가 끝번호보다 높을 수 수 없습니다"));
            QVERIFY(d.isVisible());
            // A refused OK leaves no trace: the answer, gsRet and the file stay as they were, and
            // the same dialog can be corrected and confirmed again.
            QVERIFY(!d.answer().accepted);
            QVERIFY(s.gsRet.isEmpty());
            QCOMPARE(g.lines("no8.brv"), (QStringList{"0", "1000"}));
            // An empty first number is a range, not a cancel.
            d.txtFirstNal->clear();
            d.Command1[0]->click();
            QVERIFY(!d.isVisible());
            // The from text is empty here, just as gsRet is after a cancel, so accepted is what
            // tells the two apart.
            QVERIFY(d.answer().accepted);
            QCOMPARE(d.answer().from, QString());
            QCOMPARE(d.answer().to, QStringLiteral("7"));
            QCOMPARE(s.gsRet2, QStringLiteral("7"));
            QCOMPARE(g.lines("no8.brv"), (QStringList{"", "7"}));
        }
        // Under a filter: "현재 검색된 자료" is offered; cancel leaves the slots, "전체 자료" sets them aside.
        filterOn(s);
        {
            frmFindNo8 d(s);
            QVERIFY(d.optScope[1]->isEnabled());
            // Read back from the file that the first dialog's OK wrote.
            QCOMPARE(d.txtLastNal->text(), QStringLiteral("7"));
            d.show();
            d.Command1[1]->click();
            QVERIFY(!d.answer().accepted);
            // gsRet2 still held "7" from the first dialog, so an empty value shows it was cleared.
            QVERIFY(s.gsRet.isEmpty() && s.gsRet2.isEmpty());
            QCOMPARE(conditionCount(s), 1);
        }
        {
            frmFindNo8 d(s);
            d.show();
            d.optScope[1]->setChecked(true);
            d.Command1[0]->click();
            QVERIFY(d.answer().accepted && !d.answer().setAside);
            QCOMPARE(conditionCount(s), 1);
        }
        {
            frmFindNo8 d(s);
            d.show();
            // The scope is left at its default, the whole data. This block comes last because it
            // empties the slots that the blocks above rely on.
            d.Command1[0]->click();
            QVERIFY(d.answer().setAside);
            QCOMPARE(conditionCount(s), 0);
            QVERIFY(!s.gsWhereSave[0].isEmpty());
        }
    }

    void dateRange()
    {
        ScreenProgram g;
        AppState &s = g.p.state;
        const QDate today = QDate::currentDate();
        {
            frmFindDate d(s, true);
            // Each date takes three lines: year, month and day, the last two padded to two digits.
            QCOMPARE(g.lines("Date.brv"),
                     (QStringList{today.toString("yyyy"), today.toString("MM"), today.toString("dd"),
                                  today.toString("yyyy"), today.toString("MM"), today.toString("dd")}));
            QCOMPARE(d.DTPicker1->date(), today);
            QCOMPARE(d.DTPicker2->date(), today);
            QCOMPARE(d.DTPicker1->displayFormat(), QStringLiteral("yyyy.MM.dd"));
            QVERIFY(d.DTPicker1->calendarPopup());
            QVERIFY(!d.optScope[1]->isEnabled());
            d.show();
            // The first date is the later one. Unlike the number range this is not refused: the
            // dates are exchanged, so gsRet gets March, gsRet2 gets May, and the file keeps that
            // order.
            d.DTPicker1->setDate(QDate(2025, 5, 1));
            d.DTPicker2->setDate(QDate(2025, 3, 1));
            d.Command1[0]->click();
            QVERIFY(!d.isVisible());
            QCOMPARE(s.gsRet, QStringLiteral("2025-03-01"));
            QCOMPARE(s.gsRet2, QStringLiteral("2025-05-01"));
            QVERIFY(d.answer().accepted);
            QCOMPARE(g.lines("Date.brv"), (QStringList{"2025", "03", "01", "2025", "05", "01"}));
        }
        {
            frmFindDate d(s, true);
            QCOMPARE(d.DTPicker1->date(), QDate(2025, 3, 1));
            QCOMPARE(d.DTPicker2->date(), QDate(2025, 5, 1));
            d.show();
            d.Command1[1]->click();
            // The cancel button leaves "-1" in gsRet, while closing the window, in the next block,
            // leaves it empty. In both cases accepted is false.
            QCOMPARE(s.gsRet, QStringLiteral("-1"));
            QCOMPARE(s.gsRet2, QString());
            QVERIFY(!d.answer().accepted);
        }
        {
            frmFindDate d(s, true);
            d.show();
            d.close();
            QVERIFY(s.gsRet.isEmpty() && s.gsRet2.isEmpty());
            QVERIFY(!d.answer().accepted);
        }
        // The cash book's period: no scope, and the member slots stay whatever is chosen.
        filterOn(s);
        {
            frmFindDate d(s, false);
            d.show();
            // Asked after show(), since a child of a hidden window is never visible and the check
            // would prove nothing.
            QVERIFY(!d.optScope[0]->isVisible());
            QVERIFY(!d.optScope[1]->isVisible());
            d.Command1[0]->click();
            QVERIFY(d.answer().accepted && !d.answer().setAside);
            QCOMPARE(conditionCount(s), 1);
        }
        {
            // The same click as in the block above, now with the scope offered: its default sets
            // the condition aside.
            frmFindDate d(s, true);
            d.show();
            QVERIFY(d.optScope[1]->isEnabled());
            d.Command1[0]->click();
            QVERIFY(d.answer().setAside);
            QCOMPARE(conditionCount(s), 0);
        }
    }

    void printPlace()
    {
        ScreenProgram g;
        AppState &s = g.p.state;
        filterOn(s);
        {
            frmFindPos d(s);
            QVERIFY(d.optScope[0]->isChecked() && d.optScope[1]->isEnabled());
            QVERIFY(d.OptNap[0]->isChecked());
            d.show();
            // Closing the window here gives "-1" in both strings, unlike the date dialog, where it
            // leaves them empty.
            d.close();
            QCOMPARE(s.gsRet, QStringLiteral("-1"));
            QCOMPARE(s.gsFindWord, QStringLiteral("-1"));
            QVERIFY(!d.accepted());
        }
        {
            frmFindPos d(s);
            d.show();
            d.Command1[1]->click();
            QVERIFY(!d.accepted());
            QCOMPARE(conditionCount(s), 1);
        }
        {
            frmFindPos d(s);
            d.show();
            d.optScope[1]->setChecked(true);
            // The second option is the home address, passed on as "1" in gsRet. gsFindWord held
            // "-1" after the close above, so its empty value shows that OK resets it.
            d.OptNap[1]->setChecked(true);
            d.Command1[0]->click();
            QVERIFY(d.accepted() && d.home() && !d.setAside());
            QCOMPARE(s.gsRet, QStringLiteral("1"));
            QCOMPARE(s.gsFindWord, QString());
            QCOMPARE(conditionCount(s), 1);
        }
        {
            frmFindPos d(s);
            d.show();
            // With nothing chosen, the defaults apply: the first place, "0" in gsRet, and the
            // whole data, which empties the slots.
            d.Command1[0]->click();
            QVERIFY(d.accepted() && !d.home() && d.setAside());
            QCOMPARE(s.gsRet, QStringLiteral("0"));
            QCOMPARE(conditionCount(s), 0);
        }
    }
};

// The dialogs are widgets, so the generated main has to set up an application object before the
// slots run.
QTEST_MAIN(TestSearchDialogs)
#include "tst_search_dialogs.moc"
