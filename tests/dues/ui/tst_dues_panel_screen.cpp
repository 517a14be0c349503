// The dues panel on the main screen: the work year kept as four digits in the year picker's tag, the months of a
// newly picked year shown once the screen is activated, a tick from the screen naming the member as the screen
// shows it, 찾기 running the payment-date search and then going to the Excel button, and the certificate button's
// first click showing the period frame.
#include "dues/ui/dues_panel.h"

#include "platform/db/database.h"
#include "members/member_fixture.h"
#include "members/member_list.h"
#include "support/screen_program.h"
#include "roster/ui/record_view.h"
#include "screen/ui/loaded_top.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/search_dialogs.h"
#include "screen/ui/shown_top.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Member 1001 gets an unpaid 2024 row of 7000 and a paid 2025 row of 9000; 1002 has no dues at
// all. 월 counts from zero: the row stored under 2 is shown by xCheckNap[2] and posted as 3월. The
// texts given under 19 and 33 come back in that posting as 30-77.
void twoMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("가회원")}, {19, QStringLiteral("30")}, {33, QStringLiteral("77")}});
    rosterfixture::addMember(*d, 1002, {{1, QStringLiteral("나회원")}});
    const QString ins = QStringLiteral("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) values (?, ?, ?, ?, ?, ?)");
    d->execute(ins, {1001, 2024, 2, 0, 7000, ""});
    d->execute(ins, {1001, 2025, 5, 1, 9000, "2025-06-01"});
}

} // namespace

class TestDuesPanelScreen : public QObject {
    Q_OBJECT
private slots:
    void workYearTagAndTicksOnTheScreen()
    {
        ScreenProgram g;
        twoMembers(g.p);
        // The working date is fixed because a tick stamps it as the payment date. The picker's
        // first year follows the system clock instead, which is why thisYear below is taken from
        // currentDate() and not from this date.
        g.p.state.workingDateSource = [] { return QDate(2024, 3, 9); };
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        const QString thisYear = QDate::currentDate().toString(QStringLiteral("yyyy"));
        QCOMPARE(top.parts().memberPanel->xDtJobYear->property("Tag").toString(), thisYear);
        showActive(top);
        DuesPanel &panel = *top.parts().recordView->duesPanel;

        top.parts().recordView->showMember(1001);
        // A new year reloads the months of the member already on view: the row stays on 1001, and
        // month index 2 now shows its 2024 amount, 7000, as 7,000 and unpaid.
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2024, 1, 1));
        QCOMPARE(top.parts().memberPanel->xDtJobYear->property("Tag").toString(), QStringLiteral("2024"));
        QCOMPARE(top.parts().recordView->currentRow(), top.screen().list().rowOfKey(1001));
        QCOMPARE(panel.xtxtDon[2]->text(), QStringLiteral("7,000"));
        QVERIFY(!panel.xCheckNap[2]->isChecked());
        // 2025 has no row for index 2, so the 7,000 of the other year must be cleared and not
        // carried over; index 5 is the paid one.
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2025, 1, 1));
        QCOMPARE(panel.xtxtDon[2]->text(), QString());
        QVERIFY(panel.xCheckNap[5]->isChecked());
        // Back to 2024, so that the tick below falls on the unpaid 7,000 row.
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2024, 1, 1));

        QCheckBox *march = panel.xCheckNap[2];
        // Clicks near the left edge, on the check mark's side, since the middle of a wide box can
        // lie outside the part that takes the click.
        QTest::mouseClick(march, Qt::LeftButton, {}, QPoint(8, march->height() / 2));
        QVERIFY(march->isChecked());
        QCOMPARE(panel.xTxtDate[2]->text(), QStringLiteral("2024-03-09"));
        // A separate read-only connection reads what the tick wrote to the file, not what the
        // screen holds.
        auto d = db::Database::open(g.p.home() + QStringLiteral("데이타/Member.mdb"), db::Database::Mode::ReadOnly);
        QCOMPARE(d->scalar(QStringLiteral("select 적요 from Money")).toString(), QStringLiteral("3월분회비 30-77(가회원)"));
        QCOMPARE(d->scalar(QStringLiteral("select 납입여부 from [금액] where 회원번호 = 1001 and 년도 = 2024 and 월 = 2")).toInt(),
                 1);
        QCOMPARE(g.answers.prompts, QStringList());

        QPushButton *xCmdMa = top.findChild<QPushButton *>(QStringLiteral("xCmdMa"));
        QVERIFY(xCmdMa);
        // The frame's dates come from the work year: 2024 gives the first of January to the first
        // of December.
        xCmdMa->click();
        QVERIFY(!panel.xFrameNap->isHidden());
        QCOMPARE(panel.DTPicker1->date(), QDate(2024, 1, 1));
        QCOMPARE(panel.DTPicker2->date(), QDate(2024, 12, 1));
    }

    void findButtonSearchesThenGoesToTheExcelButton()
    {
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        showActive(top);
        DuesPanel &panel = *top.parts().recordView->duesPanel;
        panel.SSTab1->setCurrentIndex(1);
        bool asked = false;
        // Set up before the click, because the dialog opens and is answered while the click is
        // still being handled. It is cancelled, so the focus must move on even when nothing was
        // searched.
        whenOpen<frmFindDate>([&](frmFindDate &d) {
            asked = true;
            d.Command1[1]->click();   // cancelled
        });
        // The focus starts on the search button, so finding it on xCmdExcel afterwards is the work
        // of the click.
        panel.xCmdFindIp->setFocus();
        QTest::mouseClick(panel.xCmdFindIp, Qt::LeftButton);
        QVERIFY(asked);
        // The window's focus child: the offscreen platform gives the activation back to no window.
        QTRY_COMPARE(top.focusWidget(), top.findChild<QPushButton *>(QStringLiteral("xCmdExcel")));
    }

    void yearBeforeActivationOnlyNotesTheTag()
    {
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // The precondition of this test: showActive is left out on purpose, so the year changes
        // while the screen is not yet activated. The tag, workYear() and the record view's number
        // must agree on 2024 even then.
        QVERIFY(!top.screen().activated());
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2024, 1, 1));
        QCOMPARE(top.parts().memberPanel->xDtJobYear->property("Tag").toString(), QStringLiteral("2024"));
        QCOMPARE(top.parts().memberPanel->workYear(), QStringLiteral("2024"));
        QCOMPARE(top.parts().recordView->screen().workYear, 2024);
    }
};

QTEST_MAIN(TestDuesPanelScreen)
#include "tst_dues_panel_screen.moc"
