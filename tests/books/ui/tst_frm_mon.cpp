// The cash book window on a small book: adding and changing entries, the refusal of a dues posting, the search by
// column with its refusal, the month delete, the statement written through the period dialog, and its keys (the
// Enter walk through the entry boxes to 저장, which is the window's default button), and the window's mode
// (browsing the month or typing a new entry) that the commands and the month list follow.
#include "books/cash_book.h"
#include "books/ui/frm_mon.h"
#include "common/ui/button_keys.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "members/range_dialogs.h"

#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

qint64 addEntry(db::Database &db, int kind, const QString &date, const QString &name, const QString &summary,
                qint64 income, qint64 expense, qint64 serialKa = 0)
{
    QList<QPair<QString, QVariant>> values{{QStringLiteral("수입지출"), kind}, {QStringLiteral("날짜"), date},
                                           {QStringLiteral("명칭"), name},     {QStringLiteral("적요"), summary},
                                           {QStringLiteral("수입"), income},   {QStringLiteral("지출"), expense},
                                           {QStringLiteral("내용"), QStringLiteral("현금")}};
    if (serialKa)
        values << QPair<QString, QVariant>{QStringLiteral("Serial_KA_ID"), serialKa};
    return db.insert(data::kMoneyTable, values);
}

QStringList gridSummaries(const frmMon &w)
{
    QStringList out;
    for (int r = 0; r < w.xGrdScore->rowCount(); ++r)
        if (const QTableWidgetItem *item = w.xGrdScore->item(r, 1))
            out << item->text();
    return out;
}

struct Book {
    TempProgram p;
    QDate lastSaved;
    qint64 posting = 0;
    Book()
    {
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        p.state.workingDateSource = [] { return QDate(2024, 3, 20); };
        db::Database &db = *p.state.gdbMember;
        addEntry(db, books::kIncome, QStringLiteral("2024-01-05"), QStringLiteral("찬조금"), QStringLiteral("신년"), 50000, 0);
        addEntry(db, books::kIncome, QStringLiteral("2024-03-01"), QStringLiteral("찬조금"), QStringLiteral("찬조"), 10000, 0);
        addEntry(db, books::kExpense, QStringLiteral("2024-03-02"), QStringLiteral("식대"), QStringLiteral("모임 식대"), 0, 3000);
        posting = addEntry(db, books::kIncome, QStringLiteral("2024-03-15"), QStringLiteral("회비"),
                           QStringLiteral("3월분회비 10-7(홍길동)"), 20000, 0, 41);
    }
    db::Database &db() { return *p.state.gdbMember; }
    int rows() { return db().scalar(QStringLiteral("select count(*) from [Money]")).toInt(); }
};

