// The main screen's merge and roster-import commands: their menu entries, the file dialog and the target-file
// question answered each way, what the user is told and the list reload.
#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/ui/frm_add_ok.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"
#include "transfer/import_runs.h"
#include "transfer/ui/merge_commands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

// Triggers the merge and roster-import menu entries in a temporary program folder, then checks the
// prompts, the member rows and the reload count. A test builds a Bench, which opens a member file
// and stands in for the file dialog, so chosen has to be set before a merge entry is triggered.
// Message boxes are recorded by DialogAnswers, which hands out queued answers in order. The
// target-file question is a real modal window, so a timer set before the trigger answers it.
struct Bench {
    // Declared first, so it is built before the window and the menu and destroyed after them; the
    // commands work on its state.
    TempProgram p;
    QWidget window;
    QMenu file;
    MergeCommands *commands = nullptr;
    int reloads = 0;
    QStringList titles;      // the file dialog's titles
    // Empty, as it starts, stands for a cancelled dialog.
    QString chosen;          // what the dialog answers
    bool company = true;

    Bench()
    {
        fixture::startWithMemberFile(p.state);
        MergeCommands::Screen s;
        // The callbacks keep this Bench's address and read chosen and company when called, so a
        // test may set chosen after construction.
        s.reload = [this] { ++reloads; };
        s.companyAddress = [this] { return company; };
        s.chooseFile = [this](const QString &title, const QString &filter) {
            titles << title;
            Q_ASSERT(filter == QStringLiteral("(*.mdb)|*.mdb"));
            return chosen;
        };
        commands = new MergeCommands(p.state, s, &window);
        commands->addFileItems(&file);
    }
    // A member file of this program elsewhere, holding members of these names.
    QString sourceFile(const QString &name, const QStringList &members)
    {
        // A folder apart from the open file's lets a source carry the same name, Member.mdb,
        // without touching it. The path is joined as text, so home() has to end in a slash.
        QDir().mkpath(p.home() + QStringLiteral("받은"));
        const QString path = p.home() + QStringLiteral("받은/") + name;
        auto db = data::createMemberFile(path);
        for (const QString &m : members)
            fixture::addMember(*db, {{QStringLiteral("성명"), m}});
        return path;
    }
    // Looks up the object name, case included, through submenus too; an unknown name gives null.
    QAction *item(const QString &name) { return file.findChild<QAction *>(name); }
    // The open file starts with no members, so its count is also the number gained.
    int members(db::Database &db) { return db.scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(); }
};

// Answers the target-file question when it comes up: option 0 or 1 confirmed, or cancelled (-1).
void answerTargetQuestion(int option, bool *asked)
{
    // Triggering the entry blocks while the question is open, so the answer has to be scheduled
    // beforehand. The zero timer fires once, in the question's own event loop.
    QTimer::singleShot(0, [option, asked] {
        auto *w = qobject_cast<frmAddOk *>(QApplication::activeModalWidget());
        // With no such window up, asked stays false and the calling test fails on it.
        if (!w)
            return;
        *asked = true;
        if (option < 0) {
            QTest::mouseClick(w->Command1[1], Qt::LeftButton);
            return;
        }
        w->xOptFile[option]->setChecked(true);
        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    });
}

} // namespace

class TestMergeCommands : public QObject {
    Q_OBJECT
private slots:
    void mergeOffersCutList_data();
    void mergeOffersCutList();
    void rosterImportOffersCutList();
    void menuEntries();
    void targetQuestion_data();
    void targetQuestion();
    void cancelledDialogDoesNothing();
    void refusedChoices_data();
    void refusedChoices();
    void failedMergeIsShown();
    void rosterImport();
};

void TestMergeCommands::menuEntries()
{
    Bench b;
    QStringList top;
    for (QAction *a : b.file.actions())
        top << a->text();
    QCOMPARE(top, (QStringList{"zu인명", "데이타결합", "데이타 결합(Brevold)"}));
    QCOMPARE(b.commands->mnuGet->actions().size(), 1);
    QCOMPARE(b.commands->mnuGet->actions().at(0)->text(), QStringLiteral("같은버젼"));
    // Separators become "-", so their place in the menu is checked along with the texts.
    QStringList older;
    for (QAction *a : b.commands->GetDb->actions())
        older << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(older, (QStringList{"6.0~", "-", "v4.9~5.9", "v4.7~4.8", "v4.4~4.6", "v4.3e", "v4.0~4.3", "v3.5", "v3.0",
                                 "v2.5", "v2.0", "v1.5"}));
    // Each entry names its version in the file dialog's title.
    b.item(QStringLiteral("mnuGetSame"))->trigger();
    // chosen is still empty, so each trigger goes no further than recording its title.
    b.item(QStringLiteral("GetBrv60"))->trigger();
    b.item(QStringLiteral("getBrv43e"))->trigger();
    QCOMPARE(b.titles, (QStringList{"데이타결합(같은버젼)", "데이타결합(Brevold6.0 이상)", "데이타결합(v4.3e)"}));
}

