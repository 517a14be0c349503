/*
 * Follows the item list's rows from the defaults to the option file, to the window and to named
 * layout files, with each file test in its own temporary program folder. A row is an item number,
 * a flag and a width, and an upper and a lower set of rows travel together. The option file and
 * the named layouts share one text format, which fileLines reads back line by line so that exact
 * lines can be compared. Other tests cover the text side: item captions, column headings and the
 * values taken from a member's fields.
 */
#include "print/item_list.h"

#include "platform/codec.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

using namespace print;

namespace {

// Returns an empty list when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = codec::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    // Text that ends in CRLF splits with one empty string after the last line. Dropping just that
    // one keeps blank lines that belong to the file and makes an empty file give no lines.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// A failed QVERIFY in here marks the test as failed but returns from this helper alone; the
// calling test runs on.
void writeText(const QString &path, const QStringList &lines)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(codec::joinLines(lines));
}

// The rows as the window shows them after its load.
ItemRows loaded(const ItemRows &read)
{
    ItemRows r;
    for (int i = 0; i < kItemRows; ++i) {
        r.upper[i] = loadedRow(read.upper[i]);
        r.lower[i] = loadedRow(read.lower[i]);
    }
    return r;
}

} // namespace

class TestItemList : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsWrittenWithTheDefaults()
    {
        TempProgram p;
        const ItemOptionOpen o = openItemOptions(p.home());
        QVERIFY(o.message.isEmpty());
        QCOMPARE(o.rows, defaultItemRows());
        const QStringList lines = fileLines(itemOptionPath(p.home()));
        QCOMPARE(lines.size(), 204);
        // Row 0, row 3 (the blank item under the first address line), row 4, row 5; widths written as numbers.
        QCOMPARE(lines.mid(0, 6), QStringList({" 0 ", " 1 ", " 15 ", " 0 ", " 0 ", " 15 "}));
        QCOMPARE(lines.mid(18, 6), QStringList({" 3 ", " 1 ", " 45 ", " 39 ", " 1 ", " 45 "}));
        QCOMPARE(lines.mid(24, 6), QStringList({" 4 ", " 0 ", " 0 ", " 4 ", " 1 ", " 45 "}));
        QCOMPARE(lines.mid(30, 6), QStringList({" 5 ", " 0 ", " 15 ", " 5 ", " 0 ", " 15 "}));
        QCOMPARE(lines.mid(198, 6), QStringList({" 33 ", " 0 ", " 15 ", " 33 ", " 0 ", " 15 "}));

        // The load shows every unticked row with width "0", ticked ones with their width.
        const ItemRows shown = loaded(o.rows);
        QCOMPARE(shown.upper[1], (ItemRow{1, 1, "15"}));
        // Stored with width 15; being unticked, the row comes out of loadedRow with 0 while its
        // item number stays.
        QCOMPARE(shown.upper[5], (ItemRow{5, 0, "0"}));
        QCOMPARE(shown.lower[0], (ItemRow{0, 0, "0"}));
        QCOMPARE(shown.lower[3], (ItemRow{kItemBlank, 1, "45"}));
    }

    void rowsRoundTripWithWidthsAsText()
    {
        TempProgram p;
        ItemRows rows = defaultItemRows();
        rows.upper[25] = {38, 1, "7"};     // stored though it never prints
        rows.lower[6] = {-1, 0, "ab"};     // a width that is not a number stays as typed
        writeItemRows(itemOptionPath(p.home()), rows);
        const QStringList lines = fileLines(itemOptionPath(p.home()));
        // Upper row 25 starts at 6 * 25 = 150, lower row 6 at 6 * 6 + 3 = 39. Item and flag are
        // written as numbers, with a trailing blank and a leading blank where a minus sign would
        // stand; these two widths go out exactly as typed.
        QCOMPARE(lines.mid(150, 3), QStringList({" 38 ", " 1 ", "7"}));
        QCOMPARE(lines.mid(39, 3), QStringList({"-1 ", " 0 ", "ab"}));
        const ItemOptionOpen o = openItemOptions(p.home());
        QVERIFY(o.message.isEmpty());
        QCOMPARE(o.rows, rows);
    }

    void badFileOpensTheDefaultsAndSaysSo_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("firstItem");
        // One line short of 204: a single missing line rejects the whole file, not just its last
        // row.
        QTest::newRow("short") << 203 << " 0 ";
        QTest::newRow("empty") << 0 << " 0 ";
        // Items run from 0 to 39, so 40 is the first number past the end.
        QTest::newRow("item outside the list") << 204 << " 40 ";
        QTest::newRow("item past 16 bits") << 204 << " 99999999 ";
    }
    void badFileOpensTheDefaultsAndSaysSo()
    {
        QFETCH(int, lineCount);
        QFETCH(QString, firstItem);
        TempProgram p;
        QStringList lines = itemRowLines(defaultItemRows());
        lines[0] = firstItem;
        lines[1] = " 0 ";   // differs from the defaults, so that a half-applied file would show
        // With lineCount 0 the file exists but has no lines. That differs from a missing file: it
        // brings a message and is not filled with the defaults.
        lines = lines.mid(0, lineCount);
        QDir().mkpath(p.home() + "옵션");
        writeText(itemOptionPath(p.home()), lines);
        const ItemOptionOpen o = openItemOptions(p.home());
        QVERIFY(!o.message.isEmpty());
        QVERIFY(o.message.contains("기본값"));
        QCOMPARE(o.rows, defaultItemRows());
        QCOMPARE(fileLines(itemOptionPath(p.home())), lines);   // the file is left for the user to see
    }

    // The rule acts on a change of the flag: unticking the 15 sets the width to 0, ticking turns a
    // width of 0 into 15 and leaves another width as it is.
    void flagClickRule_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("expected");
        QTest::newRow("untick a ticked 15") << 1 << "15" << false << "0";
        QTest::newRow("tick a 0") << 0 << "0" << true << "15";
        QTest::newRow("tick a 15 after reset") << 0 << "15" << true << "15";
        QTest::newRow("tick keeps another width") << 0 << "7" << true << "7";
        // The flag is already 1, so the 0 stays, though a real tick would have made it 15.
        QTest::newRow("no change, no click") << 1 << "0" << true << "0";
    }
    void flagClickRule()
    {
        QFETCH(int, flag);
        QFETCH(QString, width);
        QFETCH(bool, tick);
        QFETCH(QString, expected);
        ItemRow r{3, flag, width};
        setRowFlag(r, tick);
        QCOMPARE(r.width, expected);
        QCOMPARE(r.checked(), tick);
    }

    void resetRestoresItemsAndWidthsButKeepsOtherFlags()
    {
        // Starting from loaded rows means unticked widths are 0 before the reset, so the 15s
        // expected in unticked rows below come from the reset itself.
        ItemRows rows = loaded(defaultItemRows());
        setRowFlag(rows.upper[7], true);
        setRowFlag(rows.upper[1], false);
        setRowFlag(rows.lower[3], false);
        rows.upper[2].item = 30;
        rows.lower[10].item = kItemBlank;
        resetItemRows(rows);
        QCOMPARE(rows.upper[0], (ItemRow{0, 1, "15"}));
        QCOMPARE(rows.lower[0], (ItemRow{0, 0, "15"}));
        QCOMPARE(rows.upper[1], (ItemRow{1, 0, "15"}));   // the user's untick stays, with width 15
        QCOMPARE(rows.upper[2], (ItemRow{2, 1, "15"}));
        QCOMPARE(rows.upper[3], (ItemRow{3, 1, "45"}));
        // Rows 3 and 4 are the exceptions to width 15: the upper line has its 45-cell address in
        // row 3 and the lower line in row 4, and the row across from each gets width 0.
        QCOMPARE(rows.lower[3], (ItemRow{3, 0, "0"}));
        QCOMPARE(rows.upper[4], (ItemRow{4, 0, "0"}));
        QCOMPARE(rows.lower[4], (ItemRow{4, 1, "45"}));
        QCOMPARE(rows.upper[7], (ItemRow{7, 1, "15"}));
        QCOMPARE(rows.lower[10], (ItemRow{10, 0, "15"}));
        // The lower line: rows 0..2 unticked take 45 cells, then row 3 none, then row 4's address.
        int cells = 0;
        for (int i = 0; i < 4; ++i)
            cells += rows.lower[i].width.toInt();
        // 15 + 15 + 15 + 0 = 45, the same total as upper rows 0 to 2, so both lines have equal
        // widths before their address.
        QCOMPARE(cells, 45);
    }

    void itemTextsFollowTheCaptions()
    {
        members::Captions c = members::defaultCaptions();
        c[0] = "";
        c[5] = "   ";
        c[3] = "주소 (회사)";
        const QStringList t = itemTexts(c);
        QCOMPARE(t.size(), kItemCount);
        QCOMPARE(t[0], QString());
        QCOMPARE(t[3], QStringLiteral("주소(회사)"));
        // A caption of blanks counts as empty and is listed as the one before it plus " #2". Item
        // 0 has none before it and stays empty.
        QCOMPARE(t[5], t[4] + " #2");
        // Entries 34 to 39 close the list, so kItemCount is 40 and the blank item is the last one.
        QCOMPARE(t.mid(34), QStringList({"고객코드", "주소연결-회사", "주소연결-자택", "주소-수신처별", "우편-수신처별",
                                         "빈칸(Space)"}));
    }

    void itemValues_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QVariant>("place");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field") << 1 << QVariant("0") << "홍길동";
        QTest::newRow("null field") << 2 << QVariant("0") << "";
        // Item and field numbers differ here: item 34 reads field 33.
        QTest::newRow("customer code") << 34 << QVariant("0") << "A-77";
        // The join puts its blank after the first address line even when the second is null, hence
        // the blank at the end.
        QTest::newRow("company joined, second line empty") << 35 << QVariant("1") << "서울 중구 ";
        QTest::newRow("home joined") << 36 << QVariant("0") << "부산 동구 101호";
        QTest::newRow("delivery 0 company") << 37 << QVariant("0") << "서울 중구 ";
        // Field 41 picks the address for item 37 and the zip for item 38. Of the values tried, "0"
        // gives the company's; "1", empty and null give the home's.
        QTest::newRow("delivery 1 home") << 37 << QVariant("1") << "부산 동구 101호";
        QTest::newRow("delivery empty home") << 37 << QVariant("") << "부산 동구 101호";
        QTest::newRow("delivery null home") << 37 << QVariant() << "부산 동구 101호";
        QTest::newRow("zip 0 company") << 38 << QVariant("0") << "04524";
        QTest::newRow("zip empty home") << 38 << QVariant("") << "48000";
        QTest::newRow("blank") << 39 << QVariant("0") << "";
        QTest::newRow("nothing chosen") << -1 << QVariant("0") << "";
    }
    void itemValues()
    {
        QFETCH(int, item);
        QFETCH(QVariant, place);
        QFETCH(QString, expected);
        // Fields start as empty strings; 2 and 4 are then set to null to show that a null reads as
        // empty text both alone and inside a joined address.
        QVariantList m(53, QString());
        m[1] = "홍길동";
        m[2] = QVariant();
        m[3] = "서울 중구";
        m[4] = QVariant();
        m[5] = "04524";
        m[6] = "부산 동구";
        m[7] = "101호";
        m[8] = "48000";
        m[33] = "A-77";
        m[41] = place;
        QCOMPARE(itemValue(item, m), expected);
    }

    void headings()
    {
        members::Captions c = members::defaultCaptions();
        c[3] = "주 소 (회사)";
        c[6] = "자택 주소";
        c[5] = "";
        const QStringList t = itemTexts(c);
        QCOMPARE(itemHeading(1, t, c), t[1]);
        QCOMPARE(itemHeading(5, t, c), QString());   // listed with " #2"
        QCOMPARE(itemHeading(4, t, c), QStringLiteral("주소2"));
        // The two joined addresses take the caption of their first field, 3 and 6, with the blanks
        // removed, and not their own text from the list.
        QCOMPARE(itemHeading(kItemCompanyAddress, t, c), QStringLiteral("주소(회사)"));
        QCOMPARE(itemHeading(kItemHomeAddress, t, c), QStringLiteral("자택주소"));
        QCOMPARE(itemHeading(kItemBlank, t, c), QString());
        QCOMPARE(itemHeading(kItemDeliveryZip, t, c), QStringLiteral("우편-수신처별"));
        QCOMPARE(itemHeading(-1, t, c), QString());
    }

    // The ending is compared without regard to case and kept as typed; a .txt in the middle of the
    // name does not count.
    void txtExtensionRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << "/a/주소록" << "/a/주소록.txt";
        QTest::newRow("lower") << "/a/b.txt" << "/a/b.txt";
        QTest::newRow("capitals") << "/a/b.TXT" << "/a/b.TXT";
        QTest::newRow("mixed") << "/a/b.Txt" << "/a/b.Txt";
        QTest::newRow("another") << "/a/b.txt.bak" << "/a/b.txt.bak.txt";
    }
    void txtExtensionRule()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QCOMPARE(withTxtExtension(chosen), stored);
    }

    void saveAsksBeforeReplacing()
    {
        TempProgram p;
        DialogAnswers answers;
        const QString folder = namedLayoutFolder(p.home());
        QCOMPARE(folder, p.home() + "인쇄폼저장/원하는항목/");
        QVERIFY(QFileInfo(folder).isDir());

        // Cancelled: nothing asked, nothing written.
        QVERIFY(!saveNamedLayout(QString(), defaultItemRows()).done);
        QVERIFY(answers.prompts.isEmpty());

        ItemRows rows = loaded(defaultItemRows());
        LayoutOutcome o = saveNamedLayout(folder + "동기회", rows);
        QVERIFY(o.done);
        QCOMPARE(o.path, folder + "동기회.txt");
        QVERIFY(answers.prompts.isEmpty());
        QCOMPARE(fileLines(o.path), itemRowLines(rows));

        ItemRows other = rows;
        setRowFlag(other.upper[9], true);
        answers.answer(vbNo);
        // The first save was given this name without .txt, so both calls reach the same file and
        // this one has to ask.
        o = saveNamedLayout(folder + "동기회.txt", other);
        QVERIFY(!o.done);
        // No is a choice and not an error: done is false and the message empty. The path is still
        // set, and the file read through it below holds the first rows.
        QVERIFY(o.message.isEmpty());
        QCOMPARE(answers.prompts, QStringList({"같은 이름의 화일이 존재합니다.\r\n덮어씌우기를 하시겠습니까?"}));
        QCOMPARE(fileLines(o.path), itemRowLines(rows));

        answers.answer(vbYes);
        o = saveNamedLayout(folder + "동기회.txt", other);
        QVERIFY(o.done);
        // Still 204 lines: the new rows replace the old ones and are not added after them.
        QCOMPARE(fileLines(o.path).size(), 204);
        QCOMPARE(fileLines(o.path), itemRowLines(other));
        QCOMPARE(answers.unanswered, 0);
    }

    void failedSaveIsReported()
    {
        TempProgram p;
        const QString folder = namedLayoutFolder(p.home());
        QDir().mkpath(folder + "폴더.txt");   // a folder where the file would go
        DialogAnswers answers;
        // Queued in case the folder of that name brings up the replace question, so that the save
        // gets as far as the failing write.
        answers.answer(vbYes);
        const LayoutOutcome o = saveNamedLayout(folder + "폴더", defaultItemRows());
        QVERIFY(!o.done);
        QVERIFY(o.message.contains("저장하지 못했습니다"));
    }

    void openAppliesFlagsThroughTheClickRuleThenTheWidth()
    {
        TempProgram p;
        const QString folder = namedLayoutFolder(p.home());
        const ItemRows start = loaded(defaultItemRows());

        // Saved right after opening with the defaults and opened again: the same rows.
        const LayoutOutcome saved = saveNamedLayout(folder + "기본", start);
        QVERIFY(saved.done);
        // start is the set of rows the layout is applied to; the result comes back in o.rows and
        // start itself is unchanged.
        LayoutOutcome o = openNamedLayout(folder + "기본", start);
        QVERIFY(o.done);
        QCOMPARE(o.rows, start);

        ItemRows layout = start;
        layout.upper[6] = {20, 1, "0"};     // ticked with width 0: the click gives 15, the width read replaces it
        layout.lower[1] = {kItemBlank, 0, "12"};
        layout.upper[1] = {1, 0, "0"};
        writeItemRows(folder + "모양.TXT", layout);
        o = openNamedLayout(folder + "모양.TXT", start);
        QVERIFY(o.done);
        // This row depends on the order of steps: if the width were set before the flag, the tick
        // would find 0 and leave 15.
        QCOMPARE(o.rows.upper[6], (ItemRow{20, 1, "0"}));
        QCOMPARE(o.rows.lower[1], (ItemRow{kItemBlank, 0, "12"}));
        QCOMPARE(o.rows.upper[1], (ItemRow{1, 0, "0"}));
        QCOMPARE(o.rows, layout);
    }

    void unreadableLayoutChangesNothing()
    {
        TempProgram p;
        const QString folder = namedLayoutFolder(p.home());
        const ItemRows start = loaded(defaultItemRows());
        // 100 lines are 33 whole rows and one line of the next. The whole rows must not be applied
        // either, so the result has to equal start.
        writeText(folder + "짧은.txt", itemRowLines(defaultItemRows()).mid(0, 100));
        LayoutOutcome o = openNamedLayout(folder + "짧은", start);
        QVERIFY(!o.done);
        QVERIFY(o.message.contains("열지 못했습니다"));
        QCOMPARE(o.rows, start);
        o = openNamedLayout(folder + "없는", start);
        QVERIFY(!o.done);
        QVERIFY(!o.message.isEmpty());
        QVERIFY(!openNamedLayout(QString(), start).done);
    }
};

QTEST_GUILESS_MAIN(TestItemList)
#include "tst_item_list.moc"
