// The searches through dialogs without their windows: the common search step, the range dialogs' files and
// checks, and the multi-condition search's file and condition.
#include "../members/member_fixture.h"
#include "roster/complex_search.h"
#include "members/member_list.h"
#include "members/range_dialogs.h"
#include "roster/search_steps.h"

#include "common/app_state.h"
#include "platform/codec.h"

#include <QtTest>

using namespace roster;
using namespace members;
using namespace rosterfixture;

namespace {

// Ten members whose names each bring a character that SQL or a wildcard search could take for its
// own: quotes, semicolon and dashes, percent, underscore, backslash, star, question mark. The
// expected lists in the tests are codeman numbers from here, so a changed or added row shifts
// results in several tests at once. p is declared before d because the initializer of d uses it.
struct Fixture {
    TempProgram p;
    std::shared_ptr<db::Database> d = createMemberFile(p);
    Fixture()
    {
        // The state gets the same database as the fixture, so searches that are handed only the
        // state run against these rows.
        p.state.gdbMember = d;
        db::Transaction t(*d);
        addMember(*d, 1, {{1, "O'Neil"}, {2, "회장"}, {3, "서울 강남구"}});
        addMember(*d, 2, {{1, "say \"hi\""}, {2, "총무"}, {3, "부산"}});
        addMember(*d, 3, {{1, "a;b--c"}, {2, "회장"}, {3, "대구"}});
        addMember(*d, 4, {{1, "100%"}, {3, "서울 종로구"}});
        addMember(*d, 5, {{1, "a_b"}, {2, "고문"}});
        addMember(*d, 6, {{1, "C:\\temp"}});
        addMember(*d, 7, {{1, "별*표"}});
        addMember(*d, 8, {{1, "ab"}, {2, "HONG"}});
        addMember(*d, 9, {{1, "a?c"}});
        addMember(*d, 10, {});
        // Member 10 holds real Nulls in name and title, not just empty texts. The complex search
        // tests expect it to count as empty: found by an empty 같음 and by 아님 "회장".
        d->execute(QStringLiteral("update 회원명부 set 성명 = NULL, 직책 = NULL where codeman = 10"));
        t.commit();
    }

    // The tests compare this with a QList, so the order of the keys counts as well as which
    // members are listed.
    QList<qint64> listed(const AppState &state) { return listedKeys(*d, state); }

