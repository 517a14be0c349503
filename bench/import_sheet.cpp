// The sheet import of a 20,000-row, 36-column .xlsx into a new member file: ours (the sheet read, every field rule,
// the member codes, one transaction; the sheet read by the reader process) beside the bare work: the same sheet
// read in this process, then one plain INSERT of the cells' texts per row in one transaction. Ours and the baseline
// in turns; each run starts on an empty member file.
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "support/bench_report.h"
#include "support/temp_program.h"
#include "transfer/import_runs.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 20000;
constexpr int kColumns = 36;
constexpr int kRuns = 5;

// A members' sheet: names, addresses of two or three lines' length, six-digit zips, dates, phones, memos.
void writeSheet(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            QString text;
            switch (c) {
            case 1: text = QStringLiteral("회원%1").arg(r); break;
            case 3:
            case 6:
                text = QStringLiteral("서울특별시 강남구 테헤란로 %1길 %2 동문빌딩 %3층 ").arg(r % 90).arg(r).arg(r % 20)
                           .repeated(1 + r % 3);
                break;
            case 5:
            case 8: text = QStringLiteral("%1").arg(100000 + r % 899999); break;
            case 14: text = QStringLiteral("010-%1-%2").arg(1000 + r % 9000).arg(r % 10000, 4, 10, QLatin1Char('0')); break;
            case 22: text = QStringLiteral("19%1%2%3").arg(50 + r % 50).arg(1 + r % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + r % 28, 2, 10, QLatin1Char('0')); break;
            case 33: continue;   // the member code comes from the counter
            case 34:
            case 35: text = QStringLiteral("메모 %1\n둘째 줄").arg(r); break;
            default: text = QStringLiteral("값%1-%2").arg(r).arg(c); break;
            }
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
    workbook_close(wb);
}

transfer::FieldMapping everyColumn()
{
    transfer::FieldMapping m;
    for (int c = 0; c < 34; ++c)
        m.choices << c + 1;
    m.choices << transfer::kMemo1Choice << transfer::kMemo2Choice;
    m.group = QStringLiteral("35기");
    return m;
}

// One plain INSERT per row of the cells' texts into the first 36 fields, in one transaction.
void bareInsert(const QString &memberPath, const sheet::Sheet &s)
{
    sqlite3 *h = nullptr;
    sqlite3_open(memberPath.toUtf8().constData(), &h);
    const db::TableDef t = data::memberTable();
    QStringList names, marks;
    for (int c = 0; c < 34; ++c) {
        names << t.field(c).name;
        marks << QStringLiteral("?");
    }
    names << QStringLiteral("메모1") << QStringLiteral("메모2");
    marks << QStringLiteral("?") << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("insert into 회원명부 (%1) values (%2)")
                               .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QByteArray b = s.text(r, c).toUtf8();
            sqlite3_bind_text(st, c + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempProgram p;
    const QString xlsx = p.home() + QStringLiteral("명단.xlsx");
    writeSheet(xlsx);
    const QString target = p.home() + QStringLiteral("Member.mdb");
    const auto fresh = [&] {
        QFile::remove(target);
        data::createMemberFile(target)->close();
    };

    transfer::ImportSettings settings;
    settings.autoCode = true;
    settings.codePrefix = QStringLiteral("10");
    settings.codeDigits = QStringLiteral("5");
    settings.entryDate = QDate(2026, 12, 27);
    bool ok = true;
    std::printf("sheet import, %d rows of %d columns\n", kRows, kColumns);
    bench::compare(
        QStringLiteral("read the sheet, add every row"), kRuns,
        [&] {
            const sheet::Sheet s = sheet::readSheet(xlsx);
            auto d = db::Database::open(target);
            const transfer::ImportOutcome out = transfer::importSheetRows(*d, s, -1, everyColumn(), settings);
            ok = ok && out.kind == transfer::ImportOutcome::Done && out.added == kRows;
        },
        QStringLiteral("the sheet read in this process, a plain INSERT of the cells' texts a row, one transaction"),
        [&] { bareInsert(target, sheet::readSheetHere(xlsx)); }, fresh);
    if (!ok)
        std::printf("FAILED: the import did not add every row\n");
    return ok ? 0 : 1;
}
