// Notice files and the address search against the stand-in online service.
#include "common/online_service.h"
#include "platform/codec.h"
#include "support/standin_service.h"
#include "support/strict_json.h"
#include "support/temp_program.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

class TestOnlineService : public QObject {
    Q_OBJECT

    static QStringList programFiles(const TempProgram &p)
    {
        // QDir::Files leaves out folders, so a subfolder such as Log does not count as a left-over
        // file.
        return QDir(p.home()).entryList(QDir::Files);
    }

private slots:
    void noticeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("leading empty lines dropped") << QByteArray("\r\n\r\nText") << QStringLiteral("Text");
        QTest::newRow("inner empty line kept") << QByteArray("A\r\n\r\nB") << QStringLiteral("A\r\n\r\nB");
        // The text is read as the lines A and B, which are joined with CR LF, and the break after
        // the last line is dropped.
        QTest::newRow("CR alone ends a line") << QByteArray("A\rB\r") << QStringLiteral("A\r\nB");
        // LF is ordinary text unless it follows a CR, so A and B stay on one line with the LF
        // between them.
        QTest::newRow("LF alone does not") << QByteArray("A\nB") << QStringLiteral("A\nB");
        QTest::newRow("last line break dropped") << QByteArray("A\r\n") << QStringLiteral("A");
        // The lines are A and an empty one. With a break after each that is A, CR LF, CR LF; only
        // the last break goes, leaving A and one CR LF.
        QTest::newRow("trailing empty line kept") << QByteArray("A\r\n\r\n") << QStringLiteral("A\r\n");
        // The syllable 똠 exists in code page 949 but not in the older KS X 1001 set, so a decoder
        // limited to that set fails this row.
        QTest::newRow("code page 949") << codec::toAnsi(QStringLiteral("똠방각하\r\n공지"))
                                       << QStringLiteral("똠방각하\r\n공지");
        // An empty file is a successful download: the result is empty, not the word "not" that
        // stands for a failure.
        QTest::newRow("empty file") << QByteArray() << QString();
        // Both lines are leading empty lines, so nothing is left to return.
        QTest::newRow("only line breaks") << QByteArray("\r\n\r\n") << QString();
    }
    void noticeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        s.data().files.insert(QStringLiteral("/Member/message2.txt"), bytes);
        QCOMPARE(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message2.txt")), text);
        QCOMPARE(programFiles(p), QStringList());   // the download file is gone again
    }

    void failedDownloadIsNot_data()
    {
        // A faultStatus of 0 means that no fault is set and the file is removed from the service
        // instead.
        QTest::addColumn<int>("faultStatus");
        QTest::addColumn<bool>("serviceDown");
        QTest::newRow("missing file") << 0 << false;
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("service unreachable") << 0 << true;
    }
    void failedDownloadIsNot()
    {
        QFETCH(int, faultStatus);
        QFETCH(bool, serviceDown);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // The fault carries a body, so returning "oops" instead of "not" would show that the
        // status had been ignored.
        if (faultStatus)
            s.setFault(QStringLiteral("/Member/message.txt"), {0, faultStatus, "oops", false, false});
        else
            s.data().files.remove(QStringLiteral("/Member/message.txt"));
        // Closing has to wait until startFor has succeeded.
        if (serviceDown) {
            s.close();   // nothing listens on its port any more
        }
        QCOMPARE(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message.txt")),
                 QStringLiteral("not"));
        QVERIFY(!programFiles(p).contains(NoticeDownloadName()));
    }

    // Every call goes to the service, asking caches for a fresh copy; another computer's download file in a
    // shared program folder is left alone.
    void everyFetchReachesTheService()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // This file has the very name of the notice, so a download stored under the notice's own
        // name would overwrite it.
        p.writeFile(QStringLiteral("message.txt"), "another computer's download");
        p.writeFile(QStringLiteral("message_OTHERPC.txt"), "another computer's download");
        s.data().files.insert(QStringLiteral("/Member/message.txt"), "first");
        QCOMPARE(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message.txt")),
                 QStringLiteral("first"));
        // New content under the same path makes a stale copy visible: a cached reply would still
        // read "first".
        s.data().files.insert(QStringLiteral("/Member/message.txt"), "second");
        QCOMPARE(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message.txt")),
                 QStringLiteral("second"));
        QCOMPARE(s.count(QStringLiteral("/Member/message.txt")), 2);
        QCOMPARE(s.requests().last().headers.value("cache-control"), QByteArray("no-cache"));
        QCOMPARE(p.readFile(QStringLiteral("message.txt")), QByteArray("another computer's download"));
        QCOMPARE(p.readFile(QStringLiteral("message_OTHERPC.txt")), QByteArray("another computer's download"));
        // The name begins like the notice and holds no slash, so it names a file directly in the
        // program folder.
        QVERIFY(NoticeDownloadName().startsWith(QStringLiteral("message_")));
        QVERIFY(!NoticeDownloadName().contains(QLatin1Char('/')));
    }

    void shippedNoticesAreServed()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // More than five characters rules out the three-letter "not" of a failed download.
        QVERIFY(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message.txt")).size() > 5);
        QVERIFY(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message2.txt")).size() > 5);
        // The expected text is built from the address of the running service, so this notice has
        // to follow it and cannot be fixed text.
        QCOMPARE(GetPublicMessage(p.state, NoticeFolder(p.state), QStringLiteral("message3.txt")),
                 s.baseAddress() + QStringLiteral("/Member/Agree2.asp"));
    }

    void addressSearchFindsBothForms_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("firstPartStart");
        // The blank at the end of each expected start makes the road or area name end there; a
        // longer name that merely begins with 테헤란로 does not pass.
        QTest::newRow("road and number") << QStringLiteral("테헤란로") << QStringLiteral("서울특별시 강남구 테헤란로 ");
        QTest::newRow("numbered side road without blank") << QStringLiteral("언주로30길")
                                                          << QStringLiteral("서울특별시 강남구 언주로30길 ");
        QTest::newRow("short province") << QStringLiteral("부산 해운대구 해운대로")
                                        << QStringLiteral("부산광역시 해운대구 해운대로 ");
        QTest::newRow("city without districts") << QStringLiteral("한누리대로")
                                                << QStringLiteral("세종특별자치시 한누리대로 ");
        // The two words are not adjacent in the address, where 제주 is followed by 특별자치도 or 시, so
        // the query can only match if its words are looked up separately.
        QTest::newRow("word by word") << QStringLiteral("제주 중앙로") << QStringLiteral("제주특별자치도 제주시 중앙로 ");
        // A search by area puts the lot form in the first address part, where the rows above
        // expect the road form.
        QTest::newRow("lot area") << QStringLiteral("역삼동") << QStringLiteral("서울특별시 강남구 역삼동 ");
    }
    void addressSearchFindsBothForms()
    {
        QFETCH(QString, query);
        QFETCH(QString, firstPartStart);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString reply = AddressSearch(p.state, query);
        const QStringList lines = reply.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Without this check an empty reply would skip the loop and pass.
        QVERIFY(!lines.isEmpty());
        static const QRegularExpression zip(QStringLiteral("^\\d{5}$"));
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // A line is zip, matching address form and a further part, separated by tabs. The
            // count is checked before the parts are read by index.
            QCOMPARE(f.size(), 3);
            QVERIFY2(zip.match(f.at(0)).hasMatch(), qPrintable(line));
            QVERIFY2(f.at(1).startsWith(firstPartStart), qPrintable(line));
        }
    }

    void addressSearchNumberIsWhole()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const standin::Address a = s.data().addresses.first();
        const QStringList hits = AddressSearch(p.state, a.road + QLatin1Char(' ') + QString::number(a.number))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // For a search by road, the third part is the dong in brackets.
        QVERIFY(hits.contains(a.zip + QLatin1Char('\t') + a.roadForm() + QStringLiteral("\t(") + a.dong
                              + QLatin1Char(')')));
        // The blank before the number makes it whole: in a search for 15, neither 152 nor 115
        // would pass, since neither ends in a blank followed by 15.
        for (const QString &h : hits)
            QVERIFY2(h.section(QLatin1Char('\t'), 1, 1).endsWith(QLatin1Char(' ') + QString::number(a.number)),
                     qPrintable(h));
    }

    void addressSearchBodyIsValidJson_data()
    {
        // Each query holds characters that JSON does not allow unescaped inside a string, so a
        // body built by plain concatenation would not parse.
        QTest::addColumn<QString>("query");
        QTest::newRow("quote") << QStringLiteral("테헤란로 \"152\"");
        // The query itself has one backslash; followed by 테 it would be an invalid JSON escape.
        QTest::newRow("backslash") << QStringLiteral("C:\\테헤란로");
        QTest::newRow("control characters") << QStringLiteral("테헤란로\x01\x1f");
    }
    void addressSearchBodyIsValidJson()
    {
        QFETCH(QString, query);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        QCOMPARE(AddressSearch(p.state, query), QString());   // nothing matches, the service still answers 200
        // Exactly one request means that first() below is the search itself.
        QCOMPARE(s.requests().size(), 1);
        bool ok = false;
        const QVariant body = strictjson::parse(s.requests().first().body, &ok);
        QVERIFY(ok);
        QCOMPARE(body.toMap().keys(), QStringList{QStringLiteral("query")});
        // Comparing with the original query also catches characters that were dropped or replaced
        // instead of escaped.
        QCOMPARE(body.toMap().value(QStringLiteral("query")).toString(), query);
        QCOMPARE(s.requests().first().headers.value("content-type"), QByteArray("application/json"));
    }

    void addressSearchFailureIsEmpty()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // The body looks like a proper hit with three parts, so only the status tells that it must
        // not be used.
        s.setFault(QStringLiteral("/api/admin/address/search"), {0, 500, "06236\tx\ty\n", false, false});
        QCOMPARE(AddressSearch(p.state, QStringLiteral("테헤란로")), QString());
    }

    // The search's failure must not read as "no such address": a 500, a dropped connection and an empty 200 answer
    // are told apart.
    void addressSearchTellsFailureFromNoHit()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const AddressSearchResult none = SearchAddress(p.state, QStringLiteral("없는길 99999"));
        QVERIFY(none.answered);
        QVERIFY(none.reply.isEmpty());
        s.setFault(QStringLiteral("/api/admin/address/search"), {0, 500, "06236\tx\ty\n", false, false});
        const AddressSearchResult failed = SearchAddress(p.state, QStringLiteral("테헤란로"));
        QVERIFY(!failed.answered);
        QVERIFY(failed.reply.isEmpty());
        // The dropped connection: the fault has status 200 and an empty body, just like a search
        // without hits, yet answered must be false.
        s.setFault(QStringLiteral("/api/admin/address/search"), {0, 200, "", true, false});
        QVERIFY(!SearchAddress(p.state, QStringLiteral("테헤란로")).answered);
    }

    void addressBookIsLargeAndWellFormed()
    {
        // The service is not started here; its address data is there from construction.
        standin::Service s;
        const QList<standin::Address> &book = s.data().addresses;
        QVERIFY(book.size() >= 300);
        QSet<QString> roadForms;
        static const QRegularExpression zip(QStringLiteral("^\\d{5}$"));
        // Accepts a main lot number with or without a sub-number, such as 12 or 12-3, but not 12-
        // alone.
        static const QRegularExpression lot(QStringLiteral("^\\d+(-\\d+)?$"));
        for (const standin::Address &a : book) {
            QVERIFY2(zip.match(a.zip).hasMatch(), qPrintable(a.zip));
            QVERIFY2(lot.match(a.lot).hasMatch(), qPrintable(a.lot));
            QVERIFY(a.number > 0);
            roadForms.insert(a.roadForm());
        }
        // The set keeps one copy of each road form, so equal sizes mean that no two entries share
        // one.
        QCOMPARE(roadForms.size(), book.size());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestOnlineService)
#include "tst_online_service.moc"
