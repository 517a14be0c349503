// The record display inside the main member screen: moving through the screen's grid shows each member, the
// user's flag change is written, and select-all reaches the grid and the list's selection that printing and
// messaging walk.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "members/member_list.h"
#include "roster/ui/field_box.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "roster/ui/record_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QTableView>
#include <QtTest>

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QList<int> gridRows(QItemSelectionModel *model)
{
    QList<int> rows;
    for (const QModelIndex &i : model->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TestRecordViewHost : public QObject {
    Q_OBJECT
private slots:
    void hostedByTheMainScreen()
    {
        ScreenProgram sp;
        {
            auto d = rosterfixture::createMemberFile(sp.p);
            rosterfixture::addMember(*d, 11, {{1, "나회원"}, {17, "동기"}, {42, "0"}});
            rosterfixture::addMember(*d, 12, {{1, "가회원"}, {19, "3기"}, {42, "0"}});
            rosterfixture::addMember(*d, 13, {{1, "다회원"}, {42, "0"}});
        }
        frmTop top(sp.p.state);
        QVERIFY(top.Form_Load());
        top.resize(top.minimumSize());
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QTRY_VERIFY(top.screen().activated());

        // The screen's own record display, on the grid's current row and selection.
        RecordView &view = *top.parts().recordView;
        QItemSelectionModel *sel = top.parts().listPanel->DBGrid1->selectionModel();
        QTRY_COMPARE(view.currentRow(), 0);

        const QString file = sp.p.home() + "데이타/Member.mdb";
        const QByteArray before = digest(file);
        members::MemberListModel &list = top.screen().list();
        QCOMPARE(view.currentRow(), 0);
        QCOMPARE(top.parts().memberPanel->txtData[1]->text(), list.text(0, 1));
        QCOMPARE(view.lblCount->text(), QString("현위치/총인원 : 1/3"));

        // The user moves down the list until 나회원 (key 11) is current.
        const int target = list.rowOfKey(11);
        QVERIFY(target > 0);
        top.parts().listPanel->DBGrid1->setFocus();
        for (int i = 0; i < target; ++i)
            QTest::keyClick(top.parts().listPanel->DBGrid1, Qt::Key_Down);
        QTRY_COMPARE(view.currentRow(), target);
        QCOMPARE(top.parts().memberPanel->txtData[1]->text(), QString("나회원"));
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->currentText(), QString("동기"));   // 그룹1's code box
        QCOMPARE(top.parts().memberPanel->txtData[19]->text(), QString());
        QCOMPARE(view.lblCount->text(), QString("현위치/총인원 : %1/3").arg(target + 1));
        QCOMPARE(gridRows(sel), QList<int>({target}));
        QCOMPARE(digest(file), before);

        view.xChkPrint->click();   // 나회원 left out of printing
        QCOMPARE(top.screen().list().database()->scalar("select 입력일시 from [회원명부] where codeman = 11").toString(),
                 QString("1"));

        view.cmdAllSelect_Click();
        QList<int> others{0, 1, 2};
        others.removeAll(target);
        QCOMPARE(gridRows(sel), others);
        QCOMPARE(list.selectedRows(), others);   // what printing and messaging walk
        QCOMPARE(view.currentRow(), others[0]);
        QCOMPARE(top.parts().memberPanel->txtData[1]->text(), list.text(others[0], 1));
        QCOMPARE(view.lblSelCount->text(), QString("선 택 : 2"));
    }
};

QTEST_MAIN(TestRecordViewHost)
#include "tst_record_view_host.moc"
