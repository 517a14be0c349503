// The field boxes' rules on frmTop, offscreen on a small member file: Enter walks the entry controls in their
// order, Esc cancels a new member through the screen's hook, typing puts in separators and leaving a box tidies and
// checks it (messages through the seam), focusing prepares the box, and during new-member entry a typed name that
// members already have opens the same-name window, whose two answers go on or narrow the list to the chosen one.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "../../screen/ui/shown_top.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"

#include "common/app_state.h"
#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "roster/field_typing.h"
#include "members/member_list.h"
#include "roster/ui/field_box.h"
#include "roster/ui/field_box_rules.h"
#include "roster/ui/frm_double_input.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/member_panel_layout.h"
#include "roster/ui/record_view.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

constexpr int kName = 1;

// 1001 나회원, 1002 and 1003 both 가회원.
void members(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{kName, QStringLiteral("나회원")}});
    rosterfixture::addMember(*d, 1002, {{kName, QStringLiteral("가회원")}, {10, QStringLiteral("02-1")}});
    rosterfixture::addMember(*d, 1003, {{kName, QStringLiteral("가회원")}, {10, QStringLiteral("02-3")}});
}

struct Screen {
    ScreenProgram g;
    std::unique_ptr<frmTop> top;
    int cancels = 0;
    Screen()
    {
        members(g.p);
        top = std::make_unique<frmTop>(g.p.state);
        QVERIFY(top->Form_Load());
        top->parts().memberCommands->fieldRules->onEscape = [this] {
            ++cancels;
            top->parts().recordView->setAddNewVisible(true);
        };
        showActive(*top);
    }
    FieldBox *box(int position) { return top->parts().memberPanel->txtData[size_t(position)]; }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w->hasFocus());
        QCoreApplication::processEvents();
    }
    template <class W = QWidget> W *named(const QString &name) { return top->findChild<W *>(name); }
    // Types the text into the name box, leaves it for box 20 and lets the exit's later steps run; returns the
    // number of times the same-name window was asked for.
    int nameLeftAsking(const QString &name)
    {
        int asked = 0;
        top->parts().memberCommands->fieldRules->askSameName = [&asked] { return ++asked, QString(); };
        focus(box(kName));
        box(kName)->setText(name);
        focus(box(20));
        QCoreApplication::processEvents();
        return asked;
    }
    void startEntry()
    {
        top->parts().recordView->setAddNewVisible(false);
        for (int i = 0; i < 34; ++i)
            box(i)->clear();
    }
};

// Runs `act` on the modal window of that class once it is open (the focus change opens it a little later).
template <class Window> void whenOpen(std::function<void(Window &)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto *w = qobject_cast<Window *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*w);
        }
    });
    poll->start();
}

} // namespace

