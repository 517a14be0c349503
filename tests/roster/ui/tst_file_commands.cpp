// The whole-file commands started from the main screen's menus as a user starts them (the menu item found by its
// text and triggered, F4 pressed on the screen), their dialogs answered as a user would: the folder backup copies
// the three folders into the chosen one, the block save writes the selected members into the chosen file, the
// area-code change rewrites the listed members' numbers and the list shows them.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "../../screen/ui/shown_top.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/screen_menus.h"

#include "common/app_state.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/ui/field_box.h"
#include "roster/ui/file_commands.h"
#include "screen/ui/frm_top.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTableView>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

constexpr int kCompany1 = 3;
constexpr int kPhone1 = 10;

// 1001 and 1002 in 경기 with old four-digit codes, 1003 in 서울.
void threeMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{data::member::Name, QStringLiteral("가회원")}, {kCompany1, QStringLiteral("경기 성남시")},
                                        {kPhone1, QStringLiteral("0342-111-2222")}});
    rosterfixture::addMember(*d, 1002, {{data::member::Name, QStringLiteral("나회원")}, {kCompany1, QStringLiteral("경기 수원시")},
                                        {kPhone1, QStringLiteral("(0331)555-0123")}});
    rosterfixture::addMember(*d, 1003, {{data::member::Name, QStringLiteral("다회원")}, {kCompany1, QStringLiteral("서울 종로구")},
                                        {kPhone1, QStringLiteral("0342-999-0000")}});
}

