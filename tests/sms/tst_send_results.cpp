// The send results: the request's query, the reply read into rows (fields missing, CRs ignored, reservations by
// request time), the stand-in's list, the cancel key lists and prices and their requests, and the export sheet
// read back.
#include "sms/results_model.h"
#include "sms/send_results.h"
#include "sms/sms_session.h"
#include "platform/spreadsheet_reader.h"
#include "results_fixture.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace sms;
using resultsfixture::Sent;

namespace {

const QString kNow = QStringLiteral("2026-03-05 10:00:00");

// Splits the line itself instead of using parseResults, so a row can stop at the last field a test
// needs. Counted from 1, the fifth field is the message type, the sixth the picture's file name,
// the eighth the result code and the tenth the provider.
ResultRow rowOf(const QString &line, int number = 1)
{
    ResultRow r;
    r.fields = line.split(QLatin1Char('\t'));
    r.number = number;
    return r;
}

// The pointers lead into the vector passed in. It must outlive them and must not be changed while
// they are in use.
QVector<const ResultRow *> pointers(const QVector<ResultRow> &rows)
{
    QVector<const ResultRow *> out;
    for (const ResultRow &r : rows)
        out << &r;
    return out;
}

// The three prices differ, so the price of a batch shows which one was picked. The balance is not
// set here; tests that check it set it first.
SmsSession session()
{
    SmsSession s;
    s.accountId = resultsfixture::kAccount;
    s.password = resultsfixture::kPassword;
    s.shortPrice = 19;
    s.longPrice = 49;
    s.picturePrice = 130;
    return s;
}

} // namespace

