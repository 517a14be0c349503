// Speed of the bank's electronic-payment file for every member of a generated file (50,000 members, five years of
// dues: 3 million 금액 rows) with a "금액" and a "미수포함금액" row in the layout: picking the members, their amounts,
// the warning on records the bank cannot tell apart, the records and the write, beside a baseline that reads the
// same values with one bare SQLite statement and writes the same records with plain formatting. Goal: at most 1.2
// times the baseline. Both files must be equal.
// Usage: bench_giro_bank_file [members] [years]
#include "giro/bank_file.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

// Builds the same payment file by two routes, times both and compares the results byte for byte.
// One route passes inputs() to the program's planner and writer. The other, bareFile, streams a
// joined query, gathers each member in an Acc and appends a record when the key changes. Amounts
// stay in hundredths of a won until halfEven rounds them for printing. The dates, giro number and
// company name are also literals in bareFile, so they have to change together with the constants
// and inputs().
const int kRuns = 5;
const int kYear = 2024;   // the generator's last year
const int kMonth = 4;     // May
// Late fee 5 %, after-due 3 %: figures in hundredths of a won.
const qint64 kLate = 5, kOver = 3;

giro::BankFileInputs inputs()
{
    giro::BankFileInputs in;
    in.items = {QStringLiteral("성명"), QStringLiteral("금액"), QStringLiteral("미수포함금액")};
    in.giroNumber = QStringLiteral("1234567");
    in.lateFeeRate = QString::number(kLate);
    in.afterDueRate = QString::number(kOver);
    in.month = kMonth;
    in.dueDate = QStringLiteral("20240525");
    in.company = QStringLiteral("한빛동문회");
    in.issueDate = QDate(2024, 5, 20);
    in.workYear = kYear;
    return in;
}

// Rounds hundredths to whole won, an exact half going to the even neighbour: 250 gives 2, 350
// gives 4.
qint64 halfEven(qint64 hundredths)
{
    qint64 q = hundredths / 100, r = hundredths % 100;
    // Division truncates toward zero, so a negative remainder is shifted into 0..99 with the
    // quotient one lower: -150 becomes -2 and 50, which rounds to -2.
    if (r < 0)
        r += 100, --q;
    return r > 50 || (r == 50 && (q & 1)) ? q + 1 : q;
}

// Appends exactly `width` bytes: longer text is cut, shorter text is filled with spaces on the
// left when `right` is set, otherwise on the right.
void padded(QByteArray &out, const QByteArray &field, int width, bool right)
{
    QByteArray cut = field.left(width);
    if (cut.size() == width && (uchar(cut.back()) >= 0x81) && !right) {
        // a lead byte cut off from its trail: count lead and trail bytes from the start
        int i = 0;
        // Trail bytes can be 0x81 or above too, so the last byte alone doesn't tell whether a
        // character was split. With width 16, one ASCII letter and eight two-byte characters, the
        // walk goes 0, 1, 3 ... 15 and stops on a lead byte, which is blanked; eight two-byte
        // characters alone step from 14 to 16 and stay whole.
        while (i < width - 1)
            i += uchar(cut[i]) >= 0x81 ? 2 : 1;
        if (i == width - 1 && uchar(cut[i]) >= 0x81)
            cut[i] = ' ';
    }
    if (right)
        out.append(width - cut.size(), ' ');
    out += cut;
    if (!right)
        out.append(width - cut.size(), ' ');
}

