#pragma once
// The zip-table word replace of the editor (frmChangeDDD): one field of addr, the zip code or the area code,
// overwritten with a new word over every row or over the rows selected in the editor's list, optionally only where
// the field holds a given word; and the option file ZipFind.mse that remembers the field.
//
// Use from the window's 바꿈:
//   const addresses::ZipReplacePlan plan = addresses::planZipReplace(*state.gdbZip, request);
//   if (!plan.ask()) { MsgBox(plan.text); return; }
//   if (MsgBox(plan.text, vbYesNo, addresses::kZipChangeTitle) != vbYes) return;
//   MsgBox(addresses::applyZipReplace(*state.gdbZip, request).message);   // AppError: nothing changed
#include <QList>
#include <QString>

namespace db { class Database; }

namespace addresses {

inline const QString kZipFindFile = QStringLiteral("ZipFind.mse");
// The title of the question before a bulk change of addr.
inline const QString kZipChangeTitle = QStringLiteral("데이타 변경");

// The question before a bulk change of addr: "<item>: 바뀔 자료 N건" over the confirmation.
QString zipChangeQuestion(const QString &item, int n);

// The field to change, by its position in addr.
enum class ZipReplaceItem { ZipCode = 0, Ddd = 2 };
QString itemCaption(ZipReplaceItem item);   // "우편번호", "DDD"
QString itemField(ZipReplaceItem item);     // "zipcode", "ddd"

// The field last chosen, from 옵션/ZipFind.mse; a missing file is written with "0". A line whose number rounds to 2
// is DDD; anything else (empty, not a number, another number) is the zip code.
ZipReplaceItem loadZipFindItem(const QString &programFolder);
// Writes "0" or "2" (AppError when the file cannot be written).
void saveZipFindItem(const QString &programFolder, ZipReplaceItem item);

struct ZipReplaceRequest {
    ZipReplaceItem item = ZipReplaceItem::ZipCode;
    bool allRows = false;          // every row of addr; otherwise the rows in `selected`
    QList<qint64> selected;        // the rowids of addr selected in the editor's list
    bool matchWord = false;        // only rows whose field equals oldWord, whole and exactly
    QString oldWord;
    QString newWord;
};

// The rowids the request changes: rows in scope whose field would come out different. With matchWord, rows whose
// field is exactly oldWord (Null never is); without it, over every row each field that is not newWord already, and
// over the selection each such field that has a value.
QList<qint64> zipReplaceTargets(db::Database &zip, const ZipReplaceRequest &request);

struct ZipReplacePlan {
    enum class Kind {
        Refused,    // the request is not carried out: text says why
        NotFound,   // over every row, no field holds the word to change
        Nothing,    // nothing would change: text is the result with 0
        Ask,        // text is the question "<item>: 바뀔 자료 N건" over the confirmation
    };
    Kind kind = Kind::Nothing;
    int toChange = 0;
    QString text;
    bool ask() const { return kind == Kind::Ask; }
};
ZipReplacePlan planZipReplace(db::Database &zip, const ZipReplaceRequest &request);

// Carries the request out in one transaction (a failure changes nothing and throws AppError). A refused request
// (every zip code to one value; a new word longer than the field, in code-page bytes) changes nothing and gives
// its reason.
struct ZipReplaceResult {
    int changed = 0;
    QString message;
};
ZipReplaceResult applyZipReplace(db::Database &zip, const ZipReplaceRequest &request);

// The result text for n rows changed.
QString zipReplaceMessage(const ZipReplaceRequest &request, int n);

} // namespace addresses
