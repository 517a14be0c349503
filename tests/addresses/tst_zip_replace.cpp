// The zip-table word replace: which rows each scope and word change, the question and the result texts, one
// transaction, and the remembered field in ZipFind.mse.
#include "addresses/zip_file.h"
#include "addresses/zip_replace.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QtTest>

using addresses::ZipReplaceItem;
using addresses::ZipReplacePlan;
using addresses::ZipReplaceRequest;

// Registers the enum with Qt's meta-type system so that test data columns can carry it. The macro
// has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(addresses::ZipReplaceItem)

namespace {

// rowids 1..6; the field values as a test reads them back, Null shown as "<null>".
const QList<QVariantList> kRows{
    {"110-010", "서울 종로구", "02", ""},       {"110-011", "서울 종로구 관철동", "02", ""},
    {"412-010", "경기 광명시", "031", ""},      {"412-011", "경기 광명시 철산동", " 031", ""},
    {QVariant(), "빈 우편번호", QVariant(), ""}, {"", "빈 글자", "", ""},
};

// Builds a new zip file in the program's home folder. Rows go in one by one in the order of kRows,
// which gives them the rowids 1 to 6 that the selections below refer to. Callers declare the
// TempProgram first, so their handle on the database is released before it is destroyed.
std::shared_ptr<db::Database> zipWithRows(const TempProgram &p)
{
    auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                    {addresses::addrTable(), addresses::jbCodeTable()});
    for (const QVariantList &r : kRows)
        zip->insertRow(addresses::kAddrTable, r);
    return zip;
}

// Reads one field of all rows in rowid order, so that entry n belongs to rowid n + 1. The field
// name is placed in the SQL text because a column name cannot be bound as a parameter.
QStringList column(db::Database &zip, const QString &field)
{
    const db::Recordset rs = zip.query(QStringLiteral("select %1 from addr order by rowid").arg(field));
    QStringList out;
    for (const QVariantList &r : rs.rows())
        out << (r.at(0).isNull() ? QStringLiteral("<null>") : r.at(0).toString());
    return out;
}

// Gives the same view as column() but from kRows, with position as the index in a row: 0 is the
// zip code and 2 the DDD. Both helpers must show Null alike, or unchanged rows would compare as
// different.
QStringList original(int position)
{
    QStringList out;
    for (const QVariantList &r : kRows)
        out << (r.at(position).isNull() ? QStringLiteral("<null>") : r.at(position).toString());
    return out;
}

// The initializer follows the member order of ZipReplaceRequest. A word passed as {} is a null
// QString, and with matchWord off the old word plays no part.
ZipReplaceRequest request(ZipReplaceItem item, bool allRows, QList<qint64> selected, bool matchWord,
                          const QString &oldWord, const QString &newWord)
{
    return {item, allRows, selected, matchWord, oldWord, newWord};
}

} // namespace

