// The sheet import of a 20,000-row, 36-column .xlsx into a new member file: ours (the sheet read by the reader
// process and sent over its pipe, every field rule, the member codes, one transaction) beside the bare work in
// one process: the workbook's shared strings and sheet read with libzip and expat into one flat array of texts,
// then the same field rules (line breaks, each field fitted to its size in bytes, the new member's defaults and
// entry date; the sheet's own code column is chosen, so neither side makes codes) and one plain INSERT per row in
// one transaction. A second line shows the reader process's own price: the sheet read there beside the same read
// in this process. Ours and the baseline in turns; each run starts on an empty member file.
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "support/bench_report.h"
#include "support/temp_program.h"
#include "transfer/import_runs.h"
#include "transfer/merge_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <array>
#include <cstdio>
#include <cstring>
#include <expat.h>
#include <sqlite3.h>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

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

// The plainest read of the workbook: the texts of its cells in one flat array, row by row, kColumns a row.
struct PlainSheet {
    int rows = 0;
    std::vector<QString> texts;
    QString text(int r, int c) const { return texts[size_t(r) * kColumns + size_t(c)]; }
};

QByteArray entry(zip_t *z, const char *name)
{
    zip_stat_t st;
    zip_stat(z, name, 0, &st);
    QByteArray bytes(qsizetype(st.size), '\0');
    zip_file_t *f = zip_fopen(z, name, 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return bytes;
}

// expat over a whole part, with one handler object for its elements and text.
template <typename H> void parseWith(const QByteArray &xml, H &h)
{
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &h);
    XML_SetElementHandler(
        p, [](void *d, const XML_Char *n, const XML_Char **a) { static_cast<H *>(d)->start(n, a); },
        [](void *d, const XML_Char *n) { static_cast<H *>(d)->end(n); });
    XML_SetCharacterDataHandler(p, [](void *d, const XML_Char *s, int len) { static_cast<H *>(d)->chars(s, len); });
    XML_Parse(p, xml.constData(), int(xml.size()), 1);
    XML_ParserFree(p);
}

struct Strings {
    std::vector<QString> all;
    QByteArray current;
    bool in = false;
    void start(const char *n, const char **) { in = !std::strcmp(n, "t"); if (!std::strcmp(n, "si")) current.clear(); }
    void end(const char *n) { in = false; if (!std::strcmp(n, "si")) all.push_back(QString::fromUtf8(current)); }
    void chars(const char *s, int len) { if (in) current.append(s, len); }
};

struct Cells {
    const std::vector<QString> &strings;
    PlainSheet &out;
    int row = 0, column = 0;
    bool shared = false, in = false;
    QByteArray value;
    void start(const char *n, const char **a)
    {
        if (!std::strcmp(n, "c")) {
            shared = false;
            column = 0;
            for (; *a; a += 2)
                if (!std::strcmp(a[0], "r"))
                    for (const char *p = a[1]; *p >= 'A' && *p <= 'Z'; ++p)
                        column = column * 26 + (*p - 'A' + 1);
                else if (!std::strcmp(a[0], "t"))
                    shared = !std::strcmp(a[1], "s");
        } else if (!std::strcmp(n, "row")) {
            for (; *a; a += 2)
                if (!std::strcmp(a[0], "r"))
                    row = std::atoi(a[1]);
            out.rows = std::max(out.rows, row);
            out.texts.resize(size_t(out.rows) * kColumns);
        } else if (!std::strcmp(n, "v")) {
            in = true;
            value.clear();
        }
    }
    void end(const char *n)
    {
        if (!std::strcmp(n, "v")) {
            in = false;
            if (row > 0 && column > 0 && column <= kColumns)
                out.texts[size_t(row - 1) * kColumns + size_t(column - 1)] =
                    shared ? strings.at(size_t(value.toInt())) : QString::fromUtf8(value);
        }
    }
    void chars(const char *s, int len) { if (in) value.append(s, len); }
};

PlainSheet plainRead(const QString &path)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    Strings strings;
    parseWith(entry(z, "xl/sharedStrings.xml"), strings);
    PlainSheet out;
    Cells cells{strings.all, out, 0, 0, false, false, {}};
    parseWith(entry(z, "xl/worksheets/sheet1.xml"), cells);
    zip_discard(z);
    return out;
}

// One plain INSERT per row into the first 36 fields and the five a new member starts with, in one transaction,
// with the same field rules as ours: line breaks in a field made spaces, each field fitted to its size in bytes
// (fitToSize, the program's own rule), the entry date where 일자 is empty, delivery to the company, printing on,
// a regular member of the solar calendar.
void bareInsert(const QString &memberPath, const PlainSheet &s, const QString &entryText)
{
    sqlite3 *h = nullptr;
    sqlite3_open(memberPath.toUtf8().constData(), &h);
    const db::TableDef t = data::memberTable();
    QStringList names, marks;
    std::array<int, 34> sizes{};
    for (int c = 0; c < 34; ++c) {
        names << t.field(c).name;
        sizes[size_t(c)] = t.field(c).size;
        marks << QStringLiteral("?");
    }
    names << QStringLiteral("메모1") << QStringLiteral("메모2");
    marks << QStringLiteral("?") << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("insert into 회원명부 (%1, 배달장소, 인쇄추가, 가입년월일, 납입유무, 분기구분) "
                                          "values (%2, '0', '1', '', '1', '0')")
                               .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            QString text = s.text(r, c);
            if (c < 34) {
                text.replace(QLatin1Char('\r'), QLatin1Char(' '));
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                if (c == data::member::Grade && text.isEmpty())
                    text = entryText;
                text = transfer::fitToSize(text, sizes[size_t(c)]);
            }
            const QByteArray b = text.toUtf8();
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
        QStringLiteral("libzip + expat into a flat array in this process, the same field rules, a plain INSERT a row, "
                       "one transaction"),
        [&] {
            const PlainSheet plain = plainRead(xlsx);
            ok = ok && plain.rows == kRows;
            bareInsert(target, plain, settings.entryDate.toString(QStringLiteral("yyyy.MM.dd")));
        },
        fresh);
    // What the reader process adds: the sheet read there and sent over its pipe, beside the same reading here.
    bench::compare(
        QStringLiteral("  the sheet read by the reader process"), kRuns,
        [&] { ok = ok && sheet::readSheet(xlsx).rows == kRows; },
        QStringLiteral("libzip + expat into a flat array in this process"),
        [&] { ok = ok && plainRead(xlsx).rows == kRows; });
    if (!ok)
        std::printf("FAILED: the import did not add every row, or the plain read missed rows\n");
    return ok ? 0 : 1;
}
