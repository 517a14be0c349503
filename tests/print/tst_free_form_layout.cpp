/*
 * Checks how a free-form slip layout is read, stored and edited, from the text in 내용 to the rows
 * of table 택배1. The tests of stored rows each build a TempProgram, open its layout file through
 * layoutFile(), write with the print functions or raw SQL, and compare what readLayout() gives
 * back, flattened by contents(). The tests of content forms need no file: they decode a 내용 string
 * and print it against a member row built in memory. Methods ending in _data supply the cases for
 * the test of the same name, so the column names in both must agree.
 */
#include "print/free_form_layout.h"

#include "platform/app_error.h"
#include "platform/db/database.h"
#include "print/giro_layout_schema.h"
#include "support/member_rows.h"
#include "support/temp_program.h"

#include <QtTest>

using fixture::memberFieldNames;
using fixture::memberRow;

namespace {

// Callers declare the TempProgram before the database, so this handle is released before the
// program it lies in is destroyed.
std::shared_ptr<db::Database> layoutFile(const TempProgram &p)
{
    return db::Database::open(print::ensureGiroLayoutFile(p.home()));
}

// The name must be one of memberFieldNames(): indexOf gives -1 for an unknown one, which is no
// valid index into the row.
void set(QVariantList &row, const char *name, const char *value)
{
    row[memberFieldNames().indexOf(QString::fromUtf8(name))] = QString::fromUtf8(value);
}

// Gives each row as "top/left/content/size", for example "5/5/    직접/9". The content is left
// untrimmed so that the four leading blanks of fixed text are compared too; the row id is left
// out.
QStringList contents(const QList<print::FreeFormRow> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.top + QLatin1Char('/') + r.left + QLatin1Char('/') + r.content + QLatin1Char('/') + r.size;
    return out;
}

} // namespace

// Carries the row through the test column in tooLong_data(). The macro specializes a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(print::FreeFormRow)

