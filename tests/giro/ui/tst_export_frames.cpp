// The tax-invoice frame and the bill controls bound to widgets made here, offscreen: the frame opened and closed
// by xCmdTax, its date and caption (following the month), the sheet written and the closing question answered
// (with the note when the .xls form could not be opened), a missing form named;
// the bill controls shown only for bill accounts, the issuer's settings loaded and saved, an empty issuer and an
// empty month answered with their messages.
#include "common/app_state.h"
#include "giro/bills.h"
#include "giro/tax_invoices.h"
#include "giro/ui/bill_frame.h"
#include "giro/ui/tax_frame.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

using namespace giro;

namespace {

// Entry 0 is 1월, so the index is one less than the calendar month: index 2 is March.
QComboBox *months(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (int m = 1; m <= 12; ++m)
        box->addItem(QStringLiteral("%1월").arg(m));
    return box;
}

// frame is declared last and so destroyed first, before the widgets and the state it was given.
// The callbacks capture this and read selected when called, so a test can choose members after
// construction.
struct TaxWindow {
    TempProgram p;
    QWidget window;
    TaxFrame::Widgets w;
    QList<QUrl> opened;
    QVector<qint64> selected;
    std::unique_ptr<TaxFrame> frame;
    explicit TaxWindow(bool office = true)
    {
        fixture::startWithMemberFile(p.state);
        w.xCmdTax = new QPushButton(QStringLiteral("세금계산서 자료생성"), &window);
        w.xFrameTax = new QWidget(&window);
        w.xDtTax = new QDateEdit(w.xFrameTax);
        w.xCmdTaxBal = new QPushButton(QStringLiteral("세금계산서 발급"), w.xFrameTax);
        w.cboMonth = months(&window);
        w.cboMonth->setCurrentIndex(2);
        TaxFrame::Context c;
        c.workYear = [] { return 2024; };
        c.selectedMembers = [this] { return selected; };
        c.openFolder = [this](const QUrl &u) {
            opened << u;
            return true;
        };
        // An empty path from locate stands for a machine without LibreOffice; otherwise the
        // context's own lookup is kept and the result depends on the machine.
        if (!office)
            c.office.locate = [] { return QString(); };
        frame = std::make_unique<TaxFrame>(p.state, w, c);
        window.show();
    }
};

// Construction and binding are two steps: a test can write the issuer's settings into the home
// folder first, and bind() then creates the frame that reads them.
struct BillWindow {
    TempProgram p;
    QWidget window;
    BillFrame::Widgets w;
    QVector<qint64> selected;
    std::unique_ptr<BillFrame> frame;
    explicit BillWindow(const QString &login)
    {
        fixture::startWithMemberFile(p.state);
        p.state.gsLoginId = login;
        w.xCmdMa = new QPushButton(QStringLiteral("납입증명서인쇄"), &window);
        w.xChkChungKu = new QCheckBox(&window);
        w.issuerFrame = new QWidget(&window);
        // Goes over the addresses of the six pointers, so each member of w receives its own new
        // box inside issuerFrame.
        for (QLineEdit **e : {&w.issuerName, &w.issuerTel, &w.issuerFax, &w.issuerBank, &w.issuerAccount,
                              &w.issuerHolder})
            *e = new QLineEdit(w.issuerFrame);
        w.cboMonth = months(&window);
        w.cboMonth->setCurrentIndex(2);
    }
    void bind()
    {
        BillFrame::Context c;
        c.workYear = [] { return 2024; };
        c.selectedMembers = [this] { return selected; };
        // No arrears item, no program found to convert forms, and an open callback that reports
        // success without starting anything, so the tests depend on nothing installed.
        c.arrearsItem = [] { return false; };
        c.open = [](const QUrl &) { return true; };
        c.office.locate = [] { return QString(); };
        frame = std::make_unique<BillFrame>(p.state, w, c);
        // Shown only after the frame is bound, so isVisible() afterwards tells which controls the
        // frame left hidden.
        window.show();
    }
};

} // namespace

