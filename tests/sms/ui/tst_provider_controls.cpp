// The provider controls in a bare container and the Aligo key box, offscreen.
#include "common/app_state.h"
#include "common/ui/twips.h"
#include "sms/provider_choice.h"
#include "sms/sms_settings.h"
#include "sms/ui/aligo_key_dialog.h"
#include "sms/ui/provider_controls.h"
#include "support/dialog_answers.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Exercises the choice between two message providers, Dastrel and Aligo, and the box that takes an
// Aligo key. A choice starts from a radio button, the link button or RefreshProvider(), passes
// through the replaceable key and password questions and the two service routes below, and ends in
// the session's link, the saved provider file and the balance line. The tests share the session
// with the controls and write to it directly, so whatever a case needs must be set before the
// click or call that reads it. The last tests drive the key box on its own, without the service.
const QString kSave = QStringLiteral("/api/admin/sms/provider-save");
const QString kRemain = QStringLiteral("/api/admin/sms/aligo-remain");

// Answers both Aligo requests with fixed replies. Calling it again replaces the earlier routes,
// which is how a test turns the balance request into a failure after the fixture has installed the
// good one.
void installAligo(standin::Service &s, bool remainOk = true)
{
    s.route("POST", kSave, [](const standin::Request &) {
        return standin::Response::json(200, R"({"ok":true,"remainingBalance":5000})");
    });
    // The flag is captured by value because the route is called long after this function has
    // returned.
    s.route("POST", kRemain, [remainOk](const standin::Request &) {
        // The id, mask, points and message counts equal those in Fixture::link(), so a link made
        // through the service looks the same as one set by hand.
        return remainOk ? standin::Response::json(200, R"({"ok":true,"aligoUserId":"myid","provider":"aligo",)"
                                                       R"("aligoKeyMask":"abcd********************","aligoPoint":76000,)"
                                                       R"("smsCnt":4000,"lmsCnt":1520,"mmsCnt":600})")
                        : standin::Response::json(200, R"({"ok":false})");
    });
}

// Holds one signed-in session and the controls built on it. The controls are declared after the
// session and the container they use, so they are destroyed before either. The key and password
// questions are replaced by counters and prepared answers, while the user-id question still goes
// through DialogAnswers.
struct Fixture {
    TempProgram p;
    standin::Service service;
    // Tests change this after the controls are built, and the controls see the change on their
    // next action.
    sms::SmsSession session;
    QWidget container;
    std::unique_ptr<sms::ProviderControls> controls;
    QStringList keyAsks;       // "userId|mask" per key box shown
    // Answers are used up in order; once the list is empty the key box counts as cancelled.
    QStringList keyAnswers;
    int passwordAsks = 0;
    // Left empty by the tests here, which counts as a cancelled password question.
    QString passwordAnswer;

    Fixture()
    {
        service.startFor(p.state);
        installAligo(service);
        session.accountId = QStringLiteral("smsuser");
        session.password = QStringLiteral("pw");
        session.signedIn = true;
        // This is the account's own balance, shown as 31,000 while Dastrel is chosen; Aligo's
        // 76,000 comes from the link instead.
        session.balance = 31000;
        container.resize(twips::px(3990), twips::px(2205));
        container.show();
        controls = std::make_unique<sms::ProviderControls>(p.state, session, &container);
        controls->askKey = [this](const QString &id, const QString &mask) {
            keyAsks << id + QLatin1Char('|') + mask;
            return keyAnswers.isEmpty() ? QString() : keyAnswers.takeFirst();
        };
        controls->askPassword = [this] {
            ++passwordAsks;
            return passwordAnswer;
        };
        // Reports success without starting a browser.
        controls->openUrl = [](const QUrl &) { return true; };
    }
    // Makes the session look linked to Aligo without any request. It leaves link.provider alone
    // and does not notify the controls, so a test sets the provider itself if it matters and then
    // triggers the action that reads the link.
    void link()
    {
        session.link.aligoUserId = QStringLiteral("myid");
        session.link.aligoKeyMask = QStringLiteral("abcd********************");
        session.link.aligoPoint = 76000;
        session.link.aligoSmsCount = 4000;
        session.link.aligoLmsCount = 1520;
    }
    // A file that does not exist reads as empty text, so tests that must tell the two apart check
    // QFile::exists.
    QString providerFile() const { return QString::fromLatin1(p.readFile(QStringLiteral("옵션/smsprov.brv"))); }
};

} // namespace

