// Speed of printing kind 7 envelopes to PDF through the print path (the print job, Print7, the print table read by
// key) beside a plain QPdfWriter and QPainter program that reads the same print table by key and lays the envelopes
// out itself, drawing the same texts, bars, lines and circles in the same fonts, sizes and places (the program's
// address block, sender lines, mark places, zip spread, route code and bar places taken as values), both from the
// origin of a user's PDF run: 10,000 envelopes (5,000 A4 pages) from a print table of a
// generated file of 50,000 members, half of them with six-digit zips, with seven sender lines, the mark, the
// caption, a phrase, route codes and barcodes.
// Usage: bench_envelope_pdf [members] [envelopes]
#include "addresses/delivery_code_fill.h"
#include "common/text_helpers.h"
#include "print/address_block.h"
#include "print/envelope_parts.h"
#include "print/option_number.h"
#include "print/route_code.h"
#include "print/zip_barcode.h"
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
#include <cmath>
#include <cstdio>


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

// Kind 7 as a plain program writes it, two envelopes a page: per envelope the sender's lines, the phrase, the
// postage-paid mark (its circle, diameter and texts), the "받는 사람" caption, then the member's address block from
// the row read by key, its name, the zip's digits spread, the route code and the bars below it; sizes rounded as
// the envelope screen's boxes give them, the places from the screen's boxes.
void plainEnvelopes(const bench::PaperPages &pages, const QString &path, qlonglong &texts)
{
    const print::EnvelopeSettings &s = *pages.run.settingsAs<print::EnvelopeSettings>();
    const PrintEnvironment &env = pages.state.printEnv;
    const print::PrintJob job = pages.pdfJob(path);
    bench::PlainPdf pdf(job);
    const QString family = fonts::family(pages.font);
    double points = 10;
    bool bold = false;
    const auto size = [&](double p) {
        points = p < 1 ? 10 : p;
        pdf.setFont(family, points, bold);
    };
    const auto rounded = [&](double p) { size(std::nearbyint(p)); };   // halves to even, as a size box's
    const auto boldness = [&](bool on) {
        bold = on;
        pdf.setFont(family, points, bold);
    };
    const auto boxes = [&](int k) { return bench::boxSize(pages.shown, k); };
    const double length = print::optionNumber(s.length), senderLeft = print::optionNumber(s.senderLeft),
                 senderTop = print::optionNumber(s.senderTop), recipientLeft = print::optionNumber(s.recipientLeft),
                 recipientTop = print::optionNumber(s.recipientTop);
    const QPoint ref = print::envelopeVariant(7).reference;
    const auto boxX = [&](int b) { return recipientLeft + (s.PicJul[size_t(b)].x() - ref.x()) / print::kTwipsPerMm; };
    const auto topAt = [&](double d, double twips) { return d + recipientTop + (twips - ref.y()) / print::kTwipsPerMm; };
    const auto boxY = [&](double d, int b) { return topAt(d, s.PicJul[size_t(b)].y()); };
    const auto placed = [&](const QList<print::PlacedText> &lines) {
        for (const print::PlacedText &t : lines) {
            if (t.size > 0)
                size(t.size);
            pdf.text(t.y, t.x, t.text);
        }
    };
    const int envelopes = int(std::nearbyint(print::optionNumber(s.txtMan)));
    const int count = pages.rows.count(), perPage = std::max(1, pages.paging.perPage);
    const auto &gap = env.gfZipGap;
    const double dot = 25.4 / 300;
    pdf.setFont(family, points, bold);
    for (int page = 1; page <= pages.paging.pages; ++page) {
        if (page > 1)
            pdf.newPage();
        for (int slot = 0; slot < perPage; ++slot) {
            const int r = perPage * (page - 1) + slot + 1;
            if (r > envelopes)
                break;
            const double d = slot * length;
            if (s.senderTicked() == 1)
                placed(print::senderLines(s.txtSend, senderTop + d, senderLeft, 0.35));
            if (s.ChkJung == 1) {
                rounded(print::optionNumber(s.phraseSize()));
                pdf.text(d + print::optionNumber(s.phraseTop()), print::optionNumber(s.phraseLeft()), s.phraseText());
            }
            if (s.markTicked() == 1) {
                const print::MarkPlaces mark = print::markPlaces(s.mark, d, 10, 10, env.giMarkBorder == 0, 7);
                if (mark.circle) {
                    pdf.ellipse(*mark.circle, 3 * dot);
                    pdf.line({mark.circle->left(), mark.circle->center().y()},
                             {mark.circle->right(), mark.circle->center().y()}, 3 * dot);
                }
                placed({mark.postOffice, mark.text});
            }
            boldness(false);
            rounded(boxes(0));
            if (s.recipientCaptionTicked() == 1)
                pdf.text(boxY(d, 0) - 0.5 * boxes(0), boxX(0), QStringLiteral("받는 사람"));
            if (r > count)
                break;
            const print::AddressLines a =
                print::psAddressBlock(pages.rows.fieldNames(), pages.rows.row(r - 1), pages.addressBlock);
            pdf.text(boxY(d, 0), boxX(0), a[0]);
            pdf.text(boxY(d, 1), boxX(1), a[1]);
            rounded(boxes(1));
            pdf.text(a[1].isEmpty() ? topAt(d, print::liftedLineTop(s.PicJul[1].y(), s.PicJul[2].y())) : boxY(d, 2),
                     boxX(2), a[2]);
            pdf.text(boxY(d, 3), boxX(3), a[3]);
            rounded(boxes(2));
            pdf.text(boxY(d, 4), boxX(4), a[4]);
            rounded(boxes(3));
            const double zy = boxY(d, 5);
            placed(print::zipLine(a[5], zy, boxX(5), gap[0], gap[1], gap[2]));
            const QString zip = a[5].trimmed();
            std::optional<QRectF> route;
            if (const QString code = print::routeCodeText(pages.run, pages.state.gdbZip.get(), zip); !code.isEmpty()) {
                boldness(true);
                rounded(boxes(4));
                pdf.text(zy + 5, boxX(4), code);
                route = QRectF(boxX(4), zy + 5, pdf.widthMm(code), pdf.heightMm());
                boldness(false);
            }
            if (pages.run.options.zipBarcode && print::zipGetsBarcode(zip)) {
                const QString digits = Su(zip);
                if (const auto at = print::barcodePlace(route, print::zipBarcodeRect(boxX(6), boxY(d, 6), digits)))
                    for (const double left : print::zipBarcodeBars(boxX(6), digits))
                        pdf.bar(QRectF(QPointF(left, at->y()), print::kBarMm));
            }
        }
    }
    texts = pdf.texts();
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
    qlonglong plainTexts = 0;
    const bench::PdfTimes t = bench::timePdf(
        pages, ours, kRuns,
        {QStringLiteral("a plain QPainter program reading the print table by key, laying the envelopes out"),
         [&] { plainEnvelopes(pages, bare, plainTexts); }});
    const qlonglong bars = t.calls.bars, circles = t.calls.ellipses;
    std::printf("%d rows in the print table; %lld bars and %lld circles a run\n", rows.count(), bars, circles);
    t.report(QStringLiteral("kind 7, %1 envelopes, %2 pages to PDF").arg(rows.count()), ours, bare);
    std::printf("  texts drawn: ours %lld, the plain program %lld\n", t.texts(), plainTexts);
    QFile::remove(ours);
    QFile::remove(bare);
    std::printf("\ngoal: at most 1.5x the plain program\n");
    return 0;
}
