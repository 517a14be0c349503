/*
 * Checks the helpers that clean typed text: amounts, house numbers, blanks, line breaks, dates,
 * telephone area codes and resident numbers. The cleaners share one table, whose first column
 * names the function to call, so a new case is just a new row. The telephone and resident number
 * checks have tables of their own. For resident numbers the result separates text of the wrong
 * length from a number whose last digit does not fit, because the latter is still accepted with a
 * warning.
 */
#include "common/text_helpers.h"

#include <QtTest>

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void cleaners_data()
    {
        QTest::addColumn<QString>("fn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Amounts and numbers.
        QTest::newRow("su amount") << "Su" << " 2,750.5 " << "27505";
        QTest::newRow("su negative") << "Su" << "-12" << "-12";
        // The blank after the sign is dropped and the sign kept, because the minus still comes
        // first.
        QTest::newRow("su sign then space") << "Su" << "- 5" << "-5";
        // A minus after a digit is dropped, so 5-3 becomes 53 and not a negative number.
        QTest::newRow("su inner minus") << "Su" << "5-3" << "53";
        QTest::newRow("su letters") << "Su" << "abc" << "";
        // A lone minus can come back, so a result that is not empty is not yet a number.
        QTest::newRow("su minus letters") << "Su" << "-abc" << "-";
        QTest::newRow("su spaces") << "Su" << "   " << "";
        QTest::newRow("su line breaks") << "Su" << " 12\r\n" << "12";
        // The line break goes before the sign is judged; otherwise the minus would not count as
        // leading and the amount would turn positive.
        QTest::newRow("su minus after break") << "Su" << "\r\n-7" << "-7";
        QTest::newRow("su full-width digits") << "Su" << QStringLiteral("１２") << "";
        QTest::newRow("sujuso house number") << "SuJuso" << QStringLiteral("123-45 번지") << "123-45";
        QTest::newRow("sujuso every dash") << "SuJuso" << "-1-2-" << "-1-2-";
        QTest::newRow("suPoint decimal") << "SuPoint" << "12.5" << "12.5";
        // Differs from Su: a minus between digits is moved to the front, so 1-2.5 becomes -12.5.
        QTest::newRow("suPoint inner minus") << "SuPoint" << "1-2.5" << "-12.5";
        QTest::newRow("suPoint negative") << "SuPoint" << "-3.0" << "-3.0";
        QTest::newRow("suPoint spaces") << "SuPoint" << "  " << "";
        // Spaces and line breaks.
        QTest::newRow("xTrim") << "xTrim" << " a b " << "ab";
        // Only the ordinary blank is removed; the tab and the full-width space U+3000 stay.
        QTest::newRow("xTrim keeps tab and full-width") << "xTrim" << QStringLiteral("a\t b\u3000c") << QStringLiteral("a\tb\u3000c");
        QTest::newRow("removeEnter") << "RemoveEnter" << "  a b\r\nc  " << "a bc";
        QTest::newRow("removeEnter lone lf") << "RemoveEnter" << "x\ny" << "xy";
        // The tabs shield the inner text, since only ordinary blanks at the ends are cut.
        QTest::newRow("trimSpaces only spaces") << "TrimSpaces" << " \ta\t " << "\ta\t";
        // Dates from older files.
        QTest::newRow("pointDate slashes") << "PointDate" << "2003/01/05" << "2003.01.05";
        // Month and day are not padded with zeros.
        QTest::newRow("pointDate dashes") << "PointDate" << "2003-1-5" << "2003.1.5";
        QTest::newRow("pointDate empty") << "PointDate" << "" << "";
        // Each unit turns into a point, the last one too, which leaves a point at the end.
        QTest::newRow("pointDate hangul units") << "PointDate" << QStringLiteral("2003년1월5일") << "2003.1.5.";
    }
    void cleaners()
    {
        QFETCH(QString, fn);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString got;
        if (fn == "Su") got = Su(text);
        else if (fn == "SuJuso") got = SuJuso(text);
        else if (fn == "SuPoint") got = SuPoint(text);
        else if (fn == "xTrim") got = xTrim(text);
        else if (fn == "RemoveEnter") got = RemoveEnter(text);
        else if (fn == "TrimSpaces") got = TrimSpaces(text);
        else if (fn == "PointDate") got = PointDate(text);
        else QFAIL("unknown function");
        QCOMPARE(got, expected);
    }

    void longTextHasNoLimit()
    {
        // Older code counted in 16 bits and failed past 32767 characters.
        const QString longText = QString(40000, QLatin1Char('1'));
        QCOMPARE(xTrim(longText).size(), 40000);
        // The slash stands at index 40000, so this fails if the replacement stops anywhere before
        // the end.
        QCOMPARE(PointDate(longText + QLatin1Char('/')).right(1), QStringLiteral("."));
    }

    void telNoInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("seoul") << "02" << "02-";
        QTest::newRow("gyeonggi") << "031" << "031-";
        QTest::newRow("jeju") << "064" << "064-";
        QTest::newRow("internet phone") << "070" << "070-";
        QTest::newRow("sejong") << "044" << "044-";
        QTest::newRow("mobile 010") << "010" << "010-";
        QTest::newRow("mobile 019") << "019" << "019-";
        // Blanks are ignored when the code is looked up but kept in the result, and the dash goes
        // after them.
        QTest::newRow("spaces around 02") << " 02 " << " 02 -";
        // The whole text must be an area code; starting with 031 is not enough.
        QTest::newRow("four digits") << "0312" << "0312";
        QTest::newRow("not an area code") << "045" << "045";
        QTest::newRow("one digit") << "0" << "0";
        // Applying the helper to its own result does not add a second dash.
        QTest::newRow("already dashed") << "02-" << "02-";
        QTest::newRow("empty") << "" << "";
    }
    void telNoInput()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TelNoInput(text), expected);
    }

    void jIdChk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        // 900101-123456x: weighted sum 124, remainder 3, check 8.
        QTest::newRow("valid with dash") << "900101-1234568" << int(JIdCheck::Valid);
        QTest::newRow("valid without dash") << "9001011234568" << int(JIdCheck::Valid);
        QTest::newRow("wrong last digit") << "9001011234567" << int(JIdCheck::CheckDigitMismatch);
        // 000000-000002x: sum 10, remainder 10, check 1.
        QTest::newRow("remainder 10") << "0000000000021" << int(JIdCheck::Valid);
        // 000000-000400x: sum 12, remainder 1, check 0 (11 - 1 = 10 counts as 0).
        QTest::newRow("remainder 1 gives 0") << "0000000004000" << int(JIdCheck::Valid);
        QTest::newRow("remainder 1 not 10") << "0000000004001" << int(JIdCheck::CheckDigitMismatch);
        // All zeros: remainder 0, check 1 (11 counts as 1).
        QTest::newRow("remainder 0 gives 1") << "0000000000001" << int(JIdCheck::Valid);
        // Thirteen digits are enough to be taken as a number, so this is a mismatch and not a
        // rejected text.
        QTest::newRow("remainder 0 not 0") << "0000000000000" << int(JIdCheck::CheckDigitMismatch);
        QTest::newRow("12 digits") << "900101123456" << int(JIdCheck::NotAResidentNumber);
        QTest::newRow("14 digits") << "90010112345651" << int(JIdCheck::NotAResidentNumber);
        QTest::newRow("empty") << "" << int(JIdCheck::NotAResidentNumber);
    }
    void jIdChk()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        const JIdCheck r = JIdChk(text);
        QCOMPARE(int(r.outcome), outcome);
        // Accepted is wider than valid: a wrong check digit alone does not turn a number away.
        QCOMPARE(r.accepted(), outcome != JIdCheck::NotAResidentNumber);
        QCOMPARE(r.checkDigitMatches(), outcome == JIdCheck::Valid);
        // The warning belongs to the mismatch alone; text that is no resident number gets none.
        QCOMPARE(r.warning().isEmpty(), outcome != JIdCheck::CheckDigitMismatch);
    }

    void jIdChkNewerNumberIsKeptWithWarning()
    {
        // A number issued after October 2020 ends in a random digit: kept, with a warning that says why.
        // (Its check digit would be 5.)
        const JIdCheck r = JIdChk(QStringLiteral("211015-3847269"));
        // The weighted sum is 215, which leaves 6 when divided by 11, so 11 - 6 = 5 differs from
        // the final 9.
        QVERIFY(r.accepted());
        QVERIFY(!r.checkDigitMatches());
        QVERIFY(r.warning().contains(QStringLiteral("2020년 10월")));
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_text_helpers.moc"
