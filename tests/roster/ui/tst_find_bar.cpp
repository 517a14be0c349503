// The find bar on the main screen offscreen: its modes, Enter, the remember box shown only under a filter, a search
// without members leaving the list, and locating through the list.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "common/app_state.h"
#include "members/member_filter.h"
#include "members/member_list.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/member_commands.h"
#include "screen/ui/list_panel.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace members;

namespace {

void addMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("가회원")}, {3, QStringLiteral("서울")}, {4, QStringLiteral("역삼 강남구")}});
    rosterfixture::addMember(*d, 2, {{1, QStringLiteral("나회원")}, {3, QStringLiteral("부산 강남")}});
    rosterfixture::addMember(*d, 3, {{1, QStringLiteral("다회원")}, {3, QStringLiteral("강남구")}});
}

QStringList names(const frmTop &top)
{
    QStringList out;
    for (int r = 0; r < top.screen().list().count(); ++r)
        out << top.screen().list().text(r, data::member::Name);
    return out;
}

template <class T> T *child(frmTop &top, const char *name)
{
    T *w = top.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

} // namespace

class TestFindBar : public QObject {
    Q_OBJECT
private slots:
    void filterRememberAndNoRows()
    {
        ScreenProgram g;
        addMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        auto *mode = child<QComboBox>(top, "cboFind");
        auto *word = child<QLineEdit>(top, "txtFind");
        auto *frame = child<QFrame>(top, "FrameFind");
        QCOMPARE(mode->count(), 4);
        QCOMPARE(mode->itemText(1), QStringLiteral("아님"));
        QCOMPARE(mode->itemText(3), QStringLiteral("위치"));
        QCOMPARE(frame->width(), twips::px(4455));   // "기억" lies outside the frame

        top.parts().memberCommands->xCboFindItem->setCurrentIndex(3);        // company address: both lines
        word->setText(QStringLiteral("강남구"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(names(top), QStringList({"다회원", "가회원"}));   // the list's order: name descending
        QCOMPARE(frame->width(), twips::px(5295));
        QCOMPARE(word->text(), QStringLiteral("강남구"));   // kept for the next find

        // Remembered, then a word nobody has: told, and the list and its filter stay.
        top.parts().memberCommands->xChkRem->setChecked(true);
        top.parts().memberCommands->xCboFindItem->setCurrentIndex(data::member::Name);
        word->setText(QStringLiteral("없는이름"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("일치되는 데이타가 없습니다."));
        QCOMPARE(names(top), QStringList({"다회원", "가회원"}));   // the list's order: name descending
        QCOMPARE(conditionCount(g.p.state), 1);

        word->setText(QStringLiteral("다"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(names(top), QStringList({"다회원"}));

        // The empty word with 비슷 is refused.
        word->clear();
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("찾으실 내용을 입력해 주세요"));

        child<QPushButton>(top, "cmdFirst")->click();
        QCOMPARE(names(top).size(), 3);
        QCOMPARE(frame->width(), twips::px(4455));
        QCOMPARE(g.answers.prompts.size(), 2);   // no other box on the way
    }

    void locateStepsThroughTheList()
    {
        ScreenProgram g;
        addMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        auto *word = child<QLineEdit>(top, "txtFind");
        child<QComboBox>(top, "cboFind")->setCurrentIndex(3);
        top.parts().memberCommands->xCboFindItem->setCurrentIndex(3);
        word->setText(QStringLiteral("남*"));         // 남 then anything: 강남구 and 부산 강남, not 서울
        const auto row = [&] { return top.parts().listPanel->DBGrid1->currentIndex().row(); };
        top.parts().listPanel->DBGrid1->setCurrentIndex(top.screen().list().index(1, 0));
        QTest::keyClick(word, Qt::Key_Return);     // a new word starts from the first member
        QCOMPARE(names(top).at(row()), QStringLiteral("다회원"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(names(top).at(row()), QStringLiteral("나회원"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("일치되는 자료가 없습니다"));
        QCOMPARE(names(top).size(), 3);            // locating never filters
        QCOMPARE(conditionCount(g.p.state), 0);
    }
};

QTEST_MAIN(TestFindBar)
#include "tst_find_bar.moc"
