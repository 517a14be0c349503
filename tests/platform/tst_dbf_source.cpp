// dBASE and FoxPro tables through the import-source interface: each memo form (dBASE III and IV .dbt, FoxPro
// .fpt) with a memo longer than a block, the kinds of field and their Null values, deleted rows left out, the
// header's code-page byte (949 when it names none) on tables written by shapelib, and damaged tables, a missing
// memo file and a memo pointing past its file refused with the file's name.
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/import_source.h"
#include "support/dbf_builder.h"
#include "support/source_rows.h"
#include "support/temp_program.h"

#include <QDate>
#include <QFile>
#include <QtTest>

#include <shapefil.h>

#include <cstring>

using namespace importsrc;
using fixture::DbfField;
using fixture::DbfForm;
using fixture::DbfRecord;
using fixture::DbfTable;

// QTest::addColumn and QFETCH carry their values in a QVariant, so the enum types used as test
// columns must be known to the meta-type system. The macro specializes a Qt template and has to
// stand outside any namespace.
Q_DECLARE_METATYPE(fixture::DbfForm)
Q_DECLARE_METATYPE(importsrc::SourceKind)
Q_DECLARE_METATYPE(importsrc::TextPage)

namespace {

// Sixty lines come to 2149 bytes in code page 949, more than four blocks of 512 bytes, so a reader
// that stops at the first block returns a visibly shorter text.
QString longMemo()
{
    // Each line ends in CR LF so that the line breaks are compared too; trimmed() takes off the
    // last one, and the memo ends in visible text.
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("%1번째 줄: 동문회 회원 메모입니다.\r\n").arg(i + 1);
    return text.trimmed();
}

// The table that the memo tests and the damage tests share. The row and column numbers there, and
// the byte offset of the first record's flag in refusesDamagedTables, rest on its five fields and
// four records.
DbfTable memberTable(DbfForm form)
{
    DbfTable t;
    t.form = form;
    // Widths are in bytes, not characters: the first name takes 6 of its 12 bytes in code page
    // 949. With the flag byte a record is 1 + 12 + 8 + 8 + 1 + 10 = 40 bytes long.
    t.fields = {{codec::toAnsi(QStringLiteral("이름")), 'C', 12},
                {"BIRTH", 'D', 8},
                {"DUES", 'N', 8, 2},
                {"PAID", 'L', 1},
                {"NOTE", 'M', 10}};
    // In order: a full record, a deleted one (the true after its values), one with every field
    // blank or unknown, and one with padded text, a date of spaces and a lower-case logical value.
    t.records = {
        DbfRecord{{codec::toAnsi(QStringLiteral("홍길동")), "19700102", "12.50", "T", codec::toAnsi(longMemo())}},
        DbfRecord{{"gone", "20000101", "1", "F", "deleted memo"}, true},
        DbfRecord{{"", "", "", "?", ""}},
        DbfRecord{{"Kim  ", "        ", "-3", "n", codec::toAnsi(QStringLiteral("짧은 메모"))}},
    };
    return t;
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, for its rows. Tests that write a table put it in the home of their own
// TempProgram, so none needs a file left by another.
class TestDbfSource : public QObject {
    Q_OBJECT
private slots:
    void readsMemoForms_data()
    {
        // Both dBASE forms are opened as the same SourceKind, so the reader has to tell the two
        // .dbt layouts apart from the files themselves.
        QTest::addColumn<DbfForm>("form");
        QTest::addColumn<SourceKind>("kind");
        QTest::newRow("dBASE III .dbt") << DbfForm::DbaseIII << SourceKind::Dbase;
        QTest::newRow("dBASE IV .dbt") << DbfForm::DbaseIV << SourceKind::Dbase;
        QTest::newRow("FoxPro .fpt") << DbfForm::FoxPro << SourceKind::FoxPro;
    }

    void readsMemoForms()
    {
        QFETCH(DbfForm, form);
        QFETCH(SourceKind, kind);
        TempProgram p;
        // The path is given without an ending; writeDbf adds .dbf and returns the full path, with
        // the memo file beside it.
        const QString path = fixture::writeDbf(p.home() + QStringLiteral("회원"), memberTable(form));
        const auto source = openSource(path, kind);
        // A dBASE file holds one table, named after the file without its ending.
        QCOMPARE(source->tables(), QStringList{QStringLiteral("회원")});
        const QList<Column> cols = source->columns(QStringLiteral("회원"));
        QCOMPARE(cols.size(), 5);
        QCOMPARE(cols[0].name, QStringLiteral("이름"));
        QCOMPARE(cols[0].kind, ColumnKind::Text);
        QCOMPARE(cols[0].size, 12);
        QCOMPARE(cols[1].kind, ColumnKind::Date);
        QCOMPARE(cols[2].kind, ColumnKind::Number);
        QCOMPARE(cols[3].kind, ColumnKind::Boolean);
        QCOMPARE(cols[4].kind, ColumnKind::Memo);
        // The field is 10 bytes wide in the file, but those bytes hold the memo's block number and
        // say nothing of the text's length, so the column's size is 0.
        QCOMPARE(cols[4].size, 0);

        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 3);   // the deleted one left out
        // Values come out in one text form whatever the file's notation: 12.50 loses its trailing
        // zero, 19700102 becomes an ISO date and T becomes True.
        QCOMPARE(rows[0].texts, (QStringList{"홍길동", "1970-01-02", "12.5", "True", longMemo()}));
        QCOMPARE(rows[0].nulls, (QList<bool>{false, false, false, false, false}));
        QCOMPARE(rows[1].texts, (QStringList{"", "", "", "", ""}));
        // A blank date, a blank number and the logical value ? are Null, while a blank text and a
        // missing memo are empty texts.
        QCOMPARE(rows[1].nulls, (QList<bool>{false, true, true, true, false}));
        // The spaces that pad a text are dropped, and a lower-case n counts as False just as F
        // does.
        QCOMPARE(rows[2].texts, (QStringList{"Kim", "", "-3", "False", "짧은 메모"}));
        QVERIFY(rows[2].isNull(1));
    }

    // shapelib writes the code-page byte from "LDID/<n>"; 0 names none.
    void readsTheCodePageByte_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // 똠 exists in code page 949 but not in plain EUC-KR, so this row also catches a decoder
        // that knows only the smaller set.
        QTest::newRow("none: 949") << QStringLiteral("LDID/0") << codec::toAnsi(QStringLiteral("똠방각하")) << QStringLiteral("똠방각하");
        QTest::newRow("Korean") << QStringLiteral("LDID/121") << codec::toAnsi(QStringLiteral("서울")) << QStringLiteral("서울");
        QTest::newRow("Western 1252") << QStringLiteral("LDID/3") << QByteArray("Caf\xE9") << QStringLiteral("Café");
        // Byte 0x80 is Ç in code page 437 but the euro sign in 1252, so this row and the one
        // before fail if both Western pages are decoded alike.
        QTest::newRow("DOS 437") << QStringLiteral("LDID/1") << QByteArray("\x80") << QStringLiteral("Ç");
    }

