// The dues panel on the record display, offscreen: clicks of the month boxes and of the all-months box write the
// rows and their postings (and nothing while a new member is entered), a failing tick shows its error and leaves
// the box as the month is kept, the record display's own filling writes nothing, the amount and date boxes edit as
// the screen's rules say, and the certificate and cash-book buttons reach their windows.
#include "dues/ui/dues_panel.h"

#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/code_lists.h"
#include "members/member_list.h"
#include "roster/ui/record_view.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// A record display over a real member file, built without the main screen. Members are destroyed
// in reverse order, so the view goes before the boxes, host and list it was built on; keep view
// declared after them. panel is only a shortcut into the view and is not owned here.
struct Screen {
    TempProgram tp;
    DialogAnswers answers;
    std::shared_ptr<db::Database> file;
    members::MemberListModel list;
    QWidget host;
    RecordView::Boxes boxes;
    std::unique_ptr<RecordView> view;
    DuesPanel *panel = nullptr;
    qint64 a = 0, b = 0;   // in list order (by name)

    Screen()
    {
        file = data::createMemberFile(tp.home() + "Member.mdb");
        tp.state.gsDbName = "Member.mdb";
        tp.state.workingDateSource = [] { return QDate(2026, 4, 20); };
        a = fixture::addMember(*file, {{"성명", "가"}, {"그룹", "25"}, {"참고14", "1024"}});
        // January is owed and February is paid but has no posting in Money. Tests count on both:
        // arrears start at 10,000, and the postings table starts empty although one month is
        // ticked.
        fixture::addDues(*file, a, 2026, 0, 10000, 0, "");
        fixture::addDues(*file, a, 2026, 1, 20000, 1, "2026-02-03");
        b = fixture::addMember(*file, {{"성명", "나"}});
        // Sorted by name, so row 0 is a and row 1 is b.
        list.refresh(file, members::ListFilter{}, "Order By 성명");
        for (int i = 0; i < members::kScreenFields; ++i)
            boxes.txtData[i] = new QLineEdit(&host);
        for (int k = 0; k < members::kCodeKinds; ++k) {
            boxes.codeBoxes[k] = new QComboBox(&host);
            // The boxes hold no items, so setEditText can put a text in them only while they are
            // editable.
            boxes.codeBoxes[k]->setEditable(true);
        }
        view = std::make_unique<RecordView>(tp.state, list, boxes, &host);
        panel = view->duesPanel;
        // Stands in for the owner of the list: a row the view asks for is shown at once. The
        // lambda may capture this because the connection ends with the view, which is a member.
        QObject::connect(view.get(), &RecordView::currentRowWanted, [this](int row) { view->showRow(row); });
        view->panel()->resize(900, 700);
        host.resize(1000, 800);
        host.show();
        // Set before the first row is shown, so that the first filling is for 2026, the year
        // month() reads.
        view->setWorkYear(2026);
        view->showRow(0);
    }
    // 납입여부, 금액, 납입날짜 of a's month, empty when there is no row.
    QVariantList month(int m) const
    {
        // Serial_KA, the fourth value, is what a posting's Serial_KA_ID points to. A missing row
        // and an unpaid one both give 0 through value(0).toInt(), so tests that expect no row at
        // all ask isEmpty().
        const db::Recordset r = file->query(
            "select 납입여부, 금액, 납입날짜, Serial_KA from [금액] where 회원번호 = ? and 년도 = 2026 and 월 = ?", {a, m});
        return r.recordCount() ? r.row(0) : QVariantList{};
    }
    // Reads the whole table, not a's postings alone, so a count of 0 means that nothing was posted
    // for anyone.
    db::Recordset postings() const
    {
        return file->query("select Serial_KA_ID, 날짜, 적요, 수입 from Money order by Serial_Money");
    }
    // Clicks 8 pixels from the left edge at mid height, where the check mark is, whatever the
    // width of the box.
    void click(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Page 0 has the amounts and month boxes, page 1 the dates, the all-months box and the search
    // button. A test turns to the page first when it clicks or types there.
    void showPage(int page) { panel->SSTab1->setCurrentIndex(page); }
};

} // namespace

