// The recipient lines of one print-table row: delivery group, company line and its title rule, the spaced name
// and the name line's title, word and honorific, the line count, the telephone line and the zip code.
#include "print/address_block.h"

#include "common/rules.h"
#include "data/member_schema.h"

#include <QtTest>

namespace {

// Column names in table order, so an index in this list is also the field's position in a row. The
// list is built on the first call and shared by reference afterwards.
const QStringList &memberNames()
{
    static const QStringList names = [] {
        QStringList n;
        const db::TableDef table = data::memberTable();
        for (const auto &f : table.fields)
            n << f.name;
        return n;
    }();
    return names;
}

// A member at the company with both addresses; `changes` sets fields by name or, as "#n", by position (an invalid
// QVariant makes the field Null).
QVariantList member(const QVariantMap &changes)
{
    // With the default line fields, positions 3, 4 and 5 are the company address and zip code, 9
    // is the company and 1 the name; 6, 7 and 8 hold the home address and zip code.
    QVariantMap fields{
        {QStringLiteral("성명"), QStringLiteral("홍길동")},     {QStringLiteral("직책"), QStringLiteral("부장")},
        {QStringLiteral("주소11"), QStringLiteral("서울 중구")}, {QStringLiteral("주소12"), QStringLiteral("태평로 1")},
        {QStringLiteral("우편번호1"), QStringLiteral("100-101")}, {QStringLiteral("주소21"), QStringLiteral("부산 동구")},
        {QStringLiteral("주소22"), QStringLiteral("초량동 2")},  {QStringLiteral("우편번호2"), QStringLiteral("600-012")},
        {QStringLiteral("회사명"), QStringLiteral("한빛상사")},   {QStringLiteral("배달장소"), QStringLiteral("0")},
        {QStringLiteral("#18"), QStringLiteral("18번")},
    };
    for (auto it = changes.begin(); it != changes.end(); ++it)
        fields[it.key()] = it.value();
    // Starts with an invalid QVariant in each position, so a column that no entry sets is Null.
    QVariantList row(memberNames().size());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // "#18" becomes position 18; other keys are looked up by name. A name must be spelled as
        // in the table, since indexOf gives -1 for an unknown one. If a column is set both ways,
        // the name wins: the map is sorted and '#' comes before Hangul.
        const int pos = it.key().startsWith(u'#') ? it.key().mid(1).toInt() : memberNames().indexOf(it.key());
        row[pos] = it.value();
    }
    return row;
}

struct Setup {
    // A code, not a count: 0 prints two address lines, 1 three and 2 four. Slots beyond that stay
    // in the result as empty text.
    int lineCount = 1;
    // Field positions for the six output slots: four address lines, the name line and the zip
    // code.
    QList<int> lineFields{3, 4, 9, 18, 1, 5};
    // Reads the other way round from its name: 0 prints the title, 1 leaves it out.
    int titleIncl = 0;
    // 1 puts the title after the name, 0 before it.
    int titlePos = 1;
    // Field positions marked as telephone numbers. A marked field on a line gets the ☎ sign; an
    // unmarked one prints as stored.
    QList<int> phones;
    bool companyTitle = false;
};

print::AddressBlockSettings settingsOf(const Setup &s)
{
    print::AddressBlockSettings a;
    a.env.giLineCount = s.lineCount;
    // Six entries are read whatever the list holds, so a case that replaces lineFields has to give
    // all six.
    for (int i = 0; i < 6; ++i)
        a.env.giLineField[i] = s.lineFields[i];
    a.env.giTitleIncl = s.titleIncl;
    a.env.giTitlePos = s.titlePos;
    for (int p : s.phones)
        a.phone[p] = true;
    a.titleOnCompanyLine = s.companyTitle;
    return a;
}

} // namespace

