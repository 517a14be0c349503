/*
 * Checks the text that a giro slip prints for a named layout item, given one member's stored
 * fields and the run's names. Test tables set an item's content beside the expected text; small
 * helpers build a sample member and the run's texts, pass both to preparedName and make a missing
 * result visible. Tests then alter single values of that member to reach empty, absent and
 * rule-driven cases. The last table goes through preparedSlips instead, so it also shows which
 * kind of item wins when a content could fit several.
 */
#include "giro/prepared_items.h"
#include "giro/prepared_names.h"

#include "common/rules.h"

#include <QtTest>

using giro::PreparedMember;
using giro::PreparedNames;

namespace {

// A member with both addresses; `place` is 배달장소, `printCompany` 인쇄추가.
PreparedMember member(const QString &place, const QString &printCompany = "1")
{
    // Each column's value goes in twice, by number in fields and by name in named. A test that
    // changes only one of the two leaves the old text in the other, so companyOrName sets both.
    PreparedMember m;
    m.codeman = 7;
    m.fields.resize(53);
    const QList<QPair<int, QString>> columns{
        {1, "성명"}, {2, "직책"}, {3, "주소11"}, {4, "주소12"}, {6, "주소21"}, {7, "주소22"}, {9, "회사명"}};
    // Same order and length as columns, since the loop pairs them by index. Addresses and company
    // carry blanks at both ends so that trimmed and stored forms differ.
    const QStringList values{"홍길동", "이사", " 서울 중구 세종대로 1 ", " 3층 ", " 부산 해운대구 우동 2 ",
                             " 101동 202호 ", " 한빛상사 "};
    for (int i = 0; i < columns.size(); ++i) {
        m.fields[columns[i].first] = values[i];
        m.named[columns[i].second] = values[i];
    }
    m.named["배달장소"] = place;
    m.named["인쇄추가"] = printCompany;
    return m;
}

PreparedNames names(int titleIncl = 0)
{
    PreparedNames n;
    n.honorific = " 귀 하";
    n.titleIncl = titleIncl;
    // Box i reads 상자i, so a result names the slot it came from: [항목3] must give 상자2.
    for (int i = 0; i < 13; ++i)
        n.itemTexts[size_t(i)] = QStringLiteral("상자%1").arg(i);
    return n;
}

QString text(const QString &content, const PreparedMember &m, const PreparedNames &n = names())
{
    // An empty text is a valid result, such as 회사명 for home mail; the marker keeps it apart from
    // no result.
    return giro::preparedName(content, m, n).value_or("(no match)");
}

} // namespace

