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

// A sheet's address for a first line that already holds `old1`, its second line `old2`: old1, a blank and the
// text, trimmed and split; the first piece is line 1; the second piece goes in front of old2 on line 2, the
// third after the second piece there; what line 2 cannot hold, and what follows the third piece, is `left`.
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
