// The sender block's layout from its size boxes on each screen, a line of size 0, and the check of a size box
// when it is left.
#include "print/sender_block.h"

#include <QtTest>

using print::EnvelopeScreen;
using Numbers = QList<double>;

// Needed for the screen column below: QtTest stores the enum in a QVariant.
Q_DECLARE_METATYPE(EnvelopeScreen)

namespace {
print::SenderBoxes withSizes(const QStringList &sizes)
{
    print::SenderBoxes b = print::emptySender();
    for (int i = 0; i < sizes.size(); ++i)
        b[7 + i] = sizes[i];
    return b;
}
} // namespace

class TestSenderBlock : public QObject {
    Q_OBJECT
private slots:
    void heights_data()
    {
        QTest::addColumn<EnvelopeScreen>("screen");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<Numbers>("tops");
        QTest::addColumn<Numbers>("heights");
        const QStringList tens(7, QStringLiteral("10"));
        // The first line starts at 360 and each later top is the one before plus its height: 360 +
        // 198.45 = 558.45. A height of 283.5 goes with 0.5 mm a point, so 198.45 is 0.35 mm a
        // point.
        QTest::newRow("frmPutSend, all 10") << EnvelopeScreen::PutSend << tens
            << Numbers{360, 558.45, 756.9, 955.35, 1153.8, 1352.25, 1550.7} << Numbers(7, 198.45);
        // frmJung and frmBig print their sender lines at 0.5 mm a point, and show them so.
        for (auto screen : {EnvelopeScreen::Jung, EnvelopeScreen::Big, EnvelopeScreen::Card, EnvelopeScreen::News})
            QTest::newRow(qPrintable(QStringLiteral("0.5 mm a point, %1").arg(int(screen)))) << screen << tens
                << Numbers{360, 643.5, 927, 1210.5, 1494, 1777.5, 2061} << Numbers(7, 283.5);
        QTest::newRow("frmPutSend, 30 and 2") << EnvelopeScreen::PutSend
            << QStringList{"30", "2", "10", "10", "10", "10", "10"}
            << Numbers{360, 955.35, 995.04, 1193.49, 1391.94, 1590.39, 1788.84}
            << Numbers{595.35, 39.69, 198.45, 198.45, 198.45, 198.45, 198.45};
        QTest::newRow("size 0 takes no room") << EnvelopeScreen::PutSend
            << QStringList{"10", "0", "10", "", "10", "10", "10"}
            << Numbers{360, 558.45, 558.45, 756.9, 756.9, 955.35, 1153.8}
            << Numbers{198.45, 0, 198.45, 0, 198.45, 198.45, 198.45};
    }
    void heights()
    {
        QFETCH(EnvelopeScreen, screen);
        QFETCH(QStringList, sizes);
        QFETCH(Numbers, tops);
        QFETCH(Numbers, heights);
        const auto lines = print::SendPos(withSizes(sizes), print::senderLineFactor(screen));
        for (int i = 0; i < 7; ++i) {
            // The tops are running sums of doubles, so they are compared within a small tolerance.
            QVERIFY2(qAbs(lines[i].top - tops[i]) < 1e-6, qPrintable(QString::number(lines[i].top)));
            QVERIFY2(qAbs(lines[i].height - heights[i]) < 1e-6, qPrintable(QString::number(lines[i].height)));
            // A line without height must also be marked as not shown and carry point size 0, so
            // drawing code can rely on either.
            QCOMPARE(lines[i].shown, heights[i] > 0);
            QCOMPARE(lines[i].pointSize, heights[i] > 0 ? sizes[i].toDouble() : 0.0);
        }
    }

    void sizeLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<bool>("message");
        // Letters after the number are dropped and the number is kept.
        QTest::newRow("9p") << "9p" << "9" << true << false;
        QTest::newRow("2") << "2" << "2" << true << false;
        QTest::newRow("30") << "30" << "30" << true << false;
        QTest::newRow("fraction kept") << "3.5" << "3.5" << true << false;
        // 2 and 30 are the ends of the allowed range and both pass; 1 and 31 fall just outside. A
        // number out of range is replaced by 10 with a message, and the layout is not redone.
        QTest::newRow("1") << "1" << "10" << false << true;
        QTest::newRow("31") << "31" << "10" << false << true;
        QTest::newRow("-5") << "-5" << "10" << false << true;
        QTest::newRow("99") << "99" << "10" << false << true;
        // Text with no number at its start becomes 0 without a message, and also without a new
        // layout.
        QTest::newRow("empty") << "" << "0" << false << false;
        QTest::newRow("ab") << "ab" << "0" << false << false;
    }
    void sizeLeft()
    {
        QFETCH(QString, typed);
        const print::SenderSizeLeft left = print::senderSizeLeft(typed);
        QTEST(left.text, "text");
        QTEST(left.layout, "layout");
        // The column only says whether a message is due, while the result holds its text, so QTEST
        // cannot compare the two directly.
        QFETCH(bool, message);
        QCOMPARE(left.message, message ? print::kSenderSizeMessage : QString());
    }

    // The frame shows line 7 whole at the default sizes: on the card and wrapper screens (lines 283.5 twips tall,
    // the last ending at 2344.5) it grows past its design height of 2115; where the lines fit it stays.
    void frameHeight_data()
    {
        QTest::addColumn<EnvelopeScreen>("screen");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("height");
        // The last line ends at 2061 + 283.5 = 2344.5, rounded up to 2345, and 45 more is left
        // below it.
        QTest::addRow("card") << EnvelopeScreen::Card << 2115 << 2345 + 45;
        QTest::addRow("wrapper") << EnvelopeScreen::News << 2115 << 2345 + 45;
        // Here the last line ends at 1550.7 + 198.45 = 1749.15, well inside 2115, so the design
        // height is kept and the frame does not shrink to fit.
        QTest::addRow("small envelope") << EnvelopeScreen::PutSend << 2115 << 2115;
        // The lines are as tall as on the card screen, but this frame is designed at 2595 and has
        // room for them.
        QTest::addRow("large envelope") << EnvelopeScreen::Big << 2595 << 2595;
    }
    void frameHeight()
    {
        QFETCH(EnvelopeScreen, screen);
        QFETCH(int, design);
        QFETCH(int, height);
        QCOMPARE(print::senderFrameHeight(screen, design), height);
    }
};

QTEST_GUILESS_MAIN(TestSenderBlock)
#include "tst_sender_block.moc"