    // Every line is ended with CR LF, the last one too: {"5", "70"} becomes "5\r\n70\r\n" before
    // it is turned into ANSI bytes.
    QString writeOption(const QString &name, const QStringList &lines)
    {
        return p.writeFile(QStringLiteral("옵션/") + name, codec::toAnsi(lines.join("\r\n") + "\r\n"));
    }
    // The counterpart of writeOption. The final CR LF leaves one empty item after the split, and
    // only that one is dropped, so a last line that is really empty survives: "12a\r\n\r\n" splits
    // into "12a", "", "" and gives {"12a", ""}.
    QStringList option(const QString &name)
    {
        QStringList l = codec::fromAnsi(p.readFile(QStringLiteral("옵션/") + name)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

Condition nameIs(const QString &word) { return wordCondition(QStringLiteral("성명"), FindMode::Same, word); }

// Lays the given rows over the default search from the first row on; the rows after them keep
// their defaults and stay unticked. A row is ticked only if its own first value says so. The loop
// does not check the count, so pass at most kComplexRows rows.
ComplexSearch ticked(const QList<ComplexRow> &rows, bool orJoin = false)
{
    ComplexSearch s = defaultComplexSearch();
    for (int i = 0; i < rows.size(); ++i)
        s.rows[i] = rows[i];
    s.orJoin = orJoin;
    return s;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a ComplexSearch as test data. It has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(roster::ComplexSearch)

class TestMemberSearches : public QObject {
    Q_OBJECT
private slots:
    // The step every dialog search ends with: a condition that finds members stays; one that finds nobody, an
    // eleventh one and a refused statement leave the slots exactly as they were before the search.
    void narrowStep()
    {
        Fixture f;
        AppState &s = f.p.state;
        QCOMPARE(narrowBy(s, nameIs("ab"), false).result, Narrowed::Found);
        QCOMPARE(f.listed(s), QList<qint64>{8});

        // Set aside by the dialog's scope, found nobody: the filter before comes back, values included.
        setConditionsAside(s);
        // The last argument tells narrowBy that the conditions were set aside just before, so when
        // nobody is found it has to bring the saved ones back instead of only dropping the new
        // one.
        const NarrowOutcome none = narrowBy(s, nameIs("없는이름"), true);
        QCOMPARE(none.result, Narrowed::NoRows);
        QCOMPARE(none.message, QStringLiteral("일치되는 데이타가 없습니다."));
        QCOMPARE(f.listed(s), QList<qint64>{8});

        // Kept ("현재 검색된 자료"), found nobody: only the new condition goes.
        QCOMPARE(narrowBy(s, nameIs("O'Neil"), false).result, Narrowed::NoRows);
        // No member is named both "ab" and "O'Neil", so the second condition finds nobody and the
        // first is the one that remains.
        QCOMPARE(conditionCount(s), 1);

        // Starts at 1 because the "ab" condition already holds the first slot. The fillers exclude
        // names containing a digit, which "ab" does not, so member 8 would still be found: the
        // next search can fail only for want of a slot.
        for (int i = 1; i < kFilterSlots; ++i)
            addCondition(s, wordCondition(QStringLiteral("성명"), FindMode::NotContains, QString::number(i)));
        const auto full = s.gsWhere;
        const NarrowOutcome many = narrowBy(s, nameIs("ab"), false);
        QCOMPARE(many.result, Narrowed::TooMany);
        QCOMPARE(many.message, tooManyConditionsText());
        QCOMPARE(s.gsWhere, full);

        // Frees the last slot so that the next search gets past the check for a full filter and
        // really reaches the database.
        clearSlot(s, 9);
        // An unknown column in a slot that is already in use makes the whole statement fail,
        // although the new condition itself is sound.
        s.gsWhere[8] = QStringLiteral(" and no_such_field = 1");
        // Taken with the broken condition in place: a refused search must put back exactly what it
        // met, not tidy up other slots.
        const auto before = s.gsWhere;
        const NarrowOutcome refused = narrowBy(s, nameIs("ab"), false);
        QCOMPARE(refused.result, Narrowed::Refused);
        QVERIFY(refused.message.startsWith(QStringLiteral("검색할 수 없습니다.\n")));
        QVERIFY(refused.message.size() > QStringLiteral("검색할 수 없습니다.\n").size());   // with its reason
        QCOMPARE(s.gsWhere, before);
    }

    void scope()
    {
        Fixture f;
        AppState &s = f.p.state;
        QVERIFY(!filterInForce(s));
        addCondition(s, nameIs("ab"));
        QVERIFY(filterInForce(s));
        // The cash book's and the schedule's period leaves the member slots alone.
        QVERIFY(!applyScope(s, false, true));
        QCOMPARE(conditionCount(s), 1);
        QVERIFY(!applyScope(s, true, false));
        QCOMPARE(conditionCount(s), 1);
        // Only with both flags set are the conditions moved aside, and the return value tells
        // whether that happened.
        QVERIFY(applyScope(s, true, true));
        QCOMPARE(conditionCount(s), 0);
        // The first slot carries the " where (" itself, while later ones begin with " and", as the
        // hand-written slot in narrowStep does. Text and bound values are saved apart, and a
        // filter can be restored only from both.
        QCOMPARE(s.gsWhereSave[0], QStringLiteral(" where (") + nameIs("ab").sql + u')');
        QCOMPARE(s.gsWhereParamsSave[0], QVariantList{"ab"});
    }

    void numberRangeFile_data()
    {
        QTest::addColumn<QStringList>("lines");   // empty: no file
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("missing: the defaults") << QStringList() << "0" << "1000";
        QTest::newRow("one pair") << QStringList{"5", "70"} << "5" << "70";
        // The file is read in pairs and a later pair replaces an earlier one. Lines three and four
        // are "" and "12", so the empty text is a value of its own and does not fall back to 5 or
        // 0.
        QTest::newRow("the last pair counts") << QStringList{"5", "70", "", "12"} << "" << "12";
        QTest::newRow("an odd line is no pair") << QStringList{"5", "70", "9"} << "5" << "70";
        QTest::newRow("short: the defaults") << QStringList{"5"} << "0" << "1000";
    }
    void numberRangeFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, first);
        QFETCH(QString, last);
        Fixture f;
        // With no lines nothing is written, so the load meets a missing file.
        if (!lines.isEmpty())
            f.writeOption("no8.brv", lines);
        const NumberRangeTexts t = loadNumberRange(f.p.home());
        QCOMPARE(t.first, first);
        QCOMPARE(t.last, last);
        // Loading a missing file also creates it with the defaults.
        if (lines.isEmpty())
            QCOMPARE(f.option("no8.brv"), (QStringList{"0", "1000"}));
        // The texts are stored as typed, without being turned into numbers or checked, and an
        // empty bound keeps its own line.
        saveNumberRange(f.p.home(), {"12a", ""});
        QCOMPARE(f.option("no8.brv"), (QStringList{"12a", ""}));
        QCOMPARE(loadNumberRange(f.p.home()).first, QStringLiteral("12a"));
    }

    void numberRangeCheck_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("refused");
        // Compared as text "50" would come before "7" and pass; the check has to compare numbers.
        QTest::newRow("50 to 7") << "50" << "7" << true;
        QTest::newRow("equal") << "7" << "7" << false;
        QTest::newRow("both empty") << "" << "" << false;
        // Only the leading number counts: "12abc" is 12, which is above 9. A text without one, as
        // in the next row, is 0, and 0 to 0 is allowed.
        QTest::newRow("leading numbers") << "12abc" << "9" << true;
        QTest::newRow("no number is 0") << "abc" << "0" << false;
        QTest::newRow("empty first") << "" << "3" << false;
    }
    void numberRangeCheck()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, refused);
        // An empty text means the range is accepted.
        QCOMPARE(numberRangeRefusal({first, last}),
                 refused ? QStringLiteral("시작번호가 끝번호보다 높을 수 수 없습니다") : QString());
    }

