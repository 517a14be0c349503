// Speed of the print preview on a generated file of 50,000 members, all of them in the print table.
// Opening: ours builds the preview window (the print table's keys in the list's order, settings, canvas, pages and
// page 1 drawn through the kind's renderer); the baseline does the same work the plainest way: the kind's settings
// and pages laid out, a bare sqlite3 key query in the list's order, page 1's rows read by key in one statement, page
// 1 laid out and drawn by a plain QPainter program (tests/support/plain_pages) on an image of the preview's size,
// and a plain window built around it (the printer, font and zoom boxes, the page buttons, the page in a scroll
// area).
// Page turns of kinds 0, 1, 2, 4 and 6 at 100 %, at page 1, a middle page and the last page: ours draws the page
// into the preview's image through the renderer and shows it; the baseline reads that page's rows by key with a
// bare query, lays the page out and draws it with the same plain QPainter program (its fonts made once and kept)
// on one image kept and shown on a label, as the preview shows its page. Each page turn is timed on pages not drawn
// before (the first twenty pages from each of the three places), so each reads its rows from the file. Ours and the
// baseline in turns.
// Usage: bench_preview_pages [members]
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/diary_options.h"
#include "print/item_list_render.h"
#include "print/personal_list.h"
#include "print/print_job.h"
#include "print/print_table_rows.h"
#include "print/printer_offset.h"
#include "print/ui/frm_bom_prn.h"
#include "support/bench_report.h"
#include "support/generated_program.h"
#include "support/paper_pages.h"
#include "support/plain_pages.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>


namespace {

constexpr int kTurns = 20;

// The texts a renderer draws (those with something to draw), to set beside the plain program's.
class TextCount : public canvas::Target {
public:
    qlonglong texts = 0;
    void text(QPointF, QPointF, const QString &text, const canvas::FontKey &, const QColor &) override
    {
        texts += !text.isEmpty();
    }
    void line(QPointF, QPointF, double, const QColor &) override {}
    void fillRect(const QRectF &, const QColor &) override {}
    void ellipse(const QRectF &, double, const QColor &, const QColor &) override {}
    void picture(const QImage &, const QRectF &) override {}
    void newSheet() override {}
    void clear() override {}
    double dotMm() const override { return 25.4 / 96; }
};

// The preview as a plain program does it: the kind laid out once, then page after page its rows read by key, the
// page drawn on one image kept while the pages keep their size, and the image shown on a label.
class PlainPreview {
public:
    PlainPreview(const AppState &state, const print::PrintRun &run, const print::PrintRows &rows,
                 const print::FrmBomPrn &window, bench::BarePrintTable &table)
        : pages_{state, run, {}, {}, {}, rows, {}}, table_(table),
          pxPerMm_(window.pageImage().dotsPerMeterX() / 1000.0), painter_(window.pageImage(), pxPerMm_, 1 / pxPerMm_)
    {
        pages_.preview = true;
        pages_.font = window.fontName();
        pages_.layOut();
        const print::CanvasSize side = print::canvasFor(pages_.run, pages_.setup);
        layout_.canvasWidthMm = side.width;
        layout_.sheetHeightMm = side.height;
        // The preview draws from the printable corner of the printer in its box; here no printer is set up and
        // the box holds the PDF printer, which has no driver margins to ask for.
        origin_ = print::printableOrigin(window.xCboPrinter->currentText(), std::nullopt, {});
        if (window.xCboPrinter->currentText() != print::kPdfPrinter)
            std::printf("  ** the preview shows printer %s, its margins not taken by the baseline\n",
                        qPrintable(window.xCboPrinter->currentText()));
        if (pages_.paging.perPage != window.paging().perPage)
            std::printf("  ** the baseline pages %d a page, the preview %d\n", pages_.paging.perPage,
                        window.paging().perPage);
    }
    // The texts the program's renderer and the plain program draw on page `number`.
    std::pair<qlonglong, qlonglong> texts(int number)
    {
        TextCount count;
        const print::CanvasSize shown = print::previewCanvasOf(pages_.run, pages_.setup, pages_.rows, number);
        pages_.belowMm = shown.height - layout_.sheetHeightMm;
        canvas::Canvas canvas(count, QSizeF(shown.width, shown.height));
        pages_.draw(canvas, number);
        const qlonglong before = painter_.texts();
        draw(number);
        return {count.texts, painter_.texts() - before};
    }

