// The text of a send: recipient lines, merge fields, the byte cut of each kind, the subject, the reservation.
#include "sms/send_text.h"

#include "common/byte_text.h"
#include "platform/codec.h"
#include "sms/message_editing.h"

#include <QtTest>

using sms::MessageKind;
using sms::Recipient;

namespace {

// A list line: the name column padded to 11 bytes, then the number.
QString line(const QString &name, const QString &number)
{
    return name + QString(11 - LenH(name), u' ') + number;
}

Recipient member(const QString &name) { return sms::recipientOf(line(name, QStringLiteral("010-1234-5678"))); }

} // namespace

class TestSendText : public QObject {
    Q_OBJECT
private slots:
    void recipients_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("member, 11 digits") << line("가나다", "010-1234-5678") << "가나다" << "01012345678" << false << true;
        QTest::newRow("9 digits") << line("홍길동", "02-123-4567") << "홍길동" << "021234567" << false << false;
        QTest::newRow("10 digits, mobile") << line("홍길동", "011-123-4567") << "홍길동" << "0111234567" << false << true;
        QTest::newRow("12 digits") << line("홍길동", "010-1234-56789") << "홍길동" << "010123456789" << false << false;
        QTest::newRow("added by hand") << line("추가", "01098765432") << "추가" << "01098765432" << true << true;
        QTest::newRow("a name of ten bytes") << line("가나다라마", "01012345678") << "가나다라마" << "01012345678" << false
                                             << true;
    }
    void recipients()
    {
        QFETCH(QString, line);
        const Recipient r = sms::recipientOf(line);
        QTEST(r.name, "name");
        QTEST(r.number, "number");
        QTEST(r.byHand(), "byHand");
        QTEST(r.sendable(), "sendable");
    }

    // {성명란} and {월분} sent in March to 가나다; {시간} the run's time; {애칭} and {직책} removed; a typed marker filled.
    void mergeFields()
    {
        const QDateTime march(QDate(2024, 3, 5), QTime(14, 7, 30));
        const QString prepared =
            sms::preparedText(QStringLiteral("  {성명란}님 {월분} 회비 {시간} {애칭}{직책}[수신2]  "), march);
        QCOMPARE(sms::recipientText(prepared, member(QStringLiteral("가나다")), MessageKind::Short),
                 QStringLiteral("가나다님 03월분 회비 14:07 가나다"));
        // A line added by hand has no name: the markers leave nothing behind.
        QCOMPARE(sms::recipientText(prepared, sms::recipientOf(line("추가", "01098765432")), MessageKind::Short),
                 QStringLiteral("님 03월분 회비 14:07 "));
        // Apostrophes are part of the message.
        QCOMPARE(sms::recipientText(sms::preparedText(QStringLiteral("it's {성명란}'s"), march),
                                    member(QStringLiteral("가")), MessageKind::Short),
                 QStringLiteral("it's 가's"));
    }

    // Cut at the kind's limit, one byte less when the byte at the limit starts a two-byte character.
    void byteCut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("short, exactly 90") << 0 << QString(90, u'a') << 90;
        QTest::newRow("short, 91 single bytes") << 0 << QString(91, u'a') << 90;
        QTest::newRow("short, a Hangul at 90") << 0 << QString(89, u'a') + QStringLiteral("가") << 89;
        QTest::newRow("short, Hangul throughout") << 0 << QString(50, u'가') << 90;
        QTest::newRow("short, 90 with apostrophes kept") << 0 << QString(88, u'a') + QStringLiteral("''") << 90;
        QTest::newRow("long, 2001") << 1 << QString(2001, u'a') << 2000;
        QTest::newRow("long, a Hangul at 2000") << 1 << QString(1999, u'a') + QStringLiteral("가") << 1999;
    }
    void byteCut()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, bytes);
        const QString out =
            sms::recipientText(text, member(QStringLiteral("가")), kind == 0 ? MessageKind::Short : MessageKind::Long);
        QCOMPARE(LenH(out), bytes);
        QVERIFY(text.startsWith(out));
    }

    // A long name through the merge pushes the short text past 90 bytes.
    void mergeThenCut()
    {
        const QString prepared = sms::preparedText(QString(85, u'a') + QStringLiteral("{성명란}"), QDateTime());
        QCOMPARE(sms::recipientText(prepared, member(QStringLiteral("가나다")), MessageKind::Short),
                 QString(85, u'a') + QStringLiteral("가나"));
    }

    // A character the code page lacks counts as the one "?" byte it becomes, in the counter and in the cut, and
    // is named before the send; the name column keeps it for that.
    void outsideCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QStringList>("lost");
        QTest::newRow("José Kim") << QStringLiteral("José Kim") << 8 << QStringList{QStringLiteral("é")};
        QTest::newRow("김😀") << QStringLiteral("김😀") << 3 << QStringList{QStringLiteral("😀")};
        QTest::newRow("each once, in order") << QStringLiteral("😀é😀é가") << 6
                                             << QStringList{QStringLiteral("😀"), QStringLiteral("é")};
        QTest::newRow("Hanja are in the page") << QStringLiteral("漢字 가a") << 8 << QStringList();
        QTest::newRow("a question mark is not lost") << QStringLiteral("가?") << 3 << QStringList();
    }
    void outsideCodePage()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(LenH(text), bytes);
        QCOMPARE(smsedit::counterText(LenH(text), false), QString::number(bytes) + QStringLiteral("/90"));
        QTEST(codec::outsideCodePage(text), "lost");
        QCOMPARE(member(text).name, text);
        QCOMPARE(sms::labelOf(member(text), false), text);
    }

    // The cut counts them as one byte each and keeps them; a two-byte character at byte 90 still goes.
    void cutCountsThemAsOneByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");
        const QString hangul88(44, u'가');
        QTest::newRow("emoji at byte 89") << hangul88 + QStringLiteral("😀abc") << hangul88 + QStringLiteral("😀a");
        QTest::newRow("Hangul at byte 90") << hangul88 + QStringLiteral("😀가") << hangul88 + QStringLiteral("😀");
        QTest::newRow("90 bytes whole") << hangul88 + QStringLiteral("é😀") << hangul88 + QStringLiteral("é😀");
    }
    void cutCountsThemAsOneByte()
    {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(sms::recipientText(text, member(QStringLiteral("가")), MessageKind::Short), cut);
        QVERIFY(LenH(cut) <= 90);
    }

    void subjectAndKinds()
    {
        QCOMPARE(sms::subjectOf(QString(50, u'a')), QString(39, u'a'));
        QCOMPARE(sms::subjectOf(QString(38, u'a') + QStringLiteral("가나")), QString(38, u'a') + u' ');
        QCOMPARE(sms::subjectOf(QStringLiteral("짧은 제목")), QStringLiteral("짧은 제목"));
        // The subject's 39 bytes counted the same way: a blank only where a two-byte character is cut.
        QCOMPARE(sms::subjectOf(QString(18, u'가') + QStringLiteral("😀😀가가")),
                 QString(18, u'가') + QStringLiteral("😀😀 "));
        QCOMPARE(sms::subjectOf(QStringLiteral("😀").repeated(25) + QString(10, u'가')),
                 QStringLiteral("😀").repeated(25) + QString(7, u'가'));
        QCOMPARE(sms::messageType(MessageKind::Short), 0);
        QCOMPARE(sms::messageType(MessageKind::Long), 5);
    }

    void reservation()
    {
        QCOMPARE(sms::reservationText(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))), QStringLiteral("2024-03-05 09:05:07"));
        QCOMPARE(sms::labelOf(member(QStringLiteral("가나다")), true), QStringLiteral("가나다(예)"));
        QCOMPARE(sms::labelOf(member(QStringLiteral("가나다")), false), QStringLiteral("가나다"));
    }
};

QTEST_APPLESS_MAIN(TestSendText)
#include "tst_send_text.moc"
