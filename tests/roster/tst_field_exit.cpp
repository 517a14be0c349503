// The checks made on leaving a field box, as functions: the byte limit, the phone hyphen, the date form and the
// resident number, and when the same-value check runs.
#include "roster/field_exit.h"

#include "common/text_helpers.h"

#include "box_flags.h"

#include <QtTest>

using namespace roster;
using namespace members;

namespace {

// A fixed day is passed in wherever today is needed, so the sample date in the message, and with
// it the test, does not depend on the clock. The day also shows that month and day are padded to
// two digits.
const QDate kToday(2026, 3, 7);
const QString kDateMessage =
    QStringLiteral("날짜표기가 잘못 되었습니다\r\n2026.03.07와 같은 형태로 입력해 주세요");
const QString kResidentMessage = QStringLiteral("주민등록번호가 올바르지 않습니다");

} // namespace

// The smaller checks are tried one by one first; leavingABox then goes through leaveBox, which
// picks among them by the box's position and marks and gathers the new text and the messages.
class TestFieldExit : public QObject {
    Q_OBJECT
private slots:
    void phoneHyphen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The last four digits are split off and the rest stays in front, so seven digits give
        // 567-8901, eight give 5678-9012 and six give 56-7890.
        QTest::newRow("02 and seven") << "02-5678901" << "02-567-8901";
        QTest::newRow("02 and eight") << "02-56789012" << "02-5678-9012";
        QTest::newRow("02 and six") << "02-567890" << "02-56-7890";
        QTest::newRow("seven digits") << "5678901" << "567-8901";
        QTest::newRow("six digits") << "567890" << "56-7890";
        // What follows a tilde or slash is set aside before the digits are counted and put back
        // afterwards; counted in, the 3 would shift the hyphen by one digit.
        QTest::newRow("with a tilde suffix") << "02-5678901~3" << "02-567-8901~3";
        QTest::newRow("with a slash suffix") << "031-5678901/2" << "031-567-8901/2";
        QTest::newRow("already formed") << "02-567-8901" << "02-567-8901";
        // Five digits are too few to divide, so the text is trimmed and nothing more.
        QTest::newRow("five digits trimmed") << " 56789 " << "56789";
        // An area code with nothing behind it is no number, so the box is emptied.
        QTest::newRow("only an area code") << "02-" << "";
        QTest::newRow("empty") << "" << "";
        // Without a dash the prefix is recognised and taken off first: 02 leaves 56789012, which
        // divides as 5678-9012.
        QTest::newRow("Seoul without a dash") << "0256789012" << "02-5678-9012";
        QTest::newRow("Seoul, seven local digits") << "025678901" << "02-567-8901";
        QTest::newRow("mobile without a dash") << "01012345678" << "010-1234-5678";
        QTest::newRow("area code without a dash") << "0315678901" << "031-567-8901";
        QTest::newRow("Sejong without a dash") << "0445678901" << "044-567-8901";
        QTest::newRow("without a dash, suffix") << "0256789012~3" << "02-5678-9012~3";
        QTest::newRow("no prefix, eight digits") << "56789012" << "5678-9012";
        // Six digits, like 567890 above, but 02 is taken off first. Four remain, and these are not
        // divided again.
        QTest::newRow("short after the prefix") << "025678" << "02-5678";
    }
    void phoneHyphen()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The qualifier is needed: inside the class the plain name finds this test method, which
        // hides the function.
        QCOMPARE(roster::phoneHyphen(text), result);
    }

    void dateForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("message");
        QTest::newRow("dotted") << "2024.01.15" << false;
        QTest::newRow("dashed") << "2024-01-15" << false;
        // The form is checked at the start of the text, so a remark behind the date is allowed.
        QTest::newRow("slashed, more text") << "2024/01/15 음력" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one-digit month and day") << "2024.1.5" << true;
        QTest::newRow("one-digit month") << "2024.1.15" << true;
        // The separators are required, so the right eight digits alone still bring the message.
        QTest::newRow("eight digits") << "20240115" << true;
        QTest::newRow("letters in it") << "2024.0a.15" << true;
    }
    void dateForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, message);
        QCOMPARE(dateMessage(text, kToday), message ? kDateMessage : QString());
    }

    void residentNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The expected text is taken from the checker itself, so its wording can change without
        // touching this test.
        const QString mismatch = JIdChk(QStringLiteral("8001011234568")).warning();
        // An empty warning would turn the mismatch row below into one that expects no message, so
        // this is ruled out first.
        QVERIFY(!mismatch.isEmpty());
        // With weights 2 to 9 and then 2 to 5 the first twelve digits add up to 122. 122 mod 11 is
        // 1, and 11 - 1 = 10 gives the check digit 0; the row ending in 8 therefore disagrees.
        QTest::newRow("valid") << "800101-1234560" << "";
        QTest::newRow("valid without dash") << "8001011234560" << "";
        QTest::newRow("check digit disagrees") << "800101-1234568" << mismatch;
        QTest::newRow("too short") << "800101-123456" << kResidentMessage;
        QTest::newRow("words") << "모름" << kResidentMessage;
        QTest::newRow("empty") << "" << "";
    }
    void residentNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(residentMessage(text), message);
    }

    void leavingABox_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QStringList>("messages");
        const QString eleven = QStringLiteral("가나다라마바사아자차카");
        // A Korean syllable counts as two bytes, so eleven make 22 and ten fill the limit of 20.
        QTest::newRow("eleven syllables in 20 bytes") << 1 << "" << eleven << 20 << eleven.left(10) << true
                                                      << QStringList{};
        // The limit itself is allowed: 22 bytes in a box of 22 are not cut.
        QTest::newRow("fits") << 1 << "" << eleven << 22 << eleven << false << QStringList{};
        // A limit of 0 means no limit, not an empty box.
        QTest::newRow("no limit") << 1 << "" << eleven << 0 << eleven << false << QStringList{};
        // The text has 1 + 2 + 2 = 5 bytes. A cut at 4 would split the last syllable, so a blank
        // takes the place of its first half and the width stays 4.
        QTest::newRow("cut keeps the width") << 1 << "" << QStringLiteral("a가나") << 4
                                             << QStringLiteral("a가 ") << true << QStringList{};
        QTest::newRow("phone box") << 10 << "P" << "02-5678901" << 20 << "02-567-8901" << false << QStringList{};
        QTest::newRow("phone box emptied") << 10 << "P" << "02-" << 20 << "" << false << QStringList{};
        // The hyphen depends on the position as well as the mark: at 22, above 19, the phone mark
        // has no effect.
        QTest::newRow("phone mark above 19") << 22 << "P" << "5678901" << 20 << "5678901" << false
                                             << QStringList{};
        // A failed check reports but leaves the text as typed, so the user can correct it. Unlike
        // the phone hyphen, the date and resident checks follow their mark at low and high
        // positions alike.
        QTest::newRow("bad date") << 22 << "D" << "2024.1.5" << 20 << "2024.1.5" << false
                                  << QStringList{kDateMessage};
        QTest::newRow("bad date low") << 5 << "D" << "2024.1.5" << 20 << "2024.1.5" << false
                                      << QStringList{kDateMessage};
        QTest::newRow("good date") << 22 << "D" << "2024.01.15" << 20 << "2024.01.15" << false << QStringList{};
        QTest::newRow("resident at 21") << 21 << "R" << "800101-123" << 20 << "800101-123" << false
                                        << QStringList{kResidentMessage};
        QTest::newRow("resident at 5") << 5 << "R" << "800101-123" << 20 << "800101-123" << false
                                       << QStringList{kResidentMessage};
        // Position 21 does not bring the resident check by itself; the same text passes when the
        // mark is missing.
        QTest::newRow("resident unmarked") << 21 << "" << "800101-123" << 20 << "800101-123" << false
                                           << QStringList{};
    }
    void leavingABox()
    {
        QFETCH(int, position);
        QFETCH(QString, marks);
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, result);
        QFETCH(bool, cut);
        QFETCH(QStringList, messages);
        const LeftBox left = leaveBox(position, text, maxBytes, flagsOf(marks), kToday);
        QCOMPARE(left.text, result);
        // The notice about a cut has a field of its own and is not among the messages of the
        // checks.
        QCOMPARE(left.limitMessage, cut ? kTooLongMessage : QString());
        QCOMPARE(left.messages, messages);
    }

    void addressLinesKeepTheFilledMark()
    {
        // Boxes 3, 4, 6 and 7 hold the lines of the two addresses. Moving among them must keep the
        // mark; leaving another box clears it. Text and flags are empty here, so the position
        // alone decides.
        for (int p : {3, 4, 6, 7})
            QVERIFY(!leaveBox(p, QString(), 50, BoxFlags{}, kToday).clearsAddrFilled);
        for (int p : {1, 5, 8, 22})
            QVERIFY(leaveBox(p, QString(), 50, BoxFlags{}, kToday).clearsAddrFilled);
    }

    void sameCheckRuns_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<bool>("runs");
        // All conditions hold here: the box is marked, a member is being entered, the text differs
        // from what it was on entry, and the position is not above 19. Each later row breaks one
        // of them.
        QTest::newRow("typed a name") << 1 << "C" << true << "김철수" << "" << true;
        QTest::newRow("unchanged") << 1 << "C" << true << "김철수" << "김철수" << false;
        QTest::newRow("browsing") << 1 << "C" << false << "김철수" << "" << false;
        QTest::newRow("not marked") << 1 << "" << true << "김철수" << "" << false;
        QTest::newRow("above 19") << 20 << "C" << true << "金" << "" << false;
    }
    void sameCheckRuns()
    {
        QFETCH(int, position);
        QFETCH(QString, marks);
        QFETCH(bool, entering);
        QFETCH(QString, text);
        QFETCH(QString, entryText);
        QFETCH(bool, runs);
        QCOMPARE(wantsSameCheck(position, flagsOf(marks), entering, text, entryText), runs);
    }
};

QTEST_GUILESS_MAIN(TestFieldExit)
#include "tst_field_exit.moc"
