// The telephone area code of a zip-table address, and the pass that rewrites ddd over addr in one transaction.
#include "addresses/area_code_rules.h"
#include "addresses/zip_file.h"
#include "common/byte_text.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QtTest>
#include <algorithm>

using addresses::areaCodeFor;

namespace {

// Builds a zip-code file in the temporary program folder and fills its address table. Each row
// lists zip, address, ddd and a fourth text in table order. Callers declare the TempProgram first,
// so it is destroyed after the returned database that lives in its folder.
std::shared_ptr<db::Database> zipWith(const TempProgram &p, const QList<QVariantList> &rows)
{
    auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                    {addresses::addrTable(), addresses::jbCodeTable()});
    for (const QVariantList &r : rows)
        zip->insertRow(addresses::kAddrTable, r);
    return zip;
}

// Returns ddd of each row in rowid order, which is the order in which the rows were inserted. Null
// comes out as "<null>", so a test can tell it from an empty text.
QStringList dddColumn(db::Database &zip)
{
    QStringList out;
    const db::Recordset rs = zip.query(QStringLiteral("select ddd from addr order by rowid"));
    for (const QVariantList &r : rs.rows())
        out << (r.at(0).isNull() ? QStringLiteral("<null>") : r.at(0).toString());
    return out;
}

} // namespace

