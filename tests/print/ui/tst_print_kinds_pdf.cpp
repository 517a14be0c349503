// The address books (kinds 0, 1, 2, 4), the envelopes (7), the large envelope (10), the wrappers (12), the
// continuous postcards (11) and labels (14) printed for real, a row a kind: the preview on a generated member file,
// handed the settings of the kind's window, pages it and prints its first page into a PDF through the print button.
// The file holds one page of the kind's paper with text drawn on it (a font is embedded), and a text the kind prints
// from member data (the name; on kind 4's list its first column) lies where the kind's layout places it, read from
// the PDF's own text boxes (pdftotext -bbox) and counted from the PDF's origin (4.23 mm in from the left and top).
// With DONGMUN_KEEP_PDF naming a folder, the files are kept there to be looked at.
#include "print/ui/frm_bom_prn.h"

#include "data/print_table.h"
#include "platform/canvas.h"
#include "platform/db/database.h"
#include "print/continuous_sheet.h"
#include "print/envelope_renderers.h"
#include "print/envelope_settings.h"
#include "print/item_list_render.h"
#include "print/option_number.h"
#include "print/page_tables.h"
#include "print/primitives.h"
#include "print/printer_offset.h"
#include "screen/ui/print_kinds.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/temp_program.h"
#include "support/ui/preview_pdf.h"

#include <QComboBox>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>
#include <optional>

