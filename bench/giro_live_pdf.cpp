// Speed of the live giro slips to PDF: 15,000 members of a generated file of 50,000, one OCR slip each, as many a
// sheet as the program pages the sheet kind (two for 연속용지/A4 on the PDF printer: 7,500 sheets), a layout holding
// every family of items (member fields, amounts spaced and "_" twins, arrears, the last payment, unpaid months,
// periods, codes, the name and its marks, a fitted address, the zip spread and its route code, a memo, the notices,
// both paid totals, the payment history, school marks, instalments, placeholders and the member's photo) and the
// OCR band. Every sheet goes through the program's live renderer (the run's values bound from the giro window's
// record and the account, members read by page, the frame, the canvas, each run starting with no photo read)
// beside raw QPdfWriter and QPainter drawing the same texts and pictures at the same places from a list recorded
// before timing (kept compact: a few numbers a call and the texts in one pool), each picture read from its file, in
// turns. Also the time of a preview page (a 96-dpi image of the canvas) beside raw QPainter drawing the same
// recorded sheets on it.
// Usage: bench_giro_live_pdf [members] [slips] [keep.pdf]
#include "addresses/delivery_code_fill.h"
#include "common/app_state.h"
#include "data/member_schema.h"
#include "giro/live_frame.h"
#include "giro/live_renderer.h"
#include "giro/live_totals.h"
#include "giro/prepared_renderer.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/print_job.h"
#include "members/field_captions.h"
#include "members/photos.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/paper_pages.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>


namespace {

constexpr int kRuns = 3;
constexpr int kPreviewPages = 200;
constexpr int kGiroKind = 15;
const QString kOrganisation = QStringLiteral("한빛고등학교 총동문회");

// A 210 x 99 mm slip in four columns: the payment history with the totals and counts under it; the name, the
// address, the zip, the codes, the memo and the notices; the window's memo lines and dates beside the photo; the
// amounts under the photo. The OCR band runs below them all.
QList<giro::GiroRow> layout()
{
    const auto row = bench::layoutRow;
    return {
        row(3, 4, "후원금 납부내역", 9),   row(3, 30, "감사합니다", 10),     row(44, 4, "전월누계액", 9),
        row(44, 34, "년", 9),              row(50, 4, "년누계액", 9),        row(50, 34, "월", 9),
        row(56, 4, "평생회비", 9),         row(56, 34, "회차", 9),           row(62, 4, "초중고", 9),
        row(62, 34, "미납월수", 9),        row(68, 4, "청구한달", 9),        row(68, 34, "미납포함월수", 9),
        row(84, 4, "최종입금일&입금액", 7),

        row(3, 64, "지로 납부 안내", 14),  row(10, 64, "성명 & 존칭", 12),   row(16, 64, "주소1 & 주소2(5)", 10),
        row(21, 64, "우편번호", 10),       row(21, 96, "집배코드", 10),      row(27, 64, "001 성명", 12),
        row(27, 96, "033 고유번호", 10),   row(33, 64, "고객코드", 10),      row(39, 64, "전자납부번호", 10),
        row(45, 64, "지로번호", 10),       row(51, 64, "인물메모", 9),       row(51, 104, "월분", 9),
        row(57, 64, "전체알림마당", 9),    row(72, 64, "003 주소11", 8),     row(77, 64, "[상호]", 10),
        row(77, 106, "[전화]", 10),         row(83, 64, "납부항목", 9),       row(83, 96, "납부기한", 9),

        row(3, 124, "메모", 8),            row(27, 124, "작성일자", 8),      row(33, 124, "기간", 8),
        row(39, 124, "분기", 8),           row(39, 134, "골프", 8),          row(45, 124, "성명 & 직책2", 8),
        row(3, 148, "그림", 10),

        row(50, 124, "금액", 9),           row(50, 168, "_금액", 9),         row(56, 124, "금액(공급가액)", 9),
        row(56, 168, "금액(세액)", 9),     row(62, 124, "미수포함금액", 9),  row(62, 168, "_미수포함금액", 9),
        row(68, 124, "미수금액", 9),       row(68, 168, "미수금액원금", 9),  row(74, 124, "납기후 금액", 9),
        row(74, 168, "가산금", 9),         row(80, 124, "전월까지미납액", 9), row(80, 168, "전월까지연체료", 9),
        row(86, 124, "영수금액", 9),
    };
}

giro::GiroOptions options()
{
    giro::GiroOptions o;
    o.kind = giro::GiroKind::Ocr;
    o.comma = true;
    o.outputMonth = 4;   // May
    o.paperHeight = QStringLiteral("99");
    o.ocrLeft = QStringLiteral("40");
    o.ocrTop = QStringLiteral("92");
    o.notices[0] = QStringLiteral("회비는 장학사업에 쓰입니다.");
    o.notices[1] = QStringLiteral("주소가 바뀌면 알려 주십시오.");
    o.notices[2] = QStringLiteral("문의: 사무국 02-555-1234");
    o.online = {QStringLiteral("국민 123-45-6789"), QStringLiteral("신한 110-222-333"), QStringLiteral("예금주 동문회"),
                QStringLiteral("입금자명: 성명"), QStringLiteral("2024년 정기회비"), QStringLiteral("25"),
                QStringLiteral("2024. 5. 1.")};
    o.itemTexts[8] = kOrganisation;
    o.itemTexts[9] = QStringLiteral("02-555-1234");
    return o;
}

// One small photo every member's photo file points to: the slip shows one picture a member, read from the
// member's own file as the program reads it.
void givePhotos(const AppState &state, const QList<qint64> &keys)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(210, 225, 240));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(90, 110, 150));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(80, 48), 26, 30);
        painter.drawRoundedRect(QRectF(36, 86, 88, 60), 30, 30);
    }
    QDir().mkpath(photos::photoFolder(state.gsAppPath));
    const QString shared = state.gsAppPath + QStringLiteral("photo.jpg");
    image.save(shared, "JPG", 85);
    for (qint64 key : keys)
        QFile::link(shared, photos::photoPath(state.gsAppPath, state.gsDbName, key) + QStringLiteral(".jpg"));
}

