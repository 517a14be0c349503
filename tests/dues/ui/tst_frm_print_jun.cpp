// The certificate window offscreen: one page per selected member in selection order, read by key; the page
// buttons and label; the main list moved by page changes and not by a print run; the settings file written on
// closing and read back; the frame's tag while open and after; printing into a PDF.
#include "dues/ui/frm_print_jun.h"

#include "common/app_state.h"
#include "dues/certificate_settings.h"
#include "platform/db/database.h"
#include "print/preview_paging.h"
#include "print/printer_offset.h"
#include "print/ui/page_view.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/pdf_pages.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace dues;

namespace {

struct Certificates {
    TempProgram p;
    DialogAnswers answers;
    QList<qint64> keys;          // members 갑, 을, 병 in key order
    QList<qint64> shown;         // what the window put the main list on
    QString tag = QStringLiteral("frmTop");
    std::unique_ptr<FrmPrintJun> window;

    Certificates()
    {
        fixture::startWithMemberFile(p.state);
        p.state.workingDateSource = [] { return QDate(2024, 2, 29); };
        db::Database &d = *p.state.gdbMember;
        for (const QString &name : {QStringLiteral("갑"), QStringLiteral("을"), QStringLiteral("병")})
            keys << fixture::addMember(d, {{QStringLiteral("성명"), name}});
        fixture::addDues(d, keys[0], 2023, 0, 10000, 1, QStringLiteral("2023.01.10"));
        fixture::addDues(d, keys[2], 2023, 1, 20000, 1, QStringLiteral("2023-02-10"));
    }
    void open(QList<qint64> selected)
    {
        CertificateRequest r;
        r.selectedKeys = std::move(selected);
        r.fromMonth = QDate(2023, 1, 1);
        r.toMonth = QDate(2023, 12, 1);
        r.showMember = [this](qint64 key) { shown << key; };
        r.frameTag = [this] { return tag; };
        r.setFrameTag = [this](const QString &t) { tag = t; };
        window = std::make_unique<FrmPrintJun>(p.state, std::move(r));
    }
    QString name() const { return window->page().cells[1]; }
};

// The PDF's page count; -1 unless every page is A4 portrait.
int pdfPages(const QString &path)
{
    const QList<QSizeF> pages = pdfPageSizesMm(path);
    for (const QSizeF &page : pages)
        if (!samePdfPage(page, {210, 297}))
            return -1;
    return int(pages.size());
}

} // namespace

class TestFrmPrintJun : public QObject {
    Q_OBJECT

private slots:
    void pagesInSelectionOrder()
    {
        Certificates t;
        t.open({t.keys[2], t.keys[0]});
        QCOMPARE(t.window->pageCount(), 2);
        QCOMPARE(t.window->gLblPage->text(), QStringLiteral("Page : 1"));
        QCOMPARE(t.name(), QStringLiteral("병"));
        QCOMPARE(t.window->page().cells[4], QStringLiteral("2023-02-10"));
        QCOMPARE(t.window->page().cells[kYearCell], QStringLiteral("2024"));
        QCOMPARE(t.window->page().asOf, QStringLiteral("(2024년 02월 29일 현재)"));
        QCOMPARE(t.shown, (QList<qint64>{t.keys[2]}));
        for (QPushButton *b : t.window->cmdPage)
            QVERIFY(b->isEnabled());

        t.window->cmdPage[2]->click();   // 다음
        QCOMPARE(t.window->gLblPage->text(), QStringLiteral("Page : 2"));
        QCOMPARE(t.name(), QStringLiteral("갑"));
        QCOMPARE(t.window->page().cells[4], QStringLiteral("2023.01.10"));
        t.window->cmdPage[2]->click();   // on the last page: the same page again
        QCOMPARE(t.window->currentPage(), 2);
        t.window->cmdPage[0]->click();   // 처음
        QCOMPARE(t.name(), QStringLiteral("병"));
        t.window->cmdPage[1]->click();   // 이전 on page 1
        QCOMPARE(t.window->currentPage(), 1);
        t.window->cmdPage[3]->click();   // 끝
        QCOMPARE(t.window->currentPage(), 2);
        QCOMPARE(t.shown, (QList<qint64>{t.keys[2], t.keys[0], t.keys[0], t.keys[2], t.keys[2], t.keys[0]}));
        QVERIFY(!t.p.state.gbBusy);
    }

