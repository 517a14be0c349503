// The dialog searches on the main screen offscreen: a month caption opening the date dialog, asking again after a
// period without payments and listing each payer once with the payment-date mark; the dues panel's 찾기; the
// print-place caption under both scopes; 복합 검색 replacing the filter. The real dialogs are answered while they
// are open, message boxes through the seam.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"
#include "screen/ui/member_commands.h"

#include "common/app_state.h"
#include "members/member_filter.h"
#include "members/member_list.h"
#include "roster/ui/frm_find_complex.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/list_panel.h"
#include "roster/ui/member_searches.h"
#include "roster/ui/record_view.h"
#include "roster/ui/search_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace roster;
using namespace members;

namespace {

const int kYear = QDate::currentDate().year();

void members(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    db::Transaction t(*d);
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("김하나")}, {41, QStringLiteral("1")}});
    rosterfixture::addMember(*d, 2, {{1, QStringLiteral("김둘")}, {41, QStringLiteral("")}});
    rosterfixture::addMember(*d, 3, {{1, QStringLiteral("박셋")}, {41, QStringLiteral("1")}});
    rosterfixture::addMember(*d, 4, {{1, QStringLiteral("최넷")}, {41, QStringLiteral("0")}});
    const auto due = [&](qint64 member, int year, int month, const QString &paid) {
        d->insert(data::kDuesTable, {{"회원번호", member}, {"년도", year}, {"월", month}, {"납입여부", 1},
                                     {"금액", 10000}, {"납입날짜", paid}});
    };
    const QString y = QString::number(kYear);
    due(1, kYear, 0, y + "-03-02");
    due(1, kYear, 1, y + "-03-05");     // two payments: still one row of the list
    due(2, kYear - 1, 0, y + "-03-03"); // last year's dues
    due(3, kYear, 2, y + "-03-20");
    t.commit();
}

QStringList names(const frmTop &top)
{
    QStringList out;
    for (int r = 0; r < top.screen().list().count(); ++r)
        out << top.screen().list().text(r, data::member::Name);
    out.sort();
    return out;
}

void datesThenOk(frmFindDate &d, const QString &from, const QString &to, bool wholeFile = true)
{
    d.DTPicker1->setDate(QDate::fromString(from, Qt::ISODate));
    d.DTPicker2->setDate(QDate::fromString(to, Qt::ISODate));
    d.optScope[wholeFile ? 0 : 1]->setChecked(true);
    d.Command1[0]->click();
}

struct Screen : LoadedTop {
    Screen() : LoadedTop(members) {}
};

} // namespace

class TestMemberSearchesScreen : public QObject {
    Q_OBJECT
private slots:
    void paymentDate()
    {
        Screen s;
        const QString y = QString::number(kYear);
        // A period without payments: told, and the dialog opens again; the second period finds the payers.
        whenOpen<frmFindDate>([y](frmFindDate &d) {
            whenOpen<frmFindDate>([y](frmFindDate &again) { datesThenOk(again, y + "-03-01", y + "-03-31"); });
            datesThenOk(d, y + "-01-01", y + "-01-31");
        });
        QTest::mouseClick(s.label("gLblDate_3"), Qt::LeftButton);
        QCOMPARE(s.g.answers.prompts, QStringList{QStringLiteral("일치되는 데이타가 없습니다.")});
        QCOMPARE(names(*s.top), (QStringList{"김하나", "박셋"}));
        QCOMPARE(s.top->screen().listSearch(), QStringLiteral("날짜로검색"));
        QCOMPARE(conditionCount(s.g.p.state), 1);
        // The slot is an ordinary condition: a later reload runs it.
        s.top->screen().RefreshJuso();
        QCOMPARE(s.top->screen().list().count(), 2);

        // Cancelled: list, filter and mark stay.
        whenOpen<frmFindDate>([](frmFindDate &d) { d.Command1[1]->click(); });
        s.top->parts().recordView->xCmdFindIp->click();
        QCOMPARE(s.g.p.state.gsFindWord, QStringLiteral("-1"));
        QCOMPARE(s.top->screen().list().count(), 2);
        QCOMPARE(s.top->screen().listSearch(), QStringLiteral("날짜로검색"));

        // Within the current result: a later period keeps only the later payer.
        whenOpen<frmFindDate>([y](frmFindDate &d) { datesThenOk(d, y + "-03-10", y + "-12-31", false); });
        s.top->parts().memberCommands->searches->gLblDate_MouseDown();
        QCOMPARE(names(*s.top), QStringList{"박셋"});
        QCOMPARE(conditionCount(s.g.p.state), 2);

        // The full list clears the mark.
        s.top->parts().listPanel->cmdFirst->click();
        QCOMPARE(s.top->screen().listSearch(), QString());
        QCOMPARE(s.top->screen().list().count(), 4);
    }

