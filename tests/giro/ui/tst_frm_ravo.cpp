// The giro window offscreen: the first opening on empty folders, the item editor's buttons, moving through the
// rows, grid edits written when the row is left, the focus keys, the ten files written on closing, the opening
// refused for a layout file that is not ours, and the three export parts working from the window's own values.
#include "giro/ui/bank_file_frame.h"
#include "giro/ui/frm_ravo.h"
#include "giro/prepared_renderer.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "print/page_tables.h"
#include "print/ui/print_dispatch.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace giro;

namespace {

// The window is declared last, so it is destroyed before the state, the answers and the run it
// works with.
struct Opened {
    TempProgram p;
    DialogAnswers answers;
    print::PrintRun run;
    std::unique_ptr<FrmRavo> w;

    // The style chooses the files: style 0 uses ravo.mdb and 간격등.brv, style 1 ravo1.mdb, style 2
    // names such as 간격등2.brv. The login decides whether the bill controls appear.
    explicit Opened(int style = 0, const QString &login = QStringLiteral("hanbit"))
    {
        p.state.gsLoginId = login;
        p.state.gsUser[0] = QStringLiteral("한빛동문회");
        run.kind = 15;
        run.options.giroStyle = style;
        run.workYear = 2024;
    }
    // Call it after the folders, the member file and the selection are prepared. It may be called
    // again to see what a closed window left behind; the new window is built before the old one is
    // destroyed.
    FrmRavo &open()
    {
        w = std::make_unique<FrmRavo>(p.state, run, openGiroLayoutStore(p.home(), run.options.giroStyle),
                                      members::defaultCaptions());
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the window was not shown");
        return *w;
    }
    QStringList lines(const QString &relative) const
    {
        QStringList l = codec::fromAnsi(p.readFile(relative)).split(QStringLiteral("\r\n"));
        // The line break that ends the file yields an empty last piece, which is dropped; empty
        // lines in the middle stay.
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // Opens the layout store anew for each query and returns the first column, so a test sees what
    // has been saved, apart from edits the window still holds in memory.
    QVariantList stored(const QString &sql) const
    {
        auto store = openGiroLayoutStore(p.home(), run.options.giroStyle);
        QVariantList out;
        store->forEach(sql, {}, [&](const QVariantList &r) {
            out << r.value(0);
            return true;
        });
        return out;
    }
};

// Presses near the left edge at half height. On a check box or radio button wider than its text
// the centre can lie outside the part that reacts.
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }

// Changing the current index is also what leaves the previous row, so a pending grid edit is
// written, or refused, by this call.
void goTo(FrmRavo &w, int row) { w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(row, 0)); }

// The first column of a statement's rows, as text.
QStringList column(db::Database &d, const QString &sql)
{
    QStringList out;
    d.forEach(sql, {}, [&](const QVariantList &r) {
        out << r[0].toString();
        return true;
    });
    return out;
}

// The first row with this content, or -1. Duplicates are possible in a layout, and the result is
// an index into the rows as loaded at that moment.
int rowOf(FrmRavo &w, const QString &content)
{
    for (int i = 0; i < w.layout().count(); ++i)
        if (w.layout().rows()[i].content == content)
            return i;
    return -1;
}

} // namespace

