// The send runs and the send button against the stand-in service: what each recipient gets, when the service is
// asked at all, the refusals and the box they focus, the balance afterwards, and the ticks that go only once the
// service accepted the send.
#include "common/byte_text.h"
#include "common/msgbox.h"
#include "sms/messaging_client.h"
#include "sms/send_command.h"
#include "sms/send_run.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace sms;

// Test data columns hold their values by meta-type, so countOverShortLimit_data() can declare a
// column of QList<SendLine> and countOverShortLimit() can fetch it. The macro specialises a Qt
// template and therefore has to stand at global scope, outside the unnamed namespace below and
// with the type fully qualified.
Q_DECLARE_METATYPE(QList<sms::SendLine>)

namespace {

// These paths pick out requests in three ways: count() tallies them, setFault() replaces the
// answer to one of them, and lastSendBody() searches by them. They have to match the paths the
// client asks for. If one went stale, the checks that expect a count of 0 would pass without
// proving anything.
const QString kSend = QStringLiteral("/api/admin/sms/send");
const QString kCheck = QStringLiteral("/api/admin/sms/telno-check");
// The fixed clock of the tests, handed over as SendInput::now. Expected texts depend on it: {월분}
// gives "03월분" and {시간} gives "10:30". The 20 seconds matter to reservationChecks(), where a
// reservation for 10:30:00 lies before this moment and must still be taken.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30, 20));

// Builds a list line as fixed columns: the name padded with spaces to 11 bytes, then the number.
// LenH counts a Korean syllable as two bytes, so "가나다" takes 6 and gets 5 spaces, while "가나다라마"
// takes 10 and gets 1. Padding by character count would shift the number. Keep test names to 10
// bytes so that a space still separates the two columns.
QString line(const QString &name, const QString &number) { return name + QString(11 - LenH(name), u' ') + number; }

// The key defaults to 1. Tests pass 0 for a line added by hand, and distinct keys where list
// positions and keys must not be mistaken for each other.
SendLine ticked(const QString &name, const QString &number, qint64 key = 1) { return {line(name, number), true, key}; }

struct Fixture {
    TempProgram p;
    standin::Service service;
    SmsSession session;
    Fixture()
    {
        QVERIFY(service.startFor(p.state));
        session.accountId = QStringLiteral("demo");
        session.password = QStringLiteral("demo1234");
        session.signedIn = true;
        session.balance = 50000;
        session.senderNumber = QStringLiteral("010-1234-5678");
    }
    const AppState &state() const { return p.state; }
    // Returns a copy of what the service has accepted so far, in order of arrival. A copy taken
    // before another send does not grow, so call it again after each send.
    QList<standin::SentMessage> sent() { return service.data().sentMessages; }
    // Reads the balance on the service's side, as opposed to session.balance, which is the
    // client's own record. An id the service does not know yields a default account rather than an
    // error.
    qint64 balance(const QString &id = QStringLiteral("demo")) { return service.data().smsAccounts.value(id).balance; }
    // Finds the newest send request by walking the log backwards, because other requests, such as
    // the number check or the balance refresh, may come before or after it. Returns a null string
    // when no send was asked for, so a contains() check on it is then false.
    QString lastSendBody() const
    {
        // The log is held in one local list so that both iterators below belong to the same
        // container.
        const auto requests = service.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->path == kSend)
                return QString::fromUtf8(it->body);
        return {};
    }
};

// Fills in only the text, the lines and the fixed clock. Picture, reservation, question seam,
// progress and cancel watch keep their defaults, and a test sets the ones it is about.
SendInput input(const QString &text, const QList<SendLine> &lines)
{
    SendInput in;
    in.text = text;
    in.lines = lines;
    in.now = kNow;
    return in;
}

// Makes text of n bytes from two-byte syllables, which lets a cut fall in the middle of a
// character. n has to be even: an odd n is rounded down by the division, and a one-byte character
// for c would give only half the length.
QString bytes(int n, QChar c = u'가') { return QString(n / 2, c); }

