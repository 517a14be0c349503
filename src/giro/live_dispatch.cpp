/*
 * Sorts the text of a layout row into the family of items that draws it. dispatch asks first
 * whether the text names a member field, then walks the table from the top and stops at the first
 * entry whose test holds; a text that nothing claims comes back trimmed, to be printed as it
 * stands. The table is built once, in the order its rows are written, so moving a row changes both
 * its order number and which test gets the first try.
 */
#include "giro/live_dispatch.h"

#include "common/text_helpers.h"
#include "giro/giro_layout.h"
#include "giro/slip_items.h"

namespace giro {

namespace {

// Shortens the literals of the table below and is undefined right after it, so that the one-letter
// macro reaches no other code.
#define S QStringLiteral

QList<DispatchEntry> buildTable()
{
    using F = ItemFamily;
    using T = ItemTest;
    // One line of the table as written: the order number is left out here and counted when the
    // entries are made. A row that names no test is an exact comparison.
    struct Row {
        QStringList texts;
        ItemFamily family;
        ItemTest test = T::Equals;
    };
    // The sequence matters where two tests hold for one text: "회사명(창봉투)" stops at its exact row
    // although "회사명(" further down would also accept it, and "주소1 & 주소2(자택)" is caught before
    // "주소2(" is tried. "고객코드(년월포함)" ends in neither "고객코드" nor "(고객코드)", so it passes those two
    // rows and reaches its own.
    const QList<Row> rows = {
        {{S("금액"), S("금액(공급가액)"), S("금액(세액)"), S("금액당월(공급가액)"), S("금액당월(세액)"), S("_금액"),
          S("_금액(공급가액)"), S("_금액(세액)"), S("_금액당월(공급가액)"), S("_금액당월(세액)"), S("_영수금액"),
          S("영수금액")},
         F::Amounts},
        {{S("그림")}, F::Picture},
        {{S("평생회비")}, F::Instalments, T::BeginsWith},
        {{S("회차")}, F::Instalments},
        {{S("총금액")}, F::Instalments},
        {{S("총회차")}, F::Instalments},
        {{S("성명 & 직책")}, F::NameMarks},
        {{S("성명 & 직책2")}, F::NameMarks},
        {{S("헬스")}, F::NameMarks},
        {{S("골프")}, F::NameMarks},
        {{S("동호수")}, F::NameMarks},
        {{S("신문월간지")}, F::NameMarks},
        {{S("미수포함금액"), S("_미수포함금액"), S("미수포함금액년"), S("_미수포함금액년")}, F::Unpaid},
        {{S("미수금액"), S("_미수금액")}, F::Unpaid},
        {{S("미수금액원금"), S("_미수금액원금")}, F::ArrearsPrincipal},
        {{S("최종입금일&입금액")}, F::LastPayment},
        {{S("인출일자")}, F::LastPayment},
        {{S("청구한달")}, F::LastPayment},
        {{S("청구년도")}, F::LastPayment},
        {{S("납기후 금액"), S("_납기후 금액")}, F::ArrearsPrincipal},
        {{S("가산금"), S("_가산금")}, F::ArrearsPrincipal},
        {{S("전월까지미납액"), S("_전월까지미납액")}, F::PreviousArrears},
        {{S("전월까지연체료"), S("_전월까지연체료")}, F::PreviousArrears},
        {{S("고객코드")}, F::Codes, T::EndsWith},
        {{S("(고객코드)")}, F::Codes, T::EndsWith},
        {{S("인물메모")}, F::Memos, T::EndsWith},
        {{S("기타메모")}, F::Memos, T::EndsWith},
        {{S("고객코드(년월포함)")}, F::Codes},
        {{S("전자납부번호")}, F::Codes},
        {{S("지로번호")}, F::Codes},
        {{S("월분")}, F::Memos},
        {{S("분기")}, F::Memos},
        {{S("미납포함월분"), S("미납포함월분기간"), S("미납포함월분기간년도제외"), S("미납포함월수"), S("미납월수"), S("미납월분"),
          S("적요(월분)")},
         F::UnpaidMonths},
        {{S("년")}, F::Periods},
        {{S("월")}, F::Periods},
        {{S("기간")}, F::Periods},
        {{S("전체알림마당")}, F::Notices},
        {{S("메모")}, F::Notices},
        {{S("납부항목"), S("납입내역")}, F::Notices},
        {{S("납부기한"), S("납입기한")}, F::Notices},
        {{S("작성일자")}, F::Notices},
        {{S("성명 & 존칭")}, F::RecipientName},
        {{S("성명>")}, F::RecipientName},
        {{S("직책>")}, F::RecipientName},
        {{S("존칭>")}, F::RecipientName},
        {{S("회별")}, F::RecipientName},
        {{S("분담금")}, F::RecipientName},
        {{S("회사명(창봉투)")}, F::Addresses},
        {{S("주소1 & 주소2")}, F::Addresses},
        {{S("주소1")}, F::Addresses},
        {{S("주소2")}, F::Addresses},
        {{S("주소1 & 주소2(")}, F::Addresses, T::Contains},
        {{S("주소1(")}, F::Addresses, T::Contains},
        {{S("주소2(")}, F::Addresses, T::Contains},
        {{S("회사명&직책")}, F::Addresses},
        {{S("회사명(")}, F::Addresses, T::Contains},
        {{S("성명(")}, F::Addresses, T::Contains},
        {{S("회사명")}, F::Addresses},
        {{S("우편번호")}, F::ZipCodes},
        {{S("_우편번호")}, F::ZipCodes},
        {{S("집배코드")}, F::ZipCodes},
        {{S("집배코드(자택)")}, F::ZipCodes},
        {{S("집배코드(회사)")}, F::ZipCodes},
        {{S("전월누계액")}, F::Totals},
        {{S("년누계액")}, F::Totals},
        {{S("후원금 납부내역")}, F::Totals},
        {{S("초중고")}, F::Totals},
        {{S("초중고15")}, F::Totals},
        {{S("[항목1]"), S("[항목2]"), S("[항목3]"), S("[항목4]"), S("[항목5]"), S("[항목6]"), S("[항목7]"), S("[항목8]")},
         F::Placeholders},
        {{S("[상호]")}, F::Placeholders},
        {{S("[전화]")}, F::Placeholders},
        {{S("[주소]")}, F::Placeholders},
        {{S("[기타]")}, F::Placeholders},
        {{S("[기타2]")}, F::Placeholders},
    };
    QList<DispatchEntry> table;
    // Order 1 belongs to the member field, which is not in the table. The counter is raised before
    // it is used, so the first row gets 2.
    int order = 1;
    for (const Row &r : rows)
        table << DispatchEntry{++order, r.texts, r.test, r.family};
    return table;
}

#undef S

} // namespace

const QList<DispatchEntry> &dispatchTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const QList<DispatchEntry> table = buildTable();
    return table;
}