void TestMergeCommands::targetQuestion_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("intoOpen");   // members the open file gains
    QTest::addColumn<int>("intoNew");    // members of the new file, -1 when it is not made
    QTest::newRow("open file") << 0 << 2 << -1;
    // Both members go to the new file: the open one stays at 0, the new one holds 2, and one
    // message and one reload follow.
    QTest::newRow("new file") << 1 << 0 << 2;
    QTest::newRow("cancelled") << -1 << 0 << -1;
}

void TestMergeCommands::targetQuestion()
{
    QFETCH(int, option);
    QFETCH(int, intoOpen);
    QFETCH(int, intoNew);
    Bench b;
    DialogAnswers answers;
    // A name other than the open file's is what brings up the question.
    b.chosen = b.sourceFile(QStringLiteral("고교.mdb"), {"하나", "둘"});
    bool asked = false;
    answerTargetQuestion(option, &asked);
    b.item(QStringLiteral("mnuGetSame"))->trigger();
    QVERIFY(asked);
    // The chosen path is kept even when the question is cancelled.
    QCOMPARE(b.p.state.gsFilePath, b.chosen);
    QCOMPARE(b.members(*b.p.state.gdbMember), intoOpen);
    // The new file takes the source's name but lies in the program's database folder.
    const QString made = b.p.state.gsDbDir + QStringLiteral("고교.mdb");
    QCOMPARE(QFileInfo::exists(made), intoNew >= 0);
    if (intoNew >= 0)
        QCOMPARE(b.members(*db::Database::open(made)), intoNew);
    if (option < 0) {
        QVERIFY(answers.prompts.isEmpty());
        QCOMPARE(b.reloads, 0);
    } else {
        QCOMPARE(answers.prompts, QStringList{"2건의 데이타를 성공적으로 결합하였습니다"});
        QCOMPARE(b.reloads, 1);
    }
    // The busy flag has to be down again after all three answers, cancelling included.
    QVERIFY(!b.p.state.gbBusy);
}

void TestMergeCommands::cancelledDialogDoesNothing()
{
    Bench b;
    DialogAnswers answers;
    b.chosen.clear();
    b.item(QStringLiteral("GetBrv30"))->trigger();
    QVERIFY(answers.prompts.isEmpty());
    QCOMPARE(b.reloads, 0);
    // The recorded title proves the dialog was reached, so the silence above comes from
    // cancelling.
    QCOMPARE(b.titles, QStringList{"데이타결합(v3.0)"});
}

void TestMergeCommands::refusedChoices_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a member file") << "xls" << "잘못 선택하셨습니다";
    QTest::newRow("the open file") << "open" << "현재 열려있는 화일입니다";
}

void TestMergeCommands::refusedChoices()
{
    QFETCH(QString, which);
    QFETCH(QString, message);
    Bench b;
    DialogAnswers answers;
    // No a.xls is written, so the refusal is expected without any content to read.
    b.chosen = which == QLatin1String("open") ? data::memberFilePath(b.p.state) : b.p.home() + QStringLiteral("a.xls");
    b.item(QStringLiteral("mnuGetSame"))->trigger();
    QCOMPARE(answers.prompts, QStringList{message});
    QCOMPARE(b.reloads, 0);
}

void TestMergeCommands::failedMergeIsShown()
{
    Bench b;
    DialogAnswers answers;
    // A file of this program chosen under an older version: nothing is merged, the list is not reloaded.
    b.chosen = b.sourceFile(QStringLiteral("Member.mdb"), {"하나"});   // the open file's name: no question
    b.item(QStringLiteral("GetBrv25"))->trigger();
    QCOMPARE(answers.prompts.size(), 1);
    // Only the opening is compared, leaving the rest of the message free.
    QVERIFY(answers.prompts.at(0).startsWith(QStringLiteral("데이타 결합이 성공적으로 되지 않았습니다")));
    QCOMPARE(b.reloads, 0);
    QCOMPARE(b.members(*b.p.state.gdbMember), 0);
}