    void pageButtonsWithOneOrNoPage_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("one") << 1;
        QTest::newRow("none") << 0;
    }
    void pageButtonsWithOneOrNoPage()
    {
        QFETCH(int, selected);
        Certificates t;
        t.open(t.keys.mid(0, selected));
        QCOMPARE(t.window->gLblPage->text(), QStringLiteral("Page : 1"));
        for (QPushButton *b : t.window->cmdPage)
            QVERIFY(!b->isEnabled());
        QCOMPARE(t.name(), selected ? QStringLiteral("갑") : QString());
        QCOMPARE(t.window->page().asOf, QStringLiteral("(2024년 02월 29일 현재)"));
    }

    // The preview shows the page with the light-yellow boxes; the seal box shows and hides the seal.
    void previewImage()
    {
        Certificates t;
        t.p.state.currentPrinter = print::kPdfPrinter;
        t.open({t.keys[0]});
        const QImage &image = t.window->PicWorker->image();
        QVERIFY(!image.isNull());
        const double px = t.window->PicWorker->pixelsPerMm();
        QCOMPARE(image.width(), qRound(210 * px));
        // Inside cell 0's box, away from its text's start; the page counts from the PDF's origin, as printed.
        const double origin = print::kPdfOriginMm;
        const QPoint inCell0(qRound(((4140 + 5000) / 56.7 + origin) * px), qRound(((2460 + 140) / 56.7 + origin) * px));
        QCOMPARE(QColor(image.pixel(inCell0)), QColor(0xFF, 0xFF, 0xC0));
        QVERIFY(!t.window->seal().isNull());
        QVERIFY(t.window->page().sealShown);
        t.window->xChkIn->click();
        QVERIFY(!t.window->page().sealShown);
    }

    void settingsKeptBetweenOpenings()
    {
        Certificates t;
        t.open({t.keys[0]});
        QCOMPARE(t.p.optionLines(QStringLiteral("수첩폰트2.brv")), (QStringList{"굴림", "", " 1 "}));
        QCOMPARE(t.window->xTxtFont->text(), QStringLiteral("굴림"));
        QVERIFY(t.window->xChkIn->isChecked());
        QVERIFY(!t.window->xChkCurrent->isChecked());
        t.window->xTxtFont->setText(QStringLiteral("바탕"));
        t.window->xTxtName->setText(QStringLiteral("홍길동, 이사장"));
        t.window->xChkIn->setChecked(false);
        t.window->cmdexit->click();
        QCOMPARE(t.p.optionLines(QStringLiteral("수첩폰트2.brv")), (QStringList{"바탕", "홍길동, 이사장", " 0 "}));

        t.open({t.keys[0]});
        QCOMPARE(t.window->xTxtFont->text(), QStringLiteral("바탕"));
        QCOMPARE(t.window->xTxtName->text(), QStringLiteral("홍길동, 이사장"));
        QVERIFY(!t.window->xChkIn->isChecked());
        QVERIFY(!t.window->page().sealShown);
    }

    void frameTagWhileOpen()
    {
        Certificates t;
        t.open({t.keys[0]});
        QCOMPARE(t.tag, QStringLiteral("frmPrintJun"));
        t.window->show();
        t.window->close();   // the close box
        QCOMPARE(t.tag, QStringLiteral("frmTop"));
    }

    // Every selected member's page into the PDF, in selection order, without moving the main list; then the page
    // on view alone.
    void printsIntoAPdf()
    {
        Certificates t;
        t.open({t.keys[1], t.keys[2], t.keys[0]});
        t.p.state.currentPrinter = print::kPdfPrinter;
        const QString path = t.p.home() + QStringLiteral("증명서.pdf");
        t.window->askPdfPath = [&] { return path; };
        const QList<qint64> before = t.shown;
        t.window->CmdPrint->click();
        QCOMPARE(pdfPages(path), 3);
        QCOMPARE(t.shown, before);
        QCOMPARE(t.window->currentPage(), 1);
        QCOMPARE(t.name(), QStringLiteral("을"));

        QFile::remove(path);
        t.window->xChkCurrent->setChecked(true);
        t.window->CmdPrint->click();
        QCOMPARE(pdfPages(path), 1);
        QVERIFY(t.answers.prompts.isEmpty());
    }

    // With no member selected, printing every page sends nothing and says so; the page on view still prints.
    void noMemberSendsNoJob()
    {
        Certificates t;
        t.open({});
        t.p.state.currentPrinter = print::kPdfPrinter;
        const QString path = t.p.home() + QStringLiteral("빈.pdf");
        int asked = 0;
        t.window->askPdfPath = [&] {
            ++asked;
            return path;
        };
        t.window->CmdPrint->click();
        QCOMPARE(asked, 0);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(t.answers.prompts.size(), 1);

        t.window->xChkCurrent->setChecked(true);
        t.window->CmdPrint->click();
        QCOMPARE(pdfPages(path), 1);
    }
};

QTEST_MAIN(TestFrmPrintJun)
#include "tst_frm_print_jun.moc"
