// The message window's files: the saved messages (round trips, the separator inside an entry, older files, the
// limit), the last message as the window restores it, the keep-content choice, the sender number, and the
// connection-site check.
#include "common/byte_text.h"
#include "platform/codec.h"
#include "sms/message_files.h"
#include "sms/site_address.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace smsfiles;

// Tests that touch files use a temporary program folder, so each starts without message files and
// may rely on what a first read creates.
class TestMessageFiles : public QObject {
    Q_OBJECT
private slots:
    // Entries are joined by a separator of three characters, so the rows put parts of it at an
    // entry's start, end and middle, where joining could form a separator that nobody wrote.
    void escaping_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("plain") << QStringLiteral("안녕하세요");
        QTest::newRow("separator inside") << QStringLiteral("가~,~나");
        QTest::newRow("separators touching") << QStringLiteral("~,~,~");
        // Joined unescaped, this end and the separator would read as ~,~,~ and split two
        // characters too early, leaving a comma and a tilde to the next entry.
        QTest::newRow("ends in ~,") << QStringLiteral("끝~,");
        QTest::newRow("ends in ~") << QStringLiteral("끝~");
        QTest::newRow("starts with ,~") << QStringLiteral(",~시작");
        // Holds carets after the separator's first two characters, so unescaping must not strip a
        // caret the user typed.
        QTest::newRow("escape look-alike") << QStringLiteral("a~,^~b~,^^");
        QTest::newRow("line breaks") << QStringLiteral("첫줄\n\n셋째줄");
        QTest::newRow("empty") << QString();
    }
    void escaping()
    {
        QFETCH(QString, entry);
        // Once escaped, an entry can't be split by a reader that looks for the plain separator.
        QVERIFY(!escapeEntry(entry).contains(QStringLiteral("~,~")));
        QCOMPARE(unescapeEntry(escapeEntry(entry)), entry);
        // Whole, also between other entries.
        const QStringList entries{QStringLiteral("앞~"), entry, QStringLiteral(",~뒤")};
        // The neighbours end and start with parts of the separator, so the joints on both sides of
        // the entry are tested. The current message comes first in the parsed list.
        QCOMPARE(parseSavedMessages(savedMessagesText(QStringLiteral("지금"), entries)),
                 QStringList({QStringLiteral("지금")}) + entries);
    }

    void olderFileReadsAsBefore()
    {
        TempProgram p;
        // Written without escaping: two entries, then two separators in a row that hold an empty
        // entry, then a last one. The CRLF inside an entry is read as \n, and the line break after
        // the final separator makes no entry.
        QByteArray old = codec::toAnsi(QStringLiteral("하나~,~둘\r\n둘째줄~,~~,~셋~,~\r\n"));
        p.writeFile(QStringLiteral("옵션/MessageList") + GetCompNameOr() + QStringLiteral(".sms"), old);
        QCOMPARE(readSavedMessages(p.home()), QStringList({QStringLiteral("하나"), QStringLiteral("둘\n둘째줄"),
                                                           QString(), QStringLiteral("셋")}));
    }

    void roundTripKeepsEveryEntry()
    {
        TempProgram p;
        // First opening: the file is made holding one empty line, and no entries.
        QCOMPARE(readSavedMessages(p.home()), QStringList());
        // Run after the read above, since that read is what creates the file.
        QCOMPARE(p.optionLines(QStringLiteral("MessageList") + GetCompNameOr() + QStringLiteral(".sms")),
                 QStringList({QString()}));
        // The third entry is the end of the second one; a duplicate check that searched the joined
        // text would take it for already listed.
        const QStringList entries{QStringLiteral("모임 안내~,~장소 변경"), QStringLiteral("회비 안내"),
                                  QStringLiteral("안내"), QStringLiteral("여러 줄\n문자")};
        writeSavedMessages(p.home(), QStringLiteral("  새 문자  "), entries);
        // A shorter entry that ends an earlier one stays, and every entry comes back whole.
        QCOMPARE(readSavedMessages(p.home()), QStringList({QStringLiteral("새 문자")}) + entries);
        // The current message already listed is not listed twice; load and save keep the count.
        writeSavedMessages(p.home(), QStringLiteral("회비 안내"), readSavedMessages(p.home()));
        const QStringList again = readSavedMessages(p.home());
        // Four entries plus the message saved before them make 5; the current message is one of
        // the 5 and moves to the front instead of adding a sixth.
        QCOMPARE(again.size(), entries.size() + 1);
        QCOMPARE(again.first(), QStringLiteral("회비 안내"));
        // Saving with the first entry as the current message is a fixed point: order and count
        // both stay.
        writeSavedMessages(p.home(), again.first(), again);
        QCOMPARE(readSavedMessages(p.home()), again);
    }

    // The text is built by hand with plain separators, so all 250 entries reach the parser and the
    // limit is applied on reading.
    void limit()
    {
        QStringList many;
        for (int i = 0; i < 250; ++i)
            many << QStringLiteral("문자 %1").arg(i);
        QString text;
        for (const QString &e : many)
            text += e + QStringLiteral("~,~");
        const QStringList loaded = parseSavedMessages(text);
        QCOMPARE(loaded.size(), kMaxSavedMessages);
        // The labels start at 0, so reading up to label 200 takes 201 entries.
        QCOMPARE(loaded.last(), QStringLiteral("문자 200"));
        // What a load gave, a save keeps (with the current message being one of them).
        QCOMPARE(parseSavedMessages(savedMessagesText(loaded.first(), loaded)), loaded);
    }

    // The lines are joined with \n after the empty ones at both ends are dropped; the empty line
    // between two filled ones stays. A result under five characters is given up as empty.
    void restored_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        const QString syllables1001 = QString(1001, QChar(u'가'));
        QTest::newRow("empty file") << QStringList{QString()} << QString();
        QTest::newRow("four characters") << QStringList{QStringLiteral("안녕하세")} << QString();
        QTest::newRow("five") << QStringList{QStringLiteral("안녕하세요")} << QStringLiteral("안녕하세요");
        QTest::newRow("empty lines around")
            << QStringList{QString(), QString(), QStringLiteral("첫째"), QString(), QStringLiteral("셋째줄"), QString()}
            << QStringLiteral("첫째\n\n셋째줄");
        QTest::newRow("2002 bytes of syllables") << QStringList{syllables1001} << QString(1000, QChar(u'가'));
        // 1 + 999 * 2 is 1999 bytes. One more syllable would need bytes 2000 and 2001, so it is
        // left out whole.
        QTest::newRow("byte 2000 starts a syllable")
            << QStringList{QStringLiteral("a") + syllables1001} << QStringLiteral("a") + QString(999, QChar(u'가'));
    }
    void restored()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QCOMPARE(restoredMessage(lines), expected);
        QVERIFY(LenH(restoredMessage(lines)) <= kMaxMessageBytes);
    }

    // The steps share one folder and build on each other: the first reads create files with their
    // defaults, and the later writes replace them.
    void lastMessageKeepAndSender()
    {
        TempProgram p;
        const QString rem = QStringLiteral("MessageRem") + GetCompNameOr() + QStringLiteral(".sms");
        const QString keep = QStringLiteral("chknae") + GetCompNameOr() + QStringLiteral(".sms");
        QCOMPARE(readLastMessage(p.home()), QString());
        QCOMPARE(p.optionLines(rem), QStringList({QString()}));
        // Keeping the content is the default, and the first read writes that choice to the file as
        // 1 between blanks.
        QVERIFY(readKeepContent(p.home()));
        QCOMPARE(p.optionLines(keep), QStringList({QStringLiteral(" 1 ")}));

        writeLastMessage(p.home(), QStringLiteral("  모임은\n내일입니다  "), true);
        // The text is trimmed at both ends, and its line break becomes a line of the file.
        QCOMPARE(p.optionLines(rem), QStringList({QStringLiteral("모임은"), QStringLiteral("내일입니다")}));
        QCOMPARE(readLastMessage(p.home()), QStringLiteral("모임은\n내일입니다"));
        // With false the text is not kept: the file goes back to one empty line, which also
        // removes the message saved before.
        writeLastMessage(p.home(), QStringLiteral("모임은 내일입니다"), false);
        QCOMPARE(p.optionLines(rem), QStringList({QString()}));

        writeKeepContent(p.home(), false);
        QCOMPARE(p.optionLines(keep), QStringList({QStringLiteral(" 0 ")}));
        QVERIFY(!readKeepContent(p.home()));

        // Checked before the write below, which is what makes the file.
        QVERIFY(!senderNumberFileExists(p.home()));
        QCOMPARE(readSenderNumber(p.home()), QString());
        writeSenderNumber(p.home(), QStringLiteral("01012345678"));
        QCOMPARE(p.optionLines(QStringLiteral("sendno.brv")), QStringList({QStringLiteral("01012345678")}));
        QCOMPARE(readSenderNumber(p.home()), QStringLiteral("01012345678"));
    }

    // A password travels to this address, so the choice is between https with a host and plain
    // http to this computer; the other rows are refused.
    void siteAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("taken");
        QTest::newRow("https") << QStringLiteral("https://sms.example.kr") << true;
        QTest::newRow("stand-in") << QStringLiteral("http://127.0.0.1:34480") << true;
        QTest::newRow("localhost") << QStringLiteral("http://localhost:34480") << true;
        QTest::newRow("plain http") << QStringLiteral("http://sms.example.kr") << false;
        QTest::newRow("bare address") << QStringLiteral("211.1.2.3") << false;
        QTest::newRow("no host") << QStringLiteral("https://") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    }
    void siteAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, taken);
        // The check returns the reason for a refusal, so no value means the address is taken.
        QCOMPARE(!smssite::refusal(address).has_value(), taken);
    }

    void siteFileKeepsItsOtherLines()
    {
        TempProgram p;
        // No file yet, so the fallback comes back unchanged.
        QCOMPARE(smssite::read(p.config(), QStringLiteral("http://127.0.0.1:1")), QStringLiteral("http://127.0.0.1:1"));
        QFile f(p.config() + QStringLiteral("service.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("http://127.0.0.1:34480\r\n# note\r\n");
        // Must be closed here: the write below replaces the file's content, and the same QFile is
        // opened again later to read it.
        f.close();
        smssite::write(p.config(), QStringLiteral("https://sms.example.kr"));
        QCOMPARE(smssite::read(p.config(), QString()), QStringLiteral("https://sms.example.kr"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only the first line is the address. The note after it and the CRLF endings survive byte
        // for byte.
        QCOMPARE(f.readAll(), QByteArray("https://sms.example.kr\r\n# note\r\n"));
    }

private:
    // The message files carry the computer's name in their own. This must build the same name as
    // the code under test, with the same fallback, or the tests would look at files nobody wrote.
    static QString GetCompNameOr()
    {
        const QString name = GetCompName();
        return name.isEmpty() ? QStringLiteral("aaa") : name;
    }
};

QTEST_GUILESS_MAIN(TestMessageFiles)
#include "tst_message_files.moc"
