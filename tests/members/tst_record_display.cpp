// The record display's values: fields and their Null rule, flags and option groups, the working year's months,
// the arrears text and the counters.
#include "members/record_display.h"

#include <QtTest>

using namespace members;

namespace {

// A member row of 53 fields; the named fields stand where the names list puts them.
QStringList fieldNames()
{
    // Positions 0 to 33 are the text fields, which the display takes by position; the fields after
    // them are found by name.
    QStringList n;
    for (int i = 0; i < 34; ++i)
        n << QStringLiteral("f%1").arg(i);
    n[1] = "성명";
    n[10] = "전화1";
    n << "메모1" << "메모2" << "인쇄추가" << "배달장소" << "입력일시" << "납입유무" << "분기구분" << "가입년월일";
    // The eight names above take positions 34 to 41, so the filler covers 42 to 51 and codeman
    // lands on 52, where memberRow() puts its number.
    while (n.size() < 52)
        n << QStringLiteral("x%1").arg(n.size());
    n << "codeman";
    return n;
}

// Each value spells its own position, "v12" at 12, so a field read from the wrong place shows up
// in the comparison. Only the key at 52 is a number.
QVariantList memberRow()
{
    QVariantList row;
    for (int i = 0; i < 53; ++i)
        row << QVariant(QStringLiteral("v%1").arg(i));
    row[52] = 125;
    return row;
}

// Takes the position from the same list the index is built from, so the tests hold no fixed
// numbers for named fields. An unknown name gives -1, which is no valid row position.
int at(const char *name) { return fieldNames().indexOf(QString::fromUtf8(name)); }

// Amount and paid flag are optional because both can be Null in the table; std::nullopt stands for
// that Null.
DuesRow dues(qint64 member, int year, int month, std::optional<qint64> amount, std::optional<int> paid,
             const QString &date = {})
{
    return {member, year, month, amount, paid, date};
}

} // namespace


// Tests the display functions without a database: rows and dues are built in memory and handed in.
// fieldNames() and memberRow() describe the same 53 positions and must change together, since
// RecordFieldIndex turns the names into positions that are then used on the row. Each test alters
// only the values it is about. The arrears tests chain arrearsSum() into arrearsText(), so they
// check the sum and its wording together.
class TestRecordDisplay : public QObject {
    Q_OBJECT
private slots:
    void fieldsAndNulls()
    {
        QVariantList row = memberRow();
        row[12] = QVariant();            // Null text field
        row[at("메모2")] = QVariant();   // Null memo
        const RecordValues v = recordValues(row, RecordFieldIndex::fromNames(fieldNames()));
        QCOMPARE(v.txtData[0], QString("v0"));
        QCOMPARE(v.txtData[33], QString("v33"));
        // Qt treats a null string and an empty one as equal, so this asks only that no text is
        // shown.
        QCOMPARE(v.txtData[12], QString());
        QCOMPARE(v.memo1, QString("v%1").arg(at("메모1")));
        QCOMPARE(v.memo2, QString());
        QCOMPARE(v.codeman, qint64(125));
        QCOMPARE(v.name, QString("v1"));
        QCOMPARE(v.tel1, QString("v10"));
    }

    void nullRepairsAreEmptyTextOrZero()
    {
        QVariantList row = memberRow();
        row[12] = QVariant();
        row[at("메모2")] = QVariant();
        row[45] = QVariant();
        // The list runs parallel to the row: true at a position means Null is repaired with empty
        // text, false means with 0.
        QList<bool> text(53, true);
        text[45] = false;   // a number field
        const auto repairs = nullRepairs(row, text);
        // The repairs come back as pairs of position and new value in row order, here 12, 35 and
        // 45.
        QCOMPARE(repairs.size(), 3);
        QCOMPARE(repairs[0].first, 12);
        QCOMPARE(repairs[0].second, QVariant(QString("")));
        QCOMPARE(repairs[1].first, at("메모2"));
        QCOMPARE(repairs[1].second.toString(), QString(""));
        // The text comparison above would also pass for a Null, so this line is what proves that
        // the repair is real empty text.
        QVERIFY(!repairs[1].second.isNull());
        QCOMPARE(repairs[2], qMakePair(45, QVariant(0)));
        QVERIFY(nullRepairs(memberRow(), text).isEmpty());
    }

