// The message window put together as the program opens it, against the stand-in's messaging endpoints: sign in,
// send a short message to the ticked members (recorded by the service, ticks cleared, balance lowered), a refused
// send that keeps the ticks, and the results window listing what was sent.
#include "common/byte_text.h"
#include "members/message_recipients.h"
#include "sms/ui/frm_sms.h"
#include "sms/ui/frm_sms_end.h"
#include "sms/results_model.h"
#include "sms/ui/sms_message_box.h"
#include "sms/ui/sms_recipient_list.h"
#include "sms/ui/sms_sign_in_panels.h"
#include "sms/ui/sms_window_binding.h"
#include "sms/ui/picture_controls.h"
#include "support/dialog_answers.h"
#include "support/fake_secret_store.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

// Closes every results window in five seconds, so that a test waiting on one never hangs.
void closeResultsLater()
{
    QTimer::singleShot(5000, [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *results = qobject_cast<frmSMSEnd *>(top))
                results->close();
    });
}

} // namespace

class TestSmsWindowBinding : public QObject {
    Q_OBJECT

    struct Fixture {
        TempProgram program;
        standin::Service service;
        DialogAnswers answers;
        FakeSecretStore keyring;
        Fixture()
        {
            service.listen();
            program.state.serviceBase = service.baseAddress();
        }
        // `greeting`: an answer queued for a greeting box; the sign-in here shows none, so it waits for the next box.
        std::unique_ptr<frmSms> signedInWindow(bool greeting = true, const QString &id = QStringLiteral("demo"),
                                               const QString &password = QStringLiteral("demo1234"))
        {
            auto w = std::make_unique<frmSms>(program.state, keyring);
            sms::bindSmsWindow(*w, program.state);
            w->Form_Load();
            members::Recipients r;
            r.lines = QStringList{QStringLiteral("홍길동     01012340001"), QStringLiteral("김영희     01012340002")};
            r.memberKeys = {11, 12};
            w->setRecipients(r);
            w->signIn->xTxtId->setText(id);
            w->signIn->xTxtPass->setText(password);
            if (greeting)
                answers.answer(vbOK);   // the greeting
            w->signIn->XbtLogin->click();
            return w;
        }
    };

private slots:
    void sendThenResults()
    {
        Fixture f;
        auto w = f.signedInWindow();
        QVERIFY(w->signIn->signedIn());
        const qint64 before = w->session.balance;
        w->signIn->xTxtSendNo->setText(QStringLiteral("010-1234-5678"));
        w->message->xTxtMessage->setPlainText(QStringLiteral("정기모임 안내: 토요일 오후 여섯 시"));
        f.answers.answer(vbOK);   // the send's report
        w->XBtSend->click();
        QCOMPARE(f.service.data().sentMessages.size(), 2);
        QCOMPARE(f.service.data().sentMessages.first().destPhone, QStringLiteral("01012340001"));
        QCOMPARE(w->session.balance, before - 2 * 19);
        QCOMPARE(w->recipients->ticks(), (QList<bool>{false, false}));

        bool listed = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *results = qobject_cast<frmSMSEnd *>(top); results && results->isVisible()
                                                                    && results->model()->rowCount() == 2) {
                    listed = true;
                    results->close();
                }
        });
        poll.start();
        closeResultsLater();   // a list that never fills ends the wait
        w->DTPicker1->setDate(QDate::currentDate());
        w->DTPicker2->setDate(QDate::currentDate());
        w->xCmdSendEnd->click();   // shows the period
        w->xCmdSendEnd->click();   // opens the list
        QVERIFY(listed);
        QCOMPARE(f.answers.unanswered, 0);
    }

    // The window asks through the box seam before the send: first the characters the service cannot take, then
    // the names that carry the short text past 90 bytes; both answered Yes, the run goes whole as long messages.
    void questionsBeforeTheSend()
    {
        Fixture f;
        auto w = f.signedInWindow(false);
        QVERIFY(w->signIn->signedIn());
        members::Recipients r;
        // The names of the list are cut to 10 bytes: "José Kimur" and 가나다라마 pass the field's 8, 홍길동 does not.
        r.lines = QStringList{members::recipientLine({QStringLiteral("홍길동"), QStringLiteral("01012340001"), 11}),
                              members::recipientLine({QStringLiteral("가나다라마바"), QStringLiteral("01012340002"), 12}),
                              members::recipientLine({QStringLiteral("José Kimura"), QStringLiteral("01012340003"), 13})};
        r.memberKeys = {11, 12, 13};
        w->setRecipients(r);
        w->signIn->xTxtSendNo->setText(QStringLiteral("010-1234-5678"));
        const QString head = QStringLiteral("{성명란}님 😀 총회 안내");
        const QString tail = QStringLiteral(" 회신 010-9999-0000");
        const QString text = head + QString(90 - LenH(head) - LenH(tail), u'.') + tail;
        w->message->xTxtMessage->setPlainText(text);
        f.answers.answer(vbYes);   // the characters
        f.answers.answer(vbYes);   // long messages
        f.answers.answer(vbOK);    // the send's report
        w->XBtSend->click();
        QCOMPARE(f.answers.unanswered, 0);
        QVERIFY2(f.answers.prompts.size() == 3, qPrintable(f.answers.prompts.join(u"|")));
        QVERIFY2(f.answers.prompts[0].contains(QStringLiteral("😀 é")), qPrintable(f.answers.prompts[0]));
        QVERIFY2(f.answers.prompts[1].contains(QStringLiteral("2명")), qPrintable(f.answers.prompts[1]));
        const auto sent = f.service.data().sentMessages;
        QCOMPARE(sent.size(), 3);
        for (const auto &m : sent) {
            QCOMPARE(m.msgType, 5);
            QVERIFY2(m.msgBody.endsWith(QStringLiteral("010-9999-0000")), qPrintable(m.msgBody));
        }
        QCOMPARE(sent.last().etc1, QStringLiteral("José Kimur"));
    }

    void longReservedAndPictureMessages()
    {
        Fixture f;
        auto w = f.signedInWindow();
        w->signIn->xTxtSendNo->setText(QStringLiteral("010-1234-5678"));
        const qint64 start = w->session.balance;

        // Over 90 bytes: a long message at the long price, reserved for tomorrow evening.
        w->message->xTxtMessage->setPlainText(QString(60, QChar(u'가')));
        w->xChkYaeY->setChecked(true);
        w->DTPicker3->setDate(QDate::currentDate().addDays(1));
        w->DTPicker4->setTime(QTime(19, 30));
        f.answers.answer(vbOK);
        w->XBtSend->click();
        QCOMPARE(f.service.data().sentMessages.size(), 2);
        const standin::SentMessage reserved = f.service.data().sentMessages.first();
        QCOMPARE(reserved.msgType, 5);
        QVERIFY(reserved.requestTime.startsWith(QDate::currentDate().addDays(1).toString(Qt::ISODate)
                                                + QStringLiteral(" 19:30")));
        QVERIFY(reserved.resultCode.isEmpty());
        QCOMPARE(w->session.balance, start - 2 * 49);

        // A picture attached through the upload goes with the message at the picture price.
        w->xChkYaeY->setChecked(false);
        const QString photo = f.program.home() + QStringLiteral("모임.jpg");
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 160));
        QVERIFY(image.save(photo, "JPG"));
        auto *picture = w->xPicture->findChild<sms::PictureControls *>();
        QVERIFY(picture);
        picture->chooseFile = [&](const QString &) { return photo; };
        w->xCmdPic->click();
        QVERIFY(!w->xPicAdd->isHidden());
        QVERIFY(!w->pictureName.isEmpty());
        QVERIFY(f.service.data().uploads.contains(w->pictureName));
        w->recipients->setTicked(0, true);
        w->recipients->setTicked(1, true);
        f.answers.answer(vbOK);
        w->XBtSend->click();
        QCOMPARE(f.service.data().sentMessages.size(), 4);
        QCOMPARE(f.service.data().sentMessages.last().faxFile, w->pictureName);
        QCOMPARE(w->session.balance, start - 2 * 49 - 2 * 130);
        QCOMPARE(f.answers.unanswered, 0);
    }

    // With Aligo chosen the balance line shows Aligo's balance: after the sign-in, after a reservation sent
    // through it, and after one of those reservations is cancelled (refunded to Aligo); the account's own balance
    // is never touched.
    void aligoBalanceLineAfterSendAndCancel()
    {
        Fixture f;
        standin::SmsAccount &held = f.service.data().smsAccounts[QStringLiteral("aligo")];
        held.aligoPoint = 19826;
        auto w = f.signedInWindow(false, QStringLiteral("aligo"), QStringLiteral("aligo1234"));
        QVERIFY(w->signIn->signedIn());
        QCOMPARE(w->session.sendingProvider(), QStringLiteral("aligo"));
        QLabel *caption = w->signIn->gLblOut[3];
        QLabel *amount = w->signIn->gLblOut[2];
        QVERIFY(caption->text().startsWith(QStringLiteral("알리고잔액 :")));
        QCOMPARE(amount->text(), QStringLiteral("19,826"));

        const QDate tomorrow = QDate::currentDate().addDays(1);
        w->signIn->xTxtSendNo->setText(QStringLiteral("010-2345-6789"));
        w->message->xTxtMessage->setPlainText(QStringLiteral("정기총회 안내"));
        w->xChkYaeY->setChecked(true);
        w->DTPicker3->setDate(tomorrow);
        w->DTPicker4->setTime(QTime(19, 30));
        f.answers.answer(vbOK);   // the send's report
        w->XBtSend->click();
        QCOMPARE(f.service.data().sentMessages.size(), 2);
        QCOMPARE(held.aligoPoint, 19826 - 2 * 19);
        QCOMPARE(amount->text(), QStringLiteral("19,788"));
        QVERIFY(caption->text().startsWith(QStringLiteral("알리고잔액 :")));
        QCOMPARE(w->session.balance, 3000);
        QCOMPARE(held.balance, 3000);

        int step = 0;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *results = qobject_cast<frmSMSEnd *>(top);
                if (!results || !results->isVisible() || !results->loaded())
                    continue;
                if (step == 0) {
                    results->xOptSmSKubun[1]->click();   // short messages still waiting
                    step = 1;
                } else if (step == 1 && results->kind() == 1 && results->model()->rowCount() == 2) {
                    results->model()->toggle(0);
                    f.answers.answer(vbYes);
                    f.answers.answer(vbOK);
                    results->xCmdDeleteYae_Click();
                    step = 2;
                    results->close();
                }
            }
        });
        poll.start();
        closeResultsLater();   // a list that never fills ends the wait
        w->showResults(w->session, tomorrow, tomorrow);
        QCOMPARE(step, 2);
        QCOMPARE(held.aligoPoint, 19826 - 19);
        QCOMPARE(w->session.link.aligoPoint, 19826 - 19);
        QCOMPARE(amount->text(), QStringLiteral("19,807"));
        QVERIFY(caption->text().startsWith(QStringLiteral("알리고잔액 :")));
        QCOMPARE(w->session.balance, 3000);
        QCOMPARE(held.balance, 3000);
        QCOMPARE(f.answers.prompts, QStringList({"발송이 완료되었습니다.\r\n발송건수 : 2", "선택된 자료를 삭제하시겠습니까?",
                                                 "취소/재충전 완료\r\n건수 : 1"}));
        QCOMPARE(f.answers.unanswered, 0);
    }

    void refusedSendKeepsTheTicks()
    {
        Fixture f;
        auto w = f.signedInWindow();
        QList<QUrl> opened;
        w->signIn->openUrl = [&](const QUrl &u) { opened << u; return true; };
        w->signIn->xTxtSendNo->setText(QStringLiteral("010-9999-0000"));   // not registered
        w->message->xTxtMessage->setPlainText(QStringLiteral("안내 문자"));
        for (int i = 0; i < 4; ++i)
            f.answers.answer(vbOK);
        w->XBtSend->click();
        QVERIFY(f.service.data().sentMessages.isEmpty());
        QCOMPARE(w->recipients->ticks(), (QList<bool>{true, true}));
        QCOMPARE(opened.size(), 1);   // the registration page was offered and opened
    }
};

QTEST_MAIN(TestSmsWindowBinding)
#include "tst_sms_window_binding.moc"
