// Which item draws a layout row of a live slip: every item text reaches its own entry, the precedences of the
// order (a member field first, the exact tests before the containment tests they overlap, the ending tests in
// bytes of code page 949, the prefix of 평생회비), and the fixed text of anything else, trimmed.
#include "giro/live_dispatch.h"

#include <QtTest>

using giro::Dispatched;
using giro::ItemFamily;

Q_DECLARE_METATYPE(giro::ItemFamily)

namespace {

constexpr int kItems = 90;   // the editor's item count of an account with every extra item

} // namespace

class TestLiveDispatch : public QObject {
    Q_OBJECT
private slots:
    // The entries follow one another from order 2 to 75, and every text of each is claimed by that entry, not
    // by an earlier one.
    void everyTextReachesItsEntry()
    {
        const QList<giro::DispatchEntry> &table = giro::dispatchTable();
        QCOMPARE(table.size(), 74);
        int texts = 0;
        for (int i = 0; i < table.size(); ++i) {
            QCOMPARE(table[i].order, i + 2);
            for (const QString &text : table[i].texts) {
                const Dispatched d = giro::dispatch(text, kItems);
                QVERIFY2(d.order == table[i].order, qPrintable(text));
                QCOMPARE(d.family, std::optional<ItemFamily>(table[i].family));
                ++texts;
            }
        }
        // 62 entries of one text; twelve of several: 12 amounts, 4 + 2 unpaid, 2 + 2 + 2 arrears, 2 + 2 previous
        // months, 7 month lists, 2 + 2 notices and 8 placeholders.
        QCOMPARE(texts, 62 + 47);
    }

    void precedence_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("order");       // 0: fixed text
        QTest::addColumn<QString>("fixed");

        QTest::newRow("member field") << "001 성명" << kItems << 1 << "";
        QTest::newRow("member field before 금액") << "034 금액" << kItems << 1 << "";
        QTest::newRow("member field at the last item") << "089 x" << kItems << 1 << "";
        QTest::newRow("member field past the items is text") << "090 x" << kItems << 0 << "090 x";
        QTest::newRow("three digits without the blank") << "001성명" << kItems << 0 << "001성명";
        QTest::newRow("금액") << "금액" << kItems << 2 << "";
        QTest::newRow("금액 and a unit is text") << "금액(원)" << kItems << 0 << "금액(원)";
        QTest::newRow("금액 with a blank after is text") << "금액 " << kItems << 0 << "금액";
        QTest::newRow("평생회비 alone") << "평생회비" << kItems << 4 << "";
        QTest::newRow("평생회비 as a prefix") << "평생회비 2025년분" << kItems << 4 << "";
        QTest::newRow("평생회비 inside is text") << "(평생회비)" << kItems << 0 << "(평생회비)";
        QTest::newRow("고객코드") << "고객코드" << kItems << 25 << "";
        QTest::newRow("ending in 고객코드") << "우리고객코드" << kItems << 25 << "";
        QTest::newRow("(고객코드) is not 고객코드") << "(고객코드)" << kItems << 26 << "";
        QTest::newRow("ending in (고객코드)") << "번호(고객코드)" << kItems << 26 << "";
        QTest::newRow("고객코드(년월포함) by its own test") << "고객코드(년월포함)" << kItems << 29 << "";
        QTest::newRow("ending in 인물메모") << "회원 인물메모" << kItems << 27 << "";
        QTest::newRow("메모 alone") << "메모" << kItems << 39 << "";
        QTest::newRow("회사명(창봉투) before 회사명(") << "회사명(창봉투)" << kItems << 49 << "";
        QTest::newRow("회사명&직책 before 회사명(") << "회사명&직책" << kItems << 56 << "";
        QTest::newRow("회사명( contained") << "회사명(본사)" << kItems << 57 << "";
        QTest::newRow("주소1 & 주소2( before 주소2(") << "주소1 & 주소2(회사)" << kItems << 53 << "";
        QTest::newRow("주소1( contained") << "주소1(자택)" << kItems << 54 << "";
        QTest::newRow("주소2( contained") << "회사 주소2(자택)" << kItems << 55 << "";
        QTest::newRow("주소1 & 주소2 exactly") << "주소1 & 주소2" << kItems << 50 << "";
        QTest::newRow("성명( contained") << "성명(님)" << kItems << 58 << "";
        QTest::newRow("성명 & 직책2") << "성명 & 직책2" << kItems << 9 << "";
        QTest::newRow("the eighth placeholder") << "[항목8]" << kItems << 70 << "";
        QTest::newRow("a ninth placeholder is text") << "[항목9]" << kItems << 0 << "[항목9]";
        QTest::newRow("the last test") << "[기타2]" << kItems << 75 << "";
        QTest::newRow("case counts") << "[기타2] " << kItems << 0 << "[기타2]";
        QTest::newRow("fixed text trimmed") << "  감사합니다  " << kItems << 0 << "감사합니다";
        QTest::newRow("blanks inside stay") << " 회비 납부 " << kItems << 0 << "회비 납부";
        QTest::newRow("empty") << "" << kItems << 0 << "";
    }
    void precedence()
    {
        QFETCH(QString, content);
        QFETCH(int, itemCount);
        QFETCH(int, order);
        QFETCH(QString, fixed);
        const Dispatched d = giro::dispatch(content, itemCount);
        QCOMPARE(d.order, order);
        QCOMPARE(d.family.has_value(), order != 0);
        QCOMPARE(d.fixedText, fixed);
        if (order == 1)
            QCOMPARE(*d.family, ItemFamily::MemberField);
    }

    // The families of a few entries as the item files expect them.
    void families_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<ItemFamily>("family");
        QTest::newRow("영수금액") << "영수금액" << ItemFamily::Amounts;
        QTest::newRow("미수포함금액년") << "_미수포함금액년" << ItemFamily::Unpaid;
        QTest::newRow("가산금") << "가산금" << ItemFamily::ArrearsPrincipal;
        QTest::newRow("전월까지연체료") << "_전월까지연체료" << ItemFamily::PreviousArrears;
        QTest::newRow("청구년도") << "청구년도" << ItemFamily::LastPayment;
        QTest::newRow("적요(월분)") << "적요(월분)" << ItemFamily::UnpaidMonths;
        QTest::newRow("기간") << "기간" << ItemFamily::Periods;
        QTest::newRow("월분") << "월분" << ItemFamily::Memos;
        QTest::newRow("지로번호") << "지로번호" << ItemFamily::Codes;
        QTest::newRow("_우편번호") << "_우편번호" << ItemFamily::ZipCodes;
        QTest::newRow("초중고15") << "초중고15" << ItemFamily::Totals;
    }
    void families()
    {
        QFETCH(QString, content);
        QFETCH(ItemFamily, family);
        QCOMPARE(giro::dispatch(content, kItems).family, std::optional<ItemFamily>(family));
    }
};

QTEST_APPLESS_MAIN(TestLiveDispatch)
#include "tst_live_dispatch.moc"
