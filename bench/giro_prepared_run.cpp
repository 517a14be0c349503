// Speed of the prepared giro run: 5,000 members of a generated file of 50,000 (five years of dues) with their last
// three months of the year left unpaid, so each gets three slips (15,000), and a 25-row layout of amount, arrears,
// unpaid-month, total and due-date items (the amounts spaced, with their "_" twins) and the OCR line. It times who
// gets a slip (the slip list of the print button), the association's paid totals the run reads once (beside the
// same statement on a bare sqlite3 handle), the preparation of every slip's texts (the members and their dues rows
// read a few hundred at a time, then the item table), and every sheet of the slips, as many a sheet as the program
// pages the sheet kind (three for 낱장3단: 5,000 sheets). Ours draws the sheets through the giro kind's renderer and
// the canvas into a PDF; beside it a plain QPdfWriter and QPainter program takes the same prepared slips and lays
// each sheet out itself: per slip (one slip length apart) each row's prepared text at the row's place and size in
// the page's font (fonts made once each and kept), the amount rows (금액, 미수포함금액, 미수금액, 납기후 금액,
// 전월까지미납액 and 전월까지연체료) reformatted with its own thousands grouping, right-aligned in ten and drawn a
// character at a time at the amount pitch beside their "_" twins drawn whole, the code rows spaced at the code
// pitch, and the OCR line (giro::ocrLine of the slip's payment number and amount) in the OCR face a character at a
// time; the rows' kinds and places read from the layout once a run. Both in turns. Also the time of a preview page
// (a 96-dpi image of the canvas, one image for all pages) beside the same plain program on the same image.
// Usage: bench_giro_prepared_run [members in the file] [members with slips] [keep.pdf]
#include "common/rules.h"
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/live_frame.h"
#include "giro/ocr_line.h"
#include "giro/slip_items.h"
#include "giro/paid_totals.h"
#include "giro/prepared_renderer.h"
#include "giro/prepared_run.h"
#include "giro/print_run.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "platform/vb.h"
#include "print/print_job.h"
#include "print/print_run.h"
#include "members/field_captions.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/paper_pages.h"
#include "support/plain_slip.h"
#include "support/temp_program.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRuns = 5;
constexpr int kPdfRuns = 3;
constexpr int kPreviewPages = 200;
constexpr int kYear = 2024;    // the generator's last year
constexpr int kMonth = 9;      // October: October to December due
constexpr int kDueMonths = 12 - kMonth;

// Two columns of a 99 mm slip in reader order: the codes, the member, the amounts drawn one character at a time
// beside their "_" twins as one text, the arrears, the totals, the due date and the unpaid months (their lists
// a line each: they run long).
QList<giro::GiroRow> layout()
{
    const auto row = bench::layoutRow;
    return {row(5, 20, "고객코드", 12),          row(5, 120, "고객코드(년월포함)", 10), row(12, 20, "성명 & 존칭", 12),
            row(12, 120, "033 참고14", 10),       row(19, 20, "주소1 & 주소2", 10),     row(19, 120, "감사합니다", 10),
            row(26, 20, "금액", 12),              row(26, 120, "_금액", 10),            row(33, 20, "미수포함금액", 12),
            row(33, 120, "_미수포함금액", 10),    row(40, 20, "미수금액", 12),          row(40, 120, "_미수금액", 10),
            row(47, 20, "납기후 금액", 12),       row(47, 120, "총금액", 12),           row(54, 20, "전월까지미납액", 12),
            row(54, 120, "전월까지연체료", 12),   row(61, 20, "납입후잔액", 12),        row(61, 120, "전월누계액", 12),
            row(68, 20, "년누계액", 12),          row(68, 120, "납부기한", 10),         row(74, 20, "미납포함월분", 9),
            row(80, 20, "미납월분", 9),           row(86, 20, "미납포함월수", 9),       row(86, 60, "월분", 9),
            row(86, 120, "미납포함월분기간", 9)};
}