// Shows the window active, as the program does, so that the keys go where a user's would.
void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Each character typed as a key with its text (QTest's key clicks take ASCII only), as an input method commits it.
void typeText(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

} // namespace

class TestFrmMon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ButtonEnterKey::install(); }

    void opensOnTheNewestMonthWithItsTotals()
    {
        Book b;
        frmMon w(b.p.state, b.lastSaved);
        QCOMPARE(w.List2->count(), 2);
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("2024-03"));
        QCOMPARE(w.lblCount2->text(), QStringLiteral("1 / 2"));
        QCOMPARE(gridSummaries(w), (QStringList{QStringLiteral("찬조"), QStringLiteral("모임 식대"),
                                                QStringLiteral("3월분회비 10-7(홍길동)")}));
        QCOMPARE(w.lbltotal[0]->text(), QStringLiteral("30,000"));
        QCOMPARE(w.lbltotal[1]->text(), QStringLiteral("3,000"));
        QCOMPARE(w.lbltotal[2]->text(), QStringLiteral("80,000"));
        QCOMPARE(w.gLblJanA->text(), QStringLiteral("잔액 77,000"));
        QCOMPARE(w.txtMoney[1]->text(), QStringLiteral("찬조"));   // row 1 loaded
        QVERIFY(w.xOptJong[0]->isChecked());
        w.xGrdScore->setCurrentCell(1, 1);                       // an expense row switches the view
        QVERIFY(w.xOptJong[1]->isChecked());
        QVERIFY(!w.txtMoney[2]->isEnabled());
        QCOMPARE(w.xCboJiM->currentText(), QStringLiteral("식대"));
        w.List2->setCurrentRow(1);
        QCOMPARE(gridSummaries(w), QStringList{QStringLiteral("신년")});
        QCOMPARE(w.Label2[0]->text(), QStringLiteral("2024-01 (월계)"));
    }

    void addsAndChangesEntries()
    {
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        w.xOptJong[0]->click();
        w.cmdButton[1]->click();
        QVERIFY(w.entryOpen());
        QVERIFY(!w.List2->isEnabled());
        QCOMPARE(w.xDTDate->date(), QDate(2024, 3, 20));   // the working date before any save
        w.xGrdScore->setCurrentCell(1, 1);                 // refused while typing
        QCOMPARE(answers.prompts.value(0), QStringLiteral("입력중인 데이타를 저장 또는 취소하셔야 합니다"));
        w.xCboSuM->setEditText(QStringLiteral("찬조금"));
        w.txtMoney[1]->setText(QStringLiteral("동문 찬조"));
        w.txtMoney[2]->setText(QStringLiteral("27,500원"));
        w.cmdButton[0]->click();
        QVERIFY(!w.entryOpen());
        QCOMPARE(b.lastSaved, QDate(2024, 3, 20));
        const qint64 added = w.loadedSerial();
        QCOMPARE(b.db().scalar(QStringLiteral("select 수입 from [Money] where Serial_Money = ?"), {added}).toLongLong(), 27500);
        QVERIFY(gridSummaries(w).contains(QStringLiteral("동문 찬조")));
        QCOMPARE(w.txtMoney[2]->text(), QStringLiteral("27,500"));

        // The loaded row changes in place.
        w.txtMoney[1]->setText(QStringLiteral("동문 찬조금"));
        w.cmdButton[0]->click();
        QCOMPARE(w.loadedSerial(), added);
        QCOMPARE(b.db().scalar(QStringLiteral("select count(*) from [Money]")).toInt(), 5);
        QCOMPARE(b.db().scalar(QStringLiteral("select 적요 from [Money] where Serial_Money = ?"), {added}).toString(),
                 QStringLiteral("동문 찬조금"));

        // A decimal amount is refused and the entry stays on screen.
        w.cmdButton[1]->click();
        w.xDTDate->setDate(QDate(2024, 7, 1));
        w.txtMoney[1]->setText(QStringLiteral("칠월"));
        w.txtMoney[2]->setText(QStringLiteral("2.5"));
        w.cmdButton[0]->click();
        QVERIFY(w.entryOpen());
        QVERIFY(answers.prompts.last().contains(QStringLiteral("소수점")));
        QCOMPARE(w.txtMoney[1]->text(), QStringLiteral("칠월"));
        // Saved into a month not listed: the month is listed, selected and shown.
        w.txtMoney[2]->setText(QStringLiteral("25"));
        w.cmdButton[0]->click();
        QVERIFY(!w.entryOpen());
        QCOMPARE(w.List2->currentItem()->text(), QStringLiteral("2024-07"));
        QCOMPARE(gridSummaries(w), QStringList{QStringLiteral("칠월")});
        QCOMPARE(w.shown().month, QStringLiteral("2024-07"));
    }

    // 신규 puts the window in the entering mode and 저장 or 취소 takes it back; a refused 저장 keeps it. The
    // commands and the month list follow the mode; while typing, the grid and the month delete keep still.
    void theModeSwitchesAndTheWidgetsFollowIt_data()
    {
        QTest::addColumn<QString>("income");   // typed into 수입
        QTest::addColumn<bool>("cancel");      // ended by 취소 rather than 저장
        QTest::addColumn<bool>("stillEntering");
        QTest::addColumn<int>("rows");         // the entries of the book after it
        QTest::newRow("saved") << QStringLiteral("25") << false << false << 5;
        QTest::newRow("cancelled") << QStringLiteral("25") << true << false << 4;
        QTest::newRow("refused") << QStringLiteral("2.5") << false << true << 4;
    }

    void theModeSwitchesAndTheWidgetsFollowIt()
    {
        QFETCH(QString, income);
        QFETCH(bool, cancel);
        QFETCH(bool, stillEntering);
        QFETCH(int, rows);
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        w.show();
        const auto follows = [&w](bool entering) {
            QCOMPARE(w.mode(), entering ? frmMon::Mode::Entering : frmMon::Mode::Browsing);
            QCOMPARE(w.entryOpen(), entering);
            QCOMPARE(w.cmdButton[1]->isVisible(), !entering);   // 신규
            QCOMPARE(w.xCmdCancel->isVisible(), entering);      // 취소 in its place
            QCOMPARE(w.mnuFind->isEnabled(), !entering);
            QCOMPARE(w.cmdButton[2]->isEnabled(), !entering);
            QCOMPARE(w.cmdButton[4]->isEnabled(), !entering);
            QCOMPARE(w.List2->isEnabled(), !entering);
        };
        follows(false);
        QVERIFY(!QTest::currentTestFailed());
        w.xOptJong[0]->click();
        w.cmdButton[1]->click();
        follows(true);
        QVERIFY(!QTest::currentTestFailed());
        w.deleteMonth();   // nothing asked, nothing deleted while typing
        QVERIFY(answers.prompts.isEmpty());
        QCOMPARE(b.rows(), 4);
        w.txtMoney[1]->setText(QStringLiteral("새 항목"));
        w.txtMoney[2]->setText(income);

        (cancel ? w.xCmdCancel : w.cmdButton[0])->click();
        follows(stillEntering);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(b.rows(), rows);
        QCOMPARE(answers.prompts.size(), stillEntering ? 1 : 0);   // the decimal amount refused
        QCOMPARE(w.txtMoney[1]->text(), cancel ? QStringLiteral("찬조") : QStringLiteral("새 항목"));
    }

    void refusesToChangeADuesPosting()
    {
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        w.xGrdScore->setCurrentCell(2, 1);
        QCOMPARE(w.loadedSerial(), b.posting);
        w.txtMoney[1]->setText(QStringLiteral("바꾼 적요"));
        w.cmdButton[0]->click();
        QCOMPARE(answers.prompts.value(0), books::duesPostingRefusal());
        answers.answer(vbYes);
        w.cmdButton[2]->click();
        QCOMPARE(answers.prompts.value(2), books::duesPostingRefusal());
        QCOMPARE(b.db().scalar(QStringLiteral("select 적요 from [Money] where Serial_Money = ?"), {b.posting}).toString(),
                 QStringLiteral("3월분회비 10-7(홍길동)"));

        // An ordinary row is deleted; the month delete keeps the posting and says so.
        w.xGrdScore->setCurrentCell(0, 1);
        answers.answer(vbYes);
        w.cmdButton[2]->click();
        QCOMPARE(gridSummaries(w), (QStringList{QStringLiteral("모임 식대"), QStringLiteral("3월분회비 10-7(홍길동)")}));
        answers.answer(vbYes);
        answers.answer(vbOK);
        QTest::keyClick(w.List2, Qt::Key_Delete);
        QVERIFY(answers.prompts.last().contains(QStringLiteral("1건은 남겨 두었습니다")));
        QCOMPARE(gridSummaries(w), QStringList{QStringLiteral("3월분회비 10-7(홍길동)")});
    }

    void anEntryAnotherCopyChangedIsReadAgainNotOverwritten()
    {
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        w.xGrdScore->setCurrentCell(0, 1);   // 찬조, 10,000
        const qint64 serial = w.loadedSerial();
        auto theirs = db::Database::open(b.db().path());
        theirs->execute(QStringLiteral("update [Money] set 수입 = 12000 where Serial_Money = ?"), {serial});
        w.txtMoney[1]->setText(QStringLiteral("바꾼 적요"));
        answers.answer(vbOK);
        w.cmdButton[0]->click();
        QVERIFY(answers.prompts.value(0).contains(QStringLiteral("[2024-03-01 찬조금 찬조]")));
        QVERIFY(answers.prompts.value(0).contains(QStringLiteral("수입이(가) 바뀌었습니다")));
        QCOMPARE(b.db().scalar(QStringLiteral("select 적요 from [Money] where Serial_Money = ?"), {serial}).toString(),
                 QStringLiteral("찬조"));
        // The window shows the entry as the other copy left it, and the next save goes through.
        QCOMPARE(w.loadedSerial(), serial);
        QCOMPARE(w.txtMoney[2]->text(), QStringLiteral("12,000"));
        QCOMPARE(w.txtMoney[1]->text(), QStringLiteral("찬조"));
        w.txtMoney[1]->setText(QStringLiteral("바꾼 적요"));
        w.cmdButton[0]->click();
        QCOMPARE(answers.prompts.size(), 1);
        QCOMPARE(b.db().scalar(QStringLiteral("select 적요 from [Money] where Serial_Money = ?"), {serial}).toString(),
                 QStringLiteral("바꾼 적요"));

        // Deleted in the other copy: this copy's delete says so and the list drops it.
        w.xGrdScore->setCurrentCell(0, 1);
        const qint64 first = w.loadedSerial();
        theirs->execute(QStringLiteral("delete from [Money] where Serial_Money = ?"), {first});
        answers.answer(vbYes);
        answers.answer(vbOK);
        w.cmdButton[2]->click();
        QVERIFY(answers.prompts.last().contains(QStringLiteral("다른 곳에서 이 자료가 지워졌습니다")));
        QVERIFY(!gridSummaries(w).contains(QStringLiteral("바꾼 적요")));
        QCOMPARE(answers.unanswered, 0);
    }

    void searchesByColumnAndByName()
    {
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        w.askFind = [] { return CashFindAnswer{QStringLiteral("회비"), true}; };
        w.mnuFindSql[3]->trigger();   // 적요 <> 회비
        QCOMPARE(gridSummaries(w), (QStringList{QStringLiteral("찬조"), QStringLiteral("모임 식대")}));
        QCOMPARE(w.lbltotal[2]->text(), QStringLiteral("60,000"));
        QCOMPARE(b.p.state.gsFindWord, QString());   // the condition is the window's own

        w.askFind = [] { return CashFindAnswer{QStringLiteral("만원"), false}; };
        w.mnuFindSql[4]->trigger();   // 수입: not a number
        QVERIFY(answers.prompts.value(0).contains(QStringLiteral("숫자로 찾으셔야 합니다")));
        QCOMPARE(gridSummaries(w).size(), 2);   // the search in force stays

        w.cmdFirst->click();
        QCOMPARE(gridSummaries(w).size(), 3);
        w.xGrdScore->setCurrentCell(1, 1);   // 식대 in the expense view
        w.xCmdFind->click();
        QCOMPARE(gridSummaries(w), QStringList{QStringLiteral("모임 식대")});
        QCOMPARE(w.gLblJanA->text(), QStringLiteral("잔액 -3,000"));
        w.askFind = [] { return std::optional<CashFindAnswer>(); };
        w.mnuFindSql[0]->trigger();   // cancelled: no search
        QVERIFY(!w.search().active());
        QCOMPARE(gridSummaries(w).size(), 3);
    }

    void writesTheStatementThroughThePeriodDialog()
    {
        Book b;
        DialogAnswers answers;
        members::saveDateRange(b.p.home(), {QDate(2024, 3, 1), QDate(2024, 3, 31)});
        b.p.state.gsWhere[0] = QStringLiteral("성명 like ?");   // the member list's search
        frmMon w(b.p.state, b.lastSaved);
        QUrl opened;
        w.openFile = [&](const QUrl &u) { opened = u; return true; };
        w.now = [] { return QDateTime(QDate(2030, 1, 1), QTime(10, 11, 12)); };
        w.xGrdScore->setCurrentCell(1, 1);   // the expense view
        w.xChkJunC->setChecked(false);
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        });
        w.xCmdExcel->click();
        QCOMPARE(b.p.state.gsWhere[0], QStringLiteral("성명 like ?"));
        QCOMPARE(opened.toLocalFile(), b.p.home() + QStringLiteral("Excel/20240320101112.xlsx"));
        const sheet::Sheet s = sheet::readSheet(opened.toLocalFile());
        QCOMPARE(s.text(0, 1), QStringLiteral("지출명별 명세"));
        QCOMPARE(s.text(2, 0), QStringLiteral("기간 : 2024-03-01~2024-03-31"));
        QCOMPARE(s.text(4, 1), QStringLiteral("모임 식대"));
        QCOMPARE(s.value(4, 3), QVariant(3000.0));
        QCOMPARE(s.text(5, 0), QStringLiteral("3월 합계 : "));
        QCOMPARE(s.value(7, 5), QVariant(-3000.0));
        QCOMPARE(answers.prompts, QStringList());
    }

    // A new entry typed with Enter after each box: Enter moves from box to box and stores nothing, the walk ends
    // on 저장, and Enter there stores the entry once.
    void enterWalksTheBoxesToSave()
    {
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        showActive(w);
        QVERIFY(w.cmdButton[0]->isDefault());
        w.xOptJong[0]->click();   // income: the expense box is closed and the walk passes it
        w.cmdButton[1]->click();
        QVERIFY(w.txtMoney[1]->hasFocus());
        const int before = b.rows();
        QTest::keyClicks(w.txtMoney[1], QStringLiteral("walk"));
        QTest::keyClick(w.txtMoney[1], Qt::Key_Return);
        QVERIFY(w.txtMoney[2]->hasFocus());
        QTest::keyClicks(w.txtMoney[2], QStringLiteral("1500"));
        QTest::keyClick(w.txtMoney[2], Qt::Key_Enter);   // the keypad's Enter too
        QVERIFY(w.txtMoney[4]->hasFocus());
        QCOMPARE(w.txtMoney[2]->text(), QStringLiteral("1,500"));
        QTest::keyClick(w.txtMoney[4], Qt::Key_Return);
        QVERIFY(w.cmdButton[0]->hasFocus());
        QCOMPARE(b.rows(), before);
        QVERIFY(w.entryOpen());
        QTest::keyClick(w.cmdButton[0], Qt::Key_Return);
        QVERIFY(!w.entryOpen());
        QCOMPARE(b.rows(), before + 1);
        QCOMPARE(b.db().scalar(QStringLiteral("select 수입 from [Money] where 적요 = 'walk'")).toLongLong(), 1500);
        QCOMPARE(answers.prompts, QStringList());
    }

    // Enter in the date box moves on to the summary, and Enter in the item name box stays there: neither stores
    // the half-typed entry. Enter where it has no meaning of its own (a view option) presses 저장.
    // 적요 and 내용 take 29 and 8 bytes of code page 949: a syllable counts two, a letter one; a typed character
    // that would pass the limit is not taken.
    void summaryAndContentCountBytes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString syllables = QString(20, QChar(u'가'));
        QTest::newRow("적요: 20 syllables typed") << 1 << syllables << QString(14, QChar(u'가'));
        QTest::newRow("적요: a letter after 14 syllables") << 1 << QString(14, QChar(u'가')) + QStringLiteral("ab")
                                                           << QString(14, QChar(u'가')) + QStringLiteral("a");
        QTest::newRow("적요: 29 letters") << 1 << QString(35, QLatin1Char('x')) << QString(29, QLatin1Char('x'));
        QTest::newRow("내용: 4 syllables") << 4 << QStringLiteral("현금카드결제") << QStringLiteral("현금카드");
        QTest::newRow("내용: 8 letters") << 4 << QStringLiteral("cash card") << QStringLiteral("cash car");
    }
    void summaryAndContentCountBytes()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        showActive(w);
        w.cmdButton[1]->click();
        w.txtMoney[box]->setFocus();
        w.txtMoney[box]->clear();
        typeText(w.txtMoney[box], typed);
        QCOMPARE(w.txtMoney[box]->text(), kept);
        // A longer text the book already holds is shown whole, and can be shortened.
        const QString stored = QString(20, QChar(u'나'));
        w.txtMoney[box]->setText(stored);
        QCOMPARE(w.txtMoney[box]->text(), stored);
        w.txtMoney[box]->setFocus();
        w.txtMoney[box]->end(false);
        QTest::keyClick(w.txtMoney[box], Qt::Key_Backspace);
        QCOMPARE(w.txtMoney[box]->text(), QString(19, QChar(u'나')));
    }

    void enterInTheOtherBoxesStoresNothing()
    {
        Book b;
        DialogAnswers answers;
        frmMon w(b.p.state, b.lastSaved);
        showActive(w);
        w.cmdButton[1]->click();
        const int before = b.rows();
        w.xDTDate->setFocus();
        QTest::keyClick(w.xDTDate, Qt::Key_Return);
        QVERIFY(w.txtMoney[1]->hasFocus());
        w.xCboSuM->setFocus();
        QTest::keyClick(w.xCboSuM, Qt::Key_Return);
        QVERIFY(w.xCboSuM->hasFocus());
        QCOMPARE(b.rows(), before);
        QVERIFY(w.entryOpen());
        w.xOptJong[0]->setFocus();
        QTest::keyClick(w.xOptJong[0], Qt::Key_Return);
        QVERIFY(!w.entryOpen());
        QCOMPARE(b.rows(), before + 1);
    }
};

QTEST_MAIN(TestFrmMon)
#include "tst_frm_mon.moc"