void TestMergeCommands::rosterImport()
{
    Bench b;
    DialogAnswers answers;
    b.p.writeFile(QStringLiteral("ho.xls"), fixture::xlsWorkbook({{{0, 0}, QStringLiteral("하나")}}));
    b.p.writeFile(QStringLiteral("ho2.xls"), fixture::xlsWorkbook({{{0, 0}, QStringLiteral("둘")}}));
    // No file is chosen here: one trigger takes both workbooks from the program folder, one member
    // each, and reloads the list once.
    b.item(QStringLiteral("mnuHo"))->trigger();
    QCOMPARE(answers.prompts, QStringList{"엑셀자료가 성공적으로 결합되었습니다\r\n(ho.xls 1건, ho2.xls 1건)"});
    QCOMPARE(b.reloads, 1);
    QCOMPARE(b.members(*b.p.state.gdbMember), 2);
}

// Reads a saved cut list (UTF-8 with its mark); empty when there is none.
QString savedCutList(const AppState &state)
{
    QFile f(transfer::cutListPath(state.gsAppPath));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

void TestMergeCommands::mergeOffersCutList_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("declined") << false;
}

void TestMergeCommands::mergeOffersCutList()
{
    QFETCH(bool, save);
    Bench b;
    DialogAnswers answers;
    // Seven names too long for 성명 (30 bytes): the closing box shows five, the saved file holds all seven.
    QStringList names;
    // The 30 ASCII letters fill the 30 bytes exactly, so for i = 0 the part cut off is 끝0.
    for (int i = 0; i < 7; ++i)
        names << QString(30, QLatin1Char('a' + i)) + QStringLiteral("끝%1").arg(i);
    b.chosen = b.sourceFile(QStringLiteral("Member.mdb"), names);   // the open file's name: no question
    // Queued in the order the boxes appear: the result, the offer to save, the notice of saving.
    // After a refusal the third stays unused.
    answers.answer(vbOK);
    answers.answer(save ? vbYes : vbNo);
    answers.answer(vbOK);
    b.item(QStringLiteral("mnuGetSame"))->trigger();
    QCOMPARE(b.members(*b.p.state.gdbMember), 7);
    // Checked before at(0) and at(1), which need both prompts to exist; a failure prints what was
    // shown.
    QVERIFY2(answers.prompts.size() >= 2, qPrintable(answers.prompts.join("|")));
    QVERIFY(answers.prompts.at(0).startsWith(QStringLiteral("7건의 데이타를 성공적으로 결합하였습니다\r\n필드 길이보다 긴 값 7개")));
    // Seven cut values less the five shown leave two.
    QVERIFY(answers.prompts.at(0).endsWith(QStringLiteral("\r\n외 2건")));
    QCOMPARE(answers.prompts.at(1), transfer::cutListQuestion(7));
    const QString saved = savedCutList(b.p.state);
    if (!save) {
        QCOMPARE(answers.prompts.size(), 2);
        QVERIFY(saved.isEmpty());
        return;
    }
    QCOMPARE(answers.prompts.size(), 3);
    QVERIFY(answers.prompts.at(2).startsWith(QStringLiteral("목록을 저장하였습니다: ")));
    // Skipping empty parts keeps a closing line break from counting as an eighth line.
    const QStringList lines = saved.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7);
    // Records count from 1 and only the lost part is listed: i = 0 gives "1번째 자료 성명: 끝0".
    for (int i = 0; i < 7; ++i)
        QCOMPARE(lines.at(i), QStringLiteral("%1번째 자료 성명: 끝%2").arg(i + 1).arg(i));
}

void TestMergeCommands::rosterImportOffersCutList()
{
    Bench b;
    DialogAnswers answers;
    b.p.writeFile(QStringLiteral("ho.xls"), fixture::xlsWorkbook({{{0, 0}, QString(30, QLatin1Char('n')) + QStringLiteral("xyz")}}));
    // This short name loses nothing, so the question below counts one value over both workbooks.
    b.p.writeFile(QStringLiteral("ho2.xls"), fixture::xlsWorkbook({{{0, 0}, QStringLiteral("둘")}}));
    answers.answer(vbOK);
    answers.answer(vbYes);
    answers.answer(vbOK);
    b.item(QStringLiteral("mnuHo"))->trigger();
    QVERIFY2(answers.prompts.size() == 3, qPrintable(answers.prompts.join("|")));
    QCOMPARE(answers.prompts.at(1), transfer::cutListQuestion(1));
    // Sheet rows count from 1, so the cell at row 0 is reported as 1행.
    QVERIFY(savedCutList(b.p.state).startsWith(QStringLiteral("1행 ")));
    QVERIFY(savedCutList(b.p.state).trimmed().endsWith(QStringLiteral(": xyz")));
}

// Creates the QApplication that the widgets need before running the slots. The moc include follows
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestMergeCommands)
#include "tst_merge_commands.moc"
