// The send-results list of 25,000 rows: the reply read into the results window's model (CRs dropped, rows with
// their result texts and reservation marks, the model reset). The baseline does the same in a plain loop: the CRs
// dropped, the reply split into lines and fields, each row's result text (the same rule) and reservation mark. Ours
// and the baseline in turns. Goal: at most 1.5 times the baseline.
#include "sms/results_model.h"
#include "sms/send_results.h"
#include "support/bench_report.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>
#include <cstdio>

namespace {

constexpr int kRows = 25000;
constexpr int kRuns = 15;

// A month of results as the service writes them: delivered, failed, still sending and reserved messages.
QString reply()
{
    static const char *const codes[] = {"4100", "6600", "4410", "", "4100", "9070", "4100", ""};
    QString text;
    for (int i = 0; i < kRows; ++i) {
        const QString day = QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        const QString time = QStringLiteral("%1:%2:%3").arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0')).arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
        text += QStringLiteral("%1\t%2 %3\t%2 %3\t회원%4\t0\t\t010%5\t%6\t안녕하세요 회원%4님, 3월 정기모임은 "
                               "토요일 오후 여섯 시입니다.\r\n")
                    .arg(1000000 + i).arg(day, time).arg(i).arg(10000000 + i * 37 % 90000000)
                    .arg(QString::fromLatin1(codes[i % 8]));
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString text = reply();
    const QString now = QStringLiteral("2026-03-15 12:00:00");

    sms::ResultsModel model;
    // The plain loop's rows: the fields, the result text and the reservation mark.
    struct Plain {
        QStringList fields;
        QString result;
        bool reserved = false;
    };
    std::vector<Plain> plain;
    bench::compare(QStringLiteral("send results read into the list (%1 rows)").arg(kRows), kRuns,
                   [&] { model.setRows(sms::parseResults(text, now)); },
                   QStringLiteral("a plain loop: CRs dropped, lines and fields split, each row's result text and mark"),
                   [&] {
                       QString reply = text;
                       reply.remove(QLatin1Char('\r'));
                       while (reply.endsWith(QLatin1Char('\n')))
                           reply.chop(1);
                       const QStringList lines = reply.split(QLatin1Char('\n'));
                       plain.clear();
                       plain.reserve(size_t(lines.size()));
                       for (const QString &line : lines) {
                           Plain row;
                           row.fields = line.split(QLatin1Char('\t'));
                           const QString code = row.fields.value(7), requested = row.fields.value(2);
                           row.result = sms::resultText(code, requested, now);
                           row.reserved = code.isEmpty() && requested > now;
                           plain.push_back(std::move(row));
                       }
                   });
    std::printf("  rows %d (baseline %zu); row 12: %s | %s\n", model.rowCount(), plain.size(),
                model.data(model.index(12, sms::ColResult)).toString().toUtf8().constData(),
                model.data(model.index(12, sms::ColBody)).toString().toUtf8().constData());
    return 0;
}
