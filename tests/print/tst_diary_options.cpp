#include "print/diary_options.h"

#include "support/temp_program.h"

#include <QtTest>

class TestDiaryOptions : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningWritesTheDefaults()
    {
        TempProgram p;
        QCOMPARE(print::loadDiarySettings(p.home()), print::DiarySettings());
        QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("20\r\n25\r\n18\r\n90\r\n0\r\n0\r\n"));
    }

    void sides_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("twoSided");
        QTest::addColumn<bool>("even");
        QTest::newRow("0 0") << QByteArray("1\r\n2\r\n3\r\n4\r\n0\r\n0\r\n") << false << false;
        QTest::newRow("1 1") << QByteArray("1\r\n2\r\n3\r\n4\r\n1\r\n1\r\n") << true << true;
        QTest::newRow("anything but 0 reads 1") << QByteArray("1\r\n2\r\n3\r\n4\r\nx\r\n2\r\n") << true << true;
        QTest::newRow("short file: defaults for the rest") << QByteArray("1\r\n2\r\n") << false << false;
    }

    void sides()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, twoSided);
        QFETCH(bool, even);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/Diary.brv"), file);
        const auto s = print::loadDiarySettings(p.home());
        QCOMPARE(s.twoSided, twoSided);
        QCOMPARE(s.evenSides, even);
        QCOMPARE(s.txtPos[0], QStringLiteral("1"));
        QCOMPARE(s.txtPos[3], file.count('\n') >= 4 ? QStringLiteral("4") : QStringLiteral("90"));
    }

    void savedAsTyped()
    {
        TempProgram p;
        print::DiarySettings s;
        s.txtPos = {QStringLiteral("가"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        s.evenSides = true;
        print::saveDiarySettings(p.home(), s);
        QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("\xb0\xa1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n"));
        QCOMPARE(print::loadDiarySettings(p.home()), s);
    }

    // The window's drawing: three columns of six boxes at the typed distances, each arrow as long as its distance
    // and starting at the edge it is measured from; what is no distance is drawn at its default.
    void pageSketch_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<double>>("drawn");   // top, row step, left, column step
        QTest::newRow("defaults") << QStringList{"20", "25", "18", "90"} << QList<double>{20, 25, 18, 90};
        QTest::newRow("others") << QStringList{"12", "30", "5", "95"} << QList<double>{12, 30, 5, 95};
        QTest::newRow("margins of 0") << QStringList{"0", "25", "0", "90"} << QList<double>{0, 25, 0, 90};
        QTest::newRow("no steps") << QStringList{"20", "0", "18", "x"} << QList<double>{20, 25, 18, 90};
        QTest::newRow("empty and negative") << QStringList{"", "25", "-3", "90"} << QList<double>{0, 25, 18, 90};
    }
    void pageSketch()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, drawn);
        print::DiarySettings s;
        for (int i = 0; i < 4; ++i)
            s.txtPos[i] = typed[i];
        const print::DiaryPageSketch k = print::diaryPageSketch(s);
        QCOMPARE(k.page, QSizeF(297, 210));   // A4 across, as the labels print
        QCOMPARE(k.boxes.size(), 18);
        const double top = drawn[0], pitch = drawn[1], left = drawn[2], step = drawn[3];
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 6; ++row)
                QCOMPARE(k.boxes[column * 6 + row].topLeft(), QPointF(left + column * step, top + row * pitch));
        const QStringList marks{"ⓐ", "ⓑ", "ⓒ", "ⓓ"};
        const double lengths[4] = {top, pitch, left, step};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(k.arrows[i].mark, marks[i]);
            QVERIFY2(qFuzzyCompare(1 + k.arrows[i].line.length(), 1 + lengths[i]), qPrintable(marks[i]));
        }
        QCOMPARE(k.arrows[0].line.p1().y(), 0.0);    // from the page's top edge
        QCOMPARE(k.arrows[0].line.p2().y(), top);    // to the first row
        QCOMPARE(k.arrows[1].line.p1().y(), top);    // from one row to the next
        QCOMPARE(k.arrows[2].line.p1().x(), 0.0);    // from the page's left edge
        QCOMPARE(k.arrows[2].line.p2().x(), left);   // to the first column
        QCOMPARE(k.arrows[3].line.p1().x(), left);   // from the first column to the second
        QCOMPARE(k.arrows[3].line.p2().x(), k.boxes[6].left());
        // No mark lies on a box (where the margins leave room for one).
        if (top > 0 && left > 0)
            for (const print::DiarySketchArrow &a : k.arrows)
                for (const QRectF &box : k.boxes)
                    QVERIFY2(!box.contains(a.markAt), qPrintable(a.mark));
    }
};

QTEST_GUILESS_MAIN(TestDiaryOptions)
#include "tst_diary_options.moc"