    void dateRangeFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // Must be the same day that dateRangeFile passes to loadDateRange. The day is handed in,
        // so the results do not depend on the clock.
        const QDate today(2026, 12, 26);
        QTest::newRow("missing: today twice") << QStringList() << today << today;
        // A set is six lines: year, month and day of the first date, then the same for the second.
        QTest::newRow("one set") << QStringList{"2025", "03", "01", "2025", "03", "31"} << QDate(2025, 3, 1)
                                 << QDate(2025, 3, 31);
        QTest::newRow("the last set counts")
            << QStringList{"2025", "03", "01", "2025", "03", "31", "2024", "1", "2", "2024", "12", "31"}
            << QDate(2024, 1, 2) << QDate(2024, 12, 31);
        // Month 13 of 2024 becomes January 2025. February 2024 has 29 days, so its day 30 becomes
        // 1 March.
        QTest::newRow("month and day carry over") << QStringList{"2024", "13", "1", "2024", "2", "30"}
                                                  << QDate(2025, 1, 1) << QDate(2024, 3, 1);
        QTest::newRow("short: today twice") << QStringList{"2025", "03", "01", "2025"} << today << today;
        // One unusable date discards the whole set: the second date is valid here, yet both become
        // today.
        QTest::newRow("a year out of reach: today twice")
            << QStringList{"99999", "1", "1", "2025", "1", "1"} << today << today;
    }
    void dateRangeFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        Fixture f;
        if (!lines.isEmpty())
            f.writeOption("Date.brv", lines);
        const DateRange r = loadDateRange(f.p.home(), QDate(2026, 12, 26));
        QCOMPARE(r.from, from);
        QCOMPARE(r.to, to);
        if (lines.isEmpty())
            QCOMPARE(f.option("Date.brv"), (QStringList{"2026", "12", "26", "2026", "12", "26"}));
        // Month and day are written with two digits, though loading accepts single ones too.
        saveDateRange(f.p.home(), {QDate(2025, 3, 5), QDate(2025, 11, 30)});
        QCOMPARE(f.option("Date.brv"), (QStringList{"2025", "03", "05", "2025", "11", "30"}));
    }

    // Dates in the wrong order are swapped, whereas a number range in the wrong order is refused
    // with a message.
    void dateOrder()
    {
        const DateRange r = ordered({QDate(2025, 5, 1), QDate(2025, 3, 1)});
        QCOMPARE(r.from, QDate(2025, 3, 1));
        QCOMPARE(r.to, QDate(2025, 5, 1));
        QCOMPARE(ordered({QDate(2025, 1, 1), QDate(2025, 1, 1)}).to, QDate(2025, 1, 1));
        QCOMPARE(isoDate(QDate(2025, 3, 5)), QStringLiteral("2025-03-05"));
    }

    // A number range finds a real 0 and a number before text, and never a field without a leading number.
    void numberRangeConditions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("the default range") << "0" << "1000" << QList<qint64>{1, 2, 4, 6, 7};
        // Members 5, 8, 9 and 10 hold "abc", an empty text, "x1" and Null. A plain conversion to a
        // number could make them 0, and they must not appear here.
        QTest::newRow("only 0") << "0" << "0" << QList<qint64>{1};
        QTest::newRow("negative") << "-5" << "-1" << QList<qint64>{3};
        QTest::newRow("a fraction") << "0.1" << "0.9" << QList<qint64>{6};
        QTest::newRow("bounds by their leading number") << "10abc" << "12 " << QList<qint64>{4};
        // An empty bound counts as 0, but an empty field does not: member 8 is not found.
        QTest::newRow("an empty first bound is 0") << "" << "0" << QList<qint64>{1};
    }
    void numberRangeConditions()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        // Values for members 1 to 9 in order. By their leading numbers they are 0, 7, -3, 12,
        // none, 0.5, 9, none and none, so 0 to 1000 finds members 1, 2, 4, 6 and 7.
        const QStringList values{"0", "007", "-3", "12abc", "abc", ".5", "  9", "", "x1"};
        for (int i = 0; i < values.size(); ++i)
            f.d->execute(QStringLiteral("update 회원명부 set 참고1 = ? where codeman = ?"), {values[i], i + 1});
        f.d->execute(QStringLiteral("update 회원명부 set 참고1 = NULL where codeman = 10"));
        AppState &s = f.p.state;
        addCondition(s, numberRangeCondition(QStringLiteral("참고1"), from, to));
        QCOMPARE(f.listed(s), expected);
    }

    void dateRangeConditions()
    {
        Fixture f;
        // Both ends belong to the range. The dotted date must count like one with hyphens: as
        // plain text "2025.03.15" sorts after "2025-03-31", because the dot comes after the
        // hyphen, and member 2 would be lost.
        const QStringList values{"2025-03-01", "2025.03.15", "2025-03-31", "2025-04-01", "", "2025-02-28"};
        for (int i = 0; i < values.size(); ++i)
            f.d->execute(QStringLiteral("update 회원명부 set 참고1 = ? where codeman = ?"), {values[i], i + 1});
        AppState &s = f.p.state;
        addCondition(s, dateRangeCondition(QStringLiteral("참고1"), "2025-03-01", "2025-03-31"));
        QCOMPARE(f.listed(s), (QList<qint64>{1, 2, 3}));
    }

    void complexFile()
    {
        Fixture f;
        // A new installation: the file is written; rows show fields 0..8, unticked, 비슷, no words, And.
        const ComplexSearch first = loadComplexSearch(f.p.home());
        const QStringList written = f.option("FindAll.brv");
        // Four blocks of nine lines, one line per row in each, and the join at the end: ticks from
        // 0, fields from 9, comparisons from 18, words from 27, the join at 36.
        QCOMPARE(written.size(), 37);
        QCOMPARE(written[0], QStringLiteral(" 0 "));
        QCOMPARE(written[10], QStringLiteral(" 1 "));
        // A new file holds "=" for the first row's comparison, while the search returned with it
        // has ComplexSimilar.
        QCOMPARE(written[18], QStringLiteral("="));
        QCOMPARE(written[36], QStringLiteral(" 0 "));
        for (int i = 0; i < kComplexRows; ++i) {
            QCOMPARE(first.rows[i].ticked, false);
            QCOMPARE(first.rows[i].field, i);
            QCOMPARE(first.rows[i].mode, int(ComplexSimilar));
            QCOMPARE(first.rows[i].word, QString());
        }
        QVERIFY(!first.orJoin);

        // Round trip, a word with blanks and commas kept whole, an unset field written as -1.
        ComplexSearch s = ticked({{true, 1, ComplexNot, QStringLiteral(" a, \"b\" ")}, {false, -1, ComplexSame, "x"}},
                                 true);
        // The last row with the last field: the box has 34 items, so 33 is the highest index.
        s.rows[8] = {true, 33, ComplexSame, QStringLiteral("끝")};
        saveComplexSearch(f.p.home(), s);
        QCOMPARE(f.option("FindAll.brv")[10], QStringLiteral("-1 "));
        const ComplexSearch back = loadComplexSearch(f.p.home());
        // The unticked second row must come back whole as well. Its field -1 is accepted as unset
        // and not replaced by the row's default, unlike a number beyond the list.
        for (int i = 0; i < kComplexRows; ++i) {
            QCOMPARE(back.rows[i].ticked, s.rows[i].ticked);
            QCOMPARE(back.rows[i].field, s.rows[i].field);
            QCOMPARE(back.rows[i].mode, s.rows[i].mode);
            QCOMPARE(back.rows[i].word, s.rows[i].word);
        }
        QVERIFY(back.orJoin);
    }

    void complexFileBadLines()
    {
        Fixture f;
        QStringList lines;
        for (int i = 0; i < 9; ++i)
            lines << (i == 0 ? "1" : i == 1 ? "x" : "0");
        for (int i = 0; i < 9; ++i)
            lines << (i == 0 ? "57" : i == 1 ? "abc" : QString::number(i));   // a field the box has not
        // The first row gets a number that is no comparison; the others get 2, which is
        // ComplexSame.
        for (int i = 0; i < 9; ++i)
            lines << (i == 0 ? "7" : "2");
        for (int i = 0; i < 9; ++i)
            lines << QStringLiteral("w%1").arg(i);
        lines << "x";
        f.writeOption("FindAll.brv", lines);
        const ComplexSearch s = loadComplexSearch(f.p.home());
        QCOMPARE(s.rows[0].ticked, true);
        QCOMPARE(s.rows[1].ticked, false);            // not a number: 0
        QCOMPARE(s.rows[0].field, 0);                 // out of range: the row's default
        // This row's default field would be 1, so the 0 shows that unreadable text is read as zero
        // and does not fall back to the default as an out-of-range number does.
        QCOMPARE(s.rows[1].field, 0);                 // not a number: 0
        QCOMPARE(s.rows[2].field, 2);
        QCOMPARE(s.rows[0].mode, int(ComplexSimilar));
        QCOMPARE(s.rows[1].mode, int(ComplexSame));
        QCOMPARE(s.rows[5].word, QStringLiteral("w5"));
        QVERIFY(!s.orJoin);

        // A short file gives the defaults.
        f.writeOption("FindAll.brv", lines.mid(0, 30));
        const ComplexSearch shortFile = loadComplexSearch(f.p.home());
        // The first of the 30 lines still says "1", so an unticked row shows that a short file is
        // dropped as a whole, not read as far as it goes.
        QCOMPARE(shortFile.rows[0].ticked, false);
        QCOMPARE(shortFile.rows[3].word, QString());
    }

    // Each ticked row is one bracketed condition, so 아님 negates only its own row and the join is as chosen;
    // words are bound, "*" and "?" keep their meaning in 비슷 and are literal in 같음 and 아님.
    void complexConditions_data()
    {
        QTest::addColumn<roster::ComplexSearch>("search");
        QTest::addColumn<QList<qint64>>("expected");
        // These are the same field numbers that the fixture passes to addMember.
        const int name = 1, title = 2, company = 3;
        QTest::newRow("apostrophe") << ticked({{true, name, ComplexSimilar, "O'N"}}) << QList<qint64>{1};
        QTest::newRow("double quote") << ticked({{true, name, ComplexSimilar, "\"hi"}}) << QList<qint64>{2};
        QTest::newRow("semicolon, dashes") << ticked({{true, name, ComplexSimilar, ";b--"}}) << QList<qint64>{3};
        QTest::newRow("percent") << ticked({{true, name, ComplexSimilar, "%"}}) << QList<qint64>{4};
        // As an SQL wildcard the underscore would match any character and find nearly everybody;
        // only the name that contains one may be listed.
        QTest::newRow("underscore") << ticked({{true, name, ComplexSimilar, "_"}}) << QList<qint64>{5};
        QTest::newRow("backslash") << ticked({{true, name, ComplexSimilar, "\\"}}) << QList<qint64>{6};
        QTest::newRow("star is any text") << ticked({{true, name, ComplexSimilar, "a*c"}}) << QList<qint64>{3, 9};
        // The pattern may match inside a longer name: member 3 has "a;b" and member 5 is "a_b".
        // Member 8, "ab", has nothing between the letters and is left out.
        QTest::newRow("question mark is one character")
            << ticked({{true, name, ComplexSimilar, "a?b"}}) << QList<qint64>{3, 5};
        QTest::newRow("same: star literal") << ticked({{true, name, ComplexSame, "별*표"}}) << QList<qint64>{7};
        QTest::newRow("same: question mark literal") << ticked({{true, name, ComplexSame, "a?c"}}) << QList<qint64>{9};
        QTest::newRow("similar, empty word: every member, Null too")
            << ticked({{true, title, ComplexSimilar, ""}}) << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("same, empty word: empty and Null")
            << ticked({{true, title, ComplexSame, ""}}) << QList<qint64>{4, 6, 7, 9, 10};
        // In SQL a plain "not equal" is not true for Null, so member 10 would be lost if Null were
        // not treated as empty.
        QTest::newRow("not: not equal, Null as empty")
            << ticked({{true, title, ComplexNot, "회장"}}) << QList<qint64>{2, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("same without Latin case") << ticked({{true, title, ComplexSame, "hong"}}) << QList<qint64>{8};
        QTest::newRow("and") << ticked({{true, title, ComplexSame, "회장"}, {true, company, ComplexSimilar, "서울"}})
                             << QList<qint64>{1};
        // A title that is not empty gives members 1, 2, 3, 5 and 8, the Seoul addresses give 1 and
        // 4, and the result is both together.
        QTest::newRow("or with not") << ticked({{true, title, ComplexNot, ""}, {true, company, ComplexSimilar, "서울"}},
                                               true)
                                     << QList<qint64>{1, 2, 3, 4, 5, 8};
        // The rows are joined with And, and nobody named "ab" has the title 고문, so the list would
        // be empty if the unticked row took part.
        QTest::newRow("unticked rows count for nothing")
            << ticked({{false, title, ComplexSame, "고문"}, {true, name, ComplexSame, "ab"}}) << QList<qint64>{8};
        // As part of the statement's text this word would make the condition true for every
        // member; as a bound value it is just a name that nobody has.
        QTest::newRow("injection stays a word")
            << ticked({{true, name, ComplexSame, "x') or ('1'='1"}}, true) << QList<qint64>{};
        QTest::newRow("an unlisted comparison is equality")
            << ticked({{true, name, -1, "ab"}}) << QList<qint64>{8};
    }
    void complexConditions()
    {
        QFETCH(roster::ComplexSearch, search);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        QCOMPARE(complexRowRefusal(search), QString());
        const std::optional<Condition> c = complexCondition(memberFieldNames(), search);
        // QVERIFY leaves the test when there is no condition, so the dereference below is reached
        // only with one.
        QVERIFY(c);
        AppState &s = f.p.state;
        addCondition(s, nameIs("ab"));   // a filter before: replaced, not narrowed
        replaceConditions(s, *c);
        // However many rows are ticked, the whole search takes a single slot.
        QCOMPARE(conditionCount(s), 1);
        QCOMPARE(f.listed(s), expected);
    }

    void complexChecks()
    {
        // Nothing ticked: no condition.
        QVERIFY(!complexCondition(memberFieldNames(), defaultComplexSearch()));
        // A ticked row without a field is named before anything is written.
        const ComplexSearch s = ticked({{true, 1, ComplexSame, "a"}, {false, -1, ComplexSame, ""}, {true, -1, 0, "b"}});
        // Rows are counted from 1 in the message. The second row has no field either but is not
        // ticked, so the third is the one named.
        QCOMPARE(complexRowRefusal(s), QStringLiteral("3번째 줄의 항목을 선택해 주세요."));

        Captions c = defaultCaptions();
        c[3] = QStringLiteral("직장주소");
        const QStringList items = complexFieldItems(c);
        QCOMPARE(items.size(), 34);
        QCOMPARE(items[3], QStringLiteral("직장주소"));
        // Items 4 and 7 have no caption of their own here: each is the caption before it with a 2
        // added, so changing caption 3 renames two items.
        QCOMPARE(items[4], QStringLiteral("직장주소2"));
        QCOMPARE(items[7], defaultCaptions()[6] + u'2');
        // The order matters, because a comparison is stored in the file as its number: 2 is
        // ComplexSame and stands third.
        QCOMPARE(complexModeItems(), (QStringList{"비슷", "아님", "같음"}));

        // The frames run 2, 1, 0 and then start again at 2; a frame below 0 starts again there
        // too.
        QCOMPARE(nextAnimationFrame(0), 2);
        QCOMPARE(nextAnimationFrame(2), 1);
        QCOMPARE(nextAnimationFrame(1), 0);
        QCOMPARE(nextAnimationFrame(-1), 2);
    }
};

// Runs the tests with a core application only, so they need no display, and the functions tested
// here must not create widgets.
QTEST_GUILESS_MAIN(TestMemberSearches)
#include "tst_member_searches.moc"
