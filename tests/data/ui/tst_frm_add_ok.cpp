// frmAddOk: the question where merged or imported rows go.
#include "data/target_file.h"
#include "data/ui/frm_add_ok.h"
#include "support/temp_program.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// Checks the question in two stages: addOkView works out the option texts and whether a question
// is needed at all, then frmAddOk::ask runs the dialog. The answer is returned and also left in
// gsRet: "0" for the current file, "1" for a new one, empty when the user backs out.
class TestFrmAddOk : public QObject {
    Q_OBJECT
private slots:
    void view_data();
    void view();
    void answersAtOnceForEqualNames();
    void buttons_data();
    void buttons();
};

void TestFrmAddOk::view_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("openName");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("both empty") << QString() << QString() << true;
    QTest::newRow("equal") << QStringLiteral("Member.mdb") << QStringLiteral("Member.mdb") << true;
    // The names are compared exactly, so a difference in case alone still brings up the question.
    QTest::newRow("case differs") << QStringLiteral("member.mdb") << QStringLiteral("Member.mdb") << false;
    QTest::newRow("different") << QStringLiteral("고교.mdb") << QStringLiteral("Member.mdb") << false;
}

void TestFrmAddOk::view()
{
    QFETCH(QString, newName);
    QFETCH(QString, openName);
    QFETCH(bool, atOnce);
    const data::AddOkView v = data::addOkView(newName, openName);
    QCOMPARE(v.answerAtOnce, atOnce);
    QCOMPARE(v.currentOption, QStringLiteral("현재 파일(") + openName + QStringLiteral(")에 추가"));
    QCOMPARE(v.newOption, newName + QStringLiteral("를 만들고 추가"));
}

void TestFrmAddOk::answersAtOnceForEqualNames()
{
    TempProgram p;
    // Differs from the expected "0", so the test fails if ask returns without writing its answer.
    p.state.gsRet = QStringLiteral("1");   // an earlier answer
    QCOMPARE(frmAddOk::ask(p.state, QStringLiteral("a.mdb"), QStringLiteral("a.mdb")), QStringLiteral("0"));
    QCOMPARE(p.state.gsRet, QStringLiteral("0"));
}

void TestFrmAddOk::buttons_data()
{
    QTest::addColumn<int>("option");   // which option is selected
    QTest::addColumn<int>("action");   // 0 confirm, 1 cancel, 2 close box
    QTest::addColumn<QString>("answer");
    QTest::newRow("current file") << 0 << 0 << QStringLiteral("0");
    QTest::newRow("new file") << 1 << 0 << QStringLiteral("1");
    // The new file is selected here, yet cancel gives an empty answer: the selection counts only
    // when confirmed.
    QTest::newRow("cancel") << 1 << 1 << QString();
    QTest::newRow("close box") << 0 << 2 << QString();
}

void TestFrmAddOk::buttons()
{
    QFETCH(int, option);
    QFETCH(int, action);
    QFETCH(QString, answer);
    TempProgram p;
    p.state.gsRet = QStringLiteral("stale");
    // ask blocks while the dialog is open, so the clicks are queued beforehand and run inside its
    // event loop.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmAddOk *>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->xOptFile[0]->text(), QStringLiteral("현재 파일(Member.mdb)에 추가"));
        QVERIFY(w->xOptFile[0]->isChecked());
        w->xOptFile[option]->setChecked(true);
        // Actions 0 and 1 are also the indexes into Command1; the close box has no button there.
        if (action == 2)
            w->close();
        else
            QTest::mouseClick(w->Command1[action], Qt::LeftButton);
    });
    QCOMPARE(frmAddOk::ask(p.state, QStringLiteral("고교.mdb"), QStringLiteral("Member.mdb")), answer);
    QCOMPARE(p.state.gsRet, answer);
}

// The dialog is a widget and needs a QApplication, so the guiless main will not do.
QTEST_MAIN(TestFrmAddOk)
#include "tst_frm_add_ok.moc"
