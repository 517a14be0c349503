// The send-results list of the stand-in: built from the messages it accepted, as the program's results window
// reads it (plain text, one message a line, fields split by TAB; the last field names the provider that sent
// it, so a cancel knows where the refund goes).
#include "standin_service.h"

#include <QDate>
#include <algorithm>

namespace standin {
namespace {

// A field of the plain-text reply cannot hold its own separators: line breaks and tabs become blanks.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar c : {QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('\t')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

bool delivered(const QString &code) { return code == u"4100" || code == u"6600"; }

// Whether a message belongs to the kind asked for: 0 short completed, 1 short still sending or reserved,
// 2 long completed, 3 long still sending or reserved.
bool ofKind(const SentMessage &m, int kubun)
{
    const bool longKind = kubun >= 2;
    const bool pendingKind = kubun == 1 || kubun == 3;
    return (m.msgType != 0) == longKind && m.resultCode.isEmpty() == pendingKind;
}

// The result filter: 1 delivered only, 2 failed only; -1 and 0 everything.
bool passesFilter(const SentMessage &m, int fail)
{
    if (fail == 1)
        return delivered(m.resultCode);
    if (fail == 2)
        return !m.resultCode.isEmpty() && !delivered(m.resultCode);
    return true;
}

QString line(const SentMessage &m)
{
    return QStringList{QString::number(m.key), m.sendTime, m.requestTime, oneLine(m.etc1),
                       QString::number(m.msgType), oneLine(m.faxFile), m.destPhone, m.resultCode,
                       oneLine(m.msgBody), m.provider}
        .join(QLatin1Char('\t'));
}

} // namespace

void installSmsResultRoutes(Service &s)
{
    s.route("GET", QStringLiteral("/api/admin/sms/results"), [&s](const Request &r) {
        const QString id = r.queryValue(QStringLiteral("id"));
        const QDate first = QDate::fromString(r.queryValue(QStringLiteral("startDate")), QStringLiteral("yyyy-MM-dd"));
        const QDate last = QDate::fromString(r.queryValue(QStringLiteral("endDate")), QStringLiteral("yyyy-MM-dd"));
        bool kindOk = false, failOk = false, topOk = false;
        const int kubun = r.queryValue(QStringLiteral("kubun")).toInt(&kindOk);
        const int fail = r.queryValue(QStringLiteral("fail")).toInt(&failOk);
        const int top = r.queryValue(QStringLiteral("top")).toInt(&topOk);
        if (!first.isValid() || !last.isValid() || !kindOk || kubun < 0 || kubun > 3 || !failOk || !topOk || top < 0)
            return Response::text(400, "bad request");
        // Within one month the program may send the later day first.
        const QDate from = std::min(first, last);
        const QDate to = std::max(first, last);

        QList<const SentMessage *> listed;
        for (const SentMessage &m : s.data().sentMessages) {
            if (m.accountId != id || m.cancelled || m.deleted || !ofKind(m, kubun) || !passesFilter(m, fail))
                continue;
            const QDate day = QDate::fromString(m.requestTime.left(10), QStringLiteral("yyyy-MM-dd"));
            if (day >= from && day <= to)
                listed << &m;
        }
        // The latest requests first, so a row limit keeps the newest.
        std::stable_sort(listed.begin(), listed.end(), [](const SentMessage *a, const SentMessage *b) {
            return a->requestTime != b->requestTime ? a->requestTime > b->requestTime : a->key > b->key;
        });
        if (top > 0 && listed.size() > top)
            listed = listed.mid(0, top);

        QString reply;
        for (const SentMessage *m : listed)
            reply += line(*m) + QLatin1Char('\n');
        return Response::text(200, reply.toUtf8());
    });
}

} // namespace standin