class TestExportFrames : public QObject {
    Q_OBJECT
private slots:
    void taxFrameOpensAndCloses()
    {
        TaxWindow t;
        QVERIFY(!t.w.xFrameTax->isVisible());
        QTest::mouseClick(t.w.xCmdTax, Qt::LeftButton);
        QVERIFY(t.w.xFrameTax->isVisible());
        // Month index 2 of work year 2024 and the 25th as day give 2024-03-25.
        QCOMPARE(t.w.xDtTax->date(), QDate(2024, 3, 25));
        QCOMPARE(t.w.xCmdTaxBal->text(), QStringLiteral("2024-03 세금계산서 발급"));
        t.w.cboMonth->setCurrentIndex(3);
        // The caption changes while the frame is open, with no new press of xCmdTax.
        QCOMPARE(t.w.xCmdTaxBal->text(), QStringLiteral("2024-04 세금계산서 발급"));
        t.w.xDtTax->setDate(QDate(2024, 4, 2));
        QTest::mouseClick(t.w.xCmdTax, Qt::LeftButton);
        QVERIFY(!t.w.xFrameTax->isVisible());
        // Closing the frame leaves a date set by hand alone; it is not put back to the 25th.
        QCOMPARE(t.w.xDtTax->date(), QDate(2024, 4, 2));
    }

