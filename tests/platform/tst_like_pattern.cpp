// Typed search words: "*" and "?" are wildcards, every other character (% and _ included) stands for itself, and
// the word reaches SQLite only as a bound value.
#include "platform/db/database.h"
#include "platform/db/like_pattern.h"
#include "support/temp_program.h"

#include <QtTest>

using db::LikeMatch;

// Lets the test tables carry a LikeMatch in their columns and QFETCH take it out again.
Q_DECLARE_METATYPE(db::LikeMatch)

namespace {
// The stored words, in the order the queries sort them; a Null row is stored beside them.
const QStringList kWords{"100%", "a_b", "axb", "it's", "경기 광명시", "서울 종로구"};
} // namespace

// The first test compares the pattern text itself, the second what SQLite finds with it, so a
// failure tells whether the building or the use of the pattern is wrong.
class TestLikePattern : public QObject {
    Q_OBJECT
private slots:
    void pattern_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<LikeMatch>("match");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain contains") << "광명" << LikeMatch::Contains << "%광명%";
        // Contains puts "%" on both sides, StartsWith only behind, EndsWith only in front, and
        // Whole adds none.
        QTest::newRow("star and question") << "서울*구?" << LikeMatch::Whole << "서울%구_";
        // The typed wildcards are translated one for one: "*" becomes "%" and "?" becomes "_".
        QTest::newRow("percent literal") << "50%" << LikeMatch::Whole << "50\\%";
        QTest::newRow("underscore literal") << "a_b" << LikeMatch::StartsWith << "a\\_b%";
        // The word is a\b with one backslash. As the backslash is the escape sign of the pattern,
        // it must be doubled to stand for itself.
        QTest::newRow("escape literal") << "a\\b" << LikeMatch::EndsWith << "%a\\\\b";
        QTest::newRow("empty contains") << "" << LikeMatch::Contains << "%%";
    }
    void pattern()
    {
        QFETCH(QString, word);
        QFETCH(LikeMatch, match);
        QFETCH(QString, pattern);
        QCOMPARE(db::likePattern(word, match), pattern);
    }

    // The same words run against stored rows: which of them match.
    void matches_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<LikeMatch>("match");
        QTest::addColumn<bool>("negate");
        QTest::addColumn<QStringList>("found");
        const QStringList all = kWords;
        // Without the escape the pattern would be "%%%" and would find every stored word instead
        // of the one with a percent sign.
        QTest::newRow("percent is literal") << "%" << LikeMatch::Contains << false << QStringList{"100%"};
        QTest::newRow("underscore is literal") << "a_b" << LikeMatch::Whole << false << QStringList{"a_b"};
        // The counterpart of the row above: "?" turns into an unescaped "_", which takes the "_"
        // of a_b as well as the "x" of axb.
        QTest::newRow("question is one character") << "a?b" << LikeMatch::Whole << false << QStringList{"a_b", "axb"};
        QTest::newRow("star is any text") << "경기*시" << LikeMatch::Whole << false << QStringList{"경기 광명시"};
        QTest::newRow("apostrophe") << "'" << LikeMatch::Contains << false << QStringList{"it's"};
        QTest::newRow("ends with") << "구" << LikeMatch::EndsWith << false << QStringList{"서울 종로구"};
        QTest::newRow("starts with") << "서울" << LikeMatch::StartsWith << false << QStringList{"서울 종로구"};
        QTest::newRow("whole is not contains") << "광명" << LikeMatch::Whole << false << QStringList{};
        // In SQL a Null compared with LIKE or NOT LIKE gives Null, which a where clause does not
        // accept, so the Null row is missing from the negated result too.
        QTest::newRow("not contains, null left out") << "a" << LikeMatch::Contains << true
                                                     << QStringList{"100%", "it's", "경기 광명시", "서울 종로구"};
        // As a bound value the quote ends no string, and the whole text is searched for as it
        // stands and found nowhere.
        QTest::newRow("injection stays a value") << "' or 1=1 --" << LikeMatch::Contains << false << QStringList{};
        QTest::newRow("empty word contains all non-null") << "" << LikeMatch::Contains << false << all;
    }
    void matches()
    {
        QFETCH(QString, word);
        QFETCH(LikeMatch, match);
        QFETCH(bool, negate);
        QFETCH(QStringList, found);
        // Each row of the table works on a new database, so no row sees what another has stored.
        TempProgram p;
        db::TableDef t;
        t.name = QStringLiteral("words");
        t.fields = {db::FieldDef::text(QStringLiteral("w"), 40)};
        auto d = db::Database::create(p.home() + QStringLiteral("words.db"), QStringLiteral("scratch"), {t});
        for (const QString &w : kWords)
            d->insertRow(QStringLiteral("words"), {w});
        d->insertRow(QStringLiteral("words"), {QVariant()});

        // The condition comes in two parts that belong together: the SQL text and the value to
        // bind to it.
        const db::LikeCondition c = db::likeCondition(QStringLiteral("w"), word, match, negate);
        const db::Recordset rs = d->query(QStringLiteral("select w from words where ") + c.sql + " order by w", {c.value});
        QStringList got;
        for (const QVariantList &r : rs.rows())
            got << r.at(0).toString();
        // The lists are compared with their order, so every expected list has to follow the order
        // of kWords.
        QCOMPARE(got, found);
    }
};

QTEST_GUILESS_MAIN(TestLikePattern)
#include "tst_like_pattern.moc"
