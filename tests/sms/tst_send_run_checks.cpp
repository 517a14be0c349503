// The send button's checks before the service is asked: the short limit and its question, characters lost, the
// kind and price, trailing breaks, the press checks, a check without answer, reservations, the consent button and
// the registration.
#include "send_run_fixture.h"

namespace {

const QString kCheck = QStringLiteral("/api/admin/sms/telno-check");

// A template of exactly 90 bytes with {성명란} at its start and the reply number at its end: a name longer than
// the field's 8 bytes carries it past 90.
QString ninetyByteTemplate()
{
    const QString head = QStringLiteral("{성명란}님 총회 안내");
    const QString tail = QStringLiteral(" 회신 010-9999-0000");
    return head + QString(90 - LenH(head) - LenH(tail), u'.') + tail;
}

// The questions a press asks, answered in turn; every prompt is kept.
struct Asked {
    QList<int> answers;
    QStringList prompts;
    QList<int> styles;
    std::function<int(const QString &, int)> seam()
    {
        return [this](const QString &prompt, int style) {
            prompts << prompt;
            styles << style;
            return answers.isEmpty() ? vbCancel : answers.takeFirst();
        };
    }
};

} // namespace

class TestSendRunChecks : public QObject {
    Q_OBJECT
private slots:
    // ---- the send button ----