// The giro window's options: OCR slips, three a sheet of 99 mm, commas, 5 % late fee and 3 % after the due date,
// due on the 25th, the prepared mode from October.
giro::GiroOptions options()
{
    giro::GiroOptions o;
    o.kind = giro::GiroKind::Ocr;
    o.comma = true;
    o.lateFeePercent = QStringLiteral("5");
    o.overPercent = QStringLiteral("3");
    o.online[5] = QStringLiteral("25");
    o.outputMonth = kMonth;
    o.paperKind = giro::kSheet3;
    o.paperHeight = QStringLiteral("99");
    o.ocrLeft = QStringLiteral("40");
    o.ocrTop = QStringLiteral("92");
    o.preparedSlips = true;
    return o;
}

QStringList contentsOf(const QList<giro::GiroRow> &rows)
{
    QStringList out;
    for (const giro::GiroRow &r : rows)
        out << r.content;
    return out;
}

// The plain program's slips: the rows' kinds, places and sizes read once, then per slip of the sheet each row's text.
class PlainSlips {
public:
    PlainSlips(const QList<giro::GiroRow> &rows, const giro::GiroOptions &o, const print::PreparedSlips &slips,
               int perSheet)
        : slips_(slips), perSheet_(perSheet), comma_(o.comma), giroNumber_(o.giroNumber),
          height_(o.paperHeight.toDouble()), ocrLeft_(o.ocrLeft.toDouble()), ocrTop_(o.ocrTop.toDouble()),
          face_(fonts::family(QStringLiteral("굴림체"))), ocrFace_(fonts::family(giro::codeLineFont()))
    {
        static const QStringList spacedAmounts = {
            QStringLiteral("금액"),         QStringLiteral("미수포함금액"),   QStringLiteral("미수금액"),
            QStringLiteral("납기후 금액"),  QStringLiteral("전월까지미납액"), QStringLiteral("전월까지연체료")};
        for (const giro::GiroRow &r : rows) {
            Row row{r.top.toDouble(), r.left.toDouble(), double(vb::CInt(r.size.toDouble()))};
            const bool twin = r.content.startsWith(QLatin1Char('_'));
            const QString name = twin ? r.content.mid(1) : r.content;
            if (spacedAmounts.contains(name))
                row.look = twin ? Look::AmountTwin : Look::Amount;
            else if (r.content.endsWith(QStringLiteral("고객코드")))
                row.look = Look::Code;
            row.blankZero = name != u"미수금액" && name != u"전월까지미납액";
            row.pitch = row.size < 10 ? 2 : o.amountGap.toDouble();
            rows_.push_back(row);
        }
        codePitch_ = o.codeGap.toDouble();
    }

    void sheet(bench::PlainPainter &p, int number) const
    {
        const qsizetype first = qsizetype(perSheet_) * (number - 1);
        const qsizetype end = std::min<qsizetype>(first + perSheet_, slips_.slips.size());
        for (qsizetype s = first; s < end; ++s)
            slip(p, slips_.slips[s], double(std::min<qsizetype>(s - first, 2)) * height_);
    }

private:
    enum class Look { Text, Amount, AmountTwin, Code };
    struct Row {
        double top, left, size;
        Look look = Look::Text;
        bool blankZero = true;
        double pitch = 3;
    };

