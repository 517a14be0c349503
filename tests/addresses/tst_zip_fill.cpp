// Zip codes from the address search: the reply's hits, the window's search text and list rows, the hit that
// agrees with a member's address, and the batch fill over the member file against the stand-in service (company
// then home, count only, a road two cities share, stop, a failed write, a service that stops answering).
#include "addresses/zip_fill.h"
#include "batch_fixture.h"
#include "standin_addresses.h"
#include "common/online_service.h"
#include "support/standin_service.h"

#include <QtTest>

using namespace data::member;
using addresses::AddressHit;

namespace {

using zipfixture::address;

using zipfixture::kSearchPath;

// A member file and the stand-in with a few addresses of its own: 시험로 10 in 서울 강남구, 판교시험로 20 in
// 성남시 분당구, 공유로 7 in both 울산 남구 and 춘천시 (울산 answered first), 같은로 5 twice with one zip.
struct Fill : batchfixture::MemberFile {
    // The service belongs to the derived struct, so it is built after the state it serves and
    // destroyed before it.
    standin::Service service;
    Fill()
    {
        service.startFor(state);
        QList<standin::Address> &book = service.data().addresses;
        // Each prepend goes in front of the earlier ones, so the book ends up in the reverse of
        // these lines: 06100, 13500, 44700, 24300, then 03100 twice. Swapping the two 공유로 lines
        // would put 춘천 ahead of 울산 and weaken the tests that need the second hit chosen.
        book.prepend(address("03100", "서울특별시", "종로구", "같은로", 5));
        book.prepend(address("03100", "서울특별시", "종로구", "같은로", 5));
        book.prepend(address("24300", "강원특별자치도", "춘천시", "공유로", 7));
        book.prepend(address("44700", "울산광역시", "남구", "공유로", 7));
        book.prepend(address("13500", "경기도", "성남시 분당구", "판교시험로", 20));
        book.prepend(address("06100", "서울특별시", "강남구", "시험로", 10));
    }
    // 1001 both addresses; 1002 a company address that names no area and a home address in 춘천; 1003 a company
    // zip already there and a Null home zip; 1004 only second lines (not in the run); 1005 a road with one zip.
    void addMembers()
    {
        add(1001, {{CompanyAddress1, "서울 강남구 시험로 10"}, {HomeAddress1, "경기도 성남시 분당구 판교시험로 20"}});
        // The home road stands only in the second line and the city only in the first, so the zip
        // 24300 can be found only if both lines are read together. The company text gives the same
        // road but no city, which leaves 44700 and 24300 undecided.
        add(1002, {{CompanyAddress1, "본사 3층 공유로 7"}, {HomeAddress1, "강원 춘천시"}, {HomeAddress2, "공유로 7"}});
        add(1003, {{CompanyAddress1, "서울 강남구 시험로 10"}, {CompanyZip, "123-456"},
                   {HomeAddress1, "서울특별시 강남구 시험로 10"}});
        // A Null zip has to count as missing just like an empty one. failedWriteChangesNothing
        // also relies on it to see that the Null itself comes back.
        setNull(1003, HomeZip);
        add(1004, {{CompanyAddress2, "서울 강남구 시험로 10"}, {HomeAddress2, "서울 강남구 시험로 10"}});
        add(1005, {{CompanyAddress1, "본사 2층 같은로 5"}});
    }
    QStringList queries() const { return zipfixture::searchQueries(service); }
    // One entry per member in key order, company zip before the bar and home zip after it. A Null
    // zip prints as nothing here, the same as an empty one, so a test that cares about the
    // difference must read the field's value itself.
    QStringList zips()
    {
        QStringList z;
        for (const qint64 key : {1001, 1002, 1003, 1004, 1005})
            z << text(key, CompanyZip) + QLatin1Char('|') + text(key, HomeZip);
        return z;
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per row of
// that table. Most fill tests build their own Fill, so no zip, query or busy flag carries over
// from one to the next.
class TestZipFill : public QObject {
    Q_OBJECT
private slots:
    void hitsOfAReply()
    {
        // The sample mixes both line endings, blank lines, padding around a zip, and a line whose
        // zip field is empty. Only lines with something left in the zip field after trimming
        // become hits, which gives three.
        const QList<AddressHit> hits =
            addresses::addressHits(QStringLiteral("06236\t서울 강남구 테헤란로 152\t(역삼동)\r\n\n 13500 \t판교\t\r\n"
                                                  "\t빈 우편번호\t\nno-tab\n\n\n"));
        QCOMPARE(hits.size(), 3);
        QCOMPARE(hits[0].zip, QStringLiteral("06236"));
        QCOMPARE(hits[0].part1, QStringLiteral("서울 강남구 테헤란로 152"));
        QCOMPARE(hits[0].part2, QStringLiteral("(역삼동)"));
        QCOMPARE(hits[1].zip, QStringLiteral("13500"));
        QCOMPARE(hits[2].zip, QStringLiteral("no-tab"));   // a line without tabs is all zip field
        // Lines holding nothing but blanks or a carriage return yield no hit, so a reply of this
        // kind reads as nothing found.
        QVERIFY(addresses::addressHits(QStringLiteral(" \n \r\n")).isEmpty());
        QVERIFY(addresses::addressHits(QString()).isEmpty());
    }

    void windowSearchText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // A name ending in 길 is sent without inner blanks, while a road followed by a building
        // number keeps the blank that separates the two.
        QTest::newRow("street loses its blanks") << " 언주로 30길 " << "언주로30길";
        QTest::newRow("road kept as typed") << "언주로 30" << "언주로 30";
        // The length is judged after trimming: one character is left, which is too short to search
        // for, so the text to send is empty. Two characters are enough, as the next row shows.
        QTest::newRow("one character") << " 길 " << "";
        QTest::newRow("two characters") << "중로" << "중로";
        QTest::newRow("empty") << "" << "";
    }
    void windowSearchText()
    {
        QFETCH(QString, typed);
        QTEST(addresses::zipWindowSearchText(typed), "sent");
    }

    void listRows()
    {
        QCOMPARE(addresses::hitListHeader(3), QStringLiteral("우편번호      주    소       총3건 -선택하세요-"));
        QCOMPARE(addresses::hitListRow({"06236", "서울 강남구 테헤란로 152", "(역삼동)"}),
                 QStringLiteral(" 06236 서울 강남구 테헤란로 152 (역삼동)"));
        // With an empty second part the row ends right after the first part; a separator added
        // regardless would leave a trailing blank and fail the comparison.
        QCOMPARE(addresses::hitListRow({"06236", "서울 강남구 역삼동 737", ""}),
                 QStringLiteral(" 06236 서울 강남구 역삼동 737"));
    }

    void areaOfAnAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QStringList>("districts");
        // The province comes back in its short form, so 서울특별시 and 서울 compare equal. Districts keep
        // the spelling of the address and their order, the larger one first.
        QTest::newRow("long province") << "서울특별시 강남구 테헤란로 152" << "서울" << QStringList{"강남구"};
        QTest::newRow("short province") << "경기 성남시 분당구 판교역로 235" << "경기" << QStringList{"성남시", "분당구"};
        QTest::newRow("city without province") << "성남시 분당구 판교역로 235" << "" << QStringList{"성남시", "분당구"};
        QTest::newRow("sejong") << "세종특별자치시 한누리대로 2130" << "세종" << QStringList{};
        QTest::newRow("names none") << "본사 3층 공유로 7" << "" << QStringList{};
        // Reading ends at the road name: 강남구 behind 테헤란로 152 is not taken as a district, since
        // words after the road may be a building or a note.
        QTest::newRow("stops at the road") << "서울 테헤란로 152 강남구" << "서울" << QStringList{};
        QTest::newRow("blank runs") << "  서울   중구  세종대로 110" << "서울" << QStringList{"중구"};
    }
    void areaOfAnAddress()
    {
        QFETCH(QString, text);
        const addresses::AddressArea a = addresses::addressArea(text);
        QTEST(a.province, "province");
        QTEST(a.districts, "districts");
    }