// A template of exactly 90 bytes with {성명란} at its start and the reply number at its end: a name longer than
// the field's 8 bytes carries it past 90.
QString ninetyByteTemplate()
{
    // The head is 20 bytes, 8 of them the {성명란} field, and the tail is 19, so 51 dots fill up to
    // 90. A 6-byte name merges to 88 bytes, an 8-byte name to 90 and a 10-byte name to 92. With
    // the number at the very end, a cut shows in its last digits.
    const QString head = QStringLiteral("{성명란}님 총회 안내");
    const QString tail = QStringLiteral(" 회신 010-9999-0000");
    return head + QString(90 - LenH(head) - LenH(tail), u'.') + tail;
}

// The questions a press asks, answered in turn; every prompt is kept.
struct Asked {
    // Used up from the front, one for each question. prompts and styles grow in step, so the same
    // index in both belongs to the same question.
    QList<int> answers;
    QStringList prompts;
    QList<int> styles;
    // The returned function works on this object through the captured pointer, so the Asked must
    // outlive every send that uses it. Once the answers run out it returns vbCancel, and the
    // question is still recorded, so an unplanned question shows up in prompts instead of blocking
    // the test.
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

class TestSendRun : public QObject {
    Q_OBJECT
private slots:
    // A short run: every ticked line with a sendable number gets its merged text, in list order, in one request.
    void shortRun()
    {
        Fixture f;
        // Four lines for the ways a line can go: sendable, not ticked, ticked with a bad number,
        // sendable. The keys 11 to 14 differ from the positions 0 to 3, so a result that held keys
        // instead of positions would be noticed.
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
        // The closing message counts what was sent and then names the refused numbers. "123456789"
        // has nine digits and also lacks the 01 prefix, and the prefix is the reason given.
        QCOMPARE(out.message, QStringLiteral("발송이 완료되었습니다.\r\n발송건수 : 2\r\n\r\n"
                                             "번호 오류 1건:\r\n구자리 123456789 (01로 시작하지 않음)"));
        // These are positions in the list, not keys. Position 1 is missing because that line was
        // not ticked.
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
        // Two messages at 19 cost 38, which leaves 49962. The same figure must stand in the
        // service, the session and the outcome, so none of the three can lag behind.
        QCOMPARE(f.balance(), 50000 - 2 * 19);
        QCOMPARE(f.session.balance, 50000 - 2 * 19);
        QCOMPARE(out.balance, 50000 - 2 * 19);
        // Checks the raw request: the sender number goes as digits only and the price goes as a
        // number without quotes. The fragment also fixes the order of the two fields.
        QVERIFY(f.lastSendBody().contains(QStringLiteral("\"sendPhone\":\"01012345678\",\"pricePerMsg\":19,")));
    }

    // A line added by hand has no name, nickname or title: its markers become empty text.
    void lineAddedByHand()
    {
        Fixture f;
        // The first line pairs the name "추가" with key 0, and both [수신2] and {성명란} become empty for
        // it, which leaves the leading space. The second line has the default key 1 and its name
        // fills both markers. The bare "(,)" in both shows that a missing nickname or title leaves
        // nothing in its place.
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19,
                                        input(QStringLiteral("[수신2] {성명란}님({애칭},{직책}) 안녕"),
                                              {ticked(QStringLiteral("추가"), QStringLiteral("01055556666"), 0),
                                               ticked(QStringLiteral("김동문"), QStringLiteral("01055557777"))}));
        QVERIFY(out.accepted);
        const auto sent = f.sent();
        QCOMPARE(sent[0].msgBody, QStringLiteral(" 님(,) 안녕"));
        // The label sent along still carries the name from the list, although the merged text
        // leaves it out.
        QCOMPARE(sent[0].etc1, QStringLiteral("추가"));
        QCOMPARE(sent[1].msgBody, QStringLiteral("김동문 김동문님(,) 안녕"));
    }