// One statement over members and their dues, in the selection's order (codeman), then the records by snprintf.
QByteArray bareFile(const bench::BareMember &bare)
{
    // The month limits sit in the join condition, so a member without dues still yields one row,
    // with NULL dues. The order by keeps a member's rows together, which the flush on a key change
    // relies on.
    sqlite3_stmt *st = bare.prepare(QStringLiteral(
        "select m.codeman, m.참고14, m.성명, m.회사명, m.납입유무, m.입력일시, d.년도, d.월, d.금액, d.납입여부 "
        "from [회원명부] m left join [금액] d on d.회원번호 = m.codeman and d.월 >= 0 and d.월 < 12 "
        "order by m.codeman"));
    QByteArray out;
    char buf[400];
    int seq = 0;
    qint64 dueSum = 0, afterSum = 0;
    std::snprintf(buf, sizeof buf, "GR65331190%7s", "1234567");
    out += buf;
    padded(out, codec::toAnsi(QStringLiteral("한빛동문회")), 16, false);
    out += "20240520";
    out.append(279, ' ');

    // Running figures of the member being read; key -1 means none yet. `upTo` and `arrears` are
    // whole won.
    struct Acc {
        qint64 key = -1;
        QByteArray code, name;
        bool skip = false;
        qint64 upTo = 0, arrears = 0, month = 0;
        bool monthRow = false, monthPaid = false;
    } a;
    // Writes the gathered member's record, or nothing when the member is skipped or has no unpaid
    // sum up to the month. It reads `a`, so it must run before `a` is reset.
    auto flush = [&] {
        if (a.key < 0 || a.skip || a.upTo <= 0)
            return;
        // Arrears of 20,000 and an unpaid month of 10,000 give 20,000 * 105 + 10,000 * 100 =
        // 3,100,000, so 31,000 won; the surcharge of 30,000 hundredths makes it 31,300 after the
        // due date.
        const qint64 withArrears = a.arrears * (100 + kLate) + (a.monthRow && !a.monthPaid ? a.month * 100 : 0);
        const qint64 monthOnly = a.monthRow ? a.month * 100 : 0;
        const qint64 amount = std::max<qint64>({0, monthOnly, withArrears});
        const qint64 surcharge = a.monthRow && !a.monthPaid ? a.month * kOver : 0;
        const qint64 due = halfEven(amount), after = halfEven(amount + surcharge);
        const QByteArray payment = a.code + "2024" + "05";
        int sum = 0;
        bool twice = true;
        // Check digit: from the right, every second digit is doubled, starting with the last, and
        // the digits of the products are summed. "12202405" sums to 18, giving 2. Other characters
        // count as 0 but keep their place; the final % 10 turns 10 into 0.
        for (int i = int(payment.size()) - 1; i >= 0; --i, twice = !twice) {
            const int d = (payment[i] >= '0' && payment[i] <= '9' ? payment[i] - '0' : 0) * (twice ? 2 : 1);
            sum += d / 10 + d % 10;
        }
        // The pieces of a record add up to 320 bytes, like the header and the trailer. The printf
        // widths are minimums, so a longer value would shift everything after it.
        std::snprintf(buf, sizeof buf, "GR653322%07d%19s%d%12lld%12lldA2024052520240625%7s", ++seq,
                      payment.constData(), (10 - sum % 10) % 10, static_cast<long long>(due),
                      static_cast<long long>(after), "1234567");
        out += buf;
        padded(out, a.code + "2405", 14, false);
        out.append(30, ' ');
        out += "000";
        padded(out, a.name, 16, false);
        out.append(13, ' ');
        out += "202405";
        out.append(82, ' ');
        out += "0";
        out.append(11, ' ');
        out += "00";
        out.append(59, ' ');
        // The trailer totals add the rounded won of each record, not the hundredths.
        dueSum += due;
        afterSum += after;
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(st, 0);
        if (key != a.key) {
            flush();
            a = Acc{};
            a.key = key;
            auto text = [&](int c) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            };
            a.skip = text(4) == u"2" || text(5) == u"1";
            a.code = text(1).toLatin1();
            QString name = text(2).trimmed();
            if (name.isEmpty())
                name = text(3).trimmed();
            a.name = codec::toAnsi(name);
        }
        // A member without dues ends here, already stored in `a` but with zero sums, so flush
        // writes no record.
        if (sqlite3_column_type(st, 6) == SQLITE_NULL || sqlite3_column_type(st, 8) == SQLITE_NULL)
            continue;
        const int year = sqlite3_column_int(st, 6), month = sqlite3_column_int(st, 7);
        const qint64 amount = sqlite3_column_int64(st, 8);
        const int paid = sqlite3_column_int(st, 9);
        if (amount == 0)
            continue;
        const bool before = year < kYear || (year == kYear && month < kMonth);
        // sqlite3_column_int reads NULL as 0, so the type test keeps a NULL 납입여부 from counting as
        // unpaid.
        if ((before || (year == kYear && month == kMonth)) && paid == 0 && sqlite3_column_type(st, 9) != SQLITE_NULL)
            a.upTo += amount;
        if (before && paid == 0 && sqlite3_column_type(st, 9) != SQLITE_NULL)
            a.arrears += amount;
        // The month's amount is assigned, not added up as `upTo` and `arrears` are.
        if (year == kYear && month == kMonth)
            a.monthRow = true, a.month = amount, a.monthPaid = paid == 1;
    }
    // No key change follows the last member, so its record is written here, before the trailer
    // takes the count and totals.
    flush();
    sqlite3_finalize(st);
    std::snprintf(buf, sizeof buf, "GR653333%07d%014lld%014lld", seq, static_cast<long long>(dueSum),
                  static_cast<long long>(afterSum));
    out += buf;
    out.append(277, ' ');
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    TempProgram p;
    const QString path = fixture::generateProgramFile(p.home(), members, years);
    const auto member = db::Database::open(path);
    const bench::BareMember bare(path);
    const std::vector<qint64> all = member->loadKeys(QStringLiteral("select codeman from [회원명부] order by codeman"));
    const QList<qint64> keys(all.begin(), all.end());
    const QString ours = p.home() + QStringLiteral("CD_ATM/GR650520");
    const QString theirs = p.home() + QStringLiteral("CD_ATM/GR650520.bare");
    // QFile::open creates no missing folder, so CD_ATM has to exist before the baseline writes
    // into it.
    p.writeFile(QStringLiteral("CD_ATM/.keep"), "");

    int records = 0;
    bool warned = false;
    QString problem;
    bench::compare(
        QStringLiteral("bank file, every member"), kRuns,
        [&] {
            const giro::BankPlan plan = giro::planBankFile(*member, keys, inputs());
            // A message from any run stays set through later runs and makes the exit status 1.
            if (plan.refusal)
                problem = plan.refusal->message;
            records = int(plan.members.size());
            warned = giro::bankFileWarning(inputs(), plan.members).has_value();
            const giro::BankWriteOutcome w = giro::saveBankFile(ours, inputs(), plan.members);
            if (w.kind != giro::BankWriteOutcome::Kind::Written)
                problem = w.message;
        },
        QStringLiteral("one bare SQLite statement over members and dues, the records by snprintf, written"), [&] {
            const QByteArray bytes = bareFile(bare);
            QFile f(theirs);
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        });
    std::printf("  %d data records%s\n", records, warned ? " (the generated members have no 고유번호: warned)" : "");
    if (!problem.isEmpty())
        std::printf("refused: %s\n", problem.toUtf8().constData());
    QFile a(ours), c(theirs);
    // A file that can't be opened counts as different. The exit status rests on this and on
    // `problem`, not on the measured times.
    const bool same = a.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly) && a.readAll() == c.readAll();
    std::printf("\nfiles equal to the baseline's: %s\n", same ? "yes" : "NO");
    return same && problem.isEmpty() ? 0 : 1;
}