    // Page `number`'s rows read by key, the page drawn.
    const QImage &draw(int number)
    {
        const int perPage = std::max(1, pages_.paging.perPage);
        table_.read((number - 1) * perPage, perPage);
        QSizeF mm(layout_.canvasWidthMm, layout_.sheetHeightMm);
        if (pages_.run.kind == 6)
            mm.rheight() *= bench::plainPersonalSheets(layout_, table_, number - 1);
        if (image_.isNull() || imageMm_ != mm) {
            image_ = QImage(qRound(mm.width() * pxPerMm_), qRound(mm.height() * pxPerMm_), QImage::Format_RGB32);
            image_.setDotsPerMeterX(qRound(pxPerMm_ * 1000));
            image_.setDotsPerMeterY(qRound(pxPerMm_ * 1000));
            imageMm_ = mm;
        }
        image_.fill(Qt::white);
        painter_.begin(image_, origin_);
        bench::plainPage(layout_, painter_, table_, number);
        painter_.end();
        return image_;
    }
    // The page shown as the preview shows it: its picture on a label.
    qint64 show(const QImage &page)
    {
        shown_.setPixmap(QPixmap::fromImage(page));
        shown_.resize(page.size());
        return shown_.width() + painter_.texts();
    }

private:
    bench::PaperPages pages_;
    bench::PlainLayout layout_{pages_};
    bench::BarePrintTable &table_;
    double pxPerMm_;
    bench::PlainPainter painter_;
    QPointF origin_;
    QImage image_;
    QSizeF imageMm_;
    QLabel shown_;
};

// A plain preview window around a page: the printer box listing the system's printers and the PDF, the font,
// zoom and page boxes, the page buttons, the title box and the page's picture in a scroll area.
qint64 plainPreviewWindow(const QImage &page)
{
    QDialog window;
    auto *grid = new QGridLayout(&window);
    auto *printers = new QComboBox(&window);
    printers->addItems(QPrinterInfo::availablePrinterNames());
    printers->addItem(print::kPdfPrinter);
    auto *fonts = new QComboBox(&window);
    fonts->addItems({QStringLiteral("굴림체"), QStringLiteral("돋움체"), QStringLiteral("바탕체"), QStringLiteral("궁서체")});
    auto *zoom = new QComboBox(&window);
    zoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    grid->addWidget(printers, 0, 0);
    grid->addWidget(fonts, 0, 1);
    grid->addWidget(zoom, 0, 2);
    grid->addWidget(new QLineEdit(&window), 0, 3);
    const char *buttons[] = {"처음", "이전", "다음", "끝", "인쇄", "닫기"};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(new QPushButton(QString::fromUtf8(buttons[i]), &window), 1, i);
    auto *area = new QScrollArea(&window);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(page));
    area->setWidget(picture);
    grid->addWidget(area, 2, 0, 1, 6);
    window.adjustSize();
    return picture->pixmap().width() + printers->count();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    fonts::installSubstitutions();
    print::registerAddressBookRenderers();
    print::registerItemListRenderer();
    print::registerPersonalListRenderer();

