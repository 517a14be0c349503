// The send request's messages for 5,000 long messages with merged names, as the send run builds them (recipient
// lines read, names merged, byte limits checked in code page 949, subjects cut, JSON escaped), beside a plain loop
// that merges the same names into the same texts and joins them into the same objects without any of the checks.
#include "sms/send_run.h"
#include "support/bench_report.h"

#include "common/byte_text.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRuns = 9;

QString line(const QString &name, const QString &number) { return name + QString(11 - LenH(name), u' ') + number; }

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

    qsizetype oursSize = 0;
    const double ours = bench::medianMs(kRuns, [&] {
        oursSize = sms::messageBatch(in, sms::MessageKind::Long).json.size();
    });

    // The bare work: the same names merged into the same text, joined into objects of the same keys.
    const QString prepared = sms::preparedText(in.text, in.now);
    qsizetype bareSize = 0;
    const double bare = bench::medianMs(kRuns, [&] {
        QString out = QStringLiteral("[");
        for (int i = 0; i < count; ++i) {
            QString text = prepared;
            text.replace(QStringLiteral("[수신2]"), names.at(i));
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            if (i > 0)
                out += QLatin1Char(',');
            out += QStringLiteral("{\"destPhone\":\"") + numbers.at(i) + QStringLiteral("\",\"msgBody\":\"") + text
                + QStringLiteral("\",\"subject\":\"") + text.left(19) + QStringLiteral("\",\"etc1\":\"") + names.at(i)
                + QStringLiteral("\",\"msgType\":5,\"faxFile\":\"\",\"sendTime\":\"\"}");
        }
        out += QLatin1Char(']');
        bareSize = out.size();
    });

    std::printf("%d long messages of %d bytes; medians of %d runs; bodies of %lld and %lld characters\n", count,
                LenH(body), kRuns, static_cast<long long>(oursSize), static_cast<long long>(bareSize));
    bench::report(QStringLiteral("send body, %1 long messages").arg(count), ours, bare);
    return 0;
}
