// The giro window offscreen: the first opening on empty folders, the month and check file it opens on, the item
// editor's buttons, moving through the rows, grid edits written when the row is left, the focus keys, the ten files
// written on closing and the opening refused for a layout file that is not ours.
#include "opened_ravo.h"

namespace {

void goTo(FrmRavo &w, int row) { w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(row, 0)); }

} // namespace

class TestFrmRavoEditing : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningOnEmptyFolders()
    {
        Opened o;
        FrmRavo &w = o.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("지로인쇄"));
        QCOMPARE(o.answers.prompts, QStringList());   // the default layout is written without a question
        QVERIFY(QFileInfo::exists(o.p.home() + "지로/ravo.mdb"));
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
        QCOMPARE(w.cboItem->count(), 86);
        QCOMPARE(w.cboItem->itemText(85), QStringLiteral("직접입력"));
        QVERIFY(!w.cboItem->isEditable());
        QCOMPARE(w.cboFont->count(), 20);
        QVERIFY(!w.cmdButton[3]->isVisible());
        // The options with their defaults.
        QCOMPARE(w.cboMonth->count(), 12);
        QCOMPARE(w.cboMonth->itemText(0), QStringLiteral("1 월분"));
        QCOMPARE(w.cboMonth->currentIndex(), 0);
        QCOMPARE(w.txtCodeGap->text(), QStringLiteral("3"));
        QCOMPARE(w.txtAmtGap->text(), QStringLiteral("3"));
        QVERIFY(!w.chkComma->isChecked());
        QCOMPARE(w.xTxtOver->text(), QStringLiteral("5"));
        QCOMPARE(w.txtPersent->text(), QStringLiteral("5"));
        QVERIFY(w.xOptOcr[0]->isChecked());
        QVERIFY(!w.txtLeftOcr->isVisible());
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
        QVERIFY(QFileInfo::exists(o.p.home() + "옵션/PrnSu2.brv"));
        QVERIFY(QFileInfo::exists(o.p.home() + "옵션/OCR위치.brv"));
    }

    void monthAndCheckFileOnOpening()
    {
        Opened o(1);
        o.p.writeFile("옵션/출력월분.brv", " 1 \r\n");
        o.p.writeFile("옵션/PrnSu2.brv", " 1 \r\n");
        FrmRavo &w = o.open();
        QCOMPARE(w.cboMonth->currentIndex(), 1);
        QCOMPARE(w.taxDate(), QDate(2024, 2, 25));
        // Style 1 has no check file of its own: unticked, whatever style 0's says.
        QVERIFY(!w.xChkOld->isChecked());
        QVERIFY(QFileInfo::exists(o.p.home() + "지로/ravo1.mdb"));

        Opened ticked(2);
        ticked.p.writeFile("옵션/PrnSu22.brv", " 1 \r\n");
        FrmRavo &t = ticked.open();
        QVERIFY(t.xChkOld->isChecked());
        QVERIFY(t.xTxtCha->isVisible());
        QVERIFY(t.gLblCha->isVisible());
        QCOMPARE(t.xTxtCha->text(), QStringLiteral("1"));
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
        QCOMPARE(w.DBGrid1->currentIndex().row(), 21);
        QCOMPARE(w.DBGrid1->model()->index(21, 2).data().toString(), QStringLiteral("001 성명"));
        QCOMPARE(o.stored("select 내용 from 지로 where 세로 = '30' and 가로 = '20' and 크기 = '13' order by rowid"),
                 QVariantList({"001 성명", "001 성명"}));
        // Free text through "직접입력".
        w.cboItem->setCurrentIndex(85);
        emit w.cboItem->activated(85);
        QVERIFY(w.txtInput->isVisible());
        QCOMPARE(w.txtInput->text(), QStringLiteral("직접입력"));
        QCOMPARE(w.txtInput->selectedText(), QStringLiteral("직접입력"));
        w.txtInput->setText("고맙습니다");
        click(w.cmdButton[1]);   // change the current (new) row
        QCOMPARE(w.layout().rows()[21].content, QStringLiteral("고맙습니다"));
        QCOMPARE(w.DBGrid1->currentIndex().row(), 21);
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 = '고맙습니다'"), QVariantList({1}));
        // A value too long for its field is refused, named, and nothing is saved.
        o.answers.prompts.clear();
        w.txtTop->setText("1234");
        click(w.cmdButton[0]);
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
        QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(w.txtLeft->text(), QStringLiteral("100"));
        goTo(w, 20);
        click(w.cmdButton[2]);
        QCOMPARE(w.DBGrid1->currentIndex().row(), 19);
        // The reload reads the stored rows in their order.
        click(w.cmdFirst);
        QCOMPARE(w.layout().count(), 20);
        QCOMPARE(w.layout().rows()[1].top, QStringLiteral("20"));
        QCOMPARE(w.layout().rows()[2].top, QStringLiteral("30"));
    }

    void changeAndDeleteOnAnEmptyGrid()
    {
        Opened o;
        FrmRavo &w = o.open();
        while (w.layout().count() > 0) {
            goTo(w, 0);
            click(w.cmdButton[2]);
        }
        QCOMPARE(o.stored("select count(*) from 지로"), QVariantList({0}));
        click(w.cmdButton[1]);
        click(w.cmdButton[2]);
        QCOMPARE(w.layout().count(), 0);
        w.cboItem->setCurrentIndex(47);
        emit w.cboItem->activated(47);
        click(w.cmdButton[0]);
        QCOMPARE(w.layout().count(), 1);
        QCOMPARE(w.layout().rows()[0].content, QStringLiteral("납기후 금액"));
    }

    void movingToARowFillsTheEditor()
    {
        Opened o;
        {
            auto store = openGiroLayoutStore(o.p.home(), 0);
            for (const char *c : {"003 주소(회사)", "납기후 금액", "감사합니다"})
                store->execute("insert into 지로 values ('1', '1', ?, '10')", {QString::fromUtf8(c)});
            store->execute("insert into 지로 values ('2', null, null, null)");
        }
        FrmRavo &w = o.open();
        QCOMPARE(w.layout().count(), 4);   // not empty: no default layout
        goTo(w, rowOf(w, "003 주소(회사)"));
        QCOMPARE(w.cboItem->currentIndex(), 3);
        QVERIFY(!w.txtInput->isVisible());
        goTo(w, rowOf(w, "감사합니다"));
        QVERIFY(w.txtInput->isVisible());
        QCOMPARE(w.txtInput->text(), QStringLiteral("감사합니다"));
        QCOMPARE(w.cboItem->currentIndex(), 3);   // the list keeps its selection
        goTo(w, rowOf(w, "납기후 금액"));
        QCOMPARE(w.cboItem->currentText(), QStringLiteral("납기후 금액"));
        QVERIFY(!w.txtInput->isVisible());
        // A Null row shows as empty and is repaired only when saved.
        goTo(w, 3);
        QCOMPARE(w.txtLeft->text(), QString());
        QCOMPARE(w.cboFont->currentText(), QString());
        QVERIFY(w.txtInput->isVisible());
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 is null"), QVariantList({1}));
        w.txtLeft->setText("5");
        click(w.cmdButton[1]);
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 is null or 크기 is null"), QVariantList({0}));
    }

    void gridEditWrittenWhenTheRowIsLeft()
    {
        Opened o;
        FrmRavo &w = o.open();
        goTo(w, 0);
        QAbstractItemModel *m = w.DBGrid1->model();
        QVERIFY(m->setData(m->index(0, 2), QStringLiteral("감사"), Qt::EditRole));
        QVERIFY(m->setData(m->index(0, 3), QStringLiteral("12"), Qt::EditRole));
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("감사"));
        QCOMPARE(o.stored("select count(*) from 지로 where 내용 = '감사'"), QVariantList({0}));
        goTo(w, 1);
        QCOMPARE(o.stored("select 크기 from 지로 where 내용 = '감사'"), QVariantList({"12"}));
        QCOMPARE(w.layout().rows()[0].content, QStringLiteral("감사"));
        // A cell too long for its field is refused when the row is left; the row shows what is stored.
        o.answers.prompts.clear();
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("1000"), Qt::EditRole));
        goTo(w, 2);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].contains(QStringLiteral("세로")));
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
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.tabs->setCurrentIndex(1);   // 메모: xTxtOn(0..3)
        w.xTxtOn[0]->setFocus();
        QTRY_VERIFY(w.xTxtOn[0]->hasFocus());
        QTest::keyClick(w.xTxtOn[0], Qt::Key_Up);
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
        QTest::keyClick(w.xTxtJun[0], Qt::Key_Enter);
        QVERIFY(w.xTxtJun[1]->hasFocus());
    }

    void closingWritesTheTenFiles()
    {
        Opened o(2);
        {
            FrmRavo &w = o.open();
            w.chkComma->setChecked(true);
            w.optPaper[6]->setChecked(true);   // 낱장2단
            w.xOptOcr[1]->setChecked(true);
            QVERIFY(w.txtLeftOcr->isVisible());
            w.txtOcr[0]->setText("7654321");
            w.cboMonth->setCurrentIndex(4);
            w.xChkOld->setChecked(true);
            w.xTxtOn[5]->setText("25");
            w.xTxtJun[11]->setText("끝줄");
            w.xTxtHang[12]->setText("숨은칸");
            w.cboItemOcr->setCurrentIndex(1);
            w.cboFontOcr->setCurrentIndex(3);
            click(w.Command1[0]);
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(o.answers.prompts, QStringList());
        QCOMPARE(o.lines("간격등2.brv"), QStringList({"3", "3", " 1 ", "5"}));
        QCOMPARE(o.lines("간격등two2.brv"), QStringList({"5"}));
        QCOMPARE(o.lines("옵션/OCR위치2.brv"), QStringList({"1", "210", "10", "7654321", " 1 ", " 3 ", "88.92"}));
        QCOMPARE(o.lines("옵션/장표종류2.brv"), QStringList({"6"}));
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
        o.p.writeFile("옵션/OCR위치.brv", "0\r\n210\r\n10\r\n12345678\r\n 0 \r\n 12 \r\n101.25\r\n");
        FrmRavo &w = o.open();
        QCOMPARE(w.txtOcr[0]->text(), QStringLiteral("12345678"));
        QCOMPARE(w.txtHeight->text(), QStringLiteral("101.25"));
        // Typing stops at the box's length.
        w.txtOcr[0]->clear();
        QTest::keyClicks(w.txtOcr[0], "123456789");
        QCOMPARE(w.txtOcr[0]->text(), QStringLiteral("1234567"));
        w.txtOcr[0]->setText("12345678");
        click(w.Command1[0]);
        QCOMPARE(o.lines("옵션/OCR위치.brv").value(3), QStringLiteral("12345678"));
        QCOMPARE(o.lines("옵션/OCR위치.brv").value(6), QStringLiteral("101.25"));
    }

    void failedCloseIsTold()
    {
        Opened o;
        FrmRavo &w = o.open();
        QVERIFY(QFile::remove(o.p.home() + "간격등.brv"));
        QVERIFY(QDir(o.p.home()).mkpath("간격등.brv/x"));   // a folder where the file belongs
        w.txtPersent->setText("7");
        click(w.Command1[0]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].startsWith(QStringLiteral("지로 설정을 저장하지 못했습니다.")));
        QCOMPARE(o.lines("간격등two.brv"), QStringList({"7"}));
    }

    void accessLayoutFileRefusedAndNotOpened()
    {
        TempProgram p;
        DialogAnswers answers;
        p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("지로/ravo.mdb"));
        registerGiroWindow(p.state);
        print::PrintRun run;
        run.kind = 15;
        const print::KindWindow window = print::kindWindow(15);
        QVERIFY(window);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<FrmRavo *>(top) && top->isVisible()) {
                    opened = true;
                    top->close();
                }
        });
        window(run, nullptr);
        QVERIFY(!opened);
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY2(answers.prompts[0].contains(QStringLiteral("ravo.mdb")), qPrintable(answers.prompts[0]));
        print::registerKindWindow(15, {});
    }
};
QTEST_MAIN(TestFrmRavoEditing)
#include "tst_frm_ravo_editing.moc"
