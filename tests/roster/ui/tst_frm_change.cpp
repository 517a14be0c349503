// The replace dialog offscreen, opened from the find menu of the main screen: the counted question, the run over
// the selected members, the grid showing the new values, and the list back at its row after closing.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "members/member_list.h"
#include "roster/ui/frm_change.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/screen_menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace roster;
using namespace members;

class TestFrmChange : public QObject {
    Q_OBJECT
private slots:
    // Members come up by name in descending order, so 다회원, 나회원 and 가회원 take rows 0, 1 and 2, and
    // the row numbers below rely on that.
    void replaceOverTheSelection()
    {
        ScreenProgram g;
        auto d = rosterfixture::createMemberFile(g.p);
        rosterfixture::addMember(*d, 1, {{1, QStringLiteral("다회원")}, {2, QStringLiteral("부장")}});
        rosterfixture::addMember(*d, 2, {{1, QStringLiteral("나회원")}, {2, QStringLiteral("부장")}});
        rosterfixture::addMember(*d, 3, {{1, QStringLiteral("가회원")}, {2, QStringLiteral("부장대우")}});
        // The test lets go of its own handle on the member file before the screen loads it.
        d.reset();
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        // The current row is 1, outside the selection of rows 0 and 2, so the last row check can't
        // pass by landing on a selected member. Clearing comes after the move, so only the two
        // rows added here count.
        top.parts().listPanel->DBGrid1->setCurrentIndex(top.screen().list().index(1, 0));
        top.screen().list().selection().clear();
        top.screen().list().selection().add(0);   // 다회원
        top.screen().list().selection().add(2);   // 가회원

        g.answers.answer(vbNo);    // the first question
        g.answers.answer(vbYes);   // the second
        bool ran = false;
        // The trigger below doesn't return while the modal dialog is open, so the steps are queued
        // first and run inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<frmChange *>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("찾기"));
            QVERIFY(w->Option1[1]->isChecked());
            QVERIFY(!w->txtFind[0]->isVisible());
            w->cboFind->setCurrentIndex(2);   // 직책
            w->Check1->setChecked(true);
            QVERIFY(w->txtFind[0]->isVisible());
            w->txtFind[0]->setText(QStringLiteral("부장"));
            w->txtFind[1]->setText(QStringLiteral("차장"));
            w->Command1[1]->click();   // No: nothing changes
            QCOMPARE(top.screen().list().text(0, 2), QStringLiteral("부장"));
            w->Command1[1]->click();
            // A failed check leaves only the lambda, so this flag proves to the outer test that
            // the steps got this far.
            ran = true;
            // Closing the dialog lets the trigger return.
            w->Command1[0]->click();
        });
        top.parts().screenMenus->mnuAllChange->trigger();
        QVERIFY(ran);
        // 나회원 also has 부장 but isn't selected, hence 2. Prompt 1 is the same question asked again,
        // and prompt 2 is the result.
        QCOMPARE(g.answers.prompts.at(0), QStringLiteral("직책: 바뀔 자료 2건 (선택된 자료)\n정말로 변경하시겠습니까?"));
        QCOMPARE(g.answers.prompts.at(2), QStringLiteral("직책의 2개 데이타를 '부장'에서\n'차장'로 변경하였습니다"));
        QCOMPARE(top.screen().list().text(0, 2), QStringLiteral("차장"));
        QCOMPARE(top.screen().list().text(1, 2), QStringLiteral("부장"));
        // Only the matching part is replaced: 부장대우 keeps its 대우.
        QCOMPARE(top.screen().list().text(2, 2), QStringLiteral("차장대우"));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 1);
        QVERIFY(!g.p.state.gbBusy);
    }
};

QTEST_MAIN(TestFrmChange)
#include "tst_frm_change.moc"