    void slip(bench::PlainPainter &p, const print::PreparedSlip &slip, double down) const
    {
        for (size_t i = 0; i < rows_.size(); ++i) {
            const Row &r = rows_[i];
            const QString text = slip.texts.value(qsizetype(i));
            p.setFont(face_, r.size);
            const double y = r.top + down;
            switch (r.look) {
            case Look::Text:
                p.text(y, r.left, text);
                break;
            case Look::Code:
                p.spaced(y, r.left, text.rightJustified(10), codePitch_);
                break;
            case Look::Amount:
            case Look::AmountTwin: {
                const qint64 v = bench::digitsOf(text);
                const QString amount = v == 0 && r.blankZero ? QString() : comma_ ? bench::thousands(v)
                                                                                  : QString::number(v);
                if (r.look == Look::Amount)
                    p.spaced(y, r.left, amount.rightJustified(10), r.pitch);
                else
                    p.text(y, r.left, amount.rightJustified(10));
                break;
            }
            }
        }
        p.setFont(ocrFace_, giro::kCodeLineSize);
        p.spaced(ocrTop_ + down, ocrLeft_, giro::ocrLine(giroNumber_, slip.paymentNumber, slip.amount),
                 giro::kCodeLinePitch);
    }

    const print::PreparedSlips &slips_;
    int perSheet_;
    bool comma_;
    QString giroNumber_;
    double height_, ocrLeft_, ocrTop_, codePitch_ = 3;
    QString face_, ocrFace_;
    std::vector<Row> rows_;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    const int fileMembers = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int slipMembers = argc > 2 ? std::atoi(argv[2]) : 5000;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("bench");
    const QString path = fixture::openGeneratedMemberFile(p.state, fileMembers, 5);
    db::Database &member = *p.state.gdbMember;
    // The members printed, their last three months of the working year unpaid.
    const std::vector<qint64> chosen = member.loadKeys(
        QStringLiteral("select codeman from [회원명부] where 입력일시 <> '1' order by codeman limit ?"), {slipMembers});
    const QList<qint64> keys(chosen.begin(), chosen.end());
    {
        db::Transaction t(member);
        for (const qint64 key : keys)
            member.execute(QStringLiteral("update [금액] set 납입여부 = 0, 납입날짜 = '' where 회원번호 = ? and 년도 = ? "
                                          "and 월 >= ?"),
                           {key, kYear, kMonth});
        t.commit();
    }

    const QList<giro::GiroRow> rows = layout();
    const QStringList contents = contentsOf(rows);
    const members::Captions captions = members::defaultCaptions();
    const Rules rules;
    const QStringList items = giro::giroItems(captions, rules, p.state.gsLoginId);
    const giro::GiroOptions o = options();
    giro::SlipRules slipRules;
    slipRules.kind = o.kind;
    slipRules.at = giro::OutputMonth{kYear, kMonth};
    slipRules.arrearsItem = giro::hasArrearsItem(rows);
    giro::PreparedRun run = giro::preparedRun(
        o, giro::PreparedRunValues{kYear, p.state.gsLoginId, QString(), QDate(kYear, kMonth + 1, 1),
                                   QStringLiteral(" 귀 하"), 0},
        rules);

    QList<qint64> eligible;
    const bench::Comparison list =
        bench::alone(QStringLiteral("slip list (eligibility)"), kRuns, [&] { eligible = giro::slipList(member, keys, slipRules); },
                     QStringLiteral("the program's rule of who gets a slip, which no plain statement states"));
    std::printf("  %lld members with a slip\n", static_cast<long long>(eligible.size()));
    // The same aggregate as one statement stepped on a bare sqlite3 handle.
    const bench::BareMember bareFile(path);
    sqlite3_stmt *const totalsStatement =
        bareFile.prepare(QStringLiteral("select 년도, 월, sum(금액) from [금액] where 년도 >= %1 and 납입여부 = 1 "
                                        "and 월 >= 0 and 월 < 12 and 금액 is not null group by 년도, 월")
                             .arg(kYear));
    const bench::Comparison totals = bench::compare(
        QStringLiteral("paid totals of the file (once a run)"), kRuns,
        [&] { run.paidTotals = giro::paidTotals(member, kYear); },
        QStringLiteral("bare sqlite3: the same aggregate, one statement kept prepared"), [&] {
            bench::readAll(totalsStatement);
            sqlite3_reset(totalsStatement);
        });
    sqlite3_finalize(totalsStatement);
    std::optional<giro::PreparedOutcome> prepared;
    const bench::Comparison preparation = bench::alone(
        QStringLiteral("preparation (records, dues, item table)"), kRuns,
        [&] { prepared = giro::prepareSlips(member, eligible, contents, items, run); },
        QStringLiteral("the slips' texts by the program's item table, which no plain statement makes"));
    const int slips = prepared ? prepared->slips.count() : 0;
    std::printf("  %d prepared slips, %.1f us a slip\n", slips,
                slips ? preparation.ours.wallAt(50) * 1000 / double(slips) : 0.0);

