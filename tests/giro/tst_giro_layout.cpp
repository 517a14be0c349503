/*
 * Exercises the slip layout against files on disk: each test of GiroLayout makes its own
 * TempProgram folder, opens the store of one style there and hands it to the layout, which keeps
 * its rows in memory beside the table 지로. Edits go to both, but add() and change() leave the order
 * alone until reload(), so tests look at the rows before and after it. The other tests need no
 * file: they build an account's item list with giroItems() and pass it to the functions that
 * parse, show and compose a row's content. add() and change() answer with an empty string on
 * success and a message on refusal.
 */
#include "common/rules.h"
#include "giro/giro_layout.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "print/giro_layout_schema.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace giro;

namespace {
// Items on default captions and default rules; the login is a parameter because the extra entries
// depend on it.
QStringList defaultItems(const QString &login = QStringLiteral("hanbit"))
{
    return giroItems(members::defaultCaptions(), Rules(), login);
}
GiroRow row(const QString &top, const QString &left, const QString &content, const QString &size = QStringLiteral("10"))
{
    return GiroRow{0, top, left, content, size};
}
// The tops in list order, so one comparison checks both which rows exist and how they stand.
QStringList tops(const GiroLayout &l)
{
    QStringList t;
    for (const GiroRow &r : l.rows())
        t << r.top;
    return t;
}
} // namespace

