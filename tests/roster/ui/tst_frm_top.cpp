// frmTop offscreen on a temporary program folder with the stand-in service.
#include "../screen_program.h"
#include "roster/ui/frm_top.h"

#include "platform/codec.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QAction>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace roster;

namespace {
using Program = ScreenProgram;

// Adds three members whose names and addresses sort in opposite ways to their order of entry or
// each other: 다, 가, 나 get 주소3, 주소2, 주소1 and the codes 10, 11, 12. The rows go straight into the
// database, so a list already on screen shows them only after it is read again.
void addMembers(db::Database &d)
{
    db::Transaction t(d);
    const QStringList names{QStringLiteral("다"), QStringLiteral("가"), QStringLiteral("나")};
    for (int i = 0; i < names.size(); ++i)
        d.execute(QStringLiteral("insert into [회원명부] (성명, 주소11, 전화5, codeman) values (?, ?, ?, ?)"),
                  {names[i], QStringLiteral("주소%1").arg(3 - i), QStringLiteral("010-%1").arg(i), 10 + i});
    t.commit();
}
} // namespace

// Each test makes its own Program, builds frmTop on that state and calls Form_Load before it shows
// or drives anything; Form_Load returns false if the member file cannot be opened. The tests then
// work the widgets as a user would and compare the screen, the sort clause in state.sSort and the
// files written on closing. Where a Qt setter does not send the signal that a user's action would,
// the test emits it by hand.
class TestFrmTop : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsTheSamples()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        QVERIFY(top.screen().activated());
        QCOMPARE(top.windowTitle(),
                 QStringLiteral("동문회원관리(") + g.p.home() + QStringLiteral("데이타/Member.mdb) - 예시동문회"));
        QCOMPARE(top.DBGrid1->model()->rowCount(), 2);
        QCOMPARE(top.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("성명"));
        QCOMPARE(top.xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.xCboItem[1]->currentIndex(), 10);
        QCOMPARE(top.xCboItem[0]->count(), 35);
        QVERIFY(top.OptSort[1]->isChecked());   // a new direction file starts descending
        // The list is sorted by name in descending order, so 예시회원2 comes first, and the boxes show
        // the member the list stands on.
        QCOMPARE(top.txtData[1]->text(), QStringLiteral("예시회원2"));
        QCOMPARE(top.Label1[14]->text(), QStringLiteral("휴대폰"));
        QVERIFY(!top.xCmdMa->isVisible());
        QCOMPARE(top.txtData[15]->inputMethodHints(), Qt::ImhPreferLatin);
        QCOMPARE(top.txtData[1]->inputMethodHints(), Qt::ImhNone);
        QCOMPARE(top.txtData[3]->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(g.answers.prompts, QStringList());
        // Field boxes take what fits the field in code-page-949 bytes.
        top.txtData[25]->clear();
        // The text is typed as key events, one syllable at a time, so that the box can refuse the
        // one that no longer fits. Each syllable takes two bytes in code page 949: five make 10
        // bytes and are kept, while the sixth would make 12.
        for (const QChar ch : QStringLiteral("가나다라마바")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(top.txtData[25], &press);
        }
        QCOMPARE(top.txtData[25]->text(), QStringLiteral("가나다라마"));
    }

    void sortChangesAndHeaderClick()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        addMembers(*g.p.state.gdbMember);
        top.xCboItem[0]->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal that makes the screen sort again is emitted here.
        emit top.xCboItem[0]->activated(3);
        // Choosing 주소11 as the first key puts 성명 second. The direction is written after the first
        // key only.
        QCOMPARE(top.xCboItem[1]->currentIndex(), 1);
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 주소11 Desc, 성명, 일자"));
        QCOMPARE(top.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("주소(회사)"));

        top.OptSort[0]->click();
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 주소11 Asc, 성명, 일자"));
        // A sample member's address leads in ascending order, because 서울 sorts before the 주소1 to
        // 주소3 of the added members.
        QCOMPARE(top.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("서울 예시구 예시로 1"));

        QHeaderView *header = top.DBGrid1->horizontalHeader();
        // Sorting by the header sets both lists, as a choice in the first one does: 성명 becomes the
        // first key and 전화1 (entry 10) the second. The ascending direction chosen above is kept.
        emit header->sectionClicked(1);
        QCOMPARE(top.xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.xCboItem[1]->currentIndex(), 10);
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 성명 Asc, 전화1, 일자"));
        QCOMPARE(top.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("가"));
        QCOMPARE(top.txtData[1]->text(), QStringLiteral("가"));   // the list stands on its first member
    }

    void selectionKeepsItsOrder()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        addMembers(*g.p.state.gdbMember);
        // Makes the list read the table again: two samples and three added members give five rows.
        emit top.cmdFirst->clicked();
        QCOMPARE(top.screen().list().count(), 5);
        QItemSelectionModel *sel = top.DBGrid1->selectionModel();
        auto row = [&](int r) { return top.DBGrid1->model()->index(r, 0); };
        sel->select(row(3), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(row(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(row(4), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Rows are reported in the order they were selected, not by position. Deselecting row 0
        // afterwards closes the gap and leaves 3, 4.
        QCOMPARE(top.screen().list().selectedRows(), (QList<int>{3, 0, 4}));
        sel->select(row(0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QCOMPARE(top.screen().list().selectedRows(), (QList<int>{3, 4}));
        // The message command walks the selection in that order.
        const Recipients r = top.screen().messageRecipients();
        QCOMPARE(r.lines.size(), 2);
        QVERIFY(r.lines[0].startsWith(top.screen().list().text(3, 1)));
    }

    void shutdownWritesTheFiles()
    {
        Program g;
        {
            // The inner scope destroys the first screen before a second one is opened on the same
            // state and folder.
            frmTop top(g.p.state);
            QVERIFY(top.Form_Load());
            top.show();
            top.xCboItem[0]->setCurrentIndex(34);
            emit top.xCboItem[0]->activated(34);
            top.DBGrid1->setColumnWidth(2, 200);
            top.close();
            // Closing also lets go of the member file, so the next Form_Load has to open it
            // afresh.
            QVERIFY(!g.p.state.gdbMember);
        }
        QCOMPARE(codec::fromAnsi(g.p.readFile(QStringLiteral("옵션/Main65.brv"))).split(QStringLiteral("\r\n"))[3],
                 QStringLiteral(" 34 "));
        // Widths are saved in twips, at 15 to the pixel here: 200 pixels become 3000, and the
        // second screen turns them back into 200. The line number in the file is the column
        // number.
        QCOMPARE(codec::fromAnsi(g.p.readFile(QStringLiteral("옵션/DefColWidth3.brv"))).split(QStringLiteral("\r\n"))[2],
                 QStringLiteral(" 3000 "));
        frmTop again(g.p.state);
        QVERIFY(again.Form_Load());
        QCOMPARE(again.xCboItem[0]->currentIndex(), 34);
        QCOMPARE(again.DBGrid1->columnWidth(2), 200);
        // The first column follows the first sort key, so the restored entry 34, the last of 35,
        // shows up in the header as well.
        QCOMPARE(again.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("일련번호"));
    }

    void optionMenusAndCommands()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QMenuBar bar;
        top.buildMenus(&bar);
        top.show();
        QList<QUrl> opened;
        // Replaces the opening of a browser with a list of the addresses asked for.
        top.openUrl = [&](const QUrl &u) { opened << u; };
        auto item = [&](FieldOption k, int i) { return top.optionMenus[int(k)][i]; };
        QVERIFY(item(FieldOption::AreaCode, 10)->isChecked());
        QVERIFY(!item(FieldOption::Phone, 4)->isVisible());
        QCOMPARE(item(FieldOption::Date, 22)->text(), QStringLiteral("생일"));
        QCOMPARE(top.optionMenus[int(FieldOption::Phone)].size(), 20);
        // Field 10 starts with AreaCode ticked. Choosing Date must leave Phone and Hangul unticked
        // for this field, and it also switches the box to Latin input.
        item(FieldOption::Date, 10)->trigger();
        QVERIFY(item(FieldOption::Date, 10)->isChecked());
        QVERIFY(!item(FieldOption::Phone, 10)->isChecked());
        QVERIFY(!item(FieldOption::Hangul, 10)->isChecked());
        QCOMPARE(top.txtData[10]->inputMethodHints(), Qt::ImhPreferLatin);
        item(FieldOption::SkipTab, 3)->trigger();
        // The box took StrongFocus at the start; with ClickFocus the Tab key passes it by, while a
        // mouse click still reaches it.
        QCOMPARE(top.txtData[3]->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(top.mnuEnv->text(), QStringLiteral("존칭/인쇄크기/직책 인쇄여부 변경"));

        top.txtData[15]->setText(QStringLiteral("www.example.com"));
        top.xCmdInternet->click();
        top.txtData[15]->clear();
        top.xCmdInternet->click();
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))});
    }

    void groupListsRebuiltBehindTheCode()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        QVERIFY(top.xChkNumber->isChecked());
        QCOMPARE(top.xTxtCount->text(), QStringLiteral("10"));
        // Changed in the database behind the screen's back, so the group list stays empty until it
        // is rebuilt.
        g.p.state.gdbMember->execute(QStringLiteral("update [회원명부] set 비고1 = ?"), {QStringLiteral("A반")});
        QComboBox *group1 = top.findChild<QComboBox *>(QStringLiteral("xCboGroup1"));
        QCOMPARE(group1->count(), 0);
        // The answer has to be queued before the double click, because the prompt comes up during
        // it. A wrong code leaves the list as it was and brings no further message.
        g.answers.type(QStringLiteral("0000"));
        QTest::mouseDClick(top.xTxtCount, Qt::LeftButton);
        QCOMPARE(group1->count(), 0);
        g.answers.type(QStringLiteral("8806"));
        QTest::mouseDClick(top.xTxtCount, Qt::LeftButton);
        // Every member now has the same 비고1, so the list holds that value once and not once per
        // member.
        QCOMPARE(group1->count(), 1);
        QCOMPARE(group1->itemText(0), QStringLiteral("A반"));
        QCOMPARE(g.answers.prompts, (QStringList{"password", "password"}));

        top.xChkNumber->setChecked(false);
        top.xTxtCount->setText(QStringLiteral("7"));
        top.close();
        // Closing writes the tick box first, as " 0 " for unticked, and then the count as it was
        // typed.
        QCOMPARE(g.lines(QStringLiteral("자동증가4.brv")), (QStringList{" 0 ", "7", "5"}));
    }

    void unreadableMemberFile()
    {
        Program g;
        // The file has to be in place before Form_Load, which then finds something it cannot open,
        // shows a single message and returns false.
        g.p.writeFile(QStringLiteral("데이타/Member.mdb"), "not a database");
        frmTop top(g.p.state);
        QVERIFY(!top.Form_Load());
        QCOMPARE(g.answers.prompts.size(), 1);
        QVERIFY(g.answers.prompts[0].contains(QStringLiteral("데이타를 열려있거나 오류가 있습니다.")));
    }
};

QTEST_MAIN(TestFrmTop)
#include "tst_frm_top.moc"
