// The prepared giro slips on the recording target with fixed widths: the rows' places on the three slips of a
// sheet and on a later page, the margins, the sizes, the amount items' texts and pitches, the field items, the
// window's own items (giro number, notices, memo lines, payment item, date of issue), the font rule, the OCR line,
// the member photos, the second-slip variants, a slip that never shows another's text, a row that cannot be
// placed, the variants from the rules table, the account values from the program's state, a sheet of OCR slips
// in a PDF and the kind-15 renderer choosing between the prepared and live slips.
#include "giro/prepared_renderer.h"

#include "common/rules.h"
#include "giro/live_frame.h"
#include "giro/ocr_line.h"
#include "platform/codec.h"
#include "platform/fonts.h"
#include "members/field_options.h"
#include "members/photos.h"
#include "support/pdf_pages.h"
#include "support/picture_bytes.h"
#include "support/recorded_calls.h"
#include "support/temp_program.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QtTest>

using canvas::RecordingTarget;
using namespace giro;

namespace {

// These two repeat the default left and top that Sheet::row passes as text; change them together,
// or the expected places no longer fit the rows.
constexpr double kLeft = 30;
constexpr double kTop = 20;

// Writes a place as top, left and text with two decimals, for example 20.00,30.00:s1, so that
// lists of drawn texts compare as plain strings and tiny floating-point differences do not count.
// The text is put in last, so a percent sign in it is not taken for a placeholder.
QString at(double y, double x, const QString &text)
{
    return QStringLiteral("%1,%2:%3").arg(y, 0, 'f', 2).arg(x, 0, 'f', 2).arg(text);
}
QStringList one(double x, const QString &text, double y = kTop) { return {at(y, x, text)}; }
// Each character by itself, pitch mm apart; the blanks leave their places empty.
QStringList spacedAt(double x, const QString &text, double pitch, double y = kTop)
{
    // The index j counts blanks too, so padding moves the first digit and not the last. For "
    // 12500" at 30 mm with a pitch of 2 mm, the five blanks give no entry, the 1 stands at 40 and
    // the final 0 at 48.
    QStringList out;
    for (int j = 0; j < text.size(); ++j)
        if (text[j] != QLatin1Char(' '))
            out << at(y, x + j * pitch, text.mid(j, 1));
    return out;
}

// A sheet of three slips 89 mm apart on the recording target, in 바탕체; a test adds rows and slips, then draws.
struct Sheet {
    // Members are built in the order they are declared: canvas is made from target and measurer,
    // and draw from canvas. Moving one of them above what it uses would hand over an object that
    // is not built yet.
    RecordingTarget target;
    canvas::FixedMeasurer measurer;
    canvas::Canvas canvas{target, QSizeF(210, 297), measurer};
    print::Primitives draw{canvas, print::BottomGuard::none()};
    SlipDrawing d;
    SlipPage page;
    print::PreparedSlips slips;

    Sheet()
    {
        // Default captions, the default rules and an empty organisation give the plain item list;
        // the special variants stay off until a test sets their flags in d.
        d.items = giroItems(members::defaultCaptions(), Rules(), QString());
        d.captions = members::defaultCaptions();
        d.options.paperHeight = QStringLiteral("89");
        page.perPage = 3;
        page.fontName = QStringLiteral("바탕체");
    }
    void row(const QString &content, const QString &size = QStringLiteral("9"), const QString &top = QStringLiteral("20"),
             const QString &left = QStringLiteral("30"))
    {
        // GiroRow wants top and left before content and size, while row() takes the content first
        // and the size next, because tests vary the size more often than the place.
        d.rows << GiroRow{0, top, left, content, size};
    }
    void slip(const QStringList &texts, qint64 codeman = 1, const QString &number = QString(), qint64 amount = 0)
    {
        print::PreparedSlip s;
        s.codeman = codeman;
        // Texts belong to rows by index: the first text is for the first row added, and so on.
        // Items that take their text from the window still need a slot here, which the tests fill
        // with a text that must not appear.
        s.texts = texts;
        s.paymentNumber = number;
        s.amount = amount;
        slips.slips << s;
    }
    SlipPageOutcome drawPage(int pageNumber = 1)
    {
        // Clears the calls of the page before, so a test can draw several times on one Sheet and
        // see only the latest page.
        target.reset();
        page.page = pageNumber;
        return drawPreparedSlips(draw, page, slips, d);
    }
    QStringList texts() const
    {
        QStringList out;
        // Keeps the order of drawing, so comparing the list also checks which text was drawn
        // first.
        for (const auto &t : target.texts())
            out << at(t.pos.y(), t.pos.x(), t.text);
        return out;
    }
    QList<RecordingTarget::Call> pictures() const { return callsOf(target, RecordingTarget::Kind::Picture); }
};

// Expected font names go through the same lookup as the program's, so the checks hold where a name
// resolves to another family.
QString family(const QString &name) { return fonts::family(name); }

} // namespace

