// The live slips' name and address items drawn from values: the address lines and the company of the side the
// mail goes to, the fitted forms with a width function the test supplies, the name with title and honorific, the
// fixed-width pieces counted in code-page bytes, and the club, residence and subscription marks.
#include "giro/live_names.h"

#include "support/live_items.h"

#include <QtTest>

using namespace giro;

namespace {

// The place and font are passed into the drawing and expected back unchanged on the texts, so the
// tests compare against these constants and not against literals.
constexpr double kX = 20;
constexpr double kY = 30;
const QString kFont = QStringLiteral("바탕체");

LiveMember memberWith(const QVariantMap &fields) { return fixture::liveMember(fields); }

// A member mailed at the company (배달장소 "0") with both addresses, a company and a title.
QVariantMap companyFields(const QVariantMap &changes = {})
{
    // The blanks around the values are part of the tests: they show which items trim a field, such
    // as 주소1, and which draw it as stored, such as 주소2 and 회사명.
    QVariantMap f{
        {QStringLiteral("성명"), QStringLiteral("홍길동")},
        {QStringLiteral("직책"), QStringLiteral("부장")},
        {QStringLiteral("주소11"), QStringLiteral("  서울 중구 ")},
        {QStringLiteral("주소12"), QStringLiteral("  태평로 1")},
        {QStringLiteral("주소21"), QStringLiteral(" 부산 해운대구")},
        {QStringLiteral("주소22"), QStringLiteral("  우동 2 ")},
        {QStringLiteral("회사명"), QStringLiteral(" 한빛상사 ")},
        {QStringLiteral("배달장소"), QStringLiteral("0")},
        {QStringLiteral("인쇄추가"), QStringLiteral("1")},
    };
    // A change replaces the value of a key that is already there and adds one that is not, such as
    // 그룹 or 전화5. To empty a field a case passes an empty text; the key itself stays.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

// Has no width function, so a fitted item drawn with this run keeps its size; fittedSizes() adds
// the function itself.
LiveRun baseRun()
{
    LiveRun run;
    run.workYear = 2024;
    run.outputMonth = 5;
    return run;
}

// The size the frame set from 크기, and 크기's leading number as typed.
struct Size {
    // The two can differ: with an empty 크기 the row still has a usable size in points while the
    // typed number is 0, and the fitted items start from the typed one.
    double points = 10;
    double typed = 10;
};

DrawnSlip drawn(ItemFamily family, const QString &content, const LiveMember &m, const LiveRun &run, Size size = {})
{
    // The braces are filled by position: place, size in points, font, then the typed number.
    // Swapping the two sizes would still compile.
    return fixture::drawItem(family, content, m, run, {kX, kY, size.points, kFont, size.typed});
}

// Drops place, size, font and boldness, so a test that cares about those has to look at the slip
// itself.
QStringList texts(const DrawnSlip &out)
{
    QStringList t;
    for (const SlipText &text : out.texts)
        t << text.text;
    return t;
}

// A width the test controls: every character is as wide, in millimetres, as the size in points.
double charsTimesPoints(const QString &text, const QString &, int points) { return double(text.size()) * points; }

} // namespace

class TestLiveNames : public QObject {
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("expected");

        // The value decides the side: "1" is home and "0" the company. An empty one counts as the
        // company for 주소1 and 회사명 but not for 회사명&직책, so it needs rows of its own.
        const QVariantMap home{{QStringLiteral("배달장소"), QStringLiteral("1")}};
        const QVariantMap unset{{QStringLiteral("배달장소"), QString()}};
        const QVariantMap noExtra{{QStringLiteral("인쇄추가"), QStringLiteral("0")}};

