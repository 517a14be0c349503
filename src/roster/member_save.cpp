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

#include <QHash>

namespace roster {

namespace {

const QString kSource = QStringLiteral("Top.frm");

// An empty box's text may be a null QString, which the file would store as Null.
QVariant textValue(const QString &text) { return text.isNull() ? QVariant(QString("")) : QVariant(text); }

bool isText(const db::FieldDef &f) { return f.type == db::FieldType::Text || f.type == db::FieldType::Memo; }

QString flag(bool on, const char *yes, const char *no) { return QString::fromLatin1(on ? yes : no); }

// The member code: the box's, or the next one by the rule when the box is empty. A box that was empty when the
// member was shown and still is takes the code another copy gave the member meanwhile, rather than a new one.
QString settledCode(db::Database &member, const SaveRequest &r, const std::optional<QVariantList> &stored)
{
    const QString typed = r.form.txtData[data::member::MemberCode];
    if (!typed.isEmpty())
        return typed;
    if (stored && r.loaded && r.loaded->form.txtData[data::member::MemberCode].isEmpty()) {
        const QString given = stored->value(data::member::MemberCode).toString();
        if (!given.isEmpty())
            return given;
    }
    return r.autoNumber ? members::NextMemberCode(member, r.prefix, r.digits) : members::NextMemberCode(member, QString(), QString());
}


// The delivery-code cache of the loaded form: the one just computed when the inputs it is looked up from are the
// same (the usual case, which costs no second look-up).
QString loadedDeliveryCode(AppState &state, const MemberForm &loaded, const MemberForm &now, const QString &nowCode)
{
    const auto zipOf = [](const MemberForm &f) {
        return f.txtData[size_t(f.optWhere == 0 ? data::member::CompanyZip : data::member::HomeZip)];
    };
    if (loaded.optWhere == now.optWhere && zipOf(loaded) == zipOf(now))
        return nowCode;
    try {
        return deliveryCodeCache(state.gdbZip.get(), loaded);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xCmdSave_Click"), e);
        return nowCode;   // only a cache: counted as unchanged
    }
}

// The working year's months of a member as the file holds them, with each month's posting, read with one keyed
// statement: what the save compares with (storedMonths) and what tells whether writing a month would change it.
struct MonthOnFile {
    int rows = 0, postings = 0;
    qint64 serialKa = 0;
    bool nulls = false;         // a Null where a write puts a value (the row's or the posting's)
    members::StoredMonth row;   // as readStoredMonths gives it
    int kind = 0;               // the posting's 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용
    QString date, name, summary, content;
    qint64 income = 0, expense = 0;
};
using MonthsOnFile = std::array<MonthOnFile, 12>;

MonthsOnFile readMonthsOnFile(db::Database &member, qint64 codeman, int year)
{
    MonthsOnFile out;
    member.forEachRow(
        QStringLiteral("select m.월, m.금액, m.납입여부, m.납입날짜, p.Serial_Money, p.수입지출, p.날짜, p.명칭, "
                       "p.적요, p.수입, p.지출, p.내용, m.Serial_KA from [금액] m left join [Money] p on p.Serial_KA_ID = m.Serial_KA "
                       "where m.회원번호 = ? and m.년도 = ? and m.월 >= 0 and m.월 <= 11"),
        {codeman, year}, [&](const db::Database::RowView &r) {
            MonthOnFile &m = out[size_t(r.integer(0))];
            if (m.rows == 0 || m.serialKa != r.integer(12))
                ++m.rows;   // (a row with two postings comes twice)
            m.serialKa = r.integer(12);
            m.row = {true, r.integer(1), int(r.integer(2)), r.text(3)};
            m.nulls = m.nulls || r.isNull(1) || r.isNull(2) || r.isNull(3);
            if (r.isNull(4))
                return;
            ++m.postings;
            for (int c = 5; c <= 11; ++c)
                m.nulls = m.nulls || r.isNull(c);
            m.kind = int(r.integer(5));
            m.date = r.text(6);
            m.name = r.text(7);
            m.summary = r.text(8);
            m.income = r.integer(9);
            m.expense = r.integer(10);
            m.content = r.text(11);
        });
    return out;
}

// The months as the merge compares them; a month with more than one row (an old file's double) is read the one way
// the record display reads it.
members::StoredMonths storedOf(db::Database &member, qint64 codeman, int year, const MonthsOnFile &onFile)
{
    members::StoredMonths out;
    for (size_t m = 0; m < 12; ++m) {
        if (onFile[m].rows > 1)
            return members::readStoredMonths(member, codeman, year);
        out[m] = onFile[m].row;
    }
    return out;
}

// The months whose row and posting (or no posting, when unpaid) already hold exactly what writing their boxes
// (dues::writeMonth) would put there: writing them changes nothing. A month with two rows or two postings, or a
// Null, is written.
dues::MonthMask monthsAsWritten(const MonthsOnFile &onFile, const dues::MonthEntries &months,
                                const dues::PostingTexts &texts)
{
    dues::MonthMask same{};
    for (int m = 0; m < 12; ++m) {
        const MonthOnFile &f = onFile[size_t(m)];
        const dues::MonthEntry &box = months[size_t(m)];
        if (f.rows != 1 || f.nulls || f.postings != (box.paid ? 1 : 0))
            continue;
        qint64 amount = 0;
        try {
            amount = dues::duesAmount(box.amount);
        } catch (const AppError &) {
            continue;   // the write reports it
        }
        if (!(f.row == dues::storedAfterWrite(box.paid, amount, box.date)))
            continue;
        same[size_t(m)] = !box.paid
                          || (f.kind == 0 && f.date == f.row.date && f.name == QLatin1String("회비")
                              && f.summary == dues::duesSummary(m, texts) && f.income == amount && f.expense == 0
                              && f.content == QLatin1String("현금"));
    }
    return same;
}

// Another member holds the code already.
bool codeTaken(db::Database &member, const QString &code, qint64 except)
{
    return member.scalar(QStringLiteral("select count(*) from [회원명부] where 참고14 = ? and codeman <> ?"), {code, except})
               .toLongLong()
           > 0;
}

} // namespace

QStringList conflictFieldNames(const db::TableDef &def, const members::Captions &captions, const QList<int> &positions)
{
    static const QHash<QString, QString> named{
        {QStringLiteral("메모1"), QStringLiteral("인물메모")},      {QStringLiteral("메모2"), QStringLiteral("기타메모")},
        {QStringLiteral("입력일시"), QStringLiteral("제외")},       {QStringLiteral("인쇄추가"), QStringLiteral("상호인쇄")},
        {QStringLiteral("배달장소"), QStringLiteral("우편수신처")}, {QStringLiteral("분기구분"), QStringLiteral("양/음")},
        {QStringLiteral("납입유무"), QStringLiteral("일반/평생회원")}, {QStringLiteral("가입년월일"), QStringLiteral("선납/후납")},
    };
    QStringList out;
    for (int at : positions) {
        QString name = at < members::kScreenFields ? captions[size_t(at)].trimmed() : QString();
        if (name.isEmpty())
            name = named.value(def.field(at).name, def.field(at).name);
        out << name;
    }
    return out;
}

bool formChanged(const MemberForm &before, const MemberForm &now)
{
    if (before.txtData != now.txtData || before.codeTexts != now.codeTexts || before.memo1 != now.memo1
        || before.memo2 != now.memo2 || before.chkAdd != now.chkAdd || before.xChkPrint != now.xChkPrint
        || before.optWhere != now.optWhere || before.yangEum != now.yangEum || before.optKum != now.optKum
        || before.sunNap != now.sunNap)
        return true;
    for (size_t m = 0; m < 12; ++m)
        if (!dues::sameMonthEntry(before.months[m], now.months[m]))
            return true;
    return false;
}

SaveMerge mergeSave(const QList<QPair<int, QVariant>> &loadedValues, const QList<QPair<int, QVariant>> &mine,
                    const QVariantList &base, const QVariantList &theirs, const dues::MonthEntries &loadedMonths,
                    const dues::MonthEntries &mineMonths, const members::StoredMonths &baseMonths,
                    const members::StoredMonths &theirMonths)
{
    SaveMerge out;
    QHash<int, QString> loaded;
    for (const auto &[at, value] : loadedValues)
        loaded.insert(at, members::displayText(value));
    for (const auto &[at, value] : mine) {
        const QString now = members::displayText(value);
        const bool mineChanged = !loaded.contains(at) || loaded.value(at) != now;
        const bool theirsChanged = members::displayText(base.value(at)) != members::displayText(theirs.value(at));
        if (!mineChanged && theirsChanged)
            continue;   // only the other copy changed it: kept
        if (mineChanged && theirsChanged && members::displayText(theirs.value(at)) != now)
            out.conflictFields << at;
        out.values << qMakePair(at, value);
    }
    for (int m = 0; m < 12; ++m) {
        const bool mineChanged = !dues::sameMonthEntry(loadedMonths[size_t(m)], mineMonths[size_t(m)]);
        const bool theirsChanged = !(baseMonths[size_t(m)] == theirMonths[size_t(m)]);
        if (!mineChanged && theirsChanged)
            continue;
        if (mineChanged && theirsChanged && !dues::entryMatchesStored(mineMonths[size_t(m)], theirMonths[size_t(m)]))
            out.conflictMonths << m;
        out.writeMonths[size_t(m)] = true;
    }
    return out;
}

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
    const QString zipCode = form.txtData[size_t(form.optWhere == 0 ? data::member::CompanyZip : data::member::HomeZip)];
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
        std::optional<QVariantList> stored;
        if (!r.newMember) {
            stored = member.seek(data::kMemberTable, QStringLiteral("codeman"), {r.editKey});
            if (!stored && r.loaded) {
                out.kind = SaveOutcome::Kind::Refused;
                out.messages = {dues::deletedElsewhereMessage(r.loaded->form.txtData[data::member::Name])};
                out.changedElsewhere = true;
                return out;
            }
            if (!stored)
                throw AppError(AppError::NoCurrentRecord, QStringLiteral("저장할 회원이 회원 화일에 없습니다."), kSource);
        }
        const QString code = settledCode(member, r, stored);

