// The live slips' code items drawn from values: the member code spaced at the code gap, plain and with the year
// and month, the electronic payment number cut and grouped in the OCR face, the giro number bold in cells of 5.2 mm.
#include "giro/live_codes.h"

#include "support/live_items.h"

#include <QtTest>

using namespace giro;

namespace {

constexpr double kX = 20;
constexpr double kY = 30;
const QString kRowFont = QStringLiteral("바탕체");

struct Setup {
    QString code = QStringLiteral("5521");        // 참고14
    int year = 2024;
    int month = 5;
    QString codeGap = QStringLiteral("3");
    QString giroNumber = QStringLiteral("1234567");
    double size = 10;
};

using Drawn = fixture::DrawnItem;

Drawn draw(ItemFamily family, const QString &content, const Setup &s)
{
    GiroRow row;
    row.content = content;
    row.size = QString::number(s.size);
    LiveMember member;
    member.codeman = 7;
    member.fields.resize(53);
    member.fields[33] = s.code;
    LiveRun run;
    run.workYear = s.year;
    run.outputMonth = s.month;
    run.options.codeGap = s.codeGap;
    run.options.giroNumber = s.giroNumber;
    run.fontName = QStringLiteral("돋움체");
    return fixture::drawItem(family, row, member, run, kX, kY, s.size, kRowFont);
}

QList<double> xs(const DrawnSlip &out)
{
    QList<double> list;
    for (const SlipText &t : out.texts)
        list << t.x;
    return list;
}

QList<double> from(double x, double pitch, int count)
{
    QList<double> list;
    for (int j = 0; j < count; ++j)
        list << x + double(j) * pitch;
    return list;
}

} // namespace

