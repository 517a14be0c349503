// Speed of the prepared giro run up to its slips: 5,000 members of a generated file of 50,000 (five years of dues)
// with their last three months of the year left unpaid, so each gets three slips (15,000), and a 25-row layout of
// amount, arrears, unpaid-month, total and due-date items. It times who gets a slip (the slip list of the print
// button) and the preparation of every slip's texts (each member's record and dues rows read, then the item
// table), and prints both. The slips are not drawn here.
// Usage: bench_giro_prepared_run [members in the file] [members with slips]
#include "common/rules.h"
#include "giro/amount_due.h"
#include "giro/giro_layout.h"
#include "giro/prepared_items.h"
#include "giro/print_run.h"
#include "platform/db/database.h"
#include "roster/field_captions.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRuns = 5;
constexpr int kYear = 2024;    // the generator's last year
constexpr int kMonth = 9;      // October: October to December due
constexpr int kDueMonths = 12 - kMonth;

// Amounts drawn one character at a time and as one text, the arrears, the unpaid months, the totals and the due
// date, with a few name and code rows around them.
QStringList layout()
{
    return {QStringLiteral("금액"),          QStringLiteral("_금액"),          QStringLiteral("미수포함금액"),
            QStringLiteral("_미수포함금액"), QStringLiteral("미수금액"),       QStringLiteral("_미수금액"),
            QStringLiteral("납기후 금액"),   QStringLiteral("전월까지미납액"), QStringLiteral("전월까지연체료"),
            QStringLiteral("미납포함월분"),  QStringLiteral("미납월분"),       QStringLiteral("미납포함월수"),
            QStringLiteral("미납포함월분기간"), QStringLiteral("총금액"),      QStringLiteral("납입후잔액"),
            QStringLiteral("전월누계액"),    QStringLiteral("년누계액"),       QStringLiteral("납부기한"),
            QStringLiteral("월분"),          QStringLiteral("고객코드"),       QStringLiteral("고객코드(년월포함)"),
            QStringLiteral("성명 & 존칭"),   QStringLiteral("주소1 & 주소2"),  QStringLiteral("033 참고14"),
            QStringLiteral("감사합니다")};
}

giro::PreparedRun preparedRun()
{
    giro::PreparedRun run;
    run.workingYear = kYear;
    run.outputMonth = kMonth;
    run.comma = true;
    run.rules.lateFee = giro::readPercent(QStringLiteral("5"));
    run.rules.afterDue = giro::readPercent(QStringLiteral("3"));
    run.firstInstalment = 1;
    run.dueBox = QStringLiteral("25");
    run.names.honorific = QStringLiteral(" 귀 하");
    return run;
}

// The member's record as the run reads it: every field by position and by name.
giro::PreparedMember readMember(db::Database &member, qint64 key)
{
    giro::PreparedMember m;
    m.codeman = key;
    const db::Recordset r = member.query(QStringLiteral("select * from [회원명부] where codeman = ?"), {key});
    if (r.recordCount() == 0)
        return m;
    const QVariantList &row = r.row(0);
    m.fields = QVector<QVariant>(row.begin(), row.end());
    for (int i = 0; i < r.fieldCount(); ++i)
        m.named.insert(r.fieldName(i), row.at(i));
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int fileMembers = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int slipMembers = argc > 2 ? std::atoi(argv[2]) : 5000;
    TempProgram p;
    const QString path = fixture::generateProgramFile(p.home(), fileMembers, 5);
    const auto member = db::Database::open(path);
    // The members printed, their last three months of the working year unpaid.
    const std::vector<qint64> chosen = member->loadKeys(
        QStringLiteral("select codeman from [회원명부] where 입력일시 <> '1' order by codeman limit ?"), {slipMembers});
    const QList<qint64> keys(chosen.begin(), chosen.end());
    {
        db::Transaction t(*member);
        for (const qint64 key : keys)
            member->execute(QStringLiteral("update [금액] set 납입여부 = 0, 납입날짜 = '' where 회원번호 = ? and 년도 = ? "
                                           "and 월 >= ?"),
                            {key, kYear, kMonth});
        t.commit();
    }

    const QStringList contents = layout();
    const QStringList items = giro::giroItems(roster::defaultCaptions(), Rules(), QString());
    giro::SlipRules rules;
    rules.kind = giro::GiroKind::Ocr;
    rules.at = giro::OutputMonth{kYear, kMonth};
    rules.arrearsItem = giro::hasArrearsItem(contents);
    const giro::PreparedRun run = preparedRun();

    QList<qint64> eligible;
    const double listMs = bench::medianMs(kRuns, [&] { eligible = giro::slipList(*member, keys, rules); });
    qsizetype slips = 0;
    const double prepareMs = bench::medianMs(kRuns, [&] {
        slips = 0;
        for (const qint64 key : eligible) {
            const giro::PreparedMember m = readMember(*member, key);
            const QList<roster::DuesRow> rows = giro::readMemberDues(*member, key, giro::ZeroAmounts::Absent);
            slips += giro::preparedSlips(m, rows, contents, items, run).size();
        }
    });

    std::printf("\n%-46s %12s\n", "", "ours");
    bench::reportAlone(QStringLiteral("slip list (eligibility)"), listMs);
    bench::reportAlone(QStringLiteral("preparation (records, dues, item table)"), prepareMs);
    std::printf("%-46s %12lld\n", "  members with a slip", static_cast<long long>(eligible.size()));
    std::printf("%-46s %12lld\n", "  prepared slips", static_cast<long long>(slips));
    std::printf("%-46s %9.1f us\n", "  preparation per slip", slips ? prepareMs * 1000 / double(slips) : 0.0);
    const bool whole = eligible.size() == keys.size() && slips == qsizetype(kDueMonths) * keys.size();
    if (!whole)
        std::printf("expected %lld members with %d slips each\n", static_cast<long long>(keys.size()), kDueMonths);
    return whole ? 0 : 1;
}
