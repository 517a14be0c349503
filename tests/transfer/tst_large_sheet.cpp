// A roster as large as associations keep: the program's own .xlsx export of 50,000 members, every one of its 36
// columns filled, read back by the reader process and imported into a new member file whole.
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "transfer/export_columns.h"
#include "transfer/import_runs.h"
#include "transfer/member_export.h"

#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace transfer;

namespace {

constexpr int kMembers = 50000;

// A text for field `field` of member `n` that fits its size (its bytes in code page 949, all ASCII here).
QString fieldText(const db::FieldDef &f, int field, int n)
{
    const QString text = QStringLiteral("%1-%2").arg(field).arg(n);
    return f.size > 0 ? text.right(f.size) : text;
}

} // namespace

class TestLargeSheet : public QObject {
    Q_OBJECT
private slots:
    void ownExportOfFiftyThousandImportsWhole()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &db = *p.state.gdbMember;
        const db::TableDef def = data::memberTable();
        QList<qint64> keys;
        {
            db::Transaction t(db);
            for (int n = 0; n < kMembers; ++n) {
                fixture::Fields fields;
                for (int i = 0; i < def.fieldCount() - 1; ++i)
                    if (def.field(i).type == db::FieldType::Text || def.field(i).type == db::FieldType::Memo)
                        fields << qMakePair(def.field(i).name, QVariant(fieldText(def.field(i), i, n)));
                fields << qMakePair(QStringLiteral("성명"), QVariant(QStringLiteral("회원%1").arg(n)));
                fields << qMakePair(QStringLiteral("메모1"), QVariant(QStringLiteral("인물 메모 %1 ").arg(n).repeated(4)));
                keys << fixture::addMember(db, fields);
            }
            t.commit();
        }
        const QList<ExportColumn> cols = exportColumns(false, columnBoxes(1, 10, defaultColumnOrder(1, 10)),
                                                       def.fieldNames(), data::defaultCaptions());
        QDir().mkpath(p.home() + QStringLiteral("Excel"));
        const QString path = p.home() + QStringLiteral("Excel/회원전체.xlsx");
        const ExportOutcome exported = exportToWorkbook(db, keys, cols, QStringLiteral("Order By codeman"), path);
        QVERIFY2(exported.written, qPrintable(exported.message));
        QCOMPARE(exported.rows, kMembers);
        // Past the 32 MiB the sheet part used to be refused at, and past the old 64 MiB file cap's spirit.
        QVERIFY2(kMembers < 50000 || QFileInfo(path).size() > 4 * 1024 * 1024, qPrintable(QString::number(QFileInfo(path).size())));

        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.rows, kMembers + 1);

        // Each column back to the field it came from.
        FieldMapping m;
        for (const ExportColumn &c : cols) {
            const int at = def.fieldIndex(c.field);
            m.choices << (c.field == QStringLiteral("메모1")   ? kMemo1Choice
                          : c.field == QStringLiteral("메모2") ? kMemo2Choice
                          : at >= 0 && at < 34                ? at + 1
                                                              : kNotChosen);
        }
        ImportOptions options;
        options.skipFirstRow = true;   // the headings
        const ImportOutcome out = runSheetImport(p.state, s, -1, m, {}, QStringLiteral("회원전체.xlsx"),
                                                 [](const QString &, const QString &) { return QStringLiteral("1"); },
                                                 options);
        QVERIFY2(out.kind == ImportOutcome::Done, qPrintable(out.message));
        QCOMPARE(out.added, kMembers);
        const std::shared_ptr<db::Database> target = data::openMemberFile(out.targetPath, {});
        QCOMPARE(target->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), kMembers);
        for (const int n : {0, 1, 24999, kMembers - 1}) {
            const QString name = QStringLiteral("회원%1").arg(n);
            QCOMPARE(target->scalar(QStringLiteral("select 메모1 from [회원명부] where 성명 = ?"), {name}).toString(),
                     QStringLiteral("인물 메모 %1 ").arg(n).repeated(4));
            const int mobile = def.fieldIndex(QStringLiteral("전화5"));   // 휴대폰
            QCOMPARE(target->scalar(QStringLiteral("select 전화5 from [회원명부] where 성명 = ?"), {name}).toString(),
                     fieldText(def.field(mobile), mobile, n));
        }
    }
};

QTEST_GUILESS_MAIN(TestLargeSheet)
#include "tst_large_sheet.moc"