class TestSendResults : public QObject {
    Q_OBJECT
private slots:
    // The reply's fields and the list's columns stand in different orders. In the first row below
    // the time 10:00:00 is the second field but the sixth column, and the number 0101 moves from
    // the seventh field to the fifth column. The key goes from first to last, and the message type
    // and picture name have no column of their own.
    void parse_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("first");   // columns 1 to 10 of the first row
        QTest::newRow("a delivered line, CR LF CR LF after it")
            << QStringLiteral("A\t2026-03-05 10:00:00\t2026-03-05 09:59:00\t김\t\t\t0101\t4100\t안녕\r\n\r\n") << 1
            << QStringList{"1", "", "2026-03-05 09:59:00", "김", "0101", "2026-03-05 10:00:00", "성공", "", "안녕", "A"};
        QTest::newRow("6600 is delivered too")
            << QStringLiteral("K\t\t2026-03-05 09:00:00\t\t\t\t\t6600\t") << 1
            << QStringList{"1", "", "2026-03-05 09:00:00", "", "", "", "성공", "", "", "K"};
        QTest::newRow("a code of the table")
            << QStringLiteral("K\t\t\t\t\t\t\t4410\t") << 1
            << QStringList{"1", "", "", "", "", "", "실패(4410)", "잘못된 번호", "", "K"};
        // With no reason listed for it, the code shows twice: in the state and in the general
        // reason.
        QTest::newRow("a code of no table")
            << QStringLiteral("K\t\t\t\t\t\t\t8001\t") << 1
            << QStringList{"1", "", "", "", "", "", "실패(8001)", "기타오류(8001)", "", "K"};
        // Two things make a reservation: no result code yet and a request time later than the
        // current one. 10:01:00 is later than 10:00:00, so both the mark and the state say 예약.
        QTest::newRow("no code, requested a minute ahead: a reservation")
            << QStringLiteral("K\t\t2026-03-05 10:01:00\t\t\t\t\t\t") << 1
            << QStringList{"1", "예약", "2026-03-05 10:01:00", "", "", "", "예약", "", "", "K"};
        // An equal time is not later, so this one counts as being sent.
        QTest::newRow("no code, requested this very second: still sending")
            << QStringLiteral("K\t\t2026-03-05 10:00:00\t\t\t\t\t\t") << 1
            << QStringList{"1", "", "2026-03-05 10:00:00", "", "", "", "전송중", "", "", "K"};
        QTest::newRow("a finished reservation is no reservation")
            << QStringLiteral("K\t\t2026-03-06 08:00:00\t\t\t\t\t4100\t") << 1
            << QStringList{"1", "", "2026-03-06 08:00:00", "", "", "", "성공", "", "", "K"};
        // Missing fields read as empty, so a short line is still a row, and without a code or
        // request time it counts as being sent.
        QTest::newRow("a line of the key alone")
            << QStringLiteral("B") << 1 << QStringList{"1", "", "", "", "", "", "전송중", "", "", "B"};
        // CRs go from inside fields too: "41\r00" must be recognised as 4100, or the row would
        // show a failure.
        QTest::newRow("CRs anywhere are ignored")
            << QStringLiteral("A\r\t2026-03-05 10:00:00\t\r2026-03-05 09:59:00\t김\t\t\t01\r01\t41\r00\t안녕\r") << 1
            << QStringList{"1", "", "2026-03-05 09:59:00", "김", "0101", "2026-03-05 10:00:00", "성공", "", "안녕", "A"};
        QTest::newRow("fields past the ninth are not read")
            << QStringLiteral("A\t\t\t\t\t\t\t4100\t안녕\textra") << 1
            << QStringList{"1", "", "", "", "", "", "성공", "", "안녕", "A"};
        // Line ends are dropped at the end of the reply alone. The empty line in front stays as
        // row 1, which makes B row 2.
        QTest::newRow("an empty line in the middle is a row")
            << QStringLiteral("\nB\n") << 2 << QStringList{"1", "", "", "", "", "", "전송중", "", "", ""};
        QTest::newRow("an empty reply") << QString() << 0 << QStringList();
        // Without its CRs this is three LFs with nothing between them, and no row is left.
        QTest::newRow("line ends only") << QStringLiteral("\r\n\n\r\n") << 0 << QStringList();
    }
    void parse()
    {
        QFETCH(QString, reply);
        QFETCH(int, rows);
        QFETCH(QStringList, first);
        const QVector<ResultRow> parsed = parseResults(reply, kNow);
        QCOMPARE(parsed.size(), rows);
        // first() and last() below need at least one row.
        if (rows == 0)
            return;
        QStringList got;
        // Starts after the tick box's column, which carries nothing from the reply.
        for (int c = ColNumber; c < ResultColumnCount; ++c)
            got << parsed.first().text(c);
        QCOMPARE(got, first);
        // Numbering starts at 1 and counts empty lines in the middle, so the last number equals
        // the row count.
        QCOMPARE(parsed.last().number, rows);
    }

    void query_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("kubun");
        QTest::addColumn<int>("fail");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("path");
        QTest::newRow("the first load, before the filter is filled")
            << "demo-1" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 0 << -1 << "100"
            << "/api/admin/sms/results?id=demo-1&startDate=2026-03-01&endDate=2026-03-31&kubun=0&fail=-1&top=100";
        // The days are sent as chosen, not put in order; the service has to accept them either way
        // round.
        QTest::newRow("later loads; the days as chosen, the later first")
            << "demo" << QDate(2026, 3, 20) << QDate(2026, 3, 5) << 3 << 0 << "25000"
            << "/api/admin/sms/results?id=demo&startDate=2026-03-20&endDate=2026-03-05&kubun=3&fail=0&top=25000";
        // The id is percent-encoded as UTF-8, so 김 becomes three bytes. The plus must become %2B,
        // since a bare + in a query is commonly read as a blank. 전체 is sent as top=0, which stands
        // for no limit.
        QTest::newRow("every row, an id that needs encoding")
            << "김 a+b/c" << QDate(2026, 4, 1) << QDate(2026, 4, 2) << 2 << 0 << "전체"
            << "/api/admin/sms/results?id=%EA%B9%80%20a%2Bb%2Fc&startDate=2026-04-01&endDate=2026-04-02&kubun=2&fail=0"
               "&top=0";
    }
    void query()
    {
        QFETCH(QString, id);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(int, kubun);
        QFETCH(int, fail);
        QFETCH(QString, limit);
        QFETCH(QString, path);
        QCOMPARE(resultsPath({id, first, last, kubun, fail, rowLimitTop(limit)}), path);
    }

    // The stand-in's list: the account's messages of the kind within the days (either order), newest first,
    // without cancelled and deleted ones, with the result filter and the row limit; lines break and tabs in texts
    // become blanks. A service that fails is told apart from an empty list.
    void standinList()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        resultsfixture::addAccount(s);
        // The values are the key, the type (0 short, 5 long), the request time, the result's time,
        // the code, the name, the number and the text; a picture name and another account may
        // follow.
        resultsfixture::addSent(s, {11, 0, "2026-03-02 09:00:00", "2026-03-02 09:00:05", "4100", "가", "01011112222",
                                    "첫째\r\n줄\t끝"});
        resultsfixture::addSent(s, {12, 0, "2026-03-04 09:00:00", "2026-03-04 09:00:05", "4410", "나", "01033334444",
                                    "둘"});
        resultsfixture::addSent(s, {13, 0, "2026-04-01 09:00:00", "", "4100", "다", "01055556666", "다음 달"});
        resultsfixture::addSent(s, {14, 0, "2026-03-03 09:00:00", "", "", "라", "01077778888", "보내는 중"});
        resultsfixture::addSent(s, {15, 5, "2026-03-03 10:00:00", "", "4100", "마", "01099990000", "장문", "p.jpg"});
        resultsfixture::addSent(s, {16, 0, "2026-03-03 11:00:00", "", "4100", "바", "0101", "남의 것", {}, "other"});
        resultsfixture::addSent(s, {17, 0, "2026-03-03 12:00:00", "", "4100", "사", "0102", "지운 것"});
        s.data().sentMessages.last().deleted = true;
        resultsfixture::addSent(s, {18, 0, "2026-03-03 13:00:00", "", "", "아", "0103", "취소한 것"});
        s.data().sentMessages.last().cancelled = true;

        // The default days run backwards, from 31 March to 1 March, so the calls that rely on them
        // also check that the order of the days does not matter.
        const auto keys = [&](int kubun, int fail, int top, QDate first = QDate(2026, 3, 31),
                              QDate last = QDate(2026, 3, 1)) {
            const ResultsFetch f =
                fetchResults(p.state, {resultsfixture::kAccount, first, last, kubun, fail, top}, kNow);
            QStringList out;
            for (const ResultRow &r : f.rows)
                out << r.key();
            return out;
        };
        // Kind 0 holds completed short messages. 12 comes before 11 because it was requested two
        // days later. 13 lies in April, 14 has no code yet, 15 is long, 16 belongs to another
        // account, 17 is deleted and 18 cancelled. A filter of -1 leaves out neither delivered nor
        // failed ones.
        QCOMPARE(keys(0, -1, 100), QStringList({"12", "11"}));
        // The limit is applied after sorting, so a limit of 1 keeps the newest message.
        QCOMPARE(keys(0, 0, 1), QStringList({"12"}));
        // Filter 1 keeps delivered messages (11 with 4100), filter 2 failed ones (12 with 4410).
        QCOMPARE(keys(0, 1, 0), QStringList({"11"}));
        QCOMPARE(keys(0, 2, 0), QStringList({"12"}));
        // Kinds 1 and 3 hold messages still pending, short and long; 2 holds completed long ones.
        // 14 is here for its missing code, while kind 3 is empty because the one long message, 15,
        // has a code.
        QCOMPARE(keys(1, 0, 0), QStringList({"14"}));
        QCOMPARE(keys(2, 0, 0), QStringList({"15"}));
        QCOMPARE(keys(3, 0, 0), QStringList());
        QCOMPARE(keys(0, 0, 0, QDate(2026, 4, 1), QDate(2026, 4, 30)), QStringList({"13"}));

        const ResultsQuery march{resultsfixture::kAccount, {2026, 3, 1}, {2026, 3, 31}, 0, 0, 0};
        const ResultsFetch f = fetchResults(p.state, march, kNow);
        QVERIFY(f.ok);
        // last() is the oldest message, 11. In its text the CR LF becomes one blank and the tab
        // another; left in, they would split the line into extra rows and fields. The result's
        // time comes before the request time, the reverse of the order in addSent.
        QCOMPARE(f.rows.last().fields,
                 QStringList({"11", "2026-03-02 09:00:05", "2026-03-02 09:00:00", "가", "0", "", "01011112222", "4100",
                              "첫째 줄 끝", ""}));
        const ResultsFetch picture =
            fetchResults(p.state, {resultsfixture::kAccount, {2026, 3, 1}, {2026, 3, 31}, 2, 0, 0}, kNow);
        QVERIFY(picture.rows.first().picture());

        standin::Fault fault;
        fault.status = 500;
        fault.body = "oops";
        s.setFault(QStringLiteral("/api/admin/sms/results"), fault);
        // The same query succeeded above, so the missing rows and the status in the text come from
        // the fault alone.
        const ResultsFetch refused = fetchResults(p.state, march, kNow);
        QVERIFY(!refused.ok);
        QVERIFY(refused.rows.isEmpty());
        QVERIFY(refused.failure.contains(QStringLiteral("HTTP 500")));
        s.clearFaults();

        // Redirects that lead back to the same address, or on and on to new ones: the service redirected too
        // often, and no status it never sent; the loop is bounded by the client's own count.
        const QString path = QStringLiteral("/api/admin/sms/results");
        int hops = 0;
        for (const bool sameAddress : {true, false}) {
            hops = 0;
            // Each request adds to hops, so it counts how often the client followed. With
            // sameAddress the target stays at n=0; otherwise n grows with each hop, and a client
            // that merely remembers visited addresses would not notice the loop.
            s.route("GET", path, [&s, &hops, path, sameAddress](const standin::Request &) {
                ++hops;
                return standin::Response::redirect(
                    302, s.baseAddress() + path + QStringLiteral("?n=") + QString::number(sameAddress ? 0 : hops));
            });
            const ResultsFetch looped = fetchResults(p.state, march, kNow);
            QVERIFY(!looped.ok);
            QCOMPARE(looped.failure,
                     web::failureText(QStringLiteral("전송결과를 가져오지 못했습니다. 서버 응답이 없습니다."),
                                      web::tooManyRedirectsMessage()));
            QVERIFY(!looped.failure.contains(QStringLiteral("HTTP")));
            QVERIFY2(hops < 50, qPrintable(QString::number(hops)));   // ended before Qt's own limit of 50
        }
        s.close();
        // With the service closed no HTTP status can arrive, yet the failure text must still open
        // with the same sentence.
        const ResultsFetch none = fetchResults(p.state, march, kNow);
        QVERIFY(!none.ok);
        QVERIFY(none.failure.startsWith(QStringLiteral("전송결과를 가져오지 못했습니다.")));
    }

    // Keys from the bottom of the list up, grouped by the price of each message's own kind.
    void batches_data()
    {
        QTest::addColumn<int>("kubun");
        QTest::addColumn<QStringList>("topDown");   // ticked rows, top to bottom: key, then "p" for a picture
        QTest::addColumn<QStringList>("expected");  // per batch: price and cmids
        QTest::newRow("three short ones, the lowest first")
            << 0 << QStringList{"A", "B", "C"} << QStringList{"19 [\"C\",\"B\",\"A\"]"};
        QTest::newRow("short being sent") << 1 << QStringList{"A"} << QStringList{"19 [\"A\"]"};
        // The rows have the same type field in each case, so the step from 19 to 49 comes from the
        // kind of list asked for and not from the row.
        QTest::newRow("completed long ones at the long price")
            << 2 << QStringList{"A", "B"} << QStringList{"49 [\"B\",\"A\"]"};
        QTest::newRow("long being sent") << 3 << QStringList{"A", "B"} << QStringList{"49 [\"B\",\"A\"]"};
        // A request carries one price, so pictures and plain long messages cannot share a batch. D
        // is the lowest ticked row and is met first, which puts the 130 batch in front; within a
        // batch the rows keep their order, D before B.
        QTest::newRow("pictures at their own price, each batch bottom up")
            << 3 << QStringList{"A", "Bp", "C", "Dp"} << QStringList{"130 [\"D\",\"B\"]", "49 [\"C\",\"A\"]"};
        // The key is a"b\c. Both the quote and the backslash need escaping, or the list of keys
        // would end early or fail to parse.
        QTest::newRow("a key with a quote stays valid JSON")
            << 0 << QStringList{"a\"b\\c"} << QStringList{"19 [\"a\\\"b\\\\c\"]"};
        QTest::newRow("nothing ticked") << 0 << QStringList() << QStringList();
    }
    void batches()
    {
        QFETCH(int, kubun);
        QFETCH(QStringList, topDown);
        QFETCH(QStringList, expected);
        QVector<ResultRow> rows;
        for (const QString &t : topDown) {
            // The size check lets a key that is just "p" stay a key instead of being taken for the
            // picture mark.
            const bool picture = t.size() > 1 && t.endsWith(QLatin1Char('p'));
            rows << rowOf((picture ? t.chopped(1) : t) + QStringLiteral("\t\t\t\t5\t")
                          + (picture ? QStringLiteral("pic.jpg") : QString()));
        }
        QVector<const ResultRow *> bottomUp = pointers(rows);
        // cancelBatches keeps the order it is given, so going from the bottom up is the caller's
        // task.
        std::reverse(bottomUp.begin(), bottomUp.end());
        QStringList got;
        for (const CancelBatch &b : cancelBatches(session(), kubun, bottomUp)) {
            got << QString::number(b.pricePerMsg) + QLatin1Char(' ') + b.cmids();
            QJsonParseError err;
            // Parses the list again, which shows that it is valid JSON and not merely equal to the
            // expected text.
            QJsonDocument::fromJson(b.cmids().toUtf8(), &err);
            QCOMPARE(err.error, QJsonParseError::NoError);
        }
        QCOMPARE(got, expected);
    }

    // The requests and the outcome: the body's keys in order, the counts of all batches, the session's balance
    // from the last reply; a refusal stops at once with the service's message, a session balance untouched.
    void cancel_data()
    {
        QTest::addColumn<int>("kubun");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("acceptFirst");
        QTest::addColumn<qint64>("balance");
        // The refund is one long message at 49 and two with a picture at 130: 10000 + 49 + 260 =
        // 10309. Deleting completed messages, in the next row, refunds nothing and leaves 10000.
        QTest::newRow("cancel of reservations refunds")
            << 3 << QString() << QStringLiteral("취소/재충전 완료\r\n건수 : 3") << 0 << qint64(10000 + 49 + 2 * 130);
        QTest::newRow("delete of completed ones")
            << 2 << QString() << QStringLiteral("삭제 완료\r\n건수 : 3") << 0 << qint64(10000);
        // -1 is what the test puts into the session beforehand; finding it again shows that a
        // refusal did not touch the balance.
        QTest::newRow("refused") << 3 << QStringLiteral("취소할 수 없습니다.") << QStringLiteral("취소할 수 없습니다.")
                                 << 0 << qint64(-1);
        // The first batch, 21 at 49, is accepted and its refund counts: 10049. The second is
        // refused, so the message adds how many were handled before it.
        QTest::newRow("the second batch refused")
            << 3 << QStringLiteral("취소할 수 없습니다.")
            << QStringLiteral("취소할 수 없습니다.\r\n\r\n먼저 처리된 건수 : 1") << 1 << qint64(10000 + 49);
    }
    void cancel()
    {
        QFETCH(int, kubun);
        QFETCH(QString, refuse);
        QFETCH(QString, message);
        QFETCH(int, acceptFirst);
        QFETCH(qint64, balance);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        resultsfixture::addAccount(s);
        resultsfixture::CancelEndpoint endpoint;
        endpoint.refuse = refuse;
        // The endpoint accepts this many requests and then answers with the refusal; with an empty
        // refusal it accepts them all.
        endpoint.acceptFirst = acceptFirst;
        endpoint.install(s);
        for (qint64 k : {21, 22, 23})
            resultsfixture::addSent(s, {k, 5, "2026-03-09 09:00:00", "", "", "가", "010", "x", k == 21 ? "" : "p.jpg"});
        // The rows go in from top to bottom here. 21 has no picture and opens the batch at 49; 22
        // and 23 have one and form the second at 130. The checks on the bodies rely on that order.
        const QVector<ResultRow> rows = {rowOf("21\t\t\t\t5\t"), rowOf("22\t\t\t\t5\tp.jpg"),
                                         rowOf("23\t\t\t\t5\tp.jpg")};
        SmsSession ses = session();
        ses.balance = -1;
        const CancelOutcome o = cancelMessages(p.state, ses, kubun, cancelBatches(ses, kubun, pointers(rows)));
        QCOMPARE(o.message, message);
        QCOMPARE(ses.balance, balance);
        if (!refuse.isEmpty()) {
            QCOMPARE(o.kind, CancelOutcome::Kind::Failed);
            QCOMPARE(o.title, QStringLiteral("취소"));
            // Tells the caller whether the list is out of date despite the failure: true once an
            // earlier batch went through.
            QCOMPARE(o.changed, acceptFirst > 0);
            // The refused request is recorded too, and nothing follows it: one body when the first
            // batch is refused although two were ready, two when the second is.
            QCOMPARE(endpoint.bodies.size(), acceptFirst + 1);
            return;
        }
        QCOMPARE(o.kind, CancelOutcome::Kind::Done);
        QCOMPARE(o.handled, 3);
        QCOMPARE(endpoint.bodies.size(), 2);
        // The five are accountId, password, kubun, pricePerMsg and cmids; one key more or less
        // fails here.
        QCOMPARE(endpoint.bodies.at(0).keys().size(), 5);
        QCOMPARE(endpoint.bodies.at(0).value("password").toString(), resultsfixture::kPassword);
        QCOMPARE(endpoint.bodies.at(0).value("kubun").toInt(), kubun);
        QCOMPARE(endpoint.bodies.at(0).value("pricePerMsg").toInt(), 49);
        // Message keys go as JSON strings although they look like numbers, just as the list holds
        // them.
        QCOMPARE(endpoint.bodies.at(0).value("cmids").toArray(), QJsonArray({"21"}));
        QCOMPARE(endpoint.bodies.at(1).value("pricePerMsg").toInt(), 130);
        QCOMPARE(endpoint.bodies.at(1).value("cmids").toArray(), QJsonArray({"22", "23"}));
        // The keys go in the service's order.
        const QByteArray raw = s.requests().last().body;
        // Compares the raw bytes, because a QJsonObject sorts its keys and would hide the order
        // they were sent in.
        QVERIFY(raw.startsWith("{\"accountId\":"));
        QVERIFY(raw.indexOf("\"password\"") < raw.indexOf("\"kubun\""));
        QVERIFY(raw.indexOf("\"kubun\"") < raw.indexOf("\"pricePerMsg\""));
        QVERIFY(raw.indexOf("\"pricePerMsg\"") < raw.indexOf("\"cmids\""));
    }

    // A cancel refunds into the provider each message was charged to, as the list's rows name it; a list of both
    // kinds goes as one request per provider, so each reply's balance is that provider's.
    void refundToTheProviderCharged_data()
    {
        QTest::addColumn<QStringList>("providers");   // the ticked reservations, top to bottom
        QTest::addColumn<qint64>("own");
        QTest::addColumn<int>("aligoPoint");
        QTest::addColumn<int>("requests");
        // The refund of 49 goes to one of two balances: 19682 + 49 = 19731 for the outside
        // provider, or 3000 + 49 = 3049 for the service's own. The balance not concerned must keep
        // its starting value, and with one reservation of each both rise, in two requests.
        QTest::newRow("an Aligo reservation") << QStringList{"aligo"} << qint64(3000) << 19731 << 1;
        QTest::newRow("our own reservation") << QStringList{""} << qint64(3049) << 19682 << 1;
        QTest::newRow("one of each") << QStringList{"aligo", ""} << qint64(3049) << 19731 << 2;
    }
    void refundToTheProviderCharged()
    {
        QFETCH(QStringList, providers);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        standin::SmsAccount &held = s.data().smsAccounts[QStringLiteral("aligo")];
        held.aligoPoint = 19682;   // after the reservations were charged
        // Uses the real clock instead of kNow, because the fetch below is given the current time
        // too. A day ahead keeps the messages pending.
        const QString later = QDateTime::currentDateTime().addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        qint64 key = 31;
        for (const QString &provider : providers) {
            resultsfixture::addSent(s, {key++, 5, later, later, "", "가(예)", "01011112222", "장문", {}, "aligo"});
            // last() is the message just added, so price and provider must be set before the loop
            // adds the next one.
            s.data().sentMessages.last().price = 49;
            s.data().sentMessages.last().provider = provider;
        }
        SmsSession ses = session();
        ses.accountId = QStringLiteral("aligo");
        ses.password = QStringLiteral("aligo1234");
        // Both balances start equal to the service's, so a difference at the end can only come
        // from the cancel.
        ses.balance = 3000;
        ses.link.aligoUserId = QStringLiteral("hanbit");
        ses.link.aligoPoint = 19682;
        const QDate today = QDate::currentDate();
        // The rows are fetched, not built with rowOf, so the provider travels the whole way from
        // the service through the reply into the batches.
        const ResultsFetch listed =
            fetchResults(p.state, {ses.accountId, today.addDays(1), today.addDays(1), LongPending, 0, 0},
                         resultsNow(QDateTime::currentDateTime()));
        QVERIFY(listed.ok);
        QCOMPARE(listed.rows.size(), providers.size());
        QVector<const ResultRow *> bottomUp = pointers(listed.rows);
        const CancelOutcome o = cancelMessages(p.state, ses, LongPending, cancelBatches(ses, LongPending, bottomUp));
        QCOMPARE(o.kind, CancelOutcome::Kind::Done);
        QCOMPARE(o.handled, providers.size());
        // Each reply's balance must land in the field of its own provider. Written to the wrong
        // one, it would replace 3000 with a figure near 19731.
        QTEST(ses.balance, "own");
        QTEST(ses.link.aligoPoint, "aligoPoint");
        QTEST(int(s.count(QStringLiteral("/api/admin/sms/cancel"))), "requests");
        // What the session shows must match what the service now holds, for both balances.
        QCOMPARE(s.data().smsAccounts.value(ses.accountId).balance, ses.balance);
        QCOMPARE(s.data().smsAccounts.value(ses.accountId).aligoPoint, ses.link.aligoPoint);
    }

    // The provider a row names: "aligo" in any case, anything else (or nothing) the service's own.
    void rowProvider()
    {
        QCOMPARE(rowOf("1\t\t\t\t0\t\t010\t\tx\taligo").provider(), QStringLiteral("aligo"));
        // Blanks around the name are dropped and its case folded, so batches can compare providers
        // directly.
        QCOMPARE(rowOf("1\t\t\t\t0\t\t010\t\tx\t ALIGO ").provider(), QStringLiteral("aligo"));
        QCOMPARE(rowOf("1\t\t\t\t0\t\t010\t\tx\t").provider(), QString());
        // Nine fields, with no tab after the text: a missing provider reads the same as an empty
        // one.
        QCOMPARE(rowOf("1\t\t\t\t0\t\t010\t\tx").provider(), QString());
        const QVector<ResultRow> rows = {rowOf("A\t\t\t\t5\t\t\t\t\taligo"), rowOf("B\t\t\t\t5\t"),
                                         rowOf("C\t\t\t\t5\t\t\t\t\taligo")};
        QStringList got;
        for (const CancelBatch &b : cancelBatches(session(), LongPending, pointers(rows)))
            got << b.provider + QLatin1Char(' ') + b.cmids();
        // A, B and C have the same price, yet B gets its own batch because its provider differs. A
        // and C share one although B stands between them.
        QCOMPARE(got, QStringList({"aligo [\"A\",\"C\"]", " [\"B\"]"}));
    }

    // No service is started here: an empty list of batches must end before a request is made, with
    // an outcome and hint of its own instead of a connection failure.
    void nothingTicked()
    {
        TempProgram p;
        SmsSession ses = session();
        const CancelOutcome o = cancelMessages(p.state, ses, 1, {});
        QCOMPARE(o.kind, CancelOutcome::Kind::NothingTicked);
        QCOMPARE(o.message, QStringLiteral("좌측을 클릭하여 체크된 자료만 삭제됩니다."));
    }

    // The sheet as the list stands (its order), read back: the title, the headers, the rows; numbers in A, texts
    // elsewhere, E and J formatted as text so a number keeps its leading zero.
    void exportSheet()
    {
        TempProgram p;
        const QVector<ResultRow> rows = parseResults(
            QStringLiteral("K1\t2026-03-05 10:00:00\t2026-03-05 09:59:00\t김\t0\t\t01011112222\t4100\t안녕\n"
                           "007\t\t2026-03-05 11:00:00\t이\t0\t\t01033334444\t4410\t12"),
            kNow);
        QVector<const ResultRow *> order = pointers(rows);
        // The second reply line now comes first. The sheet has to follow this order and still show
        // each row's own number.
        std::reverse(order.begin(), order.end());
        QStringList opened;
        const QDateTime when(QDate(2026, 3, 5), QTime(14, 7, 9));
        // The function that opens the file is passed in, so the test starts no program. Returning
        // true reports the file as opened.
        const ExportOutcome o = exportResults(p.state, resultsSheet(order), when, [&](const QUrl &u) {
            opened << u.toLocalFile();
            return true;
        });
        QCOMPARE(o.kind, ExportOutcome::Kind::Opened);
        // The file is named after the time passed in, to the second: 14:07:09 on 5 March 2026
        // gives 20260305140709.
        QCOMPARE(o.path, QDir(p.home()).filePath(QStringLiteral("Excel/20260305140709.xlsx")));
        QCOMPARE(opened, QStringList{o.path});
        QVERIFY(o.message.isEmpty());

        const sheet::Sheet s = sheet::readSheet(o.path);
        // Rows and columns count from 0 in this reader: the title is in row 0, the headers in row
        // 1 and the data from row 2 on.
        QCOMPARE(s.text(0, 1), QStringLiteral(" SMS 리스트 "));
        QStringList header;
        for (int c = 0; c < 10; ++c)
            header << s.text(1, c);
        QCOMPARE(header, resultHeaders());
        // The row on top keeps its list number 2 and is not renumbered. It is stored as a real
        // number, hence the comparison with 2.0.
        QCOMPARE(s.value(2, 0), QVariant(2.0));
        QCOMPARE(s.text(2, 3), QStringLiteral("이"));
        QCOMPARE(s.text(2, 6), QStringLiteral("실패(4410)"));
        QCOMPARE(s.text(2, 7), QStringLiteral("잘못된 번호"));
        // Comparing QVariants checks the type too: a message that reads "12" must stay text, and
        // as a number the key 007 would shrink to 7.
        QCOMPARE(s.value(2, 8), QVariant(QStringLiteral("12")));
        QCOMPARE(s.value(2, 9), QVariant(QStringLiteral("007")));
        QCOMPARE(s.text(3, 4), QStringLiteral("01011112222"));
        QCOMPARE(s.text(3, 9), QStringLiteral("K1"));
        QCOMPARE(s.text(3, 2), QStringLiteral("2026-03-05 09:59:00"));
        QCOMPARE(s.rows, 4);
        // A second reader is used for the cell formats. Its cell names count rows from 1, so E3 is
        // in the first data row and J4 in the second; "@" is the spreadsheet format for text.
        const XlsxSheet x = readXlsx(o.path);
        QCOMPARE(x.cells.value("E3").numberFormat, QStringLiteral("@"));
        QCOMPARE(x.cells.value("J4").numberFormat, QStringLiteral("@"));
        QCOMPARE(x.cells.value("D3").numberFormat, QString());

        // A second export in the same second keeps the first; without a program for it the file is still saved.
        const ExportOutcome again = exportResults(p.state, resultsSheet({}), when, [](const QUrl &) { return false; });
        // The opener returned false. That is no failure, as the file exists; the message then has
        // to tell the user where it is.
        QCOMPARE(again.kind, ExportOutcome::Kind::Saved);
        QCOMPARE(again.path, QDir(p.home()).filePath(QStringLiteral("Excel/20260305140709_2.xlsx")));
        QVERIFY(again.message.contains(QDir::toNativeSeparators(again.path)));
        QVERIFY(QFileInfo::exists(o.path));
        const sheet::Sheet empty = sheet::readSheet(again.path);
        // An empty list still gets its title and header rows.
        QCOMPARE(empty.rows, 2);
        QCOMPARE(empty.text(1, 9), QStringLiteral("Key"));
    }

    // The list's order: numbers as numbers when both cells are numbers, else text.
    void cellOrder_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("less");
        QTest::newRow("numbers") << "9" << "10" << true;
        // Read as numbers, 101 is not less than 99. As text "0101" would come first, so this row
        // tells the two ways apart.
        QTest::newRow("numbers, leading zero") << "0101" << "99" << false;
        // "10a" is not a number, so both cells are compared as text, where "1" comes before "9".
        QTest::newRow("text") << "10a" << "9" << true;
        QTest::newRow("times as text") << "2026-03-05 09:00:00" << "2026-03-05 10:00:00" << true;
        // An empty cell is not taken as 0; it makes the comparison one of text, and empty text
        // sorts first.
        QTest::newRow("empty before a number, as text") << "" << "5" << true;
        QTest::newRow("Hangul") << "김" << "이" << true;
    }
    void cellOrder()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, less);
        QCOMPARE(resultCellLess(left, right), less);
    }

    // The model: fresh rows show an empty box; a toggle ticks; the tick-all box ticks and unticks every row;
    // a new list clears every tick.
    void modelTicks()
    {
        ResultsModel m;
        m.setRows(parseResults(QStringLiteral("A\nB\nC"), kNow));
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.data(m.index(0, ColTick), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        m.toggle(1);
        QVERIFY(m.ticked(1));
        QCOMPARE(m.data(m.index(1, ColTick), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // With one of three rows ticked, this ticks the rest and does not flip row 1 back. The
        // next call finds the box in the header checked and clears all three.
        m.toggleAll();
        QVERIFY(m.ticked(0) && m.ticked(1) && m.ticked(2));
        QCOMPARE(m.headerData(ColTick, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        m.toggleAll();
        QVERIFY(!m.ticked(0) && !m.ticked(1) && !m.ticked(2));
        m.toggle(2);
        // The keys are the same as before, yet the tick on row 2 is gone: ticks are not carried
        // over by key.
        m.setRows(parseResults(QStringLiteral("A\nB\nC"), kNow));
        QVERIFY(!m.ticked(2));
        QCOMPARE(m.headerData(ColKey, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Key"));
        QCOMPARE(m.data(m.index(0, ColKey)).toString(), QStringLiteral("A"));
    }

    // A list that fills its row limit may hold only part of the results; one below it, or without a limit, all.
    void rowLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QStringList>("larger");
        // The larger choices depend on the current choice alone, so 100, 99 and 0 rows share this
        // list.
        const QStringList afterHundred{"1000", "2000", "10000", "25000", "전체"};
        QTest::newRow("337 sends, limit 100: 100 shown") << 100 << "100" << true << afterHundred;
        QTest::newRow("337 sends, limit 1000") << 337 << "1000" << false << QStringList{"2000", "10000", "25000", "전체"};
        QTest::newRow("one below the limit") << 99 << "100" << false << afterHundred;
        QTest::newRow("exactly 25000") << 25000 << "25000" << true << QStringList{"전체"};
        // 전체 gives a top of 0, meaning no limit. Compared as a plain number, 337 rows would seem
        // to have reached it.
        QTest::newRow("no limit") << 337 << "전체" << false << QStringList();
        QTest::newRow("empty list") << 0 << "100" << false << afterHundred;
    }
    void rowLimit()
    {
        QFETCH(int, rows);
        QFETCH(QString, choice);
        QFETCH(bool, reached);
        QFETCH(QStringList, larger);
        const int top = rowLimitTop(choice);
        QCOMPARE(rowLimitReached(rows, top), reached);
        QCOMPARE(largerRowLimits(choice), larger);
        const QString exported = exportedText(rows, top, reached);
        QVERIFY2(exported.contains(QStringLiteral("표시된 %1건").arg(rows)), qPrintable(exported));
        // The note about the limit appears in the export's text just when the limit was reached,
        // so a complete list is not described as cut off.
        QCOMPARE(exported.contains(QStringLiteral("표시 한도 %1건에 닿았습니다").arg(top)), reached);
    }

    void limitTexts()
    {
        QCOMPARE(rowLimitNotice(100), QStringLiteral("표시 한도 100건에 닿았습니다"));
        // The first number is the rows shown, the second the limit; they are equal because the
        // list is full.
        QCOMPARE(limitedCaption(100, 100), QStringLiteral("전송결과보기 (검색결과 : 100, 표시 한도 100건에 닿았습니다)"));
        const QString question = largerLimitQuestion(100, {"1000", "2000", "전체"});
        QVERIFY2(question.startsWith(QStringLiteral("표시 한도 100건에 닿았습니다")), qPrintable(question));
        // The question proposes the first of the larger choices and then names them all, so the
        // list must come with the smallest first.
        QVERIFY(question.contains(QStringLiteral("1000건(으)로")));
        QVERIFY(question.contains(QStringLiteral("1000, 2000, 전체")));
        // 전체 is not a number, so it goes without the counter 건.
        QVERIFY(largerLimitQuestion(25000, {"전체"}).contains(QStringLiteral("전체(으)로")));
    }

    void captions()
    {
        // Kinds 0 and 2 hold completed messages, which can just be deleted; 1 and 3 hold pending
        // ones, which can still be cancelled.
        QCOMPARE(actionCaption(0), QStringLiteral("완료된자료 삭제"));
        QCOMPARE(actionCaption(1), QStringLiteral("전송/예약취소"));
        QCOMPARE(actionCaption(2), QStringLiteral("완료된자료 삭제"));
        QCOMPARE(actionCaption(3), QStringLiteral("전송/예약취소"));
        QCOMPARE(resultsCaption(1), QStringLiteral("전송결과보기 (검색결과 : 1)"));
        QCOMPARE(rowLimitChoices().first(), QStringLiteral("100"));
        QCOMPARE(rowLimitTop(QStringLiteral("전체")), 0);
        // Hour, minute and second are padded to two digits, the same form as kNow and the times in
        // the replies.
        QCOMPARE(resultsNow(QDateTime(QDate(2026, 3, 5), QTime(15, 4, 3))), QStringLiteral("2026-03-05 15:04:03"));
    }
};

// Provides a QCoreApplication, which Qt's networking needs for its event loop, without requiring a
// display.
QTEST_GUILESS_MAIN(TestSendResults)
#include "tst_send_results.moc"