    // shapelib writes the file here instead of the fixture builder, so the reader is checked
    // against an independent writer of the format.
    void readsTheCodePageByte()
    {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TempProgram p;
        const QString path = p.home() + QStringLiteral("names.dbf");
        DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), codePage.toLatin1().constData());
        QVERIFY(h);
        // DBFAddField returns the index of the new field, or -1 when it fails, hence the expected
        // 0 and 1.
        QCOMPARE(DBFAddField(h, "NAME", FTString, 20, 0), 0);
        QCOMPARE(DBFAddField(h, "AGE", FTInteger, 4, 0), 1);
        QVERIFY(DBFWriteStringAttribute(h, 0, 0, bytes.constData()));
        QVERIFY(DBFWriteIntegerAttribute(h, 0, 1, 42));
        QVERIFY(DBFWriteStringAttribute(h, 1, 0, "second"));
        QVERIFY(DBFWriteNULLAttribute(h, 1, 1));
        // shapelib keeps the current record and the record count in memory until the handle is
        // closed, so the file must be closed before it is opened for reading.
        DBFClose(h);

        const auto source = openSource(path, SourceKind::Dbase);
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].texts, (QStringList{text, "42"}));
        QCOMPARE(rows[1].text(0), QStringLiteral("second"));
        // shapelib marks a Null number by filling the field with asterisks; they must read as
        // Null, not as zero or as text.
        QVERIFY(rows[1].isNull(1));
    }

    // A header without a code page (0): the texts tell UTF-8 from 949; a header that names one is followed; the
    // user's choice overrides both. Field names are read in the same code page as the values.
    void guessesTheCodePage_data()
    {
        // driver is the header's code-page byte, page the user's choice, text the expected value
        // and used the sentence that tells which page was taken and why.
        QTest::addColumn<int>("driver");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<TextPage>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("used");
        const QString korean = QStringLiteral("김민수똠");
        const QByteArray utf8 = korean.toUtf8();
        const QByteArray cp949 = codec::toAnsi(korean);
        QTest::newRow("0, UTF-8 texts") << 0 << utf8 << TextPage::Auto << korean << "문자 코드: UTF-8 (자동 판별)";
        QTest::newRow("0, 949 texts") << 0 << cp949 << TextPage::Auto << korean << "문자 코드: CP949 (자동 판별)";
        // Plain ASCII is valid in both encodings and proves nothing, so the guess stays with 949.
        QTest::newRow("0, ASCII only") << 0 << QByteArray("Kim") << TextPage::Auto << "Kim" << "문자 코드: CP949 (자동 판별)";
        // A wrong choice is still obeyed: the expected text is the garbled one that results from
        // decoding UTF-8 bytes as 949. The next row does the reverse.
        QTest::newRow("0, UTF-8 chosen as 949") << 0 << utf8 << TextPage::Cp949 << codec::fromAnsi(utf8)
                                               << "문자 코드: CP949 (직접 선택)";
        QTest::newRow("0, 949 chosen as UTF-8") << 0 << cp949 << TextPage::Utf8 << QString::fromUtf8(cp949)
                                               << "문자 코드: UTF-8 (직접 선택)";
        // These bytes would pass as UTF-8, but a page named in the header is not put to the guess.
        QTest::newRow("949 named, UTF-8 texts followed as 949")
            << 0x79 << utf8 << TextPage::Auto << codec::fromAnsi(utf8) << "문자 코드: CP949 (파일에 적힌 값)";
        QTest::newRow("1252 named") << 0x03 << QByteArray("Caf\xE9") << TextPage::Auto << QStringLiteral("Café")
                                    << "문자 코드: CP1252 (파일에 적힌 값)";
        // Only 0 leads to a guess. A byte the reader doesn't know gives 949 as the default, and
        // the sentence says so.
        QTest::newRow("unknown byte: 949") << 0x99 << cp949 << TextPage::Auto << korean << "문자 코드: CP949 (기본값)";
    }

    void guessesTheCodePage()
    {
        QFETCH(int, driver);
        QFETCH(QByteArray, name);
        QFETCH(TextPage, page);
        QFETCH(QString, text);
        QFETCH(QString, used);
        TempProgram p;
        DbfTable t;
        t.codePage = uchar(driver);
        // A dBASE field name has room for ten bytes. The UTF-8 name is 4 x 3 = 12 bytes and is cut
        // inside its last character; the 949 name is 8 bytes and fits.
        const QByteArray fieldName = name.left(10);
        t.fields = {{fieldName, 'C', 20}, {"AGE", 'N', 3}};
        // ASCII rows first: the guess looks at every sampled row, not the first alone.
        t.records = {DbfRecord{{"Lee", "1"}}, DbfRecord{{name, "42"}}};
        const QString path = fixture::writeDbf(p.home() + QStringLiteral("names"), t);
        const auto source = openSource(path, SourceKind::Dbase, {}, page);
        QCOMPARE(pageUsedText(source->pageUsed()), used);
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].texts, (QStringList{text, "42"}));
        // The name column is decoded like the values.
        // A name of valid UTF-8 cut to its ten bytes keeps the characters that fit whole.
        QString wholeName = QString::fromUtf8(name);
        // The round trip succeeds only for valid UTF-8. Then whole characters are dropped until
        // the rest fits: 12 bytes become 9, leaving 김민수. Bytes that are not UTF-8, as in the row
        // of 949 texts chosen as UTF-8, are decoded as they stand, replacement characters
        // included.
        if (wholeName.toUtf8() == name)
            while (wholeName.toUtf8().size() > fieldName.size())
                wholeName.chop(1);
        else
            wholeName = QString::fromUtf8(fieldName);
        // The expected name follows the page really used: UTF-8 by choice or by guess, 1252 for
        // driver 0x03, and 949 for the rest, also where UTF-8 bytes are read as 949.
        const QString expectedName = page == TextPage::Utf8 || used.contains(QLatin1String("UTF-8"))
                                         ? wholeName
                                     : driver == 0x03 ? QStringLiteral("Café")
                                                      : codec::fromAnsi(fieldName);
        QCOMPARE(source->columns(QStringLiteral("names")).at(0).name, expectedName);
    }

    // A UTF-8 text that fills its field to the last byte can end inside a character: the whole characters are
    // read, never a replacement character for the half one.
    void utf8CutAtTheFieldsEnd()
    {
        TempProgram p;
        DbfTable t;
        t.fields = {{"NAME", 'C', 10}};
        t.records = {DbfRecord{{QStringLiteral("김민수똠").toUtf8().left(10)}}};   // 똠's first byte ends the field
        const QString path = fixture::writeDbf(p.home() + QStringLiteral("cut"), t);
        // The page is chosen outright, so the outcome depends on the decoding alone and not on how
        // the guess treats a half character.
        const auto source = openSource(path, SourceKind::Dbase, {}, TextPage::Utf8);
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].texts, QStringList{QStringLiteral("김민수")});
    }

    // LibreOffice's dBASE export writes UTF-8 and leaves the code-page byte 0.
    void readsLibreOfficeUtf8()
    {
        const QString path = QStringLiteral(DONGMUN_FIXTURES "/dbf/utf8_libreoffice.dbf");
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Byte 29 of the 32-byte header is the code-page byte. This checks the premise of the
        // test: if the sample named a page, no guess would be made.
        QCOMPARE(int(raw.read(32).at(29)), 0);
        const QStringList names{QStringLiteral("김민수"), QStringLiteral("이영희"), QStringLiteral("박똠이")};
        const auto nameColumn = [](Source &source) {
            QStringList out;
            for (const Row &r : fixture::sourceRows(source))
                out << r.text(0);
            return out;
        };
        const auto guessed = openSource(path, SourceKind::Dbase);
        // PageUsed keeps the reason beside the page, so a guessed UTF-8 differs from a chosen one.
        QCOMPARE(guessed->pageUsed(), (PageUsed{QStringLiteral("UTF-8"), PageUsed::From::Guess}));
        QCOMPARE(nameColumn(*guessed), names);
        // The same source is read a second time here, so reading has to start again from the first
        // record.
        QCOMPARE(fixture::sourceRows(*guessed).at(1).texts,
                 (QStringList{"이영희", "010-2222-3333", "둘째 회원"}));
        // Read as 949 when the user says so: the same bytes, not the names.
        const auto chosen = openSource(path, SourceKind::Dbase, {}, TextPage::Cp949);
        QCOMPARE(chosen->pageUsed(), (PageUsed{QStringLiteral("CP949"), PageUsed::From::Choice}));
        const QStringList asCp949 = nameColumn(*chosen);
        QCOMPARE(asCp949.size(), 3);
        QCOMPARE(asCp949.at(0), codec::fromAnsi(QStringLiteral("김민수").toUtf8()));
        QVERIFY(asCp949.at(0) != names.at(0));
    }

    // Visual FoxPro (FoxPro 3.0 and later): binary numbers, date-times, four-byte memo numbers and the null flags.
    void readsVisualFoxPro()
    {
        // Gives the lowest bytes of v, least significant first, as the file stores integers; a
        // negative number keeps its two's complement form, so -7 in four bytes is F9 FF FF FF.
        auto le = [](qint64 v, int bytes) {
            QByteArray b(bytes, '\0');
            for (int i = 0; i < bytes; ++i)
                b[i] = char((v >> (8 * i)) & 0xFF);
            return b;
        };
        // Copies the double as it lies in memory, which is the file's form on a little-endian
        // machine.
        auto real = [](double d) {
            QByteArray b(8, '\0');
            std::memcpy(b.data(), &d, 8);
            return b;
        };
        // A date-time field is two four-byte integers: the Julian day, then the milliseconds since
        // midnight. 13:30 is (46800 + 1800) x 1000 = 48600000.
        const qint64 day = QDate(2024, 3, 1).toJulianDay();
        DbfTable t;
        t.form = DbfForm::VisualFoxPro;
        // The last number of a field is its flag byte. BIRTH alone carries 0x02, which allows
        // Null, so it owns the lowest bit of _NullFlags.
        t.fields = {{"NAME", 'C', 10},
                    {"ID", 'I', 4},
                    {"DUES", 'Y', 8},
                    {"SEEN", 'T', 8},
                    {"RATE", 'B', 8},
                    {"NOTE", 'M', 4},
                    {"BIRTH", 'D', 8, 0, 0x02},
                    {"_NullFlags", '0', 1, 0, 0x05}};
        // Currency is an integer with four implied decimals: 123450000 reads as 12345 and -5000 as
        // -0.5. Eight zero bytes in SEEN stand for no date-time.
        t.records = {
            DbfRecord{{codec::toAnsi(QStringLiteral("홍길동")), le(42, 4), le(123450000, 8),
                       le(day, 4) + le((13 * 3600 + 30 * 60) * 1000, 4), real(2.5), codec::toAnsi(longMemo()),
                       "20240301", QByteArray(1, '\0')}},
            DbfRecord{{"Lee", le(-7, 4), le(-5000, 8), le(0, 8), real(-0.25), QByteArray(), "19990101",
                       QByteArray(1, '\x01')}},   // a date left behind, but the flag says Null
        };
        TempProgram p;
        const QString path = fixture::writeDbf(p.home() + QStringLiteral("VFP"), t);
        const auto source = openSource(path, SourceKind::FoxPro);
        const QList<Column> cols = source->columns(QStringLiteral("VFP"));
        QCOMPARE(cols.size(), 7);   // the null flags are no column
        QCOMPARE(cols[1].kind, ColumnKind::Number);
        QCOMPARE(cols[3].kind, ColumnKind::Date);
        QCOMPARE(cols[4].kind, ColumnKind::Number);
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].texts,
                 (QStringList{"홍길동", "42", "12345", "2024-03-01 13:30:00", "2.5", longMemo(), "2024-03-01"}));
        QCOMPARE(rows[1].texts, (QStringList{"Lee", "-7", "-0.5", "", "-0.25", "", ""}));
        // SEEN is Null because its bytes are zero, BIRTH because its flag bit is set although its
        // bytes hold a valid date; the empty memo is not Null.
        QCOMPARE(rows[1].nulls, (QList<bool>{false, false, false, true, false, false, true}));
    }

    // On a case-sensitive file system the ending .FPT no longer matches the lower-case .dbf beside
    // it. If the memo file were not found, reading would fail instead of giving three rows.
    void findsTheMemoFileInAnyCase()
    {
        TempProgram p;
        const QString path = fixture::writeDbf(p.home() + QStringLiteral("MEMBER"), memberTable(DbfForm::FoxPro));
        QVERIFY(QFile::rename(p.home() + QStringLiteral("MEMBER.fpt"), p.home() + QStringLiteral("MEMBER.FPT")));
        QCOMPARE(fixture::sourceRows(*openSource(path, SourceKind::FoxPro)).size(), 3);
    }

    // damage is the word that the test turns into a change of the files; named is the file name
    // the message must contain.
    void refusesDamagedTables_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("named");
        QTest::newRow("records cut short") << QStringLiteral("cut") << QStringLiteral("회원.dbf");
        QTest::newRow("header only") << QStringLiteral("header") << QStringLiteral("회원.dbf");
        QTest::newRow("garbage bytes") << QStringLiteral("garbage") << QStringLiteral("회원.dbf");
        QTest::newRow("record length not the fields'") << QStringLiteral("length") << QStringLiteral("회원.dbf");
        QTest::newRow("record flag overwritten") << QStringLiteral("flag") << QStringLiteral("회원.dbf");
        // The comparison is case-sensitive. A missing memo file has no spelling on the disk and is
        // named with .DBT, while one that was found but is too short is named as it is spelled.
        QTest::newRow("memo file missing") << QStringLiteral("no memo") << QStringLiteral("회원.DBT");
        QTest::newRow("memo file cut short") << QStringLiteral("memo cut") << QStringLiteral("회원.dbt");
    }

    void refusesDamagedTables()
    {
        QFETCH(QString, damage);
        QFETCH(QString, named);
        TempProgram p;
        const QString path = fixture::writeDbf(p.home() + QStringLiteral("회원"), memberTable(DbfForm::DbaseIV));
        const QString memo = p.home() + QStringLiteral("회원.dbt");
        QByteArray bytes = p.readFile(QStringLiteral("회원.dbf"));
        // Cutting 30 bytes leaves the last 40-byte record incomplete, and 20 bytes are less than
        // the 32-byte header. The garbage follows a fixed formula, so each run gives the same
        // bytes. Byte 10 is the low byte of the record length, which goes from 40 to 43. The first
        // record's flag lies at 32 for the header + 5 x 32 for the fields + 1 for the end mark =
        // 193; it may be a space or an asterisk. A memo file of 700 bytes cannot hold the long
        // memo's 2149.
        if (damage == QLatin1String("cut"))
            bytes.chop(30);
        else if (damage == QLatin1String("header"))
            bytes = bytes.left(20);
        else if (damage == QLatin1String("garbage"))
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 131 + 7) % 256);
        else if (damage == QLatin1String("length"))
            bytes[10] = char(bytes[10] + 3);
        else if (damage == QLatin1String("flag"))
            bytes[32 * 6 + 1] = 'X';
        else if (damage == QLatin1String("no memo"))
            QVERIFY(QFile::remove(memo));
        else if (damage == QLatin1String("memo cut"))
            QVERIFY(QFile::resize(memo, 700));
        p.writeFile(QStringLiteral("회원.dbf"), bytes);
        // Opening and reading are both inside the call, because some damage shows in the header
        // and some only when a record or its memo is reached.
        const QString message = fixture::failureOf([&] { fixture::sourceRows(*openSource(path, SourceKind::Dbase)); });
        QVERIFY2(message.contains(named), qPrintable(message));
    }
};

// The main function makes a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDbfSource)
#include "tst_dbf_source.moc"
