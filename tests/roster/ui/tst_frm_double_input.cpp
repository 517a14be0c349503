// The same-name window offscreen over a filled 중복테이블: its caption, notice, columns and position caption, and
// its answers: the chosen row's member, or nothing to go on (also by the close box).
#include "../../members/member_fixture.h"

#include "common/app_state.h"
#include "roster/same_name.h"
#include "roster/ui/frm_double_input.h"
#include "common/ui/twips.h"
#include "support/temp_program.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// The fixture builds a member file with `matching` members of one name, keyed from 2001, and one
// member of another name, then fills the duplicate table and opens the window over it. The tests
// read the window's texts and grid or press its buttons. The answer comes back through
// state.gsRet: the chosen member's key as text, or an empty string to go on with the entry. The
// table must be filled before the window is made, because the window shows its rows.
struct Window {
    TempProgram p;
    // Declared after `p`, so the window is destroyed before the state it was given.
    std::unique_ptr<frmDoubleInput> w;
    explicit Window(int matching)
    {
        p.state.gdbMember = rosterfixture::createMemberFile(p);
        for (int i = 0; i < matching; ++i)
            rosterfixture::addMember(*p.state.gdbMember, 2001 + i,
                                     {{1, QStringLiteral("가회원")}, {14, QStringLiteral("010-%1").arg(i)}});
        // A member with a different name, which must stay out of the table: the fill below has to
        // return `matching`, not one more.
        rosterfixture::addMember(*p.state.gdbMember, 3000, {{1, QStringLiteral("나회원")}});
        QCOMPARE(roster::fillDuplicateTable(*p.state.gdbMember, 1, QStringLiteral("가회원")), matching);
        // A leftover answer from earlier use. The window has to clear it on opening, or closing by
        // the close box would hand back "stale".
        p.state.gsRet = QStringLiteral("stale");
        w = std::make_unique<frmDoubleInput>(p.state);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
};

} // namespace

class TestFrmDoubleInput : public QObject {
    Q_OBJECT
private slots:
    void listsTheMembers()
    {
        Window f(2);
        frmDoubleInput &w = *f.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("중복데이타 리스트"));
        QCOMPARE(w.Label1->text(), QStringLiteral("같은 성명이 존재합니다. 이름만 다른사람이라면 <입력 계속>을 누르시고 "
                                                  "입력을 계속하십시요."));
        QCOMPARE(w.cmdGet[1]->text(), QStringLiteral("입력계속"));
        QCOMPARE(w.cmdGet[2]->text(), QStringLiteral("해당자료로이동"));
        // Focus arrives through window events, so the check is retried instead of made once.
        QTRY_VERIFY(w.cmdGet[1]->hasFocus());
        QAbstractItemModel *m = w.DBGrid1->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->columnCount(), 10);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("성명"));
        QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("전화5"));
        // Row 1 is the second member added (i = 1), whose field 14 was set to "010-1"; it shows
        // under 전화5.
        QCOMPARE(m->index(1, 8).data().toString(), QStringLiteral("010-1"));
        QCOMPARE(w.DBGrid1->horizontalHeader()->sectionSize(2), twips::px(2000));
        QCOMPARE(w.Data1->text(), QStringLiteral("(1/2)"));
        // Until a button is pressed the answer is to go on.
        QCOMPARE(f.p.state.gsRet, QString());
    }

    void positionCaptionNamesTheChosenFile()
    {
        Window f(1);
        f.p.state.gsFilePath = QStringLiteral("/tmp/명부.xls");
        // The window was already shown with no path set, so the activation is run by hand to
        // rebuild the caption with the path in front of the position.
        f.w->Form_Activate();
        QCOMPARE(f.w->Data1->text(), QStringLiteral("/tmp/명부.xls(1/1)"));
    }

    void answers_data()
    {
        QTest::addColumn<int>("moves");      // clicks on the next-row arrow
        QTest::addColumn<int>("button");     // 1, 2, or 0 for the close box
        QTest::addColumn<QString>("answer");
        // Keys run from 2001 in row order, so the expected key is 2001 plus the moves: no move
        // gives 2001, two moves give 2003.
        QTest::newRow("take the first") << 0 << 2 << "2001";
        QTest::newRow("take the row moved to") << 2 << 2 << "2003";
        // The arrow is pressed once here and in the next case, to show that the row moved to does
        // not leak into the answer.
        QTest::newRow("go on") << 1 << 1 << "";
        QTest::newRow("close box") << 1 << 0 << "";
    }
    void answers()
    {
        QFETCH(int, moves);
        QFETCH(int, button);
        QFETCH(QString, answer);
        Window f(3);
        for (int i = 0; i < moves; ++i)
            QTest::mouseClick(f.w->Data1Move[2], Qt::LeftButton);
        // The caption counts rows from 1, so two moves over three rows read "(3/3)".
        QCOMPARE(f.w->Data1->text(), QStringLiteral("(%1/3)").arg(moves + 1));
        if (button == 0)
            f.w->close();
        else
            QTest::mouseClick(f.w->cmdGet[button], Qt::LeftButton);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(f.p.state.gsRet, answer);
    }
};

QTEST_MAIN(TestFrmDoubleInput)
#include "tst_frm_double_input.moc"
