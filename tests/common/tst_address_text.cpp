/*
 * Checks the address helpers against tables of input and expected text: expanding a typed province
 * or city name, shortening it again, finding the short province name of a word, and breaking an
 * address into three lines. QTest runs a slot once for each row its _data slot adds, and QFETCH
 * finds a value by column name and type, so the two must agree on both. One loop chains expanding
 * and shortening to show that they fit together. Widths in the split tests are bytes as LenH
 * counts them: two for a Hangul syllable, one for an ASCII character.
 */
#include "common/address_text.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"

#include <QtTest>

class TestAddressText : public QObject {
    Q_OBJECT
private slots:
    // gfJusoConv expands only when the whole text is a known name followed by exactly one blank.
    // The rows without a blank, with two blanks or with more text after it pin this: they must
    // come back unchanged.
    void longForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("seoul") << QStringLiteral("서울 ") << QStringLiteral("서울특별시 ");
        QTest::newRow("daegu city") << QStringLiteral("대구시 ") << QStringLiteral("대구광역시 ");
        QTest::newRow("city in province") << QStringLiteral("성남시 ") << QStringLiteral("경기도 성남시 ");
        QTest::newRow("joined name") << QStringLiteral("경기도부천시 ") << QStringLiteral("경기도 부천시 ");
        QTest::newRow("cheonan in chungnam") << QStringLiteral("천안시 ") << QStringLiteral("충청남도 천안시 ");
        // Both the short and the old long name must lead to the present long name, so 강원 and 강원도
        // give the same result. The same holds for 전북 and 전라북도 below.
        QTest::newRow("gangwon") << QStringLiteral("강원 ") << QStringLiteral("강원특별자치도 ");
        QTest::newRow("gangwon old long") << QStringLiteral("강원도 ") << QStringLiteral("강원특별자치도 ");
        QTest::newRow("jeonbuk") << QStringLiteral("전북 ") << QStringLiteral("전북특별자치도 ");
        QTest::newRow("jeonbuk old long") << QStringLiteral("전라북도 ") << QStringLiteral("전북특별자치도 ");
        QTest::newRow("jeonju") << QStringLiteral("전주시 ") << QStringLiteral("전북특별자치도 전주시 ");
        QTest::newRow("jeonnam unchanged name") << QStringLiteral("전남 ") << QStringLiteral("전라남도 ");
        // The city shares its name with the province, so the province goes in front and the city
        // stays.
        QTest::newRow("jeju city keeps its name") << QStringLiteral("제주시 ") << QStringLiteral("제주특별자치도 제주시 ");
        QTest::newRow("sejong") << QStringLiteral("세종시 ") << QStringLiteral("세종특별자치시 ");
        QTest::newRow("cheongju short") << QStringLiteral("청주 ") << QStringLiteral("충청북도 청주시 ");
        QTest::newRow("no trailing space") << QStringLiteral("서울") << QStringLiteral("서울");
        QTest::newRow("more text") << QStringLiteral("서울 중구") << QStringLiteral("서울 중구");
        QTest::newRow("two spaces") << QStringLiteral("서울  ") << QStringLiteral("서울  ");
        QTest::newRow("quotes removed") << QStringLiteral("\"한빛\" 동문회\"") << QStringLiteral("한빛 동문회");
        // The quotes go but the name inside stays short, so the text left after their removal must
        // not be expanded in the same call.
        QTest::newRow("quoted name not expanded") << QStringLiteral("\"서울 \"") << QStringLiteral("서울 ");
        QTest::newRow("empty") << QString() << QString();
    }
    void longForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(gfJusoConv(text), expected);
    }

    // gfJusoConv2 replaces one name, at the very start and only with a blank after it. Old and new
    // long names shorten alike, and the rest of the address must stay as typed.
    void shortForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("seoul") << QStringLiteral("서울특별시 중구 세종대로 110") << QStringLiteral("서울 중구 세종대로 110");
        QTest::newRow("daegu city") << QStringLiteral("대구시 중구 공평로 88") << QStringLiteral("대구 중구 공평로 88");
        QTest::newRow("gwangju") << QStringLiteral("광주광역시 서구 내방로 111") << QStringLiteral("광주 서구 내방로 111");
        QTest::newRow("gangwon new") << QStringLiteral("강원특별자치도 춘천시 중앙로 1") << QStringLiteral("강원 춘천시 중앙로 1");
        QTest::newRow("gangwon old") << QStringLiteral("강원도 춘천시 중앙로 1") << QStringLiteral("강원 춘천시 중앙로 1");
        QTest::newRow("jeonbuk new") << QStringLiteral("전북특별자치도 전주시 완산구 효자로 225") << QStringLiteral("전북 전주시 완산구 효자로 225");
        QTest::newRow("jeonbuk old") << QStringLiteral("전라북도 전주시 완산구 효자로 225") << QStringLiteral("전북 전주시 완산구 효자로 225");
        QTest::newRow("jeju") << QStringLiteral("제주특별자치도 제주시 문연로 6") << QStringLiteral("제주 제주시 문연로 6");
        QTest::newRow("sejong") << QStringLiteral("세종특별자치시 한누리대로 2130") << QStringLiteral("세종 한누리대로 2130");
        QTest::newRow("only the start") << QStringLiteral("서울특별시 서울특별시 ") << QStringLiteral("서울 서울특별시 ");
        QTest::newRow("not at start") << QStringLiteral("(우) 서울특별시 중구") << QStringLiteral("(우) 서울특별시 중구");
        QTest::newRow("no space after") << QStringLiteral("서울특별시중구") << QStringLiteral("서울특별시중구");
        QTest::newRow("already short") << QStringLiteral("서울 중구") << QStringLiteral("서울 중구");
    }
    void shortForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(gfJusoConv2(text), expected);
    }

    // provinceShortName takes a single word and answers an empty string for anything that is not
    // itself a province or province-level city. 성남시 therefore gives nothing here, although
    // gfJusoConv puts its province in front of it.
    void provinceOfAWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("province");
        QTest::newRow("long") << QStringLiteral("서울특별시") << QStringLiteral("서울");
        QTest::newRow("short") << QStringLiteral("서울") << QStringLiteral("서울");
        QTest::newRow("city form") << QStringLiteral("대구시") << QStringLiteral("대구");
        QTest::newRow("province") << QStringLiteral("경기도") << QStringLiteral("경기");
        QTest::newRow("province short") << QStringLiteral("경북") << QStringLiteral("경북");
        QTest::newRow("renamed, old name") << QStringLiteral("강원도") << QStringLiteral("강원");
        QTest::newRow("sejong") << QStringLiteral("세종특별자치시") << QStringLiteral("세종");
        QTest::newRow("a city of a province") << QStringLiteral("성남시") << QString();
        QTest::newRow("a district") << QStringLiteral("강남구") << QString();
        // The blank that gfJusoConv needs makes the lookup fail here, so a caller must pass the
        // word already cut.
        QTest::newRow("with its trailing blank") << QStringLiteral("서울 ") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void provinceOfAWord()
    {
        QFETCH(QString, word);
        QTEST(provinceShortName(word), "province");
    }

    void everyLongFormIsShortenedAgain()
    {
        // What the program writes as a long name must be recognised when it reads an address back.
        const QStringList shortNames = {
            QStringLiteral("서울 "), QStringLiteral("부산 "), QStringLiteral("대구 "), QStringLiteral("인천 "),
            QStringLiteral("광주 "), QStringLiteral("대전 "), QStringLiteral("울산 "), QStringLiteral("경기 "),
            QStringLiteral("강원 "), QStringLiteral("충북 "), QStringLiteral("충남 "), QStringLiteral("전북 "),
            QStringLiteral("전남 "), QStringLiteral("경북 "), QStringLiteral("경남 "), QStringLiteral("제주 "),
            QStringLiteral("세종 "),
        };
        for (const QString &name : shortNames) {
            // The blank in each listed name both triggers the expansion and separates the street:
            // "서울 " becomes "서울특별시 ", the street is added, and shortening must give "서울 중앙로 1".
            const QString address = gfJusoConv(name) + QStringLiteral("중앙로 1");
            QCOMPARE(gfJusoConv2(address), name + QStringLiteral("중앙로 1"));
        }
    }

    void split_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");
        QTest::newRow("40 bytes whole") << QStringLiteral(" 서울특별시 강남구 테헤란로 1234 (역삼동) ")
                                        << QStringLiteral("서울특별시 강남구 테헤란로 1234 (역삼동)") << "" << "";
        QTest::newRow("41 bytes rewrapped") << QStringLiteral("서울특별시 강남구 테헤란로 12345 (역삼동)")
                                            << QStringLiteral("서울특별시 강남구 테헤란로 12345")
                                            << QStringLiteral("(역삼동)") << "";
        QTest::newRow("line 1 full") << QStringLiteral("서울특별시 강남구 테헤란로 123 한빛빌딩 (역삼동) 5층 501호")
                                     << QStringLiteral("서울특별시 강남구 테헤란로 123 한빛빌딩")
                                     << QStringLiteral("(역삼동) 5층 501호") << "";
        QTest::newRow("bracket starts line 2")
            << QStringLiteral("서울특별시 강남구 (역삼동) 테헤란로 123 한빛빌딩 5층 501호")
            << QStringLiteral("서울특별시 강남구") << QStringLiteral("(역삼동) 테헤란로 123 한빛빌딩 5층 501호") << "";
        // A bracket breaks the line even without a blank before it, so the word is cut in two
        // here.
        QTest::newRow("bracket inside a word")
            << QStringLiteral("서울특별시 강남구 테헤란로 12 빌딩(역삼동) 5층")
            << QStringLiteral("서울특별시 강남구 테헤란로 12 빌딩") << QStringLiteral("(역삼동) 5층") << "";
        QTest::newRow("second bracket kept")
            << QStringLiteral("서울 중구 (을지로동) (한빛빌딩) 세종대로 110 서울특별시청 별관 3층")
            << QStringLiteral("서울 중구") << QStringLiteral("(을지로동) (한빛빌딩) 세종대로 110 서울특별시청")
            << QStringLiteral("별관 3층");
        const QString office = QStringLiteral("경기도 성남시 분당구 판교역로 235 에이치스퀘어 엔동 7층 701호 "
                                              "한빛소프트 연구소 기획팀 김철수 과장님 앞");
        QTest::newRow("three lines") << office << QStringLiteral("경기도 성남시 분당구 판교역로 235")
                                     << QStringLiteral("에이치스퀘어 엔동 7층 701호 한빛소프트 연구소")
                                     << QStringLiteral("기획팀 김철수 과장님 앞");
        QTest::newRow("overflow stays on line 3")
            << office + QStringLiteral(" 서류 재중 (친전) 급히 전해 주시기 바랍니다 연락처 010-1234-5678")
            << QStringLiteral("경기도 성남시 분당구 판교역로 235")
            << QStringLiteral("에이치스퀘어 엔동 7층 701호 한빛소프트 연구소")
            << QStringLiteral("기획팀 김철수 과장님 앞 서류 재중 (친전) 급히 전해 주시기 바랍니다 연락처 010-1234-5678");
        const QString word46 = QString(23, QChar(u'가'));
        QTest::newRow("first word of 46 bytes") << word46 + QStringLiteral(" 나머지 주소") << ""
                                                << word46 << QStringLiteral("나머지 주소");
        const QString word50 = QString(25, QChar(u'가'));
        QTest::newRow("first word over 49 bytes") << word50 + QStringLiteral(" 끝") << "" << ""
                                                  << word50 + QStringLiteral(" 끝");
    }
    // Besides the expected lines, each row is checked for the width limits and for lost text. The
    // breaks drop blanks, so the last comparison runs both sides through xTrim to leave blanks out
    // of account.
    void split()
    {
        QFETCH(QString, address);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, line3);
        const AddressLines got = splitAddressLines(address);
        QCOMPARE(got.line1, line1);
        QCOMPARE(got.line2, line2);
        QCOMPARE(got.line3, line3);
        // Widths as the boxes have them (the last line may carry what fits nowhere).
        QVERIFY(LenH(got.line1) <= (LenH(TrimSpaces(address)) <= 40 ? 40 : 45));
        QVERIFY(LenH(got.line2) <= 49);
        // No typed text is lost, and none is reordered.
        QCOMPARE(xTrim(got.line1 + got.line2 + got.line3), xTrim(address));
    }

    // SplitAddressLine reads the address from its first argument and writes all three. The old
    // second and third lines must not survive, even where the new line is empty.
    void splitOnTheBoxes()
    {
        // Ending the busy flag and the hourglass is the caller's (tst_text_box_input checks it).
        QString l1 = QStringLiteral("서울특별시 강남구 (역삼동) 테헤란로 123 한빛빌딩 5층 501호");
        QString l2 = QStringLiteral("이전 둘째 줄");
        QString l3 = QStringLiteral("이전 셋째 줄");
        SplitAddressLine(l1, l2, l3);
        QCOMPARE(l1, QStringLiteral("서울특별시 강남구"));
        QCOMPARE(l2, QStringLiteral("(역삼동) 테헤란로 123 한빛빌딩 5층 501호"));
        QCOMPARE(l3, QString());
    }
};

// These tests need no window, so a core application without a GUI is enough; a test that creates
// widgets here would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestAddressText)
#include "tst_address_text.moc"
