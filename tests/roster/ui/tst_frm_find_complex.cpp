// The multi-condition search window offscreen: the rows from FindAll.brv, a search that finds nobody keeping the
// window open, a ticked row without a field refused before the file is written, nothing ticked closing as a
// cancel, the clear button, and the waiting pictures.
#include "roster/ui/frm_find_complex.h"

#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "common/app_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace roster;
using namespace members;

namespace {

struct Program : ScreenProgram {
    std::shared_ptr<db::Database> d = rosterfixture::createMemberFile(p);
    Program()
    {
        p.state.gdbMember = d;
        rosterfixture::addMember(*d, 1, {{1, QStringLiteral("김철수")}, {2, QStringLiteral("회장")}});
        rosterfixture::addMember(*d, 2, {{1, QStringLiteral("이영희")}, {2, QStringLiteral("총무")}});
    }
};

} // namespace

class TestFrmFindComplex : public QObject {
    Q_OBJECT
private slots:
    void searchAndNoMatch()
    {
        Program g;
        Captions captions = defaultCaptions();
        captions[1] = QStringLiteral("이 름");
        frmFindComplex d(g.p.state, captions, rosterfixture::memberFieldNames());
        QCOMPARE(g.lines("FindAll.brv").size(), 37);
        QCOMPARE(d.cboHang[0]->count(), 34);
        QCOMPARE(d.cboHang[1]->itemText(1), QStringLiteral("이 름"));
        QCOMPARE(d.cboHang[4]->itemText(4), defaultCaptions()[3] + u'2');
        for (int i = 0; i < kComplexRows; ++i) {
            QCOMPARE(d.cboHang[i]->currentIndex(), i);
            QCOMPARE(d.cboFind[i]->currentText(), QStringLiteral("비슷"));
            QVERIFY(!d.chkFind[i]->isChecked());
        }
        QVERIFY(d.Option1[0]->isChecked());
        // Rows lie one under the other.
        QCOMPARE(d.chkFind[1]->y() - d.chkFind[0]->y(), d.chkFind[2]->y() - d.chkFind[1]->y());
        QVERIFY(d.chkFind[1]->y() > d.chkFind[0]->y());

        d.show();
        d.chkFind[1]->setChecked(true);
        d.txtFind[1]->setText(QStringLiteral("박"));
        d.Command1[0]->click();
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("해당되는 데이타가 없습니다."));
        QVERIFY(d.isVisible());
        QVERIFY(!d.result());
        QCOMPARE(g.lines("FindAll.brv")[27 + 1], QStringLiteral("박"));   // written all the same

        // Or: 아님 on one row, 비슷 on another.
        d.Option1[1]->setChecked(true);
        d.chkFind[2]->setChecked(true);
        d.cboFind[2]->setCurrentIndex(ComplexNot);
        d.txtFind[2]->setText(QStringLiteral("회장"));
        d.Command1[0]->click();
        QVERIFY(!d.isVisible());
        QVERIFY(d.result());
        AppState after;
        replaceConditions(after, *d.result());
        QCOMPARE(rosterfixture::listedKeys(*g.d, after), QList<qint64>{2});
        QCOMPARE(g.lines("FindAll.brv")[36], QStringLiteral(" 1 "));

        frmFindComplex again(g.p.state, captions, rosterfixture::memberFieldNames());
        QVERIFY(again.chkFind[2]->isChecked());
        QCOMPARE(again.cboFind[2]->currentIndex(), int(ComplexNot));
        QCOMPARE(again.txtFind[2]->text(), QStringLiteral("회장"));
        QVERIFY(again.Option1[1]->isChecked());
    }

    void refusalsClearAndPictures()
    {
        Program g;
        frmFindComplex d(g.p.state, defaultCaptions(), rosterfixture::memberFieldNames());
        const QStringList before = g.lines("FindAll.brv");
        d.show();
        d.chkFind[3]->setChecked(true);
        d.cboHang[3]->setCurrentIndex(-1);
        d.Command1[0]->click();
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("4번째 줄의 항목을 선택해 주세요."));
        QVERIFY(d.isVisible());
        QCOMPARE(g.lines("FindAll.brv"), before);

        // Clear: every row back to its own field, unticked, 비슷, empty; And.
        d.txtFind[0]->setText(QStringLiteral("x"));
        d.Option1[1]->setChecked(true);
        d.Command1[2]->click();
        QVERIFY(!d.chkFind[3]->isChecked());
        QCOMPARE(d.cboHang[3]->currentIndex(), 3);
        QCOMPARE(d.txtFind[0]->text(), QString());
        QVERIFY(d.Option1[0]->isChecked());
        QCOMPARE(g.lines("FindAll.brv"), before);   // clearing writes nothing

        // Nothing ticked: closed as a cancel, the rows written.
        d.txtFind[5]->setText(QStringLiteral("메모"));
        d.Command1[0]->click();
        QVERIFY(!d.isVisible());
        QVERIFY(!d.result());
        QCOMPARE(g.lines("FindAll.brv")[27 + 5], QStringLiteral("메모"));

        // The pictures take turns, one at a time.
        const auto showing = [&] {
            QList<int> on;
            for (int i = 0; i < 3; ++i)
                if (d.Picture1[i]->isVisibleTo(&d))
                    on << i;
            return on;
        };
        QCOMPARE(showing(), QList<int>{0});
        QCOMPARE(d.Timer1->interval(), 1000);
        d.Timer1_Timer();
        QCOMPARE(showing(), QList<int>{2});
        d.Timer1_Timer();
        QCOMPARE(showing(), QList<int>{1});
        d.Timer1_Timer();
        QCOMPARE(showing(), QList<int>{0});
    }
};

QTEST_MAIN(TestFrmFindComplex)
#include "tst_frm_find_complex.moc"