class TestPreparedRenderer : public QObject {
    Q_OBJECT
private slots:
    void places_data()
    {
        QTest::addColumn<int>("slips");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("leftMargin");
        QTest::addColumn<QString>("topMargin");
        QTest::addColumn<QStringList>("drawn");
        // The slip pitch is added to the row's own top: 20, 20 + 89 = 109 and 20 + 2 * 89 = 198.
        QTest::newRow("three slips 89 mm apart")
            << 3 << 1 << "0" << "0"
            << QStringList{at(20, 30, "s1"), at(109, 30, "s2"), at(198, 30, "s3")};
        // A margin written "5mm" counts as 5, so 20 becomes 25 and the left 30 becomes 33 with a
        // margin of 3. The margin shifts the sheet as a whole and leaves the 89 mm between slips.
        QTest::newRow("the margins move every slip")
            << 3 << 1 << "3" << "5mm"
            << QStringList{at(25, 33, "s1"), at(114, 33, "s2"), at(203, 33, "s3")};
        QTest::newRow("margins that are no number count 0")
            << 1 << 1 << "" << "abc" << QStringList{at(20, 30, "s1")};
        // With three slips to a page, page 2 begins at the fourth, which takes the top place
        // again.
        QTest::newRow("page 2 holds the slips that are left")
            << 4 << 2 << "0" << "0" << QStringList{at(20, 30, "s4")};
        QTest::newRow("a page past the last slip is empty") << 3 << 2 << "0" << "0" << QStringList{};
    }
    void places()
    {
        QFETCH(int, slips);
        QFETCH(int, page);
        QFETCH(QString, leftMargin);
        QFETCH(QString, topMargin);
        QFETCH(QStringList, drawn);
        Sheet s;
        s.row(QStringLiteral("성명"));
        for (int i = 1; i <= slips; ++i)
            s.slip({QStringLiteral("s%1").arg(i)}, i);
        s.page.boxes.left = leftMargin;
        s.page.boxes.top = topMargin;
        s.drawPage(page);
        QCOMPARE(s.texts(), drawn);
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("points");
        QTest::newRow("whole") << "8" << 8.0;
        // Halves go to the even whole number: 9.5 gives 10, 10.5 gives 10 as well, and 11.5 gives
        // 12.
        QTest::newRow("9.5 to the even 10") << "9.5" << 10.0;
        QTest::newRow("10.5 to the even 10") << "10.5" << 10.0;
        QTest::newRow("11.5 to 12") << "11.5" << 12.0;
        QTest::newRow("0 prints at 10") << "0" << 10.0;
        QTest::newRow("no number prints at 10") << "abc" << 10.0;
    }
    void sizes()
    {
        QFETCH(QString, size);
        QFETCH(double, points);
        Sheet s;
        s.row(QStringLiteral("성명"), size);
        s.slip({QStringLiteral("홍길동")});
        s.drawPage();
        // Exactly one text must be recorded before its font is read by index; a failed comparison
        // leaves the test here.
        QCOMPARE(s.target.texts().size(), 1);
        QCOMPARE(s.target.texts()[0].font.pointSize, points);
    }

