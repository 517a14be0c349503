// The renderers' shared pieces: sender lines stacked by their sizes, the zip code digit by digit, and the lifted
// company line.
#include "print/envelope_parts.h"

#include <QtTest>

using print::PlacedText;
using Places = QList<double>;

class TestEnvelopeParts : public QObject {
    Q_OBJECT
private slots:
    void senderLines()
    {
        print::SenderBoxes b = print::emptySender();
        for (int k = 0; k < 7; ++k)
            b[k] = QStringLiteral("줄%1").arg(k);
        b[8] = QStringLiteral("0");
        b[9] = QStringLiteral("12");
        b[10] = QStringLiteral("");
        b[11] = QStringLiteral("10.5");
        const auto lines = print::senderLines(b, 12, 15, 0.35);
        // Lines 1 (size 0) and 3 (empty size) are left out; line 2 starts at T + 0.35 x (10 + 10 + 0).
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].text, QStringLiteral("줄0"));
        QVERIFY(qAbs(lines[0].y - (12 + 3.5)) < 1e-9);
        QCOMPARE(lines[0].x, 15.0);
        QCOMPARE(lines[1].text, QStringLiteral("줄2"));
        QVERIFY(qAbs(lines[1].y - (12 + 7)) < 1e-9);
        QCOMPARE(lines[1].size, 12);
        QCOMPARE(lines[2].text, QStringLiteral("줄4"));
        QVERIFY(qAbs(lines[2].y - (12 + 0.35 * 32)) < 1e-9);
        QCOMPARE(lines[2].size, 10);   // 10.5 rounds to the even neighbour
        QVERIFY(qAbs(lines[3].y - (12 + 0.35 * 42.5)) < 1e-9);
    }

    void firstLineHidden()
    {
        print::SenderBoxes b = print::emptySender();
        b[7] = QStringLiteral("0");
        b[8] = QStringLiteral("20");
        const auto lines = print::senderLines(b, 10, 0, 0.5);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0].y, 10.0);   // line 1 follows a line 0 of no height
        QVERIFY(qAbs(lines[1].y - (10 + 0.5 * 20)) < 1e-9);
    }

    void zipLine_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<double>("dashFlag");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<Places>("xs");
        QTest::newRow("135-792") << "135-792" << 1.0 << "135-792" << Places{0, 6, 12, 18, 24, 30, 36};
        QTest::newRow("dash left out, its room kept") << "135-792" << 0.0 << "135792" << Places{0, 6, 12, 24, 30, 36};
        QTest::newRow("five digits") << "60721" << 1.0 << "60721" << Places{0, 6, 12, 18, 24};
        QTest::newRow("five digits with blanks") << " 60721 " << 1.0 << "60721" << Places{0, 6, 12, 18, 24};
        QTest::newRow("anything else whole") << "1357" << 1.0 << "1357" << Places{0};
        QTest::newRow("empty") << "" << 1.0 << "" << Places{0};
    }
    void zipLine()
    {
        QFETCH(QString, zip);
        QFETCH(double, dashFlag);
        QFETCH(QString, characters);
        QFETCH(Places, xs);
        const auto placed = print::zipLine(zip, 50, 100, 6, 6, dashFlag);
        QCOMPARE(placed.size(), xs.size());
        QString drawn;
        for (int i = 0; i < placed.size(); ++i) {
            drawn += placed[i].text;
            QCOMPARE(placed[i].y, 50.0);
            QVERIFY(qAbs(placed[i].x - (100 + xs[i])) < 1e-9);
        }
        QCOMPARE(drawn, characters);
    }

    void lifted() { QCOMPARE(print::liftedLineTop(4020, 4320), 4120.0); }
};

QTEST_GUILESS_MAIN(TestEnvelopeParts)
#include "tst_envelope_parts.moc"
