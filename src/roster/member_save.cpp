#include "roster/member_save.h"

#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "common/busy_guard.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "members/code_lists.h"
#include "members/member_codes.h"
#include "members/record_codes.h"
#include "members/record_display.h"
#include "roster/record_entry.h"

namespace roster {

namespace {

const QString kSource = QStringLiteral("Top.frm");

// An empty box's text may be a null QString, which the file would store as Null.
QVariant textValue(const QString &text) { return text.isNull() ? QVariant(QString("")) : QVariant(text); }

bool isText(const db::FieldDef &f) { return f.type == db::FieldType::Text || f.type == db::FieldType::Memo; }

QString flag(bool on, const char *yes, const char *no) { return QString::fromLatin1(on ? yes : no); }

// The member code: the box's, or the next one by the rule when the box is empty.
QString settledCode(db::Database &member, const SaveRequest &r)
{
    const QString typed = r.form.txtData[33];
    if (!typed.isEmpty())
        return typed;
    return r.autoNumber ? members::NextMemberCode(member, r.prefix, r.digits) : members::NextMemberCode(member, QString(), QString());
}

// Another member holds the code already.
bool codeTaken(db::Database &member, const QString &code, qint64 except)
{
    return member.scalar(QStringLiteral("select count(*) from [회원명부] where 참고14 = ? and codeman <> ?"), {code, except})
               .toLongLong()
           > 0;
}

} // namespace

bool memberNameless(const MemberForm &form)
{
    return form.txtData[data::member::Name].trimmed().isEmpty()
           && form.txtData[data::member::Company].trimmed().isEmpty();
}

QList<QPair<int, QVariant>> memberRowValues(const db::TableDef &def, const MemberForm &form,
                                            const QString &deliveryCode)
{
    QList<QPair<int, QVariant>> out;
    out.reserve(members::kScreenFields + 9);
    for (int i = 0; i < members::kScreenFields && i < def.fieldCount(); ++i) {
        QString value = form.txtData[size_t(i)];
        if (const auto code = members::codeBoxAt(i))
            value = form.codeTexts[size_t(code->kind)];
        out << qMakePair(i, textValue(value));
    }
    const QList<QPair<QString, QString>> named{
        {QStringLiteral("입력일시"), flag(form.xChkPrint, "1", "0")},
        {QStringLiteral("메모1"), form.memo1},
        {QStringLiteral("메모2"), form.memo2},
        {QStringLiteral("인쇄추가"), flag(form.chkAdd, "1", "0")},
        {QStringLiteral("배달장소"), flag(form.optWhere != 0, "1", "0")},
        {QStringLiteral("분기구분"), flag(form.yangEum != 0, "1", "0")},
        {QStringLiteral("납입유무"), flag(form.optKum != 0, "2", "1")},
        {QStringLiteral("가입년월일"), flag(form.sunNap != 0, "2", "1")},
        {QStringLiteral("참고12"), deliveryCode},
    };
    for (const auto &[name, value] : named) {
        const int at = def.fieldIndex(name);
        if (at >= 0)
            out << qMakePair(at, textValue(value));
    }
    return out;
}

QString deliveryCodeCache(db::Database *zip, const MemberForm &form)
{
    if (!zip)
        return {};
    const QString zipCode = form.txtData[size_t(form.optWhere == 0 ? members::kCompanyZipPos : members::kHomeZipPos)];
    if (addresses::jbCodeKey(zipCode).size() != 5)
        return {};
    const auto row = addresses::seekJBCode(*zip, zipCode);
    return row ? addresses::jbCodeText(*row) : QString();
}

bool psAddCombo(db::Database &member, QStringList &list, const QString &text, int kind)
{
    if (kind == 0 || kind == 1 || kind == 9)
        return false;   // the cash book's name lists
    if (text.isEmpty() || list.isEmpty() || list.contains(text, Qt::CaseSensitive))
        return false;
    try {
        members::addCodeRow(member, kind, text);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("psAddCombo"), e);
        throw;
    }
    list << text;
    return true;
}

const std::array<int, 10> &codeListSaveOrder()
{
    static const std::array<int, 10> order{2, 11, 12, 3, 4, 5, 6, 7, 8, 10};
    return order;
}

