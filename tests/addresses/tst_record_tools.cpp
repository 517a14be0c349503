// The batch record tools over the main list: address lines from the zip-code file, blanks trimmed, print flags,
// each writing only the listed rows that change and lowering gbBusy after a failure.
#include "addresses/record_tools.h"
#include "addresses/zip_file.h"
#include "batch_fixture.h"

#include <QtTest>

using namespace data::member;
// Field position handed to the fixture where other fields go by a data::member name.
constexpr int kPrintFlag = 42;   // 입력일시

namespace {

// Member-file fixture that also leaves an open zip-code file on state.gdbZip. The addr rows go in
// one by one in list order, and the tests depend on that: when two rows share a zip code, the
// first one added supplies the address.
struct WithZipFile : batchfixture::MemberFile {
    explicit WithZipFile(const QList<QVariantList> &addrRows)
    {
        state.gdbZip = db::Database::create(program.home() + addresses::kZipFileName, addresses::kZipKind,
                                            {addresses::addrTable(), addresses::jbCodeTable()});
        for (const QVariantList &r : addrRows)
            state.gdbZip->insertRow(addresses::kAddrTable, r);
    }
};

// The first two rows share 062-236 to show which one is taken. 06236 is one digit shorter and has
// its own row, so a key that mixed five- and six-digit codes would bring back the wrong city.
const QList<QVariantList> kAddr = {
    {"062-236", "광주 서구 치평동", "062", "서구 치평동"},
    {"062-236", "광주 서구 두번째", "062", "서구 두번째"},
    {"06236", "서울 강남구 역삼동", "02", "강남구 역삼동"},
    {"135-080", "서울 강남구 역삼1동", "02", "강남구 역삼1동"},
};

} // namespace