// The first tests check areaCodeFor alone, against fixed examples and against a plain reading of
// the rule table. The later ones run the pass in its two steps: planAreaCodes counts what would
// change and words the question, then applyAreaCodes writes that plan to the same database.
class TestAreaCodeRules : public QObject {
    Q_OBJECT
private slots:
    void code_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("ddd");
        // The more exact address wins over the broader one: 덕은동 in 덕양구 has 02, while the next row,
        // elsewhere in the same city, gets the province's 031.
        QTest::newRow("고양 덕은") << "경기 고양시 덕양구 덕은동" << "02";
        QTest::newRow("고양 일산") << "경기 고양시 일산동구 장항동" << "031";
        QTest::newRow("부천 원미") << "경기 부천시 원미구 중동" << "032";
        QTest::newRow("부천 옥길") << "경기 부천시 소사구 옥길동" << "02";
        QTest::newRow("광명") << "경기 광명시 철산동" << "02";
        QTest::newRow("과천") << "경기 과천시 중앙동" << "02";
        QTest::newRow("강화") << "경기 강화군 강화읍" << "032";
        QTest::newRow("옹진") << "경기 옹진군 영흥면" << "032";
        QTest::newRow("경산") << "경북 경산시 중방동" << "053";
        QTest::newRow("포항") << "경북 포항시 북구" << "054";
        QTest::newRow("울주 방기") << "울산 울주군 삼남면 방기리" << "055";
        QTest::newRow("울산 남구") << "울산 남구 삼산동" << "052";
        QTest::newRow("청원 하석") << "충북 청원군 현도면 하석리" << "042";
        QTest::newRow("청원 강외") << "충북 청원군 강외면 오송리" << "041";
        QTest::newRow("청주") << "충북 청주시 상당구" << "043";
        QTest::newRow("금산 방우") << "충남 금산군 부리면 방우리" << "063";
        QTest::newRow("논산 두마") << "충남 논산시 두마면" << "042";
        QTest::newRow("천안") << "충남 천안시" << "041";
        QTest::newRow("나주 덕례") << "전남 나주시 산포면 덕례리" << "062";
        QTest::newRow("목포") << "전남 목포시" << "061";
        QTest::newRow("long Seoul name") << "서울특별시 종로구" << "02";
        // The special cases are spelled with the short province name. 경기 광명시 is 02, but 경기도 광명시
        // misses that case and falls back to the province's 031.
        QTest::newRow("long province name") << "경기도 광명시" << "031";
        QTest::newRow("two blanks after province") << "경기  광명시" << "031";
        QTest::newRow("세종") << "세종 조치원읍" << "044";
        QTest::newRow("세종 long name") << "세종특별자치시 한솔동" << "044";
        // A city or county name alone decides nothing. 강화군 gets 032 only after 경기, and without it
        // the answer is 00.
        QTest::newRow("city without province") << "강화군 강화읍" << "00";
        QTest::newRow("digit") << "1 번지" << "00";
        QTest::newRow("leading blank") << " 서울 종로구" << "00";
        QTest::newRow("empty") << "" << "00";
        QTest::newRow("one syllable") << "서" << "00";
        // One blank too many before 덕은동 is enough to miss the 02 of the first row, since the
        // blanks are compared as they stand.
        QTest::newRow("exact, no folding") << "경기 고양시 덕양구  덕은동" << "031";
    }
    void code()
    {
        QFETCH(QString, address);
        QFETCH(QString, ddd);
        QCOMPARE(areaCodeFor(address), ddd);
    }

    // A Null address, as the address column may hold, is answered like an empty one.
    void nullAddressHasNoCode() { QCOMPARE(areaCodeFor(QVariant()), QStringLiteral("00")); }

    // The byte rules compare the first nine or four bytes as LeftH cuts them; the pass's quicker comparison gives
    // the same code on addresses whose cut splits a syllable, holds characters outside the code page, Hanja,
    // extended syllables, ASCII or nothing.
    void byteRulesAsLeftHCutsThem_data()
    {
        // The text serves as both row name and address. QString::fromUtf8 matters for the address,
        // because the literals hold Hangul, Hanja and emoji as UTF-8 bytes.
        QTest::addColumn<QString>("address");
        for (const char *a : {"경기 광명", "경기 광명시", "경기 광", "경기 광x", "경기 광똠", "경기 광😀시", "경기 😀광명",
                              "경기광명시", "경기  광명", "경기 廣明", "경기", "경기x", "경기 ", "경", "경😀", "서울", "서울 ",
                              "서울x", "서x울", "x서울", "😀서울", "서울特別市", "세종", "충북 청원군 강외면", "a", ""})
            QTest::newRow(a) << QString::fromUtf8(a);
    }
    // Works out the expected code the slow way, by walking the rule table and cutting the address
    // with LeftH for each text, then compares it with areaCodeFor. A change to the quicker
    // comparison that alters a result for one of these addresses shows up here.
    void byteRulesAsLeftHCutsThem()
    {
        QFETCH(QString, address);
        // Stays in place when no rule applies, as for the empty address.
        QString expected = addresses::kNoAreaCode;
        for (const addresses::AreaCodeRule &rule : addresses::areaCodeRules()) {
            const auto applies = [&](const QString &text) {
                // A prefix test works on characters, but the other two cut by bytes. A Hangul
                // syllable takes two bytes in the Korean code page, so "경기 광명" is 4 + 1 + 4 = 9
                // bytes and "경기" is 4.
                switch (rule.test) {
                case addresses::AreaCodeRule::Test::Prefix: return address.startsWith(text);
                case addresses::AreaCodeRule::Test::NineBytes: return LeftH(address, 9) == text;
                case addresses::AreaCodeRule::Test::Province: return LeftH(address, 4) == text;
                }
                // Reached only for a test kind that has no case above; such a rule would count as
                // not applying.
                return false;
            };
            // One matching text is enough for a rule, and the first matching rule ends the search,
            // so the order of the table is part of its meaning.
            if (std::any_of(rule.texts.cbegin(), rule.texts.cend(), applies)) {
                expected = rule.ddd;
                break;
            }
        }
        QCOMPARE(areaCodeFor(address), expected);
    }

    // Every text of the table decides for an address that begins with it: no earlier rule hides a later one.
    void everyRuleIsReached()
    {
        const auto &rules = addresses::areaCodeRules();
        // Pins the size of the table, as the count of texts does at the end. Adding or removing a
        // rule or a text means changing these numbers too.
        QCOMPARE(rules.size(), 35);
        int texts = 0;
        for (int i = 0; i < rules.size(); ++i) {
            for (const QString &t : rules[i].texts) {
                ++texts;
                // Letters added after the text make it a true beginning of a longer address rather
                // than the whole of it.
                const QString address = t + QStringLiteral("동 1");
                QVERIFY2(areaCodeFor(address) == rules[i].ddd, qPrintable(address));
                // A rule decides only when it is the first that applies.
                for (int j = 0; j < i; ++j)
                    for (const QString &earlier : rules[j].texts)
                        QVERIFY2(!address.startsWith(earlier) || rules[j].ddd == rules[i].ddd, qPrintable(address));
            }
        }
        QCOMPARE(texts, 54);
    }

    // Five rows cover the ways a stored code can differ. 광명 goes from 031 to 02, 세종 from 00 to
    // 044, the Null address from 031 to 00 and the Null ddd to 032. 종로 already has 02, so four of
    // the five change.
    void passAsksThenChangesOnlyWhatDiffers()
    {
        TempProgram p;
        auto zip = zipWith(p, {{"412-010", "경기 광명시 철산동", "031", "광명"},
                               {"110-010", "서울 종로구", "02", "종로"},
                               {"339-010", "세종 조치원읍", "00", "조치원"},
                               {"999-999", QVariant(), "031", ""},
                               {"420-010", "경기 부천시 원미구 중동", QVariant(), "중동"}});
        const addresses::AreaCodePlan plan = addresses::planAreaCodes(*zip);
        QCOMPARE(plan.rows, 5);
        QCOMPARE(plan.toChange, 4);
        QCOMPARE(plan.question(), QStringLiteral("DDD: 바뀔 자료 4건\r\n정말로 변경하시겠습니까?"));
        // The text for nothing to do stays empty while there is something to ask about.
        QCOMPARE(plan.nothingText(), QString());

        QCOMPARE(addresses::applyAreaCodes(*zip, plan).changed, 4);
        QCOMPARE(dddColumn(*zip), (QStringList{"02", "02", "044", "00", "032"}));

        // A second run has nothing to do.
        const addresses::AreaCodePlan again = addresses::planAreaCodes(*zip);
        QCOMPARE(again.toChange, 0);
        // With rows present but none to change, the user gets a message instead of a question.
        QVERIFY(!again.nothingText().isEmpty());
        QCOMPARE(addresses::applyAreaCodes(*zip, again).changed, 0);
    }

    // Another user edits an address between the question and the answer: that row waits for the next run.
    void addressChangedSincePlanIsLeft()
    {
        TempProgram p;
        auto zip = zipWith(p, {{"412-010", "경기 광명시 철산동", "031", ""}, {"110-010", "서울 종로구", "", ""}});
        const addresses::AreaCodePlan plan = addresses::planAreaCodes(*zip);
        QCOMPARE(plan.toChange, 2);
        // Row 2 was planned as 02 for 서울. Its address now says 부산, so writing the planned code
        // would store a wrong one; the pass leaves the row's empty ddd alone and counts only row
        // 1.
        zip->execute(QStringLiteral("update addr set Address = '부산 해운대구' where rowid = 2"));
        QCOMPARE(addresses::applyAreaCodes(*zip, plan).changed, 1);
        QCOMPARE(dddColumn(*zip), (QStringList{"02", ""}));
        // A fresh plan reads the new address and finds that row still to be changed.
        QCOMPARE(addresses::planAreaCodes(*zip).toChange, 1);
    }

    void emptyTableDoesNothing()
    {
        TempProgram p;
        auto zip = zipWith(p, {});
        const addresses::AreaCodePlan plan = addresses::planAreaCodes(*zip);
        QCOMPARE(plan.rows, 0);
        QCOMPARE(plan.toChange, 0);
        // An empty table gives neither a question nor a message, unlike a table whose codes are
        // all right already.
        QCOMPARE(plan.nothingText(), QString());
        QCOMPARE(addresses::applyAreaCodes(*zip, plan).changed, 0);
    }

    void failedWriteChangesNothing()
    {
        TempProgram p;
        auto zip = zipWith(p, {{"412-010", "경기 광명시 철산동", "031", ""}, {"110-010", "서울 종로구", "", ""}});
        // The trigger refuses updates to the 종로 row only. In SQLite, raise(abort) undoes just the
        // failing statement and leaves the transaction open, so taking back a change already made
        // to the other row is up to the pass.
        zip->executeScript(QStringLiteral("create trigger refuse before update on addr when old.Address = '서울 종로구' "
                                          "begin select raise(abort, 'refused'); end"));
        QVERIFY_THROWS_EXCEPTION(AppError, addresses::applyAreaCodes(*zip, addresses::planAreaCodes(*zip)));
        QCOMPARE(dddColumn(*zip), (QStringList{"031", ""}));
        // Depth 0 shows that the failed pass closed its transaction; one left open would hold
        // later writes on this connection.
        QCOMPARE(zip->transactionDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAreaCodeRules)
#include "tst_area_code_rules.moc"
