// Speed of the print preview on a generated file of 50,000 members, all of them in the print table: opening the
// preview (the print table's keys in the list's order, settings, canvas, pages and page 1) beside the plainest form
// of the same: the bare key query, page 1's rows read by key, and page 1 drawn with raw QPainter (the same texts,
// lines and bars at the same places, recorded before timing) on an image of the preview's size, shown in a plain
// window (the printer, font and zoom boxes, the page buttons, the page in a scroll area); and turning to a
// page of kinds 0, 1, 2, 4 and 6 drawn into the preview image at 100 %, at page 1, a middle page and the last page,
// beside the same: that page's rows read by key, drawn with raw QPainter on one image kept and shown on a label, as
// the preview shows its page. Each page turn is timed on pages not drawn before (the first twenty pages from each
// of the three places), so each reads its rows from the file. Ours and the baseline in turns.
// Usage: bench_preview_pages [members]
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/diary_options.h"
#include "print/item_list_render.h"
#include "print/personal_list.h"
#include "print/print_job.h"
#include "print/print_table_rows.h"
#include "print/ui/frm_bom_prn.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/generated_program.h"
#include "support/paper_pages.h"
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
#include <sqlite3.h>


namespace {

constexpr int kTurns = 20;

// A kind's pages as the preview draws them, recorded for the baseline, with the image each is drawn on.
struct RecordedPage {
    bench::CompactCalls calls;
    QSizeF canvasMm;
};

class PreviewPages {
public:
    PreviewPages(const AppState &state, const print::PrintRun &run, const print::PrintRows &rows,
                 const print::FrmBomPrn &window)
        : pages_{state, run, {}, {}, {}, rows, {}}, rows_(rows),
          pxPerMm_(window.pageImage().dotsPerMeterX() / 1000.0)
    {
        pages_.preview = true;
        pages_.font = window.fontName();
        pages_.layOut();
        if (pages_.paging.perPage != window.paging().perPage)
            std::printf("  ** the baseline pages %d a page, the preview %d\n", pages_.paging.perPage,
                        window.paging().perPage);
    }
    int perPage() const { return pages_.paging.perPage; }

    RecordedPage record(int number)
    {
        const print::CanvasSize shown = print::previewCanvasOf(pages_.run, pages_.setup, rows_, number);
        const print::CanvasSize side = print::canvasFor(pages_.run, pages_.setup);
        pages_.belowMm = shown.height - side.height;
        RecordedPage page{bench::CompactCalls(), QSizeF(shown.width, shown.height)};
        canvas::Canvas canvas(page.calls, page.canvasMm);
        pages_.draw(canvas, number);
        return page;
    }
    // The recorded page drawn with raw QPainter on an image of the preview's resolution, one image kept while the
    // pages keep their size (rawImage clears it).
    const QImage &draw(const RecordedPage &page)
    {
        if (image_.isNull() || imageMm_ != page.canvasMm) {
            image_ = canvas::PainterTarget::previewImage(page.canvasMm, pxPerMm_ * 25.4, 1);
            imageMm_ = page.canvasMm;
        }
        bench::rawImage(image_, page.calls, 1);
        return image_;
    }
    // The page shown as the preview shows it: its picture on a label.
    qint64 show(const QImage &page)
    {
        shown_.setPixmap(QPixmap::fromImage(page));
        shown_.resize(page.size());
        return shown_.width();
    }

private:
    bench::PaperPages pages_;
    const print::PrintRows &rows_;
    double pxPerMm_;
    QImage image_;
    QSizeF imageMm_;
    QLabel shown_;
};

// The print table read as a plain loop: the keys in the list's order, and a page's rows by key, every column.
class BareTable {
public:
    BareTable(const QString &path, const QString &table, const QString &sort)
        : keysSql_((QStringLiteral("select rowid from %1 ").arg(table) + sort).toUtf8()), table_(table)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~BareTable() { sqlite3_close(h_); }
    BareTable(const BareTable &) = delete;
    BareTable &operator=(const BareTable &) = delete;

