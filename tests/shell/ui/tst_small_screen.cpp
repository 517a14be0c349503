// On a screen smaller than 800 x 600 pixels the sign-in window tells the user and the program ends.
#include "shell/ui/login_form.h"
#include "support/dialog_answers.h"
#include "support/fake_secret_store.h"
#include "support/offscreen_screens.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void tooSmallScreenEndsTheProgram()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(799, 600));
        TempProgram p;
        DialogAnswers answers;
        FakeSecretStore keyring;
        xFrmLoginAPI w(p.state, keyring);
        QVERIFY(!w.Form_Load());
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts.first().startsWith(QStringLiteral("이 프로그램은 해상도 800*600(작은글꼴)이상에서 작동됩니다\n")));
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("옵션")));
    }
};

int main(int argc, char **argv)
{
    // An offscreen screen one pixel narrower than the program needs.
    QTemporaryDir dir;
    if (!useOffscreenScreens(dir, {{QStringLiteral("small"), QRect(0, 0, 799, 600)}}))
        return 1;
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_screen.moc"
