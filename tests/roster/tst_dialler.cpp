// The dialler's values: the dial string, the commands, the port settings file and the port search.
#include "roster/dialler.h"
#include "platform/codec.h"
#include "support/temp_program.h"

#include <QBuffer>
#include <QtTest>

using namespace dialler;

// The rows check pure functions with plain values; the two port settings tests read and write a
// real file under a temporary home, and the port search gets a fake opener, so no modem or serial
// port is needed.
class TestDialler : public QObject {
    Q_OBJECT
private slots:
    void dialStrings_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("dial");
        QTest::newRow("own code with its dash") << "02-000-0000" << "02" << false << "000-0000";
        // The prefix goes in front with a comma, which a modem takes as a pause, here while the
        // outside line is picked up.
        QTest::newRow("own code, outside line 9") << "02-000-0000" << "02" << true << "9,000-0000";
        QTest::newRow("another area") << "031-000-0000" << "02" << false << "031-000-0000";
        // The own code 03 begins 031 too, but the next character is a digit and not a separator,
        // so nothing is cut. A plain prefix test would leave 1-000-0000.
        QTest::newRow("a longer code that begins like ours") << "031-000-0000" << "03" << false << "031-000-0000";
        QTest::newRow("own code in brackets") << "02)000-0000" << "02" << false << "000-0000";
        QTest::newRow("no own code") << "02-000-0000" << "" << false << "02-000-0000";
        QTest::newRow("extension ~1 dropped") << "010-0000-0000~1" << "02" << false << "010-0000-0000";
        QTest::newRow("blanks and line breaks") << "  010-1234-5678\r\n" << "02" << false << "010-1234-5678";
    }
    void dialStrings()
    {
        QFETCH(QString, box);
        QFETCH(QString, own);
        QFETCH(bool, outside);
        QFETCH(QString, dial);
        // The prefix 9 is passed in every row, so the outside flag alone decides whether it shows
        // in the result.
        QCOMPARE(dialString(box, own, outside, "9"), dial);
    }

    void dialableNeedsSixDigits_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<bool>("ok");
        QTest::newRow("five digits") << "00000" << false;
        // Digits are counted, not characters: nine characters here hold five digits and are
        // refused, while 000-0000 holds seven and passes.
        QTest::newRow("five digits with dashes") << "0-0-0-0-0" << false;
        QTest::newRow("six digits") << "000000" << true;
        QTest::newRow("local number") << "000-0000" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters only") << "없음 없음" << false;
    }
    void dialableNeedsSixDigits()
    {
        QFETCH(QString, dial);
        QFETCH(bool, ok);
        QCOMPARE(dialable(dial), ok);
    }

    void commands()
    {
        // The closing semicolon makes the modem return to command mode after dialling, so that it
        // can still take the hang-up command.
        QCOMPARE(dialCommand("9,000-0000"), QByteArray("ATDT9,000-0000;\r"));
        QCOMPARE(hangUpCommand(), QByteArray("ATH\r"));
        QVERIFY(connectedMessage().startsWith("연결되었습니다.\r\n\r\n① 전화기를 듭니다.\r\n"));
    }

    void comPortDefaultsWritten()
    {
        TempProgram tp;
        // The test itself writes no settings beforehand, so the load has to supply the defaults
        // and also leave them on disk.
        const ComPortSettings s = loadComPort(tp.home());
        QCOMPARE(s.sPort, QString("2"));
        QCOMPARE(s.sOutLine, QString("0"));
        QCOMPARE(s.sPrefix, QString("9"));
        QVERIFY(!s.outsideLine());
        QCOMPARE(tp.readFile("옵션/ComPort.brv"), QByteArray("2\r\n0\r\n9\r\n"));
    }

    void comPortFields()
    {
        TempProgram tp;
        // The port is trimmed and cut at the comma, the flag is trimmed before it is read, and the
        // prefix stays text, so 08 keeps its zero.
        tp.writeFile("옵션/ComPort.brv", codec::toAnsi("  ttyUSB0,x\r\n 1 \r\n08\r\n"));
        const ComPortSettings s = loadComPort(tp.home());
        QCOMPARE(s.sPort, QString("ttyUSB0"));
        QVERIFY(s.outsideLine());
        QCOMPARE(s.sPrefix, QString("08"));
        saveComPort(tp.home(), {"포트", "1", "9"});
        QCOMPARE(tp.readFile("옵션/ComPort.brv"), codec::toAnsi("포트\r\n1\r\n9\r\n"));
    }

    void portDevices_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("COM1") << "1" << "ttyS0";
        QTest::newRow("COM2") << " 2 " << "ttyS1";
        QTest::newRow("name") << "ttyUSB0" << "ttyUSB0";
        QTest::newRow("path") << "/dev/ttyACM0" << "/dev/ttyACM0";
        // A number n from 1 up becomes ttyS(n-1). Zero would give -1, so it is passed through
        // unchanged.
        QTest::newRow("zero stays as typed") << "0" << "0";
    }
    void portDevices()
    {
        QFETCH(QString, port);
        QFETCH(QString, device);
        QCOMPARE(portDevice(port), device);
    }

    void searchTakesFirstThatOpens()
    {
        QStringList tried;
        // Notes each device before answering, so the order and the number of attempts can be
        // checked afterwards.
        const PortOpener open = [&](const QString &d, QString *why) -> std::unique_ptr<QIODevice> {
            tried << d;
            if (d != "ttyS2") {
                *why = "busy";
                return nullptr;
            }
            auto b = std::make_unique<QBuffer>();
            b->open(QIODevice::ReadWrite);
            return b;
        };
        QCOMPARE(findOpenablePort({"ttyS0", "ttyS1", "ttyS2", "ttyS3"}, open), QString("ttyS2"));
        // ttyS3 is missing from the list because the search stops at the first success. This has
        // to be compared before the next search, which adds to the same list.
        QCOMPARE(tried, QStringList({"ttyS0", "ttyS1", "ttyS2"}));
        QCOMPARE(findOpenablePort({"ttyS0"}, open), QString());
    }
};

QTEST_GUILESS_MAIN(TestDialler)
#include "tst_dialler.moc"