    // The preview's run as the print button leaves it, and its kind-15 renderer.
    print::GiroSetup setup;
    setup.sheetKind = o.paperKind;
    setup.length = o.paperHeight;
    setup.ocr = true;
    setup.slipKeys = eligible;
    setup.preparedSlips = true;
    if (prepared)
        setup.prepared = prepared->slips;
    setup.drawing = giro::slipDrawing(o, rows, items, captions, giro::slipAccount(p.state), rules);
    print::PrintRun printRun;
    printRun.kind = 15;
    printRun.settings = setup;
    const auto *shown = printRun.settingsAs<print::GiroSetup>();
    const giro::Print15 renderer;
    // The slips a sheet, the sheets, the paper and the canvas as the program lays them out for the sheet kind.
    const QString ours = keep.isEmpty() ? p.home() + QStringLiteral("ours.pdf") : keep;
    const QString bare = p.home() + QStringLiteral("bare.pdf");
    const bench::GiroSheets laidOut = bench::giroSheets(printRun, ours, rules);
    const int perSheet = laidOut.paging.perPage;
    const int sheets = laidOut.paging.pages;
    const auto draw = [&](canvas::Canvas &canvas, int number) {
        print::Primitives prims(canvas, print::BottomGuard::none());
        print::PageContext page = bench::printedPage(prims, number, perSheet, QStringLiteral("굴림체"));
        page.run = &printRun;
        page.preparedSlips = &shown->prepared;
        renderer(page);
    };
    const print::PrintJob &job = laidOut.job;
    const PlainSlips plain(rows, o, shown->prepared, perSheet);
    const bench::SlipTimes t = bench::timeSlips(
        job, draw, [&](bench::PlainPainter &painter, int sheet) { plain.sheet(painter, sheet); }, bare, kPdfRuns,
        kPreviewPages);

    std::printf("\n%d slips, %d a sheet (the program's paging of sheet kind %d), %lld layout rows; %.1f texts a sheet\n",
                slips, perSheet, setup.sheetKind, qlonglong(rows.size()), double(t.oursTexts) / std::max(1, t.printed));
    t.report(QStringLiteral("kind 15 prepared OCR slips, %1 sheets to PDF"), ours, bare);
    // The renderer alone, a sheet at a time into a recording of that sheet only.
    const bench::Comparison recorded = bench::alone(
        QStringLiteral("the renderer into the recording target, %1 sheets").arg(sheets), kPdfRuns,
        [&] {
            bench::SheetRecorder target;
            print::drawPages(target, job, draw);
        },
        QStringLiteral("a part of the PDF above (its drawing without the PDF)"));
    std::printf("  %.3f ms a sheet\n", recorded.ours.wallAt(50) / std::max(1, sheets));
    std::printf("\nwhole run (list, totals, preparation, PDF): %.0f ms\n",
                list.ours.wallAt(50) + totals.ours.wallAt(50) + preparation.ours.wallAt(50) + t.pdf.ours.wallAt(50));
    if (keep.isEmpty())
        QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x the plain program\n");

    const bool whole = eligible.size() == keys.size() && slips == kDueMonths * keys.size() && t.printed == sheets;
    if (!whole)
        std::printf("expected %lld members with %d slips each, every sheet printed\n",
                    static_cast<long long>(keys.size()), kDueMonths);
    return whole ? 0 : 1;
}
