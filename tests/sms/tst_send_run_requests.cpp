// The send runs against the stand-in service: what each recipient gets, the refusals and the box they focus, cut
// texts, reservations, the ticks that go only once the service accepted the send, unreadable replies, numbers sent
// or named, the balance afterwards and the progress of a large send.
#include "send_run_fixture.h"

class TestSendRunRequests : public QObject {
    Q_OBJECT
private slots:
    // A short run: every ticked line with a sendable number gets its merged text, in list order, in one request.
    void shortRun()
    {
        Fixture f;
        const SendInput in = input(QStringLiteral("{성명란}님 {월분} 회비 안내 {시간} 'OB'"),
                                   {ticked(QStringLiteral("가나다"), QStringLiteral("010-2222-3333"), 11),
                                    {line(QStringLiteral("건너뜀"), QStringLiteral("01044445555")), false, 12},
                                    ticked(QStringLiteral("구자리"), QStringLiteral("123456789"), 13),
                                    ticked(QStringLiteral("라마"), QStringLiteral("0111234567"), 14)});
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19, in);
        QVERIFY(out.requested);
        QVERIFY(out.accepted);
        QCOMPARE(out.messageCount, 2);
        QCOMPARE(out.sentCount, 2);
        QCOMPARE(out.message, QStringLiteral("발송이 완료되었습니다.\r\n발송건수 : 2\r\n\r\n"
                                             "번호 오류 1건:\r\n구자리 123456789 (01로 시작하지 않음)"));
        QCOMPARE(out.ticksToClear, (QList<int>{0, 2, 3}));   // the 9-digit line's tick goes too
        QCOMPARE(f.service.count(kSend), 1);
        const auto sent = f.sent();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].destPhone, QStringLiteral("01022223333"));
        // Apostrophes stay: the text is data.
        QCOMPARE(sent[0].msgBody, QStringLiteral("가나다님 03월분 회비 안내 10:30 'OB'"));
        QCOMPARE(sent[0].etc1, QStringLiteral("가나다"));
        QCOMPARE(sent[0].msgType, 0);
        QVERIFY(sent[0].subject.isEmpty());
        QCOMPARE(sent[1].destPhone, QStringLiteral("0111234567"));
        QCOMPARE(f.balance(), 50000 - 2 * 19);
        QCOMPARE(f.session.balance, 50000 - 2 * 19);
        QCOMPARE(out.balance, 50000 - 2 * 19);
        QVERIFY(f.lastSendBody().contains(QStringLiteral("\"sendPhone\":\"01012345678\",\"pricePerMsg\":19,")));
    }

    // A line added by hand has no name, nickname or title: its markers become empty text.
    void lineAddedByHand()
    {
        Fixture f;
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19,
                                        input(QStringLiteral("[수신2] {성명란}님({애칭},{직책}) 안녕"),
                                              {ticked(QStringLiteral("추가"), QStringLiteral("01055556666"), 0),
                                               ticked(QStringLiteral("김동문"), QStringLiteral("01055557777"))}));
        QVERIFY(out.accepted);
        const auto sent = f.sent();
        QCOMPARE(sent[0].msgBody, QStringLiteral(" 님(,) 안녕"));
        QCOMPARE(sent[0].etc1, QStringLiteral("추가"));
        QCOMPARE(sent[1].msgBody, QStringLiteral("김동문 김동문님(,) 안녕"));
    }

    // The refusals of a run: nothing is asked of the service and every tick stays.
    void refusals_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anyTicked");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("signed out") << false << int(MessageKind::Short) << "안녕" << true << "01011112222"
                                    << "로그인 후 사용하실 수 있습니다" << int(SendFocus::None);
        QTest::newRow("short without text") << true << int(MessageKind::Short) << "   " << true << "01011112222"
                                            << "메시지를 입력해 주세요." << int(SendFocus::MessageBox);
        QTest::newRow("nobody ticked") << true << int(MessageKind::Short) << "안녕" << false << "01011112222"
                                       << "선택된 인원이 없습니다. 좌측 체크박스에 체크해 주세요" << int(SendFocus::None);
        QTest::newRow("no sendable number") << true << int(MessageKind::Long) << "안녕" << true << "010111122223"
                                            << "선택된 인원이 없습니다.\r\n\r\n번호 오류 1건:\r\n가 010111122223 (12자리)"
                                            << int(SendFocus::None);
    }
    void refusals()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, anyTicked);
        QFETCH(QString, number);
        Fixture f;
        f.session.signedIn = signedIn;
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind(kind), 19,
                                        input(text, {{line(QStringLiteral("가"), number), anyTicked, 1}}));
        QVERIFY(!out.requested);
        QTEST(out.message, "message");
        QTEST(int(out.focus), "focus");
        QVERIFY(out.ticksToClear.isEmpty());
        QCOMPARE(f.service.count(kSend), 0);
    }

    // A long message without text is allowed (a picture may carry it all).
    void longRunWithoutText()
    {
        Fixture f;
        SendInput in = input(QString(), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        in.pictureName = QStringLiteral("pic_20260314_1.jpg");
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Long, 130, in);
        QVERIFY(out.accepted);
        QCOMPARE(f.sent()[0].faxFile, in.pictureName);
        QCOMPARE(f.sent()[0].msgType, 5);
        QCOMPARE(f.balance(), 50000 - 130);
    }

    // The byte cuts of each kind after the merge, and the long message's subject.
    void cuts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sentBytes");
        QTest::addColumn<int>("subjectBytes");
        // "가나다" in place of {성명란} adds 6 bytes less the field's 8.
        QTest::newRow("short, exactly 90 after merge") << int(MessageKind::Short)
                                                        << "{성명란}" + QString(84, u'a') << 90 << 0;
        QTest::newRow("short, grows past 90") << int(MessageKind::Short) << "{성명란}" + QString(90, u'a') << 90 << 0;
        QTest::newRow("short, byte 90 starts a syllable") << int(MessageKind::Short)
                                                           << "{성명란}a" + bytes(100) << 89 << 0;
        QTest::newRow("short, two apostrophes kept") << int(MessageKind::Short) << "''" + QString(88, u'a') << 90 << 0;
        QTest::newRow("long, 2001 bytes") << int(MessageKind::Long) << QString(2001, u'a') << 2000 << 39;
        QTest::newRow("long, byte 2000 starts a syllable") << int(MessageKind::Long) << "a" + bytes(2002) << 1999 << 39;
    }
    void cuts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        Fixture f;
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind(kind), 49,
                                        input(text, {ticked(QStringLiteral("가나다"), QStringLiteral("01011112222"))}));
        QVERIFY2(out.accepted, qPrintable(out.message));
        QTEST(LenH(f.sent()[0].msgBody), "sentBytes");
        QTEST(LenH(f.sent()[0].subject), "subjectBytes");
    }

    // A reservation carries its time to the second and the label "(예)"; the service holds it unsent.
    void reservation()
    {
        Fixture f;
        SendInput in = input(QStringLiteral("모임 안내"), {ticked(QStringLiteral("가나다"), QStringLiteral("01011112222"))});
        in.reserved = true;
        in.reservation = QDateTime(QDate(2099, 5, 1), QTime(9, 5, 7));
        QVERIFY(sendRun(f.state(), f.session, MessageKind::Short, 19, in).accepted);
        const auto sent = f.sent();
        QCOMPARE(sent[0].sendTime, QStringLiteral("2099-05-01 09:05:07"));
        QCOMPARE(sent[0].etc1, QStringLiteral("가나다(예)"));
        QVERIFY(sent[0].resultCode.isEmpty());
        QVERIFY(f.lastSendBody().contains(QStringLiteral("\"sendTime\":\"2099-05-01 09:05:07\"")));
    }

    // A failed send keeps every tick and the balance, and says why.
    void failedSendKeepsTicks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("serviceDown");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "wrong" << false << "아이디 또는 비밀번호가 맞지 않습니다.";
        QTest::newRow("no answer") << "demo1234" << true << sendNoReplyText();
    }
    void failedSendKeepsTicks()
    {
        QFETCH(QString, password);
        QFETCH(bool, serviceDown);
        Fixture f;
        f.session.password = password;
        if (serviceDown)
            f.service.close();
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19,
                                        input(QStringLiteral("안녕"),
                                              {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))}));
        QVERIFY(out.requested);
        QVERIFY(!out.accepted);
        QTEST(out.message, "message");
        QCOMPARE(out.title, QStringLiteral("문자발송"));
        QCOMPARE(out.style, int(vbExclamation));
        QVERIFY(out.ticksToClear.isEmpty());
        QCOMPARE(f.session.balance, 50000);
        QVERIFY(f.sent().isEmpty());
    }

    // A reply that says nothing sure (an "ok" only in a nested object, an error page, a reply cut off or followed
    // by a banner, an "ok" twice) may follow a send the service carried out: the run is "unknown", never "not
    // sent". The box is the no-reply text that sends the user to the results window, with why; the ticks and the
    // balance stay, nothing is sent again. A reservation is the same.
    void unreadableReplyIsUnknown_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("nested ok") << QByteArray("{\"error\":{\"ok\":true},\"message\":\"잔액이 부족하여 발송하지 못했습니다.\"}")
                                   << false;
        QTest::newRow("error page") << QByteArray("<html>{\"ok\":true}</html>") << false;
        QTest::newRow("cut off") << QByteArray("{\"ok\":\"tr") << false;
        QTest::newRow("trailing banner") << QByteArray("{\"ok\":true,\"sentCount\":1}<!-- proxy -->") << false;
        QTest::newRow("ok twice") << QByteArray("{\"ok\":true,\"ok\":false,\"sentCount\":1}") << false;
        QTest::newRow("reservation, trailing banner") << QByteArray("{\"ok\":true,\"sentCount\":1}<!-- proxy -->")
                                                      << true;
        QTest::newRow("reservation, array") << QByteArray("[{\"ok\":true,\"sentCount\":1}]") << true;
    }
    void unreadableReplyIsUnknown()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, reserved);
        Fixture f;
        standin::Fault fault;
        fault.status = 200;
        fault.body = reply;
        f.service.setFault(kSend, fault);
        SendInput in = input(QStringLiteral("안녕"), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        in.reserved = reserved;
        in.reservation = QDateTime(QDate(2099, 5, 1), QTime(9, 5, 7));
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Long, 49, in);
        QVERIFY(out.requested);
        QVERIFY(!out.accepted);
        QCOMPARE(out.message, web::failureText(sendNoReplyText(), web::unreadableReplyMessage()));
        QVERIFY(out.message.contains(QStringLiteral("[전송결과보기]")));
        QVERIFY(!out.message.contains(QStringLiteral("발송하지 못했습니다")));
        QCOMPARE(out.title, QStringLiteral("문자발송"));
        QCOMPARE(out.style, int(vbExclamation));
        QVERIFY(out.ticksToClear.isEmpty());
        QCOMPARE(out.sentCount, 0);
        QCOMPARE(f.session.balance, 50000);
        QCOMPARE(f.service.count(kSend), 1);
        QCOMPARE(f.lastSendBody().contains(QStringLiteral("\"sendTime\":\"2099-05-01 09:05:07\"")), reserved);
        // No run-time error: nothing for the error log.
        QVERIFY(QDir(f.p.home() + QStringLiteral("Log")).entryList(QDir::Files).isEmpty());
    }

    // 취소 pressed while the messages were being made: no request goes, and the user is told nothing was sent.
    void cancelBeforeRequestSendsNothing()
    {
        Fixture f;
        SendInput in = input(QStringLiteral("안녕"), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        in.watch.going = [] { return false; };
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19, in);
        QVERIFY(!out.requested);
        QVERIFY(!out.accepted);
        QCOMPARE(out.message, QStringLiteral("발송을 취소했습니다. 보낸 문자는 없습니다."));
        QVERIFY(out.ticksToClear.isEmpty());
        QCOMPARE(f.service.count(kSend), 0);
        QVERIFY(f.sent().isEmpty());
    }

    // Only a whole field that is a mobile number is sent to; every other ticked line is named in the closing
    // message with its reason, and the count is what went.
    void numbersSentOrNamed()
    {
        Fixture f;
        const QList<SendLine> lines{
            ticked(QStringLiteral("대시"), QStringLiteral("010-1234-5678"), 1),
            ticked(QStringLiteral("숫자"), QStringLiteral("01012345679"), 2),
            ticked(QStringLiteral("국제"), QStringLiteral("+82 10-1234-5670"), 3),
            ticked(QStringLiteral("점"), QStringLiteral("010.1234.5671"), 4),
            ticked(QStringLiteral("오자"), QStringLiteral("010-1234-000O"), 5),
            ticked(QStringLiteral("아홉"), QStringLiteral("010-123-456"), 6),
            ticked(QStringLiteral("열둘"), QStringLiteral("010-1234-56789"), 7),
            ticked(QStringLiteral("내선"), QStringLiteral("010-1234-5672 내선12"), 8),
            ticked(QStringLiteral("서울"), QStringLiteral("02-123-4567"), 9),
            ticked(QStringLiteral("빈칸"), QString(), 10),
            ticked(QStringLiteral("열자리"), QStringLiteral("011-123-4567"), 11),
            ticked(QStringLiteral("추가"), QStringLiteral("010 2222 3333"), 0),
        };
        const SendOutcome out =
            sendRun(f.state(), f.session, MessageKind::Short, 19, input(QStringLiteral("{성명란}님 회비 안내"), lines));
        QVERIFY(out.accepted);
        QStringList to;
        for (const standin::SentMessage &m : f.sent())
            to << m.destPhone + QLatin1Char(' ') + m.etc1;
        QCOMPARE(to, QStringList({"01012345678 대시", "01012345679 숫자", "01012345670 국제", "01012345671 점",
                                  "0111234567 열자리", "01022223333 추가"}));
        // The member whose number has a letter is not reached through the digits that are left.
        for (const standin::SentMessage &m : f.sent())
            QVERIFY(!m.msgBody.contains(QStringLiteral("오자")));
        QCOMPARE(out.messageCount, 6);
        QCOMPARE(out.message, QStringLiteral("발송이 완료되었습니다.\r\n발송건수 : 6\r\n\r\n번호 오류 6건:"
                                             "\r\n오자 010-1234-000O (숫자 아닌 글자)"
                                             "\r\n아홉 010-123-456 (9자리)"
                                             "\r\n열둘 010-1234-56789 (12자리)"
                                             "\r\n내선 010-1234-5672 내선12 (숫자 아닌 글자)"
                                             "\r\n서울 02-123-4567 (01로 시작하지 않음)"
                                             "\r\n빈칸 (번호 없음)"));
        QCOMPARE(f.balance(), 50000 - 6 * 19);
    }

    // The balance after a send or a reservation is kept with the provider that sent; the other stays as it was.
    void balanceOfTheProviderThatSent_data()
    {
        QTest::addColumn<bool>("aligo");
        QTest::addColumn<bool>("reserved");
        QTest::addColumn<qint64>("own");
        QTest::addColumn<int>("aligoPoint");
        QTest::newRow("Aligo sends") << true << false << qint64(3000) << 19788;
        QTest::newRow("Aligo reserves") << true << true << qint64(3000) << 19788;
        QTest::newRow("our own sends") << false << false << qint64(3000 - 19) << 19807;
        QTest::newRow("our own reserves") << false << true << qint64(3000 - 19) << 19807;
    }
    void balanceOfTheProviderThatSent()
    {
        QFETCH(bool, aligo);
        QFETCH(bool, reserved);
        Fixture f;
        standin::SmsAccount &held = f.service.data().smsAccounts[QStringLiteral("aligo")];
        held.aligoPoint = 19807;
        held.senderNumbers << QStringLiteral("01012345678");
        f.session.accountId = QStringLiteral("aligo");
        f.session.password = QStringLiteral("aligo1234");
        f.session.balance = 3000;
        f.session.link.aligoUserId = QStringLiteral("hanbit");
        f.session.link.aligoPoint = 19807;
        f.session.providerChoice = aligo ? QStringLiteral("aligo") : QString();
        SendInput in = input(QStringLiteral("회비 안내"), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        in.reserved = reserved;
        in.reservation = QDateTime::currentDateTime().addDays(1);
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19, in);
        QVERIFY(out.accepted);
        QCOMPARE(f.sent().size(), 1);
        QCOMPARE(f.sent().first().resultCode.isEmpty(), reserved);
        QTEST(f.session.balance, "own");
        QTEST(f.session.link.aligoPoint, "aligoPoint");
        // What the service holds agrees with both fields.
        QCOMPARE(f.service.data().smsAccounts.value(QStringLiteral("aligo")).balance, f.session.balance);
        QCOMPARE(f.service.data().smsAccounts.value(QStringLiteral("aligo")).aligoPoint, f.session.link.aligoPoint);
        QCOMPARE(out.balance, aligo ? qint64(f.session.link.aligoPoint) : f.session.balance);
    }

    // Through Aligo the balance shown afterwards is the refreshed Aligo balance, not the send reply's.
    void aligoBalanceRefreshed()
    {
        Fixture f;
        f.session.accountId = QStringLiteral("aligo");
        f.session.password = QStringLiteral("aligo1234");
        f.session.balance = 3000;
        f.session.providerChoice = QStringLiteral("aligo");
        f.session.link.aligoUserId = QStringLiteral("hanbit");
        standin::Fault refreshed;
        refreshed.status = 200;
        refreshed.body = "{\"ok\":true,\"aligoUserId\":\"hanbit\",\"provider\":\"aligo\",\"aligoPoint\":777,\"smsCnt\":86}";
        f.service.setFault(QStringLiteral("/api/admin/sms/aligo-remain"), refreshed);
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19,
                                        input(QStringLiteral("안녕"),
                                              {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))}));
        QVERIFY(out.accepted);
        QVERIFY(f.lastSendBody().endsWith(QStringLiteral(",\"provider\":\"aligo\"}")));
        QCOMPARE(f.service.data().smsAccounts.value(QStringLiteral("aligo")).aligoPoint, 20000 - 19);
        QCOMPARE(out.balance, 777);
        QCOMPARE(f.session.link.aligoPoint, 777);
        QCOMPARE(f.session.link.aligoSmsCount, 86);
        QCOMPARE(f.session.balance, 3000);   // the own account was not charged
    }

    // Thousands of recipients: progress texts for the busy window, and still one request.
    void largeSendReportsProgress()
    {
        Fixture f;
        f.service.data().smsAccounts[QStringLiteral("demo")].balance = 1000000;
        QList<SendLine> lines;
        for (int i = 0; i < 1200; ++i)
            lines << ticked(QStringLiteral("회원%1").arg(i), QStringLiteral("0101000%1").arg(i, 4, 10, QLatin1Char('0')));
        SendInput in = input(QStringLiteral("{성명란}님께 ") + QString(300, u'나'), lines);
        QStringList progress;
        in.progress = [&progress](const QString &text) { progress << text; };
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Long, 49, in);
        QVERIFY(out.accepted);
        QCOMPARE(out.sentCount, 1200);
        QCOMPARE(f.service.count(kSend), 1);
        QCOMPARE(progress, (QStringList{QStringLiteral("보낼 메시지를 만들고 있습니다... (500명)"),
                                        QStringLiteral("보낼 메시지를 만들고 있습니다... (1000명)"),
                                        QStringLiteral("1200건을 보내고 있습니다. 잠시 기다려 주세요.")}));
        QCOMPARE(f.sent()[1199].msgBody.left(8), QStringLiteral("회원1199님께"));
    }
};
QTEST_GUILESS_MAIN(TestSendRunRequests)
#include "tst_send_run_requests.moc"