    void printPlace()
    {
        Screen s;
        whenOpen<frmFindPos>([](frmFindPos &d) {
            d.OptNap[1]->setChecked(true);
            d.Command1[0]->click();
        });
        QTest::mouseClick(s.label("gLblPos"), Qt::LeftButton);
        QCOMPARE(names(*s.top), (QStringList{"김하나", "박셋"}));

        // Within the result: 회사 there is nobody; the list and the filter stay.
        whenOpen<frmFindPos>([](frmFindPos &d) {
            QVERIFY(d.optScope[1]->isEnabled());
            d.optScope[1]->setChecked(true);
            d.Command1[0]->click();
        });
        s.top->parts().memberCommands->searches->gLblPos_MouseDown();
        QCOMPARE(s.g.answers.prompts.last(), QStringLiteral("일치되는 데이타가 없습니다."));
        QCOMPARE(names(*s.top), (QStringList{"김하나", "박셋"}));
        QCOMPARE(conditionCount(s.g.p.state), 1);

        // The whole file, 회사: every 배달장소 but "1", the empty one included.
        whenOpen<frmFindPos>([](frmFindPos &d) { d.Command1[0]->click(); });
        s.top->parts().memberCommands->searches->gLblPos_MouseDown();
        QCOMPARE(names(*s.top), (QStringList{"김둘", "최넷"}));
        QCOMPARE(conditionCount(s.g.p.state), 1);

        // Cancelled: nothing changes.
        whenOpen<frmFindPos>([](frmFindPos &d) { d.Command1[1]->click(); });
        s.top->parts().memberCommands->searches->gLblPos_MouseDown();
        QCOMPARE(names(*s.top), (QStringList{"김둘", "최넷"}));
    }

    void complexReplacesTheFilter()
    {
        Screen s;
        addCondition(s.g.p.state, wordCondition(QStringLiteral("성명"), FindMode::Contains, QStringLiteral("박")));
        s.top->screen().RefreshJuso();
        QAction *item = s.top->findChild<QAction *>(QStringLiteral("mnuFindAll"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("복합 검색"));
        whenOpen<frmFindComplex>([](frmFindComplex &d) {
            d.chkFind[1]->setChecked(true);
            d.txtFind[1]->setText(QStringLiteral("김"));
            d.Command1[0]->click();
        });
        item->trigger();
        QCOMPARE(names(*s.top), (QStringList{"김둘", "김하나"}));
        QCOMPARE(conditionCount(s.g.p.state), 1);

        // Cancelled: the filter stays.
        whenOpen<frmFindComplex>([](frmFindComplex &d) { d.Command1[1]->click(); });
        item->trigger();
        QCOMPARE(names(*s.top), (QStringList{"김둘", "김하나"}));
        QCOMPARE(s.g.answers.unanswered, 0);
    }

    void nothingWhileEntering()
    {
        Screen s;
        s.top->parts().recordView->screen().addNewVisible = false;
        int asked = 0;
        s.top->parts().memberCommands->searches->askDate = [&] { ++asked; return RangeResult{}; };
        s.top->parts().memberCommands->searches->askPlace = [&] { ++asked; return PrintPlaceAnswer{}; };
        QTest::mouseClick(s.label("gLblDate_0"), Qt::LeftButton);
        QTest::mouseClick(s.label("gLblPos"), Qt::LeftButton);
        QCOMPARE(asked, 0);
    }
};

QTEST_MAIN(TestMemberSearchesScreen)
#include "tst_member_searches_screen.moc"
