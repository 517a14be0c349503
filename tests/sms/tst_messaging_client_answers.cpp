// The messaging requests when the service is slow, silent or refuses: the waits, cancelling, the texts the user
// sees for a refusal or no answer, and empty answers.
#include "messaging_service.h"

class TestMessagingClientAnswers : public QObject {
    Q_OBJECT
private slots:
    // A reply that comes slowly but keeps coming is not cut by the silence rule, however long it takes in all;
    // one that stops coming is, and the send then may or may not have gone.
    void slowReplyIsNotSilence()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        fake.dripMs = 40;
        web::Watch watch;
        watch.silenceMs = 400;   // ten gaps between bytes; the whole reply takes far longer
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        QVERIFY2(r.ok, qPrintable(r.failure));
        QCOMPARE(r.sentCount, 1);
        QCOMPARE(r.remainingBalance, 9);
        QCOMPARE(fake.bytesDripped, int(fake.body.size()));
        QVERIFY(fake.body.size() * fake.dripMs > 2 * watch.silenceMs);
        QCOMPARE(fake.requests, 1);
    }
    void silenceEndsSendAsUnknown()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        fake.silent = true;
        web::Watch watch;
        watch.silenceMs = 300;
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        QVERIFY(!r.ok);
        QVERIFY(!r.answered);
        QCOMPARE(r.reason, web::timedOutMessage());
        QCOMPARE(r.failure, web::failureText(sendUnknownText(), r.reason));
        QVERIFY(r.failure.startsWith(QStringLiteral("응답이 없어 발송 여부를 알 수 없습니다.")));
        QVERIFY(r.failure.contains(QStringLiteral("발송결과에서 확인해 주십시오.")));
        QCOMPARE(fake.requests, 1);   // never sent again
    }

    // A cancel through the watch ends the call at once; the service may have taken the send, and the user is
    // told so. A sign-in given up is no sign-in.
    void cancelThroughWatch()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        fake.silent = true;
        int asked = 0;
        web::Watch watch;
        watch.going = [&] {
            ++asked;
            return fake.requests == 0;   // the user presses 취소 once the service holds the request
        };
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        QVERIFY(asked > 0);
        QVERIFY(!r.ok);
        QVERIFY(!r.answered);
        QCOMPARE(r.reason, web::cancelledMessage());
        QCOMPARE(r.failure, web::failureText(sendUnknownText(), web::cancelledMessage()));
        QVERIFY(r.failure.startsWith(QStringLiteral("응답이 없어 발송 여부를 알 수 없습니다.")));
        QVERIFY(r.failure.contains(QStringLiteral("발송결과에서 확인해 주십시오.")));
        QCOMPARE(fake.requests, 1);

        ProviderLink link;
        const LoginReply login = SmsLogin(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"), link,
                                          web::Watch{[] { return false; }});
        QVERIFY(!login.ok);
        QCOMPARE(login.reason, web::cancelledMessage());
    }

    // A watch that lets the call go on changes nothing: the answer is read as without one.
    void watchedCallAnswers()
    {
        FakeService fake;
        QVERIFY(fake.listening);
        TempProgram p;
        p.state.serviceBase = fake.base();
        fake.dripMs = 20;
        int asked = 0;
        web::Watch watch;
        watch.going = [&] { return ++asked > 0; };
        const CountReply r = SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString(), watch);
        QVERIFY(r.ok);
        QVERIFY(asked > 0);
        QCOMPARE(r.sentCount, 1);
    }

    // The sure answers, a 2xx with one whole object whose own "ok" is true or false (blanks around it allowed):
    // a success, or a refusal whose message is what the user sees. An error status says nothing sure, whatever its
    // body, and gets the no-reply text with the status.
    void answersAndWhatTheyShow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("success") << 200 << QByteArray("{\"ok\":true,\"sentCount\":2}") << true << true << QString();
        QTest::newRow("success, 201, blanks around")
            << 201 << QByteArray(" \r\n{\"ok\" : \"true\", \"sentCount\":2}\r\n") << true << true << QString();
        QTest::newRow("refusal with message") << 200 << QByteArray("{\"ok\":false,\"message\":\"발신번호 오류\"}") << true
                                              << false << QStringLiteral("발신번호 오류");
        QTest::newRow("refusal as a string") << 200 << QByteArray("{\"ok\":\"false\",\"message\":\"잔액 부족\"}") << true
                                             << false << QStringLiteral("잔액 부족");
        QTest::newRow("refusal without message") << 200 << QByteArray("{\"ok\":false}") << true << false
                                                 << QStringLiteral("발송하지 못했습니다. 서버 응답: {\"ok\":false}");
        QTest::newRow("400 with message") << 400 << QByteArray("{\"ok\":false,\"message\":\"잔액이 부족합니다.\"}")
                                          << false << false
                                          << web::failureText(sendNoReplyText(), web::errorStatusMessage(400));
        QTest::newRow("500 page") << 500 << QByteArray("Internal Server Error") << false << false
                                  << web::failureText(sendNoReplyText(), web::errorStatusMessage(500));
    }
    void answersAndWhatTheyShow()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        Fixture f;
        f.answer(kSend, status, reply);
        const CountReply r = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                     QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(r.answered);
        QCOMPARE(r.status, status);
        QTEST(r.settled, "settled");
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.sentCount, ok ? 2 : 0);
        QTEST(r.failure, "shown");
        QCOMPARE(f.service.count(kSend), 1);
    }

    // The stand-in's own refusals come through the same way.
    void serviceRefusals()
    {
        Fixture f;
        const CountReply wrong = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("nope"),
                                         QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QCOMPARE(wrong.status, 200);
        QVERIFY(wrong.settled);
        QCOMPARE(wrong.failure, QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다."));
        const CountReply sender = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                          QStringLiteral("0311112222"), 19, oneMessage(), QString());
        QCOMPARE(sender.failure, QStringLiteral("등록되지 않은 발신번호입니다."));
        QVERIFY(f.service.data().sentMessages.isEmpty());
    }

    // No answer at all: the no-reply texts; the send is not tried a second time.
    void noAnswer()
    {
        Fixture f;
        f.drop(kSend);
        f.drop(kCancel);
        f.drop(kSave);
        f.drop(kLogin);
        const CountReply sent = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                        QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(!sent.answered);
        QCOMPARE(sent.failure, sendNoReplyText());
        QVERIFY(sent.failure.contains(QStringLiteral("[전송결과보기]")));
        QCOMPARE(f.service.count(kSend), 1);

        const CountReply cancelled = SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                                               QStringLiteral("[\"1\"]"));
        QCOMPARE(cancelled.failure, cancelNoReplyText(smssettings::load(f.state()).supportPhone));
        QVERIFY(cancelled.failure.contains(QStringLiteral("Dastrel(02-000-0000)로 연락 주세요.")));

        ProviderLink link;
        QString message;
        const Reply saved = SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                         QStringLiteral("hanbit"), QStringLiteral("ABCDEFGH"), link, message);
        QVERIFY(!saved.ok);
        QCOMPARE(message, QStringLiteral("서버 응답이 없습니다. 인터넷 연결을 확인해 주세요."));
        QVERIFY(link.aligoUserId.isEmpty());

        const LoginReply login = SmsLogin(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), link);
        QVERIFY(!login.ok);
        QVERIFY(login.failure.isEmpty());
        QCOMPARE(login.payment, 0);
    }

    // No answer for a reason of its own: each no-reply text says why, on the line after its first.
    void noAnswerSaysWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("reply too large") << "too large";
        QTest::newRow("redirect to another host") << "redirect";
        QTest::newRow("redirects in a loop") << "loop";
    }
    void noAnswerSaysWhy()
    {
        QFETCH(QString, fault);
        Fixture f;
        const QString elsewhere = QStringLiteral("http://localhost:%1/elsewhere").arg(f.service.port());
        QString why;
        for (const QString &path : {kSend, kCancel, kSave}) {
            if (fault == QLatin1String("too large")) {
                f.answer(path, 200, QByteArray(web::kDefaultMaxReplyBytes + 1, ' '));
                why = web::tooLargeMessage(web::kDefaultMaxReplyBytes);
            } else if (fault == QLatin1String("loop")) {
                const QString again = f.service.baseAddress() + path;
                for (const QByteArray method : {QByteArray("POST"), QByteArray("GET")})
                    f.service.route(method, path, [again](const standin::Request &) {
                        return standin::Response::redirect(302, again);
                    });
                why = web::tooManyRedirectsMessage();
            } else {
                f.service.route("POST", path, [elsewhere](const standin::Request &) {
                    return standin::Response::redirect(302, elsewhere);
                });
                why = web::refusedRedirectMessage() + QStringLiteral(": ") + elsewhere;
            }
        }
        const CountReply sent = SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"),
                                        QStringLiteral("01012345678"), 19, oneMessage(), QString());
        QVERIFY(!sent.answered);
        QCOMPARE(sent.reason, why);
        QCOMPARE(sent.failure, web::failureText(sendNoReplyText(), why));
        QVERIFY(sent.failure.startsWith(QStringLiteral("서버 응답이 없습니다.\r\n원인: ") + why + QStringLiteral("\r\n")));
        QVERIFY(sent.failure.contains(QStringLiteral("[전송결과보기]")));

        const QString phone = smssettings::load(f.state()).supportPhone;
        QCOMPARE(SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                           QStringLiteral("[\"1\"]"))
                     .failure,
                 web::failureText(cancelNoReplyText(phone), why));

        ProviderLink link;
        QString message;
        QVERIFY(!SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("hanbit"),
                              QStringLiteral("ABCDEFGH"), link, message)
                     .ok);
        QCOMPARE(message, networkFailureText() + QStringLiteral("\n원인: ") + why);
    }

    // An answer with nothing in it tells no more than no answer: the no-reply texts, which send the user to the
    // results before a second send.
    void emptyAnswer()
    {
        Fixture f;
        f.answer(kSend, 200, QByteArray());
        f.answer(kCancel, 502, QByteArray());
        QCOMPARE(SmsSend(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("01012345678"),
                         19, oneMessage(), QString())
                     .failure,
                 sendNoReplyText());
        QCOMPARE(SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                           QStringLiteral("[\"1\"]"))
                     .failure,
                 cancelNoReplyText(smssettings::load(f.state()).supportPhone));
        f.answer(kSave, 200, QByteArray(" "));
        ProviderLink link;
        QString message;
        QVERIFY(!SmsAligoSave(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("hanbit"),
                              QStringLiteral("ABCDEFGH"), link, message)
                     .ok);
        QCOMPARE(message, networkFailureText());
    }

    // A cancel refused without a message shows the reply itself, cut to 200 characters.
    void cancelWithoutMessage()
    {
        Fixture f;
        const QByteArray reply = "{\"ok\":false,\"detail\":\"" + QByteArray(300, 'x') + "\"}";
        f.answer(kCancel, 200, reply);
        const CountReply r = SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                                       QStringLiteral("[\"1\"]"));
        QCOMPARE(r.failure, QStringLiteral("취소하지 못했습니다. 서버 응답: ") + QString::fromLatin1(reply.left(200)));
        f.answer(kCancel, 200, "{\"ok\":false,\"message\":\"취소할 수 없는 자료입니다.\"}");
        QCOMPARE(SmsCancel(f.state(), QStringLiteral("demo"), QStringLiteral("demo1234"), 1, 19,
                           QStringLiteral("[\"1\"]"))
                     .failure,
                 QStringLiteral("취소할 수 없는 자료입니다."));
    }
};
QTEST_GUILESS_MAIN(TestMessagingClientAnswers)
#include "tst_messaging_client_answers.moc"
