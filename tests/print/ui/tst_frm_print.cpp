// The print-type chooser offscreen, driven by clicks: the frames following the kinds, OK with nothing left to
// print, the run handed to the preview or the kind's window, the layout file before kinds 15 to 17, and the
// option files written on every close.
#include "data/print_table.h"
#include "platform/db/database.h"
#include "print/envelope_parts.h"
#include "print/giro_layout_schema.h"
#include "print/ui/frm_print.h"
#include "print/ui/print_dispatch.h"
#include "common/ui/twips.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace print;

namespace {

// Carries what a chooser test needs: the program state with a member file started, the collected
// message answers, and the keys of the added members. Tests declare it before the frmPrint, so the
// state handed to the window outlives it.
struct Chooser {
    TempProgram p;
    DialogAnswers answers;
    QList<qint64> keys;
    Chooser() { fixture::startWithMemberFile(p.state); }
    // Adds the members in the given order and then builds the print table from exactly those keys,
    // so keys.back() is the last row given. A failed QVERIFY in a helper marks the test failed but
    // returns only from the helper.
    void members(const QList<fixture::Fields> &rows)
    {
        for (const fixture::Fields &f : rows)
            keys << fixture::addMember(*p.state.gdbMember, f);
        QVERIFY(data::BuildPrintSelection(p.state, {QString(), keys, false}).ok);
    }
};

// Sets just the current key and the Home address. The chooser does not edit these two, so a test
// can check that they arrive unchanged beside the kind and options it fills in.
PrintRun startingRun(qint64 key)
{
    PrintRun r;
    r.currentKey = key;
    r.address = AddressChoice::Home;
    return r;
}

// Clicks 8 pixels from the left edge at half height, instead of mouseClick's default centre. Check
// boxes and radio buttons react on their indicator and label, which the centre of a wide widget
// can miss. On a button 40 pixels high the point is (8, 20).
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Shows the chooser, ticks "주소가 없는 자료는 제외" and presses OK.
void okRemovingRowsWithoutAddress(frmPrint &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A click toggles, so this ticks the box only when it starts unticked, as it does while no
    // stored tick is present.
    click(w.xChkRemove);
    click(w.Command1[0]);
}

} // namespace

