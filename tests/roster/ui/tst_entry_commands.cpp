// New-member entry on the main screen, offscreen on a small member file: the new-member step and its cancel, the
// save of a new and of an edited member, the copy (its name, its code, no dues), the refusals after a search by
// payment date, a failed save that keeps the entry, Alt+S, and the automatic-number boxes.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "common/app_state.h"
#include "platform/db/database.h"
#include "common/msgbox.h"
#include "members/member_list.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/field_box.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/record_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Two members, 나회원 (code 1000001, paid January and unpaid February of the working year), shown first by the
// default order, and 가회원.
void twoMembers(TempProgram &p, int year)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{1, "나회원"}, {3, "서울 나"}, {33, "1000001"}});
    rosterfixture::addMember(*d, 1002, {{1, "가회원"}, {3, "서울 가"}, {33, "1000002"}});
    d->execute("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) values (1001, ?, 0, 1, 10000, ?)",
               {year, QStringLiteral("%1-01-10").arg(year)});
    d->execute("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) values (1001, ?, 1, 0, 10000, '')", {year});
    d->execute("insert into Code_T (KuB, NaeY) values (2, '서울')");
}

struct Screen {
    ScreenProgram g;
    int year = QDate::currentDate().year();
    std::unique_ptr<frmTop> top;
    explicit Screen(bool members = true)
    {
        if (members)
            twoMembers(g.p, year);
        else
            rosterfixture::createMemberFile(g.p);
    }
    bool load()
    {
        top = std::make_unique<frmTop>(g.p.state);
        return top->Form_Load();
    }
    EntryCommands &entry() { return *top->parts().memberCommands->entryCommands; }
    QPushButton *button(const char *name) { return top->findChild<QPushButton *>(QString::fromLatin1(name)); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    db::Database &file() { return *top->screen().list().database(); }
    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        return file().scalar(sql, params).toLongLong();
    }
    // The controls new-member entry switches off that this screen has, enabled or not.
    QList<bool> lockedStates()
    {
        QList<bool> out;
        for (const char *name : {"xCmdPrint", "xCmdExit", "cmdAllSelect", "xCmdCopy", "xCmdSheet", "cmdFirst",
                                 "FrameFind", "OptSort_0", "xCboItem_1", "DBGrid1"})
            out << top->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled();
        for (const char *name : {"mnuFile", "mnuFind", "mnuPrn", "mnuWrite"})
            out << top->findChild<QMenu *>(QString::fromLatin1(name))->menuAction()->isEnabled();
        return out;
    }
    QString name() { return top->parts().memberPanel->txtData[1]->text(); }
};

const QList<bool> kAllOn(14, true);
const QList<bool> kAllOff(14, false);

} // namespace

