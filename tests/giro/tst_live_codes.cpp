// The live slips' code and zip items drawn from values: the member code spaced at the code gap, plain and with the
// year and month, the electronic payment number cut and grouped in the OCR face, the giro number bold in cells of
// 5.2 mm, the zip spread over the print environment's gaps and the route codes the run knows.
#include "giro/live_codes.h"
#include "giro/live_frame.h"

#include "support/live_items.h"

#include <QtTest>
#include <memory>

using namespace giro;

namespace {

// x and y differ, so an item that swapped them would fail the position checks.
constexpr double kX = 20;
constexpr double kY = 30;
// Differs from the run's 돋움체, the 굴림체 of the giro number and the code line font, so a font check
// tells which source an item took its font from.
const QString kRowFont = QStringLiteral("바탕체");

// The values one drawing depends on. The defaults make a complete company member, so a test sets
// only what it varies and an empty result can't come from missing data.
struct Setup {
    QString code = QStringLiteral("5521");        // 참고14
    // "0" and an empty place select the company zip, "1" the home zip.
    QString place = QStringLiteral("0");           // 배달장소
    // The two default zips differ in form as well as digits: seven characters with a dash here,
    // five digits for the home. Reading the wrong side changes both text and positions.
    QString companyZip = QStringLiteral("135-792");
    QString homeZip = QStringLiteral("06236");
    int year = 2024;
    int month = 5;
    // Text rather than a number, as the run option holds it, so a row can pass a gap that doesn't
    // convert.
    QString codeGap = QStringLiteral("3");
    QString giroNumber = QStringLiteral("1234567");
    double size = 10;
    // In order: the pitch between digits, the gap on either side of the dash place, and the flag
    // that draws the dash (1) or leaves its place blank (0).
    std::array<double, 3> zipGap{6, 6, 1};
    QHash<QString, QString> routeCodes;            // the codes the run knows, by trimmed zip
    // False leaves the run's routeCode callback unset, which is how a run without route codes is
    // expressed.
    bool routeCodesOn = true;
    // Held by pointer because draw() takes the Setup as const and its callback keeps a copy of the
    // pointer: the zips logged there are still visible to the test through s.asked. Copies of one
    // Setup share the list.
    std::shared_ptr<QStringList> asked = std::make_shared<QStringList>();   // the zips the route code was asked for
};

using Drawn = fixture::DrawnItem;

// Turns a Setup into the row, member and run an item reads, then has the fixture draw that one
// item at (kX, kY). The family is passed in by the test, so choosing the item within the family by
// its content is exercised here, but choosing the family is not.
Drawn draw(ItemFamily family, const QString &content, const Setup &s)
{
    GiroRow row;
    row.content = content;
    row.size = QString::number(s.size);
    LiveMember member;
    member.codeman = 7;
    // The list must have its length before the indexed writes below, which reach up to 33.
    member.fields.resize(53);
    // The items take the code from field 33, the company zip from 5 and the home zip from 8; the
    // delivery place is looked up by name instead.
    member.fields[33] = s.code;
    member.fields[5] = s.companyZip;
    member.fields[8] = s.homeZip;
    member.named[QStringLiteral("배달장소")] = s.place;
    LiveRun run;
    run.workYear = s.year;
    run.outputMonth = s.month;
    run.options.codeGap = s.codeGap;
    run.options.giroNumber = s.giroNumber;
    run.fontName = QStringLiteral("돋움체");
    run.zipGap = s.zipGap;
    // The callback logs a zip before looking it up, so a lookup that finds nothing is recorded
    // too; value() then returns an empty string for an unknown zip.
    if (s.routeCodesOn)
        run.routeCode = [codes = s.routeCodes, asked = s.asked](const QString &zip) {
            *asked << zip;
            return codes.value(zip);
        };
    return fixture::drawItem(family, row, member, run, kX, kY, s.size, kRowFont);
}

// The x of the drawn texts in drawing order, so comparing with an expected list checks their
// number and order as well as their places.
QList<double> xs(const DrawnSlip &out)
{
    QList<double> list;
    for (const SlipText &t : out.texts)
        list << t.x;
    return list;
}

// Cell positions at an even pitch: from(20, 3, 10) is 20, 23 and so on to 47. Each is multiplied
// out from x, so rounding doesn't add up over the cells; a pitch of 0 repeats x.
QList<double> from(double x, double pitch, int count)
{
    QList<double> list;
    for (int j = 0; j < count; ++j)
        list << x + double(j) * pitch;
    return list;
}

} // namespace

