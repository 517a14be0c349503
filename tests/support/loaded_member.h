#pragma once
// What the member screen's record display loads for a member, built from the file without the window: the form as
// the boxes then show it, the member's row and the work year's months as read. The tests and benchmarks of the
// save start from it as the screen does.
#include "dues/dues_ticks.h"
#include "members/record_codes.h"
#include "members/record_display.h"
#include "platform/db/database.h"
#include "roster/member_save.h"

namespace fixture {

inline roster::LoadedMember loadedMember(db::Database &d, qint64 key, int year)
{
    roster::LoadedMember l;
    l.codeman = key;
    l.year = year;
    l.row = d.seek(QStringLiteral("회원명부"), QStringLiteral("codeman"), {key}).value_or(QVariantList{});
    const members::RecordValues v = members::recordValues(l.row, members::RecordFieldIndex::standard());
    for (int i = 0; i < members::kScreenFields; ++i) {
        l.form.txtData[size_t(i)] = v.txtData[size_t(i)];
        if (const auto code = members::codeBoxAt(i))
            l.form.codeTexts[size_t(code->kind)] = v.txtData[size_t(i)];
    }
    l.form.memo1 = v.memo1;
    l.form.memo2 = v.memo2;
    l.form.chkAdd = v.ChkAdd;
    l.form.xChkPrint = v.xChkPrint;
    l.form.optWhere = v.OptWhere;
    l.form.yangEum = v.xOptYangEum;
    l.form.optKum = v.OptKum;
    l.form.sunNap = v.xOptSunNap;
    const members::DuesView dues = members::readDues(d, key, year);
    for (int m = 0; m < 12; ++m)
        l.form.months[size_t(m)] = {dues.months[size_t(m)].amount, dues.months[size_t(m)].date,
                                    dues.months[size_t(m)].paid};
    l.months = dues.stored;
    return l;
}

} // namespace fixture