// The item of the menu headed `menuName` whose caption is `text`, as the user reads it.
QAction *menuItem(frmTop &top, const QString &menuName, const QString &text)
{
    for (QMenu *m : top.parts().screenMenus->headings)
        if (m->objectName() == menuName)
            for (QAction *a : m->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

// Acts on the file dialog once it is the modal window; `seen` tells whether it came. An act that leaves the dialog
// open (an accept the dialog refused) is repeated until the dialog goes, and after about ten seconds the dialog is
// rejected, so that a test fails on what was not written instead of waiting for ever.
void pollFileDialog(const std::function<void(QFileDialog &)> &act, bool *seen, QPointer<QFileDialog> actedOn, int tries)
{
    QTimer::singleShot(10, [act, seen, actedOn, tries] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (tries > 0 && (!actedOn || d != actedOn))
            return;   // the dialog acted on is gone (another one is the next act's)
        if (!d) {
            pollFileDialog(act, seen, actedOn, tries);
            return;
        }
        if (seen)
            *seen = true;
        if (tries >= 1000) {
            d->reject();
            return;
        }
        act(*d);
        pollFileDialog(act, seen, d, tries + 1);
    });
}

void whenFileDialogShows(const std::function<void(QFileDialog &)> &act, bool *seen = nullptr)
{
    pollFileDialog(act, seen, nullptr, 0);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Answers like the test seam and notes whether the busy window still stood when a message was shown.
struct BusyWatchingAnswers : DialogAnswers {
    bool busyUnderMessage = false;
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMsg") && w->isVisible())
                busyUnderMessage = true;
        return DialogAnswers::msgBox(prompt, style, title);
    }
};

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void itemsStandInTheirMenus()
    {
        ScreenProgram g;
        threeMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        const FileCommands &c = *top.parts().memberCommands->fileCommands;

        QAction *backup = menuItem(top, QStringLiteral("mnuFile"), QStringLiteral("데이타 백업(복사본 만듬)"));
        QAction *block = menuItem(top, QStringLiteral("mnuFile"), QStringLiteral("블럭 저장"));
        QCOMPARE(backup, c.mnuBackup);
        QCOMPARE(block, c.mnuBlockSave);
        QCOMPARE(block->shortcut(), QKeySequence(Qt::Key_F4));
        // Null 데이타 제거 stands under 블럭 저장 and a separator.
        const QList<QAction *> file = top.findChild<QMenu *>(QStringLiteral("mnuFile"))->actions();
        const int at = file.indexOf(block);
        QVERIFY(file.value(at + 1) && file.value(at + 1)->isSeparator());
        QCOMPARE(file.value(at + 2), top.findChild<QAction *>(QStringLiteral("mnuNull")));
        QVERIFY(file.indexOf(backup) >= 0 && file.indexOf(backup) < at);

        QAction *ddd = menuItem(top, QStringLiteral("mnuFind"), QStringLiteral("DDD업그레이드(세자리)"));
        QVERIFY(ddd);
        QCOMPARE(ddd, c.mnuTelChange);
        QVERIFY(ddd->isEnabled());
    }

    void backupFromTheMenu_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a folder chosen") << true;
        QTest::newRow("the chooser cancelled") << false;
    }
    void backupFromTheMenu()
    {
        QFETCH(bool, chosen);
        ScreenProgram g;
        threeMembers(g.p);
        writeFile(g.p.home() + QStringLiteral("옵션/tel.brv"), "1\r\n");
        writeFile(g.p.home() + QStringLiteral("지로/layout.mdb"), "giro");
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        const QString target = g.p.home() + QStringLiteral("../이동식 디스크");
        QVERIFY(QDir().mkpath(target));

        QString title, startedIn;
        bool seen = false;
        whenFileDialogShows(
            [&](QFileDialog &d) {
                title = d.windowTitle();
                startedIn = d.directory().absolutePath();
                d.setDirectory(target);
                if (chosen)
                    static_cast<QDialog &>(d).accept();   // as the Choose button does
                else
                    d.reject();
            },
            &seen);
        menuItem(top, QStringLiteral("mnuFile"), QStringLiteral("데이타 백업(복사본 만듬)"))->trigger();
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("파일을 저장할 위치를 선택하세요"));
        const QString to = QDir(target).absolutePath() + QLatin1Char('/');
        QCOMPARE(QFile::exists(to + QStringLiteral("옵션/tel.brv")), chosen);
        QCOMPARE(QFile::exists(to + QStringLiteral("데이타/Member.mdb")), chosen);
        QCOMPARE(QFile::exists(to + QStringLiteral("지로/layout.mdb")), chosen);
        QCOMPARE(g.answers.prompts,
                 chosen ? QStringList{QStringLiteral("데이타 복사가 성공적으로 이루어 졌습니다")} : QStringList{});
        // The chooser opens in the user's home folder, and the next time in the folder chosen last.
        QCOMPARE(startedIn, QDir::home().absolutePath());
        seen = false;
        whenFileDialogShows(
            [&](QFileDialog &d) {
                startedIn = d.directory().absolutePath();
                d.reject();
            },
            &seen);
        menuItem(top, QStringLiteral("mnuFile"), QStringLiteral("데이타 백업(복사본 만듬)"))->trigger();
        QVERIFY(seen);
        QCOMPARE(startedIn, chosen ? QDir(target).absolutePath() : QDir::home().absolutePath());
    }

    void blockSaveFromTheMenuOrF4_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("menu item") << false << true;
        QTest::newRow("F4") << true << true;
        QTest::newRow("dialog cancelled") << false << false;
    }
    void blockSaveFromTheMenuOrF4()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, chosen);
        ScreenProgram g;
        threeMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        showActive(top);
        // 다회원, then 가회원 selected as the user does, with a click and a Ctrl+click.
        auto rowPoint = [&](qint64 key) {
            return top.parts()
                .listPanel->DBGrid1->visualRect(top.screen().list().index(top.screen().list().rowOfKey(key), 0))
                .center();
        };
        QTest::mouseClick(top.parts().listPanel->DBGrid1->viewport(), Qt::LeftButton, {}, rowPoint(1003));
        QTest::mouseClick(top.parts().listPanel->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowPoint(1001));
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), QStringLiteral("가회원"));

        const QString chosenName = g.p.home() + QStringLiteral("데이타/블럭");   // ".mdb" is added
        QString title;
        QString folder;
        bool seen = false;
        whenFileDialogShows(
            [&](QFileDialog &d) {
                title = d.windowTitle();
                folder = d.directory().absolutePath();
                // The dialog leaves its name box alone while that box has the focus, which on a loaded machine
                // it may already have.
                if (QWidget *focused = d.focusWidget())
                    focused->clearFocus();
                d.selectFile(chosenName);
                if (chosen)
                    static_cast<QDialog &>(d).accept();
                else
                    d.reject();
            },
            &seen);
        if (byKey)
            QTest::keyClick(top.parts().memberPanel->txtData[data::member::Name], Qt::Key_F4);
        else
            menuItem(top, QStringLiteral("mnuFile"), QStringLiteral("블럭 저장"))->trigger();
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("블럭 저장"));
        QCOMPARE(folder, QDir(g.p.home() + QStringLiteral("데이타")).absolutePath());

        const QString written = chosenName + QStringLiteral(".mdb");
        QCOMPARE(QFile::exists(written), chosen);
        if (!chosen) {
            QVERIFY(g.answers.prompts.isEmpty());
            return;
        }
        {
            auto target = db::Database::open(written);
            QCOMPARE(target->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 2);
            QCOMPARE(target->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = 1003")).toString(),
                     QStringLiteral("다회원"));
            QCOMPARE(target->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = 1001")).toString(),
                     QStringLiteral("가회원"));
        }
        QCOMPARE(g.answers.prompts.size(), 1);
        QVERIFY(g.answers.prompts.first().contains(QStringLiteral("2명")));
        // The list is back on the first member selected; the open file is unchanged.
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), QStringLiteral("다회원"));
        QCOMPARE(g.p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 3);
    }

    void areaCodeChangeFromTheMenu_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("changed") << false;
        QTest::newRow("refused by the file: nothing changed") << true;
    }
    void areaCodeChangeFromTheMenu()
    {
        QFETCH(bool, fails);
        ScreenProgram g;
        threeMembers(g.p);
        BusyWatchingAnswers answers;   // outlives the screen: it answers every box the screen shows
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        db::Database &m = *g.p.state.gdbMember;
        if (fails)   // the second member's write fails, after the first one's
            m.execute(QStringLiteral("create trigger fault before update on [회원명부] when new.codeman = 1002 "
                                     "begin select raise(abort, 'injected fault'); end"));
        menuItem(top, QStringLiteral("mnuFind"), QStringLiteral("DDD업그레이드(세자리)"))->trigger();

        auto phone = [&](qint64 key) {
            return m.scalar(QStringLiteral("select 전화1 from [회원명부] where codeman = ?"), {key}).toString();
        };
        QCOMPARE(phone(1001), fails ? QStringLiteral("0342-111-2222") : QStringLiteral("031-111-2222"));
        QCOMPARE(phone(1002), fails ? QStringLiteral("(0331)555-0123") : QStringLiteral("031-555-0123"));
        QCOMPARE(phone(1003), QStringLiteral("0342-999-0000"));   // 서울 keeps its numbers
        // The list shows the numbers as stored, from its first member on.
        QCOMPARE(top.screen().list().text(top.screen().list().rowOfKey(1001), kPhone1), phone(1001));
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), top.screen().list().text(0, data::member::Name));
        QCOMPARE(top.parts().memberPanel->txtData[kPhone1]->text(), phone(top.screen().list().keyAt(0)));
        // A finished run closes without a message; a failure is told once its busy text is gone.
        if (fails) {
            QCOMPARE(answers.prompts.size(), 1);
            QVERIFY(answers.prompts.first().contains(QStringLiteral("아무것도 바뀌지 않았습니다")));
            QVERIFY(!answers.busyUnderMessage);
        } else {
            QCOMPARE(answers.prompts, QStringList());
        }
        QVERIFY(g.answers.prompts.isEmpty());
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
