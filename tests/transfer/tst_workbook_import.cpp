// The sheet import from a workbook file as the import window runs it (the workbook read by the reader process,
// then the run into the open member file): a damaged workbook adds nothing and says it is damaged; formulas
// stored without their value land as empty fields and the closing message counts them.
#include "data/member_file.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "support/fixture_files.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xlsx_builder.h"
#include "transfer/import_runs.h"

#include <QtTest>

using namespace transfer;

namespace {

int count(db::Database &d) { return d.scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(); }

struct Imported {
    QString message;   // what the user is shown: the read's failure or the run's closing message
    int added = 0;
};

// What the import window does with the workbook: read it, then run the import into the open member file with
// columns A, B and C as 성명, 휴대폰 and 고유번호.
Imported importWorkbook(AppState &state, const QString &path, const QList<int> &choices)
{
    try {
        const sheet::Sheet s = sheet::readSheet(path);
        FieldMapping m;
        m.choices = choices;
        const ImportOutcome out = runSheetImport(state, s, -1, m, {}, QStringLiteral("명단.xlsx"),
                                                 [](const QString &, const QString &) { return QStringLiteral("0"); });
        return {out.message, out.added};
    } catch (const AppError &e) {
        return {e.description, 0};
    }
}

const QList<int> kNamePhoneCode{2, 15, 34};   // field positions + 1: 성명, 휴대폰, 고유번호

} // namespace

class TestWorkbookImport : public QObject {
    Q_OBJECT
private slots:
    void soundWorkbookAddsEveryRow()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("있던회원")}});
        const QString path = p.home() + QStringLiteral("명단.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::memberParts(300)));
        const Imported got = importWorkbook(p.state, path, kNamePhoneCode);
        QCOMPARE(got.added, 300);
        QCOMPARE(got.message, QStringLiteral("300건의 엑셀자료가 성공적으로 결합되었습니다"));
        QCOMPARE(count(*p.state.gdbMember), 301);
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부] where 성명 = '회원300'")).toInt(), 1);
    }

    void damagedWorkbookAddsNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("says");
        QTest::newRow("sheet cut halfway") << "cut sheet" << "xl/worksheets/sheet1.xml이 중간에 끝납니다";
        QTest::newRow("no shared strings") << "drop strings" << "xl/sharedStrings.xml이 없습니다";
        QTest::newRow("index past the end") << "past" << "없는 문자열(900번)을 가리킵니다";
        QTest::newRow("no worksheet part") << "drop sheet" << "xl/worksheets/sheet1.xml이 없습니다";
    }
    void damagedWorkbookAddsNothing()
    {
        QFETCH(QString, change);
        QFETCH(QString, says);
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("있던회원")}});
        fixture::XlsxParts parts = fixture::memberParts(300);
        const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
        if (change == QLatin1String("cut sheet"))
            parts[sheetPart].truncate(parts[sheetPart].size() / 2);
        else if (change == QLatin1String("drop strings"))
            parts.remove(QStringLiteral("xl/sharedStrings.xml"));
        else if (change == QLatin1String("past"))
            parts[sheetPart].replace("<v>899</v>", "<v>900</v>");
        else
            parts.remove(sheetPart);
        const QString path = p.home() + QStringLiteral("명단.xlsx");
        QVERIFY(fixture::writeXlsx(path, parts));
        const Imported got = importWorkbook(p.state, path, kNamePhoneCode);
        QVERIFY2(got.message.contains(QStringLiteral("손상된 엑셀 화일입니다: ") ) && got.message.contains(says),
                 qPrintable(got.message));
        QVERIFY2(!got.message.contains(QStringLiteral("성공")), qPrintable(got.message));
        QCOMPARE(count(*p.state.gdbMember), 1);
    }

    void formulasWithoutValueAreCounted()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        const QString path = p.writeFile(QStringLiteral("openpyxl.xlsx"),
                                         fixture::fixtureBytes(QStringLiteral("xlsx/openpyxl-formulas-dates.xlsx")));
        // 성명 and 이메일 (positions 1 and 16) from columns A and B.
        const Imported got = importWorkbook(p.state, path, {2, 17});
        QCOMPARE(got.added, 3);
        QCOMPARE(got.message, QStringLiteral("3건의 엑셀자료가 성공적으로 결합되었습니다\n\n"
                                             "계산값이 없는 수식 3개는 비워 두었습니다"));
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부] where 이메일 = '0'")).toInt(), 0);
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select 이메일 from [회원명부] where 성명 = '홍길동'")).toString(),
                 QString());
    }
};

QTEST_GUILESS_MAIN(TestWorkbookImport)
#include "tst_workbook_import.moc"
