#pragma once
// The member files a receipt import walks: a member file of the data folder with its giro account, members and a
// year of unpaid dues rows; and the giro layout that switches the arrears option on.
#include "print/giro_layout_schema.h"
#include "../members/member_fixture.h"

#include "platform/db/database.h"

#include <tuple>

namespace receiptfixture {

// A member file of the data folder with its account, members (codeman, 참고14, 성명, 전화5) and a year of dues rows
// of 10,000 won each, all unpaid.
inline std::shared_ptr<db::Database> memberFile(const TempProgram &p, const QString &name, const QString &account,
                                                const QList<std::tuple<qint64, QString, QString>> &members,
                                                int year = 2023)
{
    auto d = rosterfixture::createMemberFile(p, name);
    if (!account.isNull())
        d->insert(QStringLiteral("ravoAdd"), {{QStringLiteral("RavoNo"), account}});
    for (const auto &[key, code, who] : members) {
        rosterfixture::addMember(*d, key, {{1, who}, {14, QStringLiteral("010-1111-2222")}, {33, code}});
        for (int m = 0; m < 12; ++m)
            d->insert(QStringLiteral("금액"), {{QStringLiteral("회원번호"), key}, {QStringLiteral("년도"), year},
                                              {QStringLiteral("월"), m}, {QStringLiteral("납입여부"), 0},
                                              {QStringLiteral("금액"), 10000}, {QStringLiteral("납입날짜"), QString()}});
    }
    return d;
}

// The giro layout prints the amount with arrears: the import passes what is left of a payment to earlier months.
inline void arrearsOn(const TempProgram &p)
{
    auto layout = db::Database::open(print::ensureGiroLayoutFile(p.home()));
    layout->insert(print::kGiroTable, {{QStringLiteral("세로"), QStringLiteral("10")},
                                       {QStringLiteral("가로"), QStringLiteral("20")},
                                       {QStringLiteral("내용"), QStringLiteral("미수포함금액")},
                                       {QStringLiteral("크기"), QStringLiteral("10")}});
}

} // namespace receiptfixture
