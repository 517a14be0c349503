#pragma once
// How an imported value lands in a member field: a new member's starting values, fitting a text to the field's
// size in bytes of code page 949, the zip, dotted-date and long-address rules, and the member-code counter. The
// import runs (outside tables, sheets) and the member-file merges share these; each rule is a function of values.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace db { class Database; struct TableDef; }

namespace transfer {

// Where the fields an import writes by name sit in the target's 회원명부, and every field's declared size (0 for
// a field without one: memos, numbers).
struct MemberLayout {
    QStringList names;
    QList<int> sizes;
    int memo1 = -1;
    int memo2 = -1;
    int delivery = -1;    // 배달장소
    int printAdd = -1;    // 인쇄추가
    int joinDate = -1;    // 가입년월일
    int memberKind = -1;  // 납입유무
    int quarter = -1;     // 분기구분
    int codeman = -1;     // the member key, numbered by the file itself

    static MemberLayout of(const db::TableDef &memberTable);
    int size(int position) const { return position >= 0 && position < sizes.size() ? sizes.at(position) : 0; }
    int fieldCount() const { return int(names.size()); }
};

// A member being built: the value of every field by position (codeman's slot unused).
using MemberRecord = QStringList;

// Every field the empty text.
MemberRecord newMemberRecord(const MemberLayout &layout);
// What every imported member carries whatever its columns gave: 인쇄추가 "1", 가입년월일 "", 납입유무 "1",
// 분기구분 "0".
void setNewMemberDefaults(MemberRecord &record, const MemberLayout &layout);

// A value for a field that may already hold one: the text alone into an empty field, otherwise old, a blank and
// the text; fitted either way (fitToSize, which counts a cut in `cut` when given).
QString joinField(const QString &old, const QString &text, int size, int *cut = nullptr);

// Zip code: six characters become "abc-def"; with joinHalves, three characters go into an empty field as they
// are and after old and "-" otherwise (two columns of three digits make one code); anything else is the text.
// Fitted to size.
QString zipField(const QString &old, const QString &text, int size, bool joinHalves, int *cut = nullptr);
// A date-marked field: eight characters (yyyyMMdd) become "yyyy.MM.dd"; anything else is the text. Fitted.
QString dateField(const QString &text, int size, int *cut = nullptr);

// A value an import or merge cut to its field: the row it came from (a sheet's row number, a table's record from
// 1), the field's caption and the text cut off.
struct CutValue {
    int row = 0;
    QString field;
    QString lost;
    bool operator==(const CutValue &) const = default;
};

// What a run cut, row by row: every value fitted through it that lost text is listed.
class CutList {
public:
    void setRow(int row) { row_ = row; }
    // fitToSize; a text that was cut is listed under `field`.
    QString fit(const QString &text, int size, const QString &field);
    // Text no field could take, listed under `field` (nothing when it is empty).
    void lost(const QString &field, const QString &text);
    const QList<CutValue> &values() const { return values_; }

private:
    int row_ = 0;
    QList<CutValue> values_;
};

// Fits every value to the size at its position (fitToSize), each cut listed: the value at position p under
// fields[p]. Every run that fits values to fields (the merges, the roster, outside-table and sheet imports) lists
// its cuts so, and ends its closing message with cutListNote.
void fitListed(QStringList &values, const QList<int> &sizes, const QStringList &fields, CutList &cuts);
// The captions of a member table's first `count` fields: the file's screen captions for the 34 fields the screen
// shows, 인물메모 and 기타메모 for the memos, the field's name for the rest.
QStringList fieldCaptions(db::Database &member, const db::TableDef &table, int count);

// One cut as the user reads it: "<row>행 <field>: <text cut off>" for a sheet, "<row>번째 자료 ..." for a table.
QString cutLine(const CutValue &cut, bool sheet);
// The closing message's note of the cuts: their count and the first five; empty when there were none.
inline constexpr int kCutsShown = 5;
QString cutListNote(const QList<CutValue> &cuts, bool sheet);
// Every cut, a line each (CR LF), for the user to keep.
QString cutListText(const QList<CutValue> &cuts, bool sheet);

// A first address line too long for its field, over two lines: line 1 takes what fits its size, line 2 the
// next piece of the same size (and no more than its own size); what fits neither is `left`.
struct AddressLines {
    QString line1;
    QString line2;
    QString left;
};
AddressLines overflowAddress(const QString &text, int size1, int size2);

// SplitLongAddress: the text trimmed, cut into three pieces of at most 50 bytes of whole characters; `rest` is
// what follows the third piece.
struct LongPieces {
    std::array<QString, 3> pieces;
    QString rest;
};
inline constexpr int kLongPieceBytes = 50;
LongPieces SplitLongAddress(const QString &text);

// `front` put before `own`, the text a field already holds, in a field of `size` bytes (0: any size): `own` is kept
// whole as far as the field holds it, `front` is cut to the room left before it; `lost` is what was cut off.
struct FrontPlaced {
    QString text;
    QString lost;
};
FrontPlaced placeInFront(const QString &front, const QString &own, int size);

// A sheet's address for a first line that already holds `old1`, its second line `old2`: old1, a blank and the
// text, trimmed and split; the first piece is line 1; what follows it (the second and third pieces and anything
// after them) goes in front of old2 on line 2. old2, the member's own text (a unit number), is kept whole: the part
// in front of it is what is cut to line 2's size, and what it loses is `left`.
AddressLines placeLongAddress(const QString &old1, const QString &old2, const QString &text, int size1, int size2);

// The member codes of imported rows: one look-up of the highest number among the codes with the prefix (all
// codes without one), then one more for each row. The form is the member screen's: the prefix, then the number
// with at least the digit count's digits.
class MemberCodeCounter {
public:
    MemberCodeCounter(db::Database &target, const QString &prefix, const QString &digitCount);
    QString next();

private:
    QString prefix_;
    QString digits_;
    double number_ = 1;
};

} // namespace transfer
