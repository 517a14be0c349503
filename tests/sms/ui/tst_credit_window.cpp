// The payment window of the credit top-up and the top-up button's two ways, offscreen.
#include "common/app_state.h"
#include "sms/sms_settings.h"
#include "sms/ui/frm_web.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Presses the top-up button's handler for both kinds of account, and builds frmWeb directly where
// just the page's address matters. Lambdas take the place of the browser and most of them note
// what was opened. The handler blocks while the payment window is up, so the checks on that window
// are queued on a timer before the call.
class TestCreditWindow : public QObject {
    Q_OBJECT
private slots:
    void paymentWindowOpensThePage()
    {
        TempProgram p;
        standin::Service service;
        QVERIFY(service.startFor(p.state));
        sms::SmsSession session;
        session.accountId = QStringLiteral("smsuser");
        session.senderNumber = QStringLiteral("010-1234-5678");
        session.email = QStringLiteral("a@b.kr");
        session.shortPrice = 17;
        QList<QUrl> opened;
        bool shown = false;
        // Should a check fail inside the box, the box is closed so the test ends.
        QTimer::singleShot(5000, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        });
        // The zero delay fires once the window's own event loop runs. A failed check returns from
        // this lambda alone and leaves the window up.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<sms::frmWeb *>(QApplication::activeModalWidget());
            QVERIFY(w);
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("결재 화면"));
            QCOMPARE(w->gLblOneMoney->text(), QStringLiteral("건당발송비용 : 단문-17원  장문-49원"));
            QVERIFY(w->Label1->text().startsWith(QStringLiteral("입금계좌번호 : ")));
            QVERIFY(w->Label2->text().startsWith(QStringLiteral("예    금    주 : ")));
            // The page was opened once by the window itself, before any click.
            QCOMPARE(opened.size(), 1);
            QVERIFY(w->lblInfo->text().contains(opened[0].toString()));
            QTest::mouseClick(w->cmdOpen, Qt::LeftButton);   // again, on the user's word
            QCOMPARE(opened.size(), 2);
            // Leaving the window ends its loop and lets xCmdMoney_Click return.
            QTest::mouseClick(w->xCmdExit, Qt::LeftButton);
        });
        QVERIFY(sms::xCmdMoney_Click(p.state, session, false, [&](const QUrl &u) { opened << u; return true; },
                                     nullptr));
        // Proves that the queued checks got as far as finding the window.
        QVERIFY(shown);
        // The phone loses its hyphens and the @ of the e-mail is written as %40.
        QCOMPARE(opened[0], QUrl(service.baseAddress()
                                 + QStringLiteral("/brevold/index.asp?id=smsuser&phone=01012345678&email=a%40b.kr")));
    }

    void paymentWindowStaysOpen()
    {
        sms::SmsSession session;
        SmsSettings settings;
        sms::frmWeb w(QStringLiteral("https://pay.example/x"), session, settings, [](const QUrl &) { return true; });
        w.show();
        // No timer of the window's own ends the payment.
        QCOMPARE(w.findChildren<QTimer *>().size(), 0);
        QVERIFY(w.isVisible());
    }

    void paymentPageOverPlainHttpIsNotOpened()
    {
        sms::SmsSession session;
        SmsSettings settings;
        int opened = 0;
        sms::frmWeb w(QStringLiteral("http://pay.example/x"), session, settings, [&](const QUrl &) {
            ++opened;
            return true;
        });
        w.show();
        // Showing the window did not call the opener, and the disabled button below keeps the user
        // from doing so.
        QCOMPARE(opened, 0);
        QVERIFY(w.lblInfo->text().startsWith(QStringLiteral("충전 페이지 주소가 안전한 연결(https)이 아니어서")));
        QVERIFY(!w.cmdOpen->isEnabled());
    }

    void aligoTopUpOpensItsSite()
    {
        TempProgram p;
        sms::SmsSession session;
        QList<QUrl> opened;
        // This way returns false and shows no payment window, where the other kind of account gets
        // true.
        QVERIFY(!sms::xCmdMoney_Click(p.state, session, true, [&](const QUrl &u) { opened << u; return true; }, nullptr));
        QCOMPARE(opened, QList<QUrl>{QUrl(SmsSettings().aligoHome)});
    }
};

QTEST_MAIN(TestCreditWindow)
#include "tst_credit_window.moc"