// Most tests call the plan and then apply the same request to the same table, so the question
// shown beforehand and the rows really changed are held to one count.
class TestZipReplace : public QObject {
    Q_OBJECT
private slots:
    void replace_data()
    {
        QTest::addColumn<ZipReplaceRequest>("req");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QStringList>("after");   // the changed field, row by row
        const auto Z = ZipReplaceItem::ZipCode;
        const auto D = ZipReplaceItem::Ddd;
        // Rows 1 and 2 already hold 02 and are not counted, leaving 4: rows 3 and 4, the Null in
        // row 5 and the empty text in row 6.
        QTest::newRow("all ddd, no word: every row not already holding it, Null too")
            << request(D, true, {}, false, {}, "02") << 4 << QStringList{"02", "02", "02", "02", "02", "02"};
        // Row 4 holds 031 behind a blank and stays as it is; a trimmed or partial match would make
        // the count 2.
        QTest::newRow("all ddd, word: whole value only")
            << request(D, true, {}, true, "031", "02") << 1 << QStringList{"02", "02", "02", " 031", "<null>", ""};
        QTest::newRow("all zip, word")
            << request(Z, true, {}, true, "110-010", "03154") << 1
            << QStringList{"03154", "110-011", "412-010", "412-011", "<null>", ""};
        // Row 6 holds the empty text and changes, while the Null in row 5 does not equal it and
        // stays.
        QTest::newRow("all ddd, empty word matches the empty text, not Null")
            << request(D, true, {}, true, "", "00") << 1 << QStringList{"02", "02", "031", " 031", "<null>", "00"};
        // The new word is a null QString here, yet rows 1 and 2 must end up with the empty text
        // and not with Null.
        QTest::newRow("all ddd, empty new word is the empty text")
            << request(D, true, {}, true, "02", {}) << 2 << QStringList{"", "", "031", " 031", "<null>", ""};
        // Of the four selected rows, 1 already holds 02 and 5 is Null, so only 3 and 6 change.
        // This differs from the whole-table scope, which fills Null as well.
        QTest::newRow("selected, no word: Null and the new word left")
            << request(D, false, {1, 3, 5, 6}, false, {}, "02") << 2
            << QStringList{"02", "02", "02", " 031", "<null>", "02"};
        // Both conditions apply together: row 3 is selected but holds 031, so only rows 1 and 2
        // change.
        QTest::newRow("selected, word")
            << request(D, false, {1, 2, 3}, true, "02", "032") << 2
            << QStringList{"032", "032", "031", " 031", "<null>", ""};
        QTest::newRow("selected zip, no word")
            << request(Z, false, {2, 5}, false, {}, "04524") << 1
            << QStringList{"110-010", "04524", "412-010", "412-011", "<null>", ""};
        // An empty selection means no rows and must not fall back to the whole table.
        QTest::newRow("nothing selected") << request(D, false, {}, false, {}, "02") << 0
                                          << QStringList{"02", "02", "031", " 031", "<null>", ""};
        QTest::newRow("case and blanks are not folded")
            << request(D, false, {4}, true, "031", "02") << 0 << QStringList{"02", "02", "031", " 031", "<null>", ""};
    }
    void replace()
    {
        QFETCH(ZipReplaceRequest, req);
        QFETCH(int, changed);
        QFETCH(QStringList, after);
        TempProgram p;
        auto zip = zipWithRows(p);
        // Planning must not write: apply runs on the same table afterwards and would find nothing
        // left to change if the plan had already done it.
        const ZipReplacePlan plan = addresses::planZipReplace(*zip, req);
        QCOMPARE(plan.toChange, changed);
        QCOMPARE(plan.ask(), changed > 0);
        const addresses::ZipReplaceResult result = addresses::applyZipReplace(*zip, req);
        QCOMPARE(result.changed, changed);
        QCOMPARE(column(*zip, addresses::itemField(req.item)), after);
        // The other field is never touched.
        const ZipReplaceItem other = req.item == ZipReplaceItem::Ddd ? ZipReplaceItem::ZipCode : ZipReplaceItem::Ddd;
        // Casting the item to int gives the field's position in kRows, so the enum values have to
        // stay in step with the column order: ZipCode at 0 and Ddd at 2.
        QCOMPARE(column(*zip, addresses::itemField(other)), original(int(other)));
    }

    void texts()
    {
        TempProgram p;
        auto zip = zipWithRows(p);
        const ZipReplaceRequest word = request(ZipReplaceItem::Ddd, true, {}, true, "02", "032");
        const ZipReplacePlan plan = addresses::planZipReplace(*zip, word);
        QCOMPARE(plan.text, QStringLiteral("DDD: 바뀔 자료 2건\r\n정말로 변경하시겠습니까?"));
        QCOMPARE(addresses::applyZipReplace(*zip, word).message,
                 QStringLiteral("DDD의 2개 데이타를 '02'에서\r\n'032'로 변경하였습니다"));

        // Without a word the result text has no old value to quote, so that part is missing from
        // the message while the line break stays.
        const ZipReplaceRequest noWord = request(ZipReplaceItem::ZipCode, false, {1}, false, {}, "03154");
        QCOMPARE(addresses::planZipReplace(*zip, noWord).text,
                 QStringLiteral("우편번호: 바뀔 자료 1건\r\n정말로 변경하시겠습니까?"));
        QCOMPARE(addresses::applyZipReplace(*zip, noWord).message,
                 QStringLiteral("우편번호의 1개 데이타를 \r\n'03154'로 변경하였습니다"));

        // Nothing in the selection to change: the result with 0, no question.
        const ZipReplacePlan none = addresses::planZipReplace(*zip, noWord);
        // Row 1 now holds 03154 from the apply above, so the same request finds no row to change.
        // That is Nothing and not NotFound, which is kept for a word that no row holds.
        QCOMPARE(none.kind, ZipReplacePlan::Kind::Nothing);
        QCOMPARE(none.text, QStringLiteral("우편번호의 0개 데이타를 \r\n'03154'로 변경하였습니다"));
    }

