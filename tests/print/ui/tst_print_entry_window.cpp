// The main screen's print button offscreen: the chooser opens on the selection with the screen held still, and
// afterwards the list stands on the last member selected; with nothing selected only the one message shows.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "data/print_table.h"
#include "print/sender_file_schema.h"
#include "print/ui/frm_print.h"
#include "print/ui/print_dispatch.h"
#include "members/member_list.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/list_panel.h"
#include "roster/ui/record_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Creates the member file inside p with keys 1001 to 1003, so it has to run before a window loads
// from p.
void threeMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("가회원")}, {3, QStringLiteral("서울 가")}});
    rosterfixture::addMember(*d, 1002, {{1, QStringLiteral("나회원")}, {3, QStringLiteral("서울 나")}});
    rosterfixture::addMember(*d, 1003, {{1, QStringLiteral("다회원")}, {3, QStringLiteral("서울 다")}});
}

// The screen loaded on those members.
struct Screen {
    // Declared before top: members are destroyed in reverse order, so the window goes first and
    // the program state it was built on outlives it.
    ScreenProgram g;
    std::unique_ptr<frmTop> top;
    Screen()
    {
        threeMembers(g.p);
        top = std::make_unique<frmTop>(g.p.state);
        // A constructor returns nothing, so a failed load only skips the activation; the tests
        // check loaded() before they touch the list.
        if (top->Form_Load())
            top->Form_Activate();
    }
};

} // namespace

class TestPrintEntryWindow : public QObject {
    Q_OBJECT
private slots:
    void chooserOnTheSelectionThenTheLastSelectedIsCurrent()
    {
        Screen s;
        ScreenProgram &g = s.g;
        frmTop &top = *s.top;
        QVERIFY(top.loaded());
        // Rows are looked up by key, so the test does not depend on how the list sorts the
        // members.
        const int first = top.screen().list().rowOfKey(1001), third = top.screen().list().rowOfKey(1003);
        // The grid starts on 1002, which is not selected, so the closing checks on row first
        // cannot pass just because the grid never moved.
        top.parts().listPanel->DBGrid1->setCurrentIndex(
            top.screen().list().index(top.screen().list().rowOfKey(1002), 0));
        top.screen().list().selection().clear();
        // 1003 goes in before 1001: last selected means last added, not highest key, so 1001 is
        // the key expected below.
        top.screen().list().selection().add(third);
        top.screen().list().selection().add(first);

        // The starting values differ from the expected ones, so the checks fail if the timer's
        // code never gets to run.
        bool busy = false;
        int rows = -1;
        qint64 key = 0;
        // The click further down blocks while the chooser is modal, so the look inside is queued
        // first and runs from the chooser's own event loop. Leaving the chooser there is what lets
        // the click return.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<print::frmPrint *>(QApplication::activeModalWidget());
            QVERIFY(w);
            busy = g.p.state.gbBusy;
            rows = data::printRowCount(g.p.state);
            key = w->run.currentKey;
            w->Command1[1]->click();
        });
        top.findChild<QPushButton *>(QStringLiteral("xCmdPrint"))->click();
        QVERIFY(busy);
        QCOMPARE(rows, 2);
        QCOMPARE(key, 1001);
        QVERIFY(!g.p.state.gbBusy);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), first);
        QCOMPARE(top.parts().recordView->currentRow(), first);
        QVERIFY(QFileInfo::exists(print::senderFilePath(g.p.home())));
        QVERIFY(g.answers.prompts.isEmpty());
    }

    // OK through the chooser's own modal run: the preview gets the run while the chooser is hidden and the screen
    // still; the chooser then closes and the list returns.
    void okOpensThePreviewFromTheModalChooser()
    {
        Screen s;
        frmTop &top = *s.top;
        QVERIFY(top.loaded());
        const int second = top.screen().list().rowOfKey(1002);
        top.parts().listPanel->DBGrid1->setCurrentIndex(
            top.screen().list().index(top.screen().list().rowOfKey(1003), 0));
        top.screen().list().selection().clear();
        top.screen().list().selection().add(second);
        bool busy = false, chooserHidden = false;
        print::PrintRun seen;
        // Stands in for the preview and copies the run, because the chooser is gone by the time
        // the checks read it.
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            seen = run;
            busy = s.g.p.state.gbBusy;
            auto *w = top.findChild<print::frmPrint *>();
            chooserHidden = w && w->isHidden();
        });
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<print::frmPrint *>(QApplication::activeModalWidget());
            QVERIFY(w);
            w->optJong[1]->click();
            w->Command1[0]->click();
        });
        top.findChild<QPushButton *>(QStringLiteral("xCmdPrint"))->click();
        // The opener is program-wide and its lambda refers to this test's locals, so it is reset
        // before the first check that could return early.
        print::setPreviewOpener({});
        QCOMPARE(seen.kind, 1);
        QCOMPARE(seen.currentKey, 1002);
        QCOMPARE(seen.selectedKeys, QList<qint64>{1002});   // the item-list export walks these
        QCOMPARE(seen.address, print::AddressChoice::Company);
        QVERIFY(busy);
        QVERIFY(chooserHidden);
        QVERIFY(!top.findChild<print::frmPrint *>());
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), second);
        QVERIFY(s.g.answers.prompts.isEmpty());
    }

    void nothingSelectedGivesOneMessage()
    {
        Screen s;
        ScreenProgram &g = s.g;
        frmTop &top = *s.top;
        QVERIFY(top.loaded());
        top.screen().list().selection().clear();
        // No timer is queued to close a chooser: the click returns because none opens.
        top.findChild<QPushButton *>(QStringLiteral("xCmdPrint"))->click();
        QCOMPARE(g.answers.prompts, QStringList{QStringLiteral("데이타를 입력하신 후 출력이 가능합니다")});
        QVERIFY(!g.p.state.gbBusy);
    }
};

QTEST_MAIN(TestPrintEntryWindow)
#include "tst_print_entry_window.moc"
