// The two address-print settings dialogs offscreen: the line lists with the " #2" rule, hidden lists saved, a typed
// list, cancel, the spacing and dash boxes, and a write that fails leaving file and memory as they were.
#include "common/app_state.h"
#include "print/ui/address_settings_dialogs.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace print;

namespace {


// Drives frmEnv49 and frmEnv20 through real clicks and checks what reaches the options file
// Env70.brv and the program's memory. Each test makes its own TempProgram, opens a window on its
// state, changes controls and presses Command1[0] to accept or Command1[1] to cancel. Afterwards
// it looks at the file, at p.state.printEnv or at both. Stored values are picked by line position,
// so a change in the file's line order breaks these checks.
members::Captions captions()
{
    members::Captions c = members::defaultCaptions();
    // A blank caption and an empty one in a row: the lists are expected to name each after the
    // entry before it plus " #2", so entry 5 ends in " #2 #2".
    c[4] = QStringLiteral(" ");
    c[5] = QString();
    return c;
}

// Clicks near the left edge, on the indicator of a check box or radio button; in a wide one with a
// short text the middle can lie outside the part that reacts.
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

} // namespace

class TestAddressSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    void lineListsSaveTheirFields()
    {
        TempProgram p;
        DialogAnswers answers;
        frmEnv49 w(p.state, captions());
        w.show();
        // The isVisible() checks below need a shown window: a child of a hidden window counts as
        // not visible whatever its own setting.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(p.optionLines(QStringLiteral("Env70.brv")).size(), 20);   // written from memory on opening
        QCOMPARE(w.cboJul[0]->count(), 34);
        QCOMPARE(w.cboJul[0]->itemText(4), QStringLiteral("주소(회사) #2"));
        QCOMPARE(w.cboJul[0]->itemText(5), QStringLiteral("주소(회사) #2 #2"));
        QVERIFY(w.optJul[1]->isChecked());   // three lines by default
        QVERIFY(w.cboJul[2]->isVisible());
        QVERIFY(!w.cboJul[3]->isVisible());
        QCOMPARE(w.cboJul[3]->currentIndex(), 18);
        w.cboJul[2]->setCurrentIndex(7);
        w.cboJul[3]->setCurrentIndex(11);
        click(w.optJul[0]);   // two lines: lines 3 and 4 hidden, still saved
        QVERIFY(!w.cboJul[2]->isVisible());
        QVERIFY(!w.cboJul[3]->isVisible());
        // Text that matches no entry is stored as 0, the second field in the lines compared below.
        w.cboJul[1]->setEditText(QStringLiteral("아무거나"));
        w.cboJul[4]->setCurrentIndex(2);
        click(w.Command1[0]);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QStringList l = p.optionLines(QStringLiteral("Env70.brv"));
        QCOMPARE(l.mid(12, 7), (QStringList{" 0 ", " 3 ", " 0 ", " 7 ", " 11 ", " 2 ", " 5 "}));
        QCOMPARE(p.state.printEnv.giLineField, (std::array<int, 6>{3, 0, 7, 11, 2, 5}));
        QCOMPARE(p.state.printEnv.giLineCount, 0);
        QVERIFY(answers.prompts.isEmpty());
    }

    void cancelWritesNothing()
    {
        TempProgram p;
        // The file must exist before the window opens, since opening writes a missing one and
        // there would be nothing to compare with.
        savePrintEnvironment(p.home(), p.state.printEnv);
        const QByteArray before = p.readFile(QStringLiteral("옵션/Env70.brv"));
        frmEnv20 w(p.state, QStringLiteral("직 책"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Text1->setText(QStringLiteral("님"));
        click(w.chkHipon[0]);
        click(w.Command1[1]);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(p.readFile(QStringLiteral("옵션/Env70.brv")), before);
        QCOMPARE(p.state.printEnv.gsHonorific, QStringLiteral(" 귀 하"));
    }

    void honorificSpacingAndMark()
    {
        TempProgram p;
        PrintEnvironment stored;
        stored.giLineField[2] = -1;   // nothing chosen once: kept in the file by a writer that does not edit it
        savePrintEnvironment(p.home(), stored);
        frmEnv20 w(p.state, QStringLiteral("직 책"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Label3->text(), QStringLiteral("직책 인쇄포함"));
        QCOMPARE(w.Label4->text(), QStringLiteral("직책 인쇄위치"));
        QCOMPARE(w.Text1->text(), QStringLiteral(" 귀 하"));
        QVERIFY(w.optDan[0]->isChecked());
        QVERIFY(w.optPos[1]->isChecked());
        QCOMPARE(w.txtWoo[2]->text(), QStringLiteral("10"));
        QVERIFY(w.chkHipon[0]->isChecked());
        w.Text1->setText(QStringLiteral(" 님"));
        click(w.optDan[1]);
        click(w.optZip[1]);
        // A box keeps the number its text starts with, so "7mm" is stored as 7; text with no
        // number is stored as 0.
        w.txtWoo[0]->setText(QStringLiteral("7mm"));
        w.txtWoo[3]->setText(QStringLiteral("간격"));
        click(w.chkHipon[1]);   // ticked -> not ticked
        click(w.OptRound[1]);
        click(w.Command1[0]);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QStringList l = p.optionLines(QStringLiteral("Env70.brv"));
        QCOMPARE(l.at(0), QStringLiteral(" 님"));
        QCOMPARE(l.mid(3, 9), (QStringList{" 1 ", " 1 ", " 1 ", " 7 ", " 6 ", " 1 ", " 10 ", " 0 ", " 0 "}));
        QCOMPARE(l.at(15), QStringLiteral("-1 "));
        QCOMPARE(l.at(19), QStringLiteral(" 1 "));
        QCOMPARE(p.state.printEnv.gsHonorific, QStringLiteral(" 님"));
        QCOMPARE(p.state.printEnv.giLineField[2], 0);
    }

    void failedWriteShowsTheReasonAndKeepsMemory()
    {
        TempProgram p;
        DialogAnswers answers;
        frmEnv20 w(p.state, QStringLiteral("직책"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Copied after opening and before any edit, so the last check catches a new honorific that
        // reached memory although the write failed.
        const PrintEnvironment memory = p.state.printEnv;
        QVERIFY(QFile::remove(p.home() + QStringLiteral("옵션/Env70.brv")));
        // A folder under the file's name makes the write fail whatever the user's rights. The file
        // written on opening has to go first, or the folder could not be made.
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션/Env70.brv")));
        w.Text1->setText(QStringLiteral(" 님"));
        click(w.Command1[0]);
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts.first().startsWith(QStringLiteral("설정을 저장하지 못했습니다.\n")));
        QVERIFY(w.isVisible());
        QCOMPARE(p.state.printEnv, memory);
    }
};

QTEST_MAIN(TestAddressSettingsDialogs)
#include "tst_address_settings_dialogs.moc"