class TestDuesPanelWindow : public QObject {
    Q_OBJECT
private slots:
    void panelHasTheTwoPages()
    {
        Screen s;
        QCOMPARE(s.panel->SSTab1->count(), 2);
        QCOMPARE(s.panel->SSTab1->tabText(0), QStringLiteral("금액(원)"));
        QCOMPARE(s.panel->SSTab1->tabText(1), QStringLiteral("입금 날짜"));
        QWidget *amounts = s.panel->SSTab1->widget(0);
        QWidget *dates = s.panel->SSTab1->widget(1);
        for (int m = 0; m < 12; ++m) {
            QVERIFY(amounts->isAncestorOf(s.panel->xCheckNap[m]));
            QCOMPARE(s.panel->xCheckNap[m]->text(), QStringLiteral("%1월").arg(m + 1));
            QVERIFY(amounts->isAncestorOf(s.panel->xtxtDon[m]));
            QVERIFY(dates->isAncestorOf(s.panel->xTxtDate[m]));
            QVERIFY(dates->isAncestorOf(s.panel->gLblDate[m]));
            // The view's month boxes are the panel's own widgets, not copies, so both sides see
            // one state.
            QCOMPARE(s.view->xCheckNap[m], s.panel->xCheckNap[m]);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{s.panel->xCmdNext, s.panel->xCmdNap, s.panel->xCmdMi,
                                                            s.panel->xCmdNa, s.panel->xCmdAll, s.panel->xCmdGetNap})
            QVERIFY2(amounts->isAncestorOf(w), qPrintable(w->objectName()));
        QVERIFY(dates->isAncestorOf(s.panel->xCheckJun));
        QVERIFY(dates->isAncestorOf(s.panel->xCmdFindIp));
        // The arrears label and the cash-book button lie outside the tabs and so don't depend on
        // the page chosen.
        QVERIFY(!s.panel->SSTab1->isAncestorOf(s.panel->gLblMisu));
        QVERIFY(!s.panel->SSTab1->isAncestorOf(s.panel->xCmdJang));
        QVERIFY(s.panel->xFrameNap->isHidden());
        // What the display filled for the work year.
        QCOMPARE(s.panel->xtxtDon[0]->text(), QStringLiteral("10,000"));
        QVERIFY(s.panel->xCheckNap[1]->isChecked());
        // Only January's unpaid 10,000 counts; February's 20,000 is paid.
        QCOMPARE(s.panel->gLblMisu->text(), QStringLiteral("미수금 10,000 원"));
    }

    void tickAndUntickWriteRowAndPosting()
    {
        Screen s;
        s.boxes.codeBoxes[members::kClassYearKind]->setEditText("25");
        s.panel->xtxtDon[2]->setText("12,000");
        s.panel->xTxtDate[2]->setText("2025.01.01");   // typed: replaced by the working date
        s.click(s.panel->xCheckNap[2]);
        QVERIFY(s.panel->xCheckNap[2]->isChecked());
        QCOMPARE(s.panel->xTxtDate[2]->text(), QStringLiteral("2026-04-20"));
        QCOMPARE(s.month(2).value(0).toInt(), 1);
        // The amount is stored as a plain number, 12000, without the comma of the box.
        QCOMPARE(s.month(2).value(1).toLongLong(), qint64(12000));
        QCOMPARE(s.month(2).value(2).toString(), QStringLiteral("2026-04-20"));
        db::Recordset p = s.postings();
        QCOMPARE(p.recordCount(), 1);
        // The posting is tied to its dues row by serial number. Its text takes the month as index
        // plus one, so 2 becomes 3월.
        QCOMPARE(p.value("Serial_KA_ID"), s.month(2).value(3));
        QCOMPARE(p.text("적요"), QStringLiteral("3월분회비 25-1024(가)"));
        QCOMPARE(p.value("수입").toLongLong(), qint64(12000));
        // March is new but already paid, so the arrears stay at January's 10,000.
        QCOMPARE(s.panel->gLblMisu->text(), QStringLiteral("미수금 10,000 원"));

        // Unticking keeps the dues row, sets it to unpaid, clears the date box and removes the
        // posting. March's amount is now owed too: 10,000 + 12,000 = 22,000.
        s.click(s.panel->xCheckNap[2]);
        QVERIFY(!s.panel->xCheckNap[2]->isChecked());
        QCOMPARE(s.panel->xTxtDate[2]->text(), QString());
        QCOMPARE(s.month(2).value(0).toInt(), 0);
        QCOMPARE(s.postings().recordCount(), 0);
        QCOMPARE(s.panel->gLblMisu->text(), QStringLiteral("미수금 22,000 원"));
        QCOMPARE(s.answers.prompts, QStringList{});
    }

    // Filling and clearing change the month boxes from code, which must not pass for a user's
    // tick. Going to b, who has no dues, and back to a takes February's box through both states;
    // as February has no posting, a stray write would show in the posting count.
    void displayAndClearingWriteNothing()
    {
        Screen s;
        const int rows = s.file->scalar("select count(*) from [금액]").toInt();
        s.view->showRow(1);
        s.view->showRow(0);
        s.view->txtClear();
        s.view->refresh();
        QCOMPARE(s.file->scalar("select count(*) from [금액]").toInt(), rows);
        QCOMPARE(s.postings().recordCount(), 0);
        QVERIFY(s.panel->xCheckNap[1]->isChecked());
    }

