// The batch frame on the main screen offscreen: 금액일괄입력(월단위) opening it with its values, the kind combo
// switching the amount box, 적용 over the grid's block selection with the question and the result answered
// through the seam, No writing nothing, an amount without a digit refused, a failing write shown and rolled back,
// the paid mark with its date and posting, and 닫기.
#include "members/member_fixture.h"
#include "screen/ui/loaded_top.h"
#include "screen/ui/area_windows.h"

#include "dues/ui/batch_frame.h"
#include "dues/ui/dues_panel.h"
#include "members/member_list.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/record_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The real date, because the frame opens on the current month and the paid mark writes today's
// date.
const QDate kToday = QDate::currentDate();
// Stored months count from 0: in May this is 4.
const int kMonth = kToday.month() - 1;

void members(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    db::Transaction t(*d);
    // The values of column 17 serve as amounts: the frame opens with this one when member 1 is
    // shown. Columns 19 and 33 appear joined in the text of a posting, such as 8-12 for member 2.
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("김하나")}, {17, QStringLiteral("25,675")}, {19, "7"},
                                     {33, "11"}});
    rosterfixture::addMember(*d, 2, {{1, QStringLiteral("김둘")}, {17, QStringLiteral("동문A")}, {19, "8"},
                                     {33, "12"}});
    rosterfixture::addMember(*d, 3, {{1, QStringLiteral("박셋")}, {19, "9"}, {33, "13"}});
    // Member 2 alone has a row for the month. A batch amount therefore has to insert rows for 1
    // and 3, while the paid mark finds just this one to change.
    d->insert(data::kDuesTable, {{"회원번호", 2}, {"년도", kToday.year()}, {"월", kMonth}, {"납입여부", 0},
                                 {"금액", 5000}, {"납입날짜", ""}});
    t.commit();
}

struct Screen : LoadedTop {
    Screen() : LoadedTop(members) {}
    BatchFrame &frame() { return *top->parts().areaWindows->batchFrame; }
    db::Database &file() { return *g.p.state.gdbMember; }
    // Tests name members by key, but the list and the record display work with row numbers, so
    // keys are translated at each use.
    int row(qint64 key) { return top->screen().list().rowOfKey(key); }
    void show(qint64 key) { top->parts().recordView->DataRefresh(row(key)); }
    void select(const QList<qint64> &keys)
    {
        // Each call adds to the selection, so the keys given together form one block.
        for (qint64 k : keys)
            top->screen().list().select(row(k));
    }
    // 납입여부 금액 납입날짜 of the chosen month, "-" when it has no row.
    QString month(qint64 key)
    {
        db::Recordset rs = file().query(QStringLiteral("select 납입여부, 금액, 납입날짜 from [금액] where 회원번호 = ? "
                                                       "and 년도 = ? and 월 = ?"),
                                        {key, kToday.year(), kMonth});
        // An unpaid row has an empty date, so its text ends in a blank: "0 5000 ". The expected
        // values need that blank.
        return rs.recordCount() ? QStringLiteral("%1 %2 %3").arg(rs.text(0), rs.text(1), rs.text(2))
                                : QStringLiteral("-");
    }
};

} // namespace

