// Reading Access files through mdbtools: the text form mdb-export prints, the shared Access samples read whole, and
// the failures of the outside programs (missing, failing, too slow, too much output) as Korean messages.
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/jet_export.h"
#include "support/temp_program.h"

#include <QElapsedTimer>
#include <QtTest>

// The expected rows travel through a test column as a QVariant, which needs this type declared.
Q_DECLARE_METATYPE(QList<QVariantList>)

namespace {

// A QVariant without a value stands for a database Null, as distinct from one that holds an empty
// text.
const QVariant kNull;

// Returns the description of the AppError, or an empty text when nothing was thrown, so a caller
// can test for failure by isEmpty(). The detail is written only on failure, and exceptions of
// other types pass through.
QString failureOf(const std::function<void()> &read, QString *detail = nullptr)
{
    try {
        read();
    } catch (const AppError &e) {
        if (detail)
            *detail = e.detail;
        return e.description;
    }
    return QString();
}

} // namespace

// The parser is tested on bytes given in the code; the other tests run a program through
// jetTableNames or exportJetTable, either the real mdbtools or a script put in its place.
class TestJetExport : public QObject {
    Q_OBJECT
private slots:
    void parsesTheExportForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::newRow("header only") << QByteArray("zipcode,Address\n") << QStringList{"zipcode", "Address"}
                                     << QList<QVariantList>{};
        QTest::newRow("text and numbers") << QByteArray("a,b,c\n\"135-080\",\"서울 강남구\",12\n")
                                          << QStringList{"a", "b", "c"}
                                          << QList<QVariantList>{{"135-080", "서울 강남구", "12"}};
        // The quotes make the difference: two quotes with nothing between them are an empty text,
        // nothing at all between two commas is Null.
        QTest::newRow("empty text is not Null") << QByteArray("a,b,c\n\"\",,\"x\"\n") << QStringList{"a", "b", "c"}
                                                << QList<QVariantList>{{"", kNull, "x"}};
        // The comma before the line feed opens one more field, so the row has two values and not
        // one.
        QTest::newRow("Null at the end of a row") << QByteArray("a,b\n\"x\",\n") << QStringList{"a", "b"}
                                                  << QList<QVariantList>{{"x", kNull}};
        // A doubled quote stands for one quote. Commas and line feeds inside quotes belong to the
        // text, so this input of four physical lines is a header and two rows.
        QTest::newRow("quote, comma and line feed inside")
            << QByteArray("a,b\n\"say \"\"hi\"\", then\",\"two\nlines\"\n\"z\",\"\"\n") << QStringList{"a", "b"}
            << QList<QVariantList>{{"say \"hi\", then", "two\nlines"}, {"z", ""}};
        // The line ends here are CR LF: the carriage return after the header and after the row is
        // dropped, while the one between x and y is part of the value.
        QTest::newRow("carriage return kept inside quotes only")
            << QByteArray("a\r\n\"x\r\ny\"\r\n") << QStringList{"a"} << QList<QVariantList>{{"x\r\ny"}};
        QTest::newRow("last row without a line feed") << QByteArray("a,b\n\"1\",\"2\"") << QStringList{"a", "b"}
                                                      << QList<QVariantList>{{"1", "2"}};
        QTest::newRow("nothing") << QByteArray() << QStringList{} << QList<QVariantList>{};
    }
    void parsesTheExportForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, fields);
        QFETCH(QList<QVariantList>, rows);
        const db::JetTable t = db::parseJetExport(text);
        QCOMPARE(t.fields, fields);
        QCOMPARE(QList<QVariantList>(t.rows.begin(), t.rows.end()), rows);
        // QString treats a null text and an empty one as equal, so the comparison above can't tell
        // them apart; this loop checks the difference.
        for (const QVariantList &row : t.rows)
            for (const QVariant &v : row)   // a Null is no value at all; a text, also an empty one, is never null
                QVERIFY(v.isValid() ? !v.toString().isNull() : v.isNull());
    }

    void openQuoteIsRefused()
    {
        // The text ends while a quote is still open, as in output that was cut off. This must be
        // an error, not a shorter table.
        QVERIFY(!failureOf([] { db::parseJetExport("a\n\"never closed\n"); }).isEmpty());
    }

    void fieldsAreFoundIgnoringCase()
    {
        // The lookup ignores case in both directions, and a name that isn't there gives -1.
        const db::JetTable t = db::parseJetExport("ZipCode,address\n");
        QCOMPARE(t.fieldIndex(QStringLiteral("zipcode")), 0);
        QCOMPARE(t.fieldIndex(QStringLiteral("Address")), 1);
        QCOMPARE(t.fieldIndex(QStringLiteral("ddd")), -1);
    }

    void samplesAreReadWhole_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::newRow("Access 97") << QStringLiteral("jet3-sample.mdb");
        QTest::newRow("Access 2003") << QStringLiteral("jet4-sample.mdb");
    }
    void samplesAreReadWhole()
    {
        QFETCH(QString, sample);
        TempProgram p;
        const QString path = p.copyAccessSample(sample, QStringLiteral("sample.mdb"));
        // The two checks must exclude each other: an Access file is recognized as one and is not
        // taken for the program's own kind of database.
        QVERIFY(db::Database::isJetFile(path));
        QVERIFY(!db::Database::isDatabaseFile(path));
        QCOMPARE(db::jetTableNames(path), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
        const db::JetTable t = db::exportJetTable(path, QStringLiteral("Table1"));
        QVERIFY(!t.fields.isEmpty());
        QVERIFY(!t.rows.empty());
        // A row with a value missing or too many would shift the later columns, so each row must
        // be as long as the header, Nulls included.
        for (const QVariantList &row : t.rows)
            QCOMPARE(row.size(), t.fields.size());
    }

    void access2003TableValues()
    {
        TempProgram p;
        const QString path = p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("sample.mdb"));
        const db::JetTable t = db::exportJetTable(path, QStringLiteral("Table1"));
        QCOMPARE(t.fields, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
        // Numbers arrive as texts, since the export form carries no types: the third value is the
        // text 2.
        QCOMPARE(t.rows.front().mid(0, 4), (QVariantList{"abcdefg", "hijklmnop", "2", "222"}));
    }

    void outsideProgramFailures_data()
    {
        QTest::addColumn<QByteArray>("script");   // empty: the program is missing
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("logged");   // what only the error log gets (the program's English words)
        QTest::newRow("missing") << QByteArray() << 5000 << qint64(1 << 20) << QStringLiteral("mdbtools 패키지를 설치해")
                                 << QString();
        // The quoting closes the shell's single quotes, adds an apostrophe in double quotes and
        // opens them again, so the script prints Couldn't open database. on its error output and
        // ends with code 1.
        QTest::newRow("fails") << QByteArray("echo 'Couldn'\"'\"'t open database.' >&2; exit 1") << 5000
                               << qint64(1 << 20) << QStringLiteral("읽지 못했습니다. 파일이 손상되었거나")
                               << QStringLiteral("Couldn't open database.");
        // exec puts sleep in the place of the shell, so ending the process ends the sleep itself
        // and no child is left holding the output open. The limit of 300 ms appears in the message
        // as 0.3 seconds.
        QTest::newRow("too slow") << QByteArray("exec sleep 20") << 300 << qint64(1 << 20)
                                  << QStringLiteral("0.3초 안에 끝나지 않아") << QString();
        // yes prints without end, so something has to stop it: at 7 bytes a line the cap of 100000
        // is passed after some 14286 lines. The time limit of 20 seconds lies above the 10 allowed
        // below, so a timeout can't pass for the cap.
        QTest::newRow("too much") << QByteArray("exec yes Table1") << 20000 << qint64(100000)
                                  << QStringLiteral("출력이 너무 커서") << QString();
    }
    void outsideProgramFailures()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, timeoutMs);
        QFETCH(qint64, cap);
        QFETCH(QString, says);
        QFETCH(QString, logged);
        TempProgram p;
        const QString path = p.copyAccessSample(QStringLiteral("jet3-sample.mdb"), QStringLiteral("sample.mdb"));
        db::JetTools tools;
        // An empty script leaves the path pointing to a file that was never written, which is the
        // case of a missing program.
        tools.tablesProgram = script.isEmpty() ? p.config() + QStringLiteral("mdb-tables")
                                               : p.writeScript(QStringLiteral("mdb-tables"), script);
        tools.timeoutMs = timeoutMs;
        tools.maxOutputBytes = cap;
        QElapsedTimer clock;
        clock.start();
        QString detail;
        const QString failure = failureOf([&] { db::jetTableNames(path, tools); }, &detail);
        QVERIFY2(failure.contains(says), qPrintable(failure));
        // The program's English words may reach only the detail, never the message for the user.
        QVERIFY2(!failure.contains(QLatin1String("Couldn")), qPrintable(failure));
        // An empty expected text is contained in any detail, so the rows without one check nothing
        // here.
        QVERIFY2(detail.contains(logged), qPrintable(detail));
        QVERIFY(failure.contains(QStringLiteral("'mdb-tables'")));
        // Far below the 20 seconds of the sleeping script, so the call must return at its own
        // limit instead of waiting for the program to finish.
        QVERIFY(clock.elapsed() < 10000);
    }

    // A file that is not an Access file makes the real program fail, and that failure comes back as a message.
    void notAnAccessFile()
    {
        TempProgram p;
        // The ending and a few familiar words at the start are not enough for an Access file;
        // listing the tables and exporting one must both fail.
        const QString path = p.writeFile(QStringLiteral("fake.mdb"), "Standard Jet DB and more bytes");
        QVERIFY(!failureOf([&] { db::jetTableNames(path); }).isEmpty());
        QVERIFY(!failureOf([&] { db::exportJetTable(path, QStringLiteral("addr")); }).isEmpty());
    }
};

// These tests start processes and open no window, so a core application is enough; the .moc file
// serves the class above.
QTEST_GUILESS_MAIN(TestJetExport)
#include "tst_jet_export.moc"