    void nothingStoredWhileEnteringANewMember()
    {
        Screen s;
        // This is the state the display is in while a new member is entered; the panel must then
        // treat ticks as display only.
        s.view->setAddNewVisible(false);
        // With an amount present, a missing amount cannot be the reason why nothing is stored.
        s.panel->xtxtDon[5]->setText("1000");
        s.click(s.panel->xCheckNap[5]);
        QVERIFY(s.panel->xCheckNap[5]->isChecked());   // the box alone changes
        QCOMPARE(s.panel->xTxtDate[5]->text(), QString());
        QVERIFY(s.month(5).isEmpty());
        s.showPage(1);
        s.click(s.panel->xCheckJun);
        QVERIFY(s.month(5).isEmpty());
        QCOMPARE(s.postings().recordCount(), 0);
    }

    void failingTickIsShownAndTheBoxKeepsTheStoredMonth()
    {
        Screen s;
        // Makes the second half of a tick fail: the dues row can be written, but the insert into
        // Money aborts. The row must then come out unpaid, so the two writes stand or fall
        // together.
        s.file->execute("create trigger nope before insert on Money begin select raise(abort, 'disk full'); end");
        // Prepared before the click, since the error message is answered while the click is being
        // handled.
        s.answers.answer(1);
        s.click(s.panel->xCheckNap[0]);
        QCOMPARE(s.answers.prompts.size(), 1);
        QVERIFY(s.answers.prompts[0].contains(QStringLiteral("disk full")));
        QVERIFY(!s.panel->xCheckNap[0]->isChecked());
        QCOMPARE(s.month(0).value(0).toInt(), 0);   // the row stays unpaid, no posting
        QCOMPARE(s.month(0).value(2).toString(), QString(""));
        QCOMPARE(s.panel->xTxtDate[0]->text(), QString());
        QCOMPARE(s.postings().recordCount(), 0);
    }

    void allMonthsBoxWritesRowsAndPostingsBothWays()
    {
        Screen s;
        s.showPage(1);
        // April now has an amount but no row yet, so the all-months box has to create one. With
        // January and February that makes three months with amounts; March stays without.
        s.panel->xtxtDon[3]->setText("3,000");
        s.click(s.panel->xCheckJun);
        QVERIFY(s.panel->xCheckJun->isChecked());
        for (int m : {0, 1, 3})
            QVERIFY(s.panel->xCheckNap[m]->isChecked());
        QCOMPARE(s.panel->xTxtDate[0]->text(), QStringLiteral("2026-04-20"));
        QCOMPARE(s.panel->xTxtDate[1]->text(), QStringLiteral("2026-02-03"));   // already paid: kept
        QVERIFY(!s.panel->xCheckNap[2]->isChecked());                          // no amount
        QVERIFY(s.month(2).isEmpty());
        QCOMPARE(s.month(3).value(2).toString(), QStringLiteral("2026-04-20"));
        QCOMPARE(s.postings().recordCount(), 2);   // January and April: February was paid without one
        QCOMPARE(s.panel->gLblMisu->text(), QStringLiteral("미수금 없음"));

        // Clearing the box also takes back February, which was paid before the box was ticked. All
        // three amounts are owed again: 10,000 + 20,000 + 3,000 = 33,000.
        s.click(s.panel->xCheckJun);
        for (int m : {0, 1, 3}) {
            QVERIFY(!s.panel->xCheckNap[m]->isChecked());
            QCOMPARE(s.panel->xTxtDate[m]->text(), QString());
            QCOMPARE(s.month(m).value(0).toInt(), 0);
        }
        QCOMPARE(s.postings().recordCount(), 0);
        QCOMPARE(s.panel->gLblMisu->text(), QStringLiteral("미수금 33,000 원"));
        // The busy flag must be down again once both runs are over.
        QVERIFY(!s.panel->mbNapBusy);
    }