// A slot with a _data twin runs once for each of its rows. Each run makes its own Chooser, so
// option files written by one run are not the starting state of the next.
class TestFrmPrint : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test run. The opener and the kind windows are registered
    // outside any test object and their lambdas refer to test locals, so without this reset a
    // later test could call into variables that are gone.
    void cleanup()
    {
        setPreviewOpener({});
        for (int k = 0; k < kPrintKinds; ++k)
            registerKindWindow(k, {});
    }

    // Walks through kinds that need different frames in one window, because each click must also
    // undo what the kind before it showed. Frame2 has no fixed place: it stands at 3210 twips for
    // kind 8, with Frame1 above it, and at 1635 for kind 4.
    void framesFollowTheKinds()
    {
        Chooser c;
        frmPrint w(c.p.state, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.optJong[0]->isChecked());
        QVERIFY(!w.optJong[17]->isVisible());
        click(w.optJong[2]);
        QVERIFY(w.Frame1->isVisible());
        QCOMPARE(w.Frame1->y(), twips::px(720));
        QVERIFY(!w.Frame2->isVisible());
        click(w.optJong[8]);
        QVERIFY(w.optJong[8]->isChecked());
        QVERIFY(w.Frame1->isVisible());
        QCOMPARE(w.Frame1->y(), twips::px(720));
        QVERIFY(w.Frame2->isVisible());
        QCOMPARE(w.Frame2->y(), twips::px(3210));
        QVERIFY(w.xChkTwo->isVisible());
        QVERIFY(w.xChkJBCode->isVisible());
        QVERIFY(w.xChkBarCode->isVisible());
        // The barcode option tells that five-digit zips get no barcode.
        QCOMPARE(w.xChkBarCode->toolTip(),
                 QStringLiteral("우편번호가 6자리(ddd-ddd)일 때만 바코드가 인쇄됩니다. 5자리 우편번호에는 인쇄되지 않습니다."));
        click(w.optJong[15]);
        QVERIFY(!w.Frame1->isVisible());
        QVERIFY(!w.Frame2->isVisible());
        QVERIFY(w.xCboRavoStyle->isVisible());
        // The paper choice goes back to A4 at every list kind.
        click(w.optJong[4]);
        QVERIFY(w.Frame2->isVisible());
        QCOMPARE(w.Frame2->y(), twips::px(1080 + 555));
        QVERIFY(!w.xChkTwo->isVisible());
        // The second paper is chosen first so that finding OptPaper[0] ticked after the click on
        // kind 5 proves a reset and not just the starting state.
        click(w.OptPaper[1]);
        QVERIFY(w.OptPaper[1]->isChecked());
        click(w.optJong[5]);
        QVERIFY(w.OptPaper[0]->isChecked());
        QVERIFY(!w.xChkJBCode->isVisible());
    }

    // On A4 labels the barcode option also tells when the stored sheet's labels are too narrow for the bars.
    void barcodeOptionTellsANarrowSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("measures");   // the sheet's lblA4<n>.brv, as its window leaves it
        QTest::addColumn<bool>("told");
        QTest::newRow("no sheet stored: sheet 4") << "" << "" << false;
        QTest::newRow("sheet 1") << "1" << "13.6\r\n67.7\r\n6\r\n102\r\n" << false;
        QTest::newRow("sheet 7, 63.5 mm") << "7" << "15.15\r\n38.1\r\n6\r\n66.7\r\n" << true;
        QTest::newRow("sheet 11, 47 mm") << "11" << "13\r\n26.9\r\n6\r\n50\r\n" << true;
        // Only the fourth measure differs from the sheet 7 row above, 75 against 66.7, and the
        // note disappears. The answer therefore follows the stored measures and not the sheet
        // number.
        QTest::newRow("sheet 7 widened to 75 mm") << "7" << "15.15\r\n38.1\r\n6\r\n75\r\n" << false;
    }
    void barcodeOptionTellsANarrowSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, measures);
        QFETCH(bool, told);
        Chooser c;
        // With an empty sheet neither file is written, which tests the fallback. Otherwise
        // lblKind.brv names the sheet and so decides which lblA4 file counts; both are in place
        // before the chooser is built.
        if (!sheet.isEmpty()) {
            c.p.writeFile(QStringLiteral("옵션/lblKind.brv"), sheet.toLatin1() + "\r\n");
            c.p.writeFile(QStringLiteral("옵션/lblA4%1.brv").arg(sheet), measures.toLatin1());
        }
        frmPrint w(c.p.state, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.optJong[13]);
        QVERIFY(w.xChkBarCode->toolTip().startsWith(zipBarcodeNote()));
        QCOMPARE(w.xChkBarCode->toolTip().contains(labelNoBarcodeNote()), told);
        click(w.optJong[14]);   // the continuous labels have no such sheet
        QCOMPARE(w.xChkBarCode->toolTip(), zipBarcodeNote());
    }

    // Clicking the kind already chosen keeps it chosen, and OK goes on with that kind.
    void clickingTheChosenKindKeepsIt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("주소록(원하는 항목)") << 4;
        QTest::newRow("the first kind") << 0;
        QTest::newRow("a giro kind") << 15;
    }
    // A radio button can be lost or left doubled if a repeated click is treated as a toggle, so
    // the mouse and the space key are both tried. For kind 0 even the first click hits a chosen
    // button, since a fresh chooser opens on it.
    void clickingTheChosenKindKeepsIt()
    {
        QFETCH(int, kind);
        Chooser c;
        frmPrint w(c.p.state, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.optJong[size_t(kind)]);
        QVERIFY(w.optJong[size_t(kind)]->isChecked());
        click(w.optJong[size_t(kind)]);
        QVERIFY(w.optJong[size_t(kind)]->isChecked());
        QTest::keyClick(w.optJong[size_t(kind)], Qt::Key_Space);
        QVERIFY(w.optJong[size_t(kind)]->isChecked());
        // Counts over the whole array, as checking the clicked button alone would not reveal a
        // second one still ticked.
        int ticked = 0;
        for (QRadioButton *b : w.optJong)
            ticked += b->isChecked() ? 1 : 0;
        QCOMPARE(ticked, 1);
        QCOMPARE(w.selectedKind(), kind);
        QCOMPARE(w.chosen().kind, kind);
    }

    void okWithEveryRowRemovedStaysOpen()
    {
        Chooser c;
        // The delivery place selects the address column: place 0 looks at 주소11 and place 1 at
        // 주소21. One is blank and the other null, and both count as no address, so the table ends
        // with 0 rows.
        c.members({{{"배달장소", "0"}, {"주소11", ""}}, {{"배달장소", "1"}, {"주소21", QVariant()}}});
        bool previewed = false;
        setPreviewOpener([&](PrintRun &, QWidget *) { previewed = true; });
        frmPrint w(c.p.state, {});
        okRemovingRowsWithoutAddress(w);
        QCOMPARE(c.answers.prompts, QStringList{QStringLiteral("선택된 데이타의 주소가 없습니다.")});
        QVERIFY(w.isVisible());
        QVERIFY(!previewed);
        QCOMPARE(data::printRowCount(c.p.state), 0);
        click(w.Command1[0]);   // the table is not rebuilt: the same message again
        QCOMPARE(c.answers.prompts.size(), 2);
        QVERIFY(w.isVisible());
        // Leaving through 취소 still stores the tick for removing rows, although no print took
        // place.
        click(w.Command1[1]);
        QVERIFY(!w.isVisible());
        QCOMPARE(c.p.optionLines(kRemoveFile), QStringList{"1"});
    }

    void okHandsTheRunToThePreview()
    {
        Chooser c;
        c.members({{{"배달장소", "0"}, {"주소11", "회사"}}, {{"배달장소", "0"}, {"주소11", ""}}});
        PrintRun seen;
        bool hiddenMeanwhile = false;
        // The run starts on the second member, whose address is blank. Its row is removed from the
        // table, yet currentKey must still reach the preview as it was given.
        frmPrint w(c.p.state, startingRun(c.keys.back()));
        setPreviewOpener([&](PrintRun &run, QWidget *) {
            seen = run;
            // Read inside the opener, because the chooser has to be hidden already while the
            // preview is up, not merely closed afterwards.
            hiddenMeanwhile = w.isHidden();
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.optJong[3]);
        click(w.xChkRemove);
        click(w.Command1[0]);
        QCOMPARE(seen.kind, 3);
        QCOMPARE(c.p.state.giPrintKind, 3);
        QCOMPARE(seen.currentKey, c.keys.back());
        QCOMPARE(seen.address, AddressChoice::Home);
        QVERIFY(seen.options.removeWithoutAddress);
        QVERIFY(!seen.options.continuousPaper);
        QVERIFY(!seen.routeCodesMarked);
        QVERIFY(hiddenMeanwhile);
        QCOMPARE(data::printRowCount(c.p.state), 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The file's first line is the kind and the second the barcode tick, left off here.
        QCOMPARE(c.p.optionLines(kKindFile), (QStringList{"3", "0"}));
        QVERIFY(c.answers.prompts.isEmpty());
    }

    void kindWindowGetsTheRun_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("layoutFile");
        QTest::newRow("item list") << 4 << false;
        QTest::newRow("envelope, route codes") << 7 << false;
        QTest::newRow("free form") << 16 << true;
        QTest::newRow("hidden free form") << 17 << true;
    }
    // Starts from stored options instead of clicks, since the button of kind 17 is hidden and
    // cannot be clicked. The layout file is expected for 16 and 17 and must not appear for 4 and
    // 7.
    void kindWindowGetsTheRun()
    {
        QFETCH(int, kind);
        QFETCH(bool, layoutFile);
        Chooser c;
        c.members({{{"배달장소", "0"}, {"주소11", "회사"}}});
        // The stored kind selects its button, the hidden one too.
        c.p.writeFile(QStringLiteral("옵션/") + kKindFile, QByteArray::number(kind) + "\r\n1\r\n");
        // The route code tick is stored for every row of the data, so a run marked for kind 7
        // alone shows that the tick by itself is not enough.
        c.p.writeFile(QStringLiteral("옵션/집배코드.brv"), "1\r\n");
        QList<int> opened;
        PrintRun seen;
        registerKindWindow(kind, [&](PrintRun &run, QWidget *) {
            opened << run.kind;
            seen = run;
        });
        frmPrint w(c.p.state, startingRun(c.keys.first()));
        QVERIFY(w.optJong[size_t(kind)]->isChecked());
        QVERIFY(w.xChkJBCode->isChecked());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.Command1[0]);
        QCOMPARE(opened, QList<int>{kind});
        QVERIFY(seen.options.zipBarcode);
        // The route codes run only where their box shows.
        QCOMPARE(seen.routeCodesMarked, kind == 7);
        QCOMPARE(QFileInfo::exists(giroLayoutPath(c.p.home())), layoutFile);
        QCOMPARE(c.answers.prompts, QStringList());
        QVERIFY(!w.isVisible());
    }

    // Relies on no window being registered for kind 12, which cleanup() guarantees after earlier
    // tests. The message does not hold the chooser open: it closes as after a normal print.
    void kindWithoutItsWindowSaysSo()
    {
        Chooser c;
        c.members({{{"배달장소", "0"}, {"주소11", "회사"}}});
        frmPrint w(c.p.state, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.optJong[12]);
        click(w.Command1[0]);
        QCOMPARE(c.answers.prompts, QStringList{QStringLiteral("준비 중인 기능입니다.")});
        QVERIFY(!w.isVisible());
    }

    void layoutFileThatCannotBeMadeIsShownAndTheWindowStillOpens()
    {
        Chooser c;
        c.members({{{"배달장소", "0"}, {"주소11", "회사"}}});
        // A plain file with the folder's name makes creating the layout file inside it impossible,
        // which forces the error path without touching access rights.
        c.p.writeFile(QStringLiteral("지로"), "a file where the folder should be");
        bool opened = false;
        registerKindWindow(15, [&](PrintRun &, QWidget *) { opened = true; });
        frmPrint w(c.p.state, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.optJong[15]);
        click(w.Command1[0]);
        QCOMPARE(c.answers.prompts.size(), 1);
        QVERIFY(opened);
        QVERIFY(!w.isVisible());
    }

    void failedRemovalIsShownAndThePrintGoesOn()
    {
        Chooser c;
        c.members({{{"배달장소", "0"}, {"주소11", ""}}});
        // The trigger aborts each delete on the print table. SQLite needs the table to exist when
        // the trigger is created, so this comes after members() has built it. The row without an
        // address then survives, and the preview still has something to show.
        c.p.state.gdbTemp->execute(QStringLiteral("create trigger keep before delete on tmp_tb_tester "
                                                  "begin select raise(abort, 'locked'); end"));
        bool previewed = false;
        setPreviewOpener([&](PrintRun &, QWidget *) { previewed = true; });
        frmPrint w(c.p.state, {});
        okRemovingRowsWithoutAddress(w);
        QCOMPARE(c.answers.prompts.size(), 1);
        QVERIFY(c.answers.prompts.first().startsWith(QStringLiteral("주소가 없는 자료를 지우지 못했습니다.\n")));
        QVERIFY(previewed);
    }

    // The kind and options are spread over two files, and 취소 must write both. Kind 8 is clicked
    // before xChkTwo because that box shows there, and being the last kind chosen it is the one
    // stored.
    void cancelWritesTheChangedOptions()
    {
        Chooser c;
        frmPrint w(c.p.state, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.optJong[11]);
        click(w.OptOrient[1]);
        click(w.xChkBarCode);
        click(w.optJong[8]);
        click(w.xChkTwo);
        click(w.Command1[1]);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(c.p.optionLines(kKindFile), (QStringList{"8", "1"}));
        QCOMPARE(c.p.optionLines(kOrientFile), (QStringList{"1", " 1 "}));
        // A second chooser on the same program state proves that the written lines can be read
        // back, which comparing the text alone would not.
        frmPrint again(c.p.state, {});
        QVERIFY(again.optJong[8]->isChecked());
        QVERIFY(again.OptOrient[1]->isChecked());
        QVERIFY(again.xChkTwo->isChecked());
        QVERIFY(again.xChkBarCode->isChecked());
        QVERIFY(again.layout().orientFrame);
    }
};

QTEST_MAIN(TestFrmPrint)
#include "tst_frm_print.moc"
