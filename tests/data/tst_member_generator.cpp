// The generated member files that benchmarks and larger tests use.
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QRegularExpression>
#include <QtTest>

class TestMemberGenerator : public QObject {
    Q_OBJECT
private slots:
    void smallFile();
};

void TestMemberGenerator::smallFile()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("gen.mdb");
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, 200, 2);
    QCOMPARE(g.members, 200);
    QCOMPARE(g.duesRows, qint64(200 * 2 * 12));
    QVERIFY(data::ChkDb(path, data::memberTable()));
    auto d = db::Database::open(path);
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from [금액]")).toLongLong(), g.duesRows);
    const db::Recordset rs = d->query(QStringLiteral("select 성명, 주소21, 전화5, 입력일시 from [회원명부]"));
    const QRegularExpression hangulName(QStringLiteral("^[가-힣]{3,4}$"));
    int excluded = 0;
    for (const QVariantList &row : rs.rows()) {
        QVERIFY2(hangulName.match(row[0].toString()).hasMatch(), qPrintable(row[0].toString()));
        QVERIFY(!row[1].toString().isEmpty());
        QVERIFY(row[2].toString().startsWith(QStringLiteral("010-")));
        excluded += row[3].toString() == QLatin1String("1");
    }
    QVERIFY(excluded > 0 && excluded < 40);
    // The same seed gives the same members.
    fixture::generateMemberFile(p.home() + QStringLiteral("again.mdb"), 200, 2);
    auto again = db::Database::open(p.home() + QStringLiteral("again.mdb"));
    QCOMPARE(again->scalar(QStringLiteral("select group_concat(성명) from [회원명부]")),
             d->scalar(QStringLiteral("select group_concat(성명) from [회원명부]")));
}

QTEST_GUILESS_MAIN(TestMemberGenerator)
#include "tst_member_generator.moc"
