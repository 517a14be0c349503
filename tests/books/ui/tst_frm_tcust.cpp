// The code-list editor window on a member file: defaults shown, change, add (also after a tab change), cancel,
// delete, the refusal of an empty value, and the window's mode (showing an entry or adding one) that the
// commands and the list follow.
#include "books/ui/frm_tcust.h"
#include "books/code_list_editor.h"
#include "common/msgbox.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

class TestFrmTCust : public QObject {
    Q_OBJECT

    static QStringList stored(db::Database &db, int kind)
    {
        QStringList out;
        for (const auto &e : books::loadCodeKind(db, kind))
            out << e.value;
        return out;
    }

private slots:
    void opensOnTheDefaultsAndChangesTheShownEntry()
    {
        TempProgram p;
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        frmTCust w(p.state);
        QCOMPARE(w.SSTab1->count(), 13);
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("동문회관 건립기금"));
        QCOMPARE(w.xGrdScore->rowCount(), 1);

        w.SSTab1->setCurrentIndex(8);   // 관리등급 A B C D
        QCOMPARE(w.xGrdScore->rowCount(), 4);
        w.xGrdScore->setCurrentCell(2, 1);
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("C"));
        w.xTxtCode0->setText(QStringLiteral("특"));
        w.xCmdSaveS->click();
        QCOMPARE(w.xGrdScore->item(2, 1)->text(), QStringLiteral("특"));
        QCOMPARE(stored(*p.state.gdbMember, 8),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("특")}));
    }

    void aNewEntryGoesToTheKindItWasStartedIn()
    {
        TempProgram p;
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        frmTCust w(p.state);
        w.SSTab1->setCurrentIndex(6);   // 발송꼬리말
        w.xCmdAddNewS->click();
        QVERIFY(w.adding());
        QVERIFY(!w.xGrdScore->isEnabled());
        w.xTxtCode0->setText(QStringLiteral("올림"));
        w.SSTab1->setCurrentIndex(7);   // another tab while typing
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("올림"));
        w.xCmdSaveS->click();
        QVERIFY(!w.adding());
        QCOMPARE(w.kind(), 6);
        QCOMPARE(w.xGrdScore->item(w.xGrdScore->rowCount() - 1, 1)->text(), QStringLiteral("올림"));
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("올림"));
        QCOMPARE(stored(*p.state.gdbMember, 6).size(), 3);
        QCOMPARE(stored(*p.state.gdbMember, 7).size(), 4);
    }

    void cancelEmptyRefusalAndDelete()
    {
        TempProgram p;
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        DialogAnswers answers;
        frmTCust w(p.state);
        w.SSTab1->setCurrentIndex(6);
        w.xCmdAddNewS->click();
        w.xTxtCode0->setText(QStringLiteral("버릴값"));
        w.xCmdCancelS->click();
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("드림"));
        QCOMPARE(stored(*p.state.gdbMember, 6).size(), 2);

        w.xTxtCode0->clear();
        answers.answer(vbOK);
        w.xCmdSaveS->click();   // refused: the shown entry keeps its value
        QCOMPARE(answers.prompts.size(), 1);
        QCOMPARE(stored(*p.state.gdbMember, 6), (QStringList{QStringLiteral("드림"), QStringLiteral("보냄")}));

        answers.answer(vbNo);
        w.xCmdDeleteS->click();
        QCOMPARE(stored(*p.state.gdbMember, 6).size(), 2);
        answers.answer(vbYes);
        w.xCmdDeleteS->click();   // the shown entry, 드림
        QCOMPARE(stored(*p.state.gdbMember, 6), QStringList{QStringLiteral("보냄")});
        answers.answer(vbYes);
        w.xCmdDeleteS->click();
        QVERIFY(stored(*p.state.gdbMember, 6).isEmpty());
        QCOMPARE(w.xTxtCode0->text(), QString());
        answers.answer(vbYes);
        answers.answer(vbOK);
        w.xCmdDeleteS->click();
        QCOMPARE(answers.prompts.last(), QStringLiteral("삭제할 내용이 없습니다"));
        QCOMPARE(answers.unanswered, 0);
        // Saving into the emptied kind adds.
        w.xTxtCode0->setText(QStringLiteral("새꼬리말"));
        w.xCmdSaveS->click();
        QCOMPARE(stored(*p.state.gdbMember, 6), QStringList{QStringLiteral("새꼬리말")});
    }

    // 추가 puts the window in the adding mode and 저장 or 취소 takes it back; a refused 저장 keeps it, and so does
    // another tab. The commands and the list follow the mode.
    void theModeSwitchesAndTheWidgetsFollowIt_data()
    {
        QTest::addColumn<QString>("value");   // typed into the new entry
        QTest::addColumn<bool>("cancel");     // ended by 취소 rather than 저장
        QTest::addColumn<bool>("stillAdding");
        QTest::addColumn<int>("entries");     // the entries of 발송꼬리말 after it
        QTest::newRow("saved") << QStringLiteral("올림") << false << false << 3;
        QTest::newRow("cancelled") << QStringLiteral("올림") << true << false << 2;
        QTest::newRow("refused") << QString() << false << true << 2;
    }

    void theModeSwitchesAndTheWidgetsFollowIt()
    {
        QFETCH(QString, value);
        QFETCH(bool, cancel);
        QFETCH(bool, stillAdding);
        QFETCH(int, entries);
        TempProgram p;
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        DialogAnswers answers;
        frmTCust w(p.state);
        w.show();
        const auto follows = [&w](bool adding) {
            QCOMPARE(w.mode(), adding ? frmTCust::Mode::Adding : frmTCust::Mode::Showing);
            QCOMPARE(w.adding(), adding);
            QCOMPARE(w.xCmdAddNewS->isVisible(), !adding);
            QCOMPARE(w.xCmdCancelS->isVisible(), adding);   // in the place of 추가
            QCOMPARE(w.xCmdDeleteS->isEnabled(), !adding);
            QCOMPARE(w.xGrdScore->isEnabled(), !adding);
        };
        w.SSTab1->setCurrentIndex(6);   // 발송꼬리말: 드림, 보냄
        follows(false);
        QVERIFY(!QTest::currentTestFailed());
        w.xCmdAddNewS->click();
        follows(true);
        QVERIFY(!QTest::currentTestFailed());
        w.xTxtCode0->setText(value);
        w.SSTab1->setCurrentIndex(7);   // another tab: still adding, to the kind it was started in
        follows(true);
        QVERIFY(!QTest::currentTestFailed());

        answers.answer(vbOK);
        (cancel ? w.xCmdCancelS : w.xCmdSaveS)->click();
        follows(stillAdding);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(stored(*p.state.gdbMember, 6).size(), entries);
        QCOMPARE(answers.prompts.size(), stillAdding ? 1 : 0);   // the refusal of the empty value
    }

    // Typed text that 저장 has not written is asked about before another entry, another tab or closing leaves it.
    void unsavedTextIsAskedAbout()
    {
        TempProgram p;
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        DialogAnswers answers;
        frmTCust w(p.state);
        w.SSTab1->setCurrentIndex(8);   // 관리등급 A B C D
        w.xGrdScore->setCurrentCell(1, 1);
        QCOMPARE(answers.prompts.size(), 0);   // nothing typed: no question

        w.xTxtCode0->setText(QStringLiteral("비"));
        answers.answer(vbCancel);
        w.xGrdScore->setCurrentCell(3, 1);   // 취소 stays
        QCOMPARE(answers.prompts.last(), kUnsavedQuestion);
        QCOMPARE(w.shownEntry(), 1);
        QCOMPARE(w.xGrdScore->currentRow(), 1);
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("비"));
        answers.answer(vbCancel);
        w.SSTab1->setCurrentIndex(6);
        QCOMPARE(w.kind(), 8);
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("비"));
        answers.answer(vbCancel);
        QVERIFY(!w.close());
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("비"));

        answers.answer(vbNo);
        w.xGrdScore->setCurrentCell(3, 1);   // 아니오 drops the text and goes on
        QCOMPARE(w.shownEntry(), 3);
        QCOMPARE(w.xTxtCode0->text(), QStringLiteral("D"));
        QCOMPARE(stored(*p.state.gdbMember, 8),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

        w.xTxtCode0->setText(QStringLiteral("특"));
        answers.answer(vbYes);
        w.SSTab1->setCurrentIndex(6);   // 예 saves first
        QCOMPARE(w.kind(), 6);
        QCOMPARE(stored(*p.state.gdbMember, 8),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("특")}));

        w.xCmdAddNewS->click();
        w.xTxtCode0->setText(QStringLiteral("올림"));
        answers.answer(vbYes);
        QVERIFY(w.close());
        QCOMPARE(stored(*p.state.gdbMember, 6).size(), 3);
        QCOMPARE(answers.unanswered, 0);
    }
};

QTEST_MAIN(TestFrmTCust)
#include "tst_frm_tcust.moc"
