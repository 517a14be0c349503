/*
 * Drives the window in which an upper and a lower set of rows each pair an item, a tick and a
 * width, and checks what it shows, stores and passes on. Clicks and menu actions change the
 * controls, rows() gives them back as records, and those records go to the option file on close,
 * to a named layout file, or to the preview inside the run. Tests that open the window create the
 * program state and the run first, so both outlive it. The file chooser and the URL opener are
 * replaced by lambdas where needed, so no outside dialog or program starts.
 */
#include "print/ui/frm_prn_opt.h"

#include "platform/codec.h"
#include "platform/db/database.h"
#include "print/ui/print_dispatch.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

using namespace print;

namespace {

// Returns the stored option file as lines. A closing CRLF leaves one empty piece after the split,
// which is dropped so that size() counts real lines: "a", CRLF, "b", CRLF gives 2. Empty content
// also splits into one empty piece and ends as an empty list.
QStringList optionLines(const TempProgram &p)
{
    QStringList l = codec::fromAnsi(p.readFile("옵션/optprn2.brv")).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Aims near the left edge, where the indicator is, because a check box does not react to clicks on
// the empty space to the right of its label.
void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

} // namespace

class TestFrmPrnOpt : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheDefaultsAndStoresOnClose()
    {
        TempProgram p;
        DialogAnswers answers;
        PrintRun run;
        {
            // The window lives in its own block, so it is closed and destroyed before the option
            // file is read and a second window opens on it.
            frmPrnOpt w(p.state, run);
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("인쇄할 항목 선택"));
            QVERIFY(w.mbLoaded);
            QCOMPARE(w.cboHang[0]->count(), 40);
            QCOMPARE(w.cboHang[0]->itemText(39), QStringLiteral("빈칸(Space)"));
            QCOMPARE(w.cboHang[2]->currentIndex(), 2);
            QVERIFY(w.chkPrint[2]->isChecked());
            QCOMPARE(w.txtCol[2]->text(), QStringLiteral("15"));
            QVERIFY(w.txtCol[2]->isEnabled());
            QVERIFY(!w.chkPrint[5]->isChecked());
            QCOMPARE(w.txtCol[5]->text(), QStringLiteral("0"));   // unticked rows show 0 whatever the file holds
            QVERIFY(!w.txtCol[5]->isEnabled());
            QVERIFY(!w.cboHang[5]->isEnabled());
            // Lower row 3 opens with the blank item and width 45. The 초기값 button gives this row
            // other values, so the opening defaults and the reset are two separate sets.
            QCOMPARE(w.cboHang2[3]->currentIndex(), int(kItemBlank));
            QCOMPARE(w.txtCol2[3]->text(), QStringLiteral("45"));
            QCOMPARE(w.txtCol[0]->maxLength(), 2);
            QVERIFY(w.chkLine->isChecked());
            QVERIFY(w.xCmdTxt->isHidden());   // the conversion buttons are off unless the rules table says so
            QVERIFY(w.xCmdTxtIn->isHidden());
            w.chkLine->setChecked(false);
            w.close();
        }
        QCOMPARE(answers.prompts, QStringList());
        const QStringList lines = optionLines(p);
        // Each row record takes three lines, item, tick and width, so 34 upper and 34 lower rows
        // make 68 x 3 = 204.
        QCOMPARE(lines.size(), 204);
        QCOMPARE(lines.mid(30, 3), QStringList({" 5 ", " 0 ", "0"}));   // the width as the box shows it
        // The separator tick was cleared before closing and is on again here: it is not among the
        // stored lines, so a new window starts with it ticked.
        frmPrnOpt again(p.state, run);
        QVERIFY(again.chkLine->isChecked());
    }

    // The rule is that unticking a row sets its width to 0 and disables its item and width boxes,
    // while ticking enables them and turns a width of 0 into 15. The steps build on each other, as
    // the reset further down is judged by the ticks made before it.
    void flagClicksKeepTheRowRule()
    {
        TempProgram p;
        DialogAnswers answers;
        PrintRun run;
        frmPrnOpt w(p.state, run);
        w.show();
        click(w.chkPrint[1]);
        QVERIFY(!w.chkPrint[1]->isChecked());
        QCOMPARE(w.txtCol[1]->text(), QStringLiteral("0"));
        QVERIFY(!w.txtCol[1]->isEnabled());
        QVERIFY(!w.cboHang[1]->isEnabled());
        click(w.chkPrint[1]);
        QCOMPARE(w.txtCol[1]->text(), QStringLiteral("15"));
        QVERIFY(w.txtCol[1]->isEnabled());
        QVERIFY(w.cboHang[1]->isEnabled());

        // A ticked lower row, its item and width typed: the row record follows the controls.
        click(w.chkPrint2[7]);
        w.cboHang2[7]->setCurrentIndex(kItemDeliveryZip);
        // Ticking has already put a width in the box, so it is selected first; the typed 8 then
        // replaces the text instead of being added to it.
        w.txtCol2[7]->selectAll();
        QTest::keyClicks(w.txtCol2[7], "8");
        QCOMPARE(w.rows().lower[7], (ItemRow{kItemDeliveryZip, 1, "8"}));

        // 초기값: items and widths back, the user's other ticks kept.
        click(w.chkPrint[9]);
        // Row 9 is ticked just before the reset, so its tick can only have come from the user. It
        // must survive while the row gets width 15.
        QTest::mouseClick(w.Command1[2], Qt::LeftButton);
        QCOMPARE(w.cboHang2[7]->currentIndex(), 7);
        QVERIFY(w.chkPrint2[7]->isChecked());
        QCOMPARE(w.txtCol2[7]->text(), QStringLiteral("15"));
        QVERIFY(w.chkPrint[9]->isChecked());
        QCOMPARE(w.txtCol[9]->text(), QStringLiteral("15"));
        // After the reset an unticked row need not show 0: row 12 shows 15 although its tick is
        // off, whereas upper row 4 shows 0. The zero rule belongs to loading and to unticking, not
        // to this button.
        QVERIFY(!w.chkPrint[12]->isChecked());
        QCOMPARE(w.txtCol[12]->text(), QStringLiteral("15"));
        // Lower row 3 becomes item 3, unticked with width 0, and the width of 45 now stands in row
        // 4, which is ticked.
        QCOMPARE(w.cboHang2[3]->currentIndex(), 3);
        QVERIFY(!w.chkPrint2[3]->isChecked());
        QCOMPARE(w.txtCol2[3]->text(), QStringLiteral("0"));
        QVERIFY(w.chkPrint2[4]->isChecked());
        QCOMPARE(w.txtCol2[4]->text(), QStringLiteral("45"));
        QCOMPARE(w.txtCol[4]->text(), QStringLiteral("0"));
        // Ticking a row whose width is 15 after the reset keeps 15.
        click(w.chkPrint[12]);
        QCOMPARE(w.txtCol[12]->text(), QStringLiteral("15"));
    }

    void continueHandsTheSettingsToThePreview()
    {
        TempProgram p;
        DialogAnswers answers;
        PrintRun run;
        run.kind = 4;
        int previews = 0;
        ItemListSettings seen;
        // The settings are copied out during the call, so the checks below do not depend on what
        // the run holds later. A QVERIFY in here returns from the lambda only, not from the test.
        setPreviewOpener([&](PrintRun &r, QWidget *) {
            ++previews;
            QVERIFY(r.settingsAs<ItemListSettings>());
            seen = *r.settingsAs<ItemListSettings>();
        });
        frmPrnOpt w(p.state, run);
        w.show();
        click(w.chkPrint[25]);
        w.chkLine->setChecked(false);
        QTest::mouseClick(w.Command1[0], Qt::LeftButton);
        // The opener is cleared at once because it captures locals of this test by reference and
        // this class has no cleanup slot to do it.
        setPreviewOpener({});
        QCOMPARE(previews, 1);
        QCOMPARE(seen.rows, w.rows());
        QVERIFY(seen.rows.upper[25].checked());
        QVERIFY(!seen.separatorLine);
        QCOMPARE(seen.itemTexts.size(), 40);
        QVERIFY(w.isVisible());   // the window stays under the preview and after it
    }

    void unreadableFileOpensTheDefaultsAndSaysSo()
    {
        TempProgram p;
        // One row's three lines are far short of a full file. None of them may be used: item 5
        // stands in the file, but the first box has to show item 0.
        p.writeFile("옵션/optprn2.brv", codec::joinLines({" 5 ", " 1 ", " 20 "}));
        DialogAnswers answers;
        PrintRun run;
        frmPrnOpt w(p.state, run);
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].contains("기본값"));
        QVERIFY(w.mbLoaded);
        QCOMPARE(w.cboHang[0]->currentIndex(), 0);
        // The plain defaults would not match, since the window passes its rows through loadedRow
        // on opening. The expected value takes the same step for both sets.
        QCOMPARE(w.rows(), [] {
            ItemRows r = defaultItemRows();
            for (int i = 0; i < kItemRows; ++i) {
                r.upper[i] = loadedRow(r.upper[i]);
                r.lower[i] = loadedRow(r.lower[i]);
            }
            return r;
        }());
    }

    // The rule is set before the window is built, because the buttons' visibility is checked
    // straight after construction. The one member has only 주소11, so the export counts 1 for 회사 and
    // 0 for 자택.
    void addressTextButtonsFollowTheRule()
    {
        TempProgram p;
        DialogAnswers answers;
        p.state.rules = Rules::fromList({{"print.addressTextButtons", "", true}});
        fixture::startWithMemberFile(p.state);
        fixture::addMember(*p.state.gdbMember, {{"주소11", "서울 중구"}});
        PrintRun run;
        frmPrnOpt w(p.state, run);
        QVERIFY(!w.xCmdTxt->isHidden());
        QVERIFY(!w.xCmdTxtIn->isHidden());
        w.show();
        QTest::mouseClick(w.xCmdTxt, Qt::LeftButton);
        QCOMPARE(answers.prompts, QStringList({"1완료 되었습니다", "회사 : 1", "자택 : 0"}));
        QVERIFY(QFileInfo::exists(p.home() + "주소키.txt"));
        // Replaces the exported company file with one edited line and removes the home file, so
        // the import reports one success and then none. The first three prompts belong to the
        // export, hence mid(3).
        p.writeFile("회사.txt", codec::joinLines({"00;04524;1;서울 종로구 세종대로 1"}));
        QFile::remove(p.home() + "자택.txt");
        QTest::mouseClick(w.xCmdTxtIn, Qt::LeftButton);
        QCOMPARE(answers.prompts.mid(3), QStringList({"1완료 되었습니다.성공-1", "1완료 되었습니다.성공-0"}));
    }

    void namedLayoutsThroughTheMenu()
    {
        TempProgram p;
        DialogAnswers answers;
        PrintRun run;
        frmPrnOpt w(p.state, run);
        w.show();
        QStringList chosen;
        QList<int> asked;
        QStringList folders;
        // Stands in for the file dialog: it records which menu entry asked and with which folder,
        // and an empty result means the user cancelled. Entry 1 saves and entry 0 opens, so the
        // calls come as 1, 1, 0.
        w.chooseLayoutFile = [&](int index, const QString &folder) -> QString {
            asked << index;
            folders << folder;
            return chosen.isEmpty() ? QString() : folder + chosen.takeFirst();
        };
        // Cancelled: nothing changes.
        w.mnuFileOpen[1]->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("인쇄할 항목 선택"));
        QVERIFY(p.state.gsFilePath.isEmpty());

        click(w.chkPrint[6]);
        // Typed without an extension on purpose: the saved path must end in .txt.
        chosen << "여섯째";
        w.mnuFileOpen[1]->trigger();
        const QString path = p.home() + "인쇄폼저장/원하는항목/여섯째.txt";
        QCOMPARE(w.windowTitle(), "원하는항목-" + path);
        QCOMPARE(p.state.gsFilePath, path);
        QVERIFY(QFileInfo::exists(path));

        // Takes the tick away after saving, so that finding it again with width 15 and an enabled
        // box can only come from the opened file.
        click(w.chkPrint[6]);
        QVERIFY(!w.chkPrint[6]->isChecked());
        chosen << "여섯째.txt";
        w.mnuFileOpen[0]->trigger();
        QVERIFY(w.chkPrint[6]->isChecked());
        QCOMPARE(w.txtCol[6]->text(), QStringLiteral("15"));
        QVERIFY(w.txtCol[6]->isEnabled());
        QCOMPARE(asked, QList<int>({1, 1, 0}));
        QCOMPARE(folders.value(0), p.home() + "인쇄폼저장/원하는항목/");

        // A layout that does not read: reported, rows and caption kept.
        p.writeFile("인쇄폼저장/원하는항목/깨진.txt", codec::joinLines({" 1 "}));
        // A caption that no layout would produce makes it visible whether the failed open touched
        // the title. gsFilePath must likewise stay on the last layout that was read.
        w.setWindowTitle("앞의 제목");
        chosen << "깨진.txt";
        w.mnuFileOpen[0]->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("앞의 제목"));
        QVERIFY(w.chkPrint[6]->isChecked());
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].contains("열지 못했습니다"));
        QCOMPARE(p.state.gsFilePath, path);
    }

    // Return and Down both go to the next box and Up goes back, but Up on the first box stays put.
    // Focus moves only in an active window and only to enabled boxes, so both are made sure of
    // first.
    void widthBoxKeys()
    {
        TempProgram p;
        DialogAnswers answers;
        PrintRun run;
        frmPrnOpt w(p.state, run);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (int i : {0, 1, 2})
            QVERIFY(w.txtCol[i]->isEnabled());
        w.txtCol[0]->setFocus();
        QTest::keyClick(w.txtCol[0], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.txtCol[0]);
        QTest::keyClick(w.txtCol[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.txtCol[1]);
        QTest::keyClick(w.txtCol[1], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.txtCol[2]);
        QTest::keyClick(w.txtCol[2], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.txtCol[1]);

        // The last upper box: Down stays; Enter moves on to the first lower box.
        click(w.chkPrint[33]);
        click(w.chkPrint2[0]);
        w.txtCol[33]->setFocus();
        QTest::keyClick(w.txtCol[33], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.txtCol[33]);
        QTest::keyClick(w.txtCol[33], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.txtCol2[0]);
    }

    void excelWritesTheRunsSelection()
    {
        TempProgram p;
        DialogAnswers answers;
        fixture::startWithMemberFile(p.state);
        const qint64 a = fixture::addMember(*p.state.gdbMember, {{"성명", "김철수"}});
        const qint64 b = fixture::addMember(*p.state.gdbMember, {{"성명", "이영희"}});
        PrintRun run;
        // The keys come from the run and not from the print table, which this test never builds.
        // The opener lambda records the URL and returns true as if it had been opened, and the
        // file must exist by then.
        run.selectedKeys = {b, a};
        frmPrnOpt w(p.state, run);
        QList<QUrl> opened;
        w.openUrl = [&](const QUrl &u) { opened << u; return true; };
        QTest::mouseClick(w.xCmdExcel, Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QVERIFY(QFileInfo::exists(opened[0].toLocalFile()));
        QCOMPARE(answers.prompts, QStringList());
    }

    // The registration is shared by the whole program and slots run in the order they are
    // declared, so a test above that registered kind 4 would break the first check.
    void registersForKindFour()
    {
        TempProgram p;
        QVERIFY(!kindWindow(4));
        registerItemListWindow(p.state);
        QVERIFY(kindWindow(4));
    }
};

QTEST_MAIN(TestFrmPrnOpt)
#include "tst_frm_prn_opt.moc"