    void hitThatAgrees_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("hit");
        // Two cities with the same road and number, 울산 first; a third line with another zip of 울산.
        QTest::newRow("province and district of the second") << "강원 춘천시 공유로 7" << 1;
        // Hits 0 and 2 both lie in 울산 남구 and carry different zips, 44700 and 44701. When the
        // address does name an area, the first hit that agrees is taken.
        QTest::newRow("long province") << "울산광역시 남구 공유로 7" << 0;
        QTest::newRow("district alone") << "춘천시 공유로 7" << 1;
        // 강원도 has to match 강원특별자치도, the other name of the same province, although neither text is
        // a prefix of the other.
        QTest::newRow("province alone") << "강원도 공유로 7" << 1;
        QTest::newRow("no hit of that city") << "부산 중구 공유로 7" << -1;
        // Two hits share the province, but both are in 남구. One agreeing part is not enough when
        // the address names a district too.
        QTest::newRow("province agrees, district not") << "울산 중구 공유로 7" << -1;
        QTest::newRow("names none, zips differ") << "본사 3층 공유로 7" << -1;
        // 광주시 is a city of 경기도 here, not the metropolitan city 광주. Read as a province it would
        // agree with none of the hits; as a district it agrees with hit 3.
        QTest::newRow("gyeonggi city named like gwangju") << "광주시 오포읍 공유로 7" << 3;
    }
    void hitThatAgrees()
    {
        QFETCH(QString, address);
        const QList<AddressHit> hits = {{"44700", "울산광역시 남구 공유로 7", "(신정동)"},
                                        {"24300", "강원특별자치도 춘천시 공유로 7", "(옥천동)"},
                                        {"44701", "울산광역시 남구 공유로 7-1", ""},
                                        {"12700", "경기도 광주시 공유로 7", ""}};
        QTEST(addresses::agreeingHit(address, hits), "hit");
    }

