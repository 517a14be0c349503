// The main screen offscreen with unsaved edits: moving to another member, 처음상태 and closing ask first (예 saves
// and goes on, 아니오 drops and goes on, 취소 stays with the screen as it was), and nothing is asked when nothing
// was typed. A second connection to the same file stands for another copy of the program: the screen's save, tick
// and flag writes refuse what that copy changed, say so and show the file's values.
#include "../../members/member_fixture.h"
#include "loaded_top.h"

#include "books/ui/frm_tcust.h"
#include "dues/ui/batch_frame.h"
#include "dues/ui/dues_panel.h"
#include "dues/ui/giro_receipt_command.h"
#include "roster/ui/address_commands.h"
#include "screen/ui/area_windows.h"
#include "screen/ui/screen_menus.h"
#include "transfer/ui/merge_commands.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/field_box.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/record_view.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/member_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

constexpr int kHomePhone = 11;   // 전화(자택)
const QString kQuestion = QStringLiteral("저장하지 않은 내용이 있습니다. 저장할까요?");

void twoMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("가회원")}, {kHomePhone, QStringLiteral("02-111-1111")}, {33, "1"}});
    rosterfixture::addMember(*d, 2, {{1, QStringLiteral("나회원")}, {kHomePhone, QStringLiteral("02-111-1111")}, {33, "2"}});
}

struct Screen : LoadedTop {
    Screen() : LoadedTop(twoMembers), path(g.p.state.gdbMember->path()) {}
    QString path;
    // The member the screen shows first, and its name.
    qint64 first() { return top->screen().list().keyAt(0); }
    QString firstName() { return top->screen().list().text(0, 1); }
    RecordView &view() { return *top->parts().recordView; }
    ListPanel &list() { return *top->parts().listPanel; }
    QLineEdit *box(int position) { return top->parts().memberPanel->txtData[size_t(position)]; }
    // The grid moved to a row as a click or an arrow key moves it; the display follows once events ran.
    void moveGrid(int row)
    {
        list().setCurrent(row);
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    std::shared_ptr<db::Database> other() { return db::Database::open(path); }
    QString stored(qint64 key, int position)
    {
        return other()
            ->scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?")
                         .arg(db::quoteId(data::memberTable().field(position).name)),
                     {key})
            .toString();
    }
};

} // namespace

class TestUnsavedLeave : public QObject {
    Q_OBJECT
private slots:
    // Right after a display, and after moving on, nothing is unsaved: no question.
    void noQuestionWithoutEdits()
    {
        Screen s;
        QCOMPARE(s.view().currentRow(), 0);
        QVERIFY(!s.view().unsavedEdits());
        s.moveGrid(1);
        QCOMPARE(s.view().currentRow(), 1);
        // An amount box the user only passed through shows "0" for its empty text: not an edit.
        s.view().xtxtDon[4]->setText(QStringLiteral("0"));
        s.moveGrid(0);
        QCOMPARE(s.view().currentRow(), 0);
        QCOMPARE(s.g.answers.prompts, QStringList{});
    }

