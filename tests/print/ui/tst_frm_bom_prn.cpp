// The preview window on a print table: the first page on opening, the page buttons and their states, the page
// box and its message, the print range, the zoom, the scroll bars, the printer box, the missing-font message and
// the font list edited in the window.
#include "print/ui/frm_bom_prn.h"
#include "print/ui/preview_boxes.h"
#include "print/preview_settings.h"
#include "print/preview_paging.h"
#include "print/printer_offset.h"
#include "print/renderer.h"
#include "print/ui/print_dispatch.h"
#include "print/ui/printer_offset_window.h"
#include "data/print_table.h"
#include "platform/codec.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/pdf_pages.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kKind = 0;

// What the fake renderer of the kind was handed, page by page.
struct Seen {
    QList<int> pages;
    QStringList firstNames;   // the first record's name of each page drawn
    int perPage = 0;
    QString nameCaption;      // the caption of position 1 the page was handed
    QList<int> paperPages;    // the pages drawn with the preview flag off
    QStringList paperFonts;   // the font each of them was handed
    std::optional<int> askScroll;
    QString notice;           // what the renderer leaves for the user
    bool offsetBox = false;   // the renderer asks for Text1
    QString tip;              // the renderer's tooltip of the last-page button
    QStringList text1;        // Text1 as each page was handed it
};
Seen *g_seen = nullptr;

void fakeRenderer(print::PageContext &page)
{
    if (!g_seen)
        return;
    if (!page.preview) {
        g_seen->paperPages << page.page;
        g_seen->paperFonts << page.fontName;
        page.draw->psPrnText(20, 20, QStringLiteral("본문"));
        return;
    }
    g_seen->pages << page.page;
    g_seen->perPage = page.recordsPerPage;
    g_seen->nameCaption = page.captions[1];
    g_seen->firstNames << page.rows->text(page.firstRecord(), QStringLiteral("성명"));
    page.draw->psPrnText(20, 20, QStringLiteral("본문 %1").arg(page.page));
    if (g_seen->askScroll)
        page.scroll.vertical = g_seen->askScroll;
    page.notice = g_seen->notice;
    page.offsetBoxShown = g_seen->offsetBox;
    page.lastPageTip = g_seen->tip;
    g_seen->text1 << page.giro.text1;
}

std::unique_ptr<print::PrintRows> sampleRows(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{i, QStringLiteral("회원%1").arg(i)};
    return std::make_unique<print::RowsInMemory>(QStringList{QStringLiteral("codeman"), QStringLiteral("성명")},
                                                  rows);
}

struct Preview {
    TempProgram p;
    DialogAnswers answers;
    Seen seen;
    print::PrintRun run;
    std::unique_ptr<print::FrmBomPrn> window;

    explicit Preview(int rows, int kind = kKind)
    {
        g_seen = &seen;
        run.kind = kind;
        open(sampleRows(rows));
    }
    void open(std::unique_ptr<print::PrintRows> rows)
    {
        window = std::make_unique<print::FrmBomPrn>(p.state, run, nullptr, std::move(rows));
    }
    ~Preview() { g_seen = nullptr; }
    QList<bool> buttons() const
    {
        QList<bool> states;
        for (QPushButton *b : window->cmdPage)
            states << b->isEnabled();
        return states;
    }
    void typePage(const QString &text)
    {
        window->txtPage->setText(text);
        QTest::keyClick(window->txtPage, Qt::Key_Return);
    }
};

} // namespace