    std::vector<sqlite3_int64> keys() const
    {
        std::vector<sqlite3_int64> keys;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h_, keysSql_.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return keys;
    }
    // The rows of page `number` (from 1) of `perPage` rows, read by one statement over their keys.
    qint64 page(const std::vector<sqlite3_int64> &keys, int number, int perPage) const
    {
        const size_t first = size_t(number - 1) * size_t(perPage);
        const size_t end = std::min(keys.size(), first + size_t(perPage));
        if (first >= end)
            return 0;
        const int n = int(end - first);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h_,
                           QStringLiteral("select * from %1 where rowid in (%2)")
                               .arg(table_, QStringLiteral("?,").repeated(n).chopped(1))
                               .toUtf8()
                               .constData(),
                           -1, &st, nullptr);
        for (int i = 0; i < n; ++i)
            sqlite3_bind_int64(st, i + 1, keys[first + size_t(i)]);
        const qint64 sink = bench::readAll(st);
        sqlite3_finalize(st);
        return sink;
    }

private:
    sqlite3 *h_ = nullptr;
    QByteArray keysSql_;
    QString table_;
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
    const BareTable table(data::tempDatabasePath(p.state), data::quotedPrintTable(p.state), sort);
    qint64 sink = 0;

    // Opening: the window's whole first layout beside the key query, page 1's rows and page 1 drawn.
    print::PrintRun run;
    run.kind = 0;
    {
        print::FrmBomPrn shown(p.state, run, nullptr);
        PreviewPages preview(p.state, run, rows, shown);
        const RecordedPage first = preview.record(1);
        size_t bareKeys = 0;
        bench::compare(QStringLiteral("preview opened on %1 rows, kind 0").arg(rows.count()), 5,
                       [&] { print::FrmBomPrn window(p.state, run, nullptr); },
                       QStringLiteral("bare sqlite3 key query, page 1's rows by key, page 1 drawn with raw QPainter, "
                                      "a plain window built around it"),
                       [&] {
                           const std::vector<sqlite3_int64> keys = table.keys();
                           bareKeys = keys.size();
                           sink += table.page(keys, 1, preview.perPage());
                           sink += plainPreviewWindow(preview.draw(first));
                       });
        std::printf("  %zu keys; page 1: %lld calls recorded\n", bareKeys, qlonglong(first.calls.calls().size()));
    }

    const std::vector<sqlite3_int64> keys = table.keys();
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
        PreviewPages preview(p.state, run, rows, window);
        std::vector<RecordedPage> recorded;
        for (const int page : turns)
            recorded.push_back(preview.record(page));
        size_t oursTurn = 0, bareTurn = 0, barePage = 0;
        const bench::Comparison c = bench::compare(
            QStringLiteral("page turn, kind %1 (%2 pages)").arg(kind).arg(pages), int(turns.size()),
            {QString(), [&] { window.DrawScreen(); }, [&] { window.mlCurPage = turns[oursTurn++]; }},
            {{QStringLiteral("bare sqlite3 rows of the page by key, the page drawn with raw QPainter and shown on a label"),
              [&] {
                  sink += table.page(keys, turns[barePage], preview.perPage());
                  sink += preview.show(preview.draw(recorded[barePage]));
              },
              [&] { barePage = bareTurn++; }}});
        const auto p95 = [&](const std::vector<double> &wall, int place) {
            return bench::percentile(std::vector<double>(wall.begin() + place * kTurns, wall.begin() + (place + 1) * kTurns),
                                     95);
        };
        std::printf("  p95 from page 1, the middle, the last (goal < 50 ms): ours %.2f, %.2f, %.2f; baseline %.2f, %.2f, "
                    "%.2f\n",
                    p95(c.ours.wall, 0), p95(c.ours.wall, 1), p95(c.ours.wall, 2), p95(c.baseline().wall, 0),
                    p95(c.baseline().wall, 1), p95(c.baseline().wall, 2));
        worst = std::max({worst, p95(c.ours.wall, 0), p95(c.ours.wall, 1), p95(c.ours.wall, 2)});
    }
    std::printf("\nslowest p95: %.2f ms (%s) (%lld)\n", worst, worst < 50 ? "under the 50 ms goal" : "over the 50 ms goal",
                static_cast<long long>(sink % 10));
    return 0;
}
