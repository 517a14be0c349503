// How imported values land in member fields: fitting to the field's byte size, joining, zip codes, dotted dates,
// the two long-address rules, a new member's values and the member-code counter.
#include "common/byte_text.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "transfer/import_rules.h"
#include "transfer/merge_rules.h"

#include <QtTest>

using namespace transfer;

// Qt Test runs each slot named x_data before x, then calls x once for each row. QFETCH finds a
// column by its name and type, so the two slots have to be changed together.
class TestImportRules : public QObject {
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void join_data();
    void join();
    void zip_data();
    void zip();
    void date_data();
    void date();
    void overflow_data();
    void overflow();
    void splitLongAddress_data();
    void splitLongAddress();
    void placeLongAddress_data();
    void placeLongAddress();
    void newMember();
    void memberCodes_data();
    void memberCodes();
};

void TestImportRules::fit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("fitted");
    // Sizes are in bytes, and a Hangul syllable counts as two: the five syllables below fill a
    // size of 10 exactly.
    QTest::newRow("shorter") << "ABC" << 10 << "ABC";
    QTest::newRow("exactly the size stays whole") << "ABCDEFGHIJ" << 10 << "ABCDEFGHIJ";
    QTest::newRow("one byte more is cut to the size") << "ABCDEFGHIJK" << 10 << "ABCDEFGHIJ";
    QTest::newRow("Hangul exactly the size") << "가나다라마" << 10 << "가나다라마";
    // Nine letters and a syllable make 11 bytes, so the cut falls before the syllable and one of
    // the ten bytes stays unused.
    QTest::newRow("a syllable is never split") << "ABCDEFGHI가나" << 10 << "ABCDEFGHI";
    QTest::newRow("no size: no limit") << "아주 긴 메모" << 0 << "아주 긴 메모";
}

void TestImportRules::fit()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, fitted);
    QCOMPARE(fitToSize(text, size), fitted);
    // Checks the byte limit on its own, apart from the expected text. Size 0 means no limit, so
    // there is nothing to check then.
    if (size > 0)
        QVERIFY(LenH(fitToSize(text, size)) <= size);
}

void TestImportRules::join_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");
    // The separating blank depends on the old value alone: none is put before the first text, as
    // here, but one is added even when the second text is empty, as in the "ab " row.
    QTest::newRow("empty field takes the text") << "" << "홍길동" << 30 << "홍길동";
    QTest::newRow("second column joined with a blank") << "서울" << "강남" << 30 << "서울 강남";
    QTest::newRow("a joined text that fits stays whole") << "ab" << "cd" << 5 << "ab cd";
    // Joined first and cut afterwards: "abc def" has 7 bytes, and the first 5 are "abc d". The row
    // above is exactly 5 bytes and stays whole.
    QTest::newRow("a joined text too long is fitted") << "abc" << "def" << 5 << "abc d";
    QTest::newRow("an empty second value adds a blank") << "ab" << "" << 10 << "ab ";
    QTest::newRow("a long text into an empty field") << "" << "0123456789AB" << 10 << "0123456789";
}

void TestImportRules::join()
{
    QFETCH(QString, old);
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, value);
    QCOMPARE(joinField(old, text, size), value);
}

void TestImportRules::zip_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("joinHalves");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");
    QTest::newRow("six digits") << "" << "123456" << false << 10 << "123-456";
    // The dash goes in by length, after the third of six characters; they need not be digits.
    QTest::newRow("any six characters") << "" << "ab12cd" << false << 10 << "ab1-2cd";
    QTest::newRow("five digits stay") << "" << "12345" << false << 10 << "12345";
    QTest::newRow("a code with its dash stays whole") << "" << "123-456" << false << 7 << "123-456";
    // The dash is put in before the fitting, so "123-456" is cut to "123-4", not "12345".
    QTest::newRow("six digits into a narrow field are fitted") << "" << "123456" << false << 5 << "123-4";
    // Without joinHalves the old value is replaced, even where two halves would make a code; the
    // same values with joinHalves on give "123-456" two rows down.
    QTest::newRow("three digits, table import: as they are") << "123" << "456" << false << 10 << "456";
    QTest::newRow("three digits into an empty field") << "" << "123" << true << 10 << "123";
    QTest::newRow("3-3: two halves make one code") << "123" << "456" << true << 10 << "123-456";
    QTest::newRow("too long") << "" << "12345678901" << true << 10 << "1234567890";
}

void TestImportRules::zip()
{
    QFETCH(QString, old);
    QFETCH(QString, text);
    QFETCH(bool, joinHalves);
    QFETCH(int, size);
    QFETCH(QString, value);
    // zipField takes size before joinHalves, the reverse of the column order above. An int and a
    // bool convert to each other silently, so swapped arguments would still compile.
    QCOMPARE(zipField(old, text, size, joinHalves), value);
}