    void flags_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("control");
        // Check boxes and option groups share this column: 0 or 1 is the unticked or ticked state,
        // or the index of the chosen option.
        QTest::addColumn<int>("shown");
        const QVariant null;
        QTest::newRow("배달장소 empty") << "배달장소" << QVariant("") << "OptWhere" << 0;
        QTest::newRow("배달장소 0") << "배달장소" << QVariant("0") << "OptWhere" << 0;
        QTest::newRow("배달장소 1") << "배달장소" << QVariant("1") << "OptWhere" << 1;
        QTest::newRow("배달장소 Null") << "배달장소" << null << "OptWhere" << 0;
        QTest::newRow("분기구분 empty") << "분기구분" << QVariant("") << "xOptYangEum" << 0;
        QTest::newRow("분기구분 1") << "분기구분" << QVariant("1") << "xOptYangEum" << 1;
        // A value outside the group's options falls back to the first option.
        QTest::newRow("분기구분 7: no such option") << "분기구분" << QVariant("7") << "xOptYangEum" << 0;
        // This field and 가입년월일 count from 1, so "2" picks option 1 and anything else tested picks
        // 0. For 배달장소 and 분기구분 the stored "1" itself means option 1.
        QTest::newRow("납입유무 1") << "납입유무" << QVariant("1") << "OptKum" << 0;
        QTest::newRow("납입유무 empty") << "납입유무" << QVariant("") << "OptKum" << 0;
        QTest::newRow("납입유무 2") << "납입유무" << QVariant("2") << "OptKum" << 1;
        QTest::newRow("가입년월일 2") << "가입년월일" << QVariant("2") << "xOptSunNap" << 1;
        QTest::newRow("가입년월일 1") << "가입년월일" << QVariant("1") << "xOptSunNap" << 0;
        QTest::newRow("가입년월일 a date") << "가입년월일" << QVariant("2001-02-03") << "xOptSunNap" << 0;
        QTest::newRow("입력일시 1") << "입력일시" << QVariant("1") << "xChkPrint" << 1;
        QTest::newRow("입력일시 0") << "입력일시" << QVariant("0") << "xChkPrint" << 0;
        QTest::newRow("입력일시 Null") << "입력일시" << null << "xChkPrint" << 0;
        QTest::newRow("인쇄추가 1") << "인쇄추가" << QVariant("1") << "ChkAdd" << 1;
        QTest::newRow("인쇄추가 0") << "인쇄추가" << QVariant("0") << "ChkAdd" << 0;
        // Fields 25 and 32 have no special name in the list; they are read by their position among
        // the first 34.
        QTest::newRow("field 25 is 1: 여") << "f25" << QVariant("1") << "xOptSungB" << 1;
        QTest::newRow("field 25 empty: 남") << "f25" << QVariant("") << "xOptSungB" << 0;
        QTest::newRow("field 32 is 1: 한자") << "f32" << QVariant("1") << "xOptSuS" << 1;
        QTest::newRow("field 32 is 0: 성명") << "f32" << QVariant("0") << "xOptSuS" << 0;
    }
    void flags()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, control);
        QFETCH(int, shown);
        QVariantList row = memberRow();
        row[fieldNames().indexOf(field)] = value;
        const RecordValues v = recordValues(row, RecordFieldIndex::fromNames(fieldNames()));
        const QMap<QString, int> got{{"OptWhere", v.OptWhere},   {"xOptYangEum", v.xOptYangEum},
                                     {"OptKum", v.OptKum},       {"xOptSunNap", v.xOptSunNap},
                                     {"xChkPrint", v.xChkPrint}, {"ChkAdd", v.ChkAdd},
                                     {"xOptSungB", v.xOptSungB}, {"xOptSuS", v.xOptSuS}};
        // The default of -1 makes a mistyped control name fail, where a default of 0 would pass
        // for the rows that expect 0.
        QCOMPARE(got.value(control, -1), shown);
    }

    void missingFieldsShowTheEmptyState()
    {
        // Renaming the entries keeps every position in place, so only the lookup by name fails and
        // the row still has its full length.
        QStringList names = fieldNames();
        for (const char *n : {"납입유무", "가입년월일", "배달장소", "인쇄추가"})
            names[names.indexOf(QString::fromUtf8(n))] = "other";
        QVariantList row = memberRow();
        for (int i = 34; i < 52; ++i)
            row[i] = "2";   // would select the second option if the fields were there
        const RecordValues v = recordValues(row, RecordFieldIndex::fromNames(names));
        QCOMPARE(v.OptKum, 0);
        QCOMPARE(v.xOptSunNap, 0);
        QCOMPARE(v.OptWhere, 0);
        QVERIFY(!v.ChkAdd);
        // A short row (fields missing at the end) does not fail either.
        const RecordValues shortRow = recordValues(QVariantList{"a", "b"}, RecordFieldIndex::fromNames(fieldNames()));
        // The names still promise 53 fields while the row has two values, so positions past its
        // end must read as empty.
        QCOMPARE(shortRow.txtData[1], QString("b"));
        QCOMPARE(shortRow.txtData[33], QString());
        QCOMPARE(shortRow.memo1, QString());
    }

    void months()
    {
        const QList<DuesRow> rows = {
            dues(7, 2024, 0, 1234567, 1, "2024-01-05"),
            dues(7, 2024, 3, 0, 1, "2024-04-01"),   // paid, amount 0: empty amount, ticked
            dues(7, 2024, 5, 10000, 0),
            dues(7, 2024, 6, std::nullopt, std::nullopt),
            dues(7, 2023, 1, 5000, 1, "x"),         // another year
            dues(8, 2024, 2, 5000, 1, "y"),         // another member
            dues(7, 2024, 12, 5000, 1, "z"),        // not a month
        };
        // The result is indexed by month from 0 to 11, which is why the row for month 12 has no
        // place in it.
        const auto m = workYearMonths(rows, 7, 2024);
        QCOMPARE(m[0].amount, QString("1,234,567"));
        QCOMPARE(m[0].date, QString("2024-01-05"));
        QVERIFY(m[0].paid);
        QCOMPARE(m[3].amount, QString());
        QVERIFY(m[3].paid);
        QCOMPARE(m[5].amount, QString("10,000"));
        QVERIFY(!m[5].paid);
        // A Null amount shows as empty and a Null paid flag counts as not paid.
        QCOMPARE(m[6].amount, QString());
        QVERIFY(!m[6].paid);
        // These months have no row for member 7 in 2024. Months 1 and 2 would show 5,000 if the
        // year or the member were not compared.
        for (int i : {1, 2, 4, 7, 8, 9, 10, 11}) {
            QCOMPARE(m[i].amount, QString());
            QCOMPARE(m[i].date, QString());
            QVERIFY(!m[i].paid);
        }
    }

    void arrears_data()
    {
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("no rows") << QList<DuesRow>{} << "미수금 없음";
        QTest::newRow("all paid") << QList<DuesRow>{dues(7, 2024, 1, 1000, 1)} << "미수금 없음";
        // The unpaid 1,000 from 2020 and 234 from 2024 make 1,234; the 99 is paid and stays out.
        QTest::newRow("earlier years count")
            << QList<DuesRow>{dues(7, 2020, 1, 1000, 0), dues(7, 2024, 2, 234, 0), dues(7, 2024, 3, 99, 1)}
            << "미수금 1,234 원";
        QTest::newRow("months 12 and above only") << QList<DuesRow>{dues(7, 2024, 12, 1000, 0), dues(7, 2024, 13, 1, 0)}
                                                  << "미수금 없음";
        // An unpaid row with amount 0 is still arrears, so the sum must keep "nothing unpaid"
        // apart from "unpaid, total 0"; only the former gives 없음.
        QTest::newRow("unpaid amounts summing to 0") << QList<DuesRow>{dues(7, 2024, 1, 0, 0)} << "미수금 0 원";
        QTest::newRow("other members") << QList<DuesRow>{dues(8, 2024, 1, 1000, 0), dues(7, 2024, 1, 1000, 0)}
                                       << "미수금 1,000 원";
    }
    void arrears()
    {
        QFETCH(QList<DuesRow>, rows);
        QFETCH(QString, text);
        QCOMPARE(arrearsText(arrearsSum(rows, 7)), text);
    }

    void counters()
    {
        // The position counts from 0 and is shown from 1, so 4 becomes 5. An empty list passes -1,
        // which the same step turns into 0.
        QCOMPARE(positionCounter(4, 120), QString("현위치/총인원 : 5/120"));
        QCOMPARE(positionCounter(0, 3), QString("현위치/총인원 : 1/3"));
        QCOMPARE(positionCounter(-1, 0), QString("현위치/총인원 : 0/0"));
        // The two selection texts differ in the space inside the word, so they can't be merged
        // without changing what is shown.
        QCOMPARE(selectionCounter(1), QString("선 택 : 1"));
        QCOMPARE(selectionChangeCounter(3), QString("선택 : 3"));
    }
};

QTEST_GUILESS_MAIN(TestRecordDisplay)
#include "tst_record_display.moc"
