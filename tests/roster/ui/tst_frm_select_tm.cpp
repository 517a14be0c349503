// The range dialog offscreen: a refused range keeps it open for a correction, OK hands the range back and
// remembers it, cancel hands back nothing, and the keys move between the boxes.
#include "roster/ui/frm_select_tm.h"

#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The dialog is built from a program folder and a record count, and starts with the range from 1
// to that count. The tests fill txtTerm (0 is the start, 1 the end), press OK or cancel, and read
// the range back as text from gsRet and gsRet2. An accepted range is kept in the folder, so a
// second dialog on the same folder starts from it.
class TestFrmSelectTm : public QObject {
    Q_OBJECT
private slots:
    void refusedThenCorrected()
    {
        TempProgram p;
        DialogAnswers answers;
        frmSelectTm d(p.home(), 250);
        QCOMPARE(d.Label2->text(), QStringLiteral("전체 레코드 수 : 250"));
        QCOMPARE(d.txtTerm[0]->text(), QStringLiteral("1"));
        QCOMPARE(d.txtTerm[1]->text(), QStringLiteral("250"));
        d.show();
        d.txtTerm[0]->setText(QStringLiteral("30"));
        d.txtTerm[1]->setText(QStringLiteral("20"));
        d.Command1[0]->click();
        QCOMPARE(answers.prompts, QStringList{QStringLiteral("시작번호가 끝번호보다 높을 수 없습니다")});
        QVERIFY(d.isVisible());
        QVERIFY(d.gsRet.isEmpty());
        // An end beyond the count is not refused like a reversed range but cut down to the count:
        // 9999 of 250 records is handed back as 250.
        d.txtTerm[1]->setText(QStringLiteral("9999"));
        d.Command1[0]->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.gsRet, QStringLiteral("30"));
        QCOMPARE(d.gsRet2, QStringLiteral("250"));

        frmSelectTm again(p.home(), 250);
        QCOMPARE(again.txtTerm[0]->text(), QStringLiteral("30"));
        QCOMPARE(again.txtTerm[1]->text(), QStringLiteral("250"));
        again.show();
        // The boxes hold 30 and 250 at this point, yet cancel must leave both results empty.
        again.Command1[1]->click();
        QVERIFY(again.gsRet.isEmpty());
        QVERIFY(again.gsRet2.isEmpty());
    }

    void keysAndLeavingABox()
    {
        TempProgram p;
        frmSelectTm d(p.home(), 10);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The boxes are corrected when focus leaves them, so the window has to be active for the
        // focus moves below.
        QApplication::setActiveWindow(&d);
        d.txtTerm[0]->setFocus();
        QTRY_VERIFY(d.txtTerm[0]->hasFocus());
        d.txtTerm[0]->setText(QStringLiteral("0"));
        QTest::keyClick(d.txtTerm[0], Qt::Key_Return);
        QTRY_VERIFY(d.txtTerm[1]->hasFocus());
        QCOMPARE(d.txtTerm[0]->text(), QStringLiteral("1"));   // clamped on leaving
        // 50 is above the count of 10, so leaving the box by the Up key cuts it to 10.
        d.txtTerm[1]->setText(QStringLiteral("50"));
        QTest::keyClick(d.txtTerm[1], Qt::Key_Up);
        QTRY_VERIFY(d.txtTerm[0]->hasFocus());
        QCOMPARE(d.txtTerm[1]->text(), QStringLiteral("10"));
        QTest::keyClick(d.txtTerm[0], Qt::Key_Up);               // the start box stays
        QVERIFY(d.txtTerm[0]->hasFocus());
        d.txtTerm[0]->clear();
        // The keys are sent one by one so that the box can reject the point, which leaves 25. That
        // is above the count of 10 but stands, because the box has not been left yet.
        QTest::keyClicks(d.txtTerm[0], QStringLiteral("2.5"));   // digits only
        QCOMPARE(d.txtTerm[0]->text(), QStringLiteral("25"));
    }
};

QTEST_MAIN(TestFrmSelectTm)
#include "tst_frm_select_tm.moc"
