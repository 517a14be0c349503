// The export window in both modes: what each shows, the column order saved, the workbook and the CSV file written
// and handed to the desktop.
#include "common/msgbox.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "transfer/ui/frm_hang_set.h"

#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace transfer;

// Each test works in its own temporary program folder, so the saved order files are absent at the
// start and carry over only between windows opened within one test.
class TestFrmHangSet : public QObject {
    Q_OBJECT

    static ExportSetup setup(const QString &tag, const QList<qint64> &keys = {})
    {
        // The tag picks the mode: "Sun" opens the window for arranging the column order, "Excel"
        // for exporting. The keys are the members to export.
        ExportSetup s;
        s.tag = tag;
        s.captions = data::defaultCaptions();
        // The sort list is the first 34 captions plus one entry for the serial number, so it is
        // not the same list as the captions.
        s.sortEntries = s.captions.mid(0, 34) << QStringLiteral("일련번호순");
        s.sortFirst = 1;
        s.sortSecond = 2;
        s.fieldNames = data::memberTable().fieldNames();
        s.selectedKeys = keys;
        return s;
    }

private slots:
    // Checks the column order mode, then opens a second window in export mode on the same folder
    // to see that the saved order is picked up there.
    void columnOrderModeSavesBoxesTwoToThirtyThree()
    {
        TempProgram p;
        xFrmHangSet w(p.state, setup(QStringLiteral("Sun")));
        QVERIFY(w.columnOrderMode());
        // The window is never shown in this test, so isVisible() would be false for every button.
        // isHidden() tells which ones were hidden on purpose.
        QVERIFY(w.xCmdExcel->isHidden());
        QVERIFY(w.xCmdCSV->isHidden());
        QVERIFY(w.xOptExcel[0]->isHidden());
        QVERIFY(!w.xCmdSaveH->isHidden());
        QVERIFY(!w.xCboItem[0]->isEnabled());
        QCOMPARE(w.xCboItem[0]->currentIndex(), 1);
        // With no order file yet, box 2 starts at entry 0 while box 3 starts at the entry of its
        // own number.
        QCOMPARE(w.xCboItem[2]->currentIndex(), 0);
        QCOMPARE(w.xCboItem[3]->currentIndex(), 3);
        QVERIFY(!readOrderFile(p.home(), kColumnOrderFile));   // nothing written before the save
        w.xCboItem[2]->setCurrentIndex(20);
        w.xCmdSaveH->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QStringList lines = p.optionLines(kColumnOrderFile);
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines[0], QStringLiteral(" 20 "));