// QtTest runs a slot once for each row its _data partner adds, and once if it has none. Most tests
// copy the row into a Setup, call draw() and read the recorded texts: joined for the content,
// through xs() for the places, then one by one for font, size and bold. Each row starts from a
// fresh Setup, so no drawing affects another.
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
        // Four characters leave six blank cells, so the code starts at 20 + 6 * 3 = 38 and ends at
        // 47.
        QTest::newRow("5521 at gap 3") << "고객코드" << "5521" << "3" << 10.0 << "      5521" << from(kX, 3, 10);
        QTest::newRow("size 8 keeps the gap") << "고객코드" << "5521" << "3" << 8.0 << "      5521" << from(kX, 3, 10);
        QTest::newRow("gap 4.5") << "고객코드" << "5521" << "4.5" << 12.0 << "      5521" << from(kX, 4.5, 10);
        QTest::newRow("after blanks") << "   고객코드" << "5521" << "3" << 10.0 << "      5521" << from(kX, 3, 10);
        QTest::newRow("after a word") << "회원고객코드" << "A-17" << "3" << 10.0 << "      A-17" << from(kX, 3, 10);
        // Blank cells are drawn as texts of their own, so an empty code still gives ten texts, not
        // none.
        QTest::newRow("empty code: ten blank cells") << "고객코드" << "" << "3" << 10.0 << QString(10, u' ')
                                                     << from(kX, 3, 10);
        // Past ten characters there is neither padding nor cutting: the eleventh lands at 20 + 10
        // * 2 = 40.
        QTest::newRow("eleven characters from x") << "고객코드" << "ABCDEFGHIJK" << "2" << 10.0 << "ABCDEFGHIJK"
                                                  << from(kX, 2, 11);
        QTest::newRow("gap no number") << "고객코드" << "5521" << "mm" << 10.0 << "      5521" << from(kX, 0, 10);
        // Padding counts characters, not bytes: 가나12 is four characters and gets six blanks,
        // though it takes six bytes in code page 949.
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
            // One text per cell; a run of characters drawn together would take its spacing from
            // the font, not from the gap.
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
        // Blanks in the code survive, both around and inside it.
        QTest::newRow("(고객코드) as stored") << "(고객코드)" << " 55 21 " << 5 << " 55 21 " << kRowFont;
        QTest::newRow("(고객코드) empty") << "(고객코드)" << "" << 5 << "" << kRowFont;
        QTest::newRow("년월포함 May") << "고객코드(년월포함)" << "5521" << 5 << "5521202405" << kRowFont;
        // The month has two digits; unpadded, the number would end in 20241.
        QTest::newRow("년월포함 January") << "고객코드(년월포함)" << "5521" << 1 << "5521202401" << kRowFont;
        QTest::newRow("년월포함 December") << "고객코드(년월포함)" << "5521" << 12 << "5521202412" << kRowFont;
        QTest::newRow("년월포함 empty code") << "고객코드(년월포함)" << "" << 5 << "202405" << kRowFont;
        // Code, year and month are joined to 5521202405 and then grouped by four, four and the
        // rest, so the dashes don't mark where the code ends unless it has four characters.
        QTest::newRow("전자납부번호 5521") << "전자납부번호" << "5521" << 5 << "5521-2024-05" << codeLineFont();
        QTest::newRow("전자납부번호 January") << "전자납부번호" << "5521" << 1 << "5521-2024-01" << codeLineFont();
        QTest::newRow("전자납부번호 December") << "전자납부번호" << "5521" << 12 << "5521-2024-12" << codeLineFont();
        // 123456202405 splits inside the year: 1234, 5620, 2405.
        QTest::newRow("전자납부번호 six characters") << "전자납부번호" << "123456" << 5 << "1234-5620-2405"
                                                     << codeLineFont();
        // Eight characters and the six of year and month make exactly 14, leaving six in the last
        // group.
        QTest::newRow("전자납부번호 eight: 14 whole") << "전자납부번호" << "12345678" << 5 << "1234-5678-202405"
                                                      << codeLineFont();
        // 123456789202405 has 15 characters; the cut drops the final 5, and 920240 is left for the
        // last group.
        QTest::newRow("전자납부번호 nine: cut to 14") << "전자납부번호" << "123456789" << 5 << "1234-5678-920240"
                                                      << codeLineFont();
        // Only 202405 remains, which fills one group and part of the second, so no third group and
        // no dash after it.
        QTest::newRow("전자납부번호 empty code") << "전자납부번호" << "" << 5 << "2024-05" << codeLineFont();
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
        // Checked before first() is called, since a failed QCOMPARE leaves the function and
        // first() needs a non-empty list.
        QCOMPARE(d.out.texts.size(), 1);
        const SlipText &t = d.out.texts.first();
        QCOMPARE(t.text, text);
        QCOMPARE(t.x, kX);
        QCOMPARE(t.y, kY);
        QCOMPARE(t.font, font);
        QVERIFY(!t.bold);
    }

    // Pins the name itself: the rows above compare with codeLineFont() and would pass whatever it
    // returned.
    void ocrFaceIsTheCodeLinesFont() { QCOMPARE(codeLineFont(), QStringLiteral("OCR-B-1")); }

    // The giro number bold in 굴림체, right-aligned in seven cells 5.2 mm apart; then the run's font, bold off.
    void giroNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("seven digits") << "1234567" << "1234567";
        // The blank takes x = 20 and the first digit 25.2.
        QTest::newRow("six digits: the first cell blank") << "123456" << " 123456";
        QTest::newRow("empty") << "" << "       ";
        // No cell is dropped: the eighth digit goes to 20 + 7 * 5.2 = 56.4.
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
        // The seventh cell worked out by hand, 6 * 5.2 = 31.2, independently of from().
        if (text.size() == 7)
            QCOMPARE(d.out.texts.last().x, kX + 31.2);
        // The item's bold and 굴림체 must not carry over to what is drawn next. The font left set is
        // the run's, not the row's 바탕체.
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
        // The default Setup has a code and a giro number, so an empty result means that the
        // content was refused.
        QVERIFY(draw(ItemFamily::Codes, content, Setup()).out.texts.isEmpty());
    }

    void endsWithItem_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ends");
        QTest::newRow("itself") << "고객코드" << "고객코드" << true;
        QTest::newRow("after blanks") << "  고객코드" << "고객코드" << true;
        // The last character is the closing bracket, so the bracketed item can't be taken for the
        // plain one.
        QTest::newRow("(고객코드) is not 고객코드") << "(고객코드)" << "고객코드" << false;
        QTest::newRow("(고객코드)") << "x(고객코드)" << "(고객코드)" << true;
        // Content shorter than the item is simply no match.
        QTest::newRow("shorter") << "코드" << "고객코드" << false;
        QTest::newRow("a syllable after") << "고객코드한" << "고객코드" << false;
        QTest::newRow("after a syllable") << "가고객코드" << "고객코드" << true;
    }
    void endsWithItem()
    {
        QFETCH(QString, content);
        QFETCH(QString, item);
        QFETCH(bool, ends);
        // Qualified because the slot of the same name hides the function inside the class.
        QCOMPARE(giro::endsWithItem(content, item), ends);
    }

    // The zip spread: a six-digit zip by the digit pitch with the dash gap on both sides of the dash place, a
    // five-digit one by the pitch, anything else whole at x.
    void zipSpread_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("companyZip");
        QTest::addColumn<QString>("homeZip");
        QTest::addColumn<QList<double>>("gap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("x");
        const QList<double> defaults{6, 6, 1};
        // With pitch and dash gap both 6 the seven places are even; the dash stands at 38.
        const QList<double> six{kX, kX + 6, kX + 12, kX + 18, kX + 24, kX + 30, kX + 36};
        QTest::newRow("defaults, six digits") << "0" << "135-792" << "06236" << defaults << "135-792" << six;
        // Without the dash its place stays open: the third digit is at 32 and the fourth at 32 + 6
        // + 6 = 44.
        QTest::newRow("dash flag 0") << "0" << "135-792" << "" << QList<double>{6, 6, 0} << "135792"
                                     << QList<double>{kX, kX + 6, kX + 12, kX + 24, kX + 30, kX + 36};
        // Unequal values tell pitch from dash gap: digits at 20, 25 and 30, the dash at 33, the
        // fourth digit at 36, then 41 and 46.
        QTest::newRow("pitch 5, dash gap 3") << "0" << "135-792" << "" << QList<double>{5, 3, 1} << "135-792"
                                             << QList<double>{kX, kX + 5, kX + 10, kX + 13, kX + 16, kX + 21, kX + 26};
        QTest::newRow("home, five digits") << "1" << "135-792" << "06236" << defaults << "06236"
                                           << from(kX, 6, 5);
        // The forms are swapped between the sides, so taking the home zip here would give seven
        // texts instead of five.
        QTest::newRow("empty place: company") << "" << "06236" << "135-792" << defaults << "06236"
                                              << from(kX, 6, 5);
        // Blanks around the zip are removed before its form is judged; otherwise its length would
        // not be five.
        QTest::newRow("five digits in blanks") << "0" << " 06236 " << "" << defaults << "06236" << from(kX, 6, 5);
        QTest::newRow("six digits without the dash: whole") << "0" << "135792" << "" << defaults << "135792"
                                                            << QList<double>{kX};
        QTest::newRow("dash elsewhere: whole") << "0" << "1357-92" << "" << defaults << "1357-92"
                                               << QList<double>{kX};
        // The joined text would be empty for no texts too; the single x is what proves that one
        // was drawn.
        QTest::newRow("empty zip: one empty text") << "0" << "" << "06236" << defaults << "" << QList<double>{kX};
    }
    void zipSpread()
    {
        QFETCH(QString, place);
        QFETCH(QString, companyZip);
        QFETCH(QString, homeZip);
        QFETCH(QList<double>, gap);
        QFETCH(QString, text);
        QFETCH(QList<double>, x);
        Setup s;
        s.place = place;
        s.companyZip = companyZip;
        s.homeZip = homeZip;
        s.zipGap = {gap[0], gap[1], gap[2]};
        const Drawn d = draw(ItemFamily::ZipCodes, QStringLiteral("우편번호"), s);
        QCOMPARE(fixture::joinedTexts(d.out), text);
        QCOMPARE(xs(d.out), x);
        for (const SlipText &t : d.out.texts) {
            QCOMPARE(t.y, kY);
            QCOMPARE(t.font, kRowFont);
        }
    }

    // "_우편번호": the delivery side's zip as stored, one text, whatever its form.
    void zipWhole_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("text");
        // The leading blank is kept, unlike in the spread form.
        QTest::newRow("company") << "0" << " 135-792";
        QTest::newRow("empty place: company") << "" << " 135-792";
        QTest::newRow("home") << "1" << "06236";
    }
    void zipWhole()
    {
        QFETCH(QString, place);
        QFETCH(QString, text);
        Setup s;
        s.place = place;
        s.companyZip = QStringLiteral(" 135-792");
        const Drawn d = draw(ItemFamily::ZipCodes, QStringLiteral("_우편번호"), s);
        QCOMPARE(d.out.texts.size(), 1);
        QCOMPARE(d.out.texts.first().text, text);
        QCOMPARE(d.out.texts.first().x, kX);
        QCOMPARE(d.out.texts.first().y, kY);
    }

    // The route code of the trimmed zip, bold at the row's place in its size; nothing when the run prints no
    // codes or knows none for the zip; the home and company forms ignore 배달장소.
    void routeCodes_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("text");
        // The zip expected in the lookup log; empty means that no lookup may happen.
        QTest::addColumn<QString>("asked");
        const QString company = QStringLiteral("135(강남) 136(역삼) 12 345");
        const QString home = QStringLiteral("062(서울) 063(개포) 7 89");
        QTest::newRow("집배코드 company") << "집배코드" << "0" << true << company << "135-792";
        QTest::newRow("집배코드 empty place") << "집배코드" << "" << true << company << "135-792";
        QTest::newRow("집배코드 home") << "집배코드" << "1" << true << home << "06236";
        QTest::newRow("자택 for a company member") << "집배코드(자택)" << "0" << true << home << "06236";
        QTest::newRow("회사 for a home member") << "집배코드(회사)" << "1" << true << company << "135-792";
        QTest::newRow("off") << "집배코드" << "0" << false << "" << "";
        QTest::newRow("off 자택") << "집배코드(자택)" << "0" << false << "" << "";
        QTest::newRow("off 회사") << "집배코드(회사)" << "0" << false << "" << "";
    }
    void routeCodes()
    {
        QFETCH(QString, content);
        QFETCH(QString, place);
        QFETCH(bool, on);
        QFETCH(QString, text);
        QFETCH(QString, asked);
        Setup s;
        s.place = place;
        // Not the default 10, so the size check below shows that the row's size is used.
        s.size = 9;
        // The table's keys have no blanks, so the code is found only if the zip is trimmed before
        // the lookup.
        s.companyZip = QStringLiteral(" 135-792 ");
        s.routeCodesOn = on;
        s.routeCodes = {{QStringLiteral("135-792"), QStringLiteral("135(강남) 136(역삼) 12 345")},
                        {QStringLiteral("06236"), QStringLiteral("062(서울) 063(개포) 7 89")}};
        const Drawn d = draw(ItemFamily::ZipCodes, content, s);
        // Requires exactly one lookup, or none when codes are off. It comes before the early
        // return so that the off rows are checked as well.
        QCOMPARE(*s.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        if (text.isEmpty()) {
            QVERIFY(d.out.texts.isEmpty());
            return;
        }
        QCOMPARE(d.out.texts.size(), 1);
        const SlipText &t = d.out.texts.first();
        QCOMPARE(t.text, text);
        QCOMPARE(t.x, kX);
        QCOMPARE(t.y, kY);
        QCOMPARE(t.size, 9.0);
        QVERIFY(t.bold);
        QVERIFY(!d.boldAfter);
    }

    // A zip the run knows no code for draws nothing, the empty zip included.
    void unknownRouteCode()
    {
        Setup s;
        s.companyZip = QString();
        s.homeZip = QStringLiteral("99999");
        s.routeCodes = {{QStringLiteral("06236"), QStringLiteral("x")}};
        // The default place is "0", so this looks at the empty company zip; the next line takes
        // the home zip 99999, which the table lacks.
        QVERIFY(draw(ItemFamily::ZipCodes, QStringLiteral("집배코드"), s).out.texts.isEmpty());
        QVERIFY(draw(ItemFamily::ZipCodes, QStringLiteral("집배코드(자택)"), s).out.texts.isEmpty());
    }
};

// No application object is created, so code reached from these tests must not depend on one.
QTEST_APPLESS_MAIN(TestLiveCodes)
#include "tst_live_codes.moc"