QStringList duplicateCodeMessages()
{
    return {QStringLiteral("이미 입력된 코드 입니다."), QStringLiteral("저장되지 않았습니다.")};
}

SaveOutcome saveMember(AppState &state, db::Database &member, const SaveRequest &r)
{
    SaveOutcome out;
    if (!r.dateSearchMark.isEmpty()) {
        out.kind = SaveOutcome::Kind::Refused;
        out.messages = {dateSearchSaveRefusal()};
        return out;
    }
    const BusyGuard busy(state);
    try {
        const db::TableDef def = member.tableDef(data::kMemberTable);
        db::Transaction t(member);
        const QString code = settledCode(member, r);
        std::optional<QVariantList> stored;
        if (!r.newMember) {
            stored = member.seek(data::kMemberTable, QStringLiteral("codeman"), {r.editKey});
            if (!stored)
                throw AppError(AppError::NoCurrentRecord, QStringLiteral("저장할 회원이 회원 화일에 없습니다."), kSource);
        }
        // The code is the giro customer number: a new member, or an edited member whose code was changed, may not
        // take one another member holds. An unchanged code is kept (older files may hold doubles).
        const bool codeChanged = r.newMember || stored->value(data::member::MemberCode).toString() != code;
        if (code.isEmpty() || (codeChanged && codeTaken(member, code, r.newMember ? -1 : r.editKey))) {
            out.kind = SaveOutcome::Kind::Refused;
            out.messages = duplicateCodeMessages();
            return out;
        }

        MemberForm form = r.form;
        form.txtData[33] = code;
        try {
            out.deliveryCode = deliveryCodeCache(state.gdbZip.get(), form);
        } catch (const AppError &e) {
            // Only a cache: the delivery-code fill before printing looks the zip up again.
            LogError(kSource, QStringLiteral("xCmdSave_Click"), e);
        }
        const QList<QPair<int, QVariant>> values = memberRowValues(def, form, out.deliveryCode);
        // Every field the save does not write that holds Null gets the repair value.
        std::vector<bool> written(size_t(def.fieldCount()), false);
        for (const auto &v : values)
            written[size_t(v.first)] = true;
        const int keyAt = def.fieldIndex(QStringLiteral("codeman"));
        QList<QPair<int, QVariant>> row = values;
        for (int i = 0; i < def.fieldCount(); ++i)
            if (!written[size_t(i)] && i != keyAt && (r.newMember || stored->value(i).isNull()))
                row << qMakePair(i, members::nullRepairValue(isText(def.field(i))));

        if (r.newMember) {
            QList<QPair<QString, QVariant>> fields;
            for (const auto &[at, value] : row)
                fields << qMakePair(def.field(at).name, value);
            out.codeman = member.insert(data::kMemberTable, fields);
        } else {
            QStringList sets;
            QVariantList params;
            for (const auto &[at, value] : row) {
                sets << db::quoteId(def.field(at).name) + QStringLiteral(" = ?");
                params << value;
            }
            params << r.editKey;
            member.execute(QStringLiteral("update [회원명부] set %1 where codeman = ?").arg(sets.join(QStringLiteral(", "))),
                           params);
            out.codeman = r.editKey;
        }

        members::CodeLists lists = r.lists;
        for (int kind : codeListSaveOrder())
            if (psAddCombo(member, lists[size_t(kind)], r.form.codeTexts[size_t(kind)], kind))
                out.added[size_t(kind)] << r.form.codeTexts[size_t(kind)];

        dues::writeDues(member, out.codeman, r.workYear, r.form.months,
                        {r.form.codeTexts[size_t(members::kClassYearKind)], code, r.form.txtData[members::kNamePos]});
        t.commit();
        out.code = code;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xCmdSave_Click"), e);
        out = SaveOutcome{};
        out.kind = SaveOutcome::Kind::Failed;
        out.messages = {QStringLiteral("회원 자료를 저장하지 못했습니다. 아무것도 바뀌지 않았습니다.\n") + e.description};
        return out;
    }
    out.kind = SaveOutcome::Kind::Saved;
    out.misu = members::readDues(member, out.codeman, r.workYear).misu;
    return out;
}

} // namespace roster
