// Paradox tables through the import-source interface, on tables pxlib writes: Korean text in code page 949 in
// names and values, numbers, dates and yes/no values as their texts, empty values as Null, and damaged tables
// refused with the file's name.
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/import_source.h"
#include "support/source_rows.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

extern "C" {   // pxlib's header declares no C linkage of its own
#include <paradox.h>
}

#include <cstring>

using namespace importsrc;

namespace {

struct Value {
    QByteArray text;   // for the text field
    int birthYear = 0; // 0 for an empty date
    int age = -1;      // -1 for an empty number
    double dues = -1;
    bool member = false;
    QByteArray memo;
};

// A table of six fields (text in code page 949) written by pxlib, with its memo file (.mb) beside it.
QString writeTable(const QString &path, const QList<Value> &values)
{
    pxdoc_t *doc = PX_new();
    const int count = 6;
    auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, count * sizeof(pxfield_t), "fields"));
    const struct {
        QByteArray name;
        char type;
        int length;
    } defs[count] = {{codec::toAnsi(QStringLiteral("이름")), pxfAlpha, 20},
                     {"Birth", pxfDate, 4},
                     {"Age", pxfShort, 2},
                     {"Dues", pxfNumber, 8},
                     {"Member", pxfLogical, 1},
                     {"Note", pxfMemoBLOb, 20}};
    for (int i = 0; i < count; ++i) {
        fields[i].px_fname = PX_strdup(doc, defs[i].name.constData());
        fields[i].px_ftype = defs[i].type;
        fields[i].px_flen = defs[i].length;
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, count, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0)
        qFatal("pxlib could not create %s", qPrintable(path));
    const QString memo = path.left(path.size() - 2) + QStringLiteral("mb");
    if (PX_set_blob_file(doc, QFile::encodeName(memo).constData()) < 0)
        qFatal("pxlib could not create %s", qPrintable(memo));
    QByteArray record(PX_get_recordsize(doc), '\0');
    for (const Value &v : values) {
        record.fill('\0');
        char *p = record.data();
        if (!v.text.isEmpty())
            PX_put_data_alpha(doc, p, 20, const_cast<char *>(v.text.constData()));
        if (v.birthYear)
            PX_put_data_long(doc, p + 20, 4, int(PX_GregorianToSdn(v.birthYear, 3, 1) - 1721425));
        if (v.age >= 0)
            PX_put_data_short(doc, p + 24, 2, short(v.age));
        if (v.dues >= 0)
            PX_put_data_double(doc, p + 26, 8, v.dues);
        if (v.birthYear)
            PX_put_data_byte(doc, p + 34, 1, v.member ? 1 : 0);
        if (!v.memo.isEmpty())
            PX_put_data_blob(doc, p + 35, 20, const_cast<char *>(v.memo.constData()), int(v.memo.size()));
        if (PX_put_record(doc, p) < 0)
            qFatal("pxlib could not write a record");
    }
    PX_close(doc);
    PX_delete(doc);
    return path;
}

} // namespace

class TestParadoxSource : public QObject {
    Q_OBJECT
private slots:
    void readsTable()
    {
        TempProgram p;
        QString longNote;
        for (int i = 0; i < 200; ++i)
            longNote += QStringLiteral("동문회 메모 %1. ").arg(i);
        QList<Value> values{{codec::toAnsi(QStringLiteral("홍길동")), 1970, 54, 12000.5, true, codec::toAnsi(longNote)},
                            {QByteArray(), 0, -1, -1, false, QByteArray()},
                            {"Lee", 2001, 0, 0, false, codec::toAnsi(QStringLiteral("짧은 메모"))}};
        for (int i = 0; i < 300; ++i)   // past one data block
            values << Value{QByteArray("member ") + QByteArray::number(i), 1980, i % 90, double(i), i % 2 == 0, QByteArray()};
        const QString path = writeTable(p.home() + QStringLiteral("회원명부.db"), values);

        const auto source = openSource(path, SourceKind::Paradox);
        QCOMPARE(source->tables(), QStringList{QStringLiteral("회원명부")});
        const QList<Column> cols = source->columns(QStringLiteral("회원명부"));
        QCOMPARE(cols.size(), 6);
        QCOMPARE(cols[0].name, QStringLiteral("이름"));
        QCOMPARE(cols[0].kind, ColumnKind::Text);
        QCOMPARE(cols[0].size, 20);
        QCOMPARE(cols[1].kind, ColumnKind::Date);
        QCOMPARE(cols[2].kind, ColumnKind::Number);
        QCOMPARE(cols[3].kind, ColumnKind::Number);
        QCOMPARE(cols[4].kind, ColumnKind::Boolean);
        QCOMPARE(cols[5].kind, ColumnKind::Memo);

        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 303);
        QCOMPARE(rows[0].texts, (QStringList{"홍길동", "1970-03-01", "54", "12000.5", "True", longNote}));
        QCOMPARE(rows[1].nulls, (QList<bool>{true, true, true, true, true, true}));
        QCOMPARE(rows[2].texts, (QStringList{"Lee", "2001-03-01", "0", "0", "False", "짧은 메모"}));
        QCOMPARE(rows[302].texts, (QStringList{"member 299", "1980-03-01", "29", "299", "False", ""}));
    }

    void refusesDamagedTables_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("header only") << QStringLiteral("header");
        QTest::newRow("garbage bytes") << QStringLiteral("garbage");
        QTest::newRow("garbage after the header") << QStringLiteral("garbage after");
        QTest::newRow("empty") << QStringLiteral("empty");
        QTest::newRow("memo file missing") << QStringLiteral("no memo");
    }

    void refusesDamagedTables()
    {
        QFETCH(QString, damage);
        TempProgram p;
        QList<Value> values;
        for (int i = 0; i < 200; ++i)
            values << Value{"name", 1990, i, 1.5, true, QByteArray()};
        const QString path = writeTable(p.home() + QStringLiteral("손상.db"), values);
        QByteArray bytes = p.readFile(QStringLiteral("손상.db"));
        if (damage == QLatin1String("cut"))
            bytes.chop(bytes.size() / 3);
        else if (damage == QLatin1String("header"))
            bytes = bytes.left(60);
        else if (damage.startsWith(QLatin1String("garbage")))
            for (int i = damage == QLatin1String("garbage") ? 0 : 0x58; i < bytes.size(); ++i)
                bytes[i] = char((i * 151 + 3) % 256);
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        else
            QVERIFY(QFile::remove(p.home() + QStringLiteral("손상.mb")));
        p.writeFile(QStringLiteral("손상.db"), bytes);
        const QString message = fixture::failureOf([&] { fixture::sourceRows(*openSource(path, SourceKind::Paradox)); });
        QVERIFY2(message.contains(QStringLiteral("손상.db")), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestParadoxSource)
#include "tst_paradox_source.moc"
