// Delivery codes before printing: the chooser's box, the fill of the print table and the member file against the
// stand-in's one-code look-up, the summary line, and the print command's preparation.
#include "addresses/delivery_code_fill.h"
#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "data/print_table.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QtTest>

using addresses::JBApi;
using addresses::JBCodeFillResult;

namespace {

const QString kLookUpPath = QStringLiteral("/api/admin/address/jbcode");
const QString kTableText = QStringLiteral("101|10(서울) 101(강남) 01 02");

// A program with a member file, a zip-code file whose table knows 12345, and a stand-in that knows the codes
// added to it.
struct Printing {
    TempProgram p;
    standin::Service s;
    DialogAnswers answers;
    QList<qint64> keys;

    Printing()
    {
        fixture::startWithMemberFile(p.state);
        p.state.gdbZip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                              {addresses::addrTable(), addresses::jbCodeTable()});
        p.state.gdbZip->insertRow(addresses::kJBCodeTable, {"12345", "10", "서울", "101", "강남", "01", "02"});
        s.startFor(p.state);
    }
    void knows(const QString &zip, const QString &collecting, const QString &delivering)
    {
        s.data().deliveryCodes.append({zip, "20", collecting, "301", delivering, "05", "06"});
    }
    qint64 member(const fixture::Fields &fields)
    {
        keys << fixture::addMember(*p.state.gdbMember, fields);
        return keys.back();
    }
    // The selection copied into the print table.
    bool select() { return data::BuildPrintSelection(p.state, {QString(), keys, true}).ok; }

    QString printCode(qint64 codeman)
    {
        return p.state.gdbTemp->scalar(QStringLiteral("select 참고12 from tmp_tb_tester where codeman = ?"), {codeman})
            .toString();
    }
    QString memberCode(qint64 codeman)
    {
        return p.state.gdbMember->scalar(QStringLiteral("select 참고12 from 회원명부 where codeman = ?"), {codeman})
            .toString();
    }
    QStringList logLines()
    {
        const QString log = codec::fromAnsi(
            p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString("yyyyMMdd") + ".log"));
        return log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).filter(QStringLiteral("psJBCodeFill"));
    }
};

fixture::Fields company(const QString &zip, const QString &cached = {})
{
    return {{"배달장소", "0"}, {"우편번호1", zip}, {"주소11", "서울 강남구"}, {"주소12", "1층"}, {"참고12", cached}};
}
fixture::Fields home(const QString &zip)
{
    return {{"배달장소", "1"}, {"우편번호2", zip}, {"주소21", "서울 서초구"}, {"주소22", "2층"}};
}

} // namespace