class TestPreparedNames : public QObject {
    Q_OBJECT
private slots:
    void delivery_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("printCompany");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        // First address lines as trimmed. A joined text adds one blank and then the second line as
        // stored, so the company's has two blanks before 3층: the joint and the line's own.
        const QString company = "서울 중구 세종대로 1", home = "부산 해운대구 우동 2";
        for (const QString &place : QStringList{"0", ""}) {
            const QString p = place.isEmpty() ? "no delivery place" : "company";
            QTest::addRow("%s: both lines", qPrintable(p)) << place << "1" << "주소1 & 주소2" << company + "  3층 ";
            QTest::addRow("%s: first line trimmed", qPrintable(p)) << place << "1" << "주소1" << company;
            QTest::addRow("%s: second line as stored", qPrintable(p)) << place << "1" << "주소2" << " 3층 ";
            QTest::addRow("%s: window envelope", qPrintable(p)) << place << "1" << "회사명(창봉투)" << " 한빛상사 ";
            QTest::addRow("%s: company line", qPrintable(p)) << place << "1" << "회사명" << " 한빛상사 ";
        }
        QTest::newRow("home: both lines") << "1" << "1" << "주소1 & 주소2" << home + "  101동 202호 ";
        QTest::newRow("home: first line") << "1" << "1" << "주소1" << home;
        QTest::newRow("home: second line") << "1" << "1" << "주소2" << " 101동 202호 ";
        QTest::newRow("home: no window envelope") << "1" << "1" << "회사명(창봉투)" << "";
        QTest::newRow("home: no company line") << "1" << "1" << "회사명" << "";
        QTest::newRow("any other place is the company") << "2" << "1" << "주소1" << company;
        // A print flag of 0 empties the plain 회사명 but not the window envelope's. Home delivery
        // empties both, even with the flag at 1.
        QTest::newRow("company line not asked for") << "0" << "0" << "회사명" << "";
        QTest::newRow("window envelope all the same") << "0" << "0" << "회사명(창봉투)" << " 한빛상사 ";
        QTest::newRow("bracket: both lines") << "0" << "1" << "주소1 & 주소2(30)" << company + "  3층 ";
        QTest::newRow("bracket: first line") << "1" << "1" << "주소1(25)" << home;
        QTest::newRow("bracket: second line trimmed") << "0" << "1" << "주소2(20)" << "3층";
        QTest::newRow("bracket: anywhere in the row") << "1" << "1" << "자택 주소2(20) 끝" << "101동 202호";
        QTest::newRow("bracket: company for any place") << "1" << "0" << "회사명(25)" << "한빛상사";
        QTest::newRow("bracket: company, not asked for") << "0" << "0" << "회사명(25)" << "한빛상사";
        QTest::newRow("bracket: name") << "1" << "0" << "성명(10)" << "홍길동";
        // The trailing blank breaks the exact match with the window envelope's name, so the row
        // counts as a bracketed 회사명: trimmed, and printed for home mail too.
        QTest::newRow("bracket of the window envelope with more") << "1" << "0" << "회사명(창봉투) " << "한빛상사";
    }
    void delivery()
    {
        QFETCH(QString, place);
        QFETCH(QString, printCompany);
        QFETCH(QString, content);
        QTEST(text(content, member(place, printCompany)), "text");
    }

    void honorific_data()
    {
        QTest::addColumn<int>("titleIncl");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("title with the name") << 0 << "이사" << "홍길동 이사  귀 하";
        QTest::newRow("title left out") << 1 << "이사" << "홍길동  귀 하";
        // An empty title keeps its separators: the blank after the name, the blank after the title
        // and the honorific's own leading blank make three. With titleIncl 1 one separator goes
        // with the title, which leaves two.
        QTest::newRow("empty title, three blanks") << 0 << "" << "홍길동   귀 하";
        QTest::newRow("no title field") << 0 << QString() << "홍길동   귀 하";
    }
    void honorific()
    {
        QFETCH(int, titleIncl);
        QFETCH(QString, title);
        PreparedMember m = member("0");
        // A null title becomes an invalid QVariant, an empty one stays a valid empty value; both
        // must print alike.
        m.named["직책"] = title.isNull() ? QVariant() : QVariant(title);
        QTEST(text("성명 & 존칭", m, names(titleIncl)), "text");
    }

    void missingFields()
    {
        PreparedMember m;
        // Slots 0 to 9 exist but hold nothing, so the company's column 9 is there without a value.
        // The last check uses a member whose fields were never resized.
        m.fields.resize(10);
        m.named["배달장소"] = "0";
        m.named["인쇄추가"] = "1";
        QCOMPARE(text("주소1 & 주소2", m), " ");
        QCOMPARE(text("주소1", m), "");
        QCOMPARE(text("회사명", m), "");
        QCOMPARE(text("성명(10)", m), "");
        QCOMPARE(text("성명 & 존칭", m), "   귀 하");
        // A member read without its later fields.
        QCOMPARE(text("회사명(25)", PreparedMember{}), "");
    }

    // The company's lines even when they are empty: no fall back to the home address.
    void emptyCompanyAddress_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("company") << "0";
        QTest::newRow("no delivery place") << "";
    }
    void emptyCompanyAddress()
    {
        QFETCH(QString, place);
        PreparedMember m = member(place);
        // Only the company's two names are emptied. Columns 3 and 4 and the home address keep
        // their text, so a result taken from either would show.
        for (const char *name : {"주소11", "주소12"})
            m.named[name] = "";
        QCOMPARE(text("주소1", m), "");
        QCOMPARE(text("주소2", m), "");
        QCOMPARE(text("주소1 & 주소2", m), " ");
        QCOMPARE(text("주소1(20)", m), "");
    }

    void companyOrName_data()
    {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<bool>("ruleOn");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("text");
        QTest::newRow("the company as stored") << "Kesto신문 독자회" << true << " 한빛상사 " << " 한빛상사 ";
        QTest::newRow("no company: the name") << "Kesto신문" << true << "   " << "홍길동";
        QTest::newRow("letter case counts") << "kesto신문" << true << " 한빛상사 " << "";
        QTest::newRow("other organisations") << "한빛동문회" << true << " 한빛상사 " << "";
        QTest::newRow("rule switched off") << "Kesto신문" << false << " 한빛상사 " << "";
    }
    void companyOrName()
    {
        QFETCH(QString, organisation);
        QFETCH(bool, ruleOn);
        QFETCH(QString, company);
        // Without the rule 회사명 is empty for this member, so a text other than the empty one can
        // come only from the rule.
        PreparedMember m = member("1", "0");   // home mail, no company line asked for
        m.fields[9] = company;
        m.named["회사명"] = company;
        const Rules rules = ruleOn ? Rules() : Rules::fromList({{"giro.companyOrName", "Kesto신문", false}});
        giro::PreparedRun run;
        run.names = names();
        // Has to run before text(), because the rule's outcome reaches preparedName through
        // run.names.
        giro::applyRules(run, rules, "x", organisation);
        QTEST(text("회사명", m, run.names), "text");
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << "[항목1]" << "상자0";
        QTest::newRow("third") << "[항목3]" << "상자2";
        QTest::newRow("eighth") << "[항목8]" << "상자7";
        QTest::newRow("firm") << "[상호]" << "상자8";
        QTest::newRow("phone") << "[전화]" << "상자9";
        QTest::newRow("address") << "[주소]" << "상자10";
        QTest::newRow("other") << "[기타]" << "상자11";
        QTest::newRow("hidden box") << "[기타2]" << "상자12";
        QTest::newRow("not inside a longer text") << "[항목3] 추가" << "(no match)";
        QTest::newRow("other texts") << "감사합니다" << "(no match)";
        // preparedName wants these names exact, so one trailing blank is enough to miss.
        QTest::newRow("a name with a blank") << "주소1 " << "(no match)";
    }
    void placeholders()
    {
        QFETCH(QString, content);
        QTEST(text(content, member("0")), "text");
    }

    // The rows of a slip: these items after the table's own, then every other row its own text trimmed.
    void slipRows_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        QTest::newRow("name item") << "성명 & 존칭" << "홍길동 이사  귀 하";
        QTest::newRow("placeholder") << "[항목3]" << "상자2";
        QTest::newRow("placeholder with more text") << "[항목3] 추가 안내" << "[항목3] 추가 안내";
        QTest::newRow("an item followed by a blank") << "기간 " << "기간";
        QTest::newRow("four leading blanks") << "    감사합니다" << "감사합니다";
        QTest::newRow("item-list name not computed") << "전체알림마당" << "전체알림마당";
        QTest::newRow("delivery-code item") << "집배코드" << "집배코드";
        QTest::newRow("memo item") << "메모" << "메모";
        // Fits both the bracketed name and 고객코드; the code wins and gives field 33.
        QTest::newRow("code item before the brackets") << "성명( 고객코드" << "A1023";
        QTest::newRow("member field before the items") << "001 성명" << "홍길동";
    }
    void slipRows()
    {
        QFETCH(QString, content);
        QStringList items;
        for (int i = 0; i < 33; ++i)
            items << QStringLiteral("필드%1").arg(i);
        items << "기간" << "전체알림마당" << "메모" << "집배코드" << "성명 & 존칭" << "직접입력";
        PreparedMember m = member("0");
        m.fields[33] = "A1023";
        giro::PreparedRun run;
        run.workingYear = 2024;
        run.outputMonth = 3;
        run.names = names();
        members::DuesRow row;
        // The dues row carries the member's number 7 and the run's year and month, which gives the
        // one slip checked below.
        row.member = 7;
        row.year = 2024;
        row.month = 3;
        row.amount = 30000;
        row.paid = 0;
        const auto slips = giro::preparedSlips(m, {row}, {content}, items, run);
        QCOMPARE(slips.size(), 1);
        QTEST(slips[0].texts.value(0), "text");
    }
};

QTEST_GUILESS_MAIN(TestPreparedNames)
#include "tst_prepared_names.moc"
