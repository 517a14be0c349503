#include "addresses/area_code_rules.h"

#include "addresses/zip_file.h"
#include "addresses/zip_replace.h"
#include "common/byte_text.h"
#include "platform/codec.h"
#include "platform/db/database.h"


namespace addresses {

namespace {

AreaCodeRule prefix(const QString &ddd, const QStringList &texts) { return {AreaCodeRule::Test::Prefix, texts, ddd}; }
AreaCodeRule nineBytes(const QString &text, const QString &ddd) { return {AreaCodeRule::Test::NineBytes, {text}, ddd}; }
AreaCodeRule province(const QString &name, const QString &ddd) { return {AreaCodeRule::Test::Province, {name}, ddd}; }

QList<AreaCodeRule> makeRules()
{
    return {
        // Towns that dial another city's code than their province's.
        prefix("02", {"경기 고양시 덕양구 덕은", "경기 고양시 덕양구 동산", "경기 고양시 덕양구 북한",
                      "경기 고양시 덕양구 삼송", "경기 고양시 덕양구 신원", "경기 고양시 덕양구 오금",
                      "경기 고양시 덕양구 지축", "경기 고양시 덕양구 향동", "경기 고양시 덕양구 현천",
                      "경기 고양시 덕양구 효자"}),
        prefix("02", {"경기 하남시 감일", "경기 하남시 감이", "경기 하남시 학암", "경기 하남시 광암", "경기 하남시 감북",
                      "경기 하남시 초이"}),
        prefix("02", {"경기 시흥시 과림"}),
        prefix("02", {"경기 부천시 소사구 옥길"}),
        prefix("02", {"경기 안산시 단원구 대부"}),
        prefix("053", {"경북 경산시"}),
        prefix("055", {"울산 울주군 삼남면 방기"}),
        prefix("053", {"경북 칠곡군 지천면 낙산", "경북 칠곡군 지천면 연호", "경북 칠곡군 지천면 용산"}),
        prefix("042", {"충남 논산시 두마"}),
        prefix("063", {"충남 금산군 부리면 방우"}),
        // 청원군 is merged into 청주시 now, but older addresses still name it.
        prefix("042", {"충북 청원군 현도면 하석리", "충북 청원군 현도면 노산리", "충북 청원군 현도면 양지리"}),
        prefix("041", {"충북 청원군 강외면", "충북 청원군 부용면 갈산리"}),
        prefix("062", {"전남 나주시 산포면 덕례리"}),
        // Cities of 경기 on Seoul's or Incheon's code.
        nineBytes("경기 강화", "032"),
        nineBytes("경기 과천", "02"),
        nineBytes("경기 광명", "02"),
        nineBytes("경기 부천", "032"),
        nineBytes("경기 옹진", "032"),
        province("서울", "02"),
        province("인천", "032"),
        province("대전", "042"),
        province("부산", "051"),
        province("울산", "052"),
        province("대구", "053"),
        province("광주", "062"),
        province("제주", "064"),
        province("경기", "031"),
        province("강원", "033"),
        province("충남", "041"),
        province("충북", "043"),
        province("경북", "054"),
        province("경남", "055"),
        province("전남", "061"),
        province("전북", "063"),
        province("세종", "044"),
    };
}

// A rule with its texts as compared: characters for a prefix, code-page bytes for the byte cuts (the pass compares
// bytes cut as LeftH cuts them, instead of decoding every row's cut).
struct CompiledRule {
    const AreaCodeRule *rule;
    QList<QByteArray> bytes;
};

const QList<CompiledRule> &compiledRules()
{
    static const QList<CompiledRule> compiled = [] {
        QList<CompiledRule> out;
        for (const AreaCodeRule &r : areaCodeRules()) {
            CompiledRule c{&r, {}};
            for (const QString &t : r.texts)
                c.bytes << codec::toAnsi(t);
            out << c;
        }
        return out;
    }();
    return compiled;
}

} // namespace

const QList<AreaCodeRule> &areaCodeRules()
{
    static const QList<AreaCodeRule> rules = makeRules();
    return rules;
}

QString areaCodeFor(const QVariant &address)
{
    if (address.isNull())
        return kNoAreaCode;
    const QString text = address.toString();
    // Every character takes at least one byte: the first nine characters hold the first nine bytes.
    const QByteArray head = codec::toAnsi(text.left(9));
    const QByteArray first9 = bytetext::left(head, 9);
    const QByteArray first4 = bytetext::left(head, 4);
    for (const CompiledRule &c : compiledRules()) {
        const AreaCodeRule &rule = *c.rule;
        for (int i = 0; i < rule.texts.size(); ++i) {
            const bool applies = rule.test == AreaCodeRule::Test::Prefix      ? text.startsWith(rule.texts[i])
                                 : rule.test == AreaCodeRule::Test::NineBytes ? first9 == c.bytes[i]
                                                                               : first4 == c.bytes[i];
            if (applies)
                return rule.ddd;
        }
    }
    return kNoAreaCode;
}

QString AreaCodePlan::question() const
{
    return zipChangeQuestion(QStringLiteral("DDD"), toChange);
}

QString AreaCodePlan::nothingText() const
{
    return rows == 0 || toChange > 0 ? QString() : QStringLiteral("DDD: 바뀔 자료가 없습니다.");
}

AreaCodePlan planAreaCodes(db::Database &zip)
{
    AreaCodePlan plan;
    zip.forEach(QStringLiteral("select rowid, Address, ddd from ") + db::quoteId(kAddrTable), {},
                [&](const QVariantList &row) {
                    ++plan.rows;
                    const QString code = areaCodeFor(row.at(1));
                    if (row.at(2).isNull() || row.at(2).toString() != code)
                        plan.changes.append({row.at(0).toLongLong(), row.at(1), code});
                    return true;
                });
    plan.toChange = int(plan.changes.size());
    return plan;
}

QString AreaCodeResult::message() const { return QStringLiteral("DDD %1건을 변경하였습니다.").arg(changed); }

AreaCodeResult applyAreaCodes(db::Database &zip, const AreaCodePlan &plan)
{
    AreaCodeResult result;
    db::Transaction t(zip);
    const QString update =
        QStringLiteral("update %1 set ddd = ? where rowid = ? and Address is ?").arg(db::quoteId(kAddrTable));
    for (const AreaCodePlan::Change &c : plan.changes)
        result.changed += zip.execute(update, {c.ddd, c.rowid, c.address});
    t.commit();
    return result;
}

} // namespace addresses
