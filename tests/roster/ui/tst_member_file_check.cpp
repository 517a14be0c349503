// The main screen's busy window over the whole-file check of a member file that a crash left unclosed: shown while
// the check runs (at the start and from the File menu), gone once it is done, and not shown for a file closed in order.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "common/msgbox.h"
#include "platform/db/database.h"
#include "screen/ui/frm_top.h"
#include "shell/ui/msg_form.h"
#include "support/db_faults.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QtTest>

namespace {

const QString kChecking = QStringLiteral("화일을 점검하는 중입니다...");

// The texts of the busy windows on screen.
QStringList busyTexts()
{
    QStringList texts;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmMsg *>(w); m && m->isVisible())
            texts << m->lblMessage->text();
    return texts;
}

// Wraps the screen's way of running a check: while each check runs (on the screen's worker thread), the UI thread,
// which waits under the busy window meanwhile, is asked which busy windows it shows.
struct CheckWatch {
    QList<QStringList> shown;   // per check run
    explicit CheckWatch(AppState &state)
    {
        const db::CheckRunner screens = state.runFileCheck;
        if (!screens)
            return;
        state.runFileCheck = [this, screens](const db::FileCheck &check) {
            return screens([this, check] {
                QStringList now{QStringLiteral("(the check ran on the UI thread, which drew nothing meanwhile)")};
                if (QThread::currentThread() != qApp->thread())
                    QMetaObject::invokeMethod(qApp, [&now] { now = busyTexts(); }, Qt::BlockingQueuedConnection);
                shown << now;
                return check();
            });
        };
    }
};

void addOne(TempProgram &p, const QString &file, qint64 key, const QString &name)
{
    rosterfixture::addMember(*rosterfixture::createMemberFile(p, file), key, {{1, name}});
}

} // namespace

class TestMemberFileCheck : public QObject {
    Q_OBJECT
private slots:
    void atTheStart_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("checked");
        QTest::newRow("closed in order") << "none" << false;
        QTest::newRow("left unclosed") << "unclosed" << true;
        QTest::newRow("left unclosed and torn") << "torn" << true;
    }
    void atTheStart()
    {
        QFETCH(QString, fault);
        QFETCH(bool, checked);
        ScreenProgram g;
        TempProgram &p = g.p;
        addOne(p, QStringLiteral("Member.mdb"), 1, QStringLiteral("옛회원"));
        const QString member = p.home() + QStringLiteral("데이타/Member.mdb");
        if (fault != QLatin1String("none"))
            QVERIFY(dbfaults::leaveUnclosed(member));
        if (fault == QLatin1String("torn"))
            QVERIFY(dbfaults::damagePage(member, 4));
        g.answers.answer(vbCancel);   // a torn file: go on without one
        frmTop top(p.state);
        CheckWatch watch(p.state);
        QVERIFY(p.state.runFileCheck);
        QVERIFY(top.Form_Load());
        QCOMPARE(watch.shown, checked ? QList<QStringList>{{kChecking}} : QList<QStringList>{});
        QCOMPARE(busyTexts(), QStringList());
        if (fault == QLatin1String("torn")) {
            QVERIFY(!p.state.gdbMember);
            QCOMPARE(g.answers.prompts.size(), 1);
            QVERIFY2(g.answers.prompts[0].contains(QStringLiteral("파일이 손상되어 열 수 없습니다")),
                     qPrintable(g.answers.prompts[0]));
        } else {
            QVERIFY(p.state.gdbMember);
            QCOMPARE(top.screen().list().count(), 1);
            QCOMPARE(g.answers.prompts, QStringList());
        }
    }

    void fromTheFileMenu()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        addOne(p, QStringLiteral("Member.mdb"), 1, QStringLiteral("옛회원"));
        addOne(p, QStringLiteral("Other.mdb"), 7, QStringLiteral("다른회원"));
        const QString other = p.home() + QStringLiteral("데이타/Other.mdb");
        QVERIFY(dbfaults::leaveUnclosed(other));
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        CheckWatch watch(p.state);
        top.mnuOpen_Click(0, other);
        QCOMPARE(watch.shown, QList<QStringList>{{kChecking}});
        QCOMPARE(busyTexts(), QStringList());
        QVERIFY(p.state.gdbMember);
        QCOMPARE(p.state.gdbMember->path(), other);
        QCOMPARE(top.screen().list().count(), 1);
        QCOMPARE(top.screen().list().keyAt(0), qint64(7));
        QCOMPARE(g.answers.prompts, QStringList());
        // Closed in order now: opening it again checks nothing.
        top.mnuOpen_Click(0, p.home() + QStringLiteral("데이타/Member.mdb"));
        top.mnuOpen_Click(0, other);
        QCOMPARE(watch.shown.size(), 1);
    }
};

QTEST_MAIN(TestMemberFileCheck)
#include "tst_member_file_check.moc"