    void taxSheetWrittenThenAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("office");
        QTest::newRow("yes opens the folder") << int(vbYes) << true;
        QTest::newRow("no") << int(vbNo) << true;
        QTest::newRow("no LibreOffice for the .xls form: said in the question") << int(vbNo) << false;
    }
    void taxSheetWrittenThenAsked()
    {
        QFETCH(int, answer);
        QFETCH(bool, office);
        TaxWindow t(office);
        // Both forms are supplied as minimal workbooks; with the single form absent the run stops
        // at the message that taxTemplateMissing expects.
        t.p.writeFile(kTaxSingleForm, fixture::xlsWorkbook({{{0, 0}, QStringLiteral("단건")}}));
        t.p.writeFile(kTaxBulkForm, fixture::xlsWorkbook({{{0, 0}, QStringLiteral("머리")}}));
        const qint64 a = fixture::addMember(*t.p.state.gdbMember, {{"성명", "가"}, {"비고2", "1234567890"}});
        // Month 3 is April, counted from 0. The box therefore has to move from March to index 3
        // before the sheet is made.
        fixture::addDues(*t.p.state.gdbMember, a, 2024, 3, 11000, 1, "2024-04-10");
        t.selected = {a};
        QTest::mouseClick(t.w.xCmdTax, Qt::LeftButton);
        t.w.cboMonth->setCurrentIndex(3);   // April, after the frame was opened
        DialogAnswers answers;
        answers.answer(answer);
        QTest::mouseClick(t.w.xCmdTaxBal, Qt::LeftButton);
        const QString question = QStringLiteral("엑셀자료가 생성 되었습니다.파일을 확인하시겠습니까?");
        // The expected text depends on the machine: the first two rows also get the note where
        // LibreOffice is not installed. The note and the question arrive as one prompt, with an
        // empty line between them.
        const bool converted = office && !office::Program::system().locate().isEmpty();
        const QString note = lookNotKeptNote(
            QStringLiteral("LibreOffice(soffice)가 설치되어 있지 않아 .xls 양식을 열 수 없습니다."));
        QCOMPARE(answers.prompts, QStringList{converted ? question : note + QStringLiteral("\r\n\r\n") + question});
        // The file takes the month shown when the sheet is made. The March name, current when the
        // frame was opened, must not appear.
        QVERIFY(QFileInfo::exists(t.p.home() + kTaxFolder + "/2024-04 세금계산서.xlsx"));
        QVERIFY(!QFileInfo::exists(t.p.home() + kTaxFolder + "/2024-03 세금계산서.xlsx"));
        // The folder is opened, not the sheet, and only after Yes.
        if (answer == vbYes)
            QCOMPARE(t.opened, QList<QUrl>{QUrl::fromLocalFile(QDir(t.p.home()).filePath(kTaxFolder))});
        else
            QVERIFY(t.opened.isEmpty());
    }

    void taxTemplateMissing()
    {
        // No form is written into the home folder, so the first one looked for, the single form,
        // is the one named.
        TaxWindow t;
        QTest::mouseClick(t.w.xCmdTax, Qt::LeftButton);
        DialogAnswers answers;
        QTest::mouseClick(t.w.xCmdTaxBal, Qt::LeftButton);
        QCOMPARE(answers.prompts, QStringList{missingFormMessage(t.p.home(), kTaxSingleForm)});
        // Holds whether the folder was created or not, since a missing folder also lists no files.
        QVERIFY(QDir(t.p.home() + kTaxFolder).entryList(QDir::Files).isEmpty());
        QVERIFY(t.opened.isEmpty());
    }

    void billControlsByAccount_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("shown");
        QTest::newRow("brevold2") << "brevold2" << true;
        QTest::newRow("other") << "tester" << false;
    }
    void billControlsByAccount()
    {
        QFETCH(QString, login);
        QFETCH(bool, shown);
        BillWindow b(login);
        b.bind();
        QCOMPARE(b.frame->available(), shown);
        QCOMPARE(b.w.xCmdMa->isVisible(), shown);
        QCOMPARE(b.w.xChkChungKu->isVisible(), shown);
        QCOMPARE(b.w.issuerFrame->isVisible(), shown);
        if (shown) {
            QCOMPARE(b.w.xCmdMa->text(), QStringLiteral("청구서 인쇄"));
            QCOMPARE(b.w.xChkChungKu->text(), QStringLiteral("바로인쇄"));
        }
        DialogAnswers answers;
        // Called directly, because the button is hidden for other accounts and could not be
        // clicked there. A bill account has an empty issuer here and gets a message; another
        // account gets none.
        b.frame->xCmdMa_Click();
        QCOMPARE(answers.prompts.isEmpty(), !shown);
    }

    void issuerLoadedAndSaved()
    {
        BillWindow b(QStringLiteral("sorlenta"));
        {
            // Saved before bind(), since the frame fills the boxes from this file when it is
            // created. The values go in the order of the boxes, name first and holder last.
            OptionFile f = issuerFile(b.p.home());
            setIssuer(f, {"(유)한빛", "02-1", "02-2", "국민", "123-4", "한빛"});
            f.save();
        }
        b.bind();
        QCOMPARE(b.w.issuerName->text(), QStringLiteral("(유)한빛"));
        QCOMPARE(b.w.issuerHolder->text(), QStringLiteral("한빛"));
        b.w.issuerAccount->setText(QStringLiteral("999-9"));
        b.frame->save();
        // Read through a newly opened file, so the check sees what save() put on disk and not the
        // text of the box.
        QCOMPARE(readIssuer(issuerFile(b.p.home())).account, QStringLiteral("999-9"));
    }

    void emptyIssuerAndEmptyMonth()
    {
        BillWindow b(QStringLiteral("sorlenta"));
        b.bind();
        const qint64 a = fixture::addMember(*b.p.state.gdbMember, {{"성명", "가"}});
        // The member is selected but has no dues row, so once the issuer is accepted the run still
        // ends, this time at the month.
        b.selected = {a};
        DialogAnswers answers;
        QTest::mouseClick(b.w.xCmdMa, Qt::LeftButton);
        QCOMPARE(answers.prompts, QStringList{issuerRefusal({})});
        // The refusal comes before the bill folder is created.
        QVERIFY(!QFileInfo::exists(b.p.home() + kBillFolder));

        // Name and account are enough to get past the issuer check; the other four boxes stay
        // empty.
        b.w.issuerName->setText(QStringLiteral("(유)한빛"));
        b.w.issuerAccount->setText(QStringLiteral("123-4"));
        QTest::mouseClick(b.w.xCmdMa, Qt::LeftButton);
        QCOMPARE(answers.prompts.size(), 2);
        // prompts keeps growing over both clicks, so the second message is at index 1.
        QCOMPARE(answers.prompts[1], nobodyDueMessage());
        // The issuer typed in is kept although the run ended with nobody due: it is saved before
        // the members are looked at.
        QCOMPARE(readIssuer(issuerFile(b.p.home())).name, QStringLiteral("(유)한빛"));
    }
};

QTEST_MAIN(TestExportFrames)
#include "tst_export_frames.moc"