    void wordNobodyHoldsIsNotFound_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("absent") << "099";
        // The apostrophe must reach the comparison as plain data; placed unescaped in SQL text it
        // would end the string early and raise an error instead of giving NotFound.
        QTest::newRow("apostrophe") << "0'2";
        // 03 is the start of 031, so a match on part of the value would find row 3.
        QTest::newRow("part of a value") << "03";
        QTest::newRow("other case") << "X";
    }
    void wordNobodyHoldsIsNotFound()
    {
        QFETCH(QString, word);
        TempProgram p;
        auto zip = zipWithRows(p);
        // Puts a lower-case x in row 6, since digits alone could not show whether the search for X
        // ignores case.
        zip->execute(QStringLiteral("update addr set ddd = 'x' where rowid = 6"));
        const ZipReplaceRequest r = request(ZipReplaceItem::Ddd, true, {}, true, word, "02");
        const ZipReplacePlan plan = addresses::planZipReplace(*zip, r);
        QCOMPARE(plan.kind, ZipReplacePlan::Kind::NotFound);
        QCOMPARE(plan.text, QStringLiteral("해당되는 단어를 찾을 수 없습니다!!!"));
        QCOMPARE(addresses::applyZipReplace(*zip, r).changed, 0);
    }

    // One Yes would give every row of the table the same zip code; a word the field cannot hold fails every row.
    void refused_data()
    {
        QTest::addColumn<ZipReplaceRequest>("req");
        QTest::addColumn<QString>("why");
        // Only the zip code is barred from this combination of all rows and no word; the same
        // request for the DDD is carried out in the replace test.
        QTest::newRow("every zip to one value")
            << request(ZipReplaceItem::ZipCode, true, {}, false, {}, "12345")
            << "전체데이타의 우편번호를 모두 같은 번호로 바꿀 수는 없습니다.\r\n변경할 단어를 적어 주세요.";
        const QString tooLong = "데이타 길이를 초과하여 입력한 것이 \r\n있어서 저장이 안됩니다";
        // Four characters are one too many, as 032 with three is accepted elsewhere in these
        // tests.
        QTest::newRow("ddd too long") << request(ZipReplaceItem::Ddd, false, {1, 2}, false, {}, "0311") << tooLong;
        // 서울 has only two characters but takes more than three bytes, so a limit counted in
        // characters would let it through.
        QTest::newRow("ddd in bytes") << request(ZipReplaceItem::Ddd, true, {}, true, "02", "서울") << tooLong;
        QTest::newRow("zip too long") << request(ZipReplaceItem::ZipCode, true, {}, true, "110-010", "110-0100")
                                      << tooLong;
    }
    void refused()
    {
        QFETCH(ZipReplaceRequest, req);
        QFETCH(QString, why);
        TempProgram p;
        auto zip = zipWithRows(p);
        const ZipReplaceRequest &r = req;
        const ZipReplacePlan plan = addresses::planZipReplace(*zip, r);
        QCOMPARE(plan.kind, ZipReplacePlan::Kind::Refused);
        QCOMPARE(plan.text, why);
        // Apply is called although the plan refused. It has to make the same check itself and
        // return the same text, so a caller that skips the plan still changes nothing.
        const addresses::ZipReplaceResult result = addresses::applyZipReplace(*zip, r);
        QCOMPARE(result.changed, 0);
        QCOMPARE(result.message, plan.text);
        QCOMPARE(column(*zip, QStringLiteral("zipcode")), original(0));
        QCOMPARE(column(*zip, QStringLiteral("ddd")), original(2));
    }

    void failedWriteChangesNothing()
    {
        TempProgram p;
        auto zip = zipWithRows(p);
        // In SQLite raise(abort) undoes only the statement that failed. Rows written by earlier
        // statements of the same transaction would remain unless the transaction is rolled back.
        zip->executeScript(QStringLiteral("create trigger refuse before update on addr when old.rowid = 3 "
                                          "begin select raise(abort, 'refused'); end"));
        // 055 fits the field and no row holds it yet, so the request passes the checks and row 3
        // is among the rows to be written.
        const ZipReplaceRequest r = request(ZipReplaceItem::Ddd, true, {}, false, {}, "055");
        QVERIFY_THROWS_EXCEPTION(AppError, addresses::applyZipReplace(*zip, r));
        QCOMPARE(column(*zip, QStringLiteral("ddd")), original(2));
        // The exception must not leave a transaction open, or later writes on this connection
        // would land inside it.
        QCOMPARE(zip->transactionDepth(), 0);
    }

    void rememberedItem_data()
    {
        QTest::addColumn<QByteArray>("file");   // empty: no file
        QTest::addColumn<ZipReplaceItem>("item");
        QTest::newRow("missing") << QByteArray() << ZipReplaceItem::ZipCode;
        QTest::newRow("0") << QByteArray("0\r\n") << ZipReplaceItem::ZipCode;
        QTest::newRow("2") << QByteArray("2\r\n") << ZipReplaceItem::Ddd;
        QTest::newRow("2 as written by Print") << QByteArray(" 2 \r\n") << ZipReplaceItem::Ddd;
        // The number is rounded before it is compared, so 2.4 counts as 2. Numbers that match no
        // field, such as 1, fall back to the zip code, as does text that is no number.
        QTest::newRow("rounds to 2") << QByteArray("2.4\r\n") << ZipReplaceItem::Ddd;
        QTest::newRow("empty line") << QByteArray("\r\n") << ZipReplaceItem::ZipCode;
        QTest::newRow("empty file") << QByteArray("") << ZipReplaceItem::ZipCode;
        QTest::newRow("not a number") << QByteArray("abc\r\n") << ZipReplaceItem::ZipCode;
        QTest::newRow("odd number") << QByteArray("1\r\n") << ZipReplaceItem::ZipCode;
    }
    void rememberedItem()
    {
        QFETCH(QByteArray, file);
        QFETCH(ZipReplaceItem, item);
        TempProgram p;
        const QString rel = QStringLiteral("옵션/") + addresses::kZipFindFile;
        // The row's tag decides whether a file is written, because the missing and the empty file
        // both carry empty bytes and only one of them should exist on disk.
        if (QTest::currentDataTag() != QByteArray("missing"))
            p.writeFile(rel, file);
        QCOMPARE(addresses::loadZipFindItem(p.home()), item);
        // Loading has a side effect: when the file is missing it is created with the default 0, so
        // this check must come after the load.
        if (QTest::currentDataTag() == QByteArray("missing"))
            QCOMPARE(p.readFile(rel), QByteArray("0\r\n"));
    }

    void itemIsSaved()
    {
        TempProgram p;
        const QString rel = QStringLiteral("옵션/") + addresses::kZipFindFile;
        addresses::saveZipFindItem(p.home(), ZipReplaceItem::Ddd);
        QCOMPARE(p.readFile(rel), QByteArray("2\r\n"));
        QCOMPARE(addresses::loadZipFindItem(p.home()), ZipReplaceItem::Ddd);
        // The second save must replace the first; appended to it, the file would hold two lines
        // and still load as Ddd.
        addresses::saveZipFindItem(p.home(), ZipReplaceItem::ZipCode);
        QCOMPARE(p.readFile(rel), QByteArray("0\r\n"));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestZipReplace)
#include "tst_zip_replace.moc"
