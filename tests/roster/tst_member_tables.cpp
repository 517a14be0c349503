// The main screen's tables of a member file: captions, code lists, sample members, field limits.
#include "../members/member_fixture.h"
#include "roster/activation.h"
#include "members/caption_table.h"
#include "members/code_lists.h"

#include "platform/app_error.h"

#include <QtTest>

using namespace roster;
using namespace members;
using namespace rosterfixture;

// Each test builds its own TempProgram, so nothing one test stores reaches another.
class TestMemberTables : public QObject {
    Q_OBJECT
private slots:
    void captionRowCreatedWithDefaults()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        // The table starts without a row. The first readCaptions inserts the defaults, and the
        // count of exactly 1 afterwards shows that a read creates the row.
        QCOMPARE(d->scalar(QStringLiteral("select count(*) from [항목이름]")).toInt(), 0);
        QCOMPARE(readCaptions(*d), defaultCaptions());
        QCOMPARE(d->scalar(QStringLiteral("select count(*) from [항목이름]")).toInt(), 1);
        QCOMPARE(d->scalar(QStringLiteral("select [항목34] from [항목이름]")).toString(), QStringLiteral("가"));
        QCOMPARE(d->scalar(QStringLiteral("select [항목16] from [항목이름]")).toString(), QStringLiteral("E-Mail"));
    }

    void captionsSavedAndRefused()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        readCaptions(*d);
        Captions c = defaultCaptions();
        c[3] = QStringLiteral("직장 주소");
        c[20] = QString();
        saveCaptions(*d, c);
        QCOMPARE(readCaptions(*d), c);

        Captions tooLong = c;
        // Position 2 is valid and comes before the caption that is too long. A save that wrote
        // field by field until the error would leave it changed, and the last comparison would
        // catch that.
        tooLong[2] = QStringLiteral("직");
        tooLong[9] = QString(21, QChar(0xAC00));   // 21 characters in a 20-character field
        try {
            saveCaptions(*d, tooLong);
            QFAIL("a caption longer than its field was stored");
        } catch (const AppError &e) {
            QVERIFY(e.description.contains(tooLong[9]));
        }
        QCOMPARE(readCaptions(*d), c);   // nothing changed, not even the captions before it
    }

    void nullCaptionReadsEmpty()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        // The read creates the caption row. Without it the update would match no row, and the next
        // read would return defaults instead of a Null caption.
        readCaptions(*d);
        d->execute(QStringLiteral("update [항목이름] set [항목5] = NULL"));
        QCOMPARE(readCaptions(*d)[5], QString());
    }

    void codeListsInOrder()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        auto code = [&](int kind, const QVariant &v) {
            d->insert(QStringLiteral("Code_T"), {{QStringLiteral("KuB"), kind}, {QStringLiteral("NaeY"), v}});
        };
        // Kind 3 keeps insertion order and duplicates: 부 stays ahead of 모 and appears twice.
        code(3, QStringLiteral("부"));
        code(3, QStringLiteral("모"));
        code(3, QStringLiteral("부"));
        // Kind 10 sorts by number: 1기 counts as 1, so the order is 1, 2, 10. Plain text order
        // would put 10 first.
        code(10, QStringLiteral("10"));
        code(10, QStringLiteral("2"));
        code(10, QStringLiteral("1기"));
        // One Null and one empty row of kind 5 come back as a single empty entry.
        code(5, QVariant());
        code(5, QStringLiteral(""));
        code(0, QStringLiteral("회비"));
        const CodeLists l = readCodeLists(*d);
        QCOMPARE(l[3], (QStringList{"부", "모", "부"}));
        QCOMPARE(l[10], (QStringList{"1기", "2", "10"}));
        QCOMPARE(l[5], QStringList{QString()});
        QCOMPARE(l[0], QStringList{"회비"});
        QVERIFY(l[1].isEmpty());
        QVERIFY(l[12].isEmpty());
    }

    void codeListsWithoutTable()
    {
        TempProgram p;
        QDir().mkpath(p.home() + "데이타");
        // This file holds the member table alone, so Code_T is absent and readCodeLists has to
        // return empty lists instead of throwing.
        auto d = db::Database::create(p.home() + "데이타/x.mdb", "member", {data::memberTable()});
        for (const QStringList &l : readCodeLists(*d))
            QVERIFY(l.isEmpty());
    }

    void rebuild_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("expected");   // the kind's entries afterwards
        // Blanks drop out, the second B merges with the first and the rest is sorted, so five
        // members give A, B.
        QTest::newRow("그룹1 distinct, no empties") << 17 << QVariantList{"B", QStringLiteral(""), QVariant(), "A", "B"}
                                                 << QStringList{"A", "B"};
        // 가 has one character and ABC three, so 나반 and 01 remain, in sorted order.
        QTest::newRow("그룹2 only two characters") << 18 << QVariantList{"가", "나반", "ABC", "01"}
                                                 << QStringList{"01", "나반"};
        // Members without a usable value still replace the old list, here with nothing. A file
        // without members, the next row, leaves it alone.
        QTest::newRow("그룹3 all empty empties the list") << 26 << QVariantList{QStringLiteral(""), QStringLiteral("")} << QStringList{};
        QTest::newRow("no members keeps the list") << 17 << QVariantList{} << QStringList{"옛값"};
    }
    void rebuild()
    {
        QFETCH(int, position);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        TempProgram p;
        auto d = createMemberFile(p);
        // groupKind returns an optional. The dereference is valid because positions 17, 18 and 26
        // have a kind; position 19 has none.
        const int kind = *groupKind(position);
        d->insert("Code_T", {{"KuB", kind}, {"NaeY", QStringLiteral("옛값")}});
        d->insert("Code_T", {{"KuB", 3}, {"NaeY", QStringLiteral("남는값")}});
        qint64 key = 1;
        for (const QVariant &v : values) {
            addMember(*d, key, {});
            // The value is bound so that Null and empty text reach the column as they are. The
            // field name cannot be a parameter, so it is quoted into the text.
            d->execute(QStringLiteral("update [회원명부] set %1 = ? where codeman = ?")
                           .arg(db::quoteId(memberFieldNames()[position])),
                       {v, key});
            ++key;
        }
        QCOMPARE(rebuildCodeList(*d, position, memberFieldNames()[position]), !values.isEmpty());
        const CodeLists l = readCodeLists(*d);
        QCOMPARE(l[kind], expected);
        QCOMPARE(l[3], QStringList{"남는값"});
        // In SQL a Null never equals '', so this count shows that each rebuilt row stores empty
        // text in NaeY2. It is skipped without members, where the old row remains.
        if (!values.isEmpty())
            QCOMPARE(d->scalar("select count(*) from Code_T where KuB = ? and NaeY2 = ''", {kind}).toInt(),
                     int(expected.size()));
    }

    void rebuildOtherPosition()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        addMember(*d, 1, {{19, "1기"}});
        // A member with a value exists here, so the refusal comes from the position, which has no
        // group kind.
        QVERIFY(!rebuildCodeList(*d, 19, memberFieldNames()[19]));
        QVERIFY(!groupKind(19));
    }

    void accessCode()
    {
        TempProgram p;
        const QString code = codeRebuildAccessCode(p.config());
        QCOMPARE(code, QStringLiteral("8806"));
        // The match is exact: a trailing space fails, and so does empty input against an empty
        // code.
        QVERIFY(accessCodeMatches("8806", code));
        QVERIFY(!accessCodeMatches("8806 ", code));
        QVERIFY(!accessCodeMatches(QString(), QString()));
        QFile f(p.config() + "code_rebuild.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4321\r\n");
        f.close();
        QCOMPARE(codeRebuildAccessCode(p.config()), QStringLiteral("4321"));
    }

    void fieldLimitsFromSizes()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        const auto limits = fieldLimits(d->tableDef(QStringLiteral("회원명부")));
        QCOMPARE(limits[1], 30);
        QCOMPARE(limits[0], 20);
        QCOMPARE(limits[25], 10);
        QCOMPARE(limits[33], 30);
    }

    void defaultFile_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("isDefault");
        // The comparison ignores letter case and repeated slashes, but the folder and the file
        // name both have to match.
        QTest::newRow("default") << "데이타/Member.mdb" << true;
        QTest::newRow("other case") << "데이타/member.MDB" << true;
        QTest::newRow("doubled slash") << "/데이타//Member.mdb" << true;
        QTest::newRow("other file") << "데이타/Other.mdb" << false;
        QTest::newRow("other folder") << "백업/Member.mdb" << false;
    }
    void defaultFile()
    {
        QFETCH(QString, relative);
        QFETCH(bool, isDefault);
        TempProgram p;
        QCOMPARE(isDefaultMemberFile(p.home() + relative, p.home()), isDefault);
    }

    void samples()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        addSampleMembers(*d);
        db::Recordset rs = d->query(QStringLiteral("select * from [회원명부] order by codeman"));
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.value("codeman").toLongLong(), 1000000);
        QCOMPARE(rs.text("성명"), QStringLiteral("예시회원1"));
        QCOMPARE(rs.text("그룹"), QStringLiteral("1기"));
        QCOMPARE(rs.text("직책"), QStringLiteral("대리"));
        QCOMPARE(rs.text("납입유무"), QStringLiteral("1"));
        QCOMPARE(rs.text("입력일시"), QStringLiteral("0"));
        // Null and empty text both compare equal to QString(), so isNull is what shows that the
        // address is stored as empty text.
        QVERIFY(!rs.isNull("주소21"));
        QCOMPARE(rs.text("주소21"), QString());
        rs.moveNext();
        QCOMPARE(rs.value("codeman").toLongLong(), 1000001);
        QCOMPARE(rs.text("직책"), QStringLiteral("실장"));
        QCOMPARE(rs.text("그룹"), QStringLiteral("2기"));
    }
};

QTEST_GUILESS_MAIN(TestMemberTables)
#include "tst_member_tables.moc"