class TestGiroLayout : public QObject {
    Q_OBJECT
private slots:
    void layoutFilePerStyleMadeOnce_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("file");
        // Style 0 has no digit in its file name; the other styles append theirs.
        QTest::newRow("style 0") << 0 << "지로/ravo.mdb";
        QTest::newRow("style 1") << 1 << "지로/ravo1.mdb";
        QTest::newRow("style 2") << 2 << "지로/ravo2.mdb";
    }
    // The inner block ends the first layout before the second opening, so the row found afterwards
    // can only come from the file.
    void layoutFilePerStyleMadeOnce()
    {
        QFETCH(int, style);
        QFETCH(QString, file);
        TempProgram p;
        {
            GiroLayout l(openGiroLayoutStore(p.home(), style));
            QVERIFY(QFileInfo::exists(p.home() + file));
            QCOMPARE(l.add(row(QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("감사합니다"))), QString());
        }
        // Opening again keeps the file and its row.
        GiroLayout again(openGiroLayoutStore(p.home(), style));
        again.reload();
        QCOMPARE(again.count(), 1);
        QCOMPARE(again.rows()[0].content, QStringLiteral("감사합니다"));
    }

    // An Access file lies under the name that style 1 uses. Opening must throw an AppError that
    // names the file, and the byte comparison at the end shows that the refusal changed nothing in
    // it.
    void accessFileRefusedByName()
    {
        TempProgram p;
        p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("지로/ravo1.mdb"));
        const QByteArray before = p.readFile(QStringLiteral("지로/ravo1.mdb"));
        try {
            openGiroLayoutStore(p.home(), 1);
            // Reached only when nothing was thrown; without it a silent opening would just skip
            // the check of the message.
            QFAIL("an Access file was opened");
        } catch (const AppError &e) {
            QVERIFY2(e.description.contains(QStringLiteral("ravo1.mdb")), qPrintable(e.description));
        }
        QCOMPARE(p.readFile(QStringLiteral("지로/ravo1.mdb")), before);
    }

    // A plain file named 지로 stands where the folder belongs, so ravo.mdb cannot be made inside it.
    // The error has to name the layout file, not just the folder.
    void fileThatCannotBeMadeIsNamed()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("지로"), "not a folder");
        try {
            openGiroLayoutStore(p.home(), 0);
            QFAIL("a layout file was opened under a plain file");
        } catch (const AppError &e) {
            QVERIFY2(e.description.contains(QStringLiteral("ravo.mdb")), qPrintable(e.description));
        }
    }

    // Both sort keys are text in the rows but order as numbers: as text, "100" would come before
    // "20" and "5", and a left of "10" before "9".
    void rowsByNumberOfTopThenLeft()
    {
        TempProgram p;
        GiroLayout l(openGiroLayoutStore(p.home(), 0));
        for (const char *top : {"100", "20", "5"})
            QCOMPARE(l.add(row(QString::fromLatin1(top), QStringLiteral("1"), QStringLiteral("금액"))), QString());
        // With this row and the next, three rows share top 20, so their order after reload()
        // depends on left alone: 1, 9, 10.
        QCOMPARE(l.add(row(QStringLiteral("20"), QStringLiteral("9"), QStringLiteral("월"))), QString());
        QCOMPARE(l.add(row(QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("년"))), QString());
        // Added rows stand last until the reload.
        QCOMPARE(tops(l), QStringList({"100", "20", "5", "20", "20"}));
        l.reload();
        QCOMPARE(tops(l), QStringList({"5", "20", "20", "20", "100"}));
        QCOMPARE(l.rows()[1].left, QStringLiteral("1"));
        QCOMPARE(l.rows()[2].left, QStringLiteral("9"));
        QCOMPARE(l.rows()[3].left, QStringLiteral("10"));
        // A changed row keeps its place until the reload.
        QCOMPARE(l.change(0, row(QStringLiteral("200"), QStringLiteral("1"), QStringLiteral("금액"))), QString());
        QCOMPARE(tops(l), QStringList({"200", "20", "20", "20", "100"}));
        l.reload();
        QCOMPARE(tops(l), QStringList({"20", "20", "20", "100", "200"}));
    }

    void nullFieldsReadEmpty()
    {
        TempProgram p;
        GiroLayout l(openGiroLayoutStore(p.home(), 0));
        // Raw SQL goes past add() to put real Nulls in the file; change() below writes empty text
        // instead.
        l.store().execute(QStringLiteral("insert into 지로 (세로, 가로, 내용, 크기) values ('7', null, null, null)"));
        l.reload();
        QCOMPARE(l.count(), 1);
        QCOMPARE(l.rows()[0].content, QString());
        QCOMPARE(l.rows()[0].left, QString());
        // Reading wrote nothing; saving the row repairs the Nulls.
        QVERIFY(l.store().scalar(QStringLiteral("select 내용 from 지로")).isNull());
        QCOMPARE(l.change(0, l.rows()[0]), QString());
        // A Null variant also turns into an empty string, and QString compares null and empty as
        // equal, so this line alone proves little. The isNull() check after it shows that empty
        // text was stored.
        QCOMPARE(l.store().scalar(QStringLiteral("select 내용 from 지로")).toString(), QString(""));
        QVERIFY(!l.store().scalar(QStringLiteral("select 내용 from 지로")).isNull());
    }

    // A member field is exactly three digits, a blank and the rest, with a number that lies within
    // the item list. "003 주소(회사)" gives Field 3, while "0012 성명" has a digit where the blank
    // belongs and stays free text.
    void contentForms_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("member field") << QStringLiteral("003 주소(회사)") << int(GiroContent::Field) << 3;
        QTest::newRow("four digits") << QStringLiteral("0012 성명") << int(GiroContent::Free) << -1;
        // The text after the number is not matched against the caption. The list has 86 entries,
        // so 085 is in range whatever follows it, and 086 is out.
        QTest::newRow("the last index of the list") << QStringLiteral("085 x") << int(GiroContent::Field) << 85;
        QTest::newRow("a number past the list") << QStringLiteral("086 x") << int(GiroContent::Free) << -1;
        QTest::newRow("no blank after the digits") << QStringLiteral("001성명") << int(GiroContent::Free) << -1;
        QTest::newRow("named item with its blank") << QStringLiteral("납기후 금액") << int(GiroContent::Named) << 47;
        QTest::newRow("first named item") << QStringLiteral("미수포함금액") << int(GiroContent::Named) << 33;
        // Named items match on their whole text, blanks included, so one leading blank makes this
        // free text.
        QTest::newRow("named item, blanks around") << QStringLiteral(" 금액") << int(GiroContent::Free) << -1;
        // This entry is in the list too, yet it stands for the choice of free text and so yields
        // no number.
        QTest::newRow("the free-text entry itself") << QStringLiteral("직접입력") << int(GiroContent::Free) << -1;
        QTest::newRow("free text") << QStringLiteral("감사합니다") << int(GiroContent::Free) << -1;
        QTest::newRow("Null") << QString() << int(GiroContent::Free) << -1;
    }
    void contentForms()
    {
        QFETCH(QString, content);
        QFETCH(int, kind);
        QFETCH(int, number);
        const GiroContent c = parseContent(content, defaultItems());
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.number, number);
        // A field is known by its number, so its text stays empty; the other kinds keep the
        // content unaltered.
        QCOMPARE(c.text, kind == GiroContent::Field ? QString() : content);
    }

    void editorShowsTheRow_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("item");   // -1: the list keeps its selection
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("text");
        QTest::newRow("member field") << QStringLiteral("003 주소(회사)") << 3 << false << QString();
        QTest::newRow("named item") << QStringLiteral("납기후 금액") << 47 << false << QString();
        // The blanks around the text are cut for display, whereas parseContent() keeps them.
        QTest::newRow("free text") << QStringLiteral("  감사합니다 ") << -1 << true << QStringLiteral("감사합니다");
        QTest::newRow("Null") << QString() << -1 << true << QString();
    }
    void editorShowsTheRow()
    {
        QFETCH(QString, content);
        QFETCH(int, item);
        QFETCH(bool, free);
        QFETCH(QString, text);
        const EditorShow s = editorShow(content, defaultItems());
        QCOMPARE(s.item.value_or(-1), item);
        QCOMPARE(s.freeTextShown, free);
        QCOMPARE(s.freeText, text);
    }

    // Captions come first, named items run from index 33 to 84, the account's extras start at 85
    // and 직접입력 closes the list. That makes 85 + 1 = 86 entries without extras and 89 with three.
    void itemListPerAccount_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("extras");
        QTest::newRow("most accounts") << "hanbit" << 86 << QStringList();
        QTest::newRow("tevqa2936") << "tevqa2936" << 89 << QStringList({"동호수", "헬스", "골프"});
        QTest::newRow("Tevqa2936: letter case counts") << "Tevqa2936" << 86 << QStringList();
        // The login only has to begin with this word; xmorvek below shows that containing it is
        // not enough.
        QTest::newRow("begins with morvek") << "morvek77" << 90
                                            << QStringList({"인출일자", "청구년도", "청구한달", "영수금액"});
        QTest::newRow("xmorvek does not begin with it") << "xmorvek" << 86 << QStringList();
        QTest::newRow("lindup") << "lindup" << 87 << QStringList({"적요(월분)"});
        QTest::newRow("brevold2") << "brevold2" << 87 << QStringList({"적요(월분)"});
        QTest::newRow("brevold") << "brevold" << 86 << QStringList();
    }
    void itemListPerAccount()
    {
        QFETCH(QString, login);
        QFETCH(int, count);
        QFETCH(QStringList, extras);
        members::Captions captions = members::defaultCaptions();
        captions[33] = QStringLiteral("고유번호");
        const QStringList items = defaultItems(login);
        QCOMPARE(items.size(), count);
        // The free-text entry stays last, so its index moves with the extras: 85 without any, 88
        // with three.
        QCOMPARE(items.last(), QStringLiteral("직접입력"));
        for (int i = 0; i < kFirstNamedItem; ++i)
            QCOMPARE(items[i], captions[i]);
        QCOMPARE(items[33], QStringLiteral("미수포함금액"));
        QCOMPARE(items[47], QStringLiteral("납기후 금액"));
        QCOMPARE(items[84], QStringLiteral("집배코드(회사)"));
        // Without extras this compares two empty lists; the count checked above is then what rules
        // out stray entries.
        QCOMPARE(items.mid(85, extras.size()), extras);
        QVERIFY(!items.contains(QStringLiteral("고유번호")));
    }

    // Naming another account in this rule moves the three extras: the account that has them by
    // default drops from 89 entries to 86, and the one named here gets 89.
    void itemListRulesComeFromTheTable()
    {
        const Rules r = Rules::fromList({{QStringLiteral("giro.itemsResidence"), QStringLiteral("other"), true}});
        QCOMPARE(giroItems(members::defaultCaptions(), r, QStringLiteral("tevqa2936")).size(), 86);
        QCOMPARE(giroItems(members::defaultCaptions(), r, QStringLiteral("other")).size(), 89);
    }

    void editorContent_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("content");
        QTest::newRow("member field") << 1 << false << QString() << QStringLiteral("001 성명");
        QTest::newRow("caption with a blank") << 3 << false << QString() << QStringLiteral("003 주소(회사)");
        // From index 33 on, an entry is saved as its bare text, without a number in front.
        QTest::newRow("index 33 is a named item") << 33 << false << QString() << QStringLiteral("미수포함금액");
        QTest::newRow("named item keeps its blank") << 47 << false << QString() << QStringLiteral("납기후 금액");
        // Typed text is saved with its leading blank, although editorShow() trims it for display.
        QTest::newRow("free text as typed") << 85 << true << QStringLiteral(" 감사합니다") << QStringLiteral(" 감사합니다");
    }
    void editorContent()
    {
        QFETCH(int, item);
        QFETCH(bool, free);
        QFETCH(QString, typed);
        members::Captions captions = members::defaultCaptions();
        // Blanks inside a caption are dropped when a member field is composed, so this one is
        // saved as "003 주소(회사)". Named items keep theirs, as 납기후 금액 shows.
        captions[3] = QStringLiteral("주소 (회사)");
        const QStringList items = giroItems(captions, Rules(), QStringLiteral("hanbit"));
        QTEST(giro::editorContent(items, item, free, typed), "content");
    }

    // writeDefaults() replaces the whole layout: the row added first must be gone from memory and
    // from the file, which leaves 21 rows and not 22.
    void defaultRows()
    {
        TempProgram p;
        GiroLayout l(openGiroLayoutStore(p.home(), 0));
        QCOMPARE(l.add(row(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("지울 행"))), QString());
        l.writeDefaults(defaultItems());
        QCOMPARE(l.count(), 21);
        QCOMPARE(l.store().scalar(QStringLiteral("select count(*) from 지로")).toInt(), 21);
        const QStringList contents = {"지로번호", "001 성명", "003 주소(회사)", "009 회사/부서", "감사합니다", "금액",
                                      "납기후 금액"};
        const QStringList sizes = {"10", "13", "10", "10", "10", "10", "10"};
        // The rows form seven lines of three columns: i / 3 is the line and i % 3 the column. For
        // i = 11, top is 20 + 10 * 3 = 50, left is 20 + 80 * 2 = 180 and the content is
        // contents[3], 009 회사/부서.
        for (int i = 0; i < 21; ++i) {
            const GiroRow &r = l.rows()[i];
            QCOMPARE(r.top, QString::number(20 + 10 * (i / 3)));
            QCOMPARE(r.left, QString::number(20 + 80 * (i % 3)));
            QCOMPARE(r.content, contents[i / 3]);
            QCOMPARE(r.size, sizes[i / 3]);
        }
        // 금액 and 납기후 금액 are amounts but not arrears items, so the default layout must not raise
        // the flag.
        QVERIFY(!hasArrearsItem(l.rows()));
    }

    // Each row breaks a single limit, so the message has to name that field. Four characters are
    // too many for 세로 and 가로, three for 크기 and 25 for 내용.
    void editorRefusesLongValues_data()
    {
        QTest::addColumn<GiroRow>("bad");
        QTest::addColumn<QString>("field");
        QTest::newRow("세로") << row(QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("금액")) << "세로";
        QTest::newRow("가로") << row(QStringLiteral("1"), QStringLiteral("1234"), QStringLiteral("금액")) << "가로";
        QTest::newRow("내용") << row(QStringLiteral("1"), QStringLiteral("1"), QString(25, QChar(u'가'))) << "내용";
        QTest::newRow("크기") << row(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("금액"), "100") << "크기";
    }
    void editorRefusesLongValues()
    {
        QFETCH(GiroRow, bad);
        QFETCH(QString, field);
        TempProgram p;
        GiroLayout l(openGiroLayoutStore(p.home(), 0));
        QCOMPARE(l.add(row(QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("금액"))), QString());
        const QString added = l.add(bad);
        QVERIFY2(added.contains(field), qPrintable(added));
        // The change aims at the valid row added first. A refusal must leave that row as it was,
        // which is checked in memory and, after reload(), in the file.
        const QString changed = l.change(0, bad);
        QVERIFY2(changed.contains(field), qPrintable(changed));
        // Nothing was saved, in the file or in the rows.
        QCOMPARE(l.count(), 1);
        QCOMPARE(l.rows()[0].top, QStringLiteral("5"));
        l.reload();
        QCOMPARE(l.count(), 1);
        QCOMPARE(l.rows()[0].top, QStringLiteral("5"));
        QCOMPARE(l.rows()[0].content, QStringLiteral("금액"));
        // 24 characters of Hangul fit.
        QCOMPARE(l.add(row(QStringLiteral("9"), QStringLiteral("9"), QString(24, QChar(u'가')), "20")), QString());
    }

    // remove() returns the index to select next: the same index while a row still stands there,
    // otherwise that of the new last row, and -1 once the list is empty. With tops 1, 2, 3,
    // removing index 1 brings row 3 to index 1.
    void deleteMovesToTheNextRow()
    {
        TempProgram p;
        GiroLayout l(openGiroLayoutStore(p.home(), 0));
        for (const char *top : {"1", "2", "3"})
            QCOMPARE(l.add(row(QString::fromLatin1(top), QStringLiteral("1"), QStringLiteral("금액"))), QString());
        QCOMPARE(l.remove(1), 1);
        QCOMPARE(tops(l), QStringList({"1", "3"}));
        QCOMPARE(l.remove(1), 0);   // the last row went: the new last row
        QCOMPARE(l.remove(0), -1);
        QCOMPARE(l.count(), 0);
        QCOMPARE(l.store().scalar(QStringLiteral("select count(*) from 지로")).toInt(), 0);
        // No row stands at index 0 any more. The change is dropped without a message, so an empty
        // answer does not prove that a row was saved.
        QCOMPARE(l.change(0, row(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("금액"))), QString());
        QCOMPARE(l.count(), 0);
    }

    // The whole content has to match, with a leading underscore allowed: 미수금액원금 only begins like
    // an arrears item and does not count.
    void arrearsItemFlag_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("flag");
        QTest::newRow("미수포함금액") << "미수포함금액" << true;
        QTest::newRow("미수금액") << "미수금액" << true;
        QTest::newRow("미수금액원금") << "미수금액원금" << false;
        QTest::newRow("_미수금액, a twin") << "_미수금액" << true;
        QTest::newRow("_미수포함금액, a twin") << "_미수포함금액" << true;
        QTest::newRow("금액") << "금액" << false;
    }
    void arrearsItemFlag()
    {
        // The tested content stands in the second row, behind one that does not count, so the
        // search has to go past the first.
        QFETCH(QString, content);
        QTEST(hasArrearsItem({row(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("금액")),
                              row(QStringLiteral("2"), QStringLiteral("1"), content)}),
              "flag");
    }
};

QTEST_GUILESS_MAIN(TestGiroLayout)
#include "tst_giro_layout.moc"
