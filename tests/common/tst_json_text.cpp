// JSON and URL text: escaped requests read back by an independent strict parser, replies written by Qt's JSON
// writer read by JsonValue.
#include "platform/app_error.h"
#include "common/json_text.h"
#include "support/strict_json.h"
#include "support/temp_program.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// The value of "v" in a request body built the way the program builds one, read by a strict parser of the
// tests' own; a null text when the body is not valid JSON.
QString parsedBack(const QString &escaped)
{
    bool ok = false;
    // The text goes between quotes without further treatment, so a quote or control character that
    // was left unescaped breaks the body and is caught here.
    const QVariant doc = strictjson::parse(("{\"v\":\"" + escaped + "\"}").toUtf8(), &ok);
    // QCOMPARE takes a null and an empty QString as equal, so a caller that must tell a failed
    // parse from an empty text has to ask isNull().
    if (!ok)
        return QString();
    return doc.toMap().value(QStringLiteral("v")).toString();
}
} // namespace

// The readers tested here differ in how much they forgive. JsonValue looks through nested values
// and falls back to a text search when the JSON is invalid; JsonTopValue accepts only a member of
// the outermost object; JsonIsWholeObject and JsonOkOf also reject repeated keys and trailing
// text.
class TestJsonText : public QObject {
    Q_OBJECT
private slots:
    // The judge itself: it must refuse what Qt's parser lets through.
    void strictParserRefusesInvalidJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("raw control character") << QByteArray("{\"v\":\"a\x01\"}");
        QTest::newRow("raw line feed") << QByteArray("{\"v\":\"a\nb\"}");
        QTest::newRow("unknown escape") << QByteArray("{\"v\":\"\\q\"}");
        QTest::newRow("trailing comma") << QByteArray("{\"v\":1,}");
        QTest::newRow("text after the value") << QByteArray("{} x");
        QTest::newRow("cut off") << QByteArray("{\"v\":\"a");
    }
    void strictParserRefusesInvalidJson()
    {
        QFETCH(QByteArray, text);
        // Starts as true, so a parser that forgot to set it would fail the test.
        bool ok = true;
        strictjson::parse(text, &ok);
        QVERIFY(!ok);
    }

    void everyControlCharacterGivesValidJson()
    {
        for (ushort c = 0; c < 0x20; ++c) {
            const QString text = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
            QString folded = text;
            // A lone CR turns into a line feed too; the CR LF pair is tested in the next table.
            if (c == '\r' || c == '\n')
                folded = QStringLiteral("a\nb");
            else if (c == '\t')
                folded = QStringLiteral("a b");
            QCOMPARE(parsedBack(JsonEsc(text)), folded);
            // pfJsonEsc keeps what JsonEsc folds: CR, LF and tab all come back as they were.
            QCOMPARE(parsedBack(pfJsonEsc(text)), text);
        }
    }

    void escapedTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("quote and backslash") << QStringLiteral("say \"hi\" \\ C:\\temp\\")
                                             << QStringLiteral("say \"hi\" \\ C:\\temp\\");
        QTest::newRow("CR LF pair is one line break") << QStringLiteral("줄1\r\n줄2") << QStringLiteral("줄1\n줄2");
        // Only CR followed by LF is merged. In the reverse order each character gives its own line
        // break.
        QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
        QTest::newRow("tab becomes a blank") << QStringLiteral("a\tb") << QStringLiteral("a b");
        QTest::newRow("Hangul and symbols") << QStringLiteral("똠방각하 ☎ / <>&") << QStringLiteral("똠방각하 ☎ / <>&");
        // These backslashes are ordinary characters. Unless they are escaped themselves, the
        // parser would read a line break and an A.
        QTest::newRow("escape-looking text") << QStringLiteral("\\n \\u0041 \\\"") << QStringLiteral("\\n \\u0041 \\\"");
        QTest::newRow("empty") << QString() << QString();
    }
    void escapedTextRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        const QString back = parsedBack(JsonEsc(text));
        // Catches a body that failed to parse, which the comparison below would accept if the
        // expected text were empty.
        QVERIFY(!back.isNull() || text.isEmpty());
        QCOMPARE(back, folded);
        QCOMPARE(parsedBack(pfJsonEsc(text)), text);
    }

    void valueOfKey_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString sms = QStringLiteral("{\"result\":\"ok\",\"sentCount\":3,\"balance\":1520.5}");
        QTest::newRow("number") << sms << QStringLiteral("sentCount") << QStringLiteral("3");
        // The key must match whole: "sent" is only the beginning of sentCount, so nothing is
        // found.
        QTest::newRow("prefix of a key") << sms << QStringLiteral("sent") << QString();
        QTest::newRow("decimal as written") << sms << QStringLiteral("balance") << QStringLiteral("1520.5");
        QTest::newRow("missing key") << sms << QStringLiteral("nothing") << QString();
        // A JSON null reads as an empty text, while the quoted word in the next row comes back as
        // its four letters.
        QTest::newRow("null") << QStringLiteral("{\"homepageId\":null}") << QStringLiteral("homepageId") << QString();
        QTest::newRow("the string null") << QStringLiteral("{\"a\":\"null\"}") << QStringLiteral("a")
                                         << QStringLiteral("null");
        QTest::newRow("escaped quote") << QStringLiteral("{\"m\":\"say \\\"hi\\\" now\"}") << QStringLiteral("m")
                                       << QStringLiteral("say \"hi\" now");
        QTest::newRow("line break and unicode escape")
            << QStringLiteral("{\"m\":\"a\\nb\\u00e9\\ud55c\"}") << QStringLiteral("m") << QStringLiteral("a\nbé한");
        QTest::newRow("tab and line break before the value")
            << QStringLiteral("{\"a\":\t\n\"x\"}") << QStringLiteral("a") << QStringLiteral("x");
        // The reply's own id wins although the nested one stands earlier in the text.
        QTest::newRow("top level before nested")
            << QStringLiteral("{\"data\":{\"id\":\"inner\"},\"id\":\"outer\"}") << QStringLiteral("id")
            << QStringLiteral("outer");
        QTest::newRow("only nested") << QStringLiteral("{\"data\":{\"user\":{\"homepageId\":\"demo\"}},\"ok\":true}")
                                     << QStringLiteral("homepageId") << QStringLiteral("demo");
        QTest::newRow("key inside an array") << QStringLiteral("{\"list\":[{\"zip\":\"06236\"}]}")
                                             << QStringLiteral("zip") << QStringLiteral("06236");
        // The first "id" in the text is the value of name. Only a string in key position may
        // match, so the answer is 7.
        QTest::newRow("key that is a string value")
            << QStringLiteral("{\"name\":\"id\",\"id\":\"7\"}") << QStringLiteral("id") << QStringLiteral("7");
        QTest::newRow("object value") << QStringLiteral("{\"o\":{\"a\":1,\"b\":{\"c\":2}}}") << QStringLiteral("o")
                                      << QStringLiteral("{\"a\":1,\"b\":{\"c\":2}}");
        // Objects and arrays come back as JSON text, without the blanks between their tokens.
        QTest::newRow("array value") << QStringLiteral("{\"a\":[1, 2]}") << QStringLiteral("a")
                                     << QStringLiteral("[1,2]");
        QTest::newRow("true") << QStringLiteral("{\"ok\":true}") << QStringLiteral("ok") << QStringLiteral("true");
        // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double
        // would end in 2 instead of 3.
        QTest::newRow("big integer") << QStringLiteral("{\"n\":9007199254740993}") << QStringLiteral("n")
                                     << QStringLiteral("9007199254740993");
        // QJsonObject sorts its keys, which would put alpha first. The search has to follow the
        // order of the text.
        QTest::newRow("nested objects in the reply's order")
            << QStringLiteral("{\"zeta\":{\"id\":\"first\"},\"alpha\":{\"id\":\"second\"}}")
            << QStringLiteral("id") << QStringLiteral("first");
        QTest::newRow("nested arrays in the reply's order")
            << QStringLiteral("{\"z\":[{\"zip\":\"1\"}],\"a\":[{\"zip\":\"2\"}]}") << QStringLiteral("zip")
            << QStringLiteral("1");
        // Depth counts before position: the k two objects down is passed over for the one a single
        // object down.
        QTest::newRow("shallower wins over earlier deeper")
            << QStringLiteral("{\"a\":{\"b\":{\"k\":\"deep\"}},\"c\":{\"k\":\"shallow\"}}") << QStringLiteral("k")
            << QStringLiteral("shallow");
        QTest::newRow("repeated key gives the first") << QStringLiteral("{\"id\":\"first\",\"id\":\"second\"}")
                                                      << QStringLiteral("id") << QStringLiteral("first");
        // The first occurrence decides even when it is null; the second is not used to fill the
        // gap.
        QTest::newRow("repeated key, first is null") << QStringLiteral("{\"id\":null,\"id\":\"second\"}")
                                                     << QStringLiteral("id") << QString();
        QTest::newRow("trailing zero kept") << QStringLiteral("{\"n\":1.50}") << QStringLiteral("n")
                                            << QStringLiteral("1.50");
        // Larger than a signed 64-bit integer can hold, so the digits must be copied as text and
        // not converted.
        QTest::newRow("20-digit number kept") << QStringLiteral("{\"n\":12345678901234567890}")
                                              << QStringLiteral("n") << QStringLiteral("12345678901234567890");
        QTest::newRow("exponent as written") << QStringLiteral("{\"n\": -1.0E+3 }") << QStringLiteral("n")
                                             << QStringLiteral("-1.0E+3");
        // Blanks between tokens go, but the one inside "x y" belongs to a string and stays, as
        // does the zero of 1.50.
        QTest::newRow("object keeps order and number text")
            << QStringLiteral("{\"o\": {\"b\": 1.50, \"a\": [2, \"x y\"]}}") << QStringLiteral("o")
            << QStringLiteral("{\"b\":1.50,\"a\":[2,\"x y\"]}");
        QTest::newRow("escaped key") << QStringLiteral("{\"i\\u0064\":\"7\"}") << QStringLiteral("id")
                                     << QStringLiteral("7");
        // The low byte of U+015C is 0x5C, the code of a backslash, so a check of that byte alone
        // would accept the escape. Refusing it sends the reply to the text search, which finds the
        // nested k first and drops the backslash; reading it as JSON would have given outer.
        QTest::newRow("escape of a character past ASCII is not JSON")
            << QStringLiteral("{\"a\":{\"k\":\"\\\u015C\"},\"k\":\"outer\"}") << QStringLiteral("k")
            << QStringLiteral("\u015C");
        // The comma before the last brace makes the JSON invalid. The text search knows no depth
        // and takes the first k, so the answer is inner and not outer.
        QTest::newRow("invalid JSON searched as text")
            << QStringLiteral("{\"a\":{\"k\":\"inner\"},\"k\":\"outer\",}") << QStringLiteral("k")
            << QStringLiteral("inner");
        // A number at the very end of a cut reply is returned as far as it goes.
        QTest::newRow("cut off after a value") << QStringLiteral("{\"a\":\"x\",\"b\": 12") << QStringLiteral("b")
                                               << QStringLiteral("12");
        // The cut lies in a later key. The string asked for is closed, so it is still read, with
        // its escape decoded.
        QTest::newRow("cut off, string with escapes")
            << QStringLiteral("{\"a\":\"x\\\"y\",\"b") << QStringLiteral("a") << QStringLiteral("x\"y");
        QTest::newRow("cut off, null") << QStringLiteral("{\"a\": null ") << QStringLiteral("a") << QString();
        QTest::newRow("empty reply") << QString() << QStringLiteral("a") << QString();
        QTest::newRow("plain text reply") << QStringLiteral("06236\t서울특별시") << QStringLiteral("a") << QString();
    }
    void valueOfKey()
    {
        QFETCH(QString, reply);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(JsonValue(reply, key), value);
    }

    // Nesting far deeper than any reply: no stack is exhausted, the reply is searched as text.
    void deepNestingIsSearchedAsText()
    {
        const qsizetype depth = 100000;
        // The brackets balance, so this is valid JSON and nothing but its depth sets it apart.
        const QString reply = QString(depth, QLatin1Char('[')) + QStringLiteral("{\"k\": 7}") + QString(depth, QLatin1Char(']'));
        QCOMPARE(JsonValue(reply, QStringLiteral("k")), QStringLiteral("7"));
    }

    // A reply written by Qt's JSON writer, with every awkward character, reads back whole.
    void writtenReplyReadsBack()
    {
        QString awkward;
        // Begins at 1, leaving NUL out; the escaping test above includes it.
        for (ushort c = 1; c < 0x20; ++c)
            awkward += QChar(c);
        awkward += QStringLiteral(" \"\\/ 한글 똠");
        const QJsonObject o{{QStringLiteral("message"), awkward},
                            {QStringLiteral("inner"), QJsonObject{{QStringLiteral("k"), 1}}},
                            {QStringLiteral("count"), 42}};
        // The indented form adds line breaks and blanks around the members, so skipping white
        // space is tested as well.
        const QString reply = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
        QCOMPARE(JsonValue(reply, QStringLiteral("message")), awkward);
        QCOMPARE(JsonValue(reply, QStringLiteral("count")), QStringLiteral("42"));
        // k exists only in the inner object, so this also exercises the nested search on a written
        // reply.
        QCOMPARE(JsonValue(reply, QStringLiteral("k")), QStringLiteral("1"));
    }

    // The top-level reading: only a member of the reply's own object counts, whatever nested objects or the text
    // around a JSON fragment say.
    void topLevelValue_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("value");
        QTest::newRow("bare true") << QStringLiteral("{\"ok\":true}") << QStringLiteral("true");
        QTest::newRow("string decoded") << QStringLiteral("{\"ok\" : \"tr\\u0075e\"}") << QStringLiteral("true");
        QTest::newRow("number as written") << QStringLiteral("{\"ok\":12.50}") << QStringLiteral("12.50");
        QTest::newRow("null") << QStringLiteral("{\"ok\":null}") << QString();
        // JsonValue would find the nested true here. For a reply that reports an error, that would
        // turn a failure into a success.
        QTest::newRow("nested only") << QStringLiteral("{\"error\":{\"ok\":true},\"message\":\"잔액 부족\"}") << QString();
        QTest::newRow("nested first, own after") << QStringLiteral("{\"error\":{\"ok\":true},\"ok\":false}")
                                                 << QStringLiteral("false");
        // The outermost value is an array, so the reply has no object of its own and the answer is
        // empty.
        QTest::newRow("in an array") << QStringLiteral("[{\"ok\":true}]") << QString();
        // There is no fallback to a text search, unlike JsonValue, so a JSON fragment within a
        // page counts for nothing.
        QTest::newRow("in an error page") << QStringLiteral("<html><body>{\"ok\":true}</body></html>") << QString();
        // The quotes are escaped, so "ok" is part of the message and not a key.
        QTest::newRow("in a string") << QStringLiteral("{\"message\":\"\\\"ok\\\":true\"}") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void topLevelValue()
    {
        QFETCH(QString, reply);
        QTEST(JsonTopValue(reply, QStringLiteral("ok")), "value");
    }

    // The strict reading of a reply's verdict: one whole object, nothing after it, no key twice, bounded nesting,
    // and its own "ok" true or false; anything else says nothing sure.
    void strictVerdict_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("verdict");
        // Held as int because the column is an int; JsonOk then needs no registration with Qt's
        // meta-type system.
        const int yes = int(JsonOk::Yes), no = int(JsonOk::No), unreadable = int(JsonOk::Unreadable);
        QTest::newRow("true") << QStringLiteral("{\"ok\":true,\"n\":1}") << true << yes;
        QTest::newRow("string true, blanks around") << QStringLiteral(" \r\n{ \"ok\" : \"true\" }\n") << true << yes;
        QTest::newRow("false") << QStringLiteral("{\"ok\":false,\"message\":\"x\"}") << true << no;
        QTest::newRow("string false") << QStringLiteral("{\"ok\":\"false\"}") << true << no;
        // The two columns are independent: a well-formed object can still give no verdict. The
        // words are compared with case, so "True" is neither yes nor no, and neither is the number
        // 1 below.
        QTest::newRow("True") << QStringLiteral("{\"ok\":\"True\"}") << true << unreadable;
        QTest::newRow("one") << QStringLiteral("{\"ok\":1}") << true << unreadable;
        QTest::newRow("null") << QStringLiteral("{\"ok\":null}") << true << unreadable;
        QTest::newRow("missing") << QStringLiteral("{\"message\":\"x\"}") << true << unreadable;
        QTest::newRow("nested only") << QStringLiteral("{\"error\":{\"ok\":true}}") << true << unreadable;
        // Repeats are counted within one object. The inner ok is a different member and does not
        // disturb the outer one.
        QTest::newRow("same key in two objects") << QStringLiteral("{\"ok\":true,\"d\":{\"ok\":false}}") << true << yes;
        // The object at the front is complete and says true, yet anything but blanks after it
        // makes the whole reply unreadable.
        QTest::newRow("trailing banner") << QStringLiteral("{\"ok\":true}<!-- proxy -->") << false << unreadable;
        QTest::newRow("second object") << QStringLiteral("{\"ok\":true}{\"ok\":false}") << false << unreadable;
        // A broken reply gives Unreadable here, whereas JsonTopValue throws on one.
        QTest::newRow("cut") << QStringLiteral("{\"ok\":true,\"sent") << false << unreadable;
        QTest::newRow("array") << QStringLiteral("[{\"ok\":true}]") << false << unreadable;
        QTest::newRow("HTML") << QStringLiteral("<html>{\"ok\":true}</html>") << false << unreadable;
        QTest::newRow("ok twice") << QStringLiteral("{\"ok\":true,\"ok\":false}") << false << unreadable;
        // The repeated key alone is enough to refuse the reply, even when both values agree.
        QTest::newRow("ok twice, same value") << QStringLiteral("{\"ok\":true,\"ok\":true}") << false << unreadable;
        QTest::newRow("key twice, escaped spelling") << QStringLiteral("{\"ok\":true,\"\\u006fk\":false}") << false
                                                      << unreadable;
        // A repeat at any depth spoils the whole reply, although the ok at the top is clear.
        QTest::newRow("key twice in a nested object") << QStringLiteral("{\"ok\":true,\"d\":{\"a\":1,\"a\":2}}") << false
                                                      << unreadable;
        // 199 arrays inside the outer object make 200 levels, which must still be accepted. The
        // next row must be refused; the exact limit lies somewhere between and is not fixed by
        // these rows.
        QTest::newRow("200 deep") << QStringLiteral("{\"ok\":true,\"x\":") + QString(199, u'[') + QString(199, u']')
                + QStringLiteral("}")
                                  << true << yes;
        QTest::newRow("100,000 deep") << QStringLiteral("{\"ok\":true,\"x\":") + QString(100000, u'[')
                + QString(100000, u']') + QStringLiteral("}")
                                      << false << unreadable;
        QTest::newRow("empty") << QString() << false << unreadable;
    }
    void strictVerdict()
    {
        QFETCH(QString, reply);
        QTEST(JsonIsWholeObject(reply), "whole");
        QTEST(int(JsonOkOf(reply)), "verdict");
    }

    // An object broken off is no reply to read, as for JsonValue.
    void topLevelOfBrokenObjectThrows()
    {
        TempProgram p;
        // ok is complete before the break, but its value must not be returned from an object that
        // never closes.
        QVERIFY_THROWS_EXCEPTION(AppError, JsonTopValue(QStringLiteral("{\"ok\":true,\"m\":\"cut"), QStringLiteral("ok")));
        // Here the object is whole and one brace too many follows. This throws too, while a reply
        // that does not begin with an object, such as the page above, just gives an empty text.
        QVERIFY_THROWS_EXCEPTION(AppError, JsonTopValue(QStringLiteral("{\"ok\":true}}"), QStringLiteral("ok")));
    }

    void unterminatedStringIsLoggedAndThrown()
    {
        // Gives the test a program folder of its own, where the log file is looked for at the end.
        TempProgram p;
        try {
            // Unlike the cut replies in the table, the string asked for is itself unfinished, so
            // there is no complete value to return.
            JsonValue(QStringLiteral("{\"a\":\"never closed"), QStringLiteral("a"));
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::InvalidArgument));
        }
        // The error must reach the day's log as well as the caller.
        QVERIFY(!p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString("yyyyMMdd") + ".log").isEmpty());
    }

    void urlEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // A blank becomes %20 and not a plus sign.
        QTest::newRow("blank") << QStringLiteral("a b") << QStringLiteral("a%20b");
        QTest::newRow("kept marks") << QStringLiteral("Az09-._~") << QStringLiteral("Az09-._~");
        // The plus has to be encoded because UrlDecode reads a bare one as a blank; left alone, it
        // would not survive the round trip.
        QTest::newRow("reserved") << QStringLiteral("a+b&c=d/%") << QStringLiteral("a%2Bb%26c%3Dd%2F%25");
        QTest::newRow("Hangul") << QStringLiteral("가") << QStringLiteral("%EA%B0%80");
        // The two surrogates must be joined into one code point before encoding. Taken separately
        // they would give two three-byte sequences instead of these four bytes.
        QTest::newRow("four-byte character") << QStringLiteral("😀") << QStringLiteral("%F0%9F%98%80");
        QTest::newRow("empty") << QString() << QString();
    }
    void urlEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(UrlEncU8(text), encoded);
        QCOMPARE(UrlDecode(encoded), text);
    }

    void urlDecoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("plus") << QStringLiteral("a+b") << QStringLiteral("a b");
        QTest::newRow("comma") << QStringLiteral("a%2Cb") << QStringLiteral("a,b");
        // Neighbouring escapes are gathered and decoded together as UTF-8, since a single byte
        // such as ED means nothing alone. Hex digits may be in either case.
        QTest::newRow("lower-case hex, joined UTF-8") << QStringLiteral("%ed%95%9c%EA%B8%80") << QStringLiteral("한글");
        QTest::newRow("UTF-8 between plain text") << QStringLiteral("x%EB%98%A0y") << QStringLiteral("x똠y");
        // An escape cut short by the end of the text stays as it is, here and in the next row; two
        // characters that are not hex throw instead.
        QTest::newRow("ends with percent") << QStringLiteral("a%") << QStringLiteral("a%");
        QTest::newRow("percent and one character") << QStringLiteral("a%4") << QStringLiteral("a%4");
        QTest::newRow("byte that is not UTF-8") << QStringLiteral("%FFa") << QStringLiteral("\uFFFDa");
        // The bad byte becomes one U+FFFD, and the complete sequences on both sides of it still
        // decode.
        QTest::newRow("one bad byte in a run") << QStringLiteral("%ED%95%9C%FF%EA%B8%80")
                                               << QStringLiteral("한\uFFFD글");
        // 80 can only continue a sequence and A did not open one, so it is replaced alone and
        // decoding resumes at EB.
        QTest::newRow("stray continuation byte") << QStringLiteral("%41%80%EB%98%A0") << QStringLiteral("A\uFFFD똠");
        // EA announces three bytes but only two are there. Each of them gives its own U+FFFD, so
        // the count of replacements is part of the contract.
        QTest::newRow("cut UTF-8 sequence") << QStringLiteral("%EA%B0") << QStringLiteral("\uFFFD\uFFFD");
        QTest::newRow("cut sequence before a character") << QStringLiteral("%EA%B0x") << QStringLiteral("\uFFFD\uFFFDx");
        // Characters that are not escaped pass through unchanged, whatever their code.
        QTest::newRow("literal Hangul") << QStringLiteral("한+글") << QStringLiteral("한 글");
    }
    void urlDecoding()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(UrlDecode(text), decoded);
    }

    void badEscapeIsTypeMismatch()
    {
        TempProgram p;
        QVERIFY_THROWS_EXCEPTION(AppError, UrlDecode(QStringLiteral("a%ZZb")));
        try {
            // One wrong digit is enough: G is not hex, although the 1 after it is.
            UrlDecode(QStringLiteral("%G1"));
        } catch (const AppError &e) {
            QCOMPARE(e.number, 13);
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonText)
#include "tst_json_text.moc"
