// The message window's messages against the stand-in: the recipient list (repeats left out, ticks, clicks that move
// the main screen), the number box, the saved messages across openings, the counter, reservations and results, the
// send seam and its ticks, and the consent date.
#include "sms_window.h"

namespace {

// Typing Hangul, one key press and release a character, as a keyboard's input method delivers it.
void typeText(QWidget *box, const QString &text)
{
    // Key_unknown leaves the event's own text to carry the character. Each event is delivered
    // before sendEvent returns, so the box has handled one character in full before the next
    // arrives, and a counter can be checked straight after the call.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &release);
    }
}

} // namespace

// Qt Test runs the private slots one after another. Each test builds its own Fixture, so files,
// answers and sign-ins don't carry over between tests. The Fixture is declared before the window,
// so the window is destroyed first, while what it works with still exists.
class TestFrmSmsMessages : public QObject {
    Q_OBJECT
private slots:
    void recipients()
    {
        Fixture f;
        auto w = f.window();
        QList<qint64> moved;
        // Records the keys instead of moving a main screen, so the order and number of moves can
        // be compared.
        w->moveToMember = [&moved](qint64 key) { moved << key; };
        w->Form_Load();
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432"),
                              QStringLiteral("홍길순     01012345678")};
        // Keys pair with lines by index. The third line has the first line's number without
        // hyphens, so it counts as a repeat: the first of the two stays, and key 103 goes with its
        // line.
        r.memberKeys = {101, 102, 103};
        w->setRecipients(r);
        w->show();
        SmsRecipientList &list = *w->recipients;
        QCOMPARE(list.lines(), r.lines.mid(0, 2));
        QCOMPARE(list.ticks(), QList<bool>({true, true}));
        QCOMPARE(list.lblDup->text(), QStringLiteral("중복된 번호 1건 제외"));

        // A click shows the member on the main screen and the count in the caption.
        QTest::mouseClick(list.List1->viewport(), Qt::LeftButton, {},
                          list.List1->visualItemRect(list.List1->item(1)).center());
        // Row 1 pairs with key 102. The click lands in the middle of the row and leaves its tick
        // alone, so the caption counts 2.
        QCOMPARE(moved, QList<qint64>({102}));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(2건)"));

        // Untick all, tick all; the caption's count follows.
        list.xChkAll->click();
        // The box's text names what the next click will do, not the present state.
        QCOMPARE(list.xChkAll->text(), QStringLiteral("모두선택"));
        QCOMPARE(list.ticks(), QList<bool>({false, false}));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(0건)"));
        list.xChkAll->click();
        QCOMPARE(list.xChkAll->text(), QStringLiteral("선택해제"));
        QCOMPARE(list.ticks(), QList<bool>({true, true}));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(2건)"));

