// Speed of printing kind 7 envelopes to PDF through the print path (the print job, Print7, the print table read by
// key) beside raw QPdfWriter and QPainter drawing the same texts, bars, lines and circles in the same fonts, sizes
// and places from a list recorded before timing: 10,000 envelopes (5,000 A4 pages) from a print table of a
// generated file of 50,000 members, half of them with six-digit zips, with seven sender lines, the mark, the
// caption, a phrase, route codes and barcodes.
// Usage: bench_envelope_pdf [members] [envelopes]
#include "addresses/delivery_code_fill.h"
#include "data/print_table.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/envelope_renderers.h"
#include "print/envelope_settings.h"
#include "print/print_table_rows.h"
#include "support/bench_report.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

using canvas::RecordingTarget;

namespace {

constexpr int kRuns = 3;

// The envelope screen as a user leaves it: seven sender lines, the mark, the caption and a phrase.
print::EnvelopeSettings envelopeScreen(const PrintEnvironment &env, int envelopes)
{
    print::EnvelopeSettings s = print::envelopeDefaults(7, env);
    const QStringList sender{QStringLiteral("서울대학교 총동문회"), QStringLiteral("서울 관악구 관악로 1"),
                             QStringLiteral("동문회관 3층"),        QStringLiteral("우 08826"),
                             QStringLiteral("전화 02-880-0000"),    QStringLiteral("팩스 02-880-0001"),
                             QStringLiteral("www.example.or.kr")};
    for (int i = 0; i < 7; ++i) {
        s.txtSend[size_t(i)] = sender[i];
        s.txtSend[size_t(7 + i)] = i == 0 ? QStringLiteral("12") : QStringLiteral("9");
    }
    s.ChkSendMan = {1, 1, 1};
    s.ChkJung = 1;
    s.mark.postOffice = QStringLiteral("관악우체국");
    s.txtMan = QString::number(envelopes);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int envelopes = argc > 2 ? std::atoi(argv[2]) : 10000;
    TempProgram p;
    bench::barcodeTable(p.state, members, envelopes);
    print::registerEnvelopeRenderers(p.state);
    const print::PrintTableRows rows(p.state);

    bench::PaperPages pages{p.state, {}, {}, {}, {}, rows, {}};
    pages.barcodeRun(7);
    pages.run.settings = envelopeScreen(p.state.printEnv, rows.count());
    pages.layOut();

    const QString ours = p.home() + QStringLiteral("ours.pdf");
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    const bench::PdfTimes t = bench::timePdf(pages, ours, bare, kRuns);
    qlonglong bars = 0, circles = 0;
    for (const RecordingTarget::Call &c : t.calls) {
        bars += c.kind == RecordingTarget::Kind::FillRect;
        circles += c.kind == RecordingTarget::Kind::Ellipse;
    }
    std::printf("%d rows in the print table; %lld bars and %lld circles a run\n", rows.count(), bars, circles);
    t.report(QStringLiteral("kind 7, %1 envelopes, %2 pages to PDF").arg(rows.count()), ours, bare);
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x raw QPainter\n");
    return 0;
}
