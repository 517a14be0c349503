// Speed of the live giro slips to PDF: 15,000 members of a generated file of 50,000, one OCR slip each, three a
// sheet (5,000 sheets), a 25-row layout of member fields, amounts (spaced and "_" twins), arrears, payment
// history and period items and the OCR band, every sheet through the live renderer (members read by page, the
// frame, the canvas) beside raw QPdfWriter and QPainter drawing the same texts at the same places from a list
// recorded before timing. Also the time of a preview page (a 96-dpi image at paper size).
// Items whose family has no handler yet draw nothing; the texts a sheet are printed so that runs compare.
// Usage: bench_giro_live_pdf [members] [slips] [keep.pdf]
#include "common/app_state.h"
#include "giro/live_frame.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/print_job.h"
#include "roster/field_captions.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 3;
constexpr int kPerSheet = 3;
constexpr int kPreviewPages = 200;

// Two columns of a 99 mm slip: the member, the amounts and their twins, arrears, history, periods, two texts.
QList<giro::GiroRow> layout()
{
    const auto row = bench::layoutRow;
    return {row(5, 20, "지로 납부 안내", 14),   row(5, 120, "감사합니다", 10),      row(12, 20, "001 성명", 12),
            row(12, 120, "033 고유번호", 10),   row(19, 20, "003 주소11", 10),      row(26, 20, "금액", 12),
            row(26, 120, "_금액", 10),          row(33, 20, "금액(공급가액)", 12), row(33, 120, "금액(세액)", 12),
            row(40, 20, "미수포함금액", 12),    row(40, 120, "_미수포함금액", 10), row(47, 20, "미수금액", 12),
            row(47, 120, "미수금액원금", 12),   row(54, 20, "납기후 금액", 12),     row(54, 120, "가산금", 12),
            row(61, 20, "전월까지미납액", 12),  row(61, 120, "전월까지연체료", 12), row(68, 20, "최종입금일&입금액", 9),
            row(68, 120, "청구한달", 9),        row(74, 20, "미납포함월분", 9),     row(74, 120, "미납월수", 9),
            row(80, 20, "년", 9),               row(80, 60, "월", 9),               row(80, 120, "기간", 9),
            row(86, 20, "영수금액", 12)};
}

giro::LiveRun liveRun()
{
    giro::LiveRun run;
    run.workYear = 2024;
    run.outputMonth = 5;
    run.monthText = QStringLiteral("5 월분");
    run.itemCount = 87;
    run.fontName = QStringLiteral("굴림체");
    run.captions = roster::defaultCaptions();
    run.options.kind = giro::GiroKind::Ocr;
    run.options.comma = true;
    run.options.paperHeight = QStringLiteral("99");
    run.options.ocrLeft = QStringLiteral("40");
    run.options.ocrTop = QStringLiteral("92");
    run.amounts.lateFee = giro::readPercent(run.options.lateFeePercent);
    run.amounts.afterDue = giro::readPercent(run.options.overPercent);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int slips = argc > 2 ? std::atoi(argv[2]) : 15000;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    TempProgram p;
    fixture::openGeneratedMemberFile(p.state, members, 5);
    db::Database &file = *p.state.gdbMember;
    const std::vector<qint64> found =
        file.loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman limit ?"), {slips});
    print::GiroSetup setup;
    setup.slipKeys = QList<qint64>(found.begin(), found.end());
    const QList<qint64> &keys = setup.slipKeys;
    const QList<giro::GiroRow> rows = layout();
    const giro::LiveRun run = liveRun();
    giro::LiveFailureLog failures;

    const int sheets = int((keys.size() + kPerSheet - 1) / kPerSheet);
    const auto draw = [&](canvas::Canvas &canvas, int number) {
        print::Primitives prims(canvas, print::BottomGuard::none());
        print::PageContext page = bench::printedPage(prims, number, kPerSheet, run.fontName);
        giro::drawLivePage(page, setup, rows, run, file, failures);
    };
    const QString ours = keep.isEmpty() ? p.home() + QStringLiteral("ours.pdf") : keep;
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    const print::PrintJob job = bench::pdfPages(ours, sheets);
    const bench::PdfTimes t = bench::timePdf(job, draw, bare, kRuns);
    const bench::SheetParts parts = bench::sheetParts(job, draw, kPreviewPages, kRuns);

    // The members read by page alone.
    const double readMs = bench::medianMs(kRuns, [&] {
        for (int n = 0; n < sheets; ++n)
            giro::readLiveMembers(file, keys.mid(n * kPerSheet, kPerSheet), giro::ZeroAmounts::Absent);
    });

    std::printf("%lld slips, %d a sheet, %lld layout rows; %.1f texts a sheet\n\n%-44s %13s %13s %8s\n",
                qlonglong(keys.size()), kPerSheet, qlonglong(rows.size()), double(t.texts()) / std::max(1, t.printed), "",
                "live slips", "raw QPainter", "ratio");
    t.report(QStringLiteral("kind 15 live OCR slips, %1 sheets to PDF"), ours, bare);
    bench::reportSheets(t, "  live slips", parts);
    std::printf("%-44s %10.3f ms a sheet\n", "  members read from the file", readMs / std::max(1, sheets));
    if (keep.isEmpty())
        QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 2x raw QPainter\n");
    return 0;
}