    void moveWithEdits_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("예 saves and moves") << int(vbYes) << 1 << "02-111-1111" << "02-999-9999";
        QTest::newRow("아니오 drops and moves") << int(vbNo) << 1 << "02-111-1111" << "02-111-1111";
        QTest::newRow("취소 stays as typed") << int(vbCancel) << 0 << "02-999-9999" << "02-111-1111";
    }
    void moveWithEdits()
    {
        QFETCH(int, answer);
        QFETCH(int, rowAfter);
        QFETCH(QString, boxAfter);
        QFETCH(QString, storedAfter);
        Screen s;
        s.box(kHomePhone)->setText(QStringLiteral("02-999-9999"));
        s.g.answers.answer(answer);
        s.moveGrid(1);
        QCOMPARE(s.g.answers.prompts, QStringList{kQuestion});
        QCOMPARE(s.view().currentRow(), rowAfter);
        QCOMPARE(s.list().currentRow(), rowAfter);
        QCOMPARE(s.box(kHomePhone)->text(), boxAfter);
        QCOMPARE(s.stored(s.first(), kHomePhone), storedAfter);
        if (answer == vbCancel) {
            QCOMPARE(s.box(1)->text(), s.firstName());
            QVERIFY(s.list().DBGrid1->selectionModel()->isRowSelected(0, {}));
            QVERIFY(!s.list().DBGrid1->selectionModel()->isRowSelected(1, {}));
        }
    }

    // A dues amount typed after a tick, a memo: asked about too; a tick alone stores and is not.
    void duesAndMemoEdits()
    {
        Screen s;
        s.view().xCheckNap[11]->click();   // stored at once
        QVERIFY(!s.view().unsavedEdits());
        s.view().xtxtDon[11]->setText(QStringLiteral("10000"));
        QVERIFY(s.view().unsavedEdits());
        s.g.answers.answer(vbCancel);
        s.list().cmdFirst->click();
        QCOMPARE(s.g.answers.prompts, QStringList{kQuestion});
        QCOMPARE(s.view().xtxtDon[11]->text(), QStringLiteral("10000"));
        s.view().xtxtDon[11]->setText(QString());
        QVERIFY(!s.view().unsavedEdits());
        s.view().RtxtData[0]->setPlainText(QStringLiteral("메모"));
        QVERIFY(s.view().unsavedEdits());
    }

    // Closing with edits asks; 취소 keeps the screen open, 아니오 lets it close.
    void closeAsks()
    {
        Screen s;
        s.box(kHomePhone)->setText(QStringLiteral("02-999-9999"));
        s.g.answers.answer(vbCancel);
        QVERIFY(!s.top->close());
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-999-9999"));
        s.g.answers.answer(vbNo);
        QVERIFY(s.top->close());
        QCOMPARE(s.g.answers.prompts, (QStringList{kQuestion, kQuestion}));
        QCOMPARE(s.stored(s.first(), kHomePhone), QStringLiteral("02-111-1111"));
    }

    // Quitting asks about the code-list editor's typed entry too, before the screen's own: 취소 keeps the program,
    // the editor and its text; 아니오 lets both close with nothing written.
    void quitAsksAboutAnotherWindowsText()
    {
        Screen s;
        s.top->findChild<QAction *>(QStringLiteral("mnuCode2"))->trigger();
        auto *codes = s.top->findChild<frmTCust *>();
        QVERIFY(codes);
        QVERIFY(codes->isVisible());
        codes->SSTab1->setCurrentIndex(8);   // 관리등급
        codes->xGrdScore->setCurrentCell(1, 1);
        codes->xTxtCode0->setText(QStringLiteral("비"));
        s.g.answers.answer(vbCancel);
        QVERIFY(!s.top->close());
        QCOMPARE(s.g.answers.prompts, QStringList{kQuestion});
        QVERIFY(codes->isVisible());
        QCOMPARE(codes->xTxtCode0->text(), QStringLiteral("비"));

        s.g.answers.answer(vbNo);
        QVERIFY(s.top->close());
        QCOMPARE(s.g.answers.prompts, (QStringList{kQuestion, kQuestion}));
    }

    // A new member's typed name asks on closing as well.
    void newMemberEntryAsks()
    {
        Screen s;
        s.top->parts().memberPanel->xCmdAddNew->click();
        QVERIFY(!s.view().unsavedEdits());
        s.box(1)->setText(QStringLiteral("다회원"));
        s.g.answers.answer(vbCancel);
        QVERIFY(!s.top->close());
        QCOMPARE(s.g.answers.prompts, QStringList{kQuestion});
        QCOMPARE(s.box(1)->text(), QStringLiteral("다회원"));
    }

    // A flag the user clicks is stored at once: not unsaved, and the next save keeps it.
    void flagClickIsStored()
    {
        Screen s;
        s.top->parts().memberPanel->OptWhere[1]->click();
        QVERIFY(!s.view().unsavedEdits());
        QCOMPARE(s.stored(s.first(), data::memberTable().fieldIndex(QStringLiteral("배달장소"))), QStringLiteral("1"));
        s.box(2)->setText(QStringLiteral("회장"));
        s.top->parts().memberPanel->xCmdSave->click();
        QCOMPARE(s.g.answers.prompts, QStringList{});
        QCOMPARE(s.stored(s.first(), data::memberTable().fieldIndex(QStringLiteral("배달장소"))), QStringLiteral("1"));
        QCOMPARE(s.stored(s.first(), 2), QStringLiteral("회장"));
    }

    // The find bar's search and another work year ask first; 취소 keeps the list, the year and the typed text.
    void searchAndYearAsk()
    {
        Screen s;
        s.box(kHomePhone)->setText(QStringLiteral("02-999-9999"));
        MemberCommands &commands = *s.top->parts().memberCommands;
        commands.txtFind->setText(QStringLiteral("나"));
        s.g.answers.answer(vbCancel);
        s.top->findChild<QPushButton *>(QStringLiteral("xCmdFind"))->click();
        QCOMPARE(s.top->screen().list().count(), 2);
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-999-9999"));

        QDateEdit *year = s.top->parts().memberPanel->xDtJobYear;
        const int shown = s.view().screen().workYear;
        s.g.answers.answer(vbCancel);
        year->setDate(year->date().addYears(1));
        QCOMPARE(year->date().year(), shown);
        QCOMPARE(s.view().screen().workYear, shown);
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-999-9999"));
        QCOMPARE(s.g.answers.prompts, (QStringList{kQuestion, kQuestion}));

        s.g.answers.answer(vbNo);
        year->setDate(year->date().addYears(1));
        QCOMPARE(s.view().screen().workYear, shown + 1);
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-111-1111"));
    }

    // Another copy changed 전화(자택) while this screen showed the member: the screen's save of the same field is
    // refused with the message and shows the file's value; a save of another field keeps the other copy's change.
    void saveRefusesAnotherCopysChange()
    {
        Screen s;
        const qint64 key = s.first();
        s.other()->execute(QStringLiteral("update [회원명부] set 전화2 = '02-777-7777' where codeman = ?"), {key});
        s.box(kHomePhone)->setText(QStringLiteral("02-999-9999"));
        s.top->parts().memberPanel->xCmdSave->click();
        QCOMPARE(s.g.answers.prompts,
                 QStringList{QStringLiteral("다른 사용자가 %1 회원의 전화(자택)를 먼저 고쳤습니다. 저장하지 않았습니다. "
                                            "지금 저장된 내용을 다시 보여 드립니다.").arg(s.firstName())});
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-777-7777"));
        QCOMPARE(s.stored(key, kHomePhone), QStringLiteral("02-777-7777"));
        QVERIFY(!s.view().unsavedEdits());

        s.other()->execute(QStringLiteral("update [회원명부] set 전화2 = '02-888-8888' where codeman = ?"), {key});
        s.box(2)->setText(QStringLiteral("회장"));
        s.top->parts().memberPanel->xCmdSave->click();
        QCOMPARE(s.g.answers.prompts.size(), 1);
        QCOMPARE(s.stored(key, 2), QStringLiteral("회장"));
        QCOMPARE(s.stored(key, kHomePhone), QStringLiteral("02-888-8888"));
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-888-8888"));
    }

    // The commands that write members and then reload the list (the space trim, the dues batch, the receipt
    // import, 전체 내용 바꾸기, a merge) ask about unsaved edits before they run; 취소 leaves them unrun: no dialog,
    // no confirmation, nothing written, the screen as typed.
    void writingCommandsAskFirst_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *c : {"space trim", "dues batch", "receipt import", "replace all", "merge"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void writingCommandsAskFirst()
    {
        QFETCH(QString, command);
        Screen s;
        const qint64 second = s.top->screen().list().keyAt(1);
        s.other()->execute(QStringLiteral("update [회원명부] set 전화1 = '  02-5  ' where codeman = ?"), {second});
        const QString before = s.stored(second, 10);
        s.box(kHomePhone)->setText(QStringLiteral("02-999-9999"));
        bool chosen = false;
        s.top->parts().areaWindows->giroReceipts->chooseFile = [&chosen](const QString &) {
            chosen = true;
            return QString();
        };
        // A dialog the command opens all the same is closed again, and counted.
        int dialogs = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&dialogs] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                ++dialogs;
                w->close();
            }
        });
        closer.start(50);
        s.g.answers.answer(vbCancel);
        const TopParts &parts = s.top->parts();
        if (command == QLatin1String("space trim"))
            parts.memberCommands->addressCommands->mnuSpace->trigger();
        else if (command == QLatin1String("dues batch"))
            parts.areaWindows->batchFrame->xCmdNew->click();
        else if (command == QLatin1String("receipt import"))
            s.view().duesPanel->xCmdGetNap->click();
        else if (command == QLatin1String("replace all"))
            parts.screenMenus->mnuAllChange->trigger();
        else
            parts.areaWindows->mergeCommands->versionItems.constFirst()->trigger();
        QCOMPARE(s.g.answers.prompts, QStringList{kQuestion});
        QCOMPARE(dialogs, 0);
        QVERIFY(!chosen);
        QCOMPARE(s.stored(second, 10), before);
        QCOMPARE(s.box(kHomePhone)->text(), QStringLiteral("02-999-9999"));
        QCOMPARE(s.stored(s.first(), kHomePhone), QStringLiteral("02-111-1111"));
    }

    // 예 saves the typed edit, 아니오 drops it; either way the command then runs.
    void writingCommandRunsAfterTheAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("예") << int(vbYes) << "02-999-9999";
        QTest::newRow("아니오") << int(vbNo) << "02-111-1111";
    }
    void writingCommandRunsAfterTheAnswer()
    {
        QFETCH(int, answer);
        QFETCH(QString, storedAfter);
        Screen s;
        const qint64 second = s.top->screen().list().keyAt(1);
        s.other()->execute(QStringLiteral("update [회원명부] set 전화1 = '  02-5  ' where codeman = ?"), {second});
        s.box(kHomePhone)->setText(QStringLiteral("02-999-9999"));
        s.g.answers.answer(answer);
        s.top->parts().memberCommands->addressCommands->mnuSpace->trigger();
        QCOMPARE(s.g.answers.prompts.value(0), kQuestion);
        QCOMPARE(s.stored(second, 10), QStringLiteral("02-5"));
        QCOMPARE(s.stored(s.first(), kHomePhone), storedAfter);
        QCOMPARE(s.box(kHomePhone)->text(), storedAfter);
        QVERIFY(!s.view().unsavedEdits());
    }

    // Another copy changed 주소(회사) while this screen showed the member: the delivery place, which stores the
    // address boxes with it, writes nothing, says so and shows the file's values; after that display the same
    // click is stored, and a change of a field the flag does not write never stops it.
    void flagRefusesAnotherCopysAddress()
    {
        Screen s;
        const qint64 key = s.first();
        const int place = data::memberTable().fieldIndex(QStringLiteral("배달장소"));
        const QString placeBefore = s.stored(key, place);
        s.other()->execute(QStringLiteral("update [회원명부] set 주소11 = '다른 주소' where codeman = ?"), {key});
        QRadioButton *home = s.top->parts().memberPanel->OptWhere[1];
        home->click();
        QCOMPARE(s.g.answers.prompts,
                 QStringList{QStringLiteral("다른 사용자가 %1 회원의 주소(회사)를 먼저 고쳤습니다. 저장하지 않았습니다. "
                                            "지금 저장된 내용을 다시 보여 드립니다.").arg(s.firstName())});
        QCOMPARE(s.stored(key, place), placeBefore);
        QCOMPARE(s.stored(key, 3), QStringLiteral("다른 주소"));
        QCOMPARE(s.box(3)->text(), QStringLiteral("다른 주소"));
        QVERIFY(!home->isChecked());
        QVERIFY(!s.view().unsavedEdits());

        s.other()->execute(QStringLiteral("update [회원명부] set 전화2 = '02-777-7777' where codeman = ?"), {key});
        home->click();
        QCOMPARE(s.g.answers.prompts.size(), 1);
        QCOMPARE(s.stored(key, place), QStringLiteral("1"));
        QCOMPARE(s.stored(key, 3), QStringLiteral("다른 주소"));
        QCOMPARE(s.stored(key, kHomePhone), QStringLiteral("02-777-7777"));
    }

    // Another copy ticked March: this screen's tick of March writes nothing, says so and shows March as stored.
    void tickRefusesAnotherCopysMonth()
    {
        Screen s;
        const int year = s.view().screen().workYear;
        s.other()->insert(data::kDuesTable, {{"회원번호", s.first()}, {"년도", year}, {"월", 2}, {"납입여부", 1},
                                             {"금액", 20000}, {"납입날짜", QStringLiteral("2026-03-02")}});
        s.view().xCheckNap[2]->click();
        QCOMPARE(s.g.answers.prompts,
                 QStringList{QStringLiteral("다른 사용자가 %1 회원의 3월 회비를 먼저 고쳤습니다. 저장하지 않았습니다. "
                                            "지금 저장된 내용을 다시 보여 드립니다.").arg(s.firstName())});
        QVERIFY(s.view().xCheckNap[2]->isChecked());
        QCOMPARE(s.view().xtxtDon[2]->text(), QStringLiteral("20,000"));
        QCOMPARE(s.view().xTxtDate[2]->text(), QStringLiteral("2026-03-02"));
        QCOMPARE(s.other()->scalar(QStringLiteral("select count(*) from [금액]")).toInt(), 1);
        QCOMPARE(s.other()->scalar(QStringLiteral("select count(*) from [Money]")).toInt(), 0);
        QVERIFY(!s.view().unsavedEdits());
    }
};

QTEST_MAIN(TestUnsavedLeave)
#include "tst_unsaved_leave.moc"