class TestFrmBomPrn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { print::registerRenderer(kKind, fakeRenderer); }

    // "PDF 파일" writes the chosen pages, drawn by the same renderer with the preview flag off, one PDF page each.
    void printsTheRangeIntoAPdf()
    {
        Preview t(100);
        const int pages = t.window->mlPageCount;
        QVERIFY(pages >= 3);
        t.window->xCboPrinter->setCurrentText(print::kPdfPrinter);
        const QString path = t.p.home() + QStringLiteral("인쇄.pdf");
        t.window->askPdfPath = [&] { return path; };
        t.window->Option1[2]->click();
        t.window->txtPg[0]->setText(QStringLiteral("2"));
        t.window->txtPg[1]->setText(QStringLiteral("3"));
        t.window->CmdPrint->click();
        QCOMPARE(t.seen.paperPages, (QList<int>{2, 3}));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 2);
        QCOMPARE(t.p.state.currentPrinter, print::kPdfPrinter);

        for (const QSizeF &size : pdfPageSizesMm(path))
            QVERIFY(samePdfPage(size, QSizeF(210, 297)));

        // No file chosen: nothing is printed.
        t.seen.paperPages.clear();
        t.window->askPdfPath = [] { return QString(); };
        t.window->CmdPrint->click();
        QVERIFY(t.seen.paperPages.isEmpty());
        QVERIFY(t.answers.prompts.isEmpty());
    }

    // The PDF's page is the paper the kind feeds, not the canvas its renderer draws on: a card (kind 9) is drawn
    // on 380 x 110 mm of a 380 x 297 mm page, which the printer is fed turned.
    void pdfPageIsTheKindsPaper()
    {
        Preview t(1, 9);
        QCOMPARE(t.window->canvasSize().height, 110.0);
        t.window->xCboPrinter->setCurrentText(print::kPdfPrinter);
        const QString path = t.p.home() + QStringLiteral("카드.pdf");
        t.window->askPdfPath = [&] { return path; };
        t.window->CmdPrint->click();
        const QList<QSizeF> sizes = pdfPageSizesMm(path);
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(samePdfPage(sizes[0], QSizeF(380, 297)),
                 qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
    }

    void opensOnPageOneAndTurnsPages()
    {
        Preview t(100);
        const int perPage = t.window->paging().perPage;
        QVERIFY(perPage >= 1);
        const int pages = (100 + perPage - 1) / perPage;
        QVERIFY(pages >= 3);
        QCOMPARE(t.window->mlPageCount, pages);
        QCOMPARE(t.window->txtPg[1]->text(), QString::number(pages));
        QCOMPARE(t.seen.pages, QList<int>{1});
        QCOMPARE(t.seen.perPage, perPage);
        QCOMPARE(t.seen.firstNames.last(), QStringLiteral("회원1"));
        QCOMPARE(t.seen.nameCaption, QStringLiteral("성명"));   // the headings of the list layouts need them
        QCOMPARE(t.buttons(), (QList<bool>{false, false, true, true}));

        t.window->cmdPage[2]->click();
        QCOMPARE(t.window->mlCurPage, 2);
        QCOMPARE(t.window->txtPage->text(), QStringLiteral("2"));
        QCOMPARE(t.seen.firstNames.last(), QStringLiteral("회원%1").arg(perPage + 1));
        QCOMPARE(t.buttons(), (QList<bool>{true, true, true, true}));

        t.window->cmdPage[3]->click();
        QCOMPARE(t.window->mlCurPage, pages);
        QCOMPARE(t.buttons(), (QList<bool>{true, true, false, false}));
        t.window->cmdPage[1]->click();
        QCOMPARE(t.window->mlCurPage, pages - 1);
        t.window->cmdPage[0]->click();
        QCOMPARE(t.window->mlCurPage, 1);
        QCOMPARE(t.seen.pages, (QList<int>{1, 2, pages, pages - 1, 1}));
        // The page is drawn into the image the canvas shows.
        QVERIFY(!t.window->pageImage().isNull());
        QCOMPARE(t.window->PicWorker->pixmap().size(), t.window->pageImage().size());
        // Each turn shows its own page, the one before not left under it.
        const QImage first = t.window->PicWorker->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(first, t.window->pageImage());
        t.window->cmdPage[2]->click();
        const QImage second = t.window->PicWorker->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(second, t.window->pageImage());
        QVERIFY(second != first);
        t.window->cmdPage[1]->click();
        QCOMPARE(t.window->PicWorker->pixmap().toImage().convertToFormat(QImage::Format_RGB32), first);
    }

    // A size is typed into the boxes the kind shows; the others take none and read empty.
    void sizeBoxesTakeTypedSizesWhereShown_data()
    {
        QTest::addColumn<int>("kind");
        for (const int kind : {0, 4, 6, 13})
            QTest::addRow("kind %d", kind) << kind;
    }
    void sizeBoxesTakeTypedSizesWhereShown()
    {
        QFETCH(int, kind);
        Preview t(30, kind);
        const print::TopBar bar = print::topBarFor(kind);
        for (int i = 0; i < print::kSizeBoxes; ++i) {
            QComboBox *box = t.window->cboFontSize[size_t(i)];
            QCOMPARE(box->isEditable(), bar.sizeShown[size_t(i)]);
            if (!bar.sizeShown[size_t(i)])
                continue;
            box->setEditText(QStringLiteral("13"));
            QCOMPARE(box->currentText(), QStringLiteral("13"));
        }
    }

    void onePageDisablesEveryButton()
    {
        Preview t(1);
        QCOMPARE(t.window->mlPageCount, 1);
        QCOMPARE(t.buttons(), (QList<bool>{false, false, false, false}));
    }

    void pageBox()
    {
        Preview t(100);
        const int pages = t.window->mlPageCount;
        t.typePage(QStringLiteral("2.7"));
        QCOMPARE(t.window->mlCurPage, 2);
        QCOMPARE(t.seen.pages.last(), 2);
        for (const QString &bad : {QStringLiteral("0"), QStringLiteral("-1"), QString::number(pages + 1)}) {
            const int drawn = int(t.seen.pages.size());
            t.typePage(bad);
            QCOMPARE(t.answers.prompts.last(), print::pageRangeMessage(pages));
            QCOMPARE(t.window->mlCurPage, 2);
            QCOMPARE(t.window->txtPage->text(), QStringLiteral("2"));
            QCOMPARE(int(t.seen.pages.size()), drawn);
        }
        QCOMPARE(t.answers.prompts.size(), 3);
    }

    void printRange()
    {
        Preview t(100);
        const int pages = t.window->mlPageCount;
        QList<int> all;
        for (int i = 1; i <= pages; ++i)
            all << i;
        QCOMPARE(t.window->printPages(), all);

        t.window->cmdPage[2]->click();
        t.window->Option1[1]->click();
        QCOMPARE(t.window->printPages(), QList<int>{2});
        QVERIFY(t.window->txtPg[0]->isHidden());

        t.window->Option1[2]->click();
        QCOMPARE(t.window->Option1[2]->text(), QStringLiteral("        부터         까지"));
        QVERIFY(!t.window->txtPg[0]->isHidden());
        QCOMPARE(t.window->txtPg[0]->text(), QStringLiteral("1"));
        QCOMPARE(t.window->txtPg[1]->text(), QString::number(pages));

        t.window->txtPg[0]->clear();
        QTest::keyClicks(t.window->txtPg[0], QStringLiteral("0"));
        QCOMPARE(t.window->txtPg[0]->text(), QStringLiteral("1"));
        t.window->txtPg[1]->clear();
        QTest::keyClicks(t.window->txtPg[1], QStringLiteral("99"));
        QCOMPARE(t.window->txtPg[1]->text(), QString::number(pages));
        t.window->txtPg[0]->setText(QStringLiteral("3"));
        t.window->txtPg[1]->setText(QStringLiteral("2"));
        QVERIFY(t.window->printPages().isEmpty());
        // The "to" box is no page count: navigation still reaches the last page.
        t.window->cmdPage[3]->click();
        QCOMPARE(t.window->mlCurPage, pages);

        t.window->Option1[0]->click();
        QCOMPARE(t.window->Option1[2]->text(), QStringLiteral("일부분"));
        QVERIFY(t.window->txtPg[1]->isHidden());
    }

    // A range that ends before it starts: the print button says so and the window stays open, nothing printed.
    void reversedRangeIsTold()
    {
        Preview t(100);
        QVERIFY(t.window->mlPageCount >= 4);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        t.window->xCboPrinter->setCurrentText(print::kPdfPrinter);
        int asked = 0;
        t.window->askPdfPath = [&] { ++asked; return t.p.home() + QStringLiteral("거꾸로.pdf"); };
        t.window->Option1[2]->click();
        t.window->txtPg[0]->setText(QStringLiteral("4"));
        t.window->txtPg[1]->setText(QStringLiteral("2"));
        t.window->CmdPrint->click();
        QCOMPARE(t.answers.prompts, QStringList{QStringLiteral("시작 쪽이 끝 쪽보다 큽니다.")});
        QCOMPARE(asked, 0);
        QVERIFY(t.seen.paperPages.isEmpty());
        QVERIFY(t.window->isVisible());

        // Put right, the same button prints the range.
        t.window->txtPg[0]->setText(QStringLiteral("2"));
        t.window->txtPg[1]->setText(QStringLiteral("4"));
        t.window->CmdPrint->click();
        QCOMPARE(t.answers.prompts.size(), 1);
        QCOMPARE(t.seen.paperPages, (QList<int>{2, 3, 4}));
    }

    // The page boxes stand in the blanks of the open caption: the first before "부터", the second between "부터"
    // and "까지".
    void rangeBoxesSitInTheCaptionGaps()
    {
        Preview t(100);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        QRadioButton *button = t.window->Option1[2];
        button->click();
        QApplication::processEvents();
        const QString caption = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        const int textX = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).x();
        const QFontMetrics metrics(button->font());
        auto xAt = [&](int index) { return textX + metrics.horizontalAdvance(caption.left(index)); };
        const int from = caption.indexOf(QStringLiteral("부터")), to = caption.indexOf(QStringLiteral("까지"));
        QVERIFY(from > 0 && to > from + 2);
        const int fromStart = xAt(from), fromEnd = xAt(from + 2), toStart = xAt(to);

        QRect boxes[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit *box = t.window->txtPg[i];
            QVERIFY(box->isVisible());
            boxes[i] = QRect(box->mapTo(button, QPoint(0, 0)), box->size());
            QVERIFY(boxes[i].width() > 0);
            // Within the button's height, so the box shows whole on its row.
            QVERIFY(boxes[i].top() >= 0 && boxes[i].bottom() < button->height());
        }
        QVERIFY2(boxes[0].left() >= xAt(0) && boxes[0].right() < fromStart,
                 qPrintable(QStringLiteral("%1..%2 before %3").arg(boxes[0].left()).arg(boxes[0].right()).arg(fromStart)));
        QVERIFY2(boxes[1].left() >= fromEnd && boxes[1].right() < toStart,
                 qPrintable(QStringLiteral("%1..%2 in %3..%4").arg(boxes[1].left()).arg(boxes[1].right())
                                .arg(fromEnd).arg(toStart)));
        // "부터" between the two boxes.
        QVERIFY(boxes[0].right() < fromStart && fromEnd <= boxes[1].left());
    }

    void zoomAndScroll()
    {
        Preview t(10);
        QCOMPARE(t.window->canvasSize().height, 297.0);
        QCOMPARE(t.window->VScroll1->maximum(), 30);
        QCOMPARE(t.window->HScroll1->maximum(), 10);
        const QSize at100 = t.window->pageImage().size();
        const double dpi = t.window->screen()->logicalDotsPerInch();
        QCOMPARE(at100.width(), qRound(210 / 25.4 * dpi));

        t.window->cboZoom->setCurrentIndex(t.window->cboZoom->findData(200));
        QCOMPARE(t.window->zoom(), 2.0);
        QVERIFY(qAbs(t.window->pageImage().width() - 2 * at100.width()) <= 1);
        t.window->VScroll1->setValue(3);
        QCOMPARE(t.window->PicWorker->y(), -qRound(30 / 25.4 * dpi * 2));

        t.window->PicFloorOrg->resize(900, 700);
        const QSizeF frame(t.window->PicFloorOrg->size());
        QCOMPARE(frame, QSizeF(900, 700));
        t.window->cboZoom->setCurrentIndex(1);   // 쪽 맞춤: the page's height fills the frame
        QCOMPARE(t.window->zoom(), print::fitZoom({210, 297}, frame, dpi, true));
        QCOMPARE(t.window->pageImage().height(), qRound(297 / 25.4 * dpi * t.window->zoom()));
        QVERIFY(t.window->pageImage().height() <= 701);
        t.window->cboZoom->setCurrentIndex(0);   // 폭 맞춤
        QCOMPARE(t.window->zoom(), print::fitZoom({210, 297}, frame, dpi, false));
        QVERIFY(qAbs(t.window->pageImage().width() - 900) <= 1);
    }

    void arrowKeysMoveBetweenTheBars()
    {
        Preview t(10);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
        t.window->VScroll1->setFocus();
        QTest::keyClick(t.window->VScroll1, Qt::Key_Down);
        QCOMPARE(t.window->VScroll1->value(), 1);
        QTest::keyClick(t.window->VScroll1, Qt::Key_Right);
        QVERIFY(t.window->HScroll1->hasFocus());
        QCOMPARE(t.window->HScroll1->value(), 0);   // the key moved the focus, not the bar
        QTest::keyClick(t.window->HScroll1, Qt::Key_Down);
        QVERIFY(t.window->VScroll1->hasFocus());
        QCOMPARE(t.window->VScroll1->value(), 1);
    }

    void rendererScrollRequestOnFirstShowOnly()
    {
        Preview t(100);
        t.seen.askScroll = 5;
        t.window->cmdPage[2]->click();
        QCOMPARE(t.window->VScroll1->value(), 5);
        t.window->VScroll1->setValue(1);
        t.window->txtTitle->setText(QStringLiteral("제목"));
        QTest::keyClick(t.window->txtTitle, Qt::Key_Return);   // a redraw of the same page
        QCOMPARE(t.window->VScroll1->value(), 1);
    }

    // A renderer's notice is told when its page is first shown, not again on a redraw of that page.
    void rendererNoticeOnFirstShowOnly()
    {
        Preview t(100);
        t.seen.notice = QStringLiteral("현재 회원이 없습니다");
        t.open(sampleRows(100));
        QCOMPARE(t.answers.prompts, QStringList{t.seen.notice});
        t.window->txtTitle->setText(QStringLiteral("제목"));
        QTest::keyClick(t.window->txtTitle, Qt::Key_Return);
        QCOMPARE(t.answers.prompts.size(), 1);
        t.window->cmdPage[2]->click();
        QCOMPARE(t.answers.prompts.size(), 2);
    }

    // A renderer may ask for the offset box Text1 and set the last-page button's tooltip; a page that sets no
    // tooltip leaves it; what is typed in Text1 redraws the page with it.
    void offsetBoxAndLastPageTip()
    {
        Preview t(100);
        QVERIFY(t.window->boxes->Text1->isHidden());
        t.seen.offsetBox = true;
        t.seen.tip = QStringLiteral("107.5");
        t.window->cmdPage[2]->click();
        QVERIFY(!t.window->boxes->Text1->isHidden());
        QCOMPARE(t.window->cmdPage[3]->toolTip(), QStringLiteral("107.5"));
        t.seen.tip.clear();
        t.window->cmdPage[2]->click();
        QCOMPARE(t.window->cmdPage[3]->toolTip(), QStringLiteral("107.5"));
        t.window->boxes->Text1->setText(QStringLiteral("2"));
        QTest::keyClick(t.window->boxes->Text1, Qt::Key_Return);
        QCOMPARE(t.seen.text1.last(), QStringLiteral("2"));
    }

    void printerBox()
    {
        Preview t(1);
        QComboBox *box = t.window->xCboPrinter;
        QVERIFY(box->count() >= 1);
        QCOMPARE(box->itemText(box->count() - 1), QStringLiteral("PDF 파일"));
        t.p.state.currentPrinter = QStringLiteral("PDF 파일");
        t.open(sampleRows(1));
        QCOMPARE(t.window->xCboPrinter->currentText(), QStringLiteral("PDF 파일"));
    }

    // The preview counts from the chosen printer's origin as the print run does: on "PDF 파일" 4.23 mm in from
    // the paper's corner, or the origin kept for it in the offset window; and the renderer is told where the paper
    // ends from that origin.
    void previewCountsFromTheOrigin()
    {
        constexpr int kMarks = 3;
        double paperRight = -1;
        print::registerRenderer(kMarks, [&paperRight](print::PageContext &page) {
            page.begin();
            paperRight = page.paperRightMm;
            page.draw->canvas().fillRect({0, 0, 1, 1});
            page.draw->canvas().fillRect({100, 0, 1, 1});
        });
        Preview t(1, kMarks);
        t.p.state.currentPrinter = print::kPdfPrinter;
        // The left edge of the first mark in millimetres from the image's, the second mark giving the scale.
        const auto markLeft = [&t] {
            const QImage image = t.window->pageImage().convertToFormat(QImage::Format_RGB32);
            QList<int> edges;
            for (int x = 0; x < image.width() && edges.size() < 2; ++x)
                for (int y = 0; y < image.height() / 4; ++y)
                    if (qGray(image.pixel(x, y)) < 128) {
                        if (edges.isEmpty() || x > edges.last() + 5)
                            edges << x;
                        break;
                    }
            return edges.size() == 2 ? edges[0] * 100.0 / (edges[1] - edges[0]) : -1.0;
        };
        t.open(sampleRows(1));
        QCOMPARE(t.window->xCboPrinter->currentText(), print::kPdfPrinter);
        QVERIFY2(qAbs(markLeft() - 25.4 / 6) < 0.3, qPrintable(QString::number(markLeft())));
        QVERIFY(paperRight > 100);
        const double canvasWidth = paperRight + 25.4 / 6;

        // The PDF's origin set in the offset window: the page is drawn again from it.
        QTimer::singleShot(0, [&t] {
            if (auto *w = t.window->findChild<print::PrinterOffsetWindow *>()) {
                w->txtX->setValue(10);
                w->txtY->setValue(0);
                w->cmdOk->click();
            }
        });
        t.window->cmdOffset->click();
        QCOMPARE(print::loadPrinterOffsets(t.p.state.gsWinDir).value(print::kPdfPrinter), QPointF(10, 0));
        QVERIFY2(qAbs(markLeft() - 10) < 0.3, qPrintable(QString::number(markLeft())));
        QVERIFY(qAbs(paperRight - (canvasWidth - 10)) < 1e-6);
        print::registerRenderer(kMarks, {});
    }

    void missingFontToldOnce()
    {
        TempProgram p;
        print::saveFontList(p.home(), {QStringLiteral("없는글꼴체"), QStringLiteral("바탕체"), QStringLiteral("굴림체")});
        DialogAnswers answers;
        Seen seen;
        g_seen = &seen;
        print::PrintRun run;
        print::FrmBomPrn window(p.state, run, nullptr, sampleRows(100));
        const QString told = QStringLiteral("없는글꼴체 폰트가 없습니다. 바탕체로 재조정 합니다");
        QCOMPARE(answers.prompts, QStringList{told});
        QCOMPARE(window.fontName(), QStringLiteral("바탕체"));
        QCOMPARE(window.cboFontName->currentText(), QStringLiteral("바탕체"));
        window.cmdPage[2]->click();
        window.cmdPage[0]->click();
        QCOMPARE(answers.prompts, QStringList{told});

        // Printed, the pages are in 바탕체 and nothing more is said.
        window.xCboPrinter->setCurrentText(print::kPdfPrinter);
        window.Option1[1]->click();
        window.askPdfPath = [&] { return p.home() + QStringLiteral("글꼴.pdf"); };
        window.CmdPrint->click();
        QCOMPARE(seen.paperFonts, QStringList{QStringLiteral("바탕체")});
        QCOMPARE(answers.prompts, QStringList{told});
        g_seen = nullptr;
    }

    // Giro slips with an OCR line print only with the OCR font: without it, the message and no file.
    void ocrSlipsNeedTheOcrFont()
    {
        Preview t(3, 15);
        print::GiroSetup giro;
        giro.ocr = true;
        giro.slipKeys = {1, 2, 3};
        t.run.settings = giro;
        t.open(sampleRows(3));
        t.window->xCboPrinter->setCurrentText(print::kPdfPrinter);
        const QString path = t.p.home() + QStringLiteral("지로.pdf");
        t.window->askPdfPath = [&] { return path; };
        QStringList asked;
        t.window->fontInstalled = [&](const QString &name) {
            asked << name;
            return false;
        };
        t.window->CmdPrint->click();
        QCOMPARE(asked, QStringList{QStringLiteral("OCR-B-1")});
        QCOMPARE(t.answers.prompts, QStringList{QStringLiteral("OCR 폰트가 없습니다. OCR폰트를 설치하신 후 프린트 하세요.")});
        QVERIFY(!QFileInfo::exists(path));

        t.window->fontInstalled = [](const QString &) { return true; };
        t.window->CmdPrint->click();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(t.answers.prompts.size(), 1);
    }

    void fontListEditedInTheWindow()
    {
        Preview t(1);
        t.window->cboFontName->setCurrentIndex(1);
        t.window->Command1->click();
        QCOMPARE(t.window->Command1->text(), QStringLiteral("적용"));
        QPlainTextEdit *edit = t.window->findChild<QPlainTextEdit *>();
        QVERIFY(edit && !edit->isHidden());
        QCOMPARE(edit->toPlainText().split(QLatin1Char('\n')), print::loadFontList(t.p.home(), t.p.state.gsTitle));
        edit->setPlainText(QStringLiteral("굴림체\n\n바탕체\n똠체"));
        t.window->Command1->click();
        QCOMPARE(t.window->Command1->text(), QStringLiteral("글꼴"));
        QVERIFY(edit->isHidden());
        const QStringList expected{QStringLiteral("굴림체"), QStringLiteral("바탕체"), QStringLiteral("똠체")};
        QCOMPARE(print::loadFontList(t.p.home(), t.p.state.gsTitle), expected);
        QCOMPARE(t.p.optionLines(QStringLiteral("프린터폰트.brv")), expected);   // code page 949, CR LF
        QCOMPARE(t.window->cboFontName->count(), 3);
        QCOMPARE(t.window->cboFontName->currentIndex(), 1);
    }

    // Without a temporary database (no print table was ever made) the preview opens on an empty table: its one
    // blank page, no page to turn to, nothing to print, and the reason in the error log.
    void opensEmptyWithoutATemporaryDatabase()
    {
        Seen seen;
        g_seen = &seen;
        TempProgram p;
        DialogAnswers answers;
        QVERIFY(!p.state.gdbTemp);
        print::PrintRun run;
        run.kind = kKind;
        print::FrmBomPrn window(p.state, run);
        g_seen = nullptr;
        QCOMPARE(window.mlPageCount, 0);
        QCOMPARE(window.txtPage->text(), QStringLiteral("1"));
        QCOMPARE(seen.pages, QList<int>{1});
        QCOMPARE(seen.firstNames, QStringList{QString()});
        for (QPushButton *b : window.cmdPage)
            QVERIFY(!b->isEnabled());
        QVERIFY(window.printPages().isEmpty());
        const QString log = codec::fromAnsi(
            p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString("yyyyMMdd") + ".log"));
        QVERIFY2(log.contains(QStringLiteral("임시 데이타베이스가 열려 있지 않습니다.")), qPrintable(log));
        QVERIFY(answers.prompts.isEmpty());
    }

    void readsThePrintTableInListOrder()
    {
        TempProgram p;
        DialogAnswers answers;
        Seen seen;
        g_seen = &seen;
        fixture::startWithMemberFile(p.state);
        QList<qint64> keys;
        for (const QString &name : {QStringLiteral("다"), QStringLiteral("가"), QStringLiteral("나")})
            keys << fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), name}});
        p.state.sSort = QStringLiteral("Order By 성명");
        QVERIFY(data::BuildPrintSelection(p.state, {p.state.sSort, keys, false}).ok);
        print::PrintRun run;
        print::FrmBomPrn window(p.state, run);
        QCOMPARE(window.mlPageCount, 1);
        QCOMPARE(seen.firstNames, QStringList{QStringLiteral("가")});
        g_seen = nullptr;
    }

    void footerFollowsEveryEdit()
    {
        Preview t(1, 4);
        QVERIFY(!t.window->txtHa->isHidden());
        t.window->txtHa->clear();
        QTest::keyClicks(t.window->txtHa, QStringLiteral("ab"));
        QCOMPARE(t.p.state.printEnv.gsFooter, QStringLiteral("ab"));   // no key behind
        QTest::keyClick(t.window->txtHa, Qt::Key_Backspace);
        QCOMPARE(t.p.state.printEnv.gsFooter, QStringLiteral("a"));
    }

    void listSizeChangesThePageCount()
    {
        Preview t(100);
        const int before = t.window->mlPageCount;
        const int drawn = int(t.seen.pages.size());
        t.window->cboFontSize[1]->setCurrentText(QStringLiteral("20"));
        QVERIFY(t.window->mlPageCount > before);   // a larger size: fewer members a page
        QCOMPARE(t.window->txtPg[1]->text(), QString::number(t.window->mlPageCount));
        QCOMPARE(int(t.seen.pages.size()), drawn + 1);

        // Back to a small size from the last page: the page shown comes within the fewer pages.
        t.window->cmdPage[3]->click();
        t.window->cboFontSize[1]->setCurrentText(QStringLiteral("5"));
        QVERIFY(t.window->mlPageCount < before);
        QCOMPARE(t.window->mlCurPage, t.window->mlPageCount);
        QCOMPARE(t.window->txtPage->text(), QString::number(t.window->mlPageCount));
        QCOMPARE(t.buttons(), (QList<bool>{true, true, false, false}));
    }

    void giroMarginsAskedByDoubleClick_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("asked");
        QTest::newRow("both") << 15 << QStringList{QStringLiteral(" 12.5 "), QStringLiteral("-3")}
                              << QStringLiteral("12.5") << QStringLiteral("-3") << 2;
        QTest::newRow("second cancelled") << 15 << QStringList{QStringLiteral("12"), QString()}
                                          << QStringLiteral("0") << QStringLiteral("0") << 2;
        QTest::newRow("first no number") << 15 << QStringList{QStringLiteral("abc")} << QStringLiteral("0")
                                         << QStringLiteral("0") << 1;
        QTest::newRow("not a giro print") << 0 << QStringList{} << QString() << QString() << 0;
    }
    void giroMarginsAskedByDoubleClick()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, typed);
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(int, asked);
        Preview t(1, kind);
        for (const QString &answer : typed)
            t.answers.type(answer);
        QTest::mouseDClick(t.window->txtPage, Qt::LeftButton);
        QCOMPARE(int(t.answers.prompts.size()), asked);
        t.window->reject();
        if (kind != 15)
            return;
        const print::PreviewSettings saved = print::loadPreviewSettings(t.p.home(), kind, 0, t.p.state.gsTitle);
        QCOMPARE(saved.giroLeft, left);
        QCOMPARE(saved.giroTop, top);
    }

    void closingSavesTheKindsRow()
    {
        Preview t(1);
        t.window->txtTitle->setText(QStringLiteral("동문 주소록"));
        t.window->cboFontSize[1]->setEditText(QStringLiteral("12"));
        t.window->reject();
        QVERIFY(!t.p.state.gbBusy);
        const print::PreviewSettings saved =
            print::loadPreviewSettings(t.p.home(), kKind, 0, t.p.state.gsTitle);
        QCOMPARE(saved.kinds[0].title, QStringLiteral("동문 주소록"));
        QCOMPARE(saved.kinds[0].sizeIndex[1], 7);   // "12" typed: its place on the list
    }
};

QTEST_MAIN(TestFrmBomPrn)
#include "tst_frm_bom_prn.moc"