bool passes(const DispatchEntry &entry, const QString &content)
{
    // The texts of an entry are alternatives: one match is enough, and an entry without texts
    // would pass nothing.
    for (const QString &text : entry.texts) {
        switch (entry.test) {
        case ItemTest::Equals:
            if (content == text)
                return true;
            break;
        case ItemTest::BeginsWith:
            if (content.startsWith(text))
                return true;
            break;
        case ItemTest::EndsWith:
            // Compared through endsWithItem and not QString::endsWith, because the tail is
            // measured in code page 949 bytes. A text equal to the item passes too.
            if (endsWithItem(content, text))
                return true;
            break;
        case ItemTest::Contains:
            if (content.contains(text))
                return true;
            break;
        }
    }
    return false;
}

Dispatched dispatch(const QString &content, int itemCount)
{
    // Tried ahead of the table, so a text that reads as a member field never gets to the item
    // tests, even if one of them would hold.
    if (memberFieldNumber(content, itemCount))
        return {1, ItemFamily::MemberField, QString()};
    for (const DispatchEntry &e : dispatchTable())
        if (passes(e, content))
            return {e.order, e.family, QString()};
    // Order 0 without a family marks fixed text. A row of blanks gives an empty fixedText, for
    // which the frame draws nothing.
    return {0, std::nullopt, TrimSpaces(content)};
}

} // namespace giro
