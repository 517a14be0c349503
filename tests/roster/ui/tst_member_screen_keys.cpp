// The member screen's Tab and Enter keys, offscreen on a small member file: Tab leaves a memo and the list for the
// next control, the Tab walk stops only on controls the user can see (none under a code box, none beyond a
// frame's edge) and reaches the find bar and the command buttons, and Enter on the save button at the end of the
// entry walk presses it.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "../../screen/ui/shown_top.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"

#include "common/ui/button_keys.h"
#include "members/record_codes.h"
#include "roster/ui/field_box.h"
#include "screen/ui/frm_top.h"
#include "shell/ui/main_form.h"
#include "roster/ui/record_view.h"
#include "screen/ui/member_commands.h"
#include "sms/ui/frm_sms.h"
#include "sms/ui/sms_message_box.h"
#include "support/fake_secret_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

constexpr int kName = 1;

void fillMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{kName, QStringLiteral("나회원")}});
    rosterfixture::addMember(*d, 1002, {{kName, QStringLiteral("가회원")}});
    rosterfixture::addMember(*d, 1003, {{kName, QStringLiteral("다회원")}});
}

struct Screen {
    ScreenProgram g;
    std::unique_ptr<frmTop> top;
    Screen()
    {
        fillMembers(g.p);
        top = std::make_unique<frmTop>(g.p.state);
        QVERIFY(top->Form_Load());
        showActive(*top);
    }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(w->hasFocus());
        QCoreApplication::processEvents();
    }
    template <class W = QWidget> W *named(const QString &name) { return top->findChild<W *>(name); }
    // Presses Tab (or Shift+Tab) on the focused control and returns the control that has the focus after it.
    QWidget *tab(bool back = false)
    {
        QWidget *from = QApplication::focusWidget();
        if (!from)
            return nullptr;
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    // The control a click at the middle of `w` would reach: w itself (or a part of it) unless something covers it.
    bool seen(QWidget *w) const
    {
        if (!w->isVisible())
            return false;
        const QPoint middle = w->mapTo(top.get(), w->rect().center());
        QWidget *at = top->childAt(middle);
        return at && (at == w || w->isAncestorOf(at));
    }
};

// The screen in the frame, shown and active, as after the sign-in.
struct InFrame {
    ScreenProgram g;
    MainForm frame{g.p.state};
    frmTop *top = nullptr;
    InFrame()
    {
        fillMembers(g.p);
        top = new frmTop(g.p.state, &frame);
        QVERIFY(top->Form_Load());
        frame.setMemberScreen(top);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTRY_VERIFY(top->screen().activated());
    }
};

QString nameOf(const QWidget *w) { return w ? w->objectName() : QStringLiteral("(none)"); }

} // namespace

class TestMemberScreenKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ButtonEnterKey::install(); }

    void tabLeavesAMemo_data()
    {
        QTest::addColumn<int>("memo");
        QTest::addColumn<bool>("back");
        QTest::newRow("인물메모, Tab") << 0 << false;
        QTest::newRow("인물메모, Shift+Tab") << 0 << true;
        QTest::newRow("기타메모, Tab") << 1 << false;
        QTest::newRow("기타메모, Shift+Tab") << 1 << true;
    }
    void tabLeavesAMemo()
    {
        QFETCH(int, memo);
        QFETCH(bool, back);
        Screen s;
        QPlainTextEdit *box = s.top->parts().recordView->RtxtData[memo];
        s.focus(box);
        box->setPlainText(QStringLiteral("메모"));
        QWidget *now = s.tab(back);
        QVERIFY2(now && now != box, qPrintable(nameOf(now)));
        QCOMPARE(box->toPlainText(), QStringLiteral("메모"));   // no tab character typed into it
        if (memo == 0 && !back)
            QCOMPARE(nameOf(now), QStringLiteral("RtxtData_1"));
    }

    void tabLeavesTheList()
    {
        Screen s;
        QTableView *list = s.top->parts().listPanel->DBGrid1;
        s.focus(list);
        list->setCurrentIndex(list->model()->index(1, 0));
        const QModelIndex current = list->currentIndex();
        QWidget *now = s.tab();
        QVERIFY2(now && now != list && !list->isAncestorOf(now), qPrintable(nameOf(now)));
        QCOMPARE(list->currentIndex(), current);   // the cell did not move
        s.focus(list);
        now = s.tab(true);
        QVERIFY2(now && now != list && !list->isAncestorOf(now), qPrintable(nameOf(now)));
    }

    void tabStopsOnlyOnControlsInSight()
    {
        Screen s;
        s.top->resize(1366, 700);   // the common laptop screen, less the desktop's bars
        QCoreApplication::processEvents();
        s.focus(s.top->parts().memberPanel->txtData[kName]);
        QList<QWidget *> stops{QApplication::focusWidget()};
        for (int i = 0; i < 400; ++i) {
            QWidget *now = s.tab();
            QVERIFY(now);
            if (now == stops.first())
                break;
            QVERIFY2(!stops.contains(now), qPrintable(QStringLiteral("Tab goes round without %1: stuck at %2")
                                                          .arg(nameOf(stops.first()), nameOf(now))));
            QVERIFY2(s.seen(now), qPrintable(QStringLiteral("Tab stops on %1, which the user cannot see")
                                                 .arg(nameOf(now))));
            stops << now;
        }
        QCOMPARE(QApplication::focusWidget(), stops.first());   // the walk comes round
        QStringList names;
        for (QWidget *w : stops)
            names << nameOf(w);
        for (const members::CodeBox &code : members::codeBoxes())
            QVERIFY2(!stops.contains(s.top->parts().memberPanel->txtData[size_t(code.position)]),
                     qPrintable(QStringLiteral("txtData_%1 under its code box").arg(code.position)));
        for (int kept : {25, 32})   // the boxes behind 남/여 and 성명/한자
            QVERIFY2(!stops.contains(s.top->parts().memberPanel->txtData[size_t(kept)]),
                     qPrintable(QStringLiteral("txtData_%1").arg(kept)));
        QVERIFY(!stops.contains(s.named(QStringLiteral("xChkRem"))));
        QVERIFY(!names.contains(QLatin1String("xFrameRecord")));   // the display's scroll area is no control
        // The walk reaches the memos, the list, the find bar and the command buttons.
        for (const char *name : {"RtxtData_0", "RtxtData_1", "DBGrid1", "txtFind", "xCmdFind", "xCmdSave",
                                 "xCmdAddNew"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
    }

    // The message window's text box: Tab and Shift+Tab leave it for the next control, no tab character typed.
    void tabLeavesTheMessageText_data()
    {
        QTest::addColumn<bool>("back");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void tabLeavesTheMessageText()
    {
        QFETCH(bool, back);
        ScreenProgram g;
        FakeSecretStore keyring;
        frmSms w(g.p.state, keyring);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QPlainTextEdit *box = w.message->xTxtMessage;
        box->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(box->hasFocus());
        box->setPlainText(QStringLiteral("안녕"));
        box->moveCursor(QTextCursor::End);
        for (int i = 0; i < 3; ++i) {
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY2(QApplication::focusWidget() != box, "Tab stayed in the text box");
        }
        QCOMPARE(box->toPlainText(), QStringLiteral("안녕"));
    }

    // In the frame after sign-in the focus starts in the find bar's word box; the working-date picker is reached
    // by a click, not by Tab or by a control that hides itself, so arrow keys meant elsewhere never change the date.
    void firstFocusIsTheFindWord()
    {
        InFrame f;
        MainForm &frame = f.frame;
        frmTop *top = f.top;
        QLineEdit *word = top->parts().memberCommands->txtFind;
        QTRY_COMPARE(QApplication::focusWidget(), word);
        const QDate date = frame.DTPicker1->date();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(frame.DTPicker1->date(), date);
        // 전체선택 hides itself when pressed from the keyboard: the focus stays on the screen.
        QPushButton *all = top->parts().listPanel->cmdAllSelect;
        all->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(all->hasFocus());
        QTest::keyClick(all, Qt::Key_Space);
        QVERIFY(all->isHidden());
        QVERIFY(QApplication::focusWidget() && top->isAncestorOf(QApplication::focusWidget()));
        // Tab round the whole frame never stops on the picker.
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != frame.DTPicker1 &&
                    !frame.DTPicker1->isAncestorOf(QApplication::focusWidget()));
        }
        // Put there by the user's click, the picker takes the arrows.
        QLineEdit *dateText = frame.DTPicker1->findChild<QLineEdit *>();
        QVERIFY(dateText);
        QTest::mouseClick(dateText, Qt::LeftButton, {}, QPoint(8, dateText->height() / 2));   // on the year
        QTRY_VERIFY(frame.DTPicker1->hasFocus());
        QTest::keyClick(frame.DTPicker1, Qt::Key_Up);
        QVERIFY(frame.DTPicker1->date() != date);
    }

    // The boxes a code box or an option pair stands for are never shown (nor reached by Tab, as the walk above
    // checks); the options 여 and 한자 still write their boxes, which stay hidden.
    void keptBoxesStayHidden()
    {
        Screen s;
        MemberPanel &p = *s.top->parts().memberPanel;
        const QList<int> kept{0, 17, 18, 19, 25, 26, 27, 28, 29, 30, 31, 32};
        for (int i = 0; i < members::kScreenFields; ++i)
            QVERIFY2(p.txtData[i]->isVisibleTo(s.top.get()) != kept.contains(i), qPrintable(QString::number(i)));
        RecordView &v = *s.top->parts().recordView;
        QTest::mouseClick(v.xOptSungB[1], Qt::LeftButton);
        QTest::mouseClick(v.xOptSuS[1], Qt::LeftButton);
        QCOMPARE(p.txtData[25]->text(), QStringLiteral("1"));
        QCOMPARE(p.txtData[32]->text(), QStringLiteral("1"));
        QTest::mouseClick(v.xOptSungB[0], Qt::LeftButton);
        QCOMPARE(p.txtData[25]->text(), QStringLiteral("0"));
        for (int i : kept)
            QVERIFY2(!p.txtData[i]->isVisibleTo(s.top.get()), qPrintable(QString::number(i)));
    }

    // 신규입력 pressed from the keyboard hides itself; the focus it had stays on the member screen, on the box the
    // entry is typed into next, instead of passing to the frame around the screen (whose date box would take the
    // typing).
    void newMemberKeepsTheFocusOnTheScreen_data()
    {
        QTest::addColumn<bool>("autoNumber");
        QTest::addColumn<int>("box");
        QTest::newRow("member codes proposed: the name") << true << kName;
        QTest::newRow("codes typed: the code box") << false << 33;
    }
    void newMemberKeepsTheFocusOnTheScreen()
    {
        QFETCH(bool, autoNumber);
        QFETCH(int, box);
        InFrame f;
        MainForm &frame = f.frame;
        frmTop *top = f.top;
        top->parts().memberPanel->xChkNumber->setChecked(autoNumber);
        QPushButton *addNew = top->parts().memberPanel->xCmdAddNew;
        addNew->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(addNew->hasFocus());
        QTest::keyClick(addNew, Qt::Key_Space);
        QTRY_VERIFY(!addNew->isVisible());
        QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(top->parts().memberPanel->txtData[size_t(box)]));
        delete top;
    }

    void enterOnSaveAtTheEndOfTheEntryWalkPressesIt()
    {
        Screen s;
        auto *save = s.named<QPushButton>(QStringLiteral("xCmdSave"));
        QVERIFY(save);
        int saves = 0;
        QObject::connect(save, &QPushButton::clicked, [&saves] { ++saves; });
        s.focus(s.top->parts().memberPanel->txtData[33]);
        QTest::keyClick(s.top->parts().memberPanel->txtData[33], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), save);
        QCOMPARE(saves, 0);
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(saves, 1);
    }
};

QTEST_MAIN(TestMemberScreenKeys)
#include "tst_member_screen_keys.moc"