        xFrmHangSet again(p.state, setup(QStringLiteral("Excel")));
        QCOMPARE(again.xCboItem[2]->currentIndex(), 20);
        QVERIFY(again.xCmdSaveH->isHidden());
        QVERIFY(again.xCboItem[0]->isEnabled());
    }

    // Closing with an order arranged but not saved asks first; 취소 drops it without a word.
    void unsavedOrderIsAskedAbout()
    {
        TempProgram p;
        DialogAnswers answers;
        xFrmHangSet w(p.state, setup(QStringLiteral("Sun")));
        w.show();
        QVERIFY(w.close());   // nothing changed: no question
        QCOMPARE(answers.prompts.size(), 0);

        xFrmHangSet order(p.state, setup(QStringLiteral("Sun")));
        order.show();
        order.xCboItem[2]->setCurrentIndex(20);
        // The answer is queued before close(), because the question is asked and answered inside
        // that call.
        answers.answer(vbCancel);
        QVERIFY(!order.close());
        QCOMPARE(answers.prompts.last(), kUnsavedQuestion);
        QVERIFY(order.isVisible());
        // The cancelled close left the changed order in place, so closing again asks again. This
        // time the order is dropped and no file is written.
        answers.answer(vbNo);
        QVERIFY(order.close());
        QCOMPARE(order.result(), int(QDialog::Rejected));
        QVERIFY(!readOrderFile(p.home(), kColumnOrderFile));

        xFrmHangSet saved(p.state, setup(QStringLiteral("Sun")));
        saved.show();
        saved.xCboItem[2]->setCurrentIndex(20);
        answers.answer(vbYes);
        // Escape leads to the same question as closing. Yes saves the order and ends the window as
        // accepted, not rejected.
        QTest::keyClick(&saved, Qt::Key_Escape);
        QCOMPARE(saved.result(), int(QDialog::Accepted));
        QCOMPARE(p.optionLines(kColumnOrderFile).value(0), QStringLiteral(" 20 "));

        xFrmHangSet dropped(p.state, setup(QStringLiteral("Sun")));
        dropped.show();
        dropped.xCboItem[2]->setCurrentIndex(5);
        // The cancel button asks nothing even though box 2 was changed to 5. The file keeps the 20
        // saved by the window before.
        dropped.xCmdCancelH->click();
        QCOMPARE(dropped.result(), int(QDialog::Rejected));
        QCOMPARE(p.optionLines(kColumnOrderFile).value(0), QStringLiteral(" 20 "));
        // The three prompts are those answered with Cancel, No and Yes. The unchanged window and
        // the cancel button added none.
        QCOMPARE(answers.prompts.size(), 3);
        QCOMPARE(answers.unanswered, 0);
    }

    // Two members exist but only the key of 갑 is passed, so the workbook must hold the heading row
    // and one member.
    void workbookOfTheChosenMembersIsOpened()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        const qint64 a = fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("갑")}});
        fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("을")}});
        p.state.sSort = QStringLiteral("Order By 성명");
        xFrmHangSet w(p.state, setup(QStringLiteral("Excel"), {a}));
        // A fixed clock makes the file name predictable: 27 December 2026, 9:05:07 becomes
        // 20261227090507, each part padded to two digits.
        w.now = [] { return QDateTime(QDate(2026, 12, 27), QTime(9, 5, 7)); };
        QList<QUrl> opened;
        // Replaces the handing over to the desktop, so that no outside program starts and the test
        // can see which file would be opened.
        w.openFile = [&](const QUrl &u) { opened << u; return true; };
        w.xCmdExcel->click();
        QCOMPARE(opened.size(), 1);
        const QString path = opened.first().toLocalFile();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("20261227090507.xlsx"));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.rows, 2);
        QCOMPARE(s.text(1, 0), QStringLiteral("갑"));   // user order: box 0 is the first sort key
    }

    void csvNeedsThePrintTableThenAsksToOpen()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        DialogAnswers answers;
        // The name has a space on either side, while the table created below has none. The export
        // must find the table all the same.
        p.state.gsTmpTable = QStringLiteral(" tmp_tb_tester ");
        p.state.gdbTemp = data::createMemberFile(p.home() + QStringLiteral("temp.mdb"));
        xFrmHangSet w(p.state, setup(QStringLiteral("Excel")));
        QList<QUrl> opened;
        w.openFile = [&](const QUrl &u) { opened << u; return true; };
        // The print table does not exist yet at this click. The window says there is nothing to
        // print and must not leave a CSV file behind.
        answers.answer(vbOK);
        w.xCmdCSV->click();
        QCOMPARE(answers.prompts.last(), QStringLiteral("출력할 자료가 없습니다"));
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("Excel/출력.csv")));

        // "where 0" copies the columns of 회원명부 without any row, so the print table has the member
        // fields and holds only what is inserted next.
        p.state.gdbTemp->execute(QStringLiteral("create table tmp_tb_tester as select * from 회원명부 where 0"));
        p.state.gdbTemp->execute(QStringLiteral("insert into tmp_tb_tester (성명) values ('병')"));
        // The sort clause names 회원명부 although the rows come from the print table, so the export
        // cannot use it unchanged on that table alone.
        p.state.sSort = QStringLiteral("Order By 회원명부.성명");
        answers.answer(vbYes);
        w.xCmdCSV->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toLocalFile(), p.home() + QStringLiteral("Excel/출력.csv"));
        QCOMPARE(p.optionLines(kCsvOrderFile).size(), 32);   // the user order is kept beside it
        QCOMPARE(answers.unanswered, 0);
        QCOMPARE(answers.prompts.size(), 2);   // no word of lost characters for 병
    }

    // Characters code page 949 lacks: the file holds "?" in their place, and before the open question the window
    // counts them, names the first member and points to the xlsx export.
    void csvSaysWhatItCouldNotWrite()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        DialogAnswers answers;
        p.state.gsTmpTable = QStringLiteral("tmp_tb_tester");
        p.state.gdbTemp = data::createMemberFile(p.home() + QStringLiteral("temp.mdb"));
        p.state.gdbTemp->execute(QStringLiteral("create table tmp_tb_tester as select * from 회원명부 where 0"));
        p.state.gdbTemp->execute(QStringLiteral("insert into tmp_tb_tester (성명) values ('김😀민'), ('Müller')"));
        // In descending order the Hangul name comes before Müller, which makes 김😀민 the first
        // member the message names.
        p.state.sSort = QStringLiteral("Order By 회원명부.성명 desc");
        xFrmHangSet w(p.state, setup(QStringLiteral("Excel")));
        w.openFile = [](const QUrl &) { return true; };
        // The two answers are used in order: OK for the notice about lost characters, No for the
        // question whether to open the file.
        answers.answer(vbOK);
        answers.answer(vbNo);
        w.xCmdCSV->click();
        QCOMPARE(answers.prompts.size(), 2);
        // The two characters are the emoji and the ü. The emoji takes two UTF-16 units in a
        // QString but counts as one character and leaves a single "?" in the file.
        QCOMPARE(answers.prompts.at(0), QStringLiteral("CP949에 없는 글자 2개는 ?로 저장되었습니다 (첫 회원: 김😀민).\r\n"
                                                       "글자를 그대로 두려면 엑셀(xlsx)로 저장하십시오."));
        QVERIFY(answers.prompts.at(1).startsWith(QStringLiteral("엑셀에서 열어보시려면")));
        QFile f(p.home() + QStringLiteral("Excel/출력.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains(QByteArray("\r\n\xb1\xe8?\xb9\xce,")));   // 김?민
        // The line break before the name and the comma after it show that the name is the first
        // column. Only the ü is replaced, the letters around it stay.
        QVERIFY(bytes.contains(QByteArray("\r\nM?ller,")));
        QCOMPARE(answers.unanswered, 0);
    }
};

// The tests create real widgets, which need a QApplication, so the main without a GUI would not do
// here.
QTEST_MAIN(TestFrmHangSet)
#include "tst_frm_hang_set.moc"