        MemberForm form = r.form;
        form.txtData[data::member::MemberCode] = code;
        try {
            out.deliveryCode = deliveryCodeCache(state.gdbZip.get(), form);
        } catch (const AppError &e) {
            // Only a cache: the delivery-code fill before printing looks the zip up again.
            LogError(kSource, QStringLiteral("xCmdSave_Click"), e);
        }
        QList<QPair<int, QVariant>> values = memberRowValues(def, form, out.deliveryCode);
        MonthsOnFile onFile;
        if (!r.newMember)
            onFile = readMonthsOnFile(member, r.editKey, r.workYear);
        dues::MonthMask months = dues::kAllMonths;
        if (r.loaded && !r.newMember) {
            // What this screen changed since it read the member, against what other copies changed since.
            const MemberForm &loaded = r.loaded->form;
            const members::StoredMonths theirMonths = storedOf(member, r.editKey, r.workYear, onFile);
            const members::StoredMonths &baseMonths = r.loaded->year == r.workYear ? r.loaded->months : theirMonths;
            SaveMerge merge =
                mergeSave(memberRowValues(def, loaded, loadedDeliveryCode(state, loaded, form, out.deliveryCode)),
                          values, r.loaded->row, *stored, loaded.months, form.months, baseMonths, theirMonths);
            // 참고12 is a cache of the zip's delivery code: written as this screen computes it, never a conflict of
            // its own.
            merge.conflictFields.removeAll(def.fieldIndex(QStringLiteral("참고12")));
            if (merge.conflict()) {
                out.kind = SaveOutcome::Kind::Refused;
                out.messages = {dues::changedElsewhereMessage(loaded.txtData[data::member::Name],
                                                              conflictFieldNames(def, r.captions, merge.conflictFields),
                                                              merge.conflictMonths)};
                out.changedElsewhere = true;
                return out;
            }
            values = merge.values;
            months = merge.writeMonths;
        }
        // A text the file already holds as it is is not written again (the same row, a shorter statement).
        if (!r.newMember)
            values.removeIf([&](const QPair<int, QVariant> &v) {
                const QVariant &now = stored->value(v.first);
                return now.typeId() == QMetaType::QString && v.second.typeId() == QMetaType::QString
                       && now.toString() == v.second.toString();
            });
        // The member as it stands after the save: what is written, else what the file holds.
        const auto savedText = [&](int at) {
            for (const auto &[p, v] : values)
                if (p == at)
                    return members::displayText(v);
            return stored ? members::displayText(stored->value(at)) : QString();
        };
        // The code is the giro customer number: a new member, or an edited member whose code was changed, may not
        // take one another member holds. An unchanged code is kept (older files may hold doubles).
        const bool codeChanged =
            r.newMember || stored->value(data::member::MemberCode).toString() != savedText(data::member::MemberCode);
        if (code.isEmpty() || (codeChanged && codeTaken(member, code, r.newMember ? -1 : r.editKey))) {
            out.kind = SaveOutcome::Kind::Refused;
            out.messages = duplicateCodeMessages();
            return out;
        }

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
            if (!sets.isEmpty())
                member.execute(
                    QStringLiteral("update [회원명부] set %1 where codeman = ?").arg(sets.join(QStringLiteral(", "))),
                    params);
            out.codeman = r.editKey;
        }

        members::CodeLists lists = r.lists;
        for (int kind : codeListSaveOrder())
            if (psAddCombo(member, lists[size_t(kind)], r.form.codeTexts[size_t(kind)], kind))
                out.added[size_t(kind)] << r.form.codeTexts[size_t(kind)];

        // The postings name the member as it stands after the save. An edit leaves alone the months the file
        // already holds as they would be written (row and posting alike): the same file, fewer statements.
        const dues::PostingTexts texts{savedText(data::member::ClassYear), savedText(data::member::MemberCode),
                                       savedText(data::member::Name)};
        if (!r.newMember) {
            const dues::MonthMask same = monthsAsWritten(onFile, r.form.months, texts);
            for (size_t m = 0; m < 12; ++m)
                months[m] = months[m] && !same[m];
        }
        dues::writeDues(member, out.codeman, r.workYear, r.form.months, texts, months);
        t.commit();
        out.code = savedText(data::member::MemberCode);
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
