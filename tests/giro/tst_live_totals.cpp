// The live slips' counting items drawn from values: the lifetime fee spaced like an amount and the instalment plan
// of the member's record.
#include "giro/live_totals.h"

#include "support/dues_rows.h"
#include "support/live_items.h"

#include <QtTest>

using namespace giro;
using Rows = QList<roster::DuesRow>;

Q_DECLARE_METATYPE(Rows)

namespace {

constexpr double kX = 20;
constexpr double kY = 30;
const QString kFont = QStringLiteral("바탕체");

LiveMember memberWith(const QVariantMap &fields, const Rows &rows = {}) { return fixture::liveMember(fields, rows); }

LiveRun runOf(int year, int month)
{
    LiveRun run;
    run.workYear = year;
    run.outputMonth = month;
    return run;
}

DrawnSlip drawn(ItemFamily family, const QString &content, const LiveMember &m, const LiveRun &run,
                double size = 10)
{
    return fixture::drawItem(family, content, m, run, {kX, kY, size < 1 ? 10 : size, kFont, size});
}

// Each text as "text@x,y", the offsets from the row's place.
QStringList placed(const DrawnSlip &out)
{
    QStringList t;
    for (const SlipText &text : out.texts)
        t << QStringLiteral("%1@%2,%3").arg(text.text).arg(text.x - kX).arg(text.y - kY);
    return t;
}

// A text drawn a character a cell, pitch mm apart from the row's place.
QStringList spacedAt(const QString &text, double pitch)
{
    QStringList t;
    for (qsizetype i = 0; i < text.size(); ++i)
        t << QStringLiteral("%1@%2,0").arg(text.at(i)).arg(double(i) * pitch);
    return t;
}

} // namespace

class TestLiveTotals : public QObject {
    Q_OBJECT
private slots:
    void lifetimeFee_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QStringList>("expected");

        const Rows may{fixture::duesRow(2024, 4, 30000, 0, 7)};
        const Rows mayPaid{fixture::duesRow(2024, 4, 30000, 1, 7)};
        QTest::newRow("comma, size 9: 2 mm") << "평생회비5" << may << true << 9.0 << "300000"
                                            << spacedAt("   300,000", 2);
        QTest::newRow("no comma") << "평생회비" << may << false << 9.0 << "300000" << spacedAt("    300000", 2);
        QTest::newRow("size 10, digits in the item") << "평생회비5" << may << true << 10.0 << "300000"
                                                    << spacedAt("   300,000", 5);
        QTest::newRow("size 10, no digits: amount gap") << "평생회비 안내" << may << true << 10.0 << "300000"
                                                       << spacedAt("   300,000", 3);
        QTest::newRow("paid month drawn all the same") << "평생회비" << mayPaid << true << 9.0 << "300000"
                                                      << spacedAt("   300,000", 2);
        QTest::newRow("the rules table's fee") << "평생회비" << may << true << 9.0 << "250000"
                                              << spacedAt("   250,000", 2);
        QTest::newRow("no row of the month: nothing")
            << "평생회비" << Rows{fixture::duesRow(2024, 3, 30000, 0, 7), fixture::duesRow(2023, 4, 30000, 0, 7)}
            << true << 9.0 << "300000" << QStringList{};
    }
    void lifetimeFee()
    {
        QFETCH(QString, item);
        QFETCH(Rows, rows);
        QFETCH(bool, comma);
        QFETCH(double, size);
        QFETCH(QString, fee);
        QFETCH(QStringList, expected);
        LiveRun run = runOf(2024, 5);
        run.options.comma = comma;
        run.options.amountGap = QStringLiteral("3");
        QList<Rule> rules = Rules::defaults();
        for (Rule &r : rules)
            if (r.name == u"giro.lifetimeFee")
                r.match = fee;
        run.rules = Rules::fromList(rules);
        QCOMPARE(placed(drawn(ItemFamily::Instalments, item, memberWith({}, rows), run, size)), expected);
    }

    void lifetimeFeeDefault() { QCOMPARE(Rules().match(QStringLiteral("giro.lifetimeFee")), QStringLiteral("300000")); }

    void instalments_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("expected");

        auto with = [](const char16_t *name, const QString &value) {
            return QVariantMap{{QString::fromUtf16(name), value}};
        };
        QTest::newRow("회차 2019-03, Feb 2020") << "회차" << with(u"참고9", "2019-03") << true << 2020 << 2
                                                << QStringList{"12@0,0"};
        QTest::newRow("회차 without hyphen") << "회차" << with(u"참고9", "201903") << true << 2019 << 3
                                            << QStringList{"1@0,0"};
        QTest::newRow("회차 month before the first") << "회차" << with(u"참고9", "2019-03") << true << 2019 << 2
                                                    << QStringList{"0@0,0"};
        QTest::newRow("회차 further back") << "회차" << with(u"참고9", "2019-03") << true << 2018 << 12
                                          << QStringList{"-2@0,0"};
        QTest::newRow("회차 empty: year 0") << "회차" << QVariantMap{} << true << 2020 << 2
                                           << QStringList{"24243@0,0"};
        QTest::newRow("회차 2019-3 reads -3") << "회차" << with(u"참고9", "2019-3") << true << 2019 << 1
                                             << QStringList{"5@0,0"};
        QTest::newRow("총금액 comma") << "총금액" << with(u"참고10", "1,200,000원") << true << 2024 << 5
                                      << QStringList{"1,200,000@0,0"};
        QTest::newRow("총금액 no comma") << "총금액" << with(u"참고10", "1,200,000원") << false << 2024 << 5
                                         << QStringList{"1200000@0,0"};
        QTest::newRow("총금액 empty") << "총금액" << QVariantMap{} << true << 2024 << 5 << QStringList{"0@0,0"};
        QTest::newRow("총회차 as stored") << "총회차" << with(u"참고11", " 24회") << true << 2024 << 5
                                         << QStringList{" 24회@0,0"};
        QTest::newRow("총회차 empty") << "총회차" << QVariantMap{} << true << 2024 << 5 << QStringList{};
    }
    void instalments()
    {
        QFETCH(QString, item);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, comma);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, expected);
        LiveRun run = runOf(year, month);
        run.options.comma = comma;
        QCOMPARE(placed(drawn(ItemFamily::Instalments, item, memberWith(fields), run)), expected);
    }
};

QTEST_APPLESS_MAIN(TestLiveTotals)
#include "tst_live_totals.moc"
