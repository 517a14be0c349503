// The main screen's doors to the books: "일  정" opens the schedule beside it, "장부작성" the cash book as a modal
// window, and "코드등록" the code-list editor, each on the program's files.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/screen_menus.h"

#include "books/ui/frm_mon.h"
#include "books/ui/frm_plan.h"
#include "books/ui/frm_tcust.h"
#include "dues/ui/dues_panel.h"
#include "roster/ui/record_view.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestBookOpeners : public QObject {
    Q_OBJECT

private slots:
    void eachButtonOpensItsBook()
    {
        LoadedTop t([](TempProgram &p) {
            auto d = rosterfixture::createMemberFile(p);
            rosterfixture::addMember(*d, 1, {{1, QStringLiteral("홍길동")}, {19, QStringLiteral("2기")}});
        });
        QComboBox *classYear = t.top->parts().memberPanel->codeBoxes[10];
        QCOMPARE(classYear->currentText(), QStringLiteral("2기"));
        auto *schedule = t.top->findChild<QPushButton *>(QStringLiteral("xCmdiLK"));
        QVERIFY(schedule);
        QVERIFY(!t.top->findChild<frmPlan *>());
        schedule->click();
        auto *plan = t.top->findChild<frmPlan *>();
        QVERIFY(plan);
        QVERIFY(plan->isVisible());
        schedule->click();   // a second click brings the same window forward
        QCOMPARE(t.top->findChildren<frmPlan *>().size(), 1);

        bool cashBook = false;
        whenOpen<frmMon>([&](frmMon &w) {
            cashBook = true;
            w.reject();
        });
        t.top->parts().recordView->duesPanel->xCmdJang->click();
        QVERIFY(cashBook);

        t.top->parts().screenMenus->mnuCode2->trigger();
        QVERIFY(t.top->findChild<frmTCust *>());
        // The boxes refilled from the lists still show the member on screen.
        QCOMPARE(classYear->currentText(), QStringLiteral("2기"));
    }
};

QTEST_MAIN(TestBookOpeners)
#include "tst_book_openers.moc"