    // Columns: the text before the box gets the focus, the text while it has it, and the text
    // after it is left. An empty box turns into 0 on leaving.
    void amountBoxesEditDigitsAndShowGroups_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("left");
        QTest::newRow("grouped") << "1,234,567" << "1234567" << "1,234,567";
        QTest::newRow("empty") << "" << "" << "0";
        QTest::newRow("digits") << "25000" << "25000" << "25,000";
    }
    void amountBoxesEditDigitsAndShowGroups()
    {
        QFETCH(QString, typed);
        QFETCH(QString, editing);
        QFETCH(QString, left);
        Screen s;
        // August has no row in the fixture, so the isEmpty() check at the end proves that editing
        // alone creates none.
        QLineEdit *box = s.panel->xtxtDon[7];
        box->setText(typed);
        // The focus events are sent straight to the box, so this test does not need an active
        // window.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QCOMPARE(box->text(), editing);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
        QCOMPARE(box->text(), left);
        QVERIFY(s.month(7).isEmpty());   // typing stores nothing
    }

    void dateBoxesPutInTheSeparators()
    {
        Screen s;
        s.showPage(1);
        QLineEdit *box = s.panel->xTxtDate[4];
        box->clear();
        // Only digits are typed; the dots after the year and the month come from the box.
        QTest::keyClicks(box, "20230512");
        QCOMPARE(box->text(), QStringLiteral("2023.05.12"));
        // Four steps back from 2023.05.12 remove 2, 1, the dot and 5. The dot must not be put back
        // while deleting, or the user could never get past it.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("2023.0"));
        // The 6 completes the month, so the second dot comes in again before 12.
        QTest::keyClicks(box, "612");
        QCOMPARE(box->text(), QStringLiteral("2023.06.12"));
        box->clear();
        // Dots typed by hand must not be doubled by those the box adds.
        QTest::keyClicks(box, "2023.05.12");
        QCOMPARE(box->text(), QStringLiteral("2023.05.12"));
    }

    void monthBoxesMoveOnWithTheKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("amounts") << 0;
        QTest::newRow("dates") << 1;
    }
    // Return and Down go to the next month, Up to the previous one, and the ends do not wrap
    // round. Both pages are held to the same rules through one reference to the chosen row of
    // boxes.
    void monthBoxesMoveOnWithTheKeys()
    {
        QFETCH(int, page);
        Screen s;
        s.showPage(page);
        const std::array<QLineEdit *, 12> &boxes = page == 0 ? s.panel->xtxtDon : s.panel->xTxtDate;
        // QApplication::focusWidget() reports nothing unless a window of the program is active, so
        // the host has to be activated before any focus is compared.
        s.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.host));
        boxes[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), boxes[0]);
        QTest::keyClick(boxes[0], Qt::Key_Up);   // nothing before January
        QCOMPARE(QApplication::focusWidget(), boxes[0]);
        QTest::keyClick(boxes[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), boxes[1]);
        QTest::keyClick(boxes[1], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), boxes[2]);
        QTest::keyClick(boxes[2], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), boxes[1]);
        boxes[11]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), boxes[11]);
        QTest::keyClick(boxes[11], Qt::Key_Down);   // nothing after December
        QCOMPARE(QApplication::focusWidget(), boxes[11]);
        if (page == 0)
            QCOMPARE(boxes[0]->text(), QStringLiteral("10,000"));   // left and shown grouped again
    }

    void certificateOpenerTakesTwoClicks()
    {
        Screen s;
        QList<std::pair<QDate, QDate>> opened;
        // Takes the place of the certificate window and notes the period it is given. Moving to
        // row 1 inside the call lets the last check prove that the panel itself returns to the
        // member it started from.
        s.panel->openCertificates = [&](const QDate &from, const QDate &to) {
            opened << std::pair{from, to};
            s.view->showRow(1);   // the certificate pages move the list
        };
        s.view->setWorkYear(2025);
        s.panel->xCmdMa_Click();
        QVERIFY(!s.panel->xFrameNap->isHidden());
        QCOMPARE(s.panel->DTPicker1->date(), QDate(2025, 1, 1));
        QCOMPARE(s.panel->DTPicker2->date(), QDate(2025, 12, 1));
        QVERIFY(opened.isEmpty());
        // Only the first date is changed, so the second click must pass on what the pickers hold
        // now, not the preset period.
        s.panel->DTPicker1->setDate(QDate(2025, 3, 1));
        s.panel->xCmdMa_Click();
        QVERIFY(s.panel->xFrameNap->isHidden());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].first, QDate(2025, 3, 1));
        QCOMPARE(opened[0].second, QDate(2025, 12, 1));
        QCOMPARE(s.view->currentRow(), 0);   // back on the member that was current
    }

    void cashBookButtonOpensTheCashBook()
    {
        Screen s;
        int opened = 0;
        // The panel reaches the window through this hook, so the test can count the openings
        // without a real cash book.
        s.panel->openCashBook = [&] { ++opened; };
        QTest::mouseClick(s.panel->xCmdJang, Qt::LeftButton);
        QCOMPARE(opened, 1);
    }
};

QTEST_MAIN(TestDuesPanelWindow)
#include "tst_dues_panel_window.moc"
