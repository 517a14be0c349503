// The send button's decisions: kind and price at 90/91 bytes and with a picture, reservations in the past to the
// minute, the trailing line breaks, the consent phrases.
#include "sms/send_choice.h"

#include <QtTest>

using sms::MessageKind;

// Checks the decisions taken before a message goes out: its kind and price, whether a reservation
// lies in the past, which trailing breaks are cut and whether a text records consent to
// advertising. The functions get their inputs as arguments, the current time included, so no
// service or clock is involved. Three of the tests run over data rows, the others check a few
// fixed values.
class TestSendChoice : public QObject {
    Q_OBJECT
private slots:
    void kindAndPrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<qint64>("price");
        QTest::newRow("90 bytes: short") << QString(90, u'a') << false << false << qint64(19);
        QTest::newRow("91 bytes: long") << QString(91, u'a') << false << true << qint64(49);
        // A Hangul syllable counts as two bytes: 45 x 2 = 90 still fits a short message, and one
        // Latin letter more makes 91.
        QTest::newRow("45 Hangul, 90 bytes: short") << QString(45, u'가') << false << false << qint64(19);
        QTest::newRow("45 Hangul and one more byte: long") << QString(45, u'가') + u'a' << false << true << qint64(49);
        // A picture makes the message long however short its text is, and its price of 130 comes
        // from neither of the price texts passed in.
        QTest::newRow("a picture with 10 bytes: long at 130") << QString(10, u'a') << true << true << qint64(130);
    }
    void kindAndPrice()
    {
        QFETCH(QString, text);
        QFETCH(bool, picture);
        // The long price goes in before the short one. Swapped, the 91 byte row would cost 19.
        const sms::SendChoice c = sms::chooseSend(text, picture, QStringLiteral("49"), QStringLiteral("19"));
        QTEST(c.kind == MessageKind::Long, "isLong");
        QTEST(c.price, "price");
        QCOMPARE(c.picture, picture);
    }

    // A price text is read as far as it is a number and then rounded: "18.6원" gives 18.6 and so
    // 19. "abc" has no number in front and gives 0; its 91 letters are there to make the long
    // price the one used.
    void pricesReadTheirLeadingNumber()
    {
        QCOMPARE(sms::chooseSend(QStringLiteral("a"), false, QString(), QStringLiteral("18.6원")).price, qint64(19));
        QCOMPARE(sms::chooseSend(QString(91, u'a'), false, QStringLiteral("abc"), QString()).price, qint64(0));
    }

    void reservations_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("refused");
        // Tells which input is wrong: true when the day itself is past, false when the day is
        // today and the time is past.
        QTest::addColumn<bool>("dateBox");
        const QDate today(2024, 3, 5);
        QTest::newRow("yesterday") << QDateTime(today.addDays(-1), QTime(23, 0)) << true << true;
        QTest::newRow("today, an hour before") << QDateTime(today, QTime(13, 40)) << true << false;
        QTest::newRow("today, this hour, minutes before") << QDateTime(today, QTime(14, 20)) << true << false;
        QTest::newRow("today, this minute") << QDateTime(today, QTime(14, 30, 0)) << false << false;
        QTest::newRow("today, later") << QDateTime(today, QTime(14, 31)) << false << false;
        QTest::newRow("tomorrow, any hour") << QDateTime(today.addDays(1), QTime(0, 0)) << false << false;
    }
    void reservations()
    {
        QFETCH(QDateTime, at);
        QFETCH(bool, refused);
        QFETCH(bool, dateBox);
        // The current time has 45 seconds, so 14:30:00 is already past to the second. It is still
        // accepted, because the comparison stops at the minute.
        const auto r = sms::reservationRefusal(at, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 45)));
        QCOMPARE(r.has_value(), refused);
        if (r) {
            QCOMPARE(r->dateBox, dateBox);
            QCOMPARE(r->message, dateBox ? QStringLiteral("예약날짜가 현재일 이전입니다. 날짜를 확인해 주세요.")
                                         : QStringLiteral("예약시간이 현재시간 이전입니다.시간을 확인해 주세요"));
        }
    }

    void trailingBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("two CR LF pairs") << "안녕\r\n\r\n" << "안녕";
        // Five of the six characters go: the last two pairs, then one LF.
        QTest::newRow("a third pair loses its LF only") << "안녕\r\n\r\n\r\n" << "안녕\r";
        QTest::newRow("one LF") << "감사합니다\n" << "감사합니다";
        // A last CR is cut before a last LF. The other order would leave "a\n" here and would also
        // take the CR that the third pair above keeps.
        QTest::newRow("a last CR, then a last LF") << "a\n\r" << "a";
        QTest::newRow("a break inside stays") << "a\r\nb" << "a\r\nb";
    }
    void trailingBreaks()
    {
        QFETCH(QString, text);
        QTEST(sms::withoutTrailingBreaks(text), "kept");
    }

    void consentPhrases()
    {
        QVERIFY(sms::recordsAdConsent(QStringLiteral("회비 안내 (광고수신에 동의함)")));
        QVERIFY(sms::recordsAdConsent(QStringLiteral("광고 수신에동의함")));
        QVERIFY(sms::recordsAdConsent(QStringLiteral("광고수신에동의함")));
        QVERIFY(sms::recordsAdConsent(QStringLiteral("광고 수신에 동의함")));
        // One blank or none is accepted at each of the two places above; two blanks break the
        // phrase.
        QVERIFY(!sms::recordsAdConsent(QStringLiteral("광고  수신에 동의함")));
        QVERIFY(!sms::recordsAdConsent(QStringLiteral("회비 안내")));
    }
};

QTEST_APPLESS_MAIN(TestSendChoice)
#include "tst_send_choice.moc"