class TestFieldBoxRules : public QObject {
    Q_OBJECT
private slots:
    void enterWalksTheEntryControls_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reaches");
        QTest::newRow("33 to save") << 33 << int(Qt::Key_Return) << "xCmdSave";
        QTest::newRow("1 to 20") << 1 << int(Qt::Key_Return) << "txtData_20";
        QTest::newRow("down from 1") << 1 << int(Qt::Key_Down) << "txtData_20";
        QTest::newRow("24 to group 1") << 24 << int(Qt::Key_Return) << "xCboGroup1";
        QTest::newRow("9 to 2") << 9 << int(Qt::Key_Return) << "txtData_2";
        QTest::newRow("16 to the memo") << 16 << int(Qt::Key_Return) << "RtxtData_0";
        QTest::newRow("up from 20") << 20 << int(Qt::Key_Up) << "txtData_1";
        QTest::newRow("up from 1") << 1 << int(Qt::Key_Up) << "xCboKwanD";
        QTest::newRow("tab follows the walk") << 1 << int(Qt::Key_Tab) << "txtData_20";
    }
    void enterWalksTheEntryControls()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(QString, reaches);
        Screen s;
        s.focus(s.box(from));
        const QString before = s.box(from)->text();
        QTest::keyClick(s.box(from), Qt::Key(key));
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), reaches);
        QCOMPARE(s.box(from)->text(), before);   // Enter inserts nothing
    }

    void codeBoxesTakePartInTheWalk()
    {
        Screen s;
        auto *grade = s.named<QComboBox>(QStringLiteral("xCboKwanD"));
        s.focus(grade);
        QTest::keyClick(grade, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), s.box(kName));
        auto *kind = s.named<QComboBox>(QStringLiteral("xCboJikJ"));
        s.focus(kind);
        QTest::keyClick(kind, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), s.box(9));
    }

    void aSkippedBoxIsPassedOver()
    {
        Screen s;
        s.top->parts().screenCaptions->fieldOptionClicked(members::FieldOption::SkipTab, 2);
        s.focus(s.box(9));
        QTest::keyClick(s.box(9), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.box(3));
        // Up from 3 goes to the skipped box itself.
        QTest::keyClick(s.box(3), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), s.box(2));
        // A skipped box 0 lies under the grade box and takes no focus: Up from 1 stays.
        s.top->parts().screenCaptions->fieldOptionClicked(members::FieldOption::SkipTab, 0);
        s.focus(s.box(kName));
        QTest::keyClick(s.box(kName), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), s.box(kName));
    }

    void escapeCancelsOnlyANewMember()
    {
        Screen s;
        s.focus(s.box(kName));
        QTest::keyClick(s.box(kName), Qt::Key_Escape);
        QCOMPARE(s.cancels, 0);
        s.startEntry();
        QTest::keyClick(s.box(kName), Qt::Key_Escape);
        QCOMPARE(s.cancels, 1);
    }

    void typingAndLeaving_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
        QTest::newRow("Seoul number") << 10 << "0256789012" << "02-56789012" << "02-5678-9012" << "";
        QTest::newRow("mobile") << 14 << "01012345678" << "010-12345678" << "010-1234-5678" << "";
        QTest::newRow("doubled dash") << 11 << "02-5678901" << "02-5678901" << "02-567-8901" << "";
        QTest::newRow("good date") << 22 << "20240115" << "2024.01.15" << "2024.01.15" << "";
        QTest::newRow("bad date") << 22 << "2024.1.5" << "2024.1.5" << "2024.1.5"
                                  << QStringLiteral("날짜표기가 잘못 되었습니다\r\n") + today
                                         + QStringLiteral("와 같은 형태로 입력해 주세요");
        QTest::newRow("resident number, old check digit") << 21 << "8001011234568" << "800101-1234568"
                                                          << "800101-1234568"
                                                          << JIdChk(QStringLiteral("8001011234568")).warning();
        QTest::newRow("resident number, too short") << 21 << "800101123" << "800101-123" << "800101-123"
                                                    << "주민등록번호가 올바르지 않습니다";
    }
    void typingAndLeaving()
    {
        QFETCH(int, position);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, message);
        Screen s;
        FieldBox *box = s.box(position);
        s.focus(box);
        box->clear();
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), typed);
        s.focus(s.box(kName));
        QCOMPARE(box->text(), left);
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(s.g.answers.prompts, message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void aTooLongTextIsCut()
    {
        Screen s;
        FieldBox *box = s.box(kName);   // 30 bytes
        s.focus(box);
        box->setValidator(nullptr);     // as a paste past the box's own limit would leave it
        box->setText(QStringLiteral("가나다라마바사아자차카타파하가나"));
        s.focus(s.box(20));
        QCOMPARE(box->text(), QStringLiteral("가나다라마바사아자차카타파하가"));
        QCOMPARE(s.g.answers.prompts, QStringList{QStringLiteral("길이의 범위가 넘었습니다")});
    }

    void focusPreparesTheBox()
    {
        Screen s;
        // No search of the typed address (its own tests).
        s.top->parts().memberCommands->fieldRules->onAddressLeft = nullptr;
        auto *sendTel = s.named<QPushButton>(QStringLiteral("xCmdSendTel"));
        QVERIFY(sendTel);
        s.box(3)->clear();
        s.focus(s.box(3));
        QCOMPARE(s.box(3)->width(), twips::px(roster::kNarrowAddressTwips));
        QCOMPARE(s.top->parts().memberCommands->fieldRules->glblJuso->text(), QStringLiteral("   ◀- 주소 일부만 입력"));
        QCOMPARE(s.top->parts().memberPanel->lblHelp->text(), QStringLiteral("동명/구명등 일부만 입력시키면 나머지 주소와 우편번호가 나옵니다"));
        QCOMPARE(s.box(3)->palette().color(QPalette::Base), QColor(244, 249, 249));
        QVERIFY(!sendTel->isVisible());
        s.box(3)->setText(QStringLiteral("서울"));
        s.focus(s.box(10));
        QVERIFY(s.box(3)->palette().color(QPalette::Base) != QColor(244, 249, 249));
        QVERIFY(sendTel->isVisible());
        QVERIFY(!s.box(10)->hangulMode());
        QVERIFY(s.box(kName)->hangulMode());
        s.focus(s.box(3));
        QCOMPARE(s.box(3)->width(), roster::ui::fieldBoxRect(3).width());
        s.focus(s.box(kName));
        QVERIFY(!sendTel->isVisible());
        QVERIFY(s.box(kName)->hangulMode());
        QCOMPARE(s.box(kName)->selectedText(), s.box(kName)->text());
        // Typing replaces the selected text.
        QTest::keyClicks(s.box(kName), QStringLiteral("Kim"));
        QCOMPARE(s.box(kName)->text(), QStringLiteral("Kim"));
    }

    void theWindowsFocusIsNoVisit()
    {
        Screen s;
        s.focus(s.box(2));
        const QString entered = s.box(2)->text();
        s.box(2)->setText(QStringLiteral("부장"));
        // A message box takes the focus and gives it back: the box is neither left nor entered again.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(s.box(2), &out);
        QCOMPARE(s.box(2)->palette().color(QPalette::Base), QColor(244, 249, 249));
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(s.box(2), &in);
        QCOMPARE(s.top->parts().memberCommands->fieldRules->msEntryText[2], entered);
        // The window's focus landing on another box (as on opening) is that box's visit.
        s.box(kName)->setText(QStringLiteral("바뀐이름"));
        QCoreApplication::sendEvent(s.box(kName), &in);
        QCOMPARE(s.top->parts().memberCommands->fieldRules->msEntryText[kName], QStringLiteral("바뀐이름"));
    }

    void addressBoxesHandTheirExitToTheLookUp()
    {
        using AddressLeft = FieldBoxRules::AddressLeft;
        Screen s;
        QList<int> asked;
        AddressLeft how = AddressLeft::Ended;
        std::function<void()> rest;
        s.top->parts().memberCommands->fieldRules->onAddressLeft = [&](int position, std::function<void()> r) {
            asked << position;
            rest = std::move(r);
            return how;
        };
        for (int p : {3, 4, 6}) {
            s.focus(s.box(p));
            s.box(p)->setText(QStringLiteral("역삼동"));
            s.focus(s.box(kName));
            // A look-up that ended the exit leaves the caret where it was.
            QCOMPARE(s.box(p)->cursorPosition(), p == 4 ? 0 : 3);
        }
        QCOMPARE(asked, (QList<int>{3, 6}));
        // The byte limit is told even when the look-up ends the exit.
        s.focus(s.box(3));
        s.box(3)->setValidator(nullptr);
        s.box(3)->setText(QString(200, QChar(u'가')));
        s.focus(s.box(kName));
        QTRY_COMPARE(s.g.answers.prompts, QStringList{QStringLiteral("길이의 범위가 넘었습니다")});
        how = AddressLeft::Continue;
        s.focus(s.box(3));
        s.focus(s.box(kName));
        QCOMPARE(s.box(3)->cursorPosition(), 0);
        // A look-up that took the exit over finishes it when it is done.
        how = AddressLeft::TakenOver;
        s.focus(s.box(6));
        s.box(6)->setCursorPosition(2);
        s.focus(s.box(kName));
        QCOMPARE(s.box(6)->cursorPosition(), 2);
        QVERIFY(rest);
        rest();
        QCOMPARE(s.box(6)->cursorPosition(), 0);
    }

    void helpLineOverTheBoxes()
    {
        Screen s;
        QMouseEvent over3(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(s.box(3), &over3);
        QCOMPARE(s.top->parts().memberPanel->lblHelp->text(), QStringLiteral("동명/구명등 일부만 입력시키면 기타 주소와 우편번호가 나옵니다"));
        QMouseEvent over1(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(s.box(kName), &over1);
        QCOMPARE(s.top->parts().memberPanel->lblHelp->text(), QString());
    }

    void sameNameWindowGoesOn()
    {
        Screen s;
        s.startEntry();
        int asked = 0;
        QStringList listed;
        s.top->parts().memberCommands->fieldRules->askSameName = [&] {
            ++asked;
            const db::Recordset r = s.g.p.state.gdbMember->query(QStringLiteral("select codeman from [중복테이블]"));
            for (const QVariantList &row : r.rows())
                listed << row.value(0).toString();
            return QString();
        };
        s.focus(s.box(kName));
        s.box(kName)->setText(QStringLiteral("가회원"));   // as the input method leaves it
        QTest::keyClick(s.box(kName), Qt::Key_Return);
        QTRY_COMPARE(asked, 1);
        QCOMPARE(listed, (QStringList{QStringLiteral("1002"), QStringLiteral("1003")}));
        QCOMPARE(s.cancels, 0);
        QCOMPARE(s.box(kName)->text(), QStringLiteral("가회원"));
        QCOMPARE(s.top->screen().list().count(), 3);
        // Leaving the box again without a change asks nothing.
        s.focus(s.box(kName));
        s.focus(s.box(20));
        QCoreApplication::processEvents();
        QCOMPARE(asked, 1);
    }

    void sameNameWindowTakesTheChosenMember()
    {
        Screen s;
        s.startEntry();
        QString caption;
        whenOpen<frmDoubleInput>([&](frmDoubleInput &w) {
            caption = w.Data1->text();
            QTest::mouseClick(w.Data1Move[2], Qt::LeftButton);   // the second row
            QTest::mouseClick(w.cmdGet[2], Qt::LeftButton);
        });
        s.focus(s.box(kName));
        s.box(kName)->setText(QStringLiteral("가회원"));   // as the input method leaves it
        QTest::keyClick(s.box(kName), Qt::Key_Return);
        QTRY_COMPARE(s.cancels, 1);
        QCOMPARE(caption, QStringLiteral("(1/2)"));
        QCOMPARE(s.g.p.state.gsRet, QStringLiteral("1003"));
        QCOMPARE(s.top->screen().list().count(), 1);
        QCOMPARE(s.top->screen().list().keyAt(0), qint64(1003));
        QCOMPARE(s.box(10)->text(), QStringLiteral("02-3"));
    }

    void aFailedSameValueCopyIsLoggedAndTheEntryGoesOn()
    {
        Screen s;
        s.startEntry();
        s.g.p.state.gdbMember->execute(QStringLiteral(
            "create trigger refuse before insert on [중복테이블] begin select raise(abort, 'refused'); end"));
        QCOMPARE(s.nameLeftAsking(QStringLiteral("가회원")), 0);
        QCOMPARE(s.cancels, 0);
        QCOMPARE(s.box(kName)->text(), QStringLiteral("가회원"));
        const QString log = codec::fromAnsi(
            s.g.p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                           + QStringLiteral(".log")));
        QVERIFY2(log.contains(QStringLiteral("\ttxtData_LostFocus\t")), qPrintable(log));
    }

    void browsingChecksNoSameName()
    {
        Screen s;
        QCOMPARE(s.nameLeftAsking(QStringLiteral("가회원")), 0);
        s.startEntry();
        QCOMPARE(s.nameLeftAsking(QStringLiteral("가회원")), 1);
        // No member holds the name: nothing to ask.
        QCOMPARE(s.nameLeftAsking(QStringLiteral("새회원")), 0);
    }
};

QTEST_MAIN(TestFieldBoxRules)
#include "tst_field_box_rules.moc"
