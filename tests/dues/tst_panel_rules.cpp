// The dues panel's editing rules: amounts shown grouped and edited as digits, the separators of a date typed as
// digits, and the certificate period of a work year.
#include "dues/panel_rules.h"

#include <QtTest>

using namespace dues;

namespace {

// The date box after typing `keys` at its end, one key at a time, as the box's key handler applies the rule.
QString typeInto(QString text, const QString &keys)
{
    // Each key sees the text left by the one before it, so separators inserted along the way count
    // for later keys just as typed ones do.
    for (const QChar key : keys) {
        // The rule runs before the key takes effect and may only add what belongs in front of it:
        // for "2023" and the key 0 it gives "2023.", and the append below makes "2023.0".
        text = dateBeforeKey(text, key);
        // Backspace arrives as character 8 and has to remove a character here; appending it would
        // leave a control character in the text. It removes an inserted dot like any other
        // character.
        if (key == QChar(8))
            text.chop(1);
        else
            text += key;
    }
    return text;
}

} // namespace

class TestPanelRules : public QObject {
    Q_OBJECT
private slots:
    void amounts_data()
    {
        // `shown` is the input of both conversions; `editing` is the text while the box is edited
        // and `left` the text once it is left.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("left");
        QTest::newRow("grouped") << "12,000" << "12000" << "12,000";
        // An empty box stays empty for editing but is shown as "0" afterwards, so the two
        // conversions are not plain inverses.
        QTest::newRow("empty") << "" << "" << "0";
        QTest::newRow("blank") << "  " << "" << "0";
        QTest::newRow("millions") << "1234567" << "1234567" << "1,234,567";
        QTest::newRow("negative") << "-3,000" << "-3000" << "-3,000";
        QTest::newRow("unit typed") << "5000원" << "5000" << "5,000";
        QTest::newRow("zero") << "0" << "0" << "0";
    }
    void amounts()
    {
        QFETCH(QString, shown);
        QFETCH(QString, editing);
        QFETCH(QString, left);
        QCOMPARE(amountForEditing(shown), editing);
        QCOMPARE(amountForShowing(shown), left);
        // Leaving the box converts the edited digits, not the grouped text, so the result must be
        // the same by that route: "5000원" gives "5000", then "5,000".
        QCOMPARE(amountForShowing(amountForEditing(shown)), left);
    }

    void dateTyping_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("eight digits") << "" << "20230512" << "2023.05.12";
        QTest::newRow("one-digit day") << "" << "2023051" << "2023.05.1";
        // After "2023" a typed dot must not get a second one in front of it.
        QTest::newRow("with its own dots") << "" << "2023.05.12" << "2023.05.12";
        QTest::newRow("with dashes") << "" << "2023-05-12" << "2023-05-12";
        // The first five keys give "2023.0"; the three backspaces then give "2023.", "2023" and
        // "202".
        QTest::newRow("backspace over an inserted dot") << "" << QStringLiteral("20230\b\b\b") << "202";
        // Two backspaces lead back to "2023", where the next digit gets its dot again.
        QTest::newRow("retyped after backspace") << "" << QStringLiteral("20230\b\b5") << "2023.5";
        QTest::newRow("a tick's date extended") << "2026-04-20" << "1" << "2026-04-201";
        // The leading blank makes the text five characters long, yet the dot comes after the year,
        // so the length has to be taken without outer blanks.
        QTest::newRow("blanks around") << " 2023" << "0" << " 2023.0";
        // Seven characters, as many as in "2023.05", but a separator already ends the text and no
        // dot may follow it.
        QTest::newRow("dashed month") << "2023-5-" << "1" << "2023-5-1";
    }
    void dateTyping()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QCOMPARE(typeInto(before, keys), after);
    }

    void clipboardKeysAndBackspaceLeaveTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("backspace") << 8;
        QTest::newRow("ctrl+c") << 3;
        QTest::newRow("ctrl+v") << 22;
        QTest::newRow("ctrl+x") << 24;
    }
    void clipboardKeysAndBackspaceLeaveTheText()
    {
        QFETCH(int, key);
        QVERIFY(!dateRuleTakes(QChar(key)));
        // Both texts stand where a digit would bring in a dot, as the last two comparisons show,
        // so an unchanged text is due to the key and not to the length.
        for (const QString &text : {QStringLiteral("2023"), QStringLiteral("2023.05")})
            QCOMPARE(dateBeforeKey(text, QChar(key)), text);
        QVERIFY(dateRuleTakes(QLatin1Char('1')));
        QCOMPARE(dateBeforeKey(QStringLiteral("2023"), QLatin1Char('1')), QStringLiteral("2023."));
        QCOMPARE(dateBeforeKey(QStringLiteral("2023.05"), QLatin1Char('1')), QStringLiteral("2023.05."));
    }

    void certificatePeriodIsTheWorkYear()
    {
        const auto [from, to] = certificatePeriod(2025);
        QCOMPARE(from, QDate(2025, 1, 1));
        // The end is the first day of December, not the 31st: the period is held as months, each
        // by its first day.
        QCOMPARE(to, QDate(2025, 12, 1));
    }
};

QTEST_GUILESS_MAIN(TestPanelRules)
#include "tst_panel_rules.moc"