    void items_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("numericField");
        QTest::addColumn<QStringList>("drawn");
        // In the rows below, -1 as numericField means that no member field is marked numeric, and
        // comma is the window's comma box. A leading _ on an amount item gives one text call in
        // place of one call per character.
        const double x = kLeft;
        // The prepared text loses its comma and is padded with blanks to ten places, so amounts of
        // different lengths end at the same spot. Under size 10 the pitch is 2 mm, from size 10
        // the amount gap, here 3 mm, which moves the last digit from 48 to 57.
        QTest::newRow("금액 without commas, 2 mm under size 10")
            << "금액" << "12,500" << "9" << false << -1 << spacedAt(x, "     12500", 2);
        QTest::newRow("금액 at the amount gap from size 10")
            << "금액" << "12,500" << "10" << false << -1 << spacedAt(x, "     12500", 3);
        QTest::newRow("금액 with commas") << "금액" << "12500" << "9" << true << -1 << spacedAt(x, "    12,500", 2);
        QTest::newRow("_금액 has commas whatever the box")
            << "_금액" << "12,500" << "9" << false << -1 << one(x, "    12,500");
        QTest::newRow("금액 of 0 draws nothing") << "금액" << "0" << "9" << false << -1 << QStringList{};
        QTest::newRow("_금액 of 0 draws nothing") << "_금액" << "0" << "9" << true << -1 << QStringList{};
        // The comma box is on in this row and the next, yet the comma of 1,234 is taken out: the
        // tax and supply parts do not follow the box.
        QTest::newRow("금액(세액) keeps its digits")
            << "금액(세액)" << "1,234" << "9" << true << -1 << spacedAt(x, "      1234", 2);
        QTest::newRow("_금액당월(공급가액) as one text")
            << "_금액당월(공급가액)" << "1,234" << "9" << true << -1 << one(x, "      1234");
        // An arrears amount of 0 is information and prints, in the tenth place at 30 + 9 * 2 = 48,
        // whereas 금액 of 0 stays blank.
        QTest::newRow("전월까지미납액 of 0 in the last place")
            << "전월까지미납액" << "0" << "9" << false << -1 << spacedAt(x, "         0", 2);
        QTest::newRow("_전월까지미납액 of 0 unpadded") << "_전월까지미납액" << "0" << "9" << false << -1 << one(x, "0");
        QTest::newRow("전월까지연체료 with commas")
            << "전월까지연체료" << "12345" << "9" << true << -1 << spacedAt(x, "    12,345", 2);
        QTest::newRow("납기후 금액 of 0 draws nothing") << "납기후 금액" << "0" << "9" << true << -1 << QStringList{};
        QTest::newRow("가산금 of 0 draws nothing") << "가산금" << "0" << "9" << true << -1 << QStringList{};
        // The _ form of the surcharge starts at the row's left without padding, unlike _미수포함금액
        // below, which keeps its ten places.
        QTest::newRow("_가산금 7000 with commas at the left") << "_가산금" << "7000" << "9" << true << -1 << one(x, "7,000");
        QTest::newRow("납기후 금액 with commas")
            << "납기후 금액" << "15000" << "9" << true << -1 << spacedAt(x, "    15,000", 2);
        QTest::newRow("_납기후 금액 unpadded") << "_납기후 금액" << "15000" << "9" << false << -1 << one(x, "15000");
        QTest::newRow("미수포함금액 without commas")
            << "미수포함금액" << "61,500" << "9" << false << -1 << spacedAt(x, "     61500", 2);
        QTest::newRow("_미수포함금액 with commas") << "_미수포함금액" << "61500" << "9" << true << -1 << one(x, "    61,500");
        QTest::newRow("미수포함금액 of 0 draws nothing") << "미수포함금액" << "0" << "9" << true << -1 << QStringList{};
        QTest::newRow("미수금액 never has commas")
            << "미수금액" << "1,200" << "9" << true << -1 << spacedAt(x, "      1200", 2);
        QTest::newRow("_미수금액 as one text") << "_미수금액" << "1,200" << "9" << true << -1 << one(x, "      1200");
        // The numeric mark alone brings commas and padding to ten places in one text, although the
        // comma box is off. It also beats a trailing _, which would otherwise space the digits.
        QTest::newRow("a numeric member field as one amount")
            << "014 회비" << "30000" << "9" << false << 14 << one(x, "    30,000");
        QTest::newRow("a numeric member field wins over its _")
            << "014 회비_" << "30000" << "9" << false << 14 << one(x, "    30,000");
        QTest::newRow("member field 14 with _ spaced")
            << "014 회비_" << "30000" << "9" << false << -1 << spacedAt(x, "     30000", 2);
        QTest::newRow("member field 14 with _ and commas")
            << "014 회비_" << "30000" << "10" << true << -1 << spacedAt(x, "    30,000", 3);
        // A trailing _ spaces field 14 but not field 12, so the suffix alone does not make a
        // member field an amount.
        QTest::newRow("member field 12 with _ stays text")
            << "012 자택전화_" << "30000" << "9" << false << -1 << one(x, "30000");
        QTest::newRow("member field 14 without _ stays text")
            << "014 회비" << "30,000" << "9" << false << -1 << one(x, "30,000");
        QTest::newRow("a field past the item list is free text")
            << "999 없음" << "x" << "9" << false << -1 << one(x, "x");
        // Code characters use the window's code gap of 4 mm and the same ten places: six blanks
        // come first, so the A stands at 30 + 6 * 4 = 54.
        QTest::newRow("고객코드 spaced at the code gap")
            << "고객코드" << "A123" << "9" << false << -1 << spacedAt(x, "      A123", 4);
        QTest::newRow("free text as prepared") << "회비 납부" << "회비 납부" << "9" << false << -1 << one(x, "회비 납부");
        QTest::newRow("an empty text draws nothing") << "성명" << "" << "9" << false << -1 << QStringList{};
        // Neither a picture nor the prepared text may appear while the photo flag is off.
        QTest::newRow("그림 without the organisation rule") << "그림" << "x" << "9" << false << -1 << QStringList{};
        // The window's text is drawn in place of the slip's own x.
        QTest::newRow("납부항목 from the window") << "납부항목" << "x" << "9" << false << -1 << one(x, "연회비");
        QTest::newRow("납입내역 from the window") << "납입내역" << "x" << "9" << false << -1 << one(x, "연회비");
        // Empty memo lines draw nothing but keep their place: the fourth line stands at 20 + 3 * 6
        // = 38, not directly under the first.
        QTest::newRow("메모 lines 6 mm apart") << "메모" << "x" << "9" << false << -1
                                              << (one(x, "첫째") + one(x, "넷째", kTop + 18));
    }
    void items()
    {
        QFETCH(QString, content);
        QFETCH(QString, prepared);
        QFETCH(QString, size);
        QFETCH(bool, comma);
        QFETCH(int, numericField);
        QFETCH(QStringList, drawn);
        Sheet s;
        // The window options are filled for the whole table, so rows that do not use them also
        // show that no memo line or payment item slips in.
        s.d.options.comma = comma;
        s.d.options.codeGap = QStringLiteral("4");
        s.d.options.online[0] = QStringLiteral("첫째");
        s.d.options.online[3] = QStringLiteral("넷째");
        s.d.options.online[4] = QStringLiteral("연회비");
        if (numericField >= 0)
            s.d.numeric[size_t(numericField)] = true;
        s.row(content, size);
        s.slip({prepared});
        s.drawPage();
        QCOMPARE(s.texts(), drawn);
    }

    void amountCaption()
    {
        // A member field whose caption names a payment kind is no amount, even with its "_".
        Sheet s;
        // Field 14 with a trailing _ would be spaced out as in the 014 회비_ rows of items_data;
        // this caption is what turns it back into plain text.
        s.d.captions[14] = QStringLiteral("대금구분");
        s.row(QStringLiteral("014 대금구분_"));
        s.slip({QStringLiteral("30000")});
        s.drawPage();
        QCOMPARE(s.texts(), one(kLeft, "30000"));
    }

    void giroNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("seven digits") << "1234567" << spacedAt(kLeft, "1234567", 5.2);
        // Short numbers are padded on the left to seven places, so the last digit falls in the
        // same box: 30 + 6 * 5.2 = 61.2 in both rows, while the first of five digits stands at 30
        // + 2 * 5.2 = 40.4.
        QTest::newRow("five digits after two blanks") << "12345" << spacedAt(kLeft, "  12345", 5.2);
    }
    void giroNumber()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, drawn);
        Sheet s;
        s.d.options.giroNumber = number;
        s.row(QStringLiteral("지로번호"));
        s.row(QStringLiteral("성명"), QStringLiteral("9"), QStringLiteral("40"));
        // The slip's text for the giro number must not be drawn, since the number comes from the
        // options.
        s.slip({QStringLiteral("ignored"), QStringLiteral("홍길동")});
        s.drawPage();
        QCOMPARE(s.texts(), drawn + one(kLeft, "홍길동", 40));
        const auto calls = s.target.texts();
        // Stops before the last call, which is the name at 40 mm; the calls before it are the
        // digits of the giro number.
        for (int i = 0; i < calls.size() - 1; ++i) {
            QCOMPARE(calls[i].font.family, family(QStringLiteral("굴림체")));
            QVERIFY(calls[i].font.bold);
        }
        // The row after it: the page's font again, not bold.
        QCOMPARE(calls.last().font.family, family(QStringLiteral("바탕체")));
        QVERIFY(!calls.last().font.bold);
    }

    void dateOfIssue()
    {
        // Bold while its top lies above 110 mm: on the first slip at 25 mm, not on the second at 114 mm.
        Sheet s;
        // The date comes from the window, so it is drawn although the slips below carry no text
        // for that row.
        s.d.options.online[6] = QStringLiteral("2024.05.01");
        s.row(QStringLiteral("작성일자"), QStringLiteral("9"), QStringLiteral("25"));
        s.row(QStringLiteral("성명"), QStringLiteral("9"), QStringLiteral("30"));
        s.slip({QString(), QStringLiteral("가")});
        s.slip({QString(), QStringLiteral("나")});
        s.drawPage();
        const auto calls = s.target.texts();
        QCOMPARE(s.texts(), QStringList({at(25, kLeft, "2024.05.01"), at(30, kLeft, "가"), at(114, kLeft, "2024.05.01"),
                                         at(119, kLeft, "나")}));
        // The name at 30 mm also lies above 110 mm and still is not bold: the rule is for the date
        // alone, and the bold face must be taken back after it.
        QCOMPARE(QList<bool>({calls[0].font.bold, calls[1].font.bold, calls[2].font.bold, calls[3].font.bold}),
                 QList<bool>({true, false, false, false}));
    }

    void notices_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("pitch");
        QTest::newRow("size 8: 4 mm") << "8" << 4.0;
        QTest::newRow("size 9: 5 mm") << "9" << 5.0;
        QTest::newRow("size 10: 6 mm") << "10" << 6.0;
        // As a font size 8.5 would round to 8, but the line pitch looks at the size as entered.
        // Only 8 and 9 have pitches of their own here, so this row gets the 6 mm of the other
        // sizes.
        QTest::newRow("size 8.5: 6 mm") << "8.5" << 6.0;
    }
    void notices()
    {
        QFETCH(QString, size);
        QFETCH(double, pitch);
        Sheet s;
        s.d.options.notices[0] = QStringLiteral("첫 줄");
        s.d.options.notices[11] = QStringLiteral("끝 줄");
        s.row(QStringLiteral("전체알림마당"), size);
        s.slip({QStringLiteral("ignored")});
        s.drawPage();
        // The ten empty notices in between keep their lines: at 5 mm the twelfth stands at 20 + 11
        // * 5 = 75.
        QCOMPARE(s.texts(), one(kLeft, "첫 줄") + one(kLeft, "끝 줄", kTop + 11 * pitch));
    }

    void fontRule_data()
    {
        QTest::addColumn<bool>("gulim");
        QTest::addColumn<QString>("font");
        QTest::newRow("the preview's font") << false << "바탕체";
        QTest::newRow("the account's 굴림체") << true << "굴림체";
    }
    void fontRule()
    {
        QFETCH(bool, gulim);
        QFETCH(QString, font);
        Sheet s;
        // The flag goes over the page's 바탕체, and both a plain text and a spaced amount are drawn
        // so that neither way of drawing misses it.
        s.d.gulimFont = gulim;
        s.row(QStringLiteral("성명"));
        s.row(QStringLiteral("금액"));
        s.slip({QStringLiteral("홍길동"), QStringLiteral("5")});
        s.drawPage();
        for (const auto &t : s.target.texts())
            QCOMPARE(t.font.family, family(font));
    }

    void ownTextsOnly()
    {
        // A slip with fewer texts than rows draws nothing for the rest: never the slip before's texts.
        Sheet s;
        s.row(QStringLiteral("성명"));
        s.row(QStringLiteral("금액"), QStringLiteral("9"), QStringLiteral("30"));
        s.slip({QStringLiteral("홍길동"), QStringLiteral("5000")});
        // This slip has no text for either row. Its empty list must be neither read past its end
        // nor filled from the slip above.
        s.slip({});
        s.drawPage();
        QCOMPARE(s.texts(), one(kLeft, "홍길동") + spacedAt(kLeft, "      5000", 2, 30));
    }

    void unnumberedLeftKeepsThePreviousPlace()
    {
        // A row whose left is no number stands where the row before it stood, as stored layouts rely on; before
        // the first row of the page that is 0. The OCR line's left follows the same rule.
        Sheet s;
        s.row(QStringLiteral("성명"), QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("abc"));
        s.row(QStringLiteral("주소"), QStringLiteral("9"), QStringLiteral("30"));
        // A null left reuses the 30 of the address row above it, whereas "abc" on the first row
        // gives 0 because nothing was placed before it.
        s.row(QStringLiteral("전화"), QStringLiteral("9"), QStringLiteral("40"), QString());
        s.slip({QStringLiteral("홍길동"), QStringLiteral("서울"), QStringLiteral("010")});
        s.drawPage();
        QCOMPARE(s.texts(), one(0, "홍길동", 20) + one(kLeft, "서울", 30) + one(kLeft, "010", 40));
    }

    void ocrLine_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("line");
        const QString close = QStringLiteral("< <11<");
        // The number and amount parts have fixed widths, so blanks shrink as digits grow: 16
        // blanks and +20586+ make 23 characters, as do 20 blanks and +0+. The amount part takes
        // 12, and with the 9 in front and the 6 of close the line has 50. A further digit follows
        // the number and the amount: 6 after 2058 and 2 after 15000.
        QTest::newRow("2058 and 15000") << "2058" << qint64(15000)
                                        << "<1234567+" + QString(16, ' ') + "+20586+" + QString(5, ' ') + "+150002" + close;
        QTest::newRow("no payment number") << "" << qint64(15000)
                                           << "<1234567+" + QString(20, ' ') + "+0+" + QString(5, ' ') + "+150002" + close;
        QTest::newRow("no amount") << "2058" << qint64(0)
                                   << "<1234567+" + QString(16, ' ') + "+20586+" + QString(9, ' ') + "+00" + close;
    }
    void ocrLine()
    {
        QFETCH(QString, number);
        QFETCH(qint64, amount);
        QFETCH(QString, line);
        // Checks the expected line itself first, so that a slip in counting the blanks above does
        // not look like an error of the drawing.
        QCOMPARE(line.size(), kOcrLineLength);
        Sheet s;
        s.d.options.kind = GiroKind::Ocr;
        s.d.options.giroNumber = QStringLiteral("1234567");
        s.d.options.ocrLeft = QStringLiteral("20");
        s.d.options.ocrTop = QStringLiteral("80");
        s.row(QStringLiteral("성명"), QStringLiteral("9"));
        s.slip({QStringLiteral("가")}, 1, number, amount);
        s.slip({QStringLiteral("나")}, 2, number, amount);
        s.drawPage();
        // Each slip's line follows its rows, and the second one lies a slip lower at 80 + 89 =
        // 169. The characters stand 2.55 mm apart, blanks included.
        QCOMPARE(s.texts(), one(kLeft, "가") + spacedAt(20, line, 2.55, 80) + one(kLeft, "나", 109)
                                + spacedAt(20, line, 2.55, 169));
        const auto calls = s.target.texts();
        // Starts after 가 and stops at 나, which leaves just the characters of the first slip's OCR
        // line.
        for (int i = 1; i < calls.size(); ++i) {
            if (calls[i].text == u"나")
                break;
            QCOMPARE(calls[i].font.family, QStringLiteral("OCR B"));
            QCOMPARE(calls[i].font.pointSize, 12.0);
            QVERIFY(!calls[i].font.bold);
        }
        // After the line the page's font is back.
        QCOMPARE(firstText(calls, QStringLiteral("나"))->font.family, family(QStringLiteral("바탕체")));
    }

    void ocrRefused()
    {
        // A payment number the line cannot carry: no line for that slip (logged); its rows and the next slip stay.
        TempProgram p;
        Sheet s;
        s.d.options.kind = GiroKind::Ocr;
        s.d.options.ocrLeft = QStringLiteral("20");
        s.d.options.ocrTop = QStringLiteral("80");
        s.row(QStringLiteral("성명"));
        // The line leaves 20 places for the number, as the 16 blanks before the four digits of
        // 2058 show, so 21 digits are one too many.
        s.slip({QStringLiteral("가")}, 1, QString(21, '1'), 100);
        s.slip({QStringLiteral("나")}, 2, QStringLiteral("7"), 100);
        s.drawPage();
        const QStringList drawn = s.texts();
        QCOMPARE(drawn.first(), at(kTop, kLeft, "가"));
        // The second entry is the next slip's name at once, so no part of the refused line was
        // drawn in between.
        QCOMPARE(drawn[1], at(kTop + 89, kLeft, "나"));
        // In the strings of at() a comma follows the top and a colon the left, so this filter
        // finds texts by their top only.
        QCOMPARE(drawn.filter(QStringLiteral("80.00,")), QStringList());
        QVERIFY(!drawn.filter(QStringLiteral("169.00,")).isEmpty());
    }

    void photos()
    {
        TempProgram p;
        const QString dbName = QStringLiteral("Member.mdb");
        const QString base = photos::photoPath(p.home(), dbName, 7);
        QDir().mkpath(QFileInfo(base).absolutePath());
        // A PNG under ".jpg": read by its content.
        p.writeFile(QStringLiteral("사진/Member7_0.jpg"), pictureBytes("PNG", QSize(30, 20)));
        // The photos cover one case for each slip: a file that is no picture here, a BMP without
        // an extension, and no file at all for member 10. Slips whose photo does not read must
        // leave their place empty and not stop the ones after them.
        p.writeFile(QStringLiteral("사진/Member8_0.bmp"), QByteArray("not a picture"));
        p.writeFile(QStringLiteral("사진/Member9_0"), pictureBytes("BMP", QSize(12, 8)));
        p.writeFile(QStringLiteral("사진/Member11_0.jpg"), bigmemBytes());   // a PNG whose chunk claims 1.8 GB
        // Makes sure that the hand-written file names agree with photoPath, which gives the path
        // without its extension. Otherwise the missing pictures below could come from a wrong
        // name.
        QVERIFY(QFile::exists(base + QStringLiteral(".jpg")));
        Sheet s;
        s.d.photos = true;
        s.d.programFolder = p.home();
        s.d.memberFile = dbName;
        s.row(QStringLiteral("그림"), QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("150"));
        s.slip({QString()}, 7);
        s.slip({QString()}, 8);
        s.slip({QString()}, 9);
        s.slip({QString()}, 10);
        s.slip({QString()}, 11);
        // Puts the five slips on one page. The fifth starts below the 297 mm of the paper, which
        // does not matter to the recording target.
        s.page.perPage = 5;
        s.drawPage();
        const auto pictures = s.pictures();
        QCOMPARE(pictures.size(), 2);
        // The photo fills a fixed frame of about 59.5 by 44.6 mm and does not keep its own
        // proportions: 30 by 20 pixels is 1.5 to 1, the frame about 1.33 to 1.
        QCOMPARE(pictures[0].rect, QRectF(150, 20, 3375 / 56.7, 2531 / 56.7));
        QCOMPARE(pictures[0].imageSize, QSize(30, 20));
        QCOMPARE(pictures[1].rect.topLeft(), QPointF(150, 20 + 2 * 89));
        QCOMPARE(pictures[1].imageSize, QSize(12, 8));
        QVERIFY(s.texts().isEmpty());

        // The same slips and files again with the flag off, to show that the flag alone decides.
        s.d.photos = false;
        s.drawPage();
        QVERIFY(s.pictures().isEmpty());
    }

    // With the run's photo cache (as the giro window leaves it) a photo is read once a run: a page drawn again shows
    // the picture first read, another run the file as it is now; a file that does not read is logged each time
    // and kept nowhere.
    void photosReadOnceARun()
    {
        TempProgram p;
        const QString dbName = QStringLiteral("Member.mdb");
        QDir().mkpath(QFileInfo(photos::photoPath(p.home(), dbName, 7)).absolutePath());
        p.writeFile(QStringLiteral("사진/Member7_0.jpg"), pictureBytes("PNG", QSize(30, 20)));
        p.writeFile(QStringLiteral("사진/Member8_0.jpg"), QByteArray("not a picture"));
        Sheet s;
        s.d.photos = true;
        s.d.programFolder = p.home();
        s.d.memberFile = dbName;
        // The cache belongs to the drawing settings and so outlives a single page; drawPage uses
        // it again on the next call.
        s.d.photoCache = std::make_shared<giro::SlipPhotos>();
        s.row(QStringLiteral("그림"), QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("150"));
        s.slip({QString()}, 7);
        s.slip({QString()}, 8);
        s.drawPage();
        QCOMPARE(s.pictures().size(), 1);
        // Both files change between two pages of the same run. Member 7 must keep the picture
        // already read, and member 8, whose first file did not read, must get the new one.
        p.writeFile(QStringLiteral("사진/Member7_0.jpg"), pictureBytes("PNG", QSize(9, 9)));
        p.writeFile(QStringLiteral("사진/Member8_0.jpg"), pictureBytes("PNG", QSize(4, 4)));
        s.drawPage();
        QCOMPARE(s.pictures().size(), 2);
        QCOMPARE(s.pictures()[0].imageSize, QSize(30, 20));
        QCOMPARE(s.pictures()[1].imageSize, QSize(4, 4));   // not kept while it did not read
        *s.d.photoCache = giro::SlipPhotos();
        // Emptying the cache in place stands for the start of another run, so member 7's file is
        // read again and now gives 9 by 9.
        s.drawPage();
        QCOMPARE(s.pictures()[0].imageSize, QSize(9, 9));
    }

    void secondSlip_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("offset");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<double>("rowTop");
        QTest::addColumn<double>("ocrTop");
        QTest::addColumn<QString>("tip");
        // rowTop and ocrTop are the second slip's places without the top margin, which the test
        // adds: 20 + 89 = 109 for the row and 80 + 89 = 169 for the OCR line.
        QTest::newRow("no variant") << false << false << "2" << 109.0 << 169.0 << "";
        // An empty Text1 is not 0: it moves the rows up by 1.5 mm, from 109 to 107.5. A number
        // moves them down by that much, so 2 gives 111.
        QTest::newRow("rows 1.5 mm up without Text1") << true << false << "" << 107.5 << 169.0 << "107.5";
        QTest::newRow("rows down by Text1") << true << false << "2" << 111.0 << 169.0 << "111";
        QTest::newRow("offset rows and OCR line by Text1") << false << true << "2" << 111.0 << 171.0 << "171";
        // Without Text1 the offset variant leaves the rows at 109 and lifts only the OCR line to
        // 167.5, while a number moves both.
        QTest::newRow("offset OCR line 1.5 mm up without Text1") << false << true << "" << 109.0 << 167.5 << "167.5";
        // With both variants on, the rows move by 2 mm once and not twice, and the tip shows the
        // OCR line's place.
        QTest::newRow("both: the rows as the first") << true << true << "2" << 111.0 << 171.0 << "171";
    }
    void secondSlip()
    {
        QFETCH(bool, rows);
        QFETCH(bool, offset);
        QFETCH(QString, text1);
        QFETCH(double, rowTop);
        QFETCH(double, ocrTop);
        QFETCH(QString, tip);
        Sheet s;
        s.d.secondSlipRows = rows;
        s.d.secondSlipOffset = offset;
        s.d.options.kind = GiroKind::Ocr;
        s.d.options.ocrLeft = QStringLiteral("20");
        s.d.options.ocrTop = QStringLiteral("80");
        s.page.boxes.text1 = text1;
        // A margin of 1 mm tells the drawn place from the tip: rows at 107.5 are drawn at 108.5,
        // while the tip still reads 107.5.
        s.page.boxes.top = QStringLiteral("1");
        s.row(QStringLiteral("성명"));
        for (int i = 1; i <= 3; ++i)
            s.slip({QStringLiteral("s%1").arg(i)}, i, QStringLiteral("2058"), 15000);
        const SlipPageOutcome out = s.drawPage();
        // The box shows as soon as one variant is on, whatever Text1 holds.
        QCOMPARE(out.offsetBoxShown, rows || offset);
        QCOMPARE(out.lastPageTip, tip);
        // placesOf gives the top as the point's first value and the left as its second. The first
        // and third slips must stay at 21 and 199 in each row of the table, because the variants
        // touch the second slip only.
        QCOMPARE(placesOf(s.target, QStringLiteral("s1")), QList<QPointF>({QPointF(21, kLeft)}));
        QCOMPARE(placesOf(s.target, QStringLiteral("s2")), QList<QPointF>({QPointF(rowTop + 1, kLeft)}));
        QCOMPARE(placesOf(s.target, QStringLiteral("s3")), QList<QPointF>({QPointF(199, kLeft)}));
        // The OCR lines by their opening mark at the line's left.
        QList<double> ocrTops;
        // The line has more < marks near its end, so the left of 20 mm is needed to pick out the
        // opening one.
        for (const auto &t : s.target.texts())
            if (t.text == u"<" && qFuzzyCompare(t.pos.x(), 20.0))
                ocrTops << t.pos.y();
        QCOMPARE(ocrTops, QList<double>({81, ocrTop + 1, 259}));
    }

    void variantsFromRules_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<bool>>("variants");   // 굴림체, photos, shifted rows, offset
        QTest::newRow("none") << "user1" << "한빛동문회" << "총무" << QList<bool>{false, false, false, false};
        QTest::newRow("굴림체 account") << "wzt4180" << "한빛동문회" << "" << QList<bool>{true, false, false, false};
        QTest::newRow("photos") << "a" << "한빛///동문회" << "" << QList<bool>{false, true, false, false};
        // Both words must be in the organisation's name, with other text allowed between them. One
        // word alone, or the excluded user, leaves the rows where they are.
        QTest::newRow("shifted rows") << "a" << "Talvenor 동문 Velmora지사" << "총무"
                                      << QList<bool>{false, false, true, false};
        QTest::newRow("shifted rows not for that user") << "a" << "Talvenor Velmora지사" << "Ostrin지사"
                                                        << QList<bool>{false, false, false, false};
        QTest::newRow("Talvenor alone") << "a" << "Talvenor" << "" << QList<bool>{false, false, false, false};
        QTest::newRow("offset") << "a" << "Vantorel 동문회" << "" << QList<bool>{false, false, false, true};
    }
    void variantsFromRules()
    {
        QFETCH(QString, login);
        QFETCH(QString, organisation);
        QFETCH(QString, user);
        QFETCH(QList<bool>, variants);
        SlipAccount a;
        a.loginId = login;
        a.organisation = organisation;
        a.userName = user;
        a.memberFile = QStringLiteral("Member.mdb");
        // A mark on one field shows that the account's numeric flags reach the drawing.
        a.numeric[5] = true;
        GiroOptions o;
        o.giroNumber = QStringLiteral("7654321");
        const QList<GiroRow> rows{GiroRow{0, "20", "30", "성명", "9"}};
        const QStringList items{QStringLiteral("성명")};
        // The default rules decide the four variants from the account; options, rows, items and
        // the member file must come through unchanged.
        const SlipDrawing d = slipDrawing(o, rows, items, members::defaultCaptions(), a, Rules());
        QCOMPARE(QList<bool>({d.gulimFont, d.photos, d.secondSlipRows, d.secondSlipOffset}), variants);
        QCOMPARE(d.options, o);
        QCOMPARE(d.rows.size(), 1);
        QCOMPARE(d.items, items);
        QCOMPARE(d.memberFile, a.memberFile);
        QVERIFY(d.numeric[5]);
    }

    // A sheet of three OCR slips through the PDF target: the text is embedded, the OCR line in the Regular face of
    // OCR B (DONGMUN_KEEP_PDF keeps a copy to look at).
    void threeSlipPdf()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("giro.pdf");
        const QSizeF a4(210, 297);
        {
            // The writer and its target live in this block only. They must be finished and gone
            // before the file is read below, or the PDF could still lack its last parts.
            QPdfWriter writer(path);
            // The page size has to be set before painting begins, since QPdfWriter applies a later
            // change only from the next page.
            canvas::setupPdfPage(writer, a4);
            auto target = canvas::PainterTarget::paper(writer, a4);
            canvas::Canvas c(*target, a4);
            print::Primitives draw(c, print::BottomGuard::none());
            SlipDrawing d;
            d.items = giroItems(members::defaultCaptions(), Rules(), QString());
            d.options.kind = GiroKind::Ocr;
            // Three slips of 99 mm fill the 297 mm of A4 exactly, which puts the OCR lines at 82,
            // 181 and 280 mm.
            d.options.paperHeight = QStringLiteral("99");
            d.options.ocrLeft = QStringLiteral("20");
            d.options.ocrTop = QStringLiteral("82");
            d.options.giroNumber = QStringLiteral("1234567");
            d.options.online[6] = QStringLiteral("2024년 5월 1일");
            d.rows = {GiroRow{0, "12", "20", "지로번호", "10"},    GiroRow{0, "12", "120", "작성일자", "10"},
                      GiroRow{0, "30", "20", "성명", "12"},        GiroRow{0, "30", "120", "고객코드", "10"},
                      GiroRow{0, "48", "20", "금액", "10"},        GiroRow{0, "48", "120", "전월까지미납액", "10"},
                      GiroRow{0, "62", "20", "회비를 납부해 주십시오", "9"}};
            print::PreparedSlips slips;
            const QStringList names{QStringLiteral("홍길동"), QStringLiteral("김영희"), QStringLiteral("이철수")};
            for (int i = 0; i < 3; ++i) {
                print::PreparedSlip slip;
                slip.codeman = i + 1;
                // Seven texts in the order of the seven rows above. The first two are empty
                // because the giro number and the date come from the options.
                slip.texts = QStringList{QString(), QString(), names[i], QStringLiteral("%1").arg(2058 + i), QStringLiteral("15,000"),
                                         QStringLiteral("0"), QStringLiteral("회비를 납부해 주십시오")};
                slip.paymentNumber = QString::number(2058 + i);
                slip.amount = 15000;
                slips.slips << slip;
            }
            SlipPage page;
            page.perPage = 3;
            page.fontName = QStringLiteral("굴림");
            c.setFontName(page.fontName);
            drawPreparedSlips(draw, page, slips, d);
            // Ending the target here lets a failed write show before the file is looked at.
            QVERIFY(target->end());
        }
        QVERIFY(pdfHasText(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // Font names stand as plain text in the PDF, so a search of the raw bytes tells which face
        // was embedded.
        QVERIFY(pdf.contains("OCRB-Regular"));
        QVERIFY(!pdf.contains("OCRBF-Outline"));
        QVERIFY(keepPdfToLook(path, QStringLiteral("prepared_giro_slips.pdf")));
    }

    void accountFromState()
    {
        TempProgram p;
        p.state.gsLoginId = QStringLiteral("wzt4180");
        p.state.gsUser[0] = QStringLiteral("한빛///동문회");
        p.state.gsUser[1] = QStringLiteral("총무");
        p.state.gsDbName = QStringLiteral("Member.mdb");
        members::FieldOptions marks;
        marks.set(members::FieldOption::Numeric, 14, true);
        // The marks must be saved in the program folder before slipAccount runs, because that is
        // the way they reach the account; the state itself is not given them.
        marks.save(p.home());
        const SlipAccount a = slipAccount(p.state);
        QCOMPARE(a.loginId, p.state.gsLoginId);
        QCOMPARE(a.organisation, p.state.gsUser[0]);
        QCOMPARE(a.userName, p.state.gsUser[1]);
        QCOMPARE(a.programFolder, p.home());
        QCOMPARE(a.memberFile, p.state.gsDbName);
        QCOMPARE(a.numeric, marks.flags(members::FieldOption::Numeric));
        QVERIFY(a.numeric[14]);
    }

    void print15_data()
    {
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("withLive");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<int>("liveCalls");
        QTest::newRow("prepared slips") << true << true << QStringList{at(20, 30, "s1"), at(109, 30, "s2")} << 0;
        QTest::newRow("live slips") << false << true << QStringList{at(1, 1, "live")} << 1;
        QTest::newRow("live slips with no live renderer yet") << false << false << QStringList{} << 0;
    }
    void print15()
    {
        QFETCH(bool, prepared);
        QFETCH(bool, withLive);
        QFETCH(QStringList, drawn);
        QFETCH(int, liveCalls);
        Sheet s;
        // With this variant on, the prepared way has to report the box and the tip, which the end
        // of the test uses to tell it from the live way.
        s.d.secondSlipRows = true;
        s.row(QStringLiteral("성명"));
        s.slip({QStringLiteral("s1")});
        s.slip({QStringLiteral("s2")});
        print::GiroSetup setup;
        setup.preparedSlips = prepared;
        // Copies the slips and the drawing settings, so rows and slips must be added to the sheet
        // before this point.
        setup.prepared = s.slips;
        setup.drawing = s.d;
        print::PrintRun run;
        run.kind = 15;
        run.settings = setup;
        print::PageContext page;
        page.draw = &s.draw;
        page.run = &run;
        page.recordsPerPage = 2;
        page.fontName = QStringLiteral("바탕체");
        // "0" is a number, so the second slip moves by 0 and stays at 109; an empty text would
        // have lifted it to 107.5.
        page.giro.text1 = QStringLiteral("0");
        if (prepared)
            page.preparedSlips = &setup.prepared;
        int calls = 0;
        // Stays an empty function when no live renderer is given. The kind-15 renderer must then
        // draw nothing and not call it.
        print::Renderer live;
        if (withLive)
            live = [&calls](print::PageContext &p) {
                ++calls;
                p.draw->psPrnText(1, 1, QStringLiteral("live"));
            };
        // Registers for kind 15 before rendererFor(15) asks for it; each table row registers anew,
        // which replaces the live renderer of the row before.
        registerGiroRenderer(live);
        print::rendererFor(15)(page);
        QCOMPARE(s.texts(), drawn);
        QCOMPARE(calls, liveCalls);
        // The live way leaves both page fields as they were, so they are set only when prepared
        // slips were drawn.
        QCOMPARE(page.offsetBoxShown, prepared);
        QCOMPARE(page.lastPageTip, prepared ? QStringLiteral("109") : QString());
    }
};

// Needs the full application object, since fonts, pictures and the PDF text are used here.
QTEST_MAIN(TestPreparedRenderer)
#include "tst_prepared_renderer.moc"
