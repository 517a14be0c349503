// The code lists' table: the default set of an empty table, the list orders, and the writes of one entry.
#include "books/code_list_editor.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/code_lists.h"

#include "support/temp_program.h"

#include <QTest>

// Each table test starts from a new member file whose Code_T is empty, and the first loadCodeKind
// fills it. Contents are then read through the books functions, while row counts go straight to
// SQL, so counting cannot set off the seeding that is being measured.
class TestCodeListEditor : public QObject {
    Q_OBJECT

    static QStringList values(const QList<books::CodeEntry> &entries)
    {
        QStringList out;
        for (const auto &e : entries)
            out << e.value;
        return out;
    }

    // The file lies under p's home, so p has to outlive the connection. The tests declare p first
    // for that reason.
    std::shared_ptr<db::Database> memberFile(TempProgram &p)
    {
        return data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
    }

    // The condition is pasted in as SQL text; the default 1 = 1 keeps the statement valid and
    // counts the whole table.
    qint64 rows(db::Database &db, const QString &where = QStringLiteral("1 = 1"))
    {
        return db.scalar(QStringLiteral("select count(*) from Code_T where ") + where).toLongLong();
    }

private slots:
    void emptyTableGetsTheDefaultSetOnce()
    {
        TempProgram p;
        auto db = memberFile(p);
        // Asking for kind 0 gives its single value, but seeds the other kinds too: the table holds
        // 97 rows right after.
        QCOMPARE(values(books::loadCodeKind(*db, 0)), QStringList{QStringLiteral("동문회관 건립기금")});
        QCOMPARE(rows(*db), 97);
        QCOMPARE(books::defaultCodeRows().size(), 97);
        const QStringList years = values(books::loadCodeKind(*db, 10));
        QCOMPARE(years.size(), 50);
        QCOMPARE(years.first(), QStringLiteral("01"));
        QCOMPARE(years.last(), QStringLiteral("50"));
        QCOMPARE(values(books::loadCodeKind(*db, 5)).size(), 20);
        QCOMPARE(rows(*db), 97);   // a second reading writes nothing
        // In SQL a null never equals '', so a count of 97 shows that the seeded rows hold empty
        // strings in these columns and not nulls.
        for (const QString &unused : {QStringLiteral("NaeY2"), QStringLiteral("naey3"), QStringLiteral("naey4")})
            QCOMPARE(rows(*db, unused + QStringLiteral(" = ''")), 97);
    }

    // Seeding depends on the whole table being empty, not on one kind. Kind 3 has one default row;
    // deleting it leaves 97 - 1 = 96 rows, so the next load returns nothing and adds nothing.
    void anEmptiedKindStaysEmptyButAnEmptyTableIsSeededAgain()
    {
        TempProgram p;
        auto db = memberFile(p);
        for (const auto &e : books::loadCodeKind(*db, 3))
            QVERIFY(books::deleteCodeEntry(*db, e.row));
        QVERIFY(books::loadCodeKind(*db, 3).isEmpty());
        QCOMPARE(rows(*db), 96);
        db->execute(QStringLiteral("delete from Code_T"));
        QCOMPARE(values(books::loadCodeKind(*db, 3)), QStringList{QStringLiteral("??관계")});
        QCOMPARE(rows(*db), 97);
    }

    void listOrders()
    {
        TempProgram p;
        auto db = memberFile(p);
        books::loadCodeKind(*db, 0);   // seeds, so the kinds below are not reseeded when emptied
        db->execute(QStringLiteral("delete from Code_T where KuB in (2, 10)"));
        // Stored as 2, 10, 1기 and expected back as 1기, 2, 10, which follows the leading numbers 1,
        // 2, 10. Plain text order would give 10, 1기, 2.
        for (const QString &v : {QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1기")})
            books::addCodeEntry(*db, 10, v);
        for (const QString &v : {QStringLiteral("B그룹"), QStringLiteral("A그룹")})
            books::addCodeEntry(*db, 2, v);
        QCOMPARE(values(books::loadCodeKind(*db, 10)),
                 (QStringList{QStringLiteral("1기"), QStringLiteral("2"), QStringLiteral("10")}));
        QCOMPARE(values(books::loadCodeKind(*db, 2)), (QStringList{QStringLiteral("A그룹"), QStringLiteral("B그룹")}));
        // The main screen's boxes read the same rows in stored order.
        QCOMPARE(members::readCodeLists(*db)[2], (QStringList{QStringLiteral("B그룹"), QStringLiteral("A그룹")}));
    }

    void changeAndDeleteByRow()
    {
        TempProgram p;
        auto db = memberFile(p);
        // The second entry of kind 11 is B그룹. Its row key is kept from this reading and used for
        // the steps below, even after the rename has moved the entry to the end of the list.
        const auto groups = books::loadCodeKind(*db, 11);
        QVERIFY(books::changeCodeEntry(*db, groups.at(1).row, QStringLiteral("바뀐그룹")));
        QCOMPARE(values(books::loadCodeKind(*db, 11)),
                 (QStringList{QStringLiteral("A그룹"), QStringLiteral("C그룹"), QStringLiteral("바뀐그룹")}));
        // The same value in another kind is untouched.
        QCOMPARE(values(books::loadCodeKind(*db, 12)).at(1), QStringLiteral("B그룹"));
        QVERIFY(books::deleteCodeEntry(*db, groups.at(1).row));
        // The row is gone by now, so a second delete and a change must both return false instead
        // of passing as done.
        QVERIFY(!books::deleteCodeEntry(*db, groups.at(1).row));
        QVERIFY(!books::changeCodeEntry(*db, groups.at(1).row, QStringLiteral("x")));
    }

    void nullValuesReadAsEmptyWithoutWriting()
    {
        TempProgram p;
        auto db = memberFile(p);
        // Seeds first. If the row below were the first one in the table, the table would no longer
        // be empty and the default set would not be written.
        books::loadCodeKind(*db, 0);
        db->execute(QStringLiteral("insert into Code_T (KuB, NaeY, NaeY2) values (6, null, null)"));
        const QStringList shown = values(books::loadCodeKind(*db, 6));
        // Qt treats a null and an empty QString as equal, so this holds for either.
        QVERIFY(shown.contains(QString()));
        // The seeded rows have '' in this column, so the one null is the row inserted above, and
        // reading it did not replace the null.
        QCOMPARE(rows(*db, QStringLiteral("NaeY2 is null")), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks") << QStringLiteral("   ") << true;
        QTest::newRow("one letter") << QStringLiteral("A") << false;
        // These two rows mark the limit from both sides: 50 syllables are accepted and 51 refused.
        QTest::newRow("50 syllables") << QString(50, QChar(u'가')) << false;
        QTest::newRow("51 syllables") << QString(51, QChar(u'가')) << true;
    }
    void refusals()
    {
        QFETCH(QString, value);
        QFETCH(bool, refused);
        // The refusal is an optional, and only its presence is compared, not its wording.
        QCOMPARE(books::codeValueRefusal(value).has_value(), refused);
    }
};

QTEST_GUILESS_MAIN(TestCodeListEditor)
#include "tst_code_list_editor.moc"