class TestDeliveryCodeFill : public QObject {
    Q_OBJECT
private slots:
    void boxFile()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("옵션/집배코드.brv");
        QVERIFY(!addresses::readJBCodeBox(p.home()));
        QCOMPARE(p.readFile(QStringLiteral("옵션/집배코드.brv")), QByteArray("0\r\n"));
        QVERIFY(addresses::writeJBCodeBox(p.home(), true).isEmpty());
        QCOMPARE(p.readFile(QStringLiteral("옵션/집배코드.brv")), QByteArray("1\r\n"));
        QVERIFY(addresses::readJBCodeBox(p.home()));
        QVERIFY(addresses::writeJBCodeBox(p.home(), false).isEmpty());
        QVERIFY(!addresses::readJBCodeBox(p.home()));
        p.writeFile(QStringLiteral("옵션/집배코드.brv"), "아무거나\r\n");
        QVERIFY(!addresses::readJBCodeBox(p.home()));
        QVERIFY(QFile::exists(path));
    }

    void boxVisible_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("visible");
        for (int k = 0; k <= 21; ++k)
            QTest::addRow("kind %d", k) << k << ((k >= 7 && k <= 15) || k == 18 || k == 19);
    }
    void boxVisible()
    {
        QFETCH(int, kind);
        QFETCH(bool, visible);
        QCOMPARE(addresses::jbCodeBoxVisible(kind), visible);
    }

    // One run over every kind of row: the table's code, one request per zip the table lacks (hyphen dropped, home
    // address), an old six-digit zip, a cached code put into JBApi without a request, a print row without a member,
    // a member filled meanwhile, a text longer than the print table's field, an apostrophe kept.
    void fill()
    {
        Printing t;
        t.knows("06236", "서울's", "서초");
        t.knows("55555", "아주아주긴우편집중국이름입니다정말로아주길어요", "아주아주긴배달국이름입니다정말로아주길어요");
        const qint64 fromTable = t.member(company("12345"));
        const qint64 home1 = t.member(home("06-236"));
        const qint64 home2 = t.member(home("06236"));
        const qint64 company3 = t.member(company(" 06236 "));
        const qint64 sixDigits = t.member(company("135-080"));
        const qint64 cached = t.member(company("48000", "201|캐시된 코드"));
        const qint64 noMember = t.member(company("12345"));
        const qint64 meanwhile = t.member(company("55555"));
        QVERIFY(t.select());
        t.p.state.gdbTemp->execute(QStringLiteral("update tmp_tb_tester set codeman = 0 where codeman = ?"), {noMember});
        t.p.state.gdbMember->execute(QStringLiteral("update 회원명부 set 참고12 = '그대로' where codeman = ?"), {meanwhile});
        t.p.state.gdbMember->execute(QStringLiteral("update 회원명부 set 참고12 = '' where codeman = ?"), {noMember});

        QStringList busy;
        int events = 0;
        JBApi api{{"Zold", "지난 번"}};
        const JBCodeFillResult r = addresses::psJBCodeFill(
            t.p.state, api, {[&](const QString &b) { busy << b; }, [&] { ++events; }});
        QVERIFY(r.failure.isEmpty());
        QVERIFY(!r.refused);
        QCOMPARE(r.target, 7);
        QCOMPARE(r.filled, 6);
        QCOMPARE(r.service, 4);
        QCOMPARE(r.requests, 2);
        QVERIFY(!r.serviceDown);
        QCOMPARE(t.s.count(kLookUpPath), 2);
        QCOMPARE(busy, (QStringList{QStringLiteral("집배코드 찾는중... (7건)"), QString()}));
        QVERIFY(events > 0);
        QVERIFY(!t.p.state.gbBusy);

        const QString code06236 = QStringLiteral("301|20(서울's) 301(서초) 05 06");
        QCOMPARE(api, (JBApi{{"Z06236", code06236},
                             {"Z55555", addresses::jbCodeTextOfReply(QString::fromUtf8(t.s.data().deliveryCodeOf("55555")))},
                             {"Z48000", "201|캐시된 코드"}}));
        QCOMPARE(t.printCode(fromTable), kTableText);
        QCOMPARE(t.memberCode(fromTable), kTableText);
        for (qint64 k : {home1, home2, company3}) {
            QCOMPARE(t.printCode(k), code06236);
            QCOMPARE(t.memberCode(k), code06236);
        }
        QCOMPARE(t.printCode(sixDigits), QString());
        QCOMPARE(t.memberCode(sixDigits), QString());
        QCOMPARE(t.memberCode(cached), QStringLiteral("201|캐시된 코드"));
        QCOMPARE(t.printCode(0), kTableText);
        QCOMPARE(t.memberCode(noMember), QString());
        const QString longCode = api.value("Z55555");
        QVERIFY(longCode.size() > 55);
        QCOMPARE(t.memberCode(meanwhile), QStringLiteral("그대로"));
        QCOMPARE(t.printCode(meanwhile), longCode.left(55));

        // The route code printed: the table's first, then JBApi's, nothing for a zip neither knows.
        QCOMPARE(addresses::routeCodeToPrint(t.p.state.gdbZip.get(), api, "123-45"), QStringLiteral("10(서울) 101(강남) 01 02"));
        QCOMPARE(addresses::routeCodeToPrint(t.p.state.gdbZip.get(), api, "48000"), QStringLiteral("캐시된 코드"));
        QCOMPARE(addresses::routeCodeToPrint(nullptr, api, "06-236"), QStringLiteral("20(서울's) 301(서초) 05 06"));
        QCOMPARE(addresses::routeCodeToPrint(t.p.state.gdbZip.get(), api, "99999"), QString());

        QCOMPARE(t.logLines().size(), 1);
        const QStringList fields = t.logLines().at(0).split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 4);
        QVERIFY(QDateTime::fromString(fields[0], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
        QCOMPARE(fields.mid(1), (QStringList{"PrintBrv", "psJBCodeFill", "집배코드 채움 대상 7건, 넣음 6건 (API 4건)"}));

        // The next print of the same rows: only the six-digit row is left, nothing is asked, the cached codes of
        // the zips the table lacks are in JBApi.
        const JBCodeFillResult again = addresses::psJBCodeFill(t.p.state, api);
        QCOMPARE(again.target, 1);
        QCOMPARE(again.filled, 0);
        QCOMPARE(t.s.count(kLookUpPath), 2);
        QCOMPARE(api.value("Z06236"), code06236);
        QVERIFY(!api.contains("Z12345"));
        QCOMPARE(t.logLines().size(), 2);
        QVERIFY(t.logLines().at(1).endsWith(QStringLiteral("집배코드 채움 대상 1건, 넣음 0건 (API 0건)")));
    }

    // Every row already has its code: no busy text, no log line, no request.
    void nothingToFill()
    {
        Printing t;
        t.member(company("48000", "201|캐시"));
        QVERIFY(t.select());
        QStringList busy;
        JBApi api;
        const JBCodeFillResult r = addresses::psJBCodeFill(t.p.state, api, {[&](const QString &b) { busy << b; }, {}});
        QCOMPARE(r.target, 0);
        QVERIFY(busy.isEmpty());
        QVERIFY(t.logLines().isEmpty());
        QCOMPARE(t.s.count(kLookUpPath), 0);
        QCOMPARE(api, (JBApi{{"Z48000", "201|캐시"}}));
    }

    // Once the service does not answer, the run asks it no more.
    void serviceDownStopsRequests_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("received");
        QTest::newRow("status 500") << 500 << false << 1;
        QTest::newRow("dropped") << 200 << true << 1;
        QTest::newRow("not listening") << 0 << false << 0;
    }
    void serviceDownStopsRequests()
    {
        QFETCH(int, status);
        QFETCH(bool, drop);
        QFETCH(int, received);
        Printing t;
        for (const char *zip : {"11111", "22222", "33333", "11111"})
            t.member(company(zip));
        t.member(company("12345"));
        QVERIFY(t.select());
        if (status > 0)
            t.s.setFault(kLookUpPath, {0, status, "101010203\t서울\t강남", drop, false});
        else
            t.s.close();
        JBApi api;
        const JBCodeFillResult r = addresses::psJBCodeFill(t.p.state, api);
        QVERIFY(r.serviceDown);
        QCOMPARE(r.requests, 1);
        QCOMPARE(t.s.count(kLookUpPath), received);
        QCOMPARE(r.filled, 1);   // the table's zip
        QCOMPARE(r.service, 0);
        QCOMPARE(api, (JBApi{{"Z11111", ""}, {"Z22222", ""}, {"Z33333", ""}}));
    }

    // A zip the service has answered without a code is not asked for again while the program runs: every later
    // 계속 over the same rows sends nothing for it, a zip that got its code is cached in the member, and a zip
    // that appears for the first time is still asked for.
    void zipWithoutCodeIsAskedOnce()
    {
        Printing t;
        t.knows("06236", "서울", "서초");
        t.knows("04500", "서울", "중구");
        const qint64 none = t.member(company("77777"));
        t.member(company("66666"));
        t.member(company("77777"));
        const qint64 coded = t.member(company("06236"));
        QVERIFY(t.select());
        JBApi api;
        JBCodeFillResult r = addresses::psJBCodeFill(t.p.state, api);
        QCOMPARE(r.requests, 3);
        QCOMPARE(r.service, 1);
        QCOMPARE(t.s.count(kLookUpPath), 3);
        for (int again = 0; again < 3; ++again) {
            QVERIFY(t.select());   // the print table made again from the members, as the next print does
            r = addresses::psJBCodeFill(t.p.state, api);
            QCOMPARE(r.target, 3);
            QCOMPARE(r.requests, 0);
            QCOMPARE(r.filled, 0);
        }
        QCOMPARE(t.s.count(kLookUpPath), 3);
        QCOMPARE(t.memberCode(none), QString());
        QCOMPARE(t.memberCode(coded), QStringLiteral("301|20(서울) 301(서초) 05 06"));
        // A new zip is asked for.
        t.member(company("04500"));
        QVERIFY(t.select());
        r = addresses::psJBCodeFill(t.p.state, api);
        QCOMPARE(r.requests, 1);
        QCOMPARE(r.service, 1);
        QCOMPARE(t.s.count(kLookUpPath), 4);
    }

    // A look-up that got no answer is not an answer without a code: the next 계속 asks again.
    void zipAskedAgainAfterNoAnswer()
    {
        Printing t;
        t.member(company("77777"));
        QVERIFY(t.select());
        t.s.setFault(kLookUpPath, {0, 500, "", false, false});
        JBApi api;
        QVERIFY(addresses::psJBCodeFill(t.p.state, api).serviceDown);
        t.s.clearFaults();
        JBCodeFillResult r = addresses::psJBCodeFill(t.p.state, api);
        QVERIFY(!r.serviceDown);
        QCOMPARE(r.requests, 1);
        QCOMPARE(t.s.count(kLookUpPath), 2);
        // Answered now, without a code: asked no more.
        r = addresses::psJBCodeFill(t.p.state, api);
        QCOMPARE(r.requests, 0);
        QCOMPARE(t.s.count(kLookUpPath), 2);
    }

    // A failed write leaves both files as they were, says so, lowers the busy flag and writes no summary.
    void failedWriteChangesNothing()
    {
        Printing t;
        t.knows("06236", "서울", "서초");
        const qint64 a = t.member(company("12345"));
        const qint64 b = t.member(company("06236"));
        QVERIFY(t.select());
        t.p.state.gdbMember->execute(QStringLiteral(
            "create trigger refuse before update of 참고12 on 회원명부 when new.codeman = %1 "
            "begin select raise(abort, '쓰기 거부'); end").arg(b));
        QStringList busy;
        JBApi api;
        const JBCodeFillResult r = addresses::psJBCodeFill(t.p.state, api, {[&](const QString &x) { busy << x; }, {}});
        QVERIFY(r.failure.contains(QStringLiteral("쓰기 거부")));
        QVERIFY(r.failure.startsWith(QStringLiteral("집배코드를 저장하지 못했습니다.")));
        QCOMPARE(r.filled, 0);
        QCOMPARE(r.service, 0);
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.last(), QString());
        QVERIFY(!t.p.state.gbBusy);
        QCOMPARE(t.printCode(a), QString());
        QCOMPARE(t.memberCode(a), QString());
        QCOMPARE(t.printCode(b), QString());
        QVERIFY(t.logLines().filter(QStringLiteral("채움 대상")).isEmpty());
        QCOMPARE(t.logLines().filter(QStringLiteral("쓰기 거부")).size(), 1);
    }

    // A fill asked for while one runs (from the events it lets through) is refused.
    void noSecondFillInsideTheFirst()
    {
        Printing t;
        t.member(company("12345"));
        QVERIFY(t.select());
        JBApi api, inner;
        JBCodeFillResult second;
        const JBCodeFillResult first = addresses::psJBCodeFill(
            t.p.state, api, {{}, [&] { second = addresses::psJBCodeFill(t.p.state, inner); }});
        QVERIFY(second.refused);
        QCOMPARE(second.filled, 0);
        QVERIFY(!first.refused);
        QCOMPARE(first.filled, 1);
        // Afterwards a fill runs again.
        QVERIFY(!addresses::psJBCodeFill(t.p.state, inner).refused);
    }

    void preparePrint_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("filled");
        QTest::newRow("box ticked") << false << true << true << "OK" << 3 << true;
        QTest::newRow("box unticked") << false << true << false << "" << 3 << false;
        QTest::newRow("box hidden") << false << false << true << "" << 3 << false;
        // The home-only member with an empty 배달장소 has an address and stays.
        QTest::newRow("without address removed") << true << true << true << "OK" << 2 << true;
    }
    void preparePrint()
    {
        QFETCH(bool, remove);
        QFETCH(bool, visible);
        QFETCH(bool, ticked);
        QFETCH(QString, tag);
        QFETCH(int, rows);
        QFETCH(bool, filled);
        Printing t;
        const qint64 a = t.member(company("12345"));
        t.member({{"배달장소", "1"}, {"주소11", "회사만 있음"}, {"주소21", "  "}});
        t.member({{"배달장소", ""}, {"주소11", QVariant()}, {"주소21", "집만 있음"}});
        QVERIFY(t.select());
        JBApi api;
        const addresses::PrintPrepared r = addresses::preparePrint(t.p.state, {remove, visible, ticked}, api);
        QCOMPARE(r.jbCodeTag, tag);
        QCOMPARE(r.rows, rows);
        QVERIFY(r.proceeds());
        QCOMPARE(t.printCode(a), filled ? kTableText : QString());
    }

    void preparePrintWithNothingLeft()
    {
        Printing t;
        t.member({{"배달장소", "0"}, {"주소11", ""}});
        QVERIFY(t.select());
        JBApi api;
        const addresses::PrintPrepared r = addresses::preparePrint(t.p.state, {true, false, false}, api);
        QCOMPARE(r.rows, 0);
        QVERIFY(!r.proceeds());
        QCOMPARE(r.message, QStringLiteral("선택된 데이타의 주소가 없습니다."));
    }
};

QTEST_GUILESS_MAIN(TestDeliveryCodeFill)
#include "tst_delivery_code_fill.moc"
