/*
 * Checks the marks a screen field can carry, such as numeric, date, phone or Hangul: their
 * defaults, how switching one on affects the others, and their storage as one line per position in
 * files of the 옵션 folder. load() reads those files and creates them on a first start, toggle()
 * applies the exclusion rules, and save() writes the marks back for the next load(). set() serves
 * here to fix a starting state.
 */
#include "members/field_options.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace members;
using F = FieldOption;

// Lets FieldOption travel through the QVariant-based test table of toggle_data().
Q_DECLARE_METATYPE(FieldOption)

namespace {
// Returns the marked positions in ascending order, so a test can compare them with a plain list.
QList<int> marked(const FieldOptions &o, FieldOption kind)
{
    QList<int> p;
    for (int i = 0; i < kScreenFields; ++i)
        if (o.on(kind, i))
            p << i;
    return p;
}
} // namespace

class TestFieldOptions : public QObject {
    Q_OBJECT
private slots:
    void firstStart()
    {
        TempProgram p;
        const FieldOptions o = FieldOptions::load(p.home());
        QCOMPARE(marked(o, F::Numeric), (QList<int>{19, 33}));
        QCOMPARE(marked(o, F::Date), (QList<int>{22, 23, 24}));
        QCOMPARE(marked(o, F::Phone), (QList<int>{10, 11, 12, 14}));
        QCOMPARE(marked(o, F::AreaCode), (QList<int>{10, 11, 12}));
        QCOMPARE(marked(o, F::SkipTab), QList<int>{});
        QCOMPARE(marked(o, F::Hangul).size(), 18);
        QVERIFY(!o.on(F::Hangul, 15) && !o.on(F::Hangul, 16));
        QCOMPARE(marked(o, F::Resident), QList<int>{21});
        QCOMPARE(marked(o, F::SameCheck), QList<int>{1});
        // Loading from a folder without option files must also write them. The files differ in
        // length: 34 lines in this one, 20 in Tel.brv.
        const QByteArray su = p.readFile(QStringLiteral("옵션/su3.brv"));
        QCOMPARE(su.count("\r\n"), 34);
        QVERIFY(su.startsWith("0\r\n"));
        QCOMPARE(p.readFile(QStringLiteral("옵션/Tel.brv")).count("\r\n"), 20);
    }

    void linesMustBeExactlyOne()
    {
        TempProgram p;
        QStringList lines(20, QStringLiteral("0"));
        // Lines are not trimmed: "1 " and " 1" leave positions 3 and 4 unmarked, so only 5 and 7
        // come back. The file also stops after ten lines, and the positions past its end count as
        // unmarked.
        lines[3] = QStringLiteral("1 ");
        lines[4] = QStringLiteral(" 1");
        lines[5] = QStringLiteral("1");
        lines[7] = QStringLiteral("1");
        // The reader's spelling differs from the writer's: one file all the same.
        p.writeFile(QStringLiteral("옵션/tab.brv"), codec::joinLines(lines.mid(0, 10)));
        const FieldOptions o = FieldOptions::load(p.home());
        QCOMPARE(marked(o, F::SkipTab), (QList<int>{5, 7}));
        o.save(p.home());
        QVERIFY(QFile::exists(p.home() + QStringLiteral("옵션/Tab.brv")));
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("옵션/tab.brv")));
        QCOMPARE(FieldOptions::load(p.home()), o);
    }

    void toggle_data()
    {
        QTest::addColumn<FieldOption>("kind");
        QTest::addColumn<int>("position");
        // Kinds must be listed in enum order, because toggle() collects them by counting k
        // upwards.
        QTest::addColumn<QList<int>>("onAfter");   // kinds marked at the position afterwards
        // Position 10 starts with phone, area code and Hangul-only.
        QTest::newRow("area code on 10 is already on: off") << F::AreaCode << 10
            << QList<int>{int(F::Phone), int(F::Hangul)};
        // Below position 20, switching on date, numeric or resident removes the marks that
        // contradict it; here phone, area code and Hangul all go.
        QTest::newRow("date on 10 clears the rest") << F::Date << 10 << QList<int>{int(F::Date)};
        QTest::newRow("numeric on 10") << F::Numeric << 10 << QList<int>{int(F::Numeric)};
        QTest::newRow("phone on 10 is on: off") << F::Phone << 10
            << QList<int>{int(F::AreaCode), int(F::Hangul)};
        QTest::newRow("Hangul on 15 clears nothing") << F::Hangul << 15 << QList<int>{int(F::Hangul)};
        // Area code brings the phone mark with it and drops the Hangul mark that position 3 starts
        // with. The tab mark two rows down leaves Hangul alone.
        QTest::newRow("area code on 3") << F::AreaCode << 3 << QList<int>{int(F::Phone), int(F::AreaCode)};
        QTest::newRow("resident on 3") << F::Resident << 3 << QList<int>{int(F::Resident)};
        QTest::newRow("tab on 3 keeps Hangul") << F::SkipTab << 3 << QList<int>{int(F::SkipTab), int(F::Hangul)};
        // Above 19 the date, resident and numeric marks are independent.
        QTest::newRow("numeric on 22 keeps the date") << F::Numeric << 22
            << QList<int>{int(F::Numeric), int(F::Date)};
        // A position outside the range of the kind is ignored, leaving no mark there.
        QTest::newRow("phone has no position 25") << F::Phone << 25 << QList<int>{};
    }
    void toggle()
    {
        QFETCH(FieldOption, kind);
        QFETCH(int, position);
        QFETCH(QList<int>, onAfter);
        FieldOptions o;
        o.toggle(kind, position);
        QList<int> got;
        for (int k = 0; k < kFieldOptionKinds; ++k)
            if (o.on(FieldOption(k), position))
                got << k;
        QCOMPARE(got, onAfter);
    }

    void areaCodeThenPhone()
    {
        FieldOptions o;
        // Makes sure the mark is off, so that the following toggle switches it on whatever the
        // default is.
        o.set(F::AreaCode, 5, false);
        o.toggle(F::AreaCode, 5);
        QVERIFY(o.on(F::Phone, 5) && o.on(F::AreaCode, 5) && !o.on(F::Hangul, 5));
        // The link works one way: area code switches phone on, but switching phone off leaves area
        // code standing.
        o.toggle(F::Phone, 5);
        QVERIFY(!o.on(F::Phone, 5) && o.on(F::AreaCode, 5));
        o.toggle(F::SkipTab, 3);
        o.toggle(F::SkipTab, 3);
        QVERIFY(!o.on(F::SkipTab, 3));
    }

    void hiddenPositionsKept()
    {
        TempProgram p;
        FieldOptions o;
        // Positions 4 and 7 are the ones the caption lists show as "#2" lines. SkipTab has no
        // default marks, so a load() that fell back to the defaults would fail here.
        o.set(F::SkipTab, 4, true);
        o.set(F::Hangul, 7, false);
        o.save(p.home());
        const FieldOptions back = FieldOptions::load(p.home());
        QVERIFY(back.on(F::SkipTab, 4));
        QVERIFY(!back.on(F::Hangul, 7));
    }
};

QTEST_GUILESS_MAIN(TestFieldOptions)
#include "tst_field_options.moc"