class TestEntryCommands : public QObject {
    Q_OBJECT
private slots:
    void newMemberThenCancel()
    {
        Screen s;
        QVERIFY(s.load());
        QCOMPARE(s.name(), QStringLiteral("나회원"));
        QCOMPARE(s.lockedStates(), kAllOn);
        // An unsaved change of the shown member.
        s.top->parts().memberPanel->txtData[3]->setText(QStringLiteral("바뀐 주소"));

        s.click("xCmdAddNew");
        QVERIFY(s.entry().entering());
        QVERIFY(s.button("xCmdAddNew")->isHidden());
        QVERIFY(!s.entry().xCmdCancel->isHidden());
        QCOMPARE(s.entry().xCmdCancel->geometry(), s.button("xCmdAddNew")->geometry());
        QCOMPARE(s.lockedStates(), kAllOff);
        QVERIFY(s.button("xCmdSave")->isEnabled());
        QVERIFY(s.top->findChild<QMenu *>("mnuHelp")->menuAction()->isEnabled());
        // 입력시 화면지움 is ticked: the screen is cleared; automatic numbers propose the next code.
        QCOMPARE(s.name(), QString());
        QCOMPARE(s.top->parts().memberPanel->txtData[3]->text(), QString());
        QCOMPARE(s.top->parts().memberPanel->txtData[33]->text(), QStringLiteral("1000003"));
        QCOMPARE(s.top->parts().recordView->xtxtDon[0]->text(), QString());

        QTest::mouseClick(s.entry().xCmdCancel, Qt::LeftButton);
        QVERIFY(!s.entry().entering());
        QVERIFY(!s.button("xCmdAddNew")->isHidden());
        QVERIFY(s.entry().xCmdCancel->isHidden());
        QCOMPARE(s.lockedStates(), kAllOn);
        // The stored member again; nothing was written.
        QCOMPARE(s.name(), QStringLiteral("나회원"));
        QCOMPARE(s.top->parts().memberPanel->txtData[3]->text(), QStringLiteral("서울 나"));
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(2));
        QCOMPARE(s.g.answers.prompts, QStringList());
    }

    // 신규입력, then 저장 with neither 성명 nor 회사명: the save asks first. No keeps the entry as typed and writes
    // nothing; Yes adds the member. A company name alone is a member that needs no question.
    void namelessMemberSaveAsks_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nameless, No") << QString() << int(vbNo) << true << false;
        QTest::newRow("nameless, Yes") << QString() << int(vbYes) << true << true;
        QTest::newRow("a company only") << QStringLiteral("예시상사") << int(vbNo) << false << true;
    }
    void namelessMemberSaveAsks()
    {
        QFETCH(QString, company);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        Screen s;
        QVERIFY(s.load());
        s.click("xCmdAddNew");
        QVERIFY(s.entry().entering());
        s.top->parts().memberPanel->txtData[3]->setText(QStringLiteral("서울 새주소"));
        s.top->parts().memberPanel->txtData[9]->setText(company);
        s.g.answers.answer(answer);
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts, asked ? QStringList{roster::kNamelessQuestion} : QStringList{});
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(saved ? 3 : 2));
        QCOMPARE(s.entry().entering(), !saved);
        if (!saved)   // the screen stays as typed
            QCOMPARE(s.top->parts().memberPanel->txtData[3]->text(), QStringLiteral("서울 새주소"));
        else
            QCOMPARE(s.count("select count(*) from [회원명부] where 주소11 = '서울 새주소'"), qint64(1));
    }

    // Esc in a field box ends the entry as the cancel button does; the delete button is off meanwhile.
    void escapeCancelsTheEntry()
    {
        Screen s;
        QVERIFY(s.load());
        s.click("xCmdAddNew");
        QVERIFY(s.entry().entering());
        QVERIFY(!s.button("xCmdDelete")->isEnabled());
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("새회원"));
        QTest::keyClick(s.top->parts().memberPanel->txtData[1], Qt::Key_Escape);
        QVERIFY(!s.entry().entering());
        QVERIFY(s.button("xCmdDelete")->isEnabled());
        QCOMPARE(s.name(), QStringLiteral("나회원"));
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(2));
    }

    void newMemberKeepsTheShownValuesWithoutClearing()
    {
        Screen s;
        QVERIFY(s.load());
        s.top->parts().memberPanel->chkClear->setChecked(false);
        s.top->parts().memberPanel->xChkNumber->setChecked(false);
        s.click("xCmdAddNew");
        QCOMPARE(s.name(), QString());
        QCOMPARE(s.top->parts().memberPanel->txtData[3]->text(), QStringLiteral("서울 나"));
        QCOMPARE(s.top->parts().memberPanel->txtData[33]->text(), QStringLiteral("1000001"));   // no proposal
    }

    void dateFieldZeroAndTheClassCode()
    {
        Screen s;
        s.g.p.state.workingDateSource = [] { return QDate(2026, 3, 4); };
        s.g.p.state.gsUser[0] = QStringLiteral("Pellmar 동문회");
        QVERIFY(s.load());
        s.top->parts().screenCaptions->fieldOptionClicked(members::FieldOption::Date, 0);
        s.top->resize(s.top->minimumSize());
        s.top->show();
        s.top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.top.get()));
        s.top->parts().memberPanel->codeBoxes[10]->setEditText(QStringLiteral("7"));
        s.click("xCmdAddNew");
        // Field 0 marked as a date takes the working date; with automatic numbers the name box has the focus.
        QCOMPARE(s.top->parts().memberPanel->txtData[0]->text(), QStringLiteral("2026-03-04"));
        QCOMPARE(s.top->parts().memberPanel->codeBoxes[8]->currentText(), QStringLiteral("2026-03-04"));
        QVERIFY(s.top->parts().memberPanel->txtData[1]->hasFocus());
        // The organisation numbered by class: class 7's first code.
        QCOMPARE(s.top->parts().memberPanel->txtData[33]->text(), QStringLiteral("0070001"));
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("칠기"));
        s.click("xCmdSave");
        QCOMPARE(s.file().scalar("select 일자 from [회원명부] where 참고14 = '0070001'").toString(),
                 QStringLiteral("2026-03-04"));
        QTRY_VERIFY(s.button("xCmdAddNew")->hasFocus());
    }

    void newMemberSaved()
    {
        Screen s;
        QVERIFY(s.load());
        s.click("xCmdAddNew");
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("다회원"));
        s.top->parts().memberPanel->codeBoxes[10]->setEditText(QStringLiteral("25"));
        s.top->parts().memberPanel->codeBoxes[2]->setEditText(QStringLiteral("부산"));   // a new 그룹1 value
        s.top->parts().recordView->xtxtDon[2]->setText(QStringLiteral("12,000원"));
        s.top->parts().recordView->xCheckNap[2]->setChecked(true);
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts, QStringList());
        QVERIFY(!s.g.p.state.gbBusy);
        QVERIFY(!s.entry().entering());
        QCOMPARE(s.lockedStates(), kAllOn);
        const qint64 key = s.count("select codeman from [회원명부] where 성명 = '다회원'");
        QVERIFY(key > 1002);
        QCOMPARE(s.count("select count(*) from [회원명부] where codeman = ? and 참고14 = '1000003'", {key}), qint64(1));
        QCOMPARE(s.count("select 금액 from [금액] where 회원번호 = ? and 월 = 2", {key}), qint64(12000));
        QCOMPARE(s.file().scalar("select 적요 from Money").toString(), QStringLiteral("3월분회비 25-1000003(다회원)"));
        // The new member stands last in the list and is shown.
        QCOMPARE(s.top->screen().list().count(), 3);
        QCOMPARE(s.top->screen().list().keyAt(2), key);
        QCOMPARE(s.top->parts().recordView->currentRow(), 2);
        QCOMPARE(s.name(), QStringLiteral("다회원"));
        QCOMPARE(s.top->parts().recordView->xtxtDon[2]->text(), QStringLiteral("12,000"));
        QCOMPARE(s.entry().sLastGroup, QStringLiteral("25"));
        QVERIFY(s.top->parts().memberPanel->codeBoxes[2]->findText(QStringLiteral("부산")) >= 0);

        // The next new member is offered the last 기수.
        s.click("xCmdAddNew");
        QCOMPARE(s.top->parts().memberPanel->txtData[19]->text(), QStringLiteral("25"));
        QCOMPARE(s.top->parts().memberPanel->codeBoxes[10]->currentText(), QStringLiteral("25"));
        QCOMPARE(s.top->parts().memberPanel->txtData[33]->text(), QStringLiteral("1000004"));
    }

    void editSaved()
    {
        Screen s;
        QVERIFY(s.load());
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("나회원2"));
        s.top->parts().recordView->xtxtDon[3]->setText(QStringLiteral("500"));
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts, QStringList());
        QCOMPARE(s.file().scalar("select 성명 from [회원명부] where codeman = 1001").toString(), QStringLiteral("나회원2"));
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(2));
        QCOMPARE(s.top->screen().list().text(0, 1), QStringLiteral("나회원2"));
        QCOMPARE(s.top->parts().recordView->gLblMisu->text(), QStringLiteral("미수금 10,500 원"));
    }

    void editToAnotherMembersCodeIsRefused()
    {
        Screen s;
        QVERIFY(s.load());
        s.top->parts().memberPanel->txtData[33]->setText(QStringLiteral("1000002"));
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts, QStringList({"이미 입력된 코드 입니다.", "저장되지 않았습니다."}));
        QCOMPARE(s.file().scalar("select 참고14 from [회원명부] where codeman = 1001").toString(),
                 QStringLiteral("1000001"));
        QCOMPARE(s.top->parts().memberPanel->txtData[33]->text(), QStringLiteral("1000002"));   // as typed
    }

    void copy_data()
    {
        QTest::addColumn<bool>("clearBefore");
        QTest::newRow("입력시 화면지움 ticked") << true;
        QTest::newRow("입력시 화면지움 unticked") << false;
    }
    void copy()
    {
        QFETCH(bool, clearBefore);
        Screen s;
        QVERIFY(s.load());
        s.top->parts().memberPanel->chkClear->setChecked(clearBefore);
        QCOMPARE(s.top->parts().recordView->xtxtDon[0]->text(), QStringLiteral("10,000"));
        s.top->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.top.get()));
        QTest::mouseClick(s.entry().xCmdCopy, Qt::LeftButton);
        QCOMPARE(s.g.answers.prompts, QStringList());
        QVERIFY(!s.entry().entering());
        const qint64 key = s.count("select codeman from [회원명부] where 성명 = '_사본_나회원'");
        QVERIFY(key > 1002);
        QCOMPARE(s.file().scalar("select 주소11 from [회원명부] where codeman = ?", {key}).toString(),
                 QStringLiteral("서울 나"));
        QCOMPARE(s.file().scalar("select 참고14 from [회원명부] where codeman = ?", {key}).toString(),
                 QStringLiteral("1000003"));
        // The source's months are not copied: no dues rows, no second posting of money received once.
        QCOMPARE(s.count("select count(*) from [금액] where 회원번호 = ?", {key}), qint64(0));
        QCOMPARE(s.count("select count(*) from Money"), qint64(0));
        QCOMPARE(s.count("select count(*) from [금액] where 회원번호 = 1001"), qint64(2));
        QCOMPARE(s.top->parts().memberPanel->chkClear->isChecked(), clearBefore);
        QVERIFY(s.top->parts().memberPanel->txtData[33]->hasFocus());
        QCOMPARE(s.name(), QStringLiteral("_사본_나회원"));
    }

    void copyWithoutAutomaticNumbersWaitsForACode()
    {
        Screen s;
        QVERIFY(s.load());
        s.top->parts().memberPanel->xChkNumber->setChecked(false);
        s.g.answers.answer(vbOK);
        s.g.answers.answer(vbOK);
        s.entry().mnuCopyMan->trigger();
        QCOMPARE(s.g.answers.prompts, QStringList({"이미 입력된 코드 입니다.", "저장되지 않았습니다."}));
        QVERIFY(s.entry().entering());
        QCOMPARE(s.name(), QStringLiteral("_사본_나회원"));
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(2));
        s.top->parts().memberPanel->txtData[33]->setText(QStringLiteral("777"));
        s.click("xCmdSave");
        QVERIFY(!s.entry().entering());
        QCOMPARE(s.count("select count(*) from [회원명부] where 참고14 = '777' and 성명 = '_사본_나회원'"), qint64(1));
    }

    void refusalsAfterASearchByPaymentDate()
    {
        Screen s;
        QVERIFY(s.load());
        s.top->screen().setListSearch(QStringLiteral("날짜로검색"));
        s.click("xCmdAddNew");
        QTest::mouseClick(s.entry().xCmdCopy, Qt::LeftButton);
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts, QStringList({"날짜로 검색후에는 새로고침을 누른후 입력가능합니다",
                                                   "날짜로 검색후에는 새로고침을 누른후 입력가능합니다",
                                                   "날짜로 검색후에는 새로고침을 누른후 저장됩니다."}));
        QVERIFY(!s.entry().entering());
        QCOMPARE(s.lockedStates(), kAllOn);
        QCOMPARE(s.name(), QStringLiteral("나회원"));
        QVERIFY(s.top->parts().memberPanel->chkClear->isChecked());
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(2));
    }

    void failedSaveKeepsTheEntry()
    {
        Screen s;
        QVERIFY(s.load());
        s.file().executeScript("create trigger refuse before insert on [회원명부] begin select raise(abort, 'full'); end");
        s.click("xCmdAddNew");
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("다회원"));
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts.size(), 1);
        QVERIFY(s.g.answers.prompts[0].startsWith(QStringLiteral("회원 자료를 저장하지 못했습니다.")));
        QVERIFY(s.entry().entering());
        QCOMPARE(s.lockedStates(), kAllOff);
        QCOMPARE(s.name(), QStringLiteral("다회원"));
        QVERIFY(!s.g.p.state.gbBusy);
        QCOMPARE(s.top->screen().list().count(), 2);
    }

    void firstMemberOfAnEmptyFile()
    {
        Screen s(false);
        QVERIFY(s.load());
        QCOMPARE(s.top->screen().list().count(), 0);
        // Copy does nothing on an empty list.
        QTest::mouseClick(s.entry().xCmdCopy, Qt::LeftButton);
        QVERIFY(!s.entry().entering());
        s.top->parts().memberPanel->xChkNumber->setChecked(false);
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("첫회원"));
        s.click("xCmdSave");
        QCOMPARE(s.g.answers.prompts, QStringList());
        QCOMPARE(s.file().scalar("select 참고14 from [회원명부] where 성명 = '첫회원'").toString(), QStringLiteral("1"));
        QCOMPARE(s.top->screen().list().count(), 1);
        QVERIFY(!s.entry().entering());
    }

    void cancelOnAnEmptyListKeepsTheTypedValues()
    {
        Screen s(false);
        QVERIFY(s.load());
        s.click("xCmdAddNew");
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("입력중"));
        QTest::mouseClick(s.entry().xCmdCancel, Qt::LeftButton);
        QVERIFY(!s.entry().entering());
        QCOMPARE(s.name(), QStringLiteral("입력중"));
        QCOMPARE(s.count("select count(*) from [회원명부]"), qint64(0));
    }

    void altSSaves()
    {
        Screen s;
        QVERIFY(s.load());
        s.top->resize(s.top->minimumSize());
        s.top->show();
        s.top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.top.get()));
        s.top->parts().memberPanel->txtData[1]->setFocus();
        s.top->parts().memberPanel->txtData[1]->setText(QStringLiteral("단축키"));
        QTest::keyClick(s.top->parts().memberPanel->txtData[1], Qt::Key_S, Qt::AltModifier);
        // The access key clicks the button after its press is shown.
        QTRY_COMPARE(s.file().scalar("select 성명 from [회원명부] where codeman = 1001").toString(), QStringLiteral("단축키"));
    }

    void automaticNumberBoxesFollowTheirCheckBox_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << QByteArray("1\r\n10\r\n5\r\n") << true;
        QTest::newRow("off") << QByteArray(" 0 \r\n10\r\n5\r\n") << false;
    }
    void automaticNumberBoxesFollowTheirCheckBox()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, shown);
        Screen s;
        s.g.p.writeFile(QStringLiteral("옵션/자동증가4.brv"), file);
        QVERIFY(s.load());
        QCOMPARE(!s.top->parts().memberPanel->xTxtCount->isHidden(), shown);
        QCOMPARE(!s.top->parts().memberPanel->xTxtCount0->isHidden(), shown);
        s.top->parts().memberPanel->xChkNumber->setChecked(!shown);
        QCOMPARE(!s.top->parts().memberPanel->xTxtCount->isHidden(), !shown);
        QCOMPARE(!s.top->parts().memberPanel->xTxtCount0->isHidden(), !shown);
    }
};

QTEST_MAIN(TestEntryCommands)
#include "tst_entry_commands.moc"