    void hitWhenTheAddressNamesNoArea()
    {
        const QList<AddressHit> same = {{"03100", "서울특별시 종로구 같은로 5", ""}, {"03100", "서울특별시 종로구 같은로 5", "(별관)"}};
        // With no area to compare, a hit is accepted only when all hits carry one zip, since the
        // choice between them then makes no difference. Two lines with 03100 give index 0, whereas
        // differing zips give -1 in the table above.
        QCOMPARE(addresses::agreeingHit(QStringLiteral("본사 같은로 5"), same), 0);
        QCOMPARE(addresses::agreeingHit(QStringLiteral("본사 같은로 5"), same.mid(0, 1)), 0);
        QCOMPARE(addresses::agreeingHit(QStringLiteral("본사 같은로 5"), {}), -1);
    }

    void progressText()
    {
        addresses::ZipFillProgress p;
        // position counts from zero and the text from one, so 344 prints as 345.
        p.position = 344;
        p.total = 2000;
        p.filled = 12;
        QCOMPARE(addresses::zipFillProgressText(p, false), QStringLiteral("성공12  345/2000"));
        // In a count-only run the home count has its own place between the two blank pairs. At
        // zero that place stays empty, which leaves four blanks in a row.
        QCOMPARE(addresses::zipFillProgressText(p, true), QStringLiteral("성공12    345/2000"));
        p.homeCount = 3;
        QCOMPARE(addresses::zipFillProgressText(p, true), QStringLiteral("성공12  3  345/2000"));
    }

