#include "addresses/area_code_rules.h"

#include "addresses/zip_file.h"
#include "addresses/zip_replace.h"
#include "common/byte_text.h"
#include "platform/codec.h"
#include "platform/db/database.h"

#include <QHash>
#include <algorithm>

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

// One text of a rule as the pass compares it, with the code of its rule.
struct CompiledTest {
    const AreaCodeRule *rule;
    QString text;
    QByteArray bytes;   // the text in the code page, for a byte cut
    int cut;            // bytes cut by LeftH before comparing; 0: the address begins with the text
};

// The tests in table order, and, when every one is a plain prefix of at least one character, the same tests by their
// first character, so that an address meets only the few that can apply to it.
struct CompiledRules {
    QList<CompiledTest> tests;
    QHash<QChar, QList<CompiledTest>> byFirst;
    bool byFirstOnly = true;
};

// A byte cut of n bytes equals a text of exactly n bytes that ends a character with a byte other than a blank only
// when the address begins with that text: the code page reads from the first byte one way only, and a cut that
// splits a syllable ends in a blank. Such a text is compared as a prefix of characters, which needs no conversion.
bool cutIsPrefix(const QString &text, const QByteArray &bytes, int cut)
{
    return bytes.size() == cut && !bytes.endsWith(" ") && codec::fromAnsi(bytes) == text;
}

const CompiledRules &compiledRules()
{
    static const CompiledRules compiled = [] {
        CompiledRules out;
        for (const AreaCodeRule &r : areaCodeRules())
            for (const QString &t : r.texts) {
                const QByteArray bytes = codec::toAnsi(t);
                const int cut = r.test == AreaCodeRule::Test::Prefix      ? 0
                                : r.test == AreaCodeRule::Test::NineBytes ? 9
                                                                          : 4;
                CompiledTest c{&r, t, bytes, cutIsPrefix(t, bytes, cut) ? 0 : cut};
                out.tests << c;
                if (c.cut != 0 || t.isEmpty())
                    out.byFirstOnly = false;
                else
                    out.byFirst[t.front()] << c;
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
    const CompiledRules &rules = compiledRules();
    if (rules.byFirstOnly) {
        if (text.isEmpty())
            return kNoAreaCode;
        const auto bucket = rules.byFirst.constFind(text.front());
        if (bucket != rules.byFirst.cend())
            for (const CompiledTest &c : *bucket)
                if (text.startsWith(c.text))
                    return c.rule->ddd;
        return kNoAreaCode;
    }
    // Every character takes at least one byte: the first nine characters hold the first nine bytes.
    const QByteArray head = codec::toAnsi(text.left(9));
    for (const CompiledTest &c : rules.tests)
        if (c.cut == 0 ? text.startsWith(c.text) : bytetext::left(head, c.cut) == c.bytes)
            return c.rule->ddd;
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
    zip.forEach(QStringLiteral("select rowid, Address, ddd from %1 order by rowid").arg(db::quoteId(kAddrTable)), {},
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
    if (plan.changes.isEmpty())
        return result;
    // The plan holds its rows in rowid order, the order in which the statement below visits them: a look-up tries
    // the row found last and the one after it before it searches.
    const QList<AreaCodePlan::Change> &changes = plan.changes;
    qsizetype last = 0;
    const auto change = [&](const QVariant &rowid) -> const AreaCodePlan::Change * {
        const qint64 id = rowid.toLongLong();
        if (changes[last].rowid != id) {
            if (last + 1 < changes.size() && changes[last + 1].rowid == id) {
                ++last;
            } else {
                const auto at = std::lower_bound(changes.cbegin(), changes.cend(), id,
                                                 [](const AreaCodePlan::Change &c, qint64 r) { return c.rowid < r; });
                if (at == changes.cend() || at->rowid != id)
                    return nullptr;
                last = at - changes.cbegin();
            }
        }
        return &changes[last];
    };
    // One statement over the table: a planned row gets its code while it still holds the address the plan read.
    const db::SqlFunction holds(zip, QStringLiteral("plan_holds"), 2, [&](const QVariantList &row) -> QVariant {
        const AreaCodePlan::Change *c = change(row.at(0));
        return c && c->address.isNull() == row.at(1).isNull() && c->address.toString() == row.at(1).toString();
    });
    // Called only for rows plan_holds has let through.
    const db::SqlFunction code(zip, QStringLiteral("planned_ddd"), 1, [&](const QVariantList &row) -> QVariant {
        const AreaCodePlan::Change *c = change(row.at(0));
        return c ? QVariant(c->ddd) : QVariant();
    });
    db::Transaction t(zip);
    result.changed = zip.execute(
        QStringLiteral("update %1 set ddd = planned_ddd(rowid) where plan_holds(rowid, Address)").arg(db::quoteId(kAddrTable)));
    t.commit();
    return result;
}

} // namespace addresses