class TestRecordTools : public QObject {
    Q_OBJECT
private slots:
    // Six digits, with or without the hyphen, become the 3-3 form that addr stores, and five
    // digits stay as they are. The other inputs give an empty key, 062-36 included, because five
    // digits are taken only without a hyphen.
    void zipKey_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("key");
        QTest::newRow("six digits") << "135080" << "135-080";
        QTest::newRow("six with hyphen") << "135-080" << "135-080";
        QTest::newRow("blanks around") << " 135-080 " << "135-080";
        QTest::newRow("five digits") << "06236" << "06236";
        QTest::newRow("four digits") << "1234" << "";
        QTest::newRow("five with hyphen") << "062-36" << "";
        QTest::newRow("seven digits") << "1350801" << "";
        QTest::newRow("letters") << "abc-def" << "";
        QTest::newRow("empty") << "" << "";
    }
    void zipKey()
    {
        QFETCH(QString, zip);
        QTEST(addresses::zipAddrKey(zip), "key");
    }

    // Record 1 gets two addresses and record 2 gets one, yet changed is 2: it counts records, not
    // filled addresses. Record 3 stays as it is, since 999-999 has no addr row and 1234 makes no
    // key.
    void addressFromZip()
    {
        WithZipFile f(kAddr);
        f.add(1, {{CompanyZip, "062236"}, {HomeZip, "06236"}});
        f.add(2, {{CompanyAddress1, " "}, {CompanyZip, "135-080"}, {HomeZip, "135080"}, {HomeAddress2, "둘째 줄"}});
        f.add(3, {{CompanyZip, "999-999"}, {HomeZip, "1234"}});
        f.add(4, {{CompanyZip, "135-080"}});   // not listed
        f.setNull(2, HomeAddress1);
        const addresses::BatchOutcome out = addresses::mnuNewJuso(f.state, {1, 2, 3});
        QVERIFY(out.ok);
        QVERIFY(!f.state.gbBusy);
        QCOMPARE(out.changed, 2);
        QCOMPARE(out.left, 2);
        QVERIFY(out.message.contains(QStringLiteral("3건")));
        QCOMPARE(f.text(1, CompanyAddress1), QStringLiteral("광주 서구 치평동"));   // the first row of the zip
        QCOMPARE(f.text(1, HomeAddress1), QStringLiteral("서울 강남구 역삼동"));    // five digits: their own key
        QCOMPARE(f.text(2, CompanyAddress1), QStringLiteral(" "));                 // a blank is kept
        QCOMPARE(f.text(2, HomeAddress1), QStringLiteral("서울 강남구 역삼1동"));  // Null counts as empty
        QCOMPARE(f.text(2, HomeAddress2), QStringLiteral("둘째 줄"));
        QCOMPARE(f.text(3, CompanyAddress1), QString());
        QCOMPARE(f.text(4, CompanyAddress1), QString());
    }

    void emptyAddrTableChangesNothing()
    {
        WithZipFile f({});
        f.add(1, {{CompanyZip, "135-080"}});
        const addresses::BatchOutcome out = addresses::mnuNewJuso(f.state, {1});
        QVERIFY(out.refused);
        QCOMPARE(out.message,
                 QStringLiteral("우편번호 파일에 주소 자료가 없습니다. [우편번호 검색/수정]에서 주소를 추가해 주세요."));
        QVERIFY(!f.state.gbBusy);
    }

    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("address fill") << 0;
        QTest::newRow("trim") << 1;
        QTest::newRow("print flag") << 2;
    }
    void failedWriteChangesNothing()
    {
        QFETCH(int, tool);
        WithZipFile f(kAddr);
        // Both records give each of the three tools something to change: blanks around the name, a
        // zip code with an addr row but no address yet, and a flag of "0". Otherwise a tool would
        // have no write that could fail.
        f.add(1, {{Name, " 하나 "}, {CompanyZip, "135-080"}, {kPrintFlag, "0"}});
        f.add(2, {{Name, " 둘 "}, {CompanyZip, "135-080"}, {kPrintFlag, "0"}});
        // The refused record is second in the list, so a tool that kept the writes made before a
        // failure would leave record 1 changed. Its old values are checked below for that reason.
        f.refuseWritesTo(2);
        addresses::BatchOutcome out;
        if (tool == 0)
            out = addresses::mnuNewJuso(f.state, {1, 2});
        else if (tool == 1)
            out = addresses::mnuSpace(f.state, {1, 2});
        else
            out = addresses::setPrintFlag(f.state, {1, 2}, true, false);
        QVERIFY(!out.ok);
        QVERIFY(!f.state.gbBusy);
        QVERIFY(out.message.contains(QStringLiteral("아무것도 바뀌지 않았습니다")));
        QCOMPARE(f.text(1, CompanyAddress1), QString());
        QCOMPARE(f.text(1, Name), QStringLiteral(" 하나 "));
        QCOMPARE(f.text(1, kPrintFlag), QStringLiteral("0"));
    }

    void trimBlanks()
    {
        batchfixture::MemberFile f;
        f.add(1, {{Name, " 홍길동 "}, {Title, "   "}, {ClassYear, "\t12 "}, {HanjaName, " 洪 "}});
        f.add(2, {{Name, "김철수"}});   // clean: not written (a write would fail)
        f.add(3, {{Name, " 밖 "}});     // not listed
        f.setNull(1, Email);
        f.refuseWritesTo(2);
        const addresses::BatchOutcome out = addresses::mnuSpace(f.state, {1, 2});
        QVERIFY(out.ok);
        QCOMPARE(out.changed, 1);
        QCOMPARE(f.text(1, Name), QStringLiteral("홍길동"));
        QCOMPARE(f.text(1, Title), QString());
        // The comparison above cannot tell Null from empty, as QString treats them as equal. This
        // check is what proves that a field of blanks becomes empty text and not Null.
        QVERIFY(!f.value(1, Title).isNull());
        QCOMPARE(f.text(1, ClassYear), QStringLiteral("\t12"));   // a tab is no blank
        QCOMPARE(f.text(1, HanjaName), QStringLiteral(" 洪 "));   // position 20 is not trimmed
        QVERIFY(f.value(1, Email).isNull());
        QCOMPARE(f.text(3, Name), QStringLiteral(" 밖 "));
    }

    void printFlags()
    {
        batchfixture::MemberFile f;
        for (qint64 k = 1; k <= 5; ++k)
            f.add(k, {{kPrintFlag, k == 2 ? "1" : "0"}});
        f.setNull(3, kPrintFlag);
        // Record 2 already holds "1" and is not counted; record 1 with "0" and record 3 with Null
        // are, which makes 2.
        addresses::BatchOutcome out = addresses::setPrintFlag(f.state, {3, 2, 1}, true, false);
        QVERIFY(out.ok);
        QCOMPARE(out.changed, 2);
        for (qint64 k = 1; k <= 5; ++k)
            QCOMPARE(f.text(k, kPrintFlag), QString(k <= 3 ? "1" : "0"));

        // The last argument reports an entry in progress. The call is refused and clears nothing,
        // so record 1 still holds "1".
        out = addresses::setPrintFlag(f.state, {1, 2, 3, 4, 5}, false, true);
        QVERIFY(out.refused);
        QCOMPARE(out.message, QStringLiteral("현재 입력작업 중입니다. <취소> 후 작업해 주세요"));
        QCOMPARE(f.text(1, kPrintFlag), QStringLiteral("1"));

        // Records 4 and 5 were outside the first list and still hold "0", so clearing all five
        // changes 3.
        out = addresses::setPrintFlag(f.state, {1, 2, 3, 4, 5}, false, false);
        QCOMPARE(out.changed, 3);
        for (qint64 k = 1; k <= 5; ++k)
            QCOMPARE(f.text(k, kPrintFlag), QStringLiteral("0"));
        QVERIFY(!f.state.gbBusy);
    }
};

QTEST_GUILESS_MAIN(TestRecordTools)
#include "tst_record_tools.moc"