    // The recipients whose merged text passes 90 bytes: ticked, with a number to send to.
    void countOverShortLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<SendLine>>("lines");
        QTest::addColumn<int>("over");
        const QString tmpl = ninetyByteTemplate();
        QTest::newRow("names up to 8 bytes")
            << tmpl << QList<SendLine>{ticked("홍길동", "01011110001"), ticked("남궁민수", "01011110002")} << 0;
        QTest::newRow("a 10-byte name")
            << tmpl << QList<SendLine>{ticked("가나다라마", "01011110001"), ticked("홍길동", "01011110002")} << 1;
        QTest::newRow("unticked and unsendable lines do not count")
            << tmpl
            << QList<SendLine>{ticked("가나다라마", "01011110001"), {line("가나다라마", "01011110002"), false, 2},
                               ticked("가나다라마", "123456789"), ticked("추가", "01011110004"),
                               ticked("나다라마바", "01011110005")}
            << 2;
        QTest::newRow("no merge field") << QString(90, u'a') << QList<SendLine>{ticked("가나다라마", "01011110001")}
                                        << 0;
        // A character outside the code page is the one "?" byte it becomes: 89 + 1 = 90 is not over.
        QTest::newRow("emoji counted as one byte")
            << QString(43, u'가') + QStringLiteral("😀{성명란}") << QList<SendLine>{ticked("가", "01011110001")} << 0;
    }
    void countOverShortLimit()
    {
        QFETCH(QString, text);
        QFETCH(QList<SendLine>, lines);
        QCOMPARE(LenH(ninetyByteTemplate()), 90);
        QTEST(sms::countOverShortLimit(text, lines, kNow), "over");
    }

    // A 90-byte template goes short; a name that carries it past 90 bytes is said before the send, which goes
    // whole as long messages (one kind, one price), cut as short ones, or not at all.
    void overShortLimitAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("type");     // -1: nothing sent
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("longEnd");
        QTest::newRow("long messages") << int(vbYes) << 5 << 49 << "010-9999-0000";
        QTest::newRow("cut short messages") << int(vbNo) << 0 << 19 << "010-9999-00";
        QTest::newRow("not sent") << int(vbCancel) << -1 << 0 << "";
    }
    void overShortLimitAsked()
    {
        QFETCH(int, answer);
        QFETCH(int, type);
        Fixture f;
        Asked asked;
        asked.answers << answer;
        SendInput in = input(ninetyByteTemplate(), {ticked(QStringLiteral("가나다라마"), QStringLiteral("01011110001")),
                                                    ticked(QStringLiteral("홍길동"), QStringLiteral("01011110002"))});
        in.ask = asked.seam();
        const SendOutcome out = sendCommand(f.state(), f.session, in);
        QCOMPARE(asked.prompts, QStringList{overShortLimitQuestion(1, 49)});
        QVERIFY(asked.prompts.first().contains(QStringLiteral("1명")));
        QCOMPARE(asked.styles.first(), vbYesNoCancel | vbQuestion);
        if (type < 0) {
            QCOMPARE(f.service.count(kSend), 0);
            QVERIFY(!out.requested);
            QVERIFY(out.message.isEmpty());
            return;
        }
        QVERIFY(out.accepted);
        const auto sent = f.sent();
        QCOMPARE(sent.size(), 2);
        for (const auto &m : sent) {
            QTEST(m.msgType, "type");
            QTEST(m.price, "price");
        }
        QFETCH(QString, longEnd);
        QVERIFY2(sent[0].msgBody.endsWith(longEnd), qPrintable(sent[0].msgBody));
        QCOMPARE(LenH(sent[0].msgBody), type == 5 ? 92 : 90);
        QVERIFY(sent[1].msgBody.endsWith(QStringLiteral("010-9999-0000")));
    }

    // Without a name past the limit, or with a long text, nothing is asked.
    void overShortLimitNotAsked()
    {
        Fixture f;
        Asked asked;
        SendInput in = input(ninetyByteTemplate(), {ticked(QStringLiteral("홍길동"), QStringLiteral("01011110002"))});
        in.ask = asked.seam();
        QVERIFY(sendCommand(f.state(), f.session, in).accepted);
        in.text = ninetyByteTemplate() + QStringLiteral("!");
        in.lines = {ticked(QStringLiteral("가나다라마"), QStringLiteral("01011110001"))};
        QVERIFY(sendCommand(f.state(), f.session, in).accepted);
        QCOMPARE(asked.prompts, QStringList());
        QCOMPARE(f.sent()[0].msgType, 0);
        QCOMPARE(f.sent()[1].msgType, 5);
    }

    // The characters the service cannot take are named once each before the send, from the text and the names;
    // No sends nothing, Yes sends the text as typed.
    void charactersLostAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("stop") << int(vbNo);
        QTest::newRow("send all the same") << int(vbYes);
    }
    void charactersLostAsked()
    {
        QFETCH(int, answer);
        Fixture f;
        Asked asked;
        asked.answers << answer;
        SendInput in = input(QStringLiteral("김😀 {성명란}님 안내 😀"),
                             {ticked(QStringLiteral("José Kim"), QStringLiteral("01011110001")),
                              ticked(QStringLiteral("가나다"), QStringLiteral("01011110002")),
                              {line(QStringLiteral("Zoë"), QStringLiteral("01011110003")), false, 3}});
        in.ask = asked.seam();
        const QStringList lost{QStringLiteral("😀"), QStringLiteral("é")};
        QCOMPARE(sms::charactersLost(in.text, in.lines), lost);
        const SendOutcome out = sendCommand(f.state(), f.session, in);
        QCOMPARE(asked.prompts, QStringList{charactersLostQuestion(lost)});
        QVERIFY(asked.prompts.first().contains(QStringLiteral("😀 é")));
        QCOMPARE(asked.styles.first(), vbYesNo | vbQuestion);
        if (answer == vbNo) {
            QCOMPARE(f.service.count(kSend), 0);
            QVERIFY(!out.requested);
            return;
        }
        QVERIFY(out.accepted);
        QCOMPARE(f.sent()[0].msgBody, QStringLiteral("김😀 José Kim님 안내 😀"));
        QCOMPARE(f.sent()[0].etc1, QStringLiteral("José Kim"));
    }

    // Which kind goes, at which price, at exactly 90 and 91 bytes and with a picture.
    void kindAndPrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("price");
        QTest::newRow("90 bytes: short") << QString(90, u'a') << false << 0 << 19;
        QTest::newRow("91 bytes: long") << QString(91, u'a') << false << 5 << 49;
        QTest::newRow("picture with 10 bytes") << QString(10, u'a') << true << 5 << 130;
    }
    void kindAndPrice()
    {
        QFETCH(QString, text);
        QFETCH(bool, picture);
        Fixture f;
        SendInput in = input(text, {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        if (picture)
            in.pictureName = QStringLiteral("pic.jpg");
        const SendOutcome out = sendCommand(f.state(), f.session, in);
        QVERIFY(out.accepted);
        QTEST(f.sent()[0].msgType, "type");
        QTEST(f.sent()[0].price, "price");
        QCOMPARE(f.sent()[0].faxFile, picture ? QStringLiteral("pic.jpg") : QString());
        QCOMPARE(f.session.longPrice, 49);
    }

    // The trailing line breaks go before the kind is chosen, and the window gets the tidied text.
    void trailingBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tidied");
        QTest::newRow("two CR LF") << "안녕\r\n\r\n" << "안녕";
        QTest::newRow("one LF") << "감사합니다\n" << "감사합니다";
        QTest::newRow("none") << "감사합니다" << "감사합니다";
    }
    void trailingBreaks()
    {
        QFETCH(QString, text);
        Fixture f;
        const SendOutcome out = sendCommand(f.state(), f.session,
                                            input(text, {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))}));
        QTEST(out.text, "tidied");
        QTEST(f.sent()[0].msgBody, "tidied");
    }

    // The checks before a run: each stops the press, with its box and focus; only the sent ones reach the service.
    void pressChecks_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("aligo");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("checks");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("register");
        QTest::newRow("no sender digits") << "demo" << " - ( ) " << false << true << 0 << false << "" << false;
        QTest::newRow("own sending switched off") << "stopped" << "0212345678" << false << true << 0 << false
                                                  << "Dastrel 문자서비스는 당분간 제공되지 않습니다.\r\n알리고 연동하여 전송해 주십시요."
                                                  << false;
        QTest::newRow("not registered") << "demo" << "0311112222" << false << true << 1 << false
                                        << "등록 되지 않은 발신자 번호 입니다.\r\n발신자번호 등록 신청 버튼을 눌러 신청 후\r\n"
                                           "Dastrel에서 인증을 받은 다음 사용하실 수 있습니다"
                                        << true;
        QTest::newRow("not registered, signed out") << "demo" << "0311112222" << false << false << 1 << false << ""
                                                    << false;
        QTest::newRow("not registered, Aligo sends") << "aligo" << "0311112222" << true << true << 1 << true
                                                     << "발송이 완료되었습니다.\r\n발송건수 : 1" << false;
        QTest::newRow("registered") << "demo" << "02-1234-5678" << false << true << 1 << true
                                    << "발송이 완료되었습니다.\r\n발송건수 : 1" << false;
    }
    void pressChecks()
    {
        QFETCH(QString, account);
        QFETCH(QString, sender);
        QFETCH(bool, aligo);
        QFETCH(bool, signedIn);
        Fixture f;
        const standin::SmsAccount a = f.service.data().smsAccounts.value(account);
        f.session.accountId = account;
        f.session.password = a.password;
        f.session.signedIn = signedIn;
        f.session.senderNumber = sender;
        f.session.link.ownSendingStopped = a.ownSendingStopped;
        f.session.link.aligoUserId = a.aligoUserId;
        f.session.providerChoice = aligo ? QStringLiteral("aligo") : QString();
        const SendOutcome out = sendCommand(f.state(), f.session,
                                            input(QStringLiteral("안녕"),
                                                  {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))}));
        QTEST(f.service.count(kCheck), "checks");
        QTEST(!f.sent().isEmpty(), "sent");
        QTEST(out.message, "message");
        QTEST(out.registerInsteadOfSender, "register");
        QCOMPARE(out.focus, out.registerInsteadOfSender ? SendFocus::RegisterButton : SendFocus::None);
        QCOMPARE(out.text, QStringLiteral("안녕"));
    }

    // The check goes under the program's signed-in id, or the messaging id while there is none; either way the
    // program's id stays as it was.
    void checkLeavesProgramIdAlone()
    {
        Fixture f;
        QVERIFY(checkSenderNumber(f.state(), f.session, QStringLiteral("010-1234-5678")).registered);
        QVERIFY(f.p.state.gsLoginId.isEmpty());
        QCOMPARE(f.service.requests().last().queryValue(QStringLiteral("id")), QStringLiteral("demo"));
        f.p.state.gsLoginId = QStringLiteral("member7");
        const SenderCheck other = checkSenderNumber(f.state(), f.session, QStringLiteral("010-1234-5678"));
        QVERIFY(other.answered);
        QVERIFY(!other.registered);
        QCOMPARE(f.service.requests().last().queryValue(QStringLiteral("id")), QStringLiteral("member7"));
        QCOMPARE(f.p.state.gsLoginId, QStringLiteral("member7"));
        QVERIFY(!checkSenderNumber(f.state(), f.session, QStringLiteral("--")).answered);
        QCOMPARE(f.service.count(kCheck), 2);
    }

    // A check that got no answer is a network failure: no registration advice, nothing sent.
    void checkWithoutAnswer_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("dropped") << true;
        QTest::newRow("server error") << false;
    }
    void checkWithoutAnswer()
    {
        QFETCH(bool, drop);
        Fixture f;
        standin::Fault fault;
        fault.drop = drop;
        fault.status = drop ? 0 : 500;
        fault.body = "error";
        f.service.setFault(kCheck, fault);
        const SendOutcome out = sendCommand(f.state(), f.session,
                                            input(QStringLiteral("안녕"),
                                                  {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))}));
        QCOMPARE(out.message, QStringLiteral("발신번호 등록 여부를 확인하지 못했습니다.\r\n서버 응답이 없습니다. 인터넷 연결을 확인해 주세요."));
        QVERIFY(!out.registerInsteadOfSender);
        QCOMPARE(f.service.count(kSend), 0);
    }

    // A reservation before now is refused to the minute; the current minute and later days go.
    void reservationChecks_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("sent");
        QTest::newRow("yesterday") << QDateTime(kNow.date().addDays(-1), QTime(23, 0)) << int(SendFocus::ReservationDate)
                                   << false;
        QTest::newRow("earlier hour") << QDateTime(kNow.date(), QTime(9, 59)) << int(SendFocus::ReservationTime) << false;
        QTest::newRow("earlier minute") << QDateTime(kNow.date(), QTime(10, 29)) << int(SendFocus::ReservationTime)
                                        << false;
        QTest::newRow("this minute") << QDateTime(kNow.date(), QTime(10, 30)) << int(SendFocus::None) << true;
        QTest::newRow("tomorrow early") << QDateTime(kNow.date().addDays(1), QTime(0, 5)) << int(SendFocus::None) << true;
    }
    void reservationChecks()
    {
        QFETCH(QDateTime, at);
        Fixture f;
        SendInput in = input(QStringLiteral("안녕"), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        in.reserved = true;
        in.reservation = at;
        const SendOutcome out = sendCommand(f.state(), f.session, in);
        QTEST(int(out.focus), "focus");
        QTEST(out.accepted, "sent");
        QCOMPARE(out.ticksToClear.isEmpty(), !out.accepted);
    }

    // The consent button appears whenever the text records consent, also when the run refused.
    void consentButton_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anyTicked");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sent") << "광고 수신에 동의함" << true << true;
        QTest::newRow("nobody ticked") << "광고수신에동의함 감사" << false << true;
        QTest::newRow("no phrase") << "광고 수신 동의" << true << false;
    }
    void consentButton()
    {
        QFETCH(QString, text);
        QFETCH(bool, anyTicked);
        Fixture f;
        const SendOutcome out = sendCommand(f.state(), f.session,
                                            input(text, {{line(QStringLiteral("가"), QStringLiteral("01011112222")),
                                                          anyTicked, 1}}));
        QTEST(out.showConsentButton, "shown");
        QCOMPARE(out.accepted, anyTicked);
    }

    void registration()
    {
        TempProgram p;
        QCOMPARE(registrationNotice(),
                 QStringLiteral("Dastrel 홈페이지에 접속됩니다. 홈페이지-문자/카톡메뉴에서 발신번호 등록 해주세요 !!!"));
        QVERIFY(registrationPage(p.state).startsWith(QStringLiteral("http")));
    }
};
QTEST_GUILESS_MAIN(TestSendRunChecks)
#include "tst_send_run_checks.moc"