        // The envelope form needs the company side but not 인쇄추가, which the plain 회사명 does need.
        QTest::newRow("회사명(창봉투) company") << "회사명(창봉투)" << companyFields() << QStringList{" 한빛상사 "};
        QTest::newRow("회사명(창봉투) ignores 인쇄추가")
            << "회사명(창봉투)" << companyFields(noExtra) << QStringList{" 한빛상사 "};
        QTest::newRow("회사명(창봉투) home: nothing") << "회사명(창봉투)" << companyFields(home) << QStringList{};
        QTest::newRow("주소1 & 주소2 company") << "주소1 & 주소2" << companyFields() << QStringList{"서울 중구   태평로 1"};
        QTest::newRow("주소1 & 주소2 home") << "주소1 & 주소2" << companyFields(home) << QStringList{"부산 해운대구   우동 2 "};
        // The joining blank stays even with nothing before it, so the text begins with three
        // blanks.
        QTest::newRow("주소1 & 주소2 empty line 1")
            << "주소1 & 주소2" << companyFields({{QStringLiteral("주소11"), QString()}}) << QStringList{"   태평로 1"};
        QTest::newRow("주소1 empty 배달장소 is company") << "주소1" << companyFields(unset) << QStringList{"서울 중구"};
        QTest::newRow("주소1 home") << "주소1" << companyFields(home) << QStringList{"부산 해운대구"};
        QTest::newRow("주소2 keeps its blanks") << "주소2" << companyFields() << QStringList{"  태평로 1"};
        QTest::newRow("주소2 home") << "주소2" << companyFields(home) << QStringList{"  우동 2 "};
        QTest::newRow("회사명 with 인쇄추가") << "회사명" << companyFields() << QStringList{" 한빛상사 "};
        QTest::newRow("회사명 empty 배달장소") << "회사명" << companyFields(unset) << QStringList{" 한빛상사 "};
        QTest::newRow("회사명 without 인쇄추가") << "회사명" << companyFields(noExtra) << QStringList{};
        // Both conditions of 회사명 must hold: 인쇄추가 is "1" here, yet the home side still draws
        // nothing.
        QTest::newRow("회사명 home even with 인쇄추가") << "회사명" << companyFields(home) << QStringList{};
        // Two blanks stand before the title: the one stored at the end of the company name and the
        // one that joins.
        QTest::newRow("회사명&직책 company") << "회사명&직책" << companyFields() << QStringList{" 한빛상사  부장"};
        QTest::newRow("회사명&직책 empty 배달장소: none") << "회사명&직책" << companyFields(unset) << QStringList{};
        QTest::newRow("회사명&직책 home: none") << "회사명&직책" << companyFields(home) << QStringList{};
        QTest::newRow("회사명&직책 without 인쇄추가") << "회사명&직책" << companyFields(noExtra) << QStringList{};
        // The fitted forms, here without a width function: the texts alone.
        QTest::newRow("주소1 & 주소2( joined") << "주소1 & 주소2(15)" << companyFields() << QStringList{"서울 중구   태평로 1"};
        QTest::newRow("주소1( company") << "주소1(15)" << companyFields() << QStringList{"서울 중구"};
        QTest::newRow("주소2( trims") << "주소2(15)" << companyFields() << QStringList{"태평로 1"};
        QTest::newRow("주소2( home") << "주소2(15)" << companyFields(home) << QStringList{"우동 2"};
        QTest::newRow("회사명( company") << "회사명(15)" << companyFields() << QStringList{"한빛상사"};
        // The fitted company name does not depend on the side the mail goes to, whereas plain 회사명
        // is empty for home.
        QTest::newRow("회사명( home alike") << "회사명(15)" << companyFields(home) << QStringList{"한빛상사"};
        QTest::newRow("성명( home alike") << "성명(8)" << companyFields(home) << QStringList{"홍길동"};
    }
    void addresses()
    {
        QFETCH(QString, item);
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, expected);
        const DrawnSlip out = drawn(ItemFamily::Addresses, item, memberWith(fields), baseRun());
        // Comes before the loop because for an empty list the loop checks nothing; this line is
        // then the whole test.
        QCOMPARE(texts(out), expected);
        for (const SlipText &t : out.texts) {
            QCOMPARE(t.x, kX);
            QCOMPARE(t.y, kY);
            // Holds for the fitted forms too: with no width function there is nothing to shrink
            // by, and the size stays at 10.
            QCOMPARE(t.size, 10.0);
            QCOMPARE(t.font, kFont);
        }
    }

    // The width limit in centimetres from the item's last three characters, the start size from 크기; widths
    // come from the run's function (here 1 mm per character and point).
    void fittedSizes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");

        // "서울 중구" (5 characters): 50 mm at 10 points.
        QTest::newRow("fits at the start size") << "주소1(15)" << 10.0 << "서울 중구" << 10.0;
        // The limit is 5 cm, or 50 mm, and 5 characters at 10 points are 50 mm too, so equal
        // widths count as fitting.
        QTest::newRow("exactly as wide keeps the size") << "주소1(5)" << 10.0 << "서울 중구" << 10.0;
        // The limit is 40 mm: 10 points give 50 and 9 give 45, both too wide, and 8 give exactly
        // 40.
        QTest::newRow("smaller") << "주소1(4)" << 10.0 << "서울 중구" << 8.0;
        // The item has no closing bracket, so its last three characters are all digits and the
        // limit is 120 cm. With a bracket, as in "(15)", only two digits fall within those three.
        QTest::newRow("limit of three digits") << "주소1(120" << 12.0 << "서울 중구" << 12.0;
        // 13 characters at 2 points are 26 mm, still over the 10 mm allowed, but the size goes no
        // lower and the text is drawn all the same.
        QTest::newRow("too wide at 2 pt: 2 pt") << "주소1 & 주소2(1)" << 10.0 << "서울 중구   태평로 1" << 2.0;
        QTest::newRow("no digits: limit 0, 2 pt") << "주소1(가)" << 10.0 << "서울 중구" << 2.0;
        QTest::newRow("크기 empty starts at 5") << "주소1(15)" << 0.0 << "서울 중구" << 5.0;
        // A typed 1 is raised to 5 first, which gives 25 mm against a limit of 20; the search then
        // goes down to 4 points, exactly 20 mm.
        QTest::newRow("크기 1 starts at 5, shrinks") << "주소1(2)" << 1.0 << "서울 중구" << 4.0;
        // 10.5 becomes 10 and not 11; 11 points would also fit, at 55 of 150 mm, so the rounding
        // alone decides the result.
        QTest::newRow("크기 rounds half to even") << "주소1(15)" << 10.5 << "서울 중구" << 10.0;
        // "서울 중구   태평로 1" without the blanks around line 1: 13 characters.
        QTest::newRow("joined measured trimmed") << "주소1 & 주소2(9)" << 10.0 << "서울 중구   태평로 1" << 6.0;
        // Four characters at 8 points are 32 mm, over the limit of 30, and at 7 they are 28.
        // Measured with its stored blanks the name would have six characters and end at 5 points.
        QTest::newRow("회사명( trimmed text") << "회사명(3)" << 10.0 << "한빛상사" << 7.0;
    }
    void fittedSizes()
    {
        QFETCH(QString, item);
        QFETCH(double, typed);
        QFETCH(QString, text);
        QFETCH(double, size);
        LiveRun run = baseRun();
        // Collects each text and font the handler asks about. The function below holds it by
        // reference, so the list must live as long as the run is used, as it does inside this
        // test.
        QStringList measured;
        run.textWidth = [&measured](const QString &t, const QString &font, int points) {
            measured << t + u'|' + font;
            return charsTimesPoints(t, font, points);
        };
        // An empty 크기 is given as 10 points with a typed 0. The expected 5 then proves that the
        // fitted size starts from the typed number and not from the points.
        const DrawnSlip out = drawn(ItemFamily::Addresses, item, memberWith(companyFields()), run,
                                    {typed < 1 ? 10 : typed, typed});
        QCOMPARE(out.texts.size(), 1);
        QCOMPARE(out.texts.first().text, text);
        QCOMPARE(out.texts.first().size, size);
        // Without this check a handler that never asked for a width would pass, since the loop
        // below would have nothing to look at.
        QVERIFY(!measured.isEmpty());
        for (const QString &m : measured) {
            QVERIFY2(!m.startsWith(u' '), qPrintable(m));
            QVERIFY(m.endsWith(u'|' + kFont));
        }
    }

    void fittedSizeRule_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        // 10 characters: 1 cm per point.
        QTest::newRow("fits") << 12 << 20 << 12;
        // Ten characters at 7 points are 70 mm, the full 7 cm; the search goes down from 12 one
        // point at a time and stops at the first size that fits.
        QTest::newRow("first that fits") << 12 << 7 << 7;
        QTest::newRow("2 fits") << 12 << 2 << 2;
        QTest::newRow("none fits") << 12 << 1 << 2;
        // 2 is a valid start and is not raised to 5; only a start below 2 is, as the next row
        // shows with its wide limit.
        QTest::newRow("start 2") << 2 << 1 << 2;
        QTest::newRow("start below 2") << 1 << 100 << 5;
        // The start of 0 becomes 5, which needs 50 mm against 30, so the size comes down to 3.
        QTest::newRow("start 0, too wide") << 0 << 3 << 3;
    }
    void fittedSizeRule()
    {
        QFETCH(int, start);
        QFETCH(int, limit);
        QFETCH(int, size);
        // The text has three outer blanks that must not be measured. With them it would be 13
        // characters, and the 7 cm case would give 5 points and not 7.
        QCOMPARE(fittedSize(QStringLiteral("  가나다라마바사아자차 "), start, limit, charsTimesPoints, kFont), size);
    }

    void recipientNames_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<int>("titleIncl");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("bold");

        const QVariantMap home{{QStringLiteral("배달장소"), QStringLiteral("1")}};
        const QVariantMap unset{{QStringLiteral("배달장소"), QString()}};
        const QVariantMap noTitle{{QStringLiteral("직책"), QString()}};

        // The honorific begins with a blank of its own, which together with the joining blank
        // makes the two before it.
        QTest::newRow("성명 & 존칭 with the title") << "성명 & 존칭" << companyFields() << 0 << "홍길동 부장  귀 하" << false;
        // An empty title still leaves its joining blank, so there are three here; leaving the
        // title out by the setting, as in the next row, removes that blank and gives two.
        QTest::newRow("성명 & 존칭 empty title") << "성명 & 존칭" << companyFields(noTitle) << 0 << "홍길동   귀 하" << false;
        QTest::newRow("성명 & 존칭 title left out") << "성명 & 존칭" << companyFields() << 1 << "홍길동  귀 하" << false;
        // Three Hangul syllables take 6 bytes, so 20 blanks fill the field to 26. Counting
        // characters would add 23.
        QTest::newRow("성명> padded to 26") << "성명>" << companyFields() << 0 << "홍길동" + QString(20, u' ') << true;
        const QString longName = QStringLiteral("가나다라마바사아자차카타파하");   // 28 bytes
        // The field width is a minimum only: 28 bytes are more than 26, and the name is neither
        // cut nor padded.
        QTest::newRow("성명> longer stays whole")
            << "성명>" << companyFields({{QStringLiteral("성명"), longName}}) << 0 << longName << true;
        // "Kim" and the blank take one byte each and the two syllables two each: 8 bytes, so 18
        // blanks follow.
        QTest::newRow("성명> mixed bytes") << "성명>" << companyFields({{QStringLiteral("성명"), QStringLiteral("Kim 길동")}})
                                          << 0 << "Kim 길동" + QString(18, u' ') << true;
        QTest::newRow("직책> company, trimmed")
            << "직책>" << companyFields({{QStringLiteral("직책"), QStringLiteral(" 부장 ")}}) << 0
            << "부장" + QString(22, u' ') << false;
        // On the home side the field is not dropped but drawn as 26 blanks; the item gives one
        // text in either case.
        QTest::newRow("직책> home: blanks") << "직책>" << companyFields(home) << 0 << QString(26, u' ') << false;
        QTest::newRow("직책> empty 배달장소: blanks") << "직책>" << companyFields(unset) << 0 << QString(26, u' ') << false;
        // The honorific is 6 bytes, two blanks and two syllables, and is padded to 16, a narrower
        // field than the 26 of the name and title.
        QTest::newRow("존칭> default honorific") << "존칭>" << companyFields() << 0 << " 귀 하" + QString(10, u' ') << false;
        QTest::newRow("회별") << "회별" << companyFields({{QStringLiteral("그룹"), QStringLiteral("35")}}) << 0 << "35"
                            << false;
        QTest::newRow("분담금") << "분담금" << companyFields({{QStringLiteral("전화4"), QStringLiteral("50000")}}) << 0
                             << "50000 분담금" << false;
        // An empty sum still draws the label after its blank, while an empty 회별 draws nothing at
        // all.
        QTest::newRow("분담금 empty") << "분담금" << companyFields() << 0 << " 분담금" << false;
    }
    void recipientNames()
    {
        QFETCH(QString, item);
        QFETCH(QVariantMap, fields);
        QFETCH(int, titleIncl);
        QFETCH(QString, expected);
        QFETCH(bool, bold);
        LiveRun run = baseRun();
        // The setting works by leaving out: 0 keeps the title in 성명 & 존칭 and 1 drops it.
        run.printEnv.giTitleIncl = titleIncl;
        const DrawnSlip out = drawn(ItemFamily::RecipientName, item, memberWith(fields), run);
        QCOMPARE(texts(out), QStringList{expected});
        QCOMPARE(out.texts.first().bold, bold);
        QCOMPARE(out.texts.first().x, kX);
        QCOMPARE(out.texts.first().y, kY);
    }

    // 성명> turns bold off again: the next text of the row's pen is plain.
    void boldNameEndsBold()
    {
        const LiveMember m = memberWith(companyFields());
        const LiveRun run = baseRun();
        GiroRow row;
        row.content = QStringLiteral("성명>");
        DrawnSlip out;
        SlipState slip;
        // Calls the handler directly because the fixture returns only the slip, and this test has
        // to ask the pen afterwards. The pen writes into out, so out has to be declared before it.
        RowPen pen(out, kX, kY, 10, kFont, 10);
        ItemCall call{row, m, run, slip, pen};
        itemHandler(ItemFamily::RecipientName)(call);
        // The two checks belong together: the text was drawn bold, and the pen is no longer bold
        // after it, so boldness is kept with each text and not read from the pen later.
        QVERIFY(!pen.bold());
        QVERIFY(out.texts.first().bold);
    }

    void emptyClassDrawsNothing()
    {
        // The usual member has no 그룹 field, so the item finds no value and must give no text, not
        // even an empty one.
        QVERIFY(drawn(ItemFamily::RecipientName, QStringLiteral("회별"), memberWith(companyFields()), baseRun()).texts.isEmpty());
    }

    void nameMarks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("expected");

        // Starts from the full member and changes one field, so a row shows just the value its
        // mark depends on.
        auto with = [](const char16_t *name, const QString &value) {
            return companyFields({{QString::fromUtf16(name), value}});
        };
        QTest::newRow("성명 & 직책") << "성명 & 직책" << companyFields() << QStringList{"홍길동 부장님  귀 하"};
        // Without a title 님 follows the name after the joining blank, so the courtesy ending does
        // not depend on a title.
        QTest::newRow("성명 & 직책 empty title") << "성명 & 직책" << with(u"직책", QString()) << QStringList{"홍길동 님  귀 하"};
        QTest::newRow("성명 & 직책2") << "성명 & 직책2" << companyFields() << QStringList{"홍길동 부장님"};
        // The mark stands for a number above zero, and the number itself is not shown: 3 gives the
        // same V as 1 does.
        QTest::newRow("헬스 3") << "헬스" << with(u"전화5", "3") << QStringList{"V"};
        QTest::newRow("헬스 0") << "헬스" << with(u"전화5", "0") << QStringList{};
        QTest::newRow("헬스 empty") << "헬스" << companyFields() << QStringList{};
        // Reading stops at the first character that is no digit, so "010-1234-5678" counts as 10
        // and sets the mark. A text after the number, as in "2부", does no harm either.
        QTest::newRow("헬스 mobile number reads 10") << "헬스" << with(u"전화5", "010-1234-5678") << QStringList{"V"};
        QTest::newRow("헬스 leading blanks") << "헬스" << with(u"전화5", "  2부") << QStringList{"V"};
        QTest::newRow("골프 reads 전화3") << "골프" << with(u"전화3", "1") << QStringList{"V"};
        QTest::newRow("골프 not 전화5") << "골프" << with(u"전화5", "1") << QStringList{};
        // Each part brings its own ending and a blank after it, so the text ends in a blank, and
        // an empty part leaves no trace.
        QTest::newRow("동호수 both")
            << "동호수" << companyFields({{QStringLiteral("홈페이지"), "101"}, {QStringLiteral("이메일"), "1203"}})
            << QStringList{"101동 1203호 "};
        QTest::newRow("동호수 unit alone") << "동호수" << with(u"이메일", "1203") << QStringList{"1203호 "};
        QTest::newRow("동호수 blanks count as empty")
            << "동호수" << companyFields({{QStringLiteral("홈페이지"), "  "}, {QStringLiteral("이메일"), "5"}})
            << QStringList{"5호 "};
        QTest::newRow("신문월간지 both")
            << "신문월간지" << companyFields({{QStringLiteral("전화3"), "3"}, {QStringLiteral("전화4"), "2"}})
            << QStringList{"신문 : 3부 월간지 : 2부"};
        // The blank between the two parts appears only when both are there; one alone has none
        // before or after it.
        QTest::newRow("신문월간지 magazine alone") << "신문월간지" << with(u"전화4", "2") << QStringList{"월간지 : 2부"};
        QTest::newRow("신문월간지 neither") << "신문월간지" << companyFields() << QStringList{};
    }
    void nameMarks()
    {
        QFETCH(QString, item);
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, expected);
        const DrawnSlip out = drawn(ItemFamily::NameMarks, item, memberWith(fields), baseRun());
        QCOMPARE(texts(out), expected);
        // Compares pairs with ==, so the place must be exactly the one passed in, without the
        // small tolerance QCOMPARE gives to single doubles.
        for (const SlipText &t : out.texts)
            QCOMPARE(std::pair(t.x, t.y), std::pair(kX, kY));
    }

    // The marks are drawn whoever is signed in; only the item list ties them to an account.
    void marksForEveryAccount()
    {
        LiveRun run = baseRun();
        // An arbitrary name stands in as the signed-in account; the mark must come out as it does
        // for a run without one.
        run.loginId = QStringLiteral("someoneelse");
        const LiveMember m = memberWith(companyFields({{QStringLiteral("전화5"), "1"}}));
        QCOMPARE(texts(drawn(ItemFamily::NameMarks, QStringLiteral("헬스"), m, run)), QStringList{"V"});
    }

    void padding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("padded");
        QTest::newRow("hangul") << "홍길동" << 26 << "홍길동" + QString(20, u' ');
        // Eight syllables are 16 bytes and fill the field, so nothing is added; counted as
        // characters they would get eight blanks.
        QTest::newRow("exact") << "가나다라마바사아" << 16 << "가나다라마바사아";
        // Nine syllables are 18 bytes and come back whole, so a caller that needs a strict width
        // cannot rely on padBytes() to cut.
        QTest::newRow("longer") << "가나다라마바사아자" << 16 << "가나다라마바사아자";
        QTest::newRow("empty") << "" << 16 << QString(16, u' ');
    }
    void padding()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, padded);
        QCOMPARE(padBytes(text, bytes), padded);
    }
};

// There is no application object here, and Qt's font measuring needs one. Widths must therefore
// come from a function such as charsTimesPoints().
QTEST_APPLESS_MAIN(TestLiveNames)
#include "tst_live_names.moc"
