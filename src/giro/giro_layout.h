#pragma once
// The giro slip layout of one giro style: the rows of table 지로 in 지로/ravo<style>.mdb in the order every reader
// takes them, what a row's 내용 means, the item list the editor offers and the default layout.
#include "print/free_form_layout.h"
#include "members/field_captions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Rules;
namespace db { class Database; }

namespace giro {

// A row of 지로 as text (a Null field reads ""); the giro and the free-form layouts share their four fields.
using GiroRow = print::FreeFormRow;

// --- the item list ---

// Items 0..32 are the member fields under the main screen's captions; the named items start here.
constexpr int kFirstNamedItem = 33;
inline const QString kFreeTextItem = QStringLiteral("직접입력");

// The item list: the captions 0..32 as they stand, the named items, the entries of the accounts the rules name
// (the id compared as they say), and "직접입력" last.
QStringList giroItems(const members::Captions &captions, const Rules &rules, const QString &loginId);
// The entry selected when the list is filled.
constexpr int kFirstSelectedItem = 1;

// --- what a row prints ---

struct GiroContent {
    enum Kind {
        Field,   // a member field: three digits, a blank, the caption; the number within the item list
        Named,   // an item of the list after the member fields (not "직접입력"), equal as a whole
        Free,    // anything else: a name only the item table knows, or a text the slip shows as it stands
    };
    Kind kind = Free;
    int number = -1;   // Field: the member field position; Named: the item's index in the list
    QString text;      // Named: the item; Free: 내용 as stored

    bool operator==(const GiroContent &) const = default;
};
// The field number of a member-field 내용 (three digits, a blank, anything), when it is below the item count.
std::optional<int> memberFieldNumber(const QString &content, int itemCount);
// `items` is the window's item list: its last index bounds the member-field form.
GiroContent parseContent(const QString &content, const QStringList &items);

// What 내용 a row gets from the editor: the free text as typed while the free-text box is shown, else the named
// item as it stands, else the member-field form of the item (its number in three digits, a blank, its text without
// blanks).
QString editorContent(const QStringList &items, int item, bool freeTextShown, const QString &freeText);

// What moving to a row shows in the item editor: the entry to select (none: the list keeps its selection) and,
// for free text, the text in the free-text box.
struct EditorShow {
    std::optional<int> item;
    bool freeTextShown = false;
    QString freeText;   // 내용 without its surrounding blanks
};
EditorShow editorShow(const QString &content, const QStringList &items);

// --- the rows ---

// The 21 rows of the default layout, three columns of seven; member-field captions from the item list.
QList<GiroRow> defaultGiroRows(const QStringList &items);
// The 내용 of the rows, in their order: what the exports and the slips print.
QStringList rowContents(const QList<GiroRow> &rows);

// True when a row's item is "미수포함금액" or "미수금액" or their "_" twin (amount_due.h's rule): a member is then due
// by the arrears up to the output month, not by that month alone.
bool hasArrearsItem(const QList<GiroRow> &rows);

// The rows in reader order: by the number of 세로, then of 가로 ("order by val(세로), val(가로)") at the reload;
// rows added since stand last and changed rows keep their place until the next reload.
class GiroLayout {
public:
    GiroLayout() = default;
    explicit GiroLayout(std::shared_ptr<db::Database> store) : store_(std::move(store)) {}

    const QList<GiroRow> &rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    db::Database &store() const;

    // Reads the rows again in their stored order.
    void reload();
    // Each returns the refusal of a value too long for its field (nothing saved), or an empty text.
    QString add(const GiroRow &row);                 // appended last
    QString change(int position, const GiroRow &row);
    // Deletes the row at position; returns the row current afterwards (the one that followed, the last when the
    // last went), -1 when none is left.
    int remove(int position);
    // Replaces every row by the defaults in one transaction, then reloads.
    void writeDefaults(const QStringList &items);

private:
    std::shared_ptr<db::Database> store_;
    QList<GiroRow> rows_;
};

// Opens the layout file of a giro style, making it when it is missing; an existing file is kept. AppError naming
// the file when it cannot be made or opened (an Access file is refused).
std::shared_ptr<db::Database> openGiroLayoutStore(const QString &programFolder, int style);

} // namespace giro
