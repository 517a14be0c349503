// The sign-in window's rules that need no window: screen size, notices, links and the clipboard paste.
#include "shell/sign_in_texts.h"

#include <QtTest>

// Checks the sign-in window's decisions as plain functions of numbers and strings, so neither a
// window nor a real clipboard is needed. Most rules are tested at their edges, with one value that
// just passes beside one that just fails. For the paste, parsePaste splits the text into id,
// password and a masked form to show, and pasteQuestion builds its question from that result.
class TestSignInTexts : public QObject {
    Q_OBJECT
private slots:
    void screenSize_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("ok");
        // Sizes come in units of 15 to the pixel: 800 x 15 = 12000 and 600 x 15 = 9000. The limit
        // itself passes; 11985 is 799 pixels and fails.
        QTest::newRow("exactly 800x600") << 12000 << 9000 << true;
        QTest::newRow("one pixel narrower") << 11985 << 9000 << false;
        QTest::newRow("one pixel lower") << 12000 << 8985 << false;
        QTest::newRow("large") << 28800 << 16200 << true;
    }
    void screenSize()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QTEST(signin::screenLargeEnough(w, h), "ok");
    }

    void notices()
    {
        QVERIFY(!signin::isNotice(QStringLiteral("not")));
        // Five characters are too few and six are enough, whatever they say.
        QVERIFY(!signin::isNotice(QStringLiteral("12345")));
        QVERIFY(signin::isNotice(QStringLiteral("123456")));
        QVERIFY(signin::isUrgent(QStringLiteral("<긴급")));
        // The mark must be the very first character; a leading blank is not skipped.
        QVERIFY(!signin::isUrgent(QStringLiteral(" <")));
    }

    void stripReturnsAfterAFullTurn()
    {
        const QString start = signin::scrollingCaption(QStringLiteral("공지 사항입니다"));
        // 30 characters of padding and the 8 of the text, its blank included.
        QCOMPARE(start.size(), 30 + 8);
        QString c = start;
        for (int i = 0; i < start.size(); ++i) {
            c = signin::rotateLeft(c);
            // The 37 turns before the last must all differ from the start, so the strip has no
            // shorter period; the 38th brings it back.
            if (i + 1 < start.size())
                QVERIFY(c != start);
        }
        QCOMPARE(c, start);
        QCOMPARE(signin::rotateLeft(QStringLiteral("가나다")), QStringLiteral("나다가"));
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://www.example.com/a?b=1" << true;
        QTest::newRow("http with blanks") << "  http://example.com/  " << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The scheme is allowed, but without a host there is nothing to open.
        QTest::newRow("no host") << "http://" << false;
        QTest::newRow("empty") << "" << false;
    }
    void links()
    {
        QFETCH(QString, link);
        QTEST(signin::isOpenableLink(link), "opens");
    }

    void paste_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<bool>("slash");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bare id") << "abc" << false << "abc" << "" << "abc";
        QTest::newRow("empty password") << "abc/" << true << "abc" << "" << "abc/";
        // The last slash parts id from password, and the id reaches back only to the slash before
        // it; the mask has one star for each password character.
        QTest::newRow("three pieces") << "x/abc/def" << true << "abc" << "def" << "x/abc/***";
        QTest::newRow("words around") << " 계정 myid/mypass 입니다\r\n" << true << "myid" << "mypass"
                                      << "계정 myid/****** 입니다";
        // Tab and line break count as blanks: the text reads "id pw/x y", so the id is the word
        // touching the slash and the password ends at the next blank.
        QTest::newRow("tab and line breaks") << "id\tpw/x\ny" << true << "pw" << "x" << "id pw/* y";
    }
    void paste()
    {
        QFETCH(QString, clip);
        const auto p = signin::parsePaste(clip);
        // Must hold before p is dereferenced; on failure QVERIFY leaves the test here.
        QVERIFY(p.has_value());
        QTEST(p->hasSlash, "slash");
        QTEST(p->id, "id");
        QTEST(p->password, "password");
        QTEST(p->shown, "shown");
        QVERIFY(signin::pasteQuestion(*p).startsWith(QStringLiteral("클립보드 내용을 붙여넣기 하시겠습니까?\n\n")));
    }

    void emptyClipboardDoesNothing()
    {
        QVERIFY(!signin::parsePaste(QString()).has_value());
        // Only blanks and line ends, which leaves nothing after trimming and so counts as empty.
        QVERIFY(!signin::parsePaste(QStringLiteral(" \r\n ")).has_value());
    }
};

QTEST_GUILESS_MAIN(TestSignInTexts)
#include "tst_sign_in_texts.moc"