namespace {

// Five syllables: a name of more than four is printed as it is, not spaced out, so it reads back as one word.
const QString kName = QStringLiteral("황보가나다");
// Kind 4's first column, 일자 (the management grade), cut to its 15 bytes.
const QString kGrade = QStringLiteral("특별회원");
constexpr int kNameBox = 4;   // the layouts' box of the name line
constexpr double kToleranceMm = 0.5;   // every kind lands within 0.1 mm; a moved block is off by millimetres

// A text and its top-left corner on the canvas, in mm from the origin; its width where pdftotext may join it to
// what is drawn right before it.
struct Place {
    QString text;
    QPointF at;
    double width = 0;
};

// Every member of the print table with the looked-for texts: the same name, no title before it (the name line
// would start with the title) and 성명 as the name printed (수신성명 0).
void markMembers(AppState &state)
{
    state.gdbTemp->execute(QStringLiteral("Update %1 Set 성명 = ?, 직책 = '', 수신성명 = '0', 일자 = ?")
                               .arg(data::quotedPrintTable(state)),
                           {kName, kGrade});
}

// The place of a box of the envelope layouts (screen twips), from the margins' corner.
QPointF envelopeBoxMm(const print::EnvelopeSettings &s, int box)
{
    const QPoint reference = print::envelopeVariant(s.kind).reference;
    return QPointF(s.PicJul[size_t(box)].x() - reference.x(), s.PicJul[size_t(box)].y() - reference.y()) /
           print::kTwipsPerMm;
}

// The run of each kind as its window hands it to the preview, with the sender, mark and phrases its screen shows.
print::PrintRun runOf(int kind, const AppState &state, int members)
{
    print::PrintRun run;
    run.kind = kind;
    const QString postOffice = QStringLiteral("관악우체국");
    switch (kind) {
    case 7: {
        print::EnvelopeSettings s = print::envelopeDefaults(7, state.printEnv);
        s.txtSend[0] = QStringLiteral("총동문회");
        s.txtSend[1] = QStringLiteral("서울 관악구 관악로 1");
        s.txtSend[2] = QStringLiteral("전화 02-880-0000");
        s.ChkSendMan = {1, 1, 1};
        s.ChkJung = 1;
        s.mark.postOffice = postOffice;
        s.txtMan = QStringLiteral("3");
        run.options.zipBarcode = true;
        run.settings = s;
        break;
    }
    case 10: {
        print::EnvelopeSettings s = print::envelopeDefaults(10, state.printEnv);
        s.txtSend = {QStringLiteral("서울대학교 총동문회"), QStringLiteral("서울 관악구 관악로 1"),
                     QStringLiteral("02-880-0000"), "", "", "", "", "12", "10", "10", "0", "0", "0", "0"};
        s.ChkSendMan = {1, 1, 1};
        s.mark.postOffice = postOffice;
        s.txtMan = QString::number(members);
        run.options.zipBarcode = true;
        run.settings = s;
        break;
    }
    case 12: {
        print::EnvelopeSettings s = print::envelopeDefaults(12, state.printEnv);
        s.txtSend[0] = QStringLiteral("총동문회");
        s.txtSend[1] = QStringLiteral("서울 관악구 관악로 1");
        s.ChkSendMan = {1, 1, 1};
        s.xChkMun = {1, 1};
        s.mark.postOffice = postOffice;
        run.settings = s;
        break;
    }
    case 11:
    case 14: {
        const bool labels = kind == 14;
        print::ContinuousSettings s =
            print::defaultSheetSettings(labels ? print::labelSheet() : print::postcardSheet());
        if (labels) {
            s.options[6] = QStringLiteral("2");   // the first row of the sheet is used up
            s.barcode = print::labelSheet().designBarcode;
        }
        run.options.zipBarcode = true;
        run.settings = s;
        break;
    }
    default:
        break;   // the lists: the preview's own settings
    }
    return run;
}

// Where the kind's layout puts the first member's text on page 1, from the run's settings and the preview's sizes
// and line pitch.
Place expectedPlace(const print::PrintRun &run, const print::FrmBomPrn &window)
{
    const double L = window.paging().lineHeight;
    const double listSize = print::listFontSize(window.cboFontSize[1]->currentText());
    switch (run.kind) {
    case 0:   // the first member's line, two and a half lines below the heading's 30 mm
        return {kName, QPointF(13, 30 + 2.5 * L)};
    case 1:   // the first block's row, 2 mm below the heading's six lines from 30 mm
        return {kName, QPointF(13, 32 + 6 * L)};
    case 2: {
        // The form's first member row starts 55 mm down; its name stands on the row's second line (3 mm lower),
        // behind the border, the four number columns and the next border: eight byte columns, each half the
        // advance of a Hangul syllable in the list font. With no blank between them, pdftotext reads the number,
        // the border and the name as one word.
        canvas::RecordingTarget target;
        canvas::Canvas c(target, QSizeF(210, 297));
        c.setFontName(window.fontName());
        c.setPointSize(listSize);
        const double cell = c.textWidth(QStringLiteral("가")) / 2;
        return {kName, QPointF(3 + 8 * cell, 55 + 3), c.textWidth(kName)};
    }
    case 4: {
        // The first record seven line pitches of the list size below 14 mm; the first column, 일자, behind the
        // five cells of the record number.
        const print::ItemListGeometry g = print::itemListGeometry(listSize);
        return {kGrade, QPointF(3 + 5 * g.cell, 14 + 7 * g.lineHeight)};
    }
    case 7:
    case 10:
    case 12: {
        // The name box from the recipient's corner: Text1(6), Text1(7) on the envelopes (below the sender's top
        // Text1(9) on the large one), the first band's Text1(5) and the row's Text1(7) on the wrappers.
        const auto &s = *run.settingsAs<print::EnvelopeSettings>();
        const bool wrapper = run.kind == 12;
        double top = print::optionNumber(s.recipientTop);
        if (!wrapper && print::envelopeKindSteps(run.kind).recipientBelowSender)
            top += print::optionNumber(s.senderTop);
        const double left = print::optionNumber(wrapper ? s.senderLeft : s.recipientLeft);
        return {kName, QPointF(left, top) + envelopeBoxMm(s, kNameBox)};
    }
    case 11:
    case 14: {
        // The first item: row 1 of the sheet, or the first row not used up; the left column.
        const auto &s = *run.settingsAs<print::ContinuousSettings>();
        const int row = run.kind == 14 ? int(print::optionNumber(s.options[6])) : 1;
        return {kName, print::linePlaceMm(s, s.boxes[kNameBox], row, 0)};
    }
    default:
        return {};
    }
}

// The left edge of the text in the word: the word's own, or, where the word ends in the text and its width is
// known, the word's right edge less that width.
std::optional<double> textLeft(const PdfWord &w, const Place &want)
{
    if (w.text == want.text)
        return w.mm.left();
    if (want.width > 0 && w.text.endsWith(want.text))
        return w.mm.right() - want.width;
    return std::nullopt;
}

QString describe(const QList<PdfWord> &words, const Place &want)
{
    QStringList found;
    for (const PdfWord &w : words)
        if (const auto left = textLeft(w, want))
            found << QStringLiteral("(%1, %2)").arg(*left, 0, 'f', 2).arg(w.mm.top(), 0, 'f', 2);
    return QStringLiteral("\"%1\" expected at (%2, %3) mm, found at %4")
        .arg(want.text)
        .arg(want.at.x(), 0, 'f', 2)
        .arg(want.at.y(), 0, 'f', 2)
        .arg(found.isEmpty() ? QStringLiteral("nowhere") : found.join(QStringLiteral(", ")));
}

// Whether one of the words holds the text with its top-left corner at the place.
bool printedAt(const QList<PdfWord> &words, const Place &want)
{
    for (const PdfWord &w : words)
        if (const auto left = textLeft(w, want);
            left && qAbs(*left - want.at.x()) <= kToleranceMm && qAbs(w.mm.top() - want.at.y()) <= kToleranceMm)
            return true;
    return false;
}

} // namespace