// Lets a Setup travel through the test's data table as a QVariant. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class TestAddressBlock : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QStringList>("expected");
        // Begins with a blank of its own, so after the blank that closes the title the defaults
        // give two blanks before 귀. The comparison is exact: home delivery leaves one blank
        // between name and h, a title left out two, and an empty title three.
        const QString h = QStringLiteral(" 귀 하");
        const QVariant null;

        QTest::newRow("defaults, company") << Setup{} << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        Setup title;
        title.companyTitle = true;
        QTest::newRow("organisation prints the title on the company line") << title << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "한빛상사 부장", "", "홍 길 동 부장 " + h, "100-101"};
        // Home delivery swaps fields 3, 4 and 5 for 6, 7 and 8.
        QTest::newRow("home: home fields, no company line, no title, no separator")
            << Setup{} << QVariantMap{{"배달장소", "1"}}
            << QStringList{"부산 동구", "초량동 2", "", "", "홍 길 동 " + h, "600-012"};
        // An empty 주소21 is enough to fall back, and the company line and title return with the
        // company address.
        QTest::newRow("home asked without a home address: company as for company delivery")
            << Setup{} << QVariantMap{{"배달장소", "1"}, {"주소21", ""}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        QTest::newRow("no group, both addresses: company") << Setup{} << QVariantMap{{"배달장소", null}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        QTest::newRow("no group, home address only: home")
            << Setup{} << QVariantMap{{"배달장소", ""}, {"주소11", null}}
            << QStringList{"부산 동구", "초량동 2", "", "", "홍 길 동 " + h, "600-012"};
        // Only the address follows the company here; the company line and the title are dropped as
        // for home delivery.
        QTest::newRow("another group number: company fields, not company delivery")
            << Setup{} << QVariantMap{{"배달장소", "2"}}
            << QStringList{"서울 중구", "태평로 1", "", "", "홍 길 동 " + h, "100-101"};
        QTest::newRow("인쇄추가 0: the company slot stays, empty") << Setup{} << QVariantMap{{"인쇄추가", "0"}}
            << QStringList{"서울 중구", "태평로 1", "", "", "홍 길 동 부장 " + h, "100-101"};
        // Only "0" suppresses the company line; empty text prints it, as does the Null of the
        // default row.
        QTest::newRow("인쇄추가 empty text: printed") << Setup{} << QVariantMap{{"인쇄추가", ""}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        QTest::newRow("five characters unspaced") << Setup{} << QVariantMap{{"성명", "남궁민수아"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "남궁민수아 부장 " + h, "100-101"};
        // The blank counts as a character, so three characters joined by blanks leave three blanks
        // between 김 and 철.
        QTest::newRow("short name with a blank: its blank spaced too") << Setup{} << QVariantMap{{"성명", "김 철"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "김   철 부장 " + h, "100-101"};
        // A "1" at position 32 takes the name from position 20 instead of 성명; the next row shows
        // that text which is no number leaves 성명 in use.
        QTest::newRow("position 32 names position 20") << Setup{}
            << QVariantMap{{"#32", "1"}, {"#20", "洪吉童"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "洪 吉 童 부장 " + h, "100-101"};
        QTest::newRow("position 32 not a number: 성명") << Setup{}
            << QVariantMap{{"#32", "abc"}, {"#20", "洪吉童"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        QTest::newRow("own word after the name") << Setup{} << QVariantMap{{"#31", "님"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 님" + h, "100-101"};
        // The title and its closing blank remain although the name and the honorific are gone.
        QTest::newRow("empty name: no honorific") << Setup{} << QVariantMap{{"성명", ""}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "부장 ", "100-101"};
        QTest::newRow("empty title: separator blank") << Setup{} << QVariantMap{{"직책", null}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동   " + h, "100-101"};
        Setup before;
        before.titlePos = 0;
        QTest::newRow("title before the name") << before << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "부장 홍 길 동 " + h, "100-101"};
        Setup without;
        without.titleIncl = 1;
        QTest::newRow("title not included") << without << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동  " + h, "100-101"};

        Setup two;
        two.lineCount = 0;
        QTest::newRow("two lines: slots 2 and 3 empty") << two << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "", "", "홍 길 동 부장 " + h, "100-101"};
        Setup four;
        four.lineCount = 2;
        QTest::newRow("four lines: field 18 on line 4") << four << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "18번", "홍 길 동 부장 " + h, "100-101"};
        Setup asStored;
        asStored.lineCount = 2;
        asStored.lineFields = {7, 6, 3, 4, 1, 8};
        QTest::newRow("lines 3 and 4 as stored, without the home switch") << asStored
            << QVariantMap{{"배달장소", "1"}}
            << QStringList{"초량동 2", "부산 동구", "서울 중구", "태평로 1", "홍 길 동 " + h, "600-012"};
        Setup company4 = four;
        company4.lineFields = {3, 4, 18, 9, 1, 5};
        company4.companyTitle = true;
        QTest::newRow("company on line 4: no title") << company4 << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "18번", "한빛상사", "홍 길 동 부장 " + h, "100-101"};
        Setup phone = four;
        phone.lineFields = {3, 4, 9, 10, 1, 5};
        // Both positions are marked: 10 is the one printed, and 14 stands in only when 10 is
        // empty. The cases below unmark 14, then both.
        phone.phones = {10, 14};
        QTest::newRow("phone line: mobile in place of an empty 전화1") << phone
            << QVariantMap{{"#14", "010-1234-5678"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "☎ 010-1234-5678", "홍 길 동 부장 " + h, "100-101"};
        QTest::newRow("phone line: 전화1 itself") << phone
            << QVariantMap{{"#10", "02-123-4567"}, {"#14", "010-1234-5678"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "☎ 02-123-4567", "홍 길 동 부장 " + h, "100-101"};
        QTest::newRow("phone line: mobile empty") << phone << QVariantMap{}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        Setup phoneOnly = phone;
        phoneOnly.phones = {10};
        QTest::newRow("phone line: mobile not marked") << phoneOnly << QVariantMap{{"#14", "010-1234-5678"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "", "홍 길 동 부장 " + h, "100-101"};
        Setup unmarked = phone;
        unmarked.phones = {};
        QTest::newRow("unmarked field: as stored") << unmarked << QVariantMap{{"#10", "02-123-4567"}}
            << QStringList{"서울 중구", "태평로 1", "한빛상사", "02-123-4567", "홍 길 동 부장 " + h, "100-101"};
        Setup noField;
        // Position -1 gives an empty line. Position 2 in the name slot prints the bare title, with
        // no spacing or honorific, and position 40 fills the zip slot.
        noField.lineFields = {3, -1, 9, 18, 2, 40};
        QTest::newRow("a line without a field, other name and zip fields") << noField << QVariantMap{{"#40", "x"}}
            << QStringList{"서울 중구", "", "한빛상사", "", "부장", "x"};
    }

    void lines()
    {
        QFETCH(Setup, setup);
        QFETCH(QVariantMap, changes);
        QFETCH(QStringList, expected);
        const print::AddressLines got = print::psAddressBlock(memberNames(), member(changes), settingsOf(setup));
        // Copied into a QStringList so that all six slots are compared at once, empty ones
        // included.
        QCOMPARE(QStringList(got.begin(), got.end()), expected);
    }

    void rowShorterThanItsNames()
    {
        print::AddressBlockSettings s;
        // The row ends after position 1 while the names go on, so the missing columns have to read
        // as empty. The settings are the defaults of AddressBlockSettings, not those of Setup.
        const print::AddressLines got = print::psAddressBlock(memberNames(), {QVariant(), QStringLiteral("이순신")}, s);
        QCOMPARE(QStringList(got.begin(), got.end()), (QStringList{"", "", "", "", "이 순 신   " + QStringLiteral(" 귀 하"), ""}));
    }

    void organisationRule_data()
    {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<bool>("title");
        QTest::newRow("Tessaro") << "서울 Tessaro 동문회" << true;
        QTest::newRow("Dorvan") << "Dorvan 고교" << true;
        // This name begins with the one in the row before, so a plain search for the shorter one
        // would wrongly accept it. The next row shows that it also overrules the name that is
        // accepted alone.
        QTest::newRow("Dorvanhelt") << "Dorvanhelt 고교" << false;
        QTest::newRow("Tessaro with Dorvanhelt") << "Tessaro Dorvanhelt" << false;
        QTest::newRow("letter case counts") << "tessaro DORVAN" << false;
        QTest::newRow("another") << "한빛동문회" << false;
    }

    void organisationRule()
    {
        QFETCH(QString, organisation);
        QTEST(print::companyLineTakesTitle(Rules(), organisation), "title");
        // With an empty rule list the answer is false even for the organisations that get the
        // title under the default rules.
        const Rules off = Rules::fromList({});
        QVERIFY(!print::companyLineTakesTitle(off, organisation));
    }
};

QTEST_GUILESS_MAIN(TestAddressBlock)
#include "tst_address_block.moc"