class TestBatchFrame : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsValues()
    {
        Screen s;
        s.show(1);
        QVERIFY(s.top->parts().recordView->duesPanel->xCmdNext);
        QCOMPARE(s.top->parts().recordView->duesPanel->xCmdNext->text(), QStringLiteral("금액일괄입력(월단위)"));
        QVERIFY(s.frame().isHidden());
        // Changed before the frame opens, so that the check further down can tell whether opening
        // resets the box.
        s.frame().xChkJon->setChecked(false);
        s.frame().xCmdNext_Click();
        QVERIFY(!s.frame().isHidden());
        QCOMPARE(s.frame().title(), QStringLiteral("블럭으로 선택된 인원만 변경됩니다."));
        QVERIFY(s.top->parts().recordView->duesPanel->xCmdNext->font().bold());
        QCOMPARE(s.frame().xDtMiN1->date(), kToday);
        QCOMPARE(s.frame().xDtMiN1->displayFormat(), QStringLiteral("yyyy-MM"));
        QCOMPARE(s.frame().xCboKumA->currentText(), QStringLiteral("월금액"));
        QCOMPARE(s.frame().xTxtKumA->text(), QStringLiteral("25,675"));
        QCOMPARE(s.frame().xCboKae2->count(), 1);
        QCOMPARE(s.frame().xCboKae2->currentText(), QStringLiteral("1"));
        QVERIFY(s.frame().xCboKae2->isHidden());
        QVERIFY(!s.frame().xChkJon->isChecked());   // opening keeps the box as the user left it

        // Emitted by hand: `activated` stands for a user's pick, and Qt does not send it when code
        // changes the index. Entry 1 locks the amount box and entry 2 frees it again.
        emit s.frame().xCboKumA->activated(1);
        QVERIFY(!s.frame().xTxtKumA->isEnabled());
        emit s.frame().xCboKumA->activated(2);
        QVERIFY(s.frame().xTxtKumA->isEnabled());

        s.frame().xCmdKumExit->click();
        QVERIFY(s.frame().isHidden());
        // The bold button marks the frame as open, so closing has to take the mark away.
        QVERIFY(!s.top->parts().recordView->duesPanel->xCmdNext->font().bold());
    }

    void appliesToTheSelection()
    {
        Screen s;
        s.show(1);
        const int shown = s.top->parts().recordView->currentRow();
        s.top->parts().recordView->duesPanel->xCmdNext->click();
        // The last digit is dropped, not rounded: 25,675 is written as 25670, where rounding to
        // tens would give 25680.
        s.frame().xTxtKumA->setText(QStringLiteral("25,675"));
        s.select({3, 1});
        // Answers are queued before the click, since the prompts come up while it is handled: Yes
        // for the question, OK for the result message.
        s.g.answers.answer(vbYes);
        s.g.answers.answer(vbOK);
        s.frame().xCmdNew->click();
        QCOMPARE(s.g.answers.prompts, (QStringList{QStringLiteral("정말로 변경하시겠습니까?"),
                                                   QStringLiteral("2개 데이타를 \n'25670'원으로 변경하였습니다")}));
        QCOMPARE(s.g.answers.unanswered, 0);
        // Neither 1 nor 3 had a row for this month, so both are inserted, as unpaid and without a
        // date.
        QCOMPARE(s.month(1), QStringLiteral("0 25670 "));
        QCOMPARE(s.month(2), QStringLiteral("0 5000 "));   // not selected
        QCOMPARE(s.month(3), QStringLiteral("0 25670 "));
        QVERIFY(!s.g.p.state.gbBusy);
        QCOMPARE(s.top->parts().recordView->currentRow(), shown);   // back where the list was, with the new amount
        // The amount boxes are indexed by the stored month, from 0. The box must show the new
        // amount without the test refreshing the record.
        QCOMPARE(s.top->parts().recordView->xtxtDon[size_t(kMonth)]->text(), QStringLiteral("25,670"));
    }

    void refusedOrDeclinedWritesNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("prompts");
        QTest::newRow("no") << "1000" << int(vbNo) << QStringList{QStringLiteral("정말로 변경하시겠습니까?")};
        // The amount is checked before the question: the message is the sole prompt, although a
        // Yes is waiting.
        QTest::newRow("the group text") << "동문A" << int(vbYes)
                                        << QStringList{QStringLiteral("금액을 숫자로 입력하십시오.")};
    }
    void refusedOrDeclinedWritesNothing()
    {
        QFETCH(QString, amount);
        QFETCH(int, answer);
        QFETCH(QStringList, prompts);
        Screen s;
        s.top->parts().recordView->duesPanel->xCmdNext->click();
        s.frame().xTxtKumA->setText(amount);
        // Member 2 has a row and the others have none, so both a wrong update and a wrong insert
        // would show.
        s.select({1, 2, 3});
        s.g.answers.answer(answer);
        s.frame().xCmdNew->click();
        QCOMPARE(s.g.answers.prompts, prompts);
        QCOMPARE(s.month(1), QStringLiteral("-"));
        QCOMPARE(s.month(2), QStringLiteral("0 5000 "));
        QCOMPARE(s.month(3), QStringLiteral("-"));
        QVERIFY(!s.g.p.state.gbBusy);
    }

    void failureIsShownAndRolledBack()
    {
        Screen s;
        // The trigger refuses the insert for member 3 and no other. Members 1 and 2 could be
        // written, so their unchanged months show that the batch is undone as a whole.
        s.file().execute(QStringLiteral("create trigger fault before insert on [금액] when new.회원번호 = 3 "
                                        "begin select raise(abort, 'refused'); end"));
        s.top->parts().recordView->duesPanel->xCmdNext->click();
        s.frame().xChkJon->setChecked(false);
        s.frame().xTxtKumA->setText(QStringLiteral("1000"));
        s.select({1, 2, 3});
        s.g.answers.answer(vbYes);
        s.g.answers.answer(vbOK);
        s.frame().xCmdNew->click();
        QCOMPARE(s.g.answers.prompts.size(), 2);
        // Just the start of the message is compared; the text itself is printed if the check
        // fails.
        QVERIFY2(s.g.answers.prompts[1].startsWith(QStringLiteral("금액을 변경하지 못했습니다. 아무것도 바뀌지 않았습니다.")),
                 qPrintable(s.g.answers.prompts[1]));
        QCOMPARE(s.month(1), QStringLiteral("-"));
        QCOMPARE(s.month(2), QStringLiteral("0 5000 "));
        // The busy flag has to be cleared on the failing path too, not just after a successful
        // write.
        QVERIFY(!s.g.p.state.gbBusy);
    }

    void paidMark()
    {
        Screen s;
        s.top->parts().recordView->duesPanel->xCmdNext->click();
        // Setting the index makes the entry current but does not run the handler of `activated`;
        // the next line does that.
        s.frame().xCboKumA->setCurrentIndex(2);
        emit s.frame().xCboKumA->activated(2);
        // Member 1 has no row for the month. It is passed over, not given one, so the message
        // counts 1 although two members are selected.
        s.select({1, 2});
        s.g.answers.answer(vbYes);
        s.g.answers.answer(vbOK);
        s.frame().xCmdNew->click();
        // value(1) gives an empty text if the second prompt never came, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(s.g.answers.prompts.value(1), QStringLiteral("1건의 데이타를 \n납입함으로변경으로 변경하였습니다"));
        const QString today = kToday.toString(QStringLiteral("yyyy-MM-dd"));
        // Marking as paid sets the state and the date but keeps the row's own amount of 5000.
        QCOMPARE(s.month(2), QStringLiteral("1 5000 ") + today);
        QCOMPARE(s.month(1), QStringLiteral("-"));
        // The mark also posts to Money, one entry for the one row changed.
        db::Recordset rs = s.file().query(QStringLiteral("select 날짜, 적요, 수입, 내용 from Money"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(0), today);
        // The text counts months from 1, hence the + 1; 8 and 12 are member 2's columns 19 and 33.
        QCOMPARE(rs.text(1), QStringLiteral("%1월분회비 8-12(김둘)").arg(kMonth + 1));
        QCOMPARE(rs.text(2), QStringLiteral("5000"));
        QCOMPARE(rs.text(3), QStringLiteral("현금"));
    }
};

// The frame consists of widgets, which need a QApplication; the guiless main would not provide
// one.
QTEST_MAIN(TestBatchFrame)
#include "tst_batch_frame.moc"