class TestProviderControls : public QObject {
    Q_OBJECT
private slots:
    void builtInTheContainer()
    {
        Fixture f;
        QCOMPARE(f.controls->optProvDS->parentWidget(), &f.container);
        QCOMPARE(f.controls->optProvDS->geometry(), twips::rect(150, 60, 1250, 285));
        QCOMPARE(f.controls->optProvAL->geometry(), twips::rect(1420, 60, 950, 285));
        QCOMPARE(f.controls->lblAligoCnt->geometry(), twips::rect(300, 1530, 3400, 225));
        QCOMPARE(f.controls->optProvDS->text(), QStringLiteral("Dastrel"));
        QCOMPARE(f.controls->optProvAL->text(), QStringLiteral("알리고"));
        QCOMPARE(f.controls->cmdAligo->text(), QStringLiteral("알리고 연동"));
        QCOMPARE(f.controls->cmdAligo->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(f.controls->cmdAligo->font().underline());
        QVERIFY(f.controls->optProvDS->isChecked());
        QVERIFY(f.controls->lblAligoCnt->isHidden());
        // Dastrel is represented by an empty provider name, both here and in sendingProvider(),
        // although the file spells it out.
        QCOMPARE(f.controls->CurrentProvider(), QString());
        QVERIFY(!QFile::exists(f.p.home() + QStringLiteral("옵션/smsprov.brv")));   // nothing saved at start
    }

    // The rows fix the order of precedence: a saved file beats what the service reports, the
    // report counts when there is no file, and Aligo is restored only if the session is linked.
    // Empty file bytes mean that no file is written at all.
    void signInRestoresTheChoice_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("aligo");
        QTest::newRow("no file, service says aligo") << QByteArray() << "aligo" << true << true;
        QTest::newRow("file aligo without a link") << QByteArray("aligo\r\n") << "" << false << false;
        // Surrounding blanks and letter case in the file are ignored when it is read.
        QTest::newRow("file ALIGO between blanks") << QByteArray("  ALIGO \r\n") << "" << true << true;
        QTest::newRow("file dastrel") << QByteArray("dastrel\r\n") << "aligo" << true << false;
    }
    // Sets up file, link and reported provider first, because RefreshProvider() is the point where
    // all three are read and weighed.
    void signInRestoresTheChoice()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reported);
        QFETCH(bool, linked);
        QFETCH(bool, aligo);
        Fixture f;
        if (!file.isEmpty())
            f.p.writeFile(QStringLiteral("옵션/smsprov.brv"), file);
        if (linked)
            f.link();
        f.session.link.provider = reported;
        QSignalSpy changed(f.controls.get(), &sms::ProviderControls::changed);
        f.controls->RefreshProvider();
        QCOMPARE(f.controls->optProvAL->isChecked(), aligo);
        QCOMPARE(f.session.sendingProvider(), aligo ? QStringLiteral("aligo") : QString());
        QCOMPARE(!f.controls->lblAligoCnt->isHidden(), aligo);
        if (aligo)
            QCOMPARE(f.controls->lblAligoCnt->text(), QStringLiteral("(단문 4,000건 / 장문 1,520건)"));
        // The balance follows the provider in use: the link's points for Aligo, the session's
        // balance for Dastrel.
        QCOMPARE(f.controls->balance().amount, aligo ? QStringLiteral("76,000") : QStringLiteral("31,000"));
        QVERIFY(changed.count() >= 1);
        // This holds even for the row that falls back to Dastrel: its file still says aligo, so
        // the saved choice outlives a sign-in without a link.
        QCOMPARE(f.providerFile().toLatin1(), file);   // restoring writes nothing
    }

    // An error text carried by the link is shown during the refresh, in exactly one message.
    void signInWarnsOfAligoError()
    {
        Fixture f;
        DialogAnswers answers;
        f.link();
        f.session.link.provider = QStringLiteral("aligo");
        f.session.link.aligoError = QStringLiteral("IP 미등록");
        f.controls->RefreshProvider();
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].contains(QStringLiteral("IP 미등록")));
    }

    // Giving up at the user-id question puts the option back on Dastrel and saves that choice,
    // even though no file existed before. It stops before the key box and before any request.
    void aligoWithoutLinkCancelled()
    {
        Fixture f;
        DialogAnswers answers;
        answers.type(QString());   // step 1 cancelled
        QTest::mouseClick(f.controls->optProvAL, Qt::LeftButton);
        QVERIFY(f.controls->optProvDS->isChecked());
        QCOMPARE(f.providerFile(), QStringLiteral("dastrel\r\n"));
        QCOMPARE(f.controls->balance().amount, QStringLiteral("31,000"));
        QCOMPARE(f.keyAsks, QStringList());
        QCOMPARE(f.service.requests().size(), 0);
    }

    void aligoLinkedFromTheOption()
    {
        Fixture f;
        DialogAnswers answers;
        // The blanks around the id are trimmed before it reaches the key box.
        answers.type(QStringLiteral(" myid "));
        f.keyAnswers << QStringLiteral("newKEY123");
        QSignalSpy changed(f.controls.get(), &sms::ProviderControls::changed);
        QTest::mouseClick(f.controls->optProvAL, Qt::LeftButton);
        // Nothing follows the bar because an unlinked session has no mask to offer.
        QCOMPARE(f.keyAsks, QStringList{QStringLiteral("myid|")});
        // A new key takes two requests: one stores it, the other fetches the balance that the
        // final message reports.
        QCOMPARE(f.service.count(kSave), 1);
        QCOMPARE(f.service.count(kRemain), 1);
        QVERIFY(f.controls->optProvAL->isChecked());
        QCOMPARE(f.providerFile(), QStringLiteral("aligo\r\n"));
        QCOMPARE(f.session.sendingProvider(), QStringLiteral("aligo"));
        // The figures come from the balance reply; the 5000 in the save reply does not appear
        // here.
        QCOMPARE(answers.prompts.last(),
                 QStringLiteral("알리고 연동을 저장했습니다.\n알리고 잔액 : 76,000원 (단문 4,000건 / 장문 1,520건)"));
        // The caption holds only the words and a gap; the figure itself is kept apart in
        // balance().amount.
        QCOMPARE(f.controls->balance().caption, QStringLiteral("알리고잔액 :              원"));
        QVERIFY(changed.count() >= 1);
        // Choosing Dastrel again only switches and saves.
        QTest::mouseClick(f.controls->optProvDS, Qt::LeftButton);
        QCOMPARE(f.providerFile(), QStringLiteral("dastrel\r\n"));
        // Still the two requests from linking, so the switch itself sent nothing.
        QCOMPARE(f.service.requests().size(), 2);
        // And Aligo again, while linked, sends nothing.
        QTest::mouseClick(f.controls->optProvAL, Qt::LeftButton);
        QCOMPARE(f.providerFile(), QStringLiteral("aligo\r\n"));
        QCOMPARE(f.service.requests().size(), 2);
    }

    // The link button on a linked session offers the current mask when the same id is typed. The
    // answer =KEEP means the stored key stays, so the save request is skipped and only the balance
    // is fetched, yet Aligo still becomes the chosen and saved provider.
    void relinkKeepingTheKey()
    {
        Fixture f;
        f.link();
        DialogAnswers answers;
        answers.type(QStringLiteral("myid"));
        f.keyAnswers << QStringLiteral("=KEEP");
        QTest::mouseClick(f.controls->cmdAligo, Qt::LeftButton);
        QCOMPARE(f.keyAsks, QStringList{QStringLiteral("myid|abcd********************")});
        QCOMPARE(f.service.count(kSave), 0);
        QCOMPARE(f.service.count(kRemain), 1);
        QVERIFY(answers.prompts.last().startsWith(QStringLiteral("알리고 연동을 저장했습니다.")));
        QVERIFY(f.controls->optProvAL->isChecked());
        QCOMPARE(f.providerFile(), QStringLiteral("aligo\r\n"));
    }

    // The typed id is compared with the linked one by exact case: MYID is not myid, so the old
    // mask is not offered and a key has to be entered. Unlike a cancelled click on the Aligo
    // option, cancelling here leaves the provider file unwritten.
    void relinkOtherCaseAsksForAKey()
    {
        Fixture f;
        f.link();
        DialogAnswers answers;
        answers.type(QStringLiteral("MYID"));
        QTest::mouseClick(f.controls->cmdAligo, Qt::LeftButton);
        QCOMPARE(f.keyAsks, QStringList{QStringLiteral("MYID|")});
        QVERIFY(f.controls->optProvDS->isChecked());   // the box was cancelled: nothing changes
        QVERIFY(!QFile::exists(f.p.home() + QStringLiteral("옵션/smsprov.brv")));
    }

    // Without a password in the session the setup asks for one after the key has been given. An
    // empty reply ends the setup quietly: it returns false, sends nothing and shows no message.
    void emptyPasswordIsAskedFor()
    {
        Fixture f;
        f.session.password.clear();
        DialogAnswers answers;
        answers.type(QStringLiteral("myid"));
        f.keyAnswers << QStringLiteral("newKEY123");
        QVERIFY(!f.controls->bAligoSetup());
        QCOMPARE(f.passwordAsks, 1);
        QCOMPARE(f.service.requests().size(), 0);
        QCOMPARE(answers.prompts.size(), 1);   // only the user-id prompt: no message
    }

    void failedLinkShowsTheMessage()
    {
        Fixture f;
        f.link();
        // Replaces the fixture's good balance reply with {"ok":false}.
        installAligo(f.service, false);
        DialogAnswers answers;
        answers.type(QStringLiteral("myid"));
        f.keyAnswers << QStringLiteral("=KEEP");
        // The failed reply carries no text of its own, so the reason in the message is taken from
        // the link.
        f.session.link.aligoError = QStringLiteral("키 오류");
        QVERIFY(!f.controls->bAligoSetup());
        QCOMPARE(answers.prompts.last(), QStringLiteral("알리고 잔액을 불러오지 못했습니다.\n\n키 오류"));
    }

    void balanceLineOnTheWindowsLabels()
    {
        QLabel caption, amount;
        QPushButton topUp;
        sms::SmsSession s;
        s.link.aligoPoint = 1500;
        // The second argument of balanceLine() selects Aligo's wording and points;
        // showBalanceLine() then spreads the result over separate caption, amount and button
        // widgets.
        sms::showBalanceLine(sms::balanceLine(s, true), &caption, &amount, &topUp);
        QCOMPARE(caption.text(), QStringLiteral("알리고잔액 :              원"));
        QCOMPARE(amount.text(), QStringLiteral("1,500"));
        QCOMPARE(amount.toolTip(), QStringLiteral("단문 건수 × 단문 단가로 계산한 금액입니다"));
        QCOMPARE(topUp.toolTip(), QStringLiteral("알리고 사이트에서 충전합니다"));
    }

    // --- the key box ---

    void keyBoxRules()
    {
        // Declared before the box, whose link handler refers to it.
        QList<QUrl> opened;
        SmsSettings settings;
        settings.aligoKeyPage = QStringLiteral("https://aligo.example/admin/api/auth.html");
        settings.aligoGuide = QStringLiteral("https://svc.example/sms-service/aligo-guide");
        sms::xFrmAligo box(settings, [&](const QUrl &u) { opened << u; return true; });
        const QString mask = QStringLiteral("abcd********************");
        // Passing a mask marks the id as already linked: the title says so and the field starts
        // out filled with the mask.
        box.prepare(QStringLiteral("myid"), mask);
        QCOMPARE(box.windowTitle(),
                 QStringLiteral("알리고 API Key - 연동되어 있습니다 (myid)  바꾸시려면 새 키를 붙여 넣으세요"));
        QCOMPARE(box.xTxtAligo->text(), mask);
        // The label shows a trailing blank that is not part of the address opened further down.
        QCOMPARE(box.Label1->text(), settings.aligoKeyPage + QLatin1Char(' '));
        QCOMPARE(box.Label1->cursor().shape(), Qt::PointingHandCursor);
        box.show();
        DialogAnswers answers;
        // Contains asterisks but differs from the mask that was offered, so it cannot be a usable
        // key or a request to keep the old one.
        box.xTxtAligo->setText(QStringLiteral("abcd**efgh"));
        QTest::mouseClick(box.cmdOk, Qt::LeftButton);
        QVERIFY(box.isVisible());   // a masked key is refused; the box stays
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].startsWith(QStringLiteral("가려진 키(****)는 쓸 수 없습니다.")));
        // Leaving the offered mask untouched is what produces =KEEP.
        box.xTxtAligo->setText(mask);
        QTest::mouseClick(box.cmdOk, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), QStringLiteral("=KEEP"));
        // The field is emptied on closing; the outcome is read from result().
        QCOMPARE(box.xTxtAligo->text(), QString());
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        QTest::mouseClick(box.lblGuide, Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{QUrl(settings.aligoKeyPage), QUrl(settings.aligoGuide)}));
    }

    void keyBoxCancelAndClose()
    {
        SmsSettings settings;
        sms::xFrmAligo box(settings, [](const QUrl &) { return true; });
        // An empty mask means there is no link yet, so the title is short and the field is blank.
        box.prepare(QStringLiteral("myid"), QString());
        QCOMPARE(box.windowTitle(), QStringLiteral("알리고 API Key - myid"));
        QCOMPARE(box.xTxtAligo->text(), QString());
        box.show();
        box.xTxtAligo->setText(QStringLiteral("typedKey"));
        QTest::mouseClick(box.cmdCancel, Qt::LeftButton);
        // The typed text is discarded: an empty result stands for cancelled.
        QCOMPARE(box.result(), QString());
        // The same box is prepared again to show that closing the window counts the same as the
        // cancel button.
        box.prepare(QStringLiteral("myid"), QString());
        box.show();
        box.xTxtAligo->setText(QStringLiteral("typedKey"));
        box.close();   // the close box
        QCOMPARE(box.result(), QString());
        // AskKey hands back what was pasted.
        // Should a check fail inside the box, the box is closed so the test ends.
        QTimer::singleShot(5000, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        });
        // AskKey() blocks while its box is open, so the typing is queued beforehand and runs once
        // the box's own event loop starts.
        QTimer::singleShot(0, [] {
            // AskKey() creates the box itself, so the application's active modal widget is the way
            // to reach it.
            auto *open = qobject_cast<sms::xFrmAligo *>(QApplication::activeModalWidget());
            QVERIFY(open);
            open->xTxtAligo->setText(QStringLiteral("  pastedKey  "));
            open->cmdOK_Click();
        });
        // The blanks around the pasted key are trimmed. The empty opener is enough because no link
        // is clicked.
        QCOMPARE(sms::xFrmAligo::AskKey(QStringLiteral("myid"), QString(), settings, {}), QStringLiteral("pastedKey"));
    }
};

QTEST_MAIN(TestProviderControls)
#include "tst_provider_controls.moc"
