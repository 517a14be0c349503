#pragma once
// The zip-code editor's core (frmZipEdit): the list over addr (keys in zip order loaded once, rows read when shown),
// the typing rules of its four boxes, the save and delete of one row, the field search, the look-up of an address
// fragment in addr, and the rows the online address search offers when addr cannot answer.
//
// Use from the window:
//   addresses::ZipList list(state.gdbZip);  list.loadAll();       // the QListView's model
//   const addresses::ZipSaveOutcome s = addresses::saveZipRow(*state.gdbZip, boxes, shownKey);
//   for (const QString &m : s.messages) MsgBox(m);
//   const std::vector<qint64> found = addresses::zipFieldSearch(*state.gdbZip, field, word, mode);
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace addresses {

// The four boxes, bound by position to zipcode, Address, ddd, Addressorgorg.
inline constexpr int kZipBoxes = 4;
using ZipBoxes = std::array<QString, kZipBoxes>;
inline constexpr int kZipCodeBox = 0;      // zipcode
inline constexpr int kZipAddressBox = 1;   // Address
inline constexpr int kZipDddBox = 2;       // ddd
inline constexpr int kZipShortBox = 3;     // Addressorgorg, the shortened address

// The captions of the boxes' labels.
QString zipBoxCaption(int box);   // "우 편 번 호", "주      소", "D D D 번호", "주 소 줄임"
// The characters each box takes (8, 101, 5, 100); leaving a box holding that many bytes or more warns.
int zipBoxLimit(int box);
bool zipBoxTooLong(int box, const QString &text);
inline const QString kZipBoxTooLongText = QStringLiteral("길이의 범위가 넘었습니다");

// Box 0's automatic hyphen: true when a typed character should first get "-" after the text (the trimmed text is
// three bytes long and holds no "-").
bool zipNeedsHyphen(const QString &text);
// Box 0 on leaving: a five-digit code typed under the hyphen rule ("123-45") loses its hyphen; anything else stays.
QString zipOnLeave(const QString &text);

// One row of addr as the list shows it: zipcode, ddd and Address, each trimmed, joined by single blanks (Null is an
// empty part). `row` holds the four fields in table order.
QString zipRowText(const QVariantList &row);

// The editor's list: the rowids of addr in zip order, loaded once; a row's fields are read when it is shown.
class ZipList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ZipList(std::shared_ptr<db::Database> zip, QObject *parent = nullptr);

    // Every row of addr, in zip order.
    void loadAll();
    // The rows of a search, in the order given.
    void setKeys(std::vector<qint64> keys);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    qint64 key(int row) const { return keys_.at(size_t(row)); }
    const std::vector<qint64> &keys() const { return keys_; }
    // The four fields of a list row (invalid QVariants for Null); empty when the row is gone from the table.
    QVariantList record(int row) const;
    // A list row's text read again (after a save), or every row's (after a bulk change).
    void refreshRow(int row);
    void refreshAll();
    // A new row of the table, listed at the end.
    void appendKey(qint64 key);
    void removeListRow(int row);

private:
    std::shared_ptr<db::Database> zip_;
    std::vector<qint64> keys_;
    mutable QHash<qint64, QString> texts_;   // rows read so far
};

// Saving the boxes: into the shown row (`shown`, browse mode) or as a new row (add mode, nullopt). Every box is
// checked against its field's declared size in code-page bytes (one message per box too long, nothing written);
// a new row whose zip code the table holds already is refused. Empty boxes are written as the empty text.
struct ZipSaveOutcome {
    enum class Kind { Saved, TooLong, Duplicate };
    Kind kind = Kind::Saved;
    QStringList messages;   // what the window shows, in order
    qint64 key = 0;         // the row saved
};
ZipSaveOutcome saveZipRow(db::Database &zip, const ZipBoxes &boxes, std::optional<qint64> shown);
inline const QString kZipDeleteQuestion = QStringLiteral("정말로 삭제 하시겠습니까?");
inline const QString kZipDeleteTitle = QStringLiteral("삭   제");
void deleteZipRow(db::Database &zip, qint64 key);

// The quick-find dialog's condition, from its mode text ("", " not ", "Same", "Position").
enum class FindMode { Contains, NotContains, Same, Position };
FindMode findModeOf(const QString &gsFindMode);
// The rowids of addr whose field (by position) contains, does not contain or equals the word, in zip order.
// "*" and "?" in the word stand for any text and any one character; every other character for itself.
std::vector<qint64> zipFieldSearch(db::Database &zip, int field, const QString &word, FindMode mode);
// For 위치: the list row after `from` (wrapping round to the first) whose field ends with the word; -1 when none.
int zipNextEndingWith(db::Database &zip, const std::vector<qint64> &keys, int from, int field, const QString &word);
inline const QString kZipNoMatchText = QStringLiteral("일치되는 데이타가 없습니다.");

// A row the address search offers: the values for the four boxes and the pick list's line.
struct ZipPick {
    ZipBoxes boxes;
    QString listText;
};
// Whether leaving box 1 looks its text up: two characters at least (trimmed); for addr also at most one blank.
bool zipSearchableInAddr(const QString &box1);
bool zipSearchableOnline(const QString &box1);
// The rows of addr whose Address contains the text as typed, in zip order; box 1 takes Address.
QList<ZipPick> zipAddrSearch(db::Database &zip, const QString &text);
// The rows the online search's reply offers ("zip TAB part 1 TAB part 2" lines): box 0 the five-digit zip, box 1
// the first part with its province shortened and without building or lot number, box 2 its area code, box 3 that
// address without the province. Lines without a zip are left out.
QList<ZipPick> zipOnlinePicks(const QString &reply);
// The address part of an online hit as addr keeps it ("서울특별시 강남구 테헤란로 152" gives "서울 강남구 테헤란로").
QString zipAreaOfHit(const QString &firstPart);
inline const QString kZipPickHeader = QStringLiteral("우편번호      주    소       -선택하세요-");
inline const QString kZipNotInFileText = QStringLiteral("우편번호 명부에 없는 주소입니다.");

} // namespace addresses
