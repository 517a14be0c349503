// The address look-up on frmTop, offscreen against the in-process stand-in service, boxes answered through the
// seam: leaving an address box with part of an address searches it once the focus has moved; one hit fills the
// group, several open the pick list (arrows move, Enter or a click takes a row, the heading and Esc take none);
// an unchanged, too short or switched-off box is not searched; a service that does not answer is told apart from
// an unknown address; a second look-up never starts while one waits.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "../../screen/ui/shown_top.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "../../addresses/standin_addresses.h"

#include "common/app_state.h"
#include "common/online_service.h"
#include "roster/field_typing.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/field_box.h"
#include "roster/ui/field_box_rules.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/member_panel_layout.h"
#include "roster/ui/record_view.h"
#include "roster/ui/zip_lookup.h"
#include "common/ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

namespace {

using zipfixture::address;
using zipfixture::kSearchPath;
const QString kNoAddress = QStringLiteral("우편번호 명부에 없는 주소입니다.");

struct Screen {
    ScreenProgram g;
    std::unique_ptr<frmTop> top;
    QStringList focusAtSearch;   // the screen's focused widget while each search was answered
    Screen()
    {
        auto d = rosterfixture::createMemberFile(g.p);
        rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("나회원")}, {4, QStringLiteral("옛 둘째 줄")}});
        d.reset();
        g.service.data().addresses = {
            address("06100", "서울특별시", "강남구", "시험로", 10, "역삼동"),
            address("44700", "울산광역시", "남구", "공유로", 7, "신정동"),
            address("24300", "강원특별자치도", "춘천시", "공유로", 7, "옥천동"),
            address("12700", "경기도", "고양시 일산동구", "공유로", 7, "장항동"),
        };
        g.service.route("POST", kSearchPath, [this](const standin::Request &r) {
            QWidget *w = top ? top->focusWidget() : nullptr;
            focusAtSearch << (w ? w->objectName() : QString());
            const QString query = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("query")).toString();
            return standin::Response::text(200, g.service.data().searchAddresses(query));
        });
        top = std::make_unique<frmTop>(g.p.state);
        QVERIFY(top->Form_Load());
        showActive(*top);
    }
    FieldBox *box(int position) { return top->parts().memberPanel->txtData[size_t(position)]; }
    QListWidget *list() { return top->parts().memberCommands->zipLookup->listZipCode; }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
        QCoreApplication::processEvents();
    }
    QStringList queries() const { return zipfixture::searchQueries(g.service); }
    // Types the text into the address box and leaves it for another box (the one after it by default); the
    // search, if any, has run.
    void leaveWith(int position, const QString &text, int to = -1)
    {
        focus(box(position));
        box(position)->setText(text);
        focus(box(to < 0 ? position + 1 : to));
        QTRY_VERIFY(!top->parts().memberCommands->zipLookup->busy());
    }
    void clickRow(int row)
    {
        const QPoint at = list()->visualItemRect(list()->item(row)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

class TestZipLookup : public QObject {
    Q_OBJECT
private slots:
    void oneHitFillsTheGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line1");
        QTest::newRow("company") << 3 << "시험로 10" << "서울특별시 강남구 시험로 10 (역삼동) ";
        QTest::newRow("home, region typed") << 6 << "서울 시험로 10" << "서울 강남구 시험로 10 (역삼동) ";
    }
    void oneHitFillsTheGroup()
    {
        QFETCH(int, group);
        QFETCH(QString, typed);
        QFETCH(QString, line1);
        Screen s;
        const QString second = s.box(group + 1)->text();
        s.leaveWith(group, typed);
        QCOMPARE(s.queries(), QStringList{typed});
        // The search ran once the focus was in the next box.
        QCOMPARE(s.focusAtSearch, QStringList{s.box(group + 1)->objectName()});
        QCOMPARE(s.box(group + 2)->text(), QStringLiteral("06100"));
        QCOMPARE(s.box(group)->text(), line1);
        QCOMPARE(s.box(group + 1)->text(), second);
        QTRY_COMPARE(QApplication::focusWidget(), s.box(group));
        QVERIFY(s.top->parts().memberCommands->fieldRules->mbAddrFilled);
        QVERIFY(s.list()->isHidden());
        QVERIFY(s.g.answers.prompts.isEmpty());
        // Leaving the filled box again searches nothing.
        s.focus(s.box(group + 1));
        QTRY_VERIFY(!s.top->parts().memberCommands->zipLookup->busy());
        QCOMPARE(s.queries().size(), 1);
    }

    void notSearched()
    {
        Screen s;
        // Unchanged (empty as it was): the box is back at its width, the help line and the caret stay.
        s.focus(s.box(3));
        QCOMPARE(s.box(3)->width(), twips::px(roster::kNarrowAddressTwips));
        s.top->parts().memberPanel->lblHelp->setText(QStringLiteral("도움말"));
        s.focus(s.box(10));
        QCOMPARE(s.box(3)->width(), roster::ui::fieldBoxRect(3).width());
        QCOMPARE(s.top->parts().memberPanel->lblHelp->text(), QStringLiteral("도움말"));
        // One character, five words.
        s.leaveWith(3, QStringLiteral("역"), 10);
        QVERIFY(s.top->parts().memberPanel->lblHelp->text().isEmpty());
        s.leaveWith(6, QStringLiteral("가 나 다 라 마"));
        // Switched off by the menu item.
        QAction *off = nullptr;
        for (QAction *a : s.top->findChildren<QAction *>())
            if (a->text() == QStringLiteral("우편번호 자동입력 안함"))
                off = a;
        QVERIFY(off);
        off->setChecked(true);
        s.leaveWith(3, QStringLiteral("시험로 10"));
        QCOMPARE(s.box(3)->text(), QStringLiteral("시험로 10"));
        QCOMPARE(s.queries(), QStringList{});
        QVERIFY(s.g.answers.prompts.isEmpty());
        off->setChecked(false);
        s.leaveWith(3, QStringLiteral("시험로  10"));
        QCOMPARE(s.queries(), QStringList{"시험로  10"});
    }

    void noAnswerIsToldApart_data()
    {
        QTest::addColumn<int>("down");   // 0 answering, 1 an error status, 2 no connection
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown address") << 0 << kNoAddress;
        QTest::newRow("error status") << 1 << AddressSearchFailedText();
        QTest::newRow("no connection") << 2 << AddressSearchFailedText();
    }
    void noAnswerIsToldApart()
    {
        QFETCH(int, down);
        QFETCH(QString, message);
        Screen s;
        if (down == 1)
            s.g.service.setFault(kSearchPath, standin::Fault{0, 500, "{}", false, false, false});
        if (down == 2)
            s.g.service.close();
        s.leaveWith(3, QStringLiteral("없는로 99"));
        QTRY_COMPARE(s.g.answers.prompts, QStringList{message});
        QCOMPARE(s.box(3)->text(), QStringLiteral("없는로 99"));
        QVERIFY(s.box(5)->text().isEmpty());
        QVERIFY(s.list()->isHidden());
        QVERIFY(!s.top->parts().memberCommands->fieldRules->mbAddrFilled);
    }

    void pickListOffersTheHits()
    {
        Screen s;
        s.leaveWith(3, QStringLiteral("공유로 7"));
        QTRY_VERIFY(s.list()->isVisible());
        QCOMPARE(s.list()->count(), 4);
        QCOMPARE(s.list()->item(0)->text(), QStringLiteral("우편번호      주    소       총3건 -선택하세요-"));
        QCOMPARE(s.list()->item(1)->text(), QStringLiteral(" 44700 울산광역시 남구 공유로 7 (신정동)"));
        QCOMPARE(s.list()->currentRow(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), s.list());
        QCOMPARE(s.list()->size(), QSize(twips::px(8085), twips::px(2985)));
        QLabel *caption = s.top->parts().memberPanel->Label1[3];
        QCOMPARE(s.list()->x(), caption->x());
        QCOMPARE(s.list()->y(), caption->y() + caption->height() + twips::px(20));
        QVERIFY(s.top->parts().memberCommands->fieldRules->mbAddrFilled);
        // The arrows move without taking; Enter takes the row.
        QTest::keyClick(s.list(), Qt::Key_Down);
        QCOMPARE(s.list()->currentRow(), 2);
        QVERIFY(s.box(5)->text().isEmpty());
        QTest::keyClick(s.list(), Qt::Key_Return);
        QCOMPARE(s.box(5)->text(), QStringLiteral("24300"));
        QCOMPARE(s.box(3)->text(), QStringLiteral("강원 춘천시 공유로 7 (옥천동) "));
        QVERIFY(s.list()->isHidden());
        QTRY_COMPARE(QApplication::focusWidget(), s.box(3));
    }

    void pickListByMouse()
    {
        Screen s;
        s.leaveWith(6, QStringLiteral("공유로 7"));
        QTRY_VERIFY(s.list()->isVisible());
        s.clickRow(3);
        QCOMPARE(s.box(8)->text(), QStringLiteral("12700"));
        QCOMPARE(s.box(6)->text(), QStringLiteral("경기 고양시 일산동구 공유로 7 (장항동) "));
        QVERIFY(s.list()->isHidden());
        QTRY_COMPARE(QApplication::focusWidget(), s.box(6));
        // The heading takes nothing.
        s.leaveWith(6, QStringLiteral("공유로  7"));
        QTRY_VERIFY(s.list()->isVisible());
        s.clickRow(0);
        QVERIFY(s.list()->isHidden());
        QCOMPARE(s.box(6)->text(), QStringLiteral("공유로  7"));
        QCOMPARE(s.box(8)->text(), QStringLiteral("12700"));
        QVERIFY(!s.top->parts().memberCommands->fieldRules->mbAddrFilled);
        QTRY_COMPARE(QApplication::focusWidget(), s.box(6));
    }

    void pickListClosed()
    {
        Screen s;
        // Esc empties the address box and puts the focus there.
        s.leaveWith(3, QStringLiteral("공유로 7"));
        QTRY_COMPARE(QApplication::focusWidget(), s.list());
        QTest::keyClick(s.list(), Qt::Key_Escape);
        QVERIFY(s.list()->isHidden());
        QVERIFY(s.box(3)->text().isEmpty());
        QVERIFY(s.box(5)->text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), s.box(3));
        // Leaving the list hides it.
        s.leaveWith(3, QStringLiteral("공유로 7"));
        QTRY_COMPARE(QApplication::focusWidget(), s.list());
        s.focus(s.box(10));
        QVERIFY(s.list()->isHidden());
        QCOMPARE(s.box(3)->text(), QStringLiteral("공유로 7"));
        // A cancelled entry hides it.
        s.top->parts().recordView->setAddNewVisible(false);
        s.leaveWith(6, QStringLiteral("공유로 7"));
        QTRY_VERIFY(s.list()->isVisible());
        s.top->parts().memberCommands->entryCommands->cancelEntry();
        QVERIFY(s.list()->isHidden());
    }

    void noSecondLookUpWhileOneWaits()
    {
        Screen s;
        s.g.service.setFault(kSearchPath, standin::Fault{300, 0, {}, false, false, false});
        // While the first search waits (the busy window holds the activation), the home box is left changed.
        bool reached = false;
        QTimer::singleShot(100, s.top.get(), [&s, &reached] {
            reached = s.top->parts().memberCommands->zipLookup->busy();
            s.box(6)->setText(QStringLiteral("공유로 7"));
            s.top->parts().memberCommands->fieldRules->txtData_LostFocus(6);
        });
        s.leaveWith(3, QStringLiteral("시험로 10"));
        QTRY_COMPARE(s.box(5)->text(), QStringLiteral("06100"));
        QCoreApplication::processEvents();
        QTest::qWait(400);
        QVERIFY(reached);
        QCOMPARE(s.queries(), QStringList{"시험로 10"});
        QVERIFY(s.list()->isHidden());
        QCOMPARE(s.box(6)->text(), QStringLiteral("공유로 7"));
    }
};

QTEST_MAIN(TestZipLookup)
#include "tst_zip_lookup.moc"