    TempProgram p;
    openGeneratedProgram(p, members, 1, QStringLiteral("bench"));
    const QString sort = QStringLiteral("Order By 성명, codeman");
    const std::vector<qint64> list = p.state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + sort);
    const data::PrintSelection all{sort, QList<qint64>(list.begin(), list.end()), true};
    const data::PrintSelectionResult built = data::BuildPrintSelection(p.state, all);
    p.state.sSort = sort;
    std::printf("print table of %d members\n", built.rows);
    const print::PrintTableRows rows(p.state);
    bench::BarePrintTable table(data::tempDatabasePath(p.state), data::quotedPrintTable(p.state), sort);
    qint64 sink = 0;

    // Opening: the window's whole first layout beside the plain program's, page 1 drawn in both.
    print::PrintRun run;
    run.kind = 0;
    {
        print::FrmBomPrn shown(p.state, run, nullptr);
        size_t bareKeys = 0;
        bench::compare(QStringLiteral("preview opened on %1 rows, kind 0").arg(rows.count()), 21,
                       [&] { print::FrmBomPrn window(p.state, run, nullptr); },
                       QStringLiteral("the kind laid out, a bare sqlite3 key query, page 1's rows by key, page 1 laid "
                                      "out and drawn with plain QPainter, a plain window built around it"),
                       [&] {
                           bareKeys = table.readKeys();
                           PlainPreview preview(p.state, run, rows, shown, table);
                           sink += plainPreviewWindow(preview.draw(1));
                       });
        std::printf("  %zu keys\n", bareKeys);
    }

    table.readKeys();
    double worst = 0;
    for (const int kind : {0, 1, 2, 4, 6}) {
        run.kind = kind;
        if (kind == 6)
            run.settings = print::PersonalSheetSettings{true, true};
        else
            run.settings.reset();
        print::FrmBomPrn window(p.state, run, nullptr);
        const int pages = window.mlPageCount;
        // Twenty pages from page 1 on, from the middle on, and from the last page back.
        std::vector<int> turns;
        for (const auto &[start, step] : {std::pair{1, 1}, std::pair{pages / 2, 1}, std::pair{pages, -1}})
            for (int i = 0; i < kTurns; ++i)
                turns.push_back(std::clamp(start + i * step, 1, std::max(1, pages)));
        PlainPreview preview(p.state, run, rows, window, table);
        const auto [oursTexts, plainTexts] = preview.texts(std::max(1, pages / 2));
        size_t oursTurn = 0, bareTurn = 0, barePage = 0;
        const bench::Comparison c = bench::compare(
            QStringLiteral("page turn, kind %1 (%2 pages)").arg(kind).arg(pages), int(turns.size()),
            {QString(), [&] { window.DrawScreen(); }, [&] { window.mlCurPage = turns[oursTurn++]; }},
            {{QStringLiteral("bare sqlite3 rows of the page by key, the page laid out and drawn with plain QPainter "
                             "and shown on a label"),
              [&] { sink += preview.show(preview.draw(turns[barePage])); },
              [&] { barePage = bareTurn++; }}});
        const auto p95 = [&](const std::vector<double> &wall, int place) {
            return bench::percentile(std::vector<double>(wall.begin() + place * kTurns, wall.begin() + (place + 1) * kTurns),
                                     95);
        };
        std::printf("  p95 from page 1, the middle, the last (goal < 50 ms): ours %.2f, %.2f, %.2f; baseline %.2f, %.2f, "
                    "%.2f\n",
                    p95(c.ours.wall, 0), p95(c.ours.wall, 1), p95(c.ours.wall, 2), p95(c.baseline().wall, 0),
                    p95(c.baseline().wall, 1), p95(c.baseline().wall, 2));
        std::printf("  texts on page %d: ours %lld, the plain program %lld\n", std::max(1, pages / 2), oursTexts,
                    plainTexts);
        worst = std::max({worst, p95(c.ours.wall, 0), p95(c.ours.wall, 1), p95(c.ours.wall, 2)});
    }
    std::printf("\nslowest p95: %.2f ms (%s) (%lld)\n", worst, worst < 50 ? "under the 50 ms goal" : "over the 50 ms goal",
                static_cast<long long>(sink % 10));
    return 0;
}
