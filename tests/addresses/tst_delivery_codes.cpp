#include "addresses/delivery_codes.h"

#include "common/app_error.h"
#include "platform/db/database.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace addresses;

class TestDeliveryCodes : public QObject {
    Q_OBJECT
private slots:
    void missingFileCreated()
    {
        TempProgram p;
        auto zip = openZipFile(p.home());
        QVERIFY(QFile::exists(p.home() + "zipcode.mdb"));
        QVERIFY(zip->hasTable("JBCODE"));
        QCOMPARE(zip->tableDef("jbcode").fieldCount(), 7);
    }

    void tableAddedToAnOldFile()
    {
        TempProgram p;
        db::Database::create(p.home() + "zipcode.mdb", "zipcode", {})->close();
        auto zip = openZipFile(p.home());
        QVERIFY(zip->hasTable("jbcode"));
    }

    void refresh()
    {
        TempProgram p;
        auto zip = openZipFile(p.home());
        QVERIFY(refreshJBCode(*zip, "06236\t123\t강남\t456\t역삼\t01\t00101\r\n"
                                    "04524\t100\t중앙\t200\t중구\t02\t00202\r\n"));
        QCOMPARE(zip->scalar("select count(*) from jbcode").toInt(), 2);
        QCOMPARE(zip->seek("jbcode", "PrimaryKey", {"04524"})->at(4).toString(), QStringLiteral("중구"));
        // The same number of lines: left alone.
        QVERIFY(!refreshJBCode(*zip, "1\t2\t3\t4\t5\t6\t7\n8\t2\t3\t4\t5\t6\t7\n"));
        QVERIFY(zip->seek("jbcode", "PrimaryKey", {"06236"}));
        // An empty list (a failed download) changes nothing.
        QVERIFY(!refreshJBCode(*zip, QString()));
        QVERIFY(!refreshJBCode(*zip, "\r\n"));
        QCOMPARE(zip->scalar("select count(*) from jbcode").toInt(), 2);
        // A different count replaces every row; a short line is skipped.
        QVERIFY(refreshJBCode(*zip, "11111\ta\tb\tc\td\te\tf\nbroken\n22222\ta\tb\tc\td\te\tf\n"));
        QCOMPARE(zip->scalar("select count(*) from jbcode").toInt(), 2);
        QVERIFY(!zip->seek("jbcode", "PrimaryKey", {"06236"}));
        QVERIFY(zip->seek("jbcode", "PrimaryKey", {"22222"}));
    }

    void downloadFromTheService()
    {
        TempProgram p;
        standin::Service service;
        QVERIFY(service.listen());
        auto zip = openZipFile(p.home());
        QVERIFY(gsTableDefJBCode2(*zip, service.baseAddress()));
        QCOMPARE(zip->scalar("select count(*) from jbcode").toInt(), 3);
        QCOMPARE(zip->seek("jbcode", "PrimaryKey", {"06236"})->at(6).toString(), QStringLiteral("00203"));
        QVERIFY(!gsTableDefJBCode2(*zip, service.baseAddress()));   // unchanged count: left alone
        standin::Fault fault;
        fault.status = 500;
        service.setFault("/api/auth/jbcode", fault);
        zip->execute("delete from jbcode where zipcode = ?", {"04524"});
        QVERIFY(!gsTableDefJBCode2(*zip, service.baseAddress()));
        QCOMPARE(zip->scalar("select count(*) from jbcode").toInt(), 2);
    }

    void unreachableServiceKeepsTheTable()
    {
        TempProgram p;
        auto zip = openZipFile(p.home());
        refreshJBCode(*zip, "06236\t123\t강남\t456\t역삼\t01\t00101\n");
        // Nothing listens on port 9 of the loopback address.
        QVERIFY(!gsTableDefJBCode2(*zip, "http://127.0.0.1:9"));
        QCOMPARE(zip->scalar("select count(*) from jbcode").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDeliveryCodes)
#include "tst_delivery_codes.moc"