void TestImportRules::date_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");
    QTest::newRow("eight digits get their dots") << "20240301" << 20 << "2024.03.01";
    QTest::newRow("a date with dashes stays whole") << "2024-03-01" << 10 << "2024-03-01";
    // The dots come first, giving the 10 characters "1999.12.31"; the cut to 8 then leaves the
    // second dot at the end.
    QTest::newRow("a dotted date into a narrow field is fitted") << "19991231" << 8 << "1999.12.";
    QTest::newRow("other texts are only fitted") << "3월 1일" << 20 << "3월 1일";
    QTest::newRow("empty stays empty") << "" << 20 << "";
}

void TestImportRules::date()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, value);
    QCOMPARE(dateField(text, size), value);
}

void TestImportRules::overflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size1");
    QTest::addColumn<int>("size2");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("left");
    QTest::newRow("letters") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << 10 << 10 << "ABCDEFGHIJ" << "KLMNOPQRST"
                             << "UVWXYZ";
    QTest::newRow("a syllable on the boundary opens line 2") << "ABCDEFGHI가JKLMNOPQRSTU" << 10 << 10 << "ABCDEFGHI"
                                                             << "가JKLMNOPQ" << "RSTU";
    QTest::newRow("a syllable at the end of line 2 is kept for later") << "ABCDEFGHIJKLMNOPQRS가T" << 10 << 10
                                                                       << "ABCDEFGHIJ" << "KLMNOPQRS" << "가T";
    QTest::newRow("line 2 no wider than its own field") << "ABCDEFGHIJKLMNOPQRST" << 10 << 5 << "ABCDEFGHIJ"
                                                        << "KLMNO" << "PQRST";
    QTest::newRow("all fits in two lines") << "ABCDEFGHIJKL" << 10 << 10 << "ABCDEFGHIJ" << "KL" << "";
}

void TestImportRules::overflow()
{
    QFETCH(QString, text);
    QFETCH(int, size1);
    QFETCH(int, size2);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, left);
    // In every row above, line1, line2 and left put together give the input again: text that
    // doesn't fit is handed back, not lost.
    const AddressLines a = overflowAddress(text, size1, size2);
    QCOMPARE(a.line1, line1);
    QCOMPARE(a.line2, line2);
    QCOMPARE(a.left, left);
}

void TestImportRules::splitLongAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("rest");
    // Pieces hold up to 50 bytes, so these strings fill a piece exactly and show at once where a
    // cut fell.
    const QString a50(50, QLatin1Char('a'));
    const QString b50(50, QLatin1Char('b'));
    const QString c20(20, QLatin1Char('c'));
    QTest::newRow("120 bytes: 50, 50, 20") << a50 + b50 + c20 << QStringList{a50, b50, c20} << "";
    // The blanks around the text go before it is divided, so they take no room in the first piece.
    // Unused pieces are empty.
    QTest::newRow("trimmed first") << "  짧은 주소  " << QStringList{"짧은 주소", "", ""} << "";
    const QString a49(49, QLatin1Char('a'));
    // 49 letters and a two-byte syllable would be 51 bytes, so the first piece ends at 49 and both
    // syllables move on.
    QTest::newRow("a syllable on byte 50 starts the next piece")
        << a49 + QStringLiteral("가나") << QStringList{a49, QStringLiteral("가나"), ""} << "";
    // 153 bytes: three full pieces take 150, and the last three letters come back as the rest.
    QTest::newRow("beyond the third piece") << a50 + b50 + a50 + "XYZ" << QStringList{a50, b50, a50} << "XYZ";
    QTest::newRow("empty") << "" << QStringList{"", "", ""} << "";
}

void TestImportRules::splitLongAddress()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QFETCH(QString, rest);
    const LongPieces split = SplitLongAddress(text);
    // Comparing lists checks all three pieces in one go. The outer parentheses are needed because
    // the macro would otherwise split its arguments at the commas inside the braces.
    QCOMPARE((QStringList{split.pieces[0], split.pieces[1], split.pieces[2]}), pieces);
    QCOMPARE(split.rest, rest);
}

