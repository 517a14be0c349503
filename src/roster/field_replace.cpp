/*
 * Changes one member field in bulk, either replacing a word inside it or setting the whole field.
 * changing() builds the where text for countReplace and runReplace alike, so the count and the run
 * pick members by the same test. Inside addresses::runMemberBatch the run takes one of two paths:
 * a single update statement for an ordinary field, or a member-by-member rewrite for a first
 * address line in word mode, which may also move words into the company field. Both paths fill the
 * same outcome, from which the closing message is built.
 */
#include "roster/field_replace.h"

#include "members/member_filter.h"

#include "addresses/address_fitting.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"

namespace roster {

namespace {

using namespace data::member;

const QString kMemoItems[2] = {QStringLiteral("인물메모"), QStringLiteral("기타메모")};

// Told by the caption, because the position is -1 for the memos and the flags alike.
bool isMemo(const ReplaceItem &item)
{
    return item.shown == kMemoItems[0] || item.shown == kMemoItems[1];
}

// A first address line in word mode: the word is looked for in that line, the replacement covers both lines.
bool reSplits(const ReplaceRequest &r)
{
    // A second address line, or whole-content mode, takes the plain single-field update instead.
    return r.wordMode && (r.item.position == CompanyAddress1 || r.item.position == HomeAddress1);
}

// The members in scope whose field the request changes: "where" text with its values.
members::Condition changing(const ReplaceRequest &r)
{
    // In word mode a member qualifies when deleting the word would alter the field; in
    // whole-content mode, when the field does not already hold the new text.
    const QString field = members::nullAsEmpty(r.item.field);
    // SQLite's replace() compares exactly (the file's instr() compares without case, as Jet's did).
    members::Condition c = r.wordMode
        ? members::Condition{QStringLiteral("replace(") + field + QStringLiteral(", ?, '') <> ") + field, {r.word}}
        : members::Condition{field + QStringLiteral(" IS NOT ?"), {r.newText}};
    // One bound JSON list carries the selected keys, however many there are. Its value comes
    // second because its placeholder follows the one in the field test.
    if (r.selectedOnly) {
        c.sql += QStringLiteral(" and codeman in (select value from json_each(?))");
        c.values << addresses::keysJson(r.selectedKeys);
    }
    return c;
}

QString memberTable() { return db::quoteId(data::kMemberTable); }

// One pass that turns each pair of blanks into one, as the join of the two lines always did.
QString singleBlanks(QString s) { return s.replace(QStringLiteral("  "), QStringLiteral(" ")); }

void reSplitAddresses(db::Database &m, const ReplaceRequest &r, addresses::BatchOutcome &out)
{
    const db::TableDef def = m.tableDef(data::kMemberTable);
    const int first = r.item.position;
    const QString line1 = db::quoteId(def.field(first).name), line2 = db::quoteId(def.field(first + 1).name),
                  company = db::quoteId(def.field(Company).name);
    const members::Condition c = changing(r);
    // The condition is joined on after arg() has run, so a % in it is not taken for a place
    // marker. The columns are read below by position: 0 codeman, 1 and 2 the address lines, 3 the
    // company.
    const db::Recordset rows = m.query(QStringLiteral("select codeman, ifnull(%1, ''), ifnull(%2, ''), ifnull(%3, '') from ")
                                               .arg(line1, line2, company)
                                           + memberTable() + QStringLiteral(" where ") + c.sql,
                                       c.values);
    const QString update = QStringLiteral("update ") + memberTable()
        + QStringLiteral(" set %1 = ?, %2 = ?, %3 = ? where codeman = ?").arg(line1, line2, company);
    // Lengths are compared in characters of the QString, not bytes; a field size of 0 or less sets
    // no limit.
    const auto fits = [&](const QString &value, int position) {
        const int size = def.field(position).size;
        return size <= 0 || value.size() <= size;
    };
    for (const QVariantList &row : rows.rows()) {
        // The lines are joined before the replacement, so a word running from the end of the first
        // into the second is replaced too. Blanks are reduced first, so those inside the new text
        // stay as typed.
        const QString text =
            singleBlanks(TrimSpaces(row[1].toString() + QLatin1Char(' ') + row[2].toString())).replace(r.word, r.newText);
        const addresses::FittedLines f = addresses::fitAddressLines(text, QString());
        // Without a change from the fitting, the whole text goes on the first line and the second
        // is emptied, since the text already holds both.
        const QString newLine1 = f.change ? TrimSpaces(f.line1) : TrimSpaces(text);
        const QString newLine2 = f.change ? TrimSpaces(f.line2) : QString();
        const QString rest = TrimSpaces(f.rest);
        const QString oldCompany = row[3].toString();
        // With rest "A" and company "B" the field becomes "A B"; with no company it becomes "A",
        // without a trailing blank.
        const QString newCompany =
            rest.isEmpty() ? oldCompany : oldCompany.isEmpty() ? rest : rest + QLatin1Char(' ') + oldCompany;
        // All three values are tested before anything is written, so a member is rewritten whole
        // or left whole.
        if (!fits(newLine1, first) || !fits(newLine2, first + 1) || !fits(newCompany, Company)) {
            ++out.left;
            continue;
        }
        m.execute(update, {newLine1, newLine2, newCompany, row[0]});
        ++out.changed;
    }
}

} // namespace

QList<ReplaceItem> replaceItems(const members::Captions &captions, const QStringList &fieldNames)
{
    QList<ReplaceItem> items;
    // k indexes the captions and the field names alike, so both must be in screen order. A name
    // missing from a short list gives an empty field, which runReplace turns away.
    for (int k = 0; k < members::kScreenFields; ++k)
        items << ReplaceItem{xTrim(captions[k]), fieldNames.value(k), k};
    items << ReplaceItem{kMemoItems[0], fieldNames.value(Memo1), -1}
          << ReplaceItem{kMemoItems[1], fieldNames.value(Memo2), -1}
          << ReplaceItem{QStringLiteral("인쇄위치"), QStringLiteral("배달장소"), -1}
          << ReplaceItem{QStringLiteral("상호인쇄"), QStringLiteral("인쇄추가"), -1}
          << ReplaceItem{QStringLiteral("제외"), QStringLiteral("입력일시"), -1};
    return items;
}

QString replaceItemNotice(const ReplaceItem &item)
{
    // The position is tested first, so a screen field whose caption happens to read like one of
    // the flags gets no notice.
    if (item.position >= 0)
        return QString();
    if (item.shown == QStringLiteral("인쇄위치"))
        return QStringLiteral("인쇄위치가 회사일 경우 '0' 자택일 경우 '1' 입니다");
    if (item.shown == QStringLiteral("상호인쇄") || item.shown == QStringLiteral("제외"))
        return QStringLiteral("체크를 안하려면 '0' 체크를 하려면 '1' 입니다");
    return QString();
}

QString replaceRefusal(const ReplaceRequest &r)
{
    if (r.wordMode && r.word.isEmpty())
        return QStringLiteral("변경할 단어를 입력해 주세요");
    if (!r.wordMode && isMemo(r.item))
        return QStringLiteral("메모는 전체내용 바꾸기를 할 수 없습니다");
    return QString();
}

int countReplace(db::Database &member, const ReplaceRequest &r)
{
    // Nothing selected means nobody changes, so the query is not run.
    if (r.selectedOnly && r.selectedKeys.isEmpty())
        return 0;
    // For a first address line in word mode this count includes members the run may then leave for
    // length, so it can exceed the number changed.
    const members::Condition c = changing(r);
    return member.scalar(QStringLiteral("select count(*) from ") + memberTable() + QStringLiteral(" where ") + c.sql,
                         c.values)
        .toInt();
}

QString nothingToReplaceText() { return QStringLiteral("해당되는 단어를 찾을 수 없습니다!!!"); }

QString replaceQuestion(const ReplaceRequest &r, int count)
{
    if (count == 0)
        return nothingToReplaceText();
    // An item shown as 직종 with 12 selected members gives "직종: 바뀔 자료 12건 (선택된 자료)" and the question
    // below it.
    return QStringLiteral("%1: 바뀔 자료 %2건 %3\n정말로 변경하시겠습니까?")
        .arg(r.item.shown)
        .arg(count)
        .arg(r.selectedOnly ? QStringLiteral("(선택된 자료)") : QStringLiteral("(회원 화일 전체)"));
}

addresses::BatchOutcome runReplace(AppState &state, const ReplaceRequest &r)
{
    if (r.item.field.isEmpty())
        return {false, true, 0, 0, QStringLiteral("바꿀 항목을 목록에서 골라 주세요")};
    if (r.selectedOnly && r.selectedKeys.isEmpty())
        return {true, true, 0, 0, nothingToReplaceText()};
    return addresses::runMemberBatch(
        state, QStringLiteral("Command1_Click"), QStringLiteral("바꾸지 못했습니다. 아무것도 바뀌지 않았습니다."),
        [&](db::Database &m, addresses::BatchOutcome &out) {
            if (reSplits(r)) {
                reSplitAddresses(m, r, out);
            } else {
                const members::Condition c = changing(r);
                const QString field = db::quoteId(r.item.field);
                QVariantList values;
                QString set;
                if (r.wordMode) {
                    set = QStringLiteral("replace(") + field + QStringLiteral(", ?, ?)");
                    values << r.word << r.newText;
                } else {
                    set = QStringLiteral("?");
                    values << r.newText;
                }
                // Placeholders are filled from left to right, so the SET values must precede those
                // of the condition. In word mode the order is word, new text, word again for the
                // test, then the selected keys if any.
                out.changed = m.execute(QStringLiteral("update ") + memberTable() + QStringLiteral(" set ") + field
                                            + QStringLiteral(" = ") + set + QStringLiteral(" where ") + c.sql,
                                        values + c.values);
            }
            QString text = r.item.shown + QStringLiteral("의 ") + QString::number(out.changed);
            if (r.wordMode)
                text += QStringLiteral("개 데이타를 '") + r.word + QStringLiteral("'에서\n'");
            else
                text += QStringLiteral("개 데이타를 \n'");
            text += r.newText + QStringLiteral("'로 변경하였습니다");
            // Only the address path raises this number; a plain update leaves it at 0 and the line
            // is not added.
            if (out.left > 0)
                text += QStringLiteral("\n필드 길이를 넘어 그대로 둔 회원 %1명").arg(out.left);
            out.message = text;
        });
}

} // namespace roster