class TestFreeFormLayout : public QObject {
    Q_OBJECT
private slots:
    // Text and address contents have no field, so they expect -1. In the editor both land on item
    // 34 with their text beside it, while fields 1 and 33 select their own item and leave the text
    // empty.
    void forms_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("editorItem");
        QTest::addColumn<QString>("editorText");
        QTest::newRow("field") << "001 성명" << int(print::FreeFormContent::Field) << 1 << "홍길동" << 1 << "";
        QTest::newRow("field 33") << "033 참고" << int(print::FreeFormContent::Field) << 33 << "f33" << 33 << "";
        QTest::newRow("text") << "    성    명 :" << int(print::FreeFormContent::Text) << -1 << "성    명 :" << 34
                              << "성    명 :";
        QTest::newRow("address") << "주소1 & 주소2" << int(print::FreeFormContent::Address) << -1
                                 << "회사1 회사2" << 34 << "주소1 & 주소2";
        QTest::newRow("no blank after the digits") << "001성명" << int(print::FreeFormContent::Text) << -1
                                                   << "001성명" << 34 << "001성명";
        // Number 34 is a field to the renderer but the free-text item to the editor, so the editor
        // shows the whole content, digits included.
        QTest::newRow("the last item number prints the field behind the screen's")
            << "034 직접입력" << int(print::FreeFormContent::Field) << 34 << "f34" << 34 << "034 직접입력";
        QTest::newRow("a number beyond the list is text") << "035 참고3  " << int(print::FreeFormContent::Text) << -1
                                                          << "035 참고3" << 34 << "035 참고3";
        QTest::newRow("a two-digit number is text") << "09 회사명" << int(print::FreeFormContent::Text) << -1
                                                    << "09 회사명" << 34 << "09 회사명";
        QTest::newRow("other text") << " 보내는 분 " << int(print::FreeFormContent::Text) << -1 << "보내는 분" << 34
                                    << "보내는 분";
    }

    // One reading of 내용 for the renderer and the editor.
    void forms()
    {
        QFETCH(QString, content);
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, printed);
        QFETCH(int, editorItem);
        QFETCH(QString, editorText);
        QVariantList row(memberFieldNames().size());
        // Fills fields 0 to 34 with recognizable values, f33 for field 33. The named values must
        // be set afterwards, or this loop would overwrite them.
        for (int i = 0; i <= 34; ++i)
            row[i] = QStringLiteral("f%1").arg(i);
        set(row, "성명", "홍길동");
        set(row, "주소11", "회사1");
        set(row, "주소12", "회사2");
        set(row, "배달장소", "0");
        const auto c = print::decodeContent(content);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.field, field);
        QCOMPARE(print::contentText(c, memberFieldNames(), row), printed);
        // Takes the raw content, not the decoded one, because the editor has to show "035 참고3" as
        // it was written.
        const auto e = print::editorItem(content);
        QCOMPARE(e.item, editorItem);
        QCOMPARE(e.freeText, editorText);
    }

    // The field number is padded to three digits and blanks inside the caption are dropped. Fixed
    // text gets four blanks in front and keeps its inner ones.
    void encodings()
    {
        QCOMPARE(print::fieldContent(3, QStringLiteral("회사 주소")), QStringLiteral("003 회사주소"));
        QCOMPARE(print::textContent(QStringLiteral("보내는 분")), QStringLiteral("    보내는 분"));
    }

    // "주소1 & 주소2": the company pair for 배달장소 "0" only; every other value, empty and Null too, the home pair.
    // The first line loses its surrounding blanks, the second keeps them.
    void addressPair_data()
    {
        QTest::addColumn<QVariant>("place");
        QTest::addColumn<QString>("printed");
        // "  회사1 " is trimmed to "회사1", then come one joining blank and "회사2 " unchanged, so the
        // trailing blank stays.
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << "회사1 회사2 ";
        // Two blanks: the joining one and the leading one of " 자택2".
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << "자택1  자택2";
        // A valid variant holding a null string, unlike the next case, whose variant holds nothing
        // at all.
        QTest::newRow("empty") << QVariant(QString()) << "자택1  자택2";
        QTest::newRow("Null") << QVariant() << "자택1  자택2";
        QTest::newRow("2") << QVariant(QStringLiteral("2")) << "자택1  자택2";
    }
    void addressPair()
    {
        QFETCH(QVariant, place);
        QFETCH(QString, printed);
        const QVariantList row = memberRow({{"주소11", QStringLiteral("  회사1 ")}, {"주소12", QStringLiteral("회사2 ")},
                                            {"주소21", QStringLiteral(" 자택1")}, {"주소22", QStringLiteral(" 자택2")},
                                            {"배달장소", place}});
        QCOMPARE(print::contentText(print::decodeContent(QStringLiteral("주소1 & 주소2")), memberFieldNames(), row),
                 printed);
    }

    void defaultsSortedInOneWrite()
    {
        TempProgram p;
        auto d = layoutFile(p);
        // A row that is there beforehand must be gone afterwards: the defaults replace the layout
        // and are not added to it.
        d->execute(QStringLiteral("insert into 택배1 values ('5', '5', '    직접', '9')"));
        print::writeDefaultLayout(*d, members::defaultCaptions());
        const auto rows = print::readLayout(*d);
        const auto &c = members::defaultCaptions();
        QCOMPARE(contents(rows),
                 QStringList({"30/20/    성    명 :/13", "30/60/" + print::fieldContent(1, c[1]) + "/17",
                              "40/20/    주    소 :/13", "40/60/" + print::fieldContent(3, c[3]) + "/13",
                              "50/20/    회 사 명 :/13", "50/60/" + print::fieldContent(9, c[9]) + "/13",
                              "60/20/    전  화 1 :/13", "60/60/" + print::fieldContent(10, c[10]) + "/13",
                              "70/20/    전  화 2 :/13", "70/60/" + print::fieldContent(11, c[11]) + "/13",
                              "80/20/    입력일자 :/13", "80/60/" + print::fieldContent(0, c[0]) + "/13"}));
    }

    void defaultsWriteNothingWhenOneFails()
    {
        TempProgram p;
        auto d = layoutFile(p);
        d->execute(QStringLiteral("insert into 택배1 values ('5', '5', '    직접', '9')"));
        members::Captions longCaptions = members::defaultCaptions();
        // The number and its blank take 4 characters, so 4 + 21 = 25, one over the limit of 24.
        longCaptions[11] = QString(21, QChar(u'가'));   // too long for 내용
        QVERIFY_THROWS_EXCEPTION(AppError, print::writeDefaultLayout(*d, longCaptions));
        // The old row survives, so the replacement takes effect as a whole or not at all.
        QCOMPARE(contents(print::readLayout(*d)), QStringList({"5/5/    직접/9"}));
    }

    // Compared as text, "100" would come before "30" and "9"; the expected order is 9, 30, 50,
    // 100, with 가로 deciding between the two rows at 30.
    void orderByNumbers()
    {
        TempProgram p;
        auto d = layoutFile(p);
        // The first pair fixes the element type, which lets the others be plain brace lists.
        for (const auto &[top, left] : {std::pair{"100", "5"}, {"30", "100"}, {"30", "20"}, {"9", "1"}})
            print::addRow(*d, {0, QString::fromUtf8(top), QString::fromUtf8(left), QStringLiteral("    x"),
                               QStringLiteral("10")});
        d->execute(QStringLiteral("insert into 택배1 (세로, 가로) values ('50', '1')"));   // Null content and size
        QCOMPARE(contents(print::readLayout(*d)),
                 QStringList({"9/1/    x/10", "30/20/    x/10", "30/100/    x/10", "50/1//", "100/5/    x/10"}));
    }

    void changeAndDeleteByRow()
    {
        TempProgram p;
        auto d = layoutFile(p);
        const qint64 a = print::addRow(*d, {0, "10", "10", "    a", "10"});
        const qint64 b = print::addRow(*d, {0, "20", "10", "    b", "10"});
        // Rows are addressed by the id addRow() returned, not by position: b moves ahead of a
        // here, and a is still the one deleted below.
        print::changeRow(*d, {b, "5", "10", "    b2", "12"});
        QCOMPARE(contents(print::readLayout(*d)), QStringList({"5/10/    b2/12", "10/10/    a/10"}));
        print::deleteRow(*d, a);
        QCOMPARE(contents(print::readLayout(*d)), QStringList({"5/10/    b2/12"}));
    }

    // The count is the one after the deletion. The same position stays current unless it is past
    // the end: position 3 with 3 rows left becomes 2, and with none left the result is -1.
    void currentAfterDelete_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("current");
        QTest::newRow("middle") << 1 << 3 << 1;
        QTest::newRow("first") << 0 << 3 << 0;
        QTest::newRow("last") << 3 << 3 << 2;
        QTest::newRow("only") << 0 << 0 << -1;
    }

    void currentAfterDelete()
    {
        QFETCH(int, position);
        QFETCH(int, remaining);
        QFETCH(int, current);
        QCOMPARE(print::currentAfterDelete(position, remaining), current);
    }

    void tooLong_data()
    {
        QTest::addColumn<print::FreeFormRow>("row");
        QTest::addColumn<QString>("field");
        QTest::newRow("세로") << print::FreeFormRow{0, "1000", "1", "    a", "1"} << "세로";
        QTest::newRow("가로") << print::FreeFormRow{0, "1", "1000", "    a", "1"} << "가로";
        QTest::newRow("내용") << print::FreeFormRow{0, "1", "1", QString(25, 'x'), "1"} << "내용";
        QTest::newRow("크기") << print::FreeFormRow{0, "1", "1", "    a", "100"} << "크기";
        // Each value exactly at its limit: 3, 3, 24 and 2 characters. The empty field name marks a
        // row that must be accepted.
        QTest::newRow("fits") << print::FreeFormRow{0, "999", "999", QString(24, 'x'), "99"} << "";
    }

    // The file keeps no widths; a longer value is refused, naming its field, and nothing is written.
    void tooLong()
    {
        QFETCH(print::FreeFormRow, row);
        QFETCH(QString, field);
        TempProgram p;
        auto d = layoutFile(p);
        const auto refusal = print::rowRefusal(row);
        QCOMPARE(refusal.has_value(), !field.isEmpty());
        if (refusal) {
            QVERIFY2(refusal->startsWith(field), qPrintable(*refusal));
            // addRow() refuses by itself, so a caller that did not ask rowRefusal() first still
            // cannot store the row.
            QVERIFY_THROWS_EXCEPTION(AppError, print::addRow(*d, row));
            QCOMPARE(print::readLayout(*d).size(), 0);
        } else {
            print::addRow(*d, row);
            QCOMPARE(print::readLayout(*d).size(), 1);
        }
    }

    void slipHeight()
    {
        TempProgram p;
        // Loading must come before the file is read below: with no file yet, it returns 297 and
        // also writes that default.
        QCOMPARE(print::loadSlipHeight(p.home()), QStringLiteral("297"));
        QCOMPARE(p.readFile(QStringLiteral("옵션/기타.brv")), QByteArray("297\r\n"));
        print::saveSlipHeight(p.home(), QStringLiteral("150.5"));
        QCOMPARE(print::loadSlipHeight(p.home()), QStringLiteral("150.5"));
        // These settings are filled by hand and do not depend on the height saved above; 150 gives
        // one slip a page, 100 still gives two.
        print::FreeFormSettings s;
        s.height = QStringLiteral("150");
        QCOMPARE(s.slipsPerPage(), 1);
        s.height = QStringLiteral("100");
        QCOMPARE(s.slipsPerPage(), 2);
    }
};

// Runs on a QCoreApplication without a GUI, so tests that need fonts or widgets cannot be added
// here.
QTEST_GUILESS_MAIN(TestFreeFormLayout)
#include "tst_free_form_layout.moc"
