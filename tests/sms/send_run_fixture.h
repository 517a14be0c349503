#pragma once
// The send runs' tests: a program with a stand-in service of its own, a send's input and a record of what the run
// asked the user.
#include "common/byte_text.h"
#include "common/msgbox.h"
#include "sms/messaging_client.h"
#include "sms/send_command.h"
#include "sms/send_run.h"
#include "support/standin_service.h"
#include "support/temp_program.h"
#include <QtTest>

using namespace sms;

Q_DECLARE_METATYPE(QList<sms::SendLine>)

inline const QString kSend = QStringLiteral("/api/admin/sms/send");

inline const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30, 20));

inline QString line(const QString &name, const QString &number)
{
    // Pads the name to 11 bytes, not characters: a name of three syllables takes 6 bytes and gets
    // 5 blanks.
    return name + QString(11 - LenH(name), u' ') + number;
}

inline SendLine ticked(const QString &name, const QString &number, qint64 key = 1)
{
    return {line(name, number), true, key};
}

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
    QList<standin::SentMessage> sent() { return service.data().sentMessages; }
    qint64 balance(const QString &id = QStringLiteral("demo")) { return service.data().smsAccounts.value(id).balance; }
    QString lastSendBody() const
    {
        const auto requests = service.requests();
        // Newest first, so a repeated send yields its last body.
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->path == kSend)
                return QString::fromUtf8(it->body);
        return {};
    }
};

inline SendInput input(const QString &text, const QList<SendLine> &lines)
{
    SendInput in;
    in.text = text;
    in.lines = lines;
    in.now = kNow;
    return in;
}

// Two bytes a character: 90 gives 45 syllables, and an odd 91 also gives 45.
inline QString bytes(int n, QChar c = u'가') { return QString(n / 2, c); }