// A route code for every zip the slips' members have, as the chooser's fill leaves them for the run.
addresses::JBApi routeCodes(const QList<giro::LiveMember> &members)
{
    addresses::JBApi codes;
    for (const giro::LiveMember &m : members)
        for (int position : {data::member::CompanyZip, data::member::HomeZip}) {
            const QString zip = m.field(position).trimmed();
            if (!zip.isEmpty())
                codes.insert(addresses::jbApiKey(zip), QStringLiteral("x|관악 %1").arg(zip.right(2)));
        }
    return codes;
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
    AppState &state = p.state;
    fixture::openGeneratedMemberFile(state, members, 5);
    db::Database &file = *state.gdbMember;
    state.gsUser[0] = kOrganisation;
    QList<Rule> rules = Rules::defaults();
    for (Rule &r : rules)
        if (r.name == u"giro.slipPhotos")
            r.match = kOrganisation;
    state.rules = Rules::fromList(rules);
    // Instalment plans begun in June 2023, and a quarter of the members marked by their school level.
    file.execute(QStringLiteral("update [회원명부] set 참고9 = '2023-06'"));
    file.execute(QStringLiteral("update [회원명부] set 직책 = substr('초중고', 1 + codeman % 3, 1) where codeman % 4 = 2"));

    const std::vector<qint64> found =
        file.loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman limit ?"), {slips});
    const QList<qint64> keys(found.begin(), found.end());
    givePhotos(state, keys);
    QStringList photoFiles;   // the picture of each slip in turn, for the baseline
    for (qint64 key : keys)
        photoFiles << giro::slipPhotoFile(state.gsAppPath, state.gsDbName, key);

    const QList<giro::GiroRow> rows = layout();
    const members::Captions captions = members::defaultCaptions();
    const giro::GiroOptions o = options();
    giro::SlipDrawing drawing =
        giro::slipDrawing(o, rows, giro::giroItems(captions, state.rules, state.gsLoginId), captions,
                          giro::slipAccount(state), state.rules);
    drawing.workYear = 2024;
    drawing.paidTotals = giro::paidTotals(file, drawing.workYear);
    // The sheet kind left at the window's first choice (연속용지 or A4), the sheet as long as the slip.
    print::GiroSetup setup;
    setup.length = o.paperHeight;
    setup.ocr = true;
    setup.slipKeys = keys;
    setup.drawing = drawing;
    print::PrintRun run;
    run.kind = kGiroKind;
    run.routeCodesMarked = true;
    run.jbApi = routeCodes(giro::readLiveMembers(file, keys, giro::ZeroAmounts::Absent));
    run.settings = setup;
    const print::Renderer renderer = giro::liveSlipRenderer(state);

    // The slips a sheet, the sheets, the paper and the canvas as the program lays them out for the sheet kind: ours
    // and the baseline page alike.
    const QString ours = keep.isEmpty() ? p.home() + QStringLiteral("ours.pdf") : keep;
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    const bench::GiroSheets laidOut = bench::giroSheets(run, ours, state.rules);
    const int perSheet = laidOut.paging.perPage;
    const int sheets = laidOut.paging.pages;
    const auto draw = [&](canvas::Canvas &canvas, int number) {
        print::Primitives prims(canvas, print::BottomGuard::none());
        print::PageContext page = bench::printedPage(prims, number, perSheet, QStringLiteral("굴림체"));
        page.run = &run;
        page.env = &state.printEnv;
        renderer(page);
    };
    const print::PrintJob &job = laidOut.job;
    // Each run of ours starts with no photo read, as a run of the program does.
    const auto newRun = [cache = drawing.photoCache] { *cache = giro::SlipPhotos(); };
    const bench::PdfTimes t = bench::timePdf(job, draw, bare, kRuns, photoFiles, newRun);

    const qlonglong pictures = t.calls.pictures;
    const int printed = std::max(1, t.printed);
    std::printf("%lld slips, %d a sheet (the program's paging of sheet kind %d), %lld layout rows; %.1f texts and "
                "%.1f pictures a sheet\n",
                qlonglong(keys.size()), perSheet, setup.sheetKind, qlonglong(rows.size()), double(t.texts()) / printed,
                double(pictures) / printed);
    t.report(QStringLiteral("kind 15 live OCR slips, %1 sheets to PDF"), ours, bare);
    bench::reportSheets(t, "live slips", bench::sheetParts(t, job, draw, kPreviewPages, kRuns, photoFiles, newRun));

    // The members read by page alone.
    const bench::Comparison read = bench::alone(
        QStringLiteral("  the members read from the file, a sheet at a time"), kRuns,
        [&] {
            for (int n = 0; n < sheets; ++n)
                giro::readLiveMembers(file, keys.mid(n * perSheet, perSheet), giro::ZeroAmounts::Absent);
        },
        QStringLiteral("a part of the PDF above"));
    std::printf("  %.3f ms a sheet\n", read.ours.wallAt(50) / std::max(1, sheets));
    if (keep.isEmpty())
        QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 2x raw QPainter\n");
    return 0;
}
