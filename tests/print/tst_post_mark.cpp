// The mark editor's advice: a size outside the range its label names, or a text that is not a number, gets one
// Korean line naming the size and what prints; values as advised get none.
#include "print/post_mark.h"

#include <QtTest>

using print::MarkAdvice;
using print::MarkSize;
using print::MarkValues;

namespace {

// A baseline in which each size is inside its advised range: top 15 of 0-40, left 160 of 50-320,
// width and height 30 of 15-60, and both offsets are numbers. Advice a test then gets comes from
// the field it changed, so keep these values inside the ranges.
MarkValues advised()
{
    return MarkValues{.top = "15", .left = "160", .width = "30", .height = "30", .postOffice = "",
                      .inTop = "10", .inLeft = "2.6", .text = QStringLiteral(" 요 금 별 납")};
}

} // namespace

using Advice = QList<MarkAdvice>;
Q_DECLARE_METATYPE(MarkSize)

class TestPostMark : public QObject {
    Q_OBJECT
private slots:
    void advice_data()
    {
        QTest::addColumn<MarkSize>("size");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");   // empty: no advice
        const QString none;
        QTest::newRow("left at its low end") << MarkSize::Left << "50" << none;
        QTest::newRow("left at its high end") << MarkSize::Left << "320" << none;
        QTest::newRow("left 400") << MarkSize::Left << "400"
                                  << "가로 위치 400mm은(는) 권하는 범위(50-320mm)를 벗어났습니다.";
        // The value is quoted as typed and compared unrounded: 49.5 rounded to whole millimetres
        // would be 50 and pass.
        QTest::newRow("left below") << MarkSize::Left << "49.5"
                                    << "가로 위치 49.5mm은(는) 권하는 범위(50-320mm)를 벗어났습니다.";
        QTest::newRow("top 0") << MarkSize::Top << "0" << none;
        QTest::newRow("top 40") << MarkSize::Top << "40" << none;
        QTest::newRow("top negative") << MarkSize::Top << "-1"
                                      << "세로 위치 -1mm은(는) 권하는 범위(0-40mm)를 벗어났습니다.";
        QTest::newRow("width 15") << MarkSize::Width << "15" << none;
        QTest::newRow("width with blanks") << MarkSize::Width << " 60 " << none;
        QTest::newRow("width 14.9") << MarkSize::Width << "14.9"
                                    << "가로 길이 14.9mm은(는) 권하는 범위(15-60mm)를 벗어났습니다.";
        QTest::newRow("width abc") << MarkSize::Width << "abc"
                                   << "가로 길이 \"abc\"은(는) 숫자가 아니어서 0mm(으)로 인쇄됩니다.";
        QTest::newRow("height 61") << MarkSize::Height << "61"
                                   << "세로 길이 61mm은(는) 권하는 범위(15-60mm)를 벗어났습니다.";
        QTest::newRow("height empty") << MarkSize::Height << ""
                                      << "세로 길이 \"\"은(는) 숫자가 아니어서 0mm(으)로 인쇄됩니다.";
        // The offsets have no advised range, so 100 draws no line; they are only checked for being
        // numbers.
        QTest::newRow("offset far: no range") << MarkSize::InTop << "100" << none;
        // What prints is the number the text starts with: "1,5" stops at the comma and gives 1,
        // "3mm" gives 3, while "abc" and the empty text have no leading number and give 0.
        QTest::newRow("offset with a comma") << MarkSize::InTop << "1,5"
                                             << "글자의 위쪽 간격 \"1,5\"은(는) 숫자가 아니어서 1mm(으)로 인쇄됩니다.";
        QTest::newRow("offset with a unit") << MarkSize::InLeft << "3mm"
                                            << "글자의 왼쪽 간격 \"3mm\"은(는) 숫자가 아니어서 3mm(으)로 인쇄됩니다.";
    }
    void advice()
    {
        QFETCH(MarkSize, size);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        MarkValues mark = advised();
        // The pointers stand in the numeric order of MarkSize, because the enumerator is used as
        // the index below. Another order would put the typed text into the wrong field.
        QString *fields[] = {&mark.top, &mark.left, &mark.width, &mark.height, &mark.inTop, &mark.inLeft};
        *fields[int(size)] = typed;
        // Reading the field back by its enumerator proves that the typed text landed in the size
        // meant before the advice is judged.
        QCOMPARE(print::markSizeText(mark, size), typed);
        // Comparing whole lists also fails on a second line about a field the case did not touch.
        const Advice expected = line.isEmpty() ? Advice{} : Advice{MarkAdvice{size, line}};
        QCOMPARE(print::markAdvice(mark), expected);
    }

    // The names' texts are not sizes: anything may stand there.
    void textsAreNotAdvised()
    {
        // Both texts would be advised in a size field: "abc" is no number and neither is an empty
        // text.
        MarkValues mark = advised();
        mark.postOffice = QStringLiteral("abc");
        mark.text.clear();
        QVERIFY(print::markAdvice(mark).isEmpty());
    }

    void severalInOrderAndTheQuestion()
    {
        // The fields are set last to first, so the expected order Top, Left, InLeft cannot come
        // from the order of assignment. 41 and 400 are out of range and "x" is no number, which
        // mixes both sorts of advice.
        MarkValues mark = advised();
        mark.inLeft = QStringLiteral("x");
        mark.left = QStringLiteral("400");
        mark.top = QStringLiteral("41");
        const Advice advice = print::markAdvice(mark);
        QCOMPARE(advice.size(), 3);
        QCOMPARE(advice[0].size, MarkSize::Top);
        QCOMPARE(advice[1].size, MarkSize::Left);
        QCOMPARE(advice[2].size, MarkSize::InLeft);
        QCOMPARE(print::markAdviceQuestion(advice),
                 advice[0].line + "\n" + advice[1].line + "\n" + advice[2].line + "\n\n적은 값 그대로 적용할까요?");
    }
};

QTEST_GUILESS_MAIN(TestPostMark)
#include "tst_post_mark.moc"