class TestPrintKindsPdf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils, installed by scripts/setup.sh) is needed");
    }

    void printsTheFirstPage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("oldZips");   // every member with an old six-digit zip code
        QTest::addColumn<int>("pages");      // 0: at least one
        QTest::addColumn<QSizeF>("paper");
        const QSizeF a4(210, 297);
        for (int kind : {0, 1, 2, 4})
            QTest::addRow("address book, kind %d", kind) << kind << 40 << false << 0 << a4;
        QTest::newRow("envelopes") << 7 << 40 << true << 2 << a4;   // three envelopes, two a page
        // One envelope a page, 인원수 of them.
        QTest::newRow("large envelope") << 10 << 10 << false << 10 << QSizeF(380, 250);
        // Nine bands a page; 36 of the 40 selected are in the table, four pages where the selection makes five.
        QTest::newRow("wrappers, three columns") << 12 << 40 << false << 4 << QSizeF(380, 3 * 93.13);
        // 30 members and, on labels, the two places of row 1; six postcards a page, twelve labels.
        QTest::newRow("postcards") << 11 << 30 << true << 5 << QSizeF(380, 300);
        QTest::newRow("labels from row 2") << 14 << 30 << true << 3 << QSizeF(217, 280);
    }
    void printsTheFirstPage()
    {
        QFETCH(int, kind);
        QFETCH(int, members);
        QFETCH(bool, oldZips);
        QFETCH(int, pages);
        QFETCH(QSizeF, paper);
        TempProgram p;
        DialogAnswers answers;
        print::registerPrintKinds(p.state);   // as the program registers them
        p.state.gsLoginId = QStringLiteral("look");
        const QList<qint64> all = fixture::printGeneratedTable(
            p.state, {.members = members, .oldZips = oldZips ? fixture::OldZips::Every : fixture::OldZips::None});
        QCOMPARE(int(all.size()), members);
        const QString table = data::quotedPrintTable(p.state);
        if (kind == 10)   // six-digit zips, so the page carries the postal barcode too
            p.state.gdbTemp->execute(QStringLiteral("update %1 set 우편번호1 = ?, 우편번호2 = ?").arg(table),
                                     {QStringLiteral("135-792"), QStringLiteral("135-792")});
        if (kind == 12) {
            // Four members left out of the print table, as the chooser leaves out those without an address.
            for (int i = 0; i < 4; ++i)
                p.state.gdbTemp->execute(QStringLiteral("delete from %1 where codeman = ?").arg(table), {all[i * 9]});
            QCOMPARE(p.state.gdbTemp->scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 36);
        }
        markMembers(p.state);

        print::PrintRun run = runOf(kind, p.state, members);
        if (kind == 12)
            QVERIFY(run.settingsAs<print::EnvelopeSettings>()->threeAcross);
        print::FrmBomPrn window(p.state, run);
        if (pages > 0)
            QCOMPARE(window.mlPageCount, pages);
        else
            QVERIFY(window.mlPageCount >= 1);
        if (kind == 10) {
            // The large envelope opens scrolled to the recipient area.
            window.show();
            QCOMPARE(window.VScroll1->value(), 13);
            QCOMPARE(window.HScroll1->value(), 12);
        }

        const QString name = QStringLiteral("kind%1.pdf").arg(kind);
        const QString path = p.home() + name;
        const PrintedPdf printed = printShownPage(window, path);
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QCOMPARE(printed.pages.size(), 1);
        QVERIFY2(samePdfPage(printed.pages[0], paper),
                 qPrintable(QStringLiteral("%1 x %2").arg(printed.pages[0].width()).arg(printed.pages[0].height())));
        QVERIFY(printed.hasText);
        QVERIFY(keepPdfToLook(path, name));

        Place want = expectedPlace(run, window);
        QVERIFY(!want.text.isEmpty());
        want.at += QPointF(print::kPdfOriginMm, print::kPdfOriginMm);
        const QList<PdfWord> words = pdfWords(path);
        QVERIFY2(printedAt(words, want), qPrintable(describe(words, want)));
    }
};

QTEST_MAIN(TestPrintKindsPdf)
#include "tst_print_kinds_pdf.moc"