    void fillsCompanyThenHome()
    {
        Fill f;
        f.addMembers();
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(f.state, false);
        QVERIFY(o.ok);
        // 1004 has only second lines and is left out of the total, which leaves 1001, 1002, 1003
        // and 1005.
        QCOMPARE(o.total, 4);
        // Filled counts zips, not members: two for 1001, the home zip of 1002 and of 1003, and the
        // company zip of 1005. The company address of 1002 is the one left empty.
        QCOMPARE(o.filled, 5);
        QCOMPARE(o.leftEmpty, 1);
        // Only the road and number are sent; the area is used afterwards to choose among the hits.
        // 공유로 7 appears twice because 1002 is searched once for each address, and 1003 has no
        // company search because that zip is already there.
        QCOMPARE(f.queries(), (QStringList{"시험로 10", "판교시험로 20", "공유로 7", "공유로 7", "시험로 10", "같은로 5"}));
        QCOMPARE(f.zips(), (QStringList{"06100|13500", "|24300", "123-456|06100", "|", "03100|"}));
        QCOMPARE(o.message, QStringLiteral("전체 자료 4건중 우편번호가 없는 5건을 변환 하였습니다.\n"
                                           "검색했으나 주소와 맞는 우편번호가 없어 비워 둔 주소: 1건"));
        QVERIFY(!f.state.gbBusy);

        // A second run searches only what is still empty.
        const addresses::ZipFillOutcome again = addresses::fillMissingZips(f.state, false);
        QCOMPARE(again.filled, 0);
        QCOMPARE(again.leftEmpty, 1);
        // Six queries from the first run and one from the second, for the company address of 1002,
        // which is still without a zip.
        QCOMPARE(f.queries().size(), 7);
        QVERIFY(again.message.startsWith(QStringLiteral("전체 자료 4건중 우편번호가 없는 0건을 변환 하였습니다.")));
    }

    void countOnlySearchesAndWritesNothing()
    {
        Fill f;
        f.addMembers();
        QList<addresses::ZipFillProgress> seen;
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(f.state, true, [&](const addresses::ZipFillProgress &p) {
            seen << p;
            return true;
        });
        // In a count-only run filled holds the company addresses that would be searched, those of
        // 1001, 1002 and 1005. The home ones, of 1001, 1002 and 1003, are counted apart in
        // homeCount.
        QCOMPARE(o.filled, 3);      // company addresses to search
        QCOMPARE(o.homeCount, 3);   // home addresses to search
        QVERIFY(f.queries().isEmpty());
        QCOMPARE(f.zips(), (QStringList{"|", "|", "123-456|", "|", "|"}));
        QCOMPARE(o.message, QStringLiteral("전체 자료 4건중 우편번호가 없는 3건을 변환 하였습니다.\n"
                                           "갯수만 세었습니다(검색하지 않음): 회사 주소 3건, 자택 주소 3건"));
        QCOMPARE(seen.size(), 8);   // both groups of each of the four members
        QCOMPARE(seen.last().position, 3);
        QCOMPARE(seen.last().homeCount, 3);
        // Reports come member by member, company before home, so index 4 is the company side of
        // the third member.
        QCOMPARE(seen[4].group, 3);   // 1003's company zip is there: looked at, not worked
        QVERIFY(!seen[4].worked);
        QCOMPARE(seen[4].split.joined, QStringLiteral("서울 강남구 시험로 10"));
    }

    void stopKeepsWhatWasFound()
    {
        Fill f;
        f.addMembers();
        // Returning false from the callback asks the run to stop. The first report comes after the
        // company address of 1001 has been searched, so that zip is found and its home address is
        // never sent.
        const addresses::ZipFillOutcome o =
            addresses::fillMissingZips(f.state, false, [](const addresses::ZipFillProgress &) { return false; });
        QVERIFY(o.ok);
        QVERIFY(o.stopped);
        // A member counts as reached even when only its company address was done.
        QCOMPARE(o.reached, 1);
        QCOMPARE(f.queries(), QStringList{"시험로 10"});
        QCOMPARE(f.zips(), (QStringList{"06100|", "|", "123-456|", "|", "|"}));
        QVERIFY(o.message.startsWith(QStringLiteral("작업을 멈추었습니다. 전체 4명 중 1명까지 했습니다.\n"
                                                    "전체 자료 4건중 우편번호가 없는 1건을 변환 하였습니다.")));
        QVERIFY(!f.state.gbBusy);
    }