    // The refusals of a run: nothing is asked of the service and every tick stays.
    void refusals_data()
    {
        QTest::addColumn<bool>("signedIn");
        // Enum values travel as int throughout these tables. A column, the value streamed into it
        // and the value given to QTEST must all have the same type, hence the int() casts here and
        // in the slot.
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
        // Twelve digits are too many, so the only ticked line drops out and the run ends before
        // any request. The message is the shorter form of the "nobody ticked" text, followed by
        // the number and its reason.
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
        // One line is enough for all the rows: anyTicked decides whether it is chosen and number
        // decides whether it can be sent to.
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind(kind), 19,
                                        input(text, {{line(QStringLiteral("가"), number), anyTicked, 1}}));
        QVERIFY(!out.requested);
        QTEST(out.message, "message");
        QTEST(int(out.focus), "focus");
        // This holds for the bad number as well. In shortRun() the tick of a bad line goes, but
        // only because the send of the other lines was accepted.
        QVERIFY(out.ticksToClear.isEmpty());
        QCOMPARE(f.service.count(kSend), 0);
    }

    // A long message without text is allowed (a picture may carry it all).
    void longRunWithoutText()
    {
        Fixture f;
        SendInput in = input(QString(), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        // The picture name is what the service must get back unchanged as faxFile. The run takes
        // the price of 130 from its caller, so the charge below follows that argument.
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
        // The merged text is 6 + 1 + 100 = 107 bytes. After the first 7 bytes, 41 syllables reach
        // 89, and the next one would take bytes 90 and 91. It is dropped whole, so 89 bytes go and
        // no half character does.
        QTest::newRow("short, byte 90 starts a syllable") << int(MessageKind::Short)
                                                           << "{성명란}a" + bytes(100) << 89 << 0;
        // If the apostrophes were doubled or removed before the cut, the body would lose letters
        // or come out shorter than 90 bytes.
        QTest::newRow("short, two apostrophes kept") << int(MessageKind::Short) << "''" + QString(88, u'a') << 90 << 0;
        // The last letter is cut to reach 2000 bytes, and the subject stops at 39. A short message
        // has no subject, hence the 0 in the rows above.
        QTest::newRow("long, 2001 bytes") << int(MessageKind::Long) << QString(2001, u'a') << 2000 << 39;
        // The text is 1 + 2002 = 2003 bytes. One letter and 999 syllables make 1999, and the next
        // syllable would pass 2000. The subject fits its 39 bytes exactly with one letter and 19
        // syllables.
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
        // A date this far off lies ahead of both kNow and the real clock, so the result does not
        // depend on which of them is used. The single-digit month, day, hour, minute and second
        // show that each is padded to two places.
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
        // The password is right here, so only the closed service can cause the failure. The
        // expected text comes from sendNoReplyText() itself, which keeps the test in step with its
        // wording.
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
        // requested says that a send was attempted, not that it arrived: it is true even when the
        // service is down. Only accepted tells whether the ticks may go.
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
        // The reply's own message says that nothing was sent. A reader that searched the whole
        // text for "ok" would take it for a success, and one that passed the message on would tell
        // the user something unproven. The slot checks against both.
        QTest::newRow("nested ok") << QByteArray("{\"error\":{\"ok\":true},\"message\":\"잔액이 부족하여 발송하지 못했습니다.\"}")
                                   << false;
        QTest::newRow("error page") << QByteArray("<html>{\"ok\":true}</html>") << false;
        QTest::newRow("cut off") << QByteArray("{\"ok\":\"tr") << false;
        QTest::newRow("trailing banner") << QByteArray("{\"ok\":true,\"sentCount\":1}<!-- proxy -->") << false;
        // Parsers differ on which of two equal keys wins, so a repeated "ok" proves neither
        // success nor refusal.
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
        // Status 200 makes the body the only thing wrong with the reply, so the outcome cannot
        // come from the handling of an HTTP error.
        fault.status = 200;
        fault.body = reply;
        f.service.setFault(kSend, fault);
        SendInput in = input(QStringLiteral("안녕"), {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))});
        in.reserved = reserved;
        // Set in every row, reserved or not. The sendTime check further down then also proves that
        // a reservation time is left out of the request when reserved is false.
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
        // One request exactly: a second attempt after an unclear reply could send every message
        // twice.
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
        // The watch says "stop" from the first time it is asked, so the run has to look at it at
        // least once before the request goes out.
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
        // Twelve ticked lines, six of each sort. Sendable forms are dashes, plain digits, +82 in
        // place of the leading 0, dots, spaces, and a ten-digit 011 number. The others have a
        // letter in the number, 9 or 12 digits, text after the number, another prefix, or no
        // number at all.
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
        // Number and label are joined to one string so that a single comparison checks the
        // normalised number, its owner and the order of sending together.
        for (const standin::SentMessage &m : f.sent())
            to << m.destPhone + QLatin1Char(' ') + m.etc1;
        QCOMPARE(to, QStringList({"01012345678 대시", "01012345679 숫자", "01012345670 국제", "01012345671 점",
                                  "0111234567 열자리", "01022223333 추가"}));
        // The member whose number has a letter is not reached through the digits that are left.
        for (const standin::SentMessage &m : f.sent())
            QVERIFY(!m.msgBody.contains(QStringLiteral("오자")));
        QCOMPARE(out.messageCount, 6);
        // The refused lines keep list order and show the number as it was typed. "02-123-4567" has
        // nine digits but is named for its prefix, while "010-123-456" has the right prefix and is
        // named for its length.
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
        // own is qint64 and aligoPoint is int because the session fields they are compared with
        // have these types. The price of 19 comes off one side only: 3000 becomes 2981, or 19807
        // becomes 19788.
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
        // A reference into the service's live data, so the changes below take effect for the send.
        // The session is then given the same 3000 and 19807, which is what makes the comparison of
        // both sides at the end meaningful.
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
        // The outcome shows the balance of whichever provider sent, so its source changes with the
        // choice.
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
        // 777 is deliberately far from the 19981 that the service really holds after the charge.
        // Whichever figure turns up in the outcome therefore tells which reply it was read from.
        refreshed.body = "{\"ok\":true,\"aligoUserId\":\"hanbit\",\"provider\":\"aligo\",\"aligoPoint\":777,\"smsCnt\":86}";
        f.service.setFault(QStringLiteral("/api/admin/sms/aligo-remain"), refreshed);
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Short, 19,
                                        input(QStringLiteral("안녕"),
                                              {ticked(QStringLiteral("가"), QStringLiteral("01011112222"))}));
        QVERIFY(out.accepted);
        // The provider stands last in the request body, after the messages, so the end of the body
        // is enough to check it.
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
        // 1200 messages at 49 cost 58800, more than the usual 50000, so the service's account is
        // filled up first. The session's own balance stays at 50000 and the run is still accepted:
        // whether the money suffices is decided by the service, not by the run.
        f.service.data().smsAccounts[QStringLiteral("demo")].balance = 1000000;
        QList<SendLine> lines;
        // The counter is padded to four digits, which makes each number eleven digits long and
        // different: 01010000000 up to 01010001199.
        for (int i = 0; i < 1200; ++i)
            lines << ticked(QStringLiteral("회원%1").arg(i), QStringLiteral("0101000%1").arg(i, 4, 10, QLatin1Char('0')));
        SendInput in = input(QStringLiteral("{성명란}님께 ") + QString(300, u'나'), lines);
        QStringList progress;
        in.progress = [&progress](const QString &text) { progress << text; };
        const SendOutcome out = sendRun(f.state(), f.session, MessageKind::Long, 49, in);
        QVERIFY(out.accepted);
        QCOMPARE(out.sentCount, 1200);
        QCOMPARE(f.service.count(kSend), 1);
        // One text after every 500 recipients, then one with the total just before the request.
        // The remaining 200 get no text of their own.
        QCOMPARE(progress, (QStringList{QStringLiteral("보낼 메시지를 만들고 있습니다... (500명)"),
                                        QStringLiteral("보낼 메시지를 만들고 있습니다... (1000명)"),
                                        QStringLiteral("1200건을 보내고 있습니다. 잠시 기다려 주세요.")}));
        // The last message is checked so that a merge that reused an earlier recipient's name
        // would be caught. "회원1199님께" is 8 characters long, and left() counts characters, not
        // bytes.
        QCOMPARE(f.sent()[1199].msgBody.left(8), QStringLiteral("회원1199님께"));
    }

    // ---- the send button ----

    // The recipients whose merged text passes 90 bytes: ticked, with a number to send to.
    void countOverShortLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<SendLine>>("lines");
        QTest::addColumn<int>("over");
        const QString tmpl = ninetyByteTemplate();
        // The names merge to 88 and 90 bytes. 90 itself still fits a short message, so neither
        // recipient is counted.
        QTest::newRow("names up to 8 bytes")
            << tmpl << QList<SendLine>{ticked("홍길동", "01011110001"), ticked("남궁민수", "01011110002")} << 0;
        QTest::newRow("a 10-byte name")
            << tmpl << QList<SendLine>{ticked("가나다라마", "01011110001"), ticked("홍길동", "01011110002")} << 1;
        // Only the first and the last line count: both have a 10-byte name, a tick and a sendable
        // number. The second is not ticked, the third has a bad number, and the name in the fourth
        // is too short to pass the limit.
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
        // Guards the template itself. If its wording changed and it were no longer 90 bytes, the
        // expected counts would mean nothing.
        QCOMPARE(LenH(ninetyByteTemplate()), 90);
        // The namespace has to be written out: inside the class the slot of the same name hides
        // the function under test.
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
        // The first text merges to 92 bytes, and the cut to 90 takes the last two digits of the
        // reply number.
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
        // Comparing the whole list proves that one question was asked and no other. The 1 is the
        // single recipient over the limit and the 49 is the price of a long message.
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
        // Both messages must have the same kind and price, also the 88-byte one that would have
        // fitted as a short message.
        for (const auto &m : sent) {
            QTEST(m.msgType, "type");
            QTEST(m.price, "price");
        }
        // Fetched only here because the cancelled row has left the slot by now and has no text to
        // compare.
        QFETCH(QString, longEnd);
        QVERIFY2(sent[0].msgBody.endsWith(longEnd), qPrintable(sent[0].msgBody));
        QCOMPARE(LenH(sent[0].msgBody), type == 5 ? 92 : 90);
        // The second recipient's text is 88 bytes and arrives whole, whichever kind was chosen.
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
        // The exclamation mark makes the template 91 bytes before any merge. That alone selects
        // the long kind, so there is nothing to ask, even though the name passes the short limit
        // too.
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
        // The emoji stands twice in the text and is listed once. Characters from the text come
        // before those from the names, and the "ë" of the third line is absent because that line
        // is not ticked.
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
        // The answer Yes changes nothing in the request: the emoji and the accented letter reach
        // the service in the text and in the label.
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
        // The picture outweighs the length: 10 bytes would fit a short message, yet it goes as
        // type 5 at the picture price.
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
        // The session's long price stays at 49 in each row, also after a picture went at 130.
        QCOMPARE(f.session.longPrice, 49);
    }

    // The trailing line breaks go before the kind is chosen, and the window gets the tidied text.
    void trailingBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tidied");
        // The breaks can come as CR LF pairs or as a bare LF, and repeated ones go together.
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
        // The tidied text has to be the same in the outcome and in the message, or the window
        // would go on showing something other than what was sent.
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
        // Stops before the number check, hence 0 checks: while own sending is switched off, it
        // makes no difference whether the number is registered.
        QTest::newRow("own sending switched off") << "stopped" << "0212345678" << false << true << 0 << false
                                                  << "Dastrel 문자서비스는 당분간 제공되지 않습니다.\r\n알리고 연동하여 전송해 주십시요."
                                                  << false;
        QTest::newRow("not registered") << "demo" << "0311112222" << false << true << 1 << false
                                        << "등록 되지 않은 발신자 번호 입니다.\r\n발신자번호 등록 신청 버튼을 눌러 신청 후\r\n"
                                           "Dastrel에서 인증을 받은 다음 사용하실 수 있습니다"
                                        << true;
        QTest::newRow("not registered, signed out") << "demo" << "0311112222" << false << false << 1 << false << ""
                                                    << false;
        // The number is still checked once, but a missing registration does not stop a send that
        // goes through Aligo.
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
        // The session is filled from the service's own record of the account, so its password,
        // stop flag and Aligo id cannot disagree with what the service will check against.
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
        // The focus moves to the register button exactly when the outcome asks for registration,
        // and otherwise stays where it is.
        QCOMPARE(out.focus, out.registerInsteadOfSender ? SendFocus::RegisterButton : SendFocus::None);
        // Whichever check stopped the press, the outcome still hands back the text.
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
        // The service did answer, and the answer is no. answered and registered are kept apart so
        // that a failed check is not taken for an unregistered number.
        QVERIFY(other.answered);
        QVERIFY(!other.registered);
        QCOMPARE(f.service.requests().last().queryValue(QStringLiteral("id")), QStringLiteral("member7"));
        QCOMPARE(f.p.state.gsLoginId, QStringLiteral("member7"));
        // A number without digits is not worth a request. It comes back as not answered, and the
        // count below stays at 2.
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
        // A dropped connection gives no reply at all, and the other row gives status 500 with a
        // body that is no usable answer. Both must end in the same text about the connection.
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
        // 23:00 is later in the day than kNow, so the refusal rests on the date, and the focus
        // goes to the date box.
        QTest::newRow("yesterday") << QDateTime(kNow.date().addDays(-1), QTime(23, 0)) << int(SendFocus::ReservationDate)
                                   << false;
        // Minute 59 is greater than the current 30, which would pass if minutes were compared
        // without their hour.
        QTest::newRow("earlier hour") << QDateTime(kNow.date(), QTime(9, 59)) << int(SendFocus::ReservationTime) << false;
        QTest::newRow("earlier minute") << QDateTime(kNow.date(), QTime(10, 29)) << int(SendFocus::ReservationTime)
                                        << false;
        QTest::newRow("this minute") << QDateTime(kNow.date(), QTime(10, 30)) << int(SendFocus::None) << true;
        // 0:05 is earlier in the day than kNow but belongs to a later day. The time of day may
        // count only when the date is today.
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
        // Ticks are handed back for clearing exactly when the send was accepted, so a refused
        // reservation leaves the user's selection in place.
        QCOMPARE(out.ticksToClear.isEmpty(), !out.accepted);
    }

    // The consent button appears whenever the text records consent, also when the run refused.
    void consentButton_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anyTicked");
        QTest::addColumn<bool>("shown");
        // The first two rows hold the same phrase with and without its spaces, so spacing must not
        // affect the match. The last row has similar words without the full phrase.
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
        // The run's own result is not touched by the button: with nobody ticked the press is
        // refused, and the button appears all the same.
        QCOMPARE(out.accepted, anyTicked);
    }

    // Needs neither the service nor a session, so it uses the program state alone. Of the page
    // address only the beginning is checked, which leaves the rest free to change.
    void registration()
    {
        TempProgram p;
        QCOMPARE(registrationNotice(),
                 QStringLiteral("Dastrel 홈페이지에 접속됩니다. 홈페이지-문자/카톡메뉴에서 발신번호 등록 해주세요 !!!"));
        QVERIFY(registrationPage(p.state).startsWith(QStringLiteral("http")));
    }
};

// A core application without windows is enough, because the questions go through the ask seam and
// results come back as values. The .moc file has to be included below since the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestSendRun)
#include "tst_send_run.moc"