class TestLiveCodes : public QObject {
    Q_OBJECT
private slots:
    // The member code right-aligned in ten cells at the code gap, whatever the size; a row ending in the item
    // text is the item; a longer code starts at x; a gap that is no number puts every character at x.
    void spacedCode_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("x");
        QTest::newRow("5521 at gap 3") << "고객코드" << "5521" << "3" << 10.0 << "      5521" << from(kX, 3, 10);
        QTest::newRow("size 8 keeps the gap") << "고객코드" << "5521" << "3" << 8.0 << "      5521" << from(kX, 3, 10);
        QTest::newRow("gap 4.5") << "고객코드" << "5521" << "4.5" << 12.0 << "      5521" << from(kX, 4.5, 10);
        QTest::newRow("after blanks") << "   고객코드" << "5521" << "3" << 10.0 << "      5521" << from(kX, 3, 10);
        QTest::newRow("after a word") << "회원고객코드" << "A-17" << "3" << 10.0 << "      A-17" << from(kX, 3, 10);
        QTest::newRow("empty code: ten blank cells") << "고객코드" << "" << "3" << 10.0 << QString(10, u' ')
                                                     << from(kX, 3, 10);
        QTest::newRow("eleven characters from x") << "고객코드" << "ABCDEFGHIJK" << "2" << 10.0 << "ABCDEFGHIJK"
                                                  << from(kX, 2, 11);
        QTest::newRow("gap no number") << "고객코드" << "5521" << "mm" << 10.0 << "      5521" << from(kX, 0, 10);
        QTest::newRow("double-byte code") << "고객코드" << "가나12" << "3" << 10.0 << "      가나12"
                                          << from(kX, 3, 10);
    }
    void spacedCode()
    {
        QFETCH(QString, content);
        QFETCH(QString, code);
        QFETCH(QString, gap);
        QFETCH(double, size);
        QFETCH(QString, text);
        QFETCH(QList<double>, x);
        Setup s;
        s.code = code;
        s.codeGap = gap;
        s.size = size;
        const Drawn d = draw(ItemFamily::Codes, content, s);
        QCOMPARE(fixture::joinedTexts(d.out), text);
        QCOMPARE(xs(d.out), x);
        for (const SlipText &t : d.out.texts) {
            QCOMPARE(t.text.size(), 1);
            QCOMPARE(t.y, kY);
            QCOMPARE(t.font, kRowFont);
            QCOMPARE(t.size, size);
            QVERIFY(!t.bold);
        }
    }

    // The items drawn as one text at the row's place: the plain code and the numbers with the year and month.
    void oneText_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::newRow("(고객코드)") << "(고객코드)" << "5521" << 5 << "5521" << kRowFont;
        QTest::newRow("(고객코드) after blanks") << "  (고객코드)" << "5521" << 5 << "5521" << kRowFont;
        QTest::newRow("(고객코드) as stored") << "(고객코드)" << " 55 21 " << 5 << " 55 21 " << kRowFont;
        QTest::newRow("(고객코드) empty") << "(고객코드)" << "" << 5 << "" << kRowFont;
        QTest::newRow("년월포함 May") << "고객코드(년월포함)" << "5521" << 5 << "5521202405" << kRowFont;
        QTest::newRow("년월포함 January") << "고객코드(년월포함)" << "5521" << 1 << "5521202401" << kRowFont;
        QTest::newRow("년월포함 December") << "고객코드(년월포함)" << "5521" << 12 << "5521202412" << kRowFont;
        QTest::newRow("년월포함 empty code") << "고객코드(년월포함)" << "" << 5 << "202405" << kRowFont;
        QTest::newRow("전자납부번호 5521") << "전자납부번호" << "5521" << 5 << "5521-2024-05" << ocrFace();
        QTest::newRow("전자납부번호 January") << "전자납부번호" << "5521" << 1 << "5521-2024-01" << ocrFace();
        QTest::newRow("전자납부번호 December") << "전자납부번호" << "5521" << 12 << "5521-2024-12" << ocrFace();
        QTest::newRow("전자납부번호 six characters") << "전자납부번호" << "123456" << 5 << "1234-5620-2405"
                                                     << ocrFace();
        QTest::newRow("전자납부번호 eight: 14 whole") << "전자납부번호" << "12345678" << 5 << "1234-5678-202405"
                                                      << ocrFace();
        QTest::newRow("전자납부번호 nine: cut to 14") << "전자납부번호" << "123456789" << 5 << "1234-5678-920240"
                                                      << ocrFace();
        QTest::newRow("전자납부번호 empty code") << "전자납부번호" << "" << 5 << "2024-05" << ocrFace();
    }
    void oneText()
    {
        QFETCH(QString, content);
        QFETCH(QString, code);
        QFETCH(int, month);
        QFETCH(QString, text);
        QFETCH(QString, font);
        Setup s;
        s.code = code;
        s.month = month;
        const Drawn d = draw(ItemFamily::Codes, content, s);
        QCOMPARE(d.out.texts.size(), 1);
        const SlipText &t = d.out.texts.first();
        QCOMPARE(t.text, text);
        QCOMPARE(t.x, kX);
        QCOMPARE(t.y, kY);
        QCOMPARE(t.font, font);
        QVERIFY(!t.bold);
    }

    void ocrFaceIsTheCodeLinesFont() { QCOMPARE(ocrFace(), QStringLiteral("OCR-B-1")); }

    // The giro number bold in 굴림체, right-aligned in seven cells 5.2 mm apart; then the run's font, bold off.
    void giroNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("seven digits") << "1234567" << "1234567";
        QTest::newRow("six digits: the first cell blank") << "123456" << " 123456";
        QTest::newRow("empty") << "" << "       ";
        QTest::newRow("eight digits from x") << "12345678" << "12345678";
    }
    void giroNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, text);
        Setup s;
        s.giroNumber = number;
        const Drawn d = draw(ItemFamily::Codes, QStringLiteral("지로번호"), s);
        QCOMPARE(fixture::joinedTexts(d.out), text);
        QCOMPARE(xs(d.out), from(kX, 5.2, int(text.size())));
        for (const SlipText &t : d.out.texts) {
            QVERIFY(t.bold);
            QCOMPARE(t.font, QStringLiteral("굴림체"));
            QCOMPARE(t.y, kY);
        }
        if (text.size() == 7)
            QCOMPARE(d.out.texts.last().x, kX + 31.2);
        QVERIFY(!d.boldAfter);
        QCOMPARE(d.fontAfter, QStringLiteral("돋움체"));
    }

    // Exact items take no blanks or additions; the ending items take no other ending.
    void notTheItem_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("년월포함 after a blank") << " 고객코드(년월포함)";
        QTest::newRow("전자납부번호 with a blank") << "전자납부번호 ";
        QTest::newRow("지로번호 after a blank") << " 지로번호";
        QTest::newRow("고객코드 then a blank") << "고객코드 ";
        QTest::newRow("a word") << "고객";
    }
    void notTheItem()
    {
        QFETCH(QString, content);
        QVERIFY(draw(ItemFamily::Codes, content, Setup()).out.texts.isEmpty());
    }

    void endsWithItem_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ends");
        QTest::newRow("itself") << "고객코드" << "고객코드" << true;
        QTest::newRow("after blanks") << "  고객코드" << "고객코드" << true;
        QTest::newRow("(고객코드) is not 고객코드") << "(고객코드)" << "고객코드" << false;
        QTest::newRow("(고객코드)") << "x(고객코드)" << "(고객코드)" << true;
        QTest::newRow("shorter") << "코드" << "고객코드" << false;
        QTest::newRow("a syllable after") << "고객코드한" << "고객코드" << false;
        QTest::newRow("after a syllable") << "가고객코드" << "고객코드" << true;
    }
    void endsWithItem()
    {
        QFETCH(QString, content);
        QFETCH(QString, item);
        QFETCH(bool, ends);
        QCOMPARE(giro::endsWithItem(content, item), ends);
    }
};

QTEST_APPLESS_MAIN(TestLiveCodes)
#include "tst_live_codes.moc"
