// The send request's messages for 5,000 long messages with merged names, as the send run builds them (recipient
// lines read, names merged, byte limits checked in code page 949, subjects cut, JSON escaped), beside a plain loop
// doing the same to the same JSON text: each line's name and number read by their bytes, the name merged into the
// text, the byte limit checked, the subject cut in code page 949, every text escaped. Ours and the baseline in turns.
#include "sms/send_run.h"
#include "support/bench_report.h"

#include "common/byte_text.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRuns = 9;

QString line(const QString &name, const QString &number) { return name + QString(11 - LenH(name), u' ') + number; }

// A message text in a JSON string: quotes and backslashes escaped, a line break (CR LF, CR or LF) as \n, a tab as a
// blank, other control characters as \u00XX; the plain characters copied a run at a time.
void escaped(QString &out, const QString &text)
{
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c != u'\\' && c != u'"')
            continue;
        out += QStringView(text).sliced(plain, i - plain);
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += QChar(c);
        } else if (c == u'\r' || c == u'\n') {
            out += QLatin1String("\\n");
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\t') {
            out += u' ';
        } else {
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
        plain = i + 1;
    }
    out += QStringView(text).sliced(plain);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;

    sms::SendInput in;
    in.now = QDateTime(QDate(2026, 3, 14), QTime(10, 30));
    // A long notice of some 900 bytes with the name twice and a few line breaks.
    QString body = QStringLiteral("{성명란} 동문님께,\r\n");
    for (int i = 0; i < 12; ++i)
        body += QStringLiteral("총동문회 정기총회를 3월 28일 토요일 오후 6시 모교 강당에서 엽니다. ");
    body += QStringLiteral("\r\n{성명란} 동문님의 참석을 기다립니다. 문의 02-000-0000");
    in.text = body;
    QStringList names;
    QStringList numbers;
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("김동문%1").arg(i % 1000);
        numbers << QStringLiteral("010%1").arg(10000000 + i);
        in.lines << sms::SendLine{line(names.last(), numbers.last()), true, i + 1};
    }

    QString oursJson, bareJson;
    // The bare work: each line's name and number read by their bytes, the name merged into the text, the byte limit
    // checked, the subject cut, every text escaped into an object of the same keys.
    QString merged = sms::preparedText(in.text, in.now);
    merged.remove(QStringLiteral("[애칭]"));
    merged.remove(QStringLiteral("[직책]"));
    bench::compare(
        QStringLiteral("send body, %1 long messages").arg(count), kRuns,
        [&] { oursJson = sms::messageBatch(in, sms::MessageKind::Long).json; },
        QStringLiteral("a plain loop: names and numbers by their bytes, the name merged, the same JSON written"), [&] {
            QString out = QStringLiteral("[");
            int written = 0;
            for (const sms::SendLine &l : in.lines) {
                if (!l.ticked)
                    continue;
                const QString name = LeftH(l.text, 11).trimmed();
                QString number;
                for (const QChar c : MidH(l.text, 12, 20))
                    if (c >= u'0' && c <= u'9')
                        number += c;
                if (number.size() != 10 && number.size() != 11)
                    continue;
                QString text = merged;
                text.replace(QStringLiteral("[수신2]"), name);
                if (text.size() * 2 > 2000 && LenH(text) > 2000)
                    text = LeftH(text, 2000);
                if (written++ > 0)
                    out += u',';
                out += QLatin1String("{\"destPhone\":\"");
                escaped(out, number);
                out += QLatin1String("\",\"msgBody\":\"");
                escaped(out, text);
                out += QLatin1String("\",\"subject\":\"");
                escaped(out, LeftH(text.left(39), 39));
                out += QLatin1String("\",\"etc1\":\"");
                escaped(out, name);
                out += QLatin1String("\",\"msgType\":5,\"faxFile\":\"\",\"sendTime\":\"\"}");
            }
            out += u']';
            bareJson = std::move(out);
        });
    std::printf("  %d long messages of %d bytes; bodies of %lld and %lld characters, %s\n", count, LenH(body),
                static_cast<long long>(oursJson.size()), static_cast<long long>(bareJson.size()),
                oursJson == bareJson ? "the same" : "** NOT the same");
    return 0;
}