void TestImportRules::placeLongAddress_data()
{
    QTest::addColumn<QString>("old1");
    QTest::addColumn<QString>("old2");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("left");
    const QString a50(50, QLatin1Char('a'));
    const QString b50(50, QLatin1Char('b'));
    const QString b30(30, QLatin1Char('b'));
    const QString c20(20, QLatin1Char('c'));
    QTest::newRow("short") << "" << "" << "서울시 강남구" << "서울시 강남구" << "" << "";
    QTest::newRow("two pieces") << "" << "" << a50 + b30 << a50 << b30 << "";
    QTest::newRow("two pieces before what line 2 held") << "" << "101호" << a50 + b30 << a50 << b30 + " 101호" << "";
    // The third piece follows the second on line 2 as far as it fits; the rest is reported, never moved to
    // another field.
    QTest::newRow("third piece of 120 bytes") << "" << "" << a50 + b50 + c20 << a50 << b50 << c20;
    // The blank is byte 51 of the text and so opens the second piece. It is inside the address,
    // not at its edge, and is not trimmed away.
    QTest::newRow("a short second piece keeps its leading blank")
        << "" << "" << a50 + QStringLiteral(" ") + b30 << a50 << " " + b30 << "";
    QTest::newRow("an earlier column's text comes first") << "서울" << "" << "강남구" << "서울 강남구" << "" << "";
}

void TestImportRules::placeLongAddress()
{
    QFETCH(QString, old1);
    QFETCH(QString, old2);
    QFETCH(QString, text);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, left);
    // The transfer:: is needed: inside this class the plain name finds the test slot of the same
    // name, which takes no arguments.
    const AddressLines a = transfer::placeLongAddress(old1, old2, text, 50, 50);
    QCOMPARE(a.line1, line1);
    QCOMPARE(a.line2, line2);
    QCOMPARE(a.left, left);
}

void TestImportRules::newMember()
{
    const MemberLayout l = MemberLayout::of(data::memberTable());
    // The layout is worked out from the table's schema and must agree with the fixed positions in
    // data::member, as both are used to index the same record.
    QCOMPARE(l.fieldCount(), int(data::member::FieldCount));
    QCOMPARE(l.codeman, int(data::member::Codeman));
    QCOMPARE(l.size(data::member::CompanyAddress1), 50);
    // Size 0 is what fitToSize takes as no limit, so memo texts are not cut.
    QCOMPARE(l.size(l.memo1), 0);
    MemberRecord r = newMemberRecord(l);
    QCOMPARE(r.size(), l.fieldCount());
    // A new record starts with texts that are empty but not null; isEmpty alone would let a null
    // one pass.
    for (const QString &v : r) {
        QVERIFY(!v.isNull());
        QVERIFY(v.isEmpty());
    }
    // The join date is filled in beforehand to show that setting the defaults clears it rather
    // than leaving an earlier value in place.
    r[l.joinDate] = QStringLiteral("2020-01-01");
    setNewMemberDefaults(r, l);
    QCOMPARE(r[l.printAdd], QStringLiteral("1"));
    // QString compares null and empty as equal, so this asks only for no text, whichever of the
    // two it is.
    QCOMPARE(r[l.joinDate], QString());
    QCOMPARE(r[l.memberKind], QStringLiteral("1"));
    QCOMPARE(r[l.quarter], QStringLiteral("0"));
    QCOMPARE(r[l.delivery], QString());
}

void TestImportRules::memberCodes_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("codes");
    // The digit count pads the number, not the whole code: "10" and 1 in five digits give
    // "1000001".
    QTest::newRow("defaults, no code yet") << QStringList{} << "10" << "5" << QStringList{"1000001", "1000002"};
    // 7 is the highest number behind "10", so 8 comes next. 2000009 has another prefix, and "10x"
    // has no number after it; neither affects the count.
    QTest::newRow("after the highest with the prefix")
        << QStringList{"1000007", "1000003", "2000009", "10x"} << "10" << "5" << QStringList{"1000008", "1000009"};
    QTest::newRow("prefix trimmed") << QStringList{"A0012"} << " A " << "4" << QStringList{"A0013", "A0014"};
    // Codes are compared as numbers: as text "5" would come after "17" and the next code would be
    // 6.
    QTest::newRow("no prefix: over all codes") << QStringList{"17", "5"} << "" << "0" << QStringList{"18", "19"};
    // With no digit count nothing is padded, and the number may grow a digit, from K9 to K10.
    QTest::newRow("no digit count: plain") << QStringList{"K9"} << "K" << "" << QStringList{"K10", "K11"};
}

void TestImportRules::memberCodes()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, prefix);
    QFETCH(QString, digits);
    QFETCH(QStringList, codes);
    // Locals are destroyed in reverse order, so the counter and the database handle go before p,
    // whose home folder holds the file.
    TempProgram p;
    auto d = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
    // Each existing code goes into 참고14 of a member of its own, and all are stored before the
    // counter is made.
    for (const QString &c : existing)
        fixture::addMember(*d, {{QStringLiteral("참고14"), c}});
    MemberCodeCounter counter(*d, prefix, digits);
    QStringList got;
    // The codes handed out are not saved to the file, so the second call can't learn of the first
    // from the table; the counter has to keep its own place.
    for (int i = 0; i < codes.size(); ++i)
        got << counter.next();
    QCOMPARE(got, codes);
}

// Runs without a GUI application, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestImportRules)
#include "tst_import_rules.moc"