class TestFrmRavo : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningOnEmptyFolders()
    {
        Opened o;
        FrmRavo &w = o.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("지로인쇄"));
        QCOMPARE(o.answers.prompts, QStringList());   // the default layout is written without a question
        QVERIFY(QFileInfo::exists(o.p.home() + "지로/ravo.mdb"));
        // The default layout has 21 rows, which is the base for the counts in the editing tests.
        QCOMPARE(w.DBGrid1->model()->rowCount(), 21);
        QCOMPARE(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("세로위치(mm)"));
        QCOMPARE(w.DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("내용"));
        QCOMPARE(w.DBGrid1->model()->index(0, 2).data().toString(), QStringLiteral("지로번호"));
        QCOMPARE(w.DBGrid1->model()->index(20, 2).data().toString(), QStringLiteral("납기후 금액"));
        // The first row fills the editor.
        QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(w.txtTop->text(), QStringLiteral("20"));
        QCOMPARE(w.txtLeft->text(), QStringLiteral("20"));
        QCOMPARE(w.cboItem->currentText(), QStringLiteral("지로번호"));
        QVERIFY(!w.txtInput->isVisible());
        // 86 entries, so the last index is 85: the entry for free text, used by that number
        // further down.
        QCOMPARE(w.cboItem->count(), 86);
        QCOMPARE(w.cboItem->itemText(85), QStringLiteral("직접입력"));
        QVERIFY(!w.cboItem->isEditable());
        QCOMPARE(w.cboFont->count(), 20);
        QVERIFY(!w.cmdButton[3]->isVisible());
        // The options with their defaults.
        QCOMPARE(w.cboMonth->count(), 12);
        QCOMPARE(w.cboMonth->itemText(0), QStringLiteral("1 월분"));
        // No month has been saved in the empty folder, so the box stands at index 0, January, and
        // the tax date below becomes 2024-01-25.
        QCOMPARE(w.cboMonth->currentIndex(), 0);
        QCOMPARE(w.txtCodeGap->text(), QStringLiteral("3"));
        QCOMPARE(w.txtAmtGap->text(), QStringLiteral("3"));
        QVERIFY(!w.chkComma->isChecked());
        QCOMPARE(w.xTxtOver->text(), QStringLiteral("5"));
        QCOMPARE(w.txtPersent->text(), QStringLiteral("5"));
        QVERIFY(w.xOptOcr[0]->isChecked());
        QVERIFY(!w.txtLeftOcr->isVisible());
        // The OCR positions are filled in although their boxes are hidden, so switching to an OCR
        // kind starts from these values.
        QCOMPARE(w.txtLeftOcr->text(), QStringLiteral("210"));
        QCOMPARE(w.txtTopOcr->text(), QStringLiteral("10"));
        QCOMPARE(w.txtOcr[0]->text(), QStringLiteral("1234567"));
        QVERIFY(w.optPaper[1]->isChecked());
        QCOMPARE(w.txtHeight->text(), QStringLiteral("88.92"));
        QVERIFY(!w.xChkOld->isChecked());
        QVERIFY(!w.xTxtCha->isVisible());
        QCOMPARE(w.tabs->tabText(w.tabs->currentIndex()), QStringLiteral("일반"));
        QCOMPARE(w.xTxtHang[8]->text(), QStringLiteral("Dastrel"));
        QCOMPARE(w.cboItemOcr->count(), 2);
        QCOMPARE(w.cboFontOcr->currentIndex(), 12);
        QCOMPARE(w.options().company, QStringLiteral("한빛동문회"));
        QCOMPARE(w.taxDate(), QDate(2024, 1, 25));
        QCOMPARE(w.issueDate(), QDate::currentDate());
        QVERIFY(!w.billsPlace->isVisible());
        QVERIFY(w.bankFilePlace);
        QVERIFY(w.taxSheetPlace);
        // Opening alone writes these files; the window has not been closed yet.
        QVERIFY(QFileInfo::exists(o.p.home() + "옵션/PrnSu2.brv"));
        QVERIFY(QFileInfo::exists(o.p.home() + "옵션/OCR위치.brv"));
    }

    void monthAndCheckFileOnOpening()
    {
        Opened o(1);
        // The saved month is an index with blanks around it: " 1 " is February. Its file name
        // carries no style number, so every style shares it.
        o.p.writeFile("옵션/출력월분.brv", " 1 \r\n");
        // This is the tick of style 0, written to show that a window of style 1 does not take it
        // over.
        o.p.writeFile("옵션/PrnSu2.brv", " 1 \r\n");
        FrmRavo &w = o.open();
        QCOMPARE(w.cboMonth->currentIndex(), 1);
        QCOMPARE(w.taxDate(), QDate(2024, 2, 25));
        // Style 1 has no check file of its own: unticked, whatever style 0's says.
        QVERIFY(!w.xChkOld->isChecked());
        QVERIFY(QFileInfo::exists(o.p.home() + "지로/ravo1.mdb"));

        Opened ticked(2);
        // Style 2 reads a file of its own, PrnSu22.brv: the name of style 0 with the style added.
        ticked.p.writeFile("옵션/PrnSu22.brv", " 1 \r\n");
        FrmRavo &t = ticked.open();
        QVERIFY(t.xChkOld->isChecked());
        QVERIFY(t.xTxtCha->isVisible());
        QVERIFY(t.gLblCha->isVisible());
        QCOMPARE(t.xTxtCha->text(), QStringLiteral("1"));
    }

    void billPlaceForBillAccounts_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sorlenta") << "sorlenta" << true;
        QTest::newRow("brevold") << "brevold" << true;
        QTest::newRow("brevold2") << "brevold2" << true;
        // The account names are compared with their case, so a capital letter is enough to hide
        // the controls.
        QTest::newRow("Sorlenta") << "Sorlenta" << false;
        QTest::newRow("other") << "hanbit" << false;
    }
    void billPlaceForBillAccounts()
    {
        QFETCH(QString, login);
        QFETCH(bool, shown);
        Opened o(0, login);
        FrmRavo &w = o.open();
        QCOMPARE(w.billsPlace->isVisible(), shown);
        QCOMPARE(w.billControlsShown(), shown);
        QCOMPARE(w.xCmdMa->isVisible(), shown);
        QCOMPARE(w.xChkChungKu->isVisible(), shown);
        QCOMPARE(w.issuerFrame->isVisible(), shown);
        if (shown)
            QCOMPARE(w.xCmdMa->text(), QStringLiteral("청구서 인쇄"));
    }

    void billIssuerKeptOnClosing()
    {
        Opened o(0, QStringLiteral("sorlenta"));
        {
            FrmRavo &w = o.open();
            w.issuer[0]->setText(QStringLiteral("한빛상사"));
            w.issuer[4]->setText(QStringLiteral("123-45-678"));
            // The close button is what saves here; the issuer was typed and no bill was printed.
            click(w.Command1[0]);
        }
        QCOMPARE(o.answers.prompts, QStringList());
        FrmRavo &again = o.open();
        QCOMPARE(again.issuer[0]->text(), QStringLiteral("한빛상사"));
        QCOMPARE(again.issuer[4]->text(), QStringLiteral("123-45-678"));
    }

    void failedIssuerSaveIsToldAndTheOptionsWritten()
    {
        Opened o(0, QStringLiteral("sorlenta"));
        FrmRavo &w = o.open();
        // Done after open(), so that loading succeeds and only the save on closing meets the
        // obstacle. The folder made below is not empty, which keeps it from being replaced by a
        // file.
        QFile::remove(o.p.home() + QStringLiteral("옵션/청구서발행.brv"));
        QVERIFY(QDir(o.p.home()).mkpath(QStringLiteral("옵션/청구서발행.brv/x")));   // a folder where the file belongs
        w.txtPersent->setText("7");
        click(w.Command1[0]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].startsWith(QStringLiteral("지로 설정을 저장하지 못했습니다.")));
        // The failed issuer save does not stop the other settings: the 7 just typed is on disk,
        // and only one message was shown.
        QCOMPARE(o.lines("간격등two.brv"), QStringList({"7"}));
    }

    void bankFileFromTheWindow()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 owes = fixture::addMember(d, {{"참고14", "7315"}, {"성명", "김철수"}});
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        // The members are chosen before open(), as the window works on this run.
        o.run.selectedKeys = {owes};
        FrmRavo &w = o.open();
        const QString path = o.p.home() + QStringLiteral("CD_ATM/GR650520");
        QList<SaveDialogRequest> asked;
        // Replaces the save dialog of the window's own bank file part, after it has been created
        // by open().
        w.bankFile->chooseFile = [&](const SaveDialogRequest &r) {
            asked << r;
            return path;
        };
        QCOMPARE(w.xTxtCompany->text(), QStringLiteral("한빛동문회"));
        QCOMPARE(w.xDtBalH->date(), QDate::currentDate());
        QVERIFY(!w.xFrameCd->isVisible());
        click(w.xCmdCd);
        QVERIFY(w.xFrameCd->isVisible());
        QVERIFY(asked.isEmpty());
        QCOMPARE(o.answers.prompts, QStringList());
        // The window's own values: the month, the due date and the institution name typed in the frame.
        w.cboMonth->setCurrentIndex(4);
        w.xTxtOn[5]->setText(QStringLiteral(" 2099-05-25 "));
        w.xTxtCompany->setText(QStringLiteral("한빛"));
        click(w.xCmdCd);
        QCOMPARE(w.xTxtOn[5]->text(), QStringLiteral("2099-05-25"));   // written back trimmed
        QCOMPARE(asked.size(), 1);
        // The offered name follows the date box, which stands at today, while the file goes to the
        // path the seam returned.
        QCOMPARE(asked[0].defaultName, QStringLiteral("GR65") + QDate::currentDate().toString(QStringLiteral("MMdd")));
        QCOMPARE(o.answers.prompts,
                 QStringList{"2024년 05월분 파일이 생성되었습니다\r\n1명의 자료를 기록하였습니다\r\n파일경로 : " + path});
        const QByteArray bytes = o.p.readFile(QStringLiteral("CD_ATM/GR650520"));
        QCOMPARE(bytes.size(), 960);
        // The institution name fills 16 bytes from byte 17: two Korean characters take 4 bytes in
        // the ANSI code page and 12 blanks follow.
        QCOMPARE(bytes.mid(17, 16), codec::toAnsi(QStringLiteral("한빛")) + QByteArray(12, ' '));
        // The member's record begins at byte 320. Both amounts of 12 bytes hold 30000 behind 7
        // blanks, as in the test of the frame alone.
        QCOMPARE(bytes.mid(320 + 35, 24), QByteArray(7, ' ') + "30000" + QByteArray(7, ' ') + "30000");
        // Making the file does not narrow or reorder the selection of the run.
        QCOMPARE(o.run.selectedKeys, QList<qint64>{owes});
        click(w.Command1[0]);
        // The name typed in the frame is written on closing, in place of the login's own name the
        // box started with.
        QCOMPARE(o.lines("ATM회사명.brv"), QStringList({"한빛"}));
    }

    // The print button: a refusal names its box and changes nothing; a run hands the preview the members due in
    // selection order, keeps the trimmed giro number and leaves the selection and the dues rows as they were; the
    // close button writes no giro number.
    void printButtonRunsTheSlips()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 paid = fixture::addMember(d, {{"성명", "이영희"}, {"납입유무", "1"}});
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"납입유무", "1"}, {"참고14", "K02"}});
        const qint64 owesToo = fixture::addMember(d, {{"성명", "박민수"}, {"납입유무", "1"}, {"참고14", "B03"}});
        // Three cases for May, index 4: one member has paid, two still owe. Only the latter two
        // may reach the preview.
        fixture::addDues(d, paid, 2024, 4, 30000, 1, "20240510");
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        fixture::addDues(d, owesToo, 2024, 4, 20000, 0, "");
        // A June row with amount 0. It must not disturb the run, and it counts as the fourth row
        // when the dues are counted below.
        fixture::addDues(d, owesToo, 2024, 5, 0, 0, "");
        // The paid member stands between the two others, so the result shows both the filter and
        // the order: {owesToo, paid, owes} becomes {owesToo, owes}.
        o.run.selectedKeys = {owesToo, paid, owes};
        QList<QList<qint64>> previews;
        // The opener is shared by the program and this one refers to local variables, so it has to
        // be taken out again before the test ends. The key -1 marks a run that arrived without a
        // giro setup.
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            const auto *setup = run.settingsAs<print::GiroSetup>();
            previews << (setup ? setup->slipKeys : QList<qint64>{-1});
        });
        const auto giroNumbers = [&] { return column(d, "select RavoNo from [ravoAdd]"); };
        const auto duesCount = [&] {
            qint64 n = 0;
            d.forEach("select count(*) from [금액]", {}, [&](const QVariantList &r) {
                n = r[0].toLongLong();
                return true;
            });
            return n;
        };
        FrmRavo &w = o.open();
        w.xOptOcr[1]->setChecked(true);
        // One digit short of seven.
        w.txtOcr[0]->setText(QStringLiteral("123456"));
        w.cboMonth->setCurrentIndex(4);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList{"지로번호를 정확하게 입력해 주세요"});
        QTRY_VERIFY(w.txtOcr[0]->hasFocus());
        QVERIFY(previews.isEmpty());
        // A refused number is not stored: the table is still empty.
        QCOMPARE(giroNumbers(), QStringList());

        // Cleared so that the next comparison sees only the prompts of the second press.
        o.answers.prompts.clear();
        w.txtOcr[0]->setText(QStringLiteral(" 7654321 "));
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList());
        // One preview for the whole run, with the two members who owe in selection order.
        QCOMPARE(previews, (QList<QList<qint64>>{{owesToo, owes}}));
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(o.run.selectedKeys, (QList<qint64>{owesToo, paid, owes}));
        QCOMPARE(duesCount(), qint64(4));
        // After a successful print the window stays open, unlike a run with nobody due, which
        // closes it.
        QVERIFY(w.isVisible());

        // The close button closes, with an OCR kind and no number too, and keeps the number it found.
        w.txtOcr[0]->setText(QString());
        click(w.Command1[0]);
        QVERIFY(!w.isVisible());
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(o.answers.prompts, QStringList());
        // Takes out the opener before the variables it refers to go away.
        print::setPreviewOpener({});
    }

    // OCR slips whose payment numbers the reading machine cannot tell apart (members without 참고14; codes A12 and
    // B12, whose digits are the same) are named before anything prints, live and prepared: No, the default, opens
    // no preview and keeps no giro number; Yes prints.
    void clashingNumbersWarnBeforePrinting_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<QString>("listed");
        QTest::newRow("without 참고14, live") << "" << "" << false
                                            << "고유번호(참고14)가 없는 회원 2명 (납부번호가 년월만으로 같아집니다):\r\n"
                                               "  김철수 (고객코드 없음)\r\n  박민수 (고객코드 없음)";
        QTest::newRow("without 참고14, prepared") << "" << "" << true
                                                << "고유번호(참고14)가 없는 회원 2명 (납부번호가 년월만으로 같아집니다):\r\n"
                                                   "  김철수 (고객코드 없음)\r\n  박민수 (고객코드 없음)";
        QTest::newRow("A12 and B12, live") << "A12" << "B12" << false
                                           << "고유번호가 같은 회원 2명:\r\n  김철수 (고객코드 A12)\r\n  박민수 (고객코드 B12)";
        QTest::newRow("A12 and B12, prepared") << "A12" << "B12" << true
                                               << "고유번호가 같은 회원 2명:\r\n  김철수 (고객코드 A12)\r\n  박민수 (고객코드 B12)";
    }
    void clashingNumbersWarnBeforePrinting()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, prepared);
        QFETCH(QString, listed);
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", first}});
        const qint64 b = fixture::addMember(d, {{"성명", "박민수"}, {"참고14", second}});
        const qint64 c = fixture::addMember(d, {{"성명", "이영희"}, {"참고14", "C13"}});
        // Month 2 is March. All three members owe, so whoever is missing from the warning is left
        // out because of the number, not the dues.
        for (const qint64 k : {a, b, c})
            fixture::addDues(d, k, 2024, 2, 30000, 0, "");
        o.run.selectedKeys = {a, b, c};
        int previews = 0;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { ++previews; });
        FrmRavo &w = o.open();
        w.xOptOcr[1]->setChecked(true);
        w.txtOcr[0]->setText(QStringLiteral("7654321"));
        w.cboMonth->setCurrentIndex(2);
        // The tick selects the prepared mode, so the same warning is tested along both ways of
        // printing.
        w.xChkOld->setChecked(prepared);

        o.answers.answer(vbNo);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY2(o.answers.prompts[0].contains(listed), qPrintable(o.answers.prompts[0]));
        QVERIFY(o.answers.prompts[0].endsWith(QStringLiteral("그래도 지로용지를 인쇄하시겠습니까?")));
        // C13 keeps the digits 13, which neither an empty code nor 12 matches, so this member is
        // not part of the clash.
        QVERIFY(!o.answers.prompts[0].contains(QStringLiteral("이영희")));
        QCOMPARE(previews, 0);
        // The number is kept only once the question has been answered with Yes; after No the table
        // is still empty.
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList());

        o.answers.answer(vbYes);
        click(w.Command1[1]);
        // The warning comes again on the second press, making two in all: the earlier No is not
        // remembered.
        QCOMPARE(o.answers.prompts.size(), 2);
        QCOMPARE(previews, 1);
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList{"7654321"});
        QCOMPARE(o.answers.unanswered, 0);
        print::setPreviewOpener({});
    }

    // The prepared mode: the slips of the members due are worked out under a progress window and handed to the
    // preview with their member keys; a cancelled preparation or a refused reference opens no preview and writes
    // nothing; the close button writes no giro number.
    void printButtonPreparesTheSlips()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 paid = fixture::addMember(d, {{"성명", "이영희"}, {"참고14", "P01"}});
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", "K02"}});
        const qint64 owesToo = fixture::addMember(d, {{"성명", "박민수"}, {"참고14", "B03"}});
        fixture::addDues(d, paid, 2024, 4, 30000, 1, "2024.05.10");
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        // A second unpaid month for the same member, July. It leads to a second slip, while
        // slipKeys names the member once.
        fixture::addDues(d, owes, 2024, 6, 30000, 0, "");
        fixture::addDues(d, owesToo, 2024, 4, 20000, 0, "");
        // Amount 0 for June: no slip is expected for it.
        fixture::addDues(d, owesToo, 2024, 5, 0, 0, "");
        o.run.selectedKeys = {owesToo, paid, owes};
        // What a preview was given, copied inside the opener, so the later checks do not depend on
        // the setup still being there.
        struct Seen {
            bool prepared = false;
            QList<qint64> slipKeys;
            QStringList slips;
            QStringList drawnRows;   // the layout the slip renderer receives
        };
        QList<Seen> previews;
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            const auto *setup = run.settingsAs<print::GiroSetup>();
            QVERIFY(setup);
            Seen seen{setup->preparedSlips, setup->slipKeys, {}, {}};
            for (const print::PreparedSlip &s : setup->prepared.slips)
                seen.slips << QStringLiteral("%1 %2 %3").arg(s.codeman).arg(s.paymentNumber).arg(s.amount);
            // The pointer form of any_cast gives null for another type instead of throwing.
            // drawnRows then stays empty, which the check for a non-empty list further down
            // catches.
            if (const auto *drawing = std::any_cast<giro::SlipDrawing>(&setup->drawing))
                for (const giro::GiroRow &row : drawing->rows)
                    seen.drawnRows << row.content;
            previews << seen;
        });
        const auto giroNumbers = [&] { return column(d, "select RavoNo from [ravoAdd]"); };
        // Each dues row as one text in row order, so a comparison before and after shows a
        // changed, added or removed row. A null date is replaced, because joining with null would
        // make the whole text null.
        const auto dues = [&] {
            return column(d, "select 회원번호 || ',' || 년도 || ',' || 월 || ',' || 금액 || ',' || 납입여부 || ',' || "
                             "ifnull(납입날짜, '') from [금액] order by rowid");
        };
        const QStringList duesBefore = dues();
        FrmRavo &w = o.open();
        w.xOptOcr[1]->setChecked(true);
        w.txtOcr[0]->setText(QStringLiteral(" 7654321 "));
        w.cboMonth->setCurrentIndex(4);
        w.xChkOld->setChecked(true);

        // Cancelled while the slips are worked out: no preview, nothing written.
        w.progressAfterMs = 0;
        int cancels = 0;
        QTimer canceller;
        // The click below returns only when the run is over, so the cancelling has to happen from
        // a timer while the run processes events. It looks for the visible progress window,
        // cancels it once and stops.
        connect(&canceller, &QTimer::timeout, &w, [&] {
            if (auto *progress = w.findChild<QProgressDialog *>(); progress && progress->isVisible()) {
                progress->cancel();
                ++cancels;
                canceller.stop();
            }
        });
        canceller.start(0);
        click(w.Command1[1]);
        canceller.stop();
        // Exactly one cancel proves that the progress window did appear; with none, the missing
        // preview below would prove nothing about cancelling.
        QCOMPARE(cancels, 1);
        QVERIFY(previews.isEmpty());
        QCOMPARE(giroNumbers(), QStringList());
        QCOMPARE(o.answers.prompts, QStringList());
        // Cancelling leaves the window open, so the user can press again.
        QVERIFY(w.isVisible());

        // Run to the end: the prepared slips, members in selection order, each with its months.
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList());
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].prepared);
        QCOMPARE(previews[0].slipKeys, (QList<qint64>{owesToo, owes}));
        // The payment number is the code with year and calendar month: K02 with month 4 of 2024
        // gives K02202405 and month 6 gives K02202407. The June row with amount 0 has no slip.
        QCOMPARE(previews[0].slips, (QStringList{QStringLiteral("%1 B03202405 20000").arg(owesToo),
                                                 QStringLiteral("%1 K02202405 30000").arg(owes),
                                                 QStringLiteral("%1 K02202407 30000").arg(owes)}));
        // The renderer receives the layout the window shows, in the same order.
        QCOMPARE(previews[0].drawnRows, w.layoutItems());
        QVERIFY(!previews[0].drawnRows.isEmpty());
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(o.run.selectedKeys, (QList<qint64>{owesToo, paid, owes}));
        QCOMPARE(dues(), duesBefore);

        // Unticked, the same button hands the preview the members due and no prepared slips.
        w.xChkOld->setChecked(false);
        click(w.Command1[1]);
        QCOMPARE(previews.size(), 2);
        QVERIFY(!previews[1].prepared);
        QCOMPARE(previews[1].slipKeys, (QList<qint64>{owesToo, owes}));
        QCOMPARE(previews[1].slips, QStringList());

        // A payment number the OCR line cannot carry is named and nothing is written.
        d.execute("update [회원명부] set 참고14 = ? where codeman = ?", {"123456789012345", owes});
        w.xChkOld->setChecked(true);
        // A different giro number, so that a refused run which stored it would show up against the
        // 7654321 kept earlier.
        w.txtOcr[0]->setText(QStringLiteral("1111111"));
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].contains(QStringLiteral("김철수 (고객코드 123456789012345)")));
        // Still the two previews from before: the refusal comes ahead of the third.
        QCOMPARE(previews.size(), 2);
        QCOMPARE(giroNumbers(), QStringList{"7654321"});

        // The close button closes and writes no number.
        click(w.Command1[0]);
        QVERIFY(!w.isVisible());
        // The box still holds 1111111; closing does not store it either.
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(dues(), duesBefore);
        print::setPreviewOpener({});
    }

    // Due by last year's arrears alone, a member has no month from the output month on: nobody gets a prepared
    // slip, the message is shown, no preview opens and nothing is written.
    void preparedRunWithNoMonthLeftCloses()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", "K02"}});
        // Month 11 of 2023 is December, the year before the run's 2024. It is the member's only
        // unpaid row.
        fixture::addDues(d, owes, 2023, 11, 30000, 0, "");
        o.run.selectedKeys = {owes};
        bool previewed = false;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { previewed = true; });
        FrmRavo &w = o.open();
        // Adds an arrears item to the layout through the editor, as a user would, so that the slip
        // has last year's amount to show.
        w.txtTop->setText("90");
        w.txtLeft->setText("20");
        w.cboItem->setCurrentIndex(w.cboItem->findText(QStringLiteral("미수금액")));
        click(w.cmdButton[0]);
        QVERIFY(rowOf(w, QStringLiteral("미수금액")) >= 0);
        w.cboMonth->setCurrentIndex(4);
        // The member is due: drawn live, the slip prints.
        click(w.Command1[1]);
        QVERIFY(previewed);
        previewed = false;
        // The live run kept the default giro number. The row is deleted next, so that the prepared
        // run can be seen to write none.
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList{"1234567"});
        d.execute("delete from [ravoAdd]");
        w.xChkOld->setChecked(true);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList{kNobodyDue});
        QVERIFY(!previewed);
        // With no slip to print the window closes after the message, whereas a refused value
        // leaves it open for correction.
        QVERIFY(!w.isVisible());
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList());
        print::setPreviewOpener({});
    }

    void printButtonWithNobodyDueCloses()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 paid = fixture::addMember(d, {{"성명", "이영희"}, {"납입유무", "1"}});
        fixture::addDues(d, paid, 2024, 4, 30000, 1, "20240510");
        // The only selected member has paid for May, so the selection is not empty but nobody in
        // it is due.
        o.run.selectedKeys = {paid};
        bool previewed = false;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { previewed = true; });
        FrmRavo &w = o.open();
        w.cboMonth->setCurrentIndex(4);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList{kNobodyDue});
        QVERIFY(!previewed);
        // Nobody due is the end of the run: the window closes without a preview.
        QVERIFY(!w.isVisible());
        print::setPreviewOpener({});
    }

    void bankFileRefusalFocusesTheWindowsBox()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        // No member is selected in this run, so the message below also shows that the date is
        // checked before the members are looked for.
        FrmRavo &w = o.open();
        bool asked = false;
        w.bankFile->chooseFile = [&](const SaveDialogRequest &) {
            asked = true;
            return QString();
        };
        click(w.xCmdCd);
        // A day alone is not a date the run accepts.
        w.xTxtOn[5]->setText(QStringLiteral("25"));
        click(w.xCmdCd);
        QCOMPARE(o.answers.prompts, QStringList{"날짜형식이 잘못되었습니다."});
        QVERIFY(!asked);
        // The frame's own code only names the kind of box; here the focus has to arrive in the
        // window's due date box.
        QTRY_VERIFY(w.xTxtOn[5]->hasFocus());
    }

    void taxFrameFollowsTheMonth()
    {
        Opened o;
        FrmRavo &w = o.open();
        QVERIFY(w.xCmdTax->isVisible());
        QVERIFY(!w.xFrameTax->isVisible());
        w.cboMonth->setCurrentIndex(2);
        click(w.xCmdTax);
        QVERIFY(w.xFrameTax->isVisible());
        // Index 2 is March, and the day stays the 25th.
        QCOMPARE(w.taxDate(), QDate(2024, 3, 25));
        QCOMPARE(w.xCmdTaxBal->text(), QStringLiteral("2024-03 세금계산서 발급"));
        w.cboMonth->setCurrentIndex(3);
        // The window's own month box drives the caption while the frame is open.
        QCOMPARE(w.xCmdTaxBal->text(), QStringLiteral("2024-04 세금계산서 발급"));
        click(w.xCmdTax);
        QVERIFY(!w.xFrameTax->isVisible());
    }

    void editingByTheButtons()
    {
        Opened o;
        FrmRavo &w = o.open();
        // Add: 세로 30, 가로 20, item 1, size 13: stored and current, last until the reload.
        w.txtTop->setText("30");
        w.txtLeft->setText("20");
        w.cboItem->setCurrentIndex(1);
        w.cboFont->setEditText("13");
        click(w.cmdButton[0]);
        QCOMPARE(w.layout().count(), 22);
        // The new row is current at index 21, the end, although its position would sort it further
        // up; the order is put right by the reload.
        QCOMPARE(w.DBGrid1->currentIndex().row(), 21);
        QCOMPARE(w.DBGrid1->model()->index(21, 2).data().toString(), QStringLiteral("001 성명"));
        // Two rows come back because the default layout already has this item at the same place
        // and size: adding does not look for duplicates.
        QCOMPARE(o.stored("select 내용 from 지로 where 세로 = '30' and 가로 = '20' and 크기 = '13' order by rowid"),
                 QVariantList({"001 성명", "001 성명"}));
        // Free text through "직접입력".
        w.cboItem->setCurrentIndex(85);
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
        // test sends it itself.
        emit w.cboItem->activated(85);
        QVERIFY(w.txtInput->isVisible());
        QCOMPARE(w.txtInput->text(), QStringLiteral("직접입력"));
        // The text is selected as a whole, so typing replaces it.
        QCOMPARE(w.txtInput->selectedText(), QStringLiteral("직접입력"));
        w.txtInput->setText("고맙습니다");
        click(w.cmdButton[1]);   // change the current (new) row
        QCOMPARE(w.layout().rows()[21].content, QStringLiteral("고맙습니다"));
        QCOMPARE(w.DBGrid1->currentIndex().row(), 21);
        // One row only: the change overwrote the new row and did not add another.
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 = '고맙습니다'"), QVariantList({1}));
        // A value too long for its field is refused, named, and nothing is saved.
        o.answers.prompts.clear();
        w.txtTop->setText("1234");
        click(w.cmdButton[0]);
        // Add and change are both tried with the same value, hence two prompts. Neither may touch
        // the rows in memory or the stored ones.
        click(w.cmdButton[1]);
        QCOMPARE(o.answers.prompts.size(), 2);
        QVERIFY(o.answers.prompts[0].contains(QStringLiteral("세로")));
        QCOMPARE(w.layout().count(), 22);
        QCOMPARE(o.stored("select count(*) from 지로"), QVariantList({22}));
        QCOMPARE(o.stored("select count(*) from 지로 where 세로 = '1234'"), QVariantList({0}));
        // The editor works again afterwards: delete asks nothing and moves to the row that followed.
        o.answers.prompts.clear();
        goTo(w, 0);
        click(w.cmdButton[2]);
        QCOMPARE(o.answers.prompts, QStringList());
        QCOMPARE(w.layout().count(), 21);
        // The row that followed moves up to index 0 and fills the editor, seen by its left
        // position of 100.
        QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(w.txtLeft->text(), QStringLiteral("100"));
        goTo(w, 20);
        click(w.cmdButton[2]);
        // Deleting the last of 21 rows, index 20, leaves nothing behind it, so the row before, 19,
        // becomes current.
        QCOMPARE(w.DBGrid1->currentIndex().row(), 19);
        // The reload reads the stored rows in their order.
        click(w.cmdFirst);
        QCOMPARE(w.layout().count(), 20);
        // After the reload the rows stand by their top position again, so the 30 comes after the
        // rows at 20.
        QCOMPARE(w.layout().rows()[1].top, QStringLiteral("20"));
        QCOMPARE(w.layout().rows()[2].top, QStringLiteral("30"));
    }

    void changeAndDeleteOnAnEmptyGrid()
    {
        Opened o;
        FrmRavo &w = o.open();
        while (w.layout().count() > 0) {
            // Row 0 is made current each time, so the loop ends once the last row has been
            // deleted.
            goTo(w, 0);
            click(w.cmdButton[2]);
        }
        QCOMPARE(o.stored("select count(*) from 지로"), QVariantList({0}));
        // Without a row there is nothing to change or delete; both buttons must leave the empty
        // layout as it is.
        click(w.cmdButton[1]);
        click(w.cmdButton[2]);
        QCOMPARE(w.layout().count(), 0);
        w.cboItem->setCurrentIndex(47);
        // Sent by hand, as setting the index does not report a user's choice to the window.
        emit w.cboItem->activated(47);
        click(w.cmdButton[0]);
        QCOMPARE(w.layout().count(), 1);
        // Adding works from an empty grid too, and the entry at index 47 is stored by its text.
        QCOMPARE(w.layout().rows()[0].content, QStringLiteral("납기후 금액"));
    }

    void movingToARowFillsTheEditor()
    {
        Opened o;
        {
            // The block closes this store before the window opens its own on the same file.
            auto store = openGiroLayoutStore(o.p.home(), 0);
            for (const char *c : {"003 주소(회사)", "납기후 금액", "감사합니다"})
                store->execute("insert into 지로 values ('1', '1', ?, '10')", {QString::fromUtf8(c)});
            // Only the top position is set. With 2 it sorts behind the three rows at 1, so it is
            // found at index 3 below.
            store->execute("insert into 지로 values ('2', null, null, null)");
        }
        FrmRavo &w = o.open();
        QCOMPARE(w.layout().count(), 4);   // not empty: no default layout
        // The three rows share one position, so they are looked up by content and no order among
        // them is assumed.
        goTo(w, rowOf(w, "003 주소(회사)"));
        QCOMPARE(w.cboItem->currentIndex(), 3);
        QVERIFY(!w.txtInput->isVisible());
        goTo(w, rowOf(w, "감사합니다"));
        QVERIFY(w.txtInput->isVisible());
        // This content is not in the item list, so it is shown as free text.
        QCOMPARE(w.txtInput->text(), QStringLiteral("감사합니다"));
        QCOMPARE(w.cboItem->currentIndex(), 3);   // the list keeps its selection
        goTo(w, rowOf(w, "납기후 금액"));
        QCOMPARE(w.cboItem->currentText(), QStringLiteral("납기후 금액"));
        QVERIFY(!w.txtInput->isVisible());
        // A Null row shows as empty and is repaired only when saved.
        goTo(w, 3);
        QCOMPARE(w.txtLeft->text(), QString());
        QCOMPARE(w.cboFont->currentText(), QString());
        // Empty content is no entry of the list either, so the text box appears for it.
        QVERIFY(w.txtInput->isVisible());
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 is null"), QVariantList({1}));
        w.txtLeft->setText("5");
        click(w.cmdButton[1]);
        // Only the left position was typed, yet content and size are no longer null: the change
        // button writes the whole row, with empty text for what was missing.
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 is null or 크기 is null"), QVariantList({0}));
    }

    void gridEditWrittenWhenTheRowIsLeft()
    {
        Opened o;
        FrmRavo &w = o.open();
        goTo(w, 0);
        QAbstractItemModel *m = w.DBGrid1->model();
        // Two cells of one row are edited before the row is left, to show that they are saved
        // together.
        QVERIFY(m->setData(m->index(0, 2), QStringLiteral("감사"), Qt::EditRole));
        QVERIFY(m->setData(m->index(0, 3), QStringLiteral("12"), Qt::EditRole));
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("감사"));
        // The grid already shows the new text while the store does not have it: the edit waits for
        // the row change.
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 = '감사'"), QVariantList({0}));
        goTo(w, 1);
        QCOMPARE(o.stored("select 크기 from 지로 where 내용 = '감사'"), QVariantList({"12"}));
        QCOMPARE(w.layout().rows()[0].content, QStringLiteral("감사"));
        // A cell too long for its field is refused when the row is left; the row shows what is stored.
        o.answers.prompts.clear();
        // Row 1 stood at 20. Four digits are too long for the field, and the refusal comes at the
        // next goTo, not at this call.
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("1000"), Qt::EditRole));
        goTo(w, 2);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].contains(QStringLiteral("세로")));
        // The refused text is dropped and the stored 20 shown again, so grid and store agree.
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("20"));
        QCOMPARE(o.stored("select count(*) from 지로 where 세로 = '1000'"), QVariantList({0}));
        // The grid adds no rows.
        QCOMPARE(m->rowCount(), 21);
        QVERIFY(!m->insertRows(21, 1));
    }

    void focusKeys()
    {
        Opened o;
        FrmRavo &w = o.open();
        QApplication::setActiveWindow(&w);
        // Key presses move the focus only in an active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The page has to be the current one, since a box on a hidden page cannot take the focus.
        w.tabs->setCurrentIndex(1);   // 메모: xTxtOn(0..3)
        w.xTxtOn[0]->setFocus();
        QTRY_VERIFY(w.xTxtOn[0]->hasFocus());
        QTest::keyClick(w.xTxtOn[0], Qt::Key_Up);
        // There is no box before the first, so Up leaves the focus where it is.
        QVERIFY(w.xTxtOn[0]->hasFocus());
        QTest::keyClick(w.xTxtOn[0], Qt::Key_Return);
        QVERIFY(w.xTxtOn[1]->hasFocus());
        QTest::keyClick(w.xTxtOn[1], Qt::Key_Down);
        QVERIFY(w.xTxtOn[2]->hasFocus());
        QTest::keyClick(w.xTxtOn[2], Qt::Key_Up);
        QVERIFY(w.xTxtOn[1]->hasFocus());
        w.tabs->setCurrentIndex(0);   // 전체알림: xTxtJun(0..11)
        w.xTxtJun[0]->setFocus();
        QTRY_VERIFY(w.xTxtJun[0]->hasFocus());
        QTest::keyClick(w.xTxtJun[0], Qt::Key_Up);
        QVERIFY(w.xTxtJun[0]->hasFocus());
        // The keypad's Enter moves on like Return does.
        QTest::keyClick(w.xTxtJun[0], Qt::Key_Enter);
        QVERIFY(w.xTxtJun[1]->hasFocus());
    }

    void closingWritesTheTenFiles()
    {
        // Style 2, so nearly all the file names below carry a 2; the month's file does not.
        Opened o(2);
        {
            FrmRavo &w = o.open();
            // Each value differs from its default, so a file that was not written, or a value that
            // was mixed up, shows in the comparison.
            w.chkComma->setChecked(true);
            w.optPaper[6]->setChecked(true);   // 낱장2단
            w.xOptOcr[1]->setChecked(true);
            QVERIFY(w.txtLeftOcr->isVisible());
            w.txtOcr[0]->setText("7654321");
            w.cboMonth->setCurrentIndex(4);
            w.xChkOld->setChecked(true);
            w.xTxtOn[5]->setText("25");
            w.xTxtJun[11]->setText("끝줄");
            // Index 12 lies beyond the boxes checked on opening, so this proves that the later
            // ones are saved too.
            w.xTxtHang[12]->setText("숨은칸");
            w.cboItemOcr->setCurrentIndex(1);
            w.cboFontOcr->setCurrentIndex(3);
            click(w.Command1[0]);
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(o.answers.prompts, QStringList());
        // In order: the two gaps, the comma tick and the late fee. A tick is written as a number
        // with blanks around it, while typed text goes in as it stands.
        QCOMPARE(o.lines("간격등2.brv"), QStringList({"3", "3", " 1 ", "5"}));
        QCOMPARE(o.lines("간격등two2.brv"), QStringList({"5"}));
        // Seven lines: OCR kind, left, top, giro number, the indexes of item and font, and the
        // paper height. The indexes carry blanks, so 1 and 3 read " 1 " and " 3 ".
        QCOMPARE(o.lines("옵션/OCR위치2.brv"), QStringList({"1", "210", "10", "7654321", " 1 ", " 3 ", "88.92"}));
        QCOMPARE(o.lines("옵션/장표종류2.brv"), QStringList({"6"}));
        // The month index 4, May, in the file that all styles share.
        QCOMPARE(o.lines("옵션/출력월분.brv"), QStringList({" 4 "}));
        QCOMPARE(o.lines("옵션/PrnSu22.brv"), QStringList({" 1 "}));
        QCOMPARE(o.lines("온라인입금2.brv").value(5), QStringLiteral("25"));
        QCOMPARE(o.lines("전체알림마당2.brv").value(11), QStringLiteral("끝줄"));
        QCOMPARE(o.lines("항목정의2.brv").value(12), QStringLiteral("숨은칸"));
        QCOMPARE(o.lines("ATM회사명2.brv"), QStringList({"한빛동문회"}));
        // Reopened, the window shows what it closed with.
        FrmRavo &again = o.open();
        QVERIFY(again.optPaper[6]->isChecked());
        QVERIFY(again.chkComma->isChecked());
        QVERIFY(again.xOptOcr[1]->isChecked());
        QCOMPARE(again.cboItemOcr->currentIndex(), 1);
        QCOMPARE(again.cboFontOcr->currentIndex(), 3);
        QCOMPARE(again.cboMonth->currentIndex(), 4);
        QVERIFY(again.xChkOld->isChecked());
    }

    void longValuesFromTheFileAreKept()
    {
        Opened o;
        // The same seven lines as closing writes, with a number of eight digits and a height that
        // is not the default.
        o.p.writeFile("옵션/OCR위치.brv", "0\r\n210\r\n10\r\n12345678\r\n 0 \r\n 12 \r\n101.25\r\n");
        FrmRavo &w = o.open();
        QCOMPARE(w.txtOcr[0]->text(), QStringLiteral("12345678"));
        QCOMPARE(w.txtHeight->text(), QStringLiteral("101.25"));
        // Typing stops at the box's length.
        w.txtOcr[0]->clear();
        QTest::keyClicks(w.txtOcr[0], "123456789");
        // Nine digits are typed and seven arrive: the limit holds for the keyboard.
        QCOMPARE(w.txtOcr[0]->text(), QStringLiteral("1234567"));
        // Set from code, as loading does, the eight digits are kept, and closing must write them
        // without cutting.
        w.txtOcr[0]->setText("12345678");
        click(w.Command1[0]);
        QCOMPARE(o.lines("옵션/OCR위치.brv").value(3), QStringLiteral("12345678"));
        QCOMPARE(o.lines("옵션/OCR위치.brv").value(6), QStringLiteral("101.25"));
    }

    void failedCloseIsTold()
    {
        Opened o;
        FrmRavo &w = o.open();
        // The removal has to succeed, which also shows that opening wrote the file. Blocking it
        // only now leaves the loading undisturbed.
        QVERIFY(QFile::remove(o.p.home() + "간격등.brv"));
        QVERIFY(QDir(o.p.home()).mkpath("간격등.brv/x"));   // a folder where the file belongs
        w.txtPersent->setText("7");
        click(w.Command1[0]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].startsWith(QStringLiteral("지로 설정을 저장하지 못했습니다.")));
        // The file next to the blocked one is written all the same, so one failure does not cost
        // the remaining settings.
        QCOMPARE(o.lines("간격등two.brv"), QStringList({"7"}));
    }

    void accessLayoutFileRefusedAndNotOpened()
    {
        // Opened is not used here, since the refusal belongs to the registered way of opening the
        // window, which opens the layout file itself.
        TempProgram p;
        DialogAnswers answers;
        p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("지로/ravo.mdb"));
        registerGiroWindow(p.state);
        print::PrintRun run;
        run.kind = 15;
        const print::KindWindow window = print::kindWindow(15);
        QVERIFY(window);
        bool opened = false;
        // Set up before the call, because a window that did open could hold the call until it is
        // closed. The timer would then note it and close it, so the test fails instead of hanging.
        QTimer::singleShot(0, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<FrmRavo *>(top) && top->isVisible()) {
                    opened = true;
                    top->close();
                }
        });
        window(run, nullptr);
        QVERIFY(!opened);
        // One message, and it names the file that was refused.
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY2(answers.prompts[0].contains(QStringLiteral("ravo.mdb")), qPrintable(answers.prompts[0]));
        // The registration outlasts this test while the state it was made with does not, so kind
        // 15 is cleared.
        print::registerKindWindow(15, {});
    }
};

QTEST_MAIN(TestFrmRavo)
#include "tst_frm_ravo.moc"