    void failedWriteChangesNothing()
    {
        Fill f;
        f.addMembers();
        // The refused member comes third, after zips for 1001 and 1002 were found. They must not
        // stay in the file when a later write fails, so the writes have to succeed or fail
        // together.
        f.refuseWritesTo(1003);
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(f.state, false);
        QVERIFY(!o.ok);
        QVERIFY(o.message.startsWith(QStringLiteral("우편번호를 저장하지 못했습니다. 아무것도 바뀌지 않았습니다.\n")));
        QCOMPARE(f.zips(), (QStringList{"|", "|", "123-456|", "|", "|"}));
        QVERIFY(!f.value(1003, HomeZip).isValid());   // still Null
        QVERIFY(!f.state.gbBusy);
    }

    void serviceThatStopsAnswering()
    {
        Fill f;
        f.addMembers();
        // The body would parse as a hit line, so the run has to recognise the failure itself and
        // cannot lean on an empty reply.
        f.service.setFault(kSearchPath, {0, 500, "06100\tx\ty\n", false, false});
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(f.state, false);
        // An outage is reported through serviceDown while ok stays true, because ok turns false
        // for a failed write or a run that could not start.
        QVERIFY(o.ok);
        QVERIFY(o.serviceDown);
        QCOMPARE(f.queries().size(), 1);   // no time-out for every further address
        QCOMPARE(f.zips(), (QStringList{"|", "|", "123-456|", "|", "|"}));
        QVERIFY(o.message.startsWith(AddressSearchFailedText() + QStringLiteral("\n전체 4명 중 1명까지 했습니다.\n")));
        QVERIFY(!f.state.gbBusy);
    }

    void nothingFoundPrintsZero()
    {
        Fill f;
        // The address is searched and yields no zip, so the zero in the message comes from a run
        // that did its work, unlike the empty message when no member qualifies.
        f.add(1, {{CompanyAddress1, "본사 1층 없는로 99"}});
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(f.state, false);
        QCOMPARE(o.message, QStringLiteral("전체 자료 1건중 우편번호가 없는 0건을 변환 하였습니다.\n"
                                           "검색했으나 주소와 맞는 우편번호가 없어 비워 둔 주소: 1건"));
    }

    void noMemberWithAnAddress()
    {
        Fill f;
        f.add(1, {{CompanyAddress2, "서울 강남구 시험로 10"}});
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(f.state, false);
        QVERIFY(o.ok);
        QCOMPARE(o.total, 0);
        QVERIFY(o.message.isEmpty());
        QVERIFY(f.queries().isEmpty());
    }

    void noSecondRunInsideTheFirst()
    {
        Fill f;
        f.addMembers();
        addresses::ZipFillOutcome inner;
        const addresses::ZipFillOutcome outer = addresses::fillMissingZips(f.state, true, [&](const addresses::ZipFillProgress &) {
            // The callback runs while the outer run is still going, which is how a second start
            // would arrive. The inner call must come back refused without disturbing the outer
            // one, which then stops normally because the callback returns false.
            inner = addresses::fillMissingZips(f.state, true);
            return false;
        });
        QVERIFY(inner.refused);
        QCOMPARE(inner.message, QStringLiteral("다른 작업이 진행 중입니다. 끝난 뒤에 다시 해 주세요."));
        QVERIFY(outer.stopped);
        QVERIFY(!f.state.gbBusy);
    }

    void withoutMemberFile()
    {
        TempProgram p;
        const addresses::ZipFillOutcome o = addresses::fillMissingZips(p.state, false);
        QVERIFY(!o.ok);
        // An early return for the missing file must not leave the busy flag set, or later work
        // would be refused.
        QVERIFY(!p.state.gbBusy);
    }
};

QTEST_GUILESS_MAIN(TestZipFill)
#include "tst_zip_fill.moc"