        // A number by hand: added ticked, once; its line moves nothing.
        QTest::keyClicks(list.xTxtRecevNo, QStringLiteral("010-2222-3333"));
        QTest::mouseClick(list.xCmdListAdd, Qt::LeftButton);
        QCOMPARE(list.lines().last(), QStringLiteral("추가       010-2222-3333"));
        QCOMPARE(list.ticks().last(), true);
        // Nothing is typed between the two clicks, so the second one meets the number just added.
        // It must be turned down with a prompt and leave 3 lines.
        QTest::mouseClick(list.xCmdListAdd, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("이미 목록에 있는 번호입니다."));
        QCOMPARE(list.lines().size(), 3);
        // Row 2 was added by hand and has no member key, so the recorded moves still end with the
        // earlier 102.
        list.List1_Click(2);
        QCOMPARE(moved, QList<qint64>({102}));
    }

    void enterInTheNumberBoxAddsTheNumber()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("홍길동     010-1234-5678")};
        r.memberKeys = {101};
        w->setRecipients(r);
        w->show();
        // Qt gives keyboard focus only inside an active window, so this has to come before
        // setFocus.
        QApplication::setActiveWindow(w.get());
        SmsRecipientList &list = *w->recipients;
        list.xTxtRecevNo->setFocus();
        QTest::keyClicks(list.xTxtRecevNo, QStringLiteral("010-2222-3333"));
        // Taken just before Return, so a line break that reached the message box would show as a
        // difference.
        const QString before = w->message->xTxtMessage->toPlainText();
        QTest::keyClick(list.xTxtRecevNo, Qt::Key_Return);
        QCOMPARE(list.lines().last(), QStringLiteral("추가       010-2222-3333"));
        QCOMPARE(list.lines().size(), 2);
        // Nothing else took the key: the message is as it was, and no button of the window is its default.
        QCOMPARE(w->message->xTxtMessage->toPlainText(), before);
        for (const QPushButton *b : w->findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
    }

    void savedMessagesAcrossOpenings()
    {
        Fixture f;
        // Entries are joined by ~,~ and the last one is followed by it too; the empty rest after
        // it must not become a third entry. The second entry has 60 syllables of two bytes each,
        // 120 bytes, which is past the 90 of a short message.
        f.writePerComputer(QStringLiteral("MessageList"),
                           QStringLiteral("회비 안내~,~") + QString(60, QChar(u'가')) + QStringLiteral("~,~\r\n"));
        {
            // Each window lives in its own block, so it is closed and destroyed before the next
            // one reads the files it left.
            auto w = f.window();
            w->Form_Load();
            QCOMPARE(w->saved->entries().size(), 2);
            // Applying the long entry tells its price and counts to 2000.
            w->saved->xCmdMsg_Click();
            QVERIFY(!w->saved->xListSaveNae->isHidden());
            // The double-click handler is called directly and takes the current row, so the row is
            // set first.
            w->saved->xListSaveNae->setCurrentRow(1);
            w->saved->xListSaveNae_DblClick();
            QVERIFY(w->saved->xListSaveNae->isHidden());
            QCOMPARE(f.answers.prompts.last(),
                     QStringLiteral("90byte를 초과하는 장문문자(LMS)서비스 요금은 건당 49원입니다."));
            QCOMPARE(w->message->gLblCount->text(), QStringLiteral("120/2000"));
            // A message holding the separator, kept at close.
            w->message->setText(QStringLiteral("모임~,~장소 안내"));
            w->close();
        }
        {
            auto w = f.window();
            w->Form_Load();
            QCOMPARE(w->message->text(), QStringLiteral("모임~,~장소 안내"));
            // The message kept at close comes first and the older entries follow in their order.
            // Three entries also prove that the ~,~ inside the message did not split it in two.
            QCOMPARE(w->saved->entries(), QStringList({QStringLiteral("모임~,~장소 안내"), QStringLiteral("회비 안내"),
                                                       QString(60, QChar(u'가'))}));
            // Deleting the last entry makes the first one current; without 내용저장 the list file stays.
            w->saved->xListSaveNae->setCurrentRow(2);
            w->saved->xListSaveNae_KeyDown(Qt::Key_Delete);
            QCOMPARE(w->saved->entries().size(), 2);
            QCOMPARE(w->saved->xListSaveNae->currentRow(), 0);
            w->xChkMess->setChecked(false);
            w->close();
        }
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(w->message->text(), QString());
        QVERIFY(!w->xChkMess->isChecked());
        // The deletion was made only in the closed window's list. With the box unticked, closing
        // did not write the list, so the deleted entry is back.
        QCOMPARE(w->saved->entries().size(), 3);
    }

    void counterFollowsTheTyping()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        w->show();
        QPlainTextEdit *box = w->message->xTxtMessage;
        box->setFocus();
        // 45 syllables of two bytes make exactly 90, which still counts as short. One more gives
        // 92 and switches the limit to 2000, and Backspace must switch it back.
        typeText(box, QString(45, QChar(u'가')));
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("90/90"));
        typeText(box, QStringLiteral("나"));
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("92/2000"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("90/90"));
        // The merge button cycles its field and counts the whole text.
        w->message->xCmdClear_Click();
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("0/90"));
        QTest::mouseClick(w->message->xCmdSung, Qt::LeftButton);
        QCOMPARE(box->toPlainText(), QStringLiteral("{성명란}"));
        // Two braces of one byte and three syllables of two bytes make 8.
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("8/90"));
        // Pasting past 2000 bytes is cut, with the message.
        box->setPlainText(QString(1001, QChar(u'가')));
        // setPlainText sends no key event, so End supplies one without changing the text. 1001
        // syllables are 2002 bytes, and cutting one whole syllable leaves 2000.
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("장문문자의 경우 2000byte를 초과할 수 없습니다."));
        QCOMPARE(LenH(box->toPlainText()), 2000);
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("2000/2000"));
    }

    void reservationAndResultsButton()
    {
        Fixture f;
        // With a remembered id and password, Form_Load signs in by itself, so the session already
        // belongs to demo when the results are asked for.
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        auto w = f.window();
        int shown = 0;
        // A failed QCOMPARE in here returns from the lambda only. The test goes on, but the count
        // is not raised.
        w->showResults = [&shown](sms::SmsSession &s, const QDate &, const QDate &) {
            QCOMPARE(s.accountId, QStringLiteral("demo"));
            ++shown;
        };
        w->Form_Load();
        QVERIFY(w->DTPicker3->isHidden());
        w->lblYaeY_Click();
        QVERIFY(w->xChkYaeY->isChecked());
        QVERIFY(!w->DTPicker3->isHidden() && !w->DTPicker4->isHidden());
        w->DTPicker3->setDate(QDate(2027, 1, 2));
        w->DTPicker4->setTime(QTime(9, 30, 45));
        // The reservation is kept to the minute: 9:30:45 is sent as 9:30:00.
        QCOMPARE(w->sendValues().reservation, QDateTime(QDate(2027, 1, 2), QTime(9, 30)));
        QVERIFY(w->sendValues().reserved);

        // The first click only opens the date range; a click with the range open asks for the
        // results.
        w->xCmdSendEnd_Click();
        QVERIFY(!w->DTPicker1->isHidden());
        QCOMPARE(shown, 0);
        w->DTPicker1->setDate(QDate::currentDate().addMonths(-1));
        w->xCmdSendEnd_Click();
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("같은 월만 검색됩니다."));
        w->DTPicker1->setDate(QDate::currentDate());
        w->xCmdSendEnd_Click();
        // Exactly 1 also shows that the refused range across two months never reached showResults.
        QCOMPARE(shown, 1);
        QVERIFY(w->DTPicker1->isHidden());

        w->signIn->XBtLogOut_Click();
        w->xCmdSendEnd_Click();
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("로그인을 먼저 해주십시요!!"));
    }

    void sendKeepsTicksUntilAccepted()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432")};
        r.memberKeys = {1, 2};
        w->setRecipients(r);
        w->message->setText(QStringLiteral("안녕하세요 광고수신에 동의함"));
        bool accept = false;
        SmsSendValues got;
        // accept and got are captured by reference, so the test can change the outcome between
        // sends without setting the command again.
        w->sendCommand = [&](sms::SmsSession &, const SmsSendValues &v) {
            got = v;
            return SmsSendOutcome{accept};
        };
        const QString counted = QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(%1건)");
        w->recipients->setTicked(0, false);
        QCOMPARE(w->windowTitle(), counted.arg(1));
        w->XBtSend_Click();
        QCOMPARE(got.ticked, QList<bool>({false, true}));
        QCOMPARE(got.text, QStringLiteral("안녕하세요 광고수신에 동의함"));
        // A refused send keeps the ticks, so the same recipients can be tried again; only an
        // accepted one clears them.
        QCOMPARE(w->recipients->ticks(), QList<bool>({false, true}));
        QCOMPARE(w->windowTitle(), counted.arg(1));
        accept = true;
        w->XBtSend_Click();
        QCOMPARE(w->recipients->ticks(), QList<bool>({false, false}));
        QCOMPARE(w->windowTitle(), counted.arg(0));   // the count follows the cleared ticks
        QVERIFY(!w->xCmdAdd->isHidden());
    }

    void restoredLongMessageCountsToTheLongLimit()
    {
        Fixture f;
        // The line breaks around the text belong to the file and must not reach the message. The
        // 50 syllables are 100 bytes, so the long limit must apply at opening, before any key is
        // pressed.
        f.writePerComputer(QStringLiteral("MessageRem"),
                           QStringLiteral("\r\n") + QString(50, QChar(u'가')) + QStringLiteral("\r\n\r\n"));
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(w->message->text(), QString(50, QChar(u'가')));
        QVERIFY(w->message->longFlag());
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("100/2000"));
    }

    void consentGoesToTheTickedMembers()
    {
        Fixture f;
        fixture::startWithMemberFile(f.program.state);
        db::Database &db = *f.program.state.gdbMember;
        // One memo starts as NULL and the other as an empty string, so a write to either can be
        // told from its starting value.
        const qint64 a = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("가")},
                                                 {QStringLiteral("메모2"), QVariant()}});
        const qint64 b = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("나")},
                                                 {QStringLiteral("메모2"), QStringLiteral("")}});
        // The spaces fall differently here than in the send test's text, and the button must still
        // show for this wording.
        f.writePerComputer(QStringLiteral("MessageRem"), QStringLiteral("행사 안내, 광고 수신에동의함\r\n"));
        auto w = f.window();
        w->Form_Load();
        QVERIFY(!w->xCmdAdd->isHidden());
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("가          01011110000"), QStringLiteral("나          01022220000")};
        r.memberKeys = {a, b};
        w->setRecipients(r);
        w->recipients->setTicked(1, false);
        // Answers are queued before the click that raises the question.
        f.answers.answer(vbNo);
        w->xCmdAdd_Click();
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("선택된 회원 1명에게 수신동의 일자를 <메모>란에 기록 하시겠습니까?"));
        // Refusing must leave the memo NULL, not turn it into an empty string.
        QVERIFY(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).isNull());
        f.answers.answer(vbYes);
        w->xCmdAdd_Click();
        const QString line = QStringLiteral(" 광고수신동의일 : ")
            + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).toString(), line);
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {b}).toString(), QString());
        f.answers.answer(vbYes);
        w->xCmdAdd_Click();
        // A second yes on the same day leaves the single line as it was instead of adding it
        // again.
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).toString(), line);
    }
};
// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrmSmsMessages)
#include "tst_frm_sms_messages.moc"
