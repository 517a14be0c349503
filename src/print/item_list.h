#pragma once
// The address book with chosen items (print kind 4): two lines of 34 rows, each row an item of the 40-entry
// item list, a print flag and a width in byte cells. The window frmPrnOpt binds its controls to these values, the
// option file 옵션/optprn2.brv and the named layouts under 인쇄폼저장/원하는항목/ keep them, and the kind-4 renderer
// and the Excel export read them.
#include "members/field_captions.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace print {

constexpr int kItemRows = 34;        // rows 0..33 of each line
constexpr int kPrintedItemRows = 20; // only rows 0..19 print; the rest are kept and exported
constexpr int kItemCount = 40;       // list positions 0..39
constexpr int kItemFileLines = 6 * kItemRows;   // 204

// List positions past the 34 screen fields.
enum ItemPosition : int {
    kItemCustomerCode = 34,    // "고객코드": field 33
    kItemCompanyAddress = 35,  // "주소연결-회사": fields 3, 4
    kItemHomeAddress = 36,     // "주소연결-자택": fields 6, 7
    kItemDeliveryAddress = 37, // "주소-수신처별"
    kItemDeliveryZip = 38,     // "우편-수신처별"
    kItemBlank = 39,           // "빈칸(Space)"
};

struct ItemRow {
    int item = 0;       // list position 0..39; -1 when no entry is chosen
    int flag = 0;       // 1 printed, 0 not
    QString width;      // the width box's text (a whole number of cells; other text counts 0)
    bool checked() const { return flag != 0; }
    bool operator==(const ItemRow &) const = default;
};
using ItemLine = std::array<ItemRow, kItemRows>;

// The rows of both lines: what optprn2.brv and a named layout hold.
struct ItemRows {
    ItemLine upper, lower;
    bool operator==(const ItemRows &) const = default;
};

// What the kind-4 preview reads (PrintRun::settings).
struct ItemListSettings {
    ItemRows rows;
    bool separatorLine = true;   // chkLine "선삽입": a line after every member, counted as one more text line
    QStringList itemTexts;       // the 40 entries of the item boxes, also the column headings
};

// The 40 item texts: the print caption list (positions 0..33), then the six derived items.
QStringList itemTexts(const members::Captions &captions);

// The rows a missing optprn2.brv is written with.
ItemRows defaultItemRows();
// Those rows as the window shows them when it opens on a missing option file (unticked widths "0"): what kind 4
// prints when the run carries no settings of the window.
ItemRows openingItemRows();

// An item of the second line is ticked among the printed rows: every member then takes a second line.
bool hasSecondLine(const ItemRows &rows);
// The text lines one member takes: one, one more with a second line, one more for 선삽입's rule. The paging and
// the page both go by it, so that a page never draws more than it was given room for.
int itemRecordLines(bool secondLine, bool separatorLine);

// The 204 lines of the file format: per row upper item, flag, width, lower item, flag, width; items and flags as
// numbers (" 3 "), widths as their text.
QStringList itemRowLines(const ItemRows &rows);

// Reading a file of that format.
struct ItemRowsRead {
    bool ok = false;       // false: the file is missing, unreadable, short, or holds an item outside -1..39
    ItemRows rows;         // the values read (meaningful only when ok)
    QString reason;        // why not, in Korean
};
ItemRowsRead readItemRows(const QString &path);
// Writes the 204 lines (code page 949, CR LF) replacing the file whole; throws AppError with the reason.
void writeItemRows(const QString &path, const ItemRows &rows);

// 옵션/optprn2.brv under the program folder.
QString itemOptionPath(const QString &programFolder);

// What the window opens with: the option file's rows (written with the defaults when missing). A file that cannot
// be read gives the defaults and a message that says so; nothing is written then.
struct ItemOptionOpen {
    ItemRows rows;
    QString message;   // empty when the file was read or created
};
ItemOptionOpen openItemOptions(const QString &programFolder);

// --- the window's rules, on values ---

// A row as the window's load shows it: item and flag as read, the width read when the flag is set, else "0".
ItemRow loadedRow(const ItemRow &read);
// The flag box's click (only once the window is loaded): ticking turns a width "0" into "15"; unticking a
// ticked row sets its width to "0". The drop-down and width box are enabled exactly when the row is ticked.
void setRowFlag(ItemRow &row, bool checked);
// A named layout's row applied: the item, the flag through the click rule, then the width read.
void applyLayoutRow(ItemRow &row, const ItemRow &read);
// 초기값: items back to their row numbers, rows 0, 3, 4 to their default flags and every width "15" but row 3's
// (45 upper, 0 lower) and row 4's (0 upper, 45 lower); the other rows keep their flags.
void resetItemRows(ItemRows &rows);

// --- named layouts (인쇄폼저장/원하는항목/*.txt, the option file's format) ---

// The folder of the named layouts, made (with 인쇄폼저장/) when missing; ends in "/".
QString namedLayoutFolder(const QString &programFolder);
// The chosen name with ".txt" added unless it already ends in it, in any letter case.
QString withTxtExtension(const QString &path);

struct LayoutOutcome {
    bool done = false;   // the layout was written or read: the caption becomes "원하는항목-" + path
    QString path;        // the path after the ".txt" rule
    ItemRows rows;       // open: the rows with the layout applied
    QString message;     // why it was not done (empty for a cancel or a No)
};
// 저장: an empty path is a cancelled dialog; an existing file is replaced only after a Yes to the overwrite
// question (MsgBox seam). A failed write is reported.
LayoutOutcome saveNamedLayout(const QString &chosen, const ItemRows &rows);
// 열기: each row of `current` gets the layout's item, flag (through the click rule) and width. A file that cannot
// be read, or is short, changes nothing and is reported.
LayoutOutcome openNamedLayout(const QString &chosen, const ItemRows &current);

// --- values and headings ---

// The value of a list position for one member, from the member's fields by position in the member table
// (회원명부, 53 fields): 0..33 the field, 34 field 33, 35/36 the joined company/home address ("line1 line2"),
// 37/38 the company address/zip when 배달장소 is "0", the home one otherwise (empty and Null included), 39 and
// anything else empty. A Null field is the empty text.
QString itemValue(int item, const QVariantList &member);

// The heading of a list position: its item text, except that a text ending in "#2" and "빈칸(Space)" give "",
// and the joined addresses give the captions of fields 3 and 6 without blanks.
QString itemHeading(int item, const QStringList &texts, const members::Captions &captions);

} // namespace print
