// The generated member files that benchmarks and larger tests use.
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "common/address_text.h"
#include "support/member_generator.h"
#include "support/standin_data.h"
#include "support/temp_program.h"

#include <QRegularExpression>
#include <QtTest>

class TestMemberGenerator : public QObject {
    Q_OBJECT
private slots:
    void smallFile();
    void addressesFromTheStandinBook();
};

void TestMemberGenerator::smallFile()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("gen.mdb");
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, 200, 2);
    QCOMPARE(g.members, 200);
    // 200 * 2 * 12 = 4800 rows; the cast gives QCOMPARE the same type on both sides.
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
        // Adds 1 for a member whose 입력일시 is "1" and 0 for any other value.
        excluded += row[3].toString() == QLatin1String("1");
    }
    // Both limits are strict, so 1 to 39 of the 200 members pass.
    QVERIFY(excluded > 0 && excluded < 40);
    // The same seed gives the same members.
    fixture::generateMemberFile(p.home() + QStringLiteral("again.mdb"), 200, 2);
    auto again = db::Database::open(p.home() + QStringLiteral("again.mdb"));
    QCOMPARE(again->scalar(QStringLiteral("select group_concat(성명) from [회원명부]")),
             d->scalar(QStringLiteral("select group_concat(성명) from [회원명부]")));
}

// Both address groups of every member come from the stand-in's address book, most with its five-digit zip code,
// some without one and some with an old six-digit one; the same seed gives the same addresses.
void TestMemberGenerator::addressesFromTheStandinBook()
{
    TempProgram p;
    // Several addresses can share a zip code and each one adds four forms, hence a multi hash.
    QMultiHash<QString, QString> formsOfZip;   // the book's zip codes and their line 1 forms
    QSet<QString> forms;
    for (const standin::Address &a : standin::Data::load().addresses)
        for (const QString &form : {a.roadForm(), a.lotForm(), gfJusoConv2(a.roadForm()), gfJusoConv2(a.lotForm())}) {
            formsOfZip.insert(a.zip, form);
            forms.insert(form);
        }
    QVERIFY(!forms.isEmpty());
    const QString path = p.home() + QStringLiteral("book.mdb");
    fixture::generateMemberFile(path, 1000, 1, 2024, 7, fixture::AddressSource::StandinBook);
    auto d = db::Database::open(path);
    const db::Recordset rs = d->query(QStringLiteral("select 주소11, 우편번호1, 주소21, 우편번호2 from [회원명부]"));
    QCOMPARE(rs.recordCount(), 1000);
    const QRegularExpression sixDigits(QStringLiteral("^\\d{3}-\\d{3}$"));
    int five = 0, empty = 0, six = 0, shortProvince = 0;
    for (const QVariantList &row : rs.rows())
        for (int g = 0; g < 4; g += 2) {
            // The selected columns alternate between line and zip: g = 0 reads 주소11 with 우편번호1, g
            // = 2 reads 주소21 with 우편번호2.
            const QString line = row[g].toString(), zip = row[g + 1].toString();
            QVERIFY2(forms.contains(line), qPrintable(line));
            // A line that gfJusoConv2 leaves unchanged already has the converted form.
            shortProvince += gfJusoConv2(line) == line;
            if (zip.isEmpty()) {
                ++empty;
            } else if (sixDigits.match(zip).hasMatch()) {
                ++six;
            } else {
                // Only here must zip and line belong to the same book entry; above, the line just
                // has to occur somewhere in the book.
                QVERIFY2(formsOfZip.values(zip).contains(line), qPrintable(zip + QLatin1Char(' ') + line));
                ++five;
            }
        }
    const QString counts = QStringLiteral("empty %1, six digits %2, five digits %3").arg(empty).arg(six).arg(five);
    // 1000 members with two groups make 2000 zips: empty and six-digit ones must each stay between
    // 5 and 15 percent, five-digit ones above 70.
    QVERIFY2(empty > 100 && empty < 300 && six > 100 && six < 300 && five > 1400, qPrintable(counts));
    QVERIFY(shortProvince > 600 && shortProvince < 1400);

    const QString again = p.home() + QStringLiteral("again.mdb");
    fixture::generateMemberFile(again, 1000, 1, 2024, 7, fixture::AddressSource::StandinBook);
    const QString all = QStringLiteral("select group_concat(주소11 || 우편번호1 || 주소21 || 우편번호2) from [회원명부]");
    QCOMPARE(db::Database::open(again)->scalar(all), d->scalar(all));
}

QTEST_GUILESS_MAIN(TestMemberGenerator)
#include "tst_member_generator.moc"
