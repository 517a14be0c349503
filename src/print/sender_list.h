#pragma once
// The sender list of the envelope, card and wrapper screens over 보내는사람/Send.mdb: the senders in the order of
// their first line, the one shown, stepping, storing, removing, and what a screen's close writes back. A sender is
// known by its row key while the list is open, so that it keeps its place in the sorted list; the file keeps
// the place of the sender current at the last close (table Pos).
#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace db { class Database; }

namespace print {

// txtSend(0..13): seven lines, then their seven font sizes.
using SenderBoxes = std::array<QString, 14>;

// Seven empty lines and the sizes "10": the boxes of a screen just opened, or with "보내는 사람" cleared.
SenderBoxes emptySender();

inline const QString kLastSenderMessage = QStringLiteral("보내는 사람이 1명밖에 안남았으므로 삭제할 수 없습니다");

class SenderList {
public:
    // SendData: opens the file (made from its schema when missing) and reads the list; an empty list first gets
    // one sender from `boxes` and the position 0. The saved position is restored; one that names no sender is
    // logged under `source` and the first sender is current. Throws AppError: a file that is not ours (an Access
    // file) is refused with a message naming it and is left untouched.
    static SenderList open(const QString &programFolder, const SenderBoxes &boxes, const QString &source);

    int count() const { return int(rows_.size()); }
    int position() const { return pos_; }                   // 0-based, in the sorted list
    QString positionLabel() const { return QString::number(pos_ + 1); }   // lblPos
    qint64 currentKey() const { return rows_[pos_].first; }
    const SenderBoxes &current() const { return rows_[pos_].second; }
    const SenderBoxes &at(int position) const { return rows_.at(position).second; }

    // "▶" and "◀": no wrap-around.
    void moveNext();
    void movePrevious();
    // A place given by a saved layout; one outside the list changes nothing and returns false.
    bool setPosition(int position);

    // "기억": the boxes as a new sender, current at its sorted place. Throws AppError when it cannot be added
    // (the list is unchanged).
    void store(const SenderBoxes &boxes);
    // "제거": the current sender deleted and its neighbour current; with one sender left, nothing is deleted and
    // the message to show is returned (empty when removed). Throws AppError.
    QString remove();
    // The screen's close: Pos becomes the current place and, when the boxes show the current sender
    // (showsCurrent: not cleared by "보내는 사람") and differ from it, they are written into it; one transaction.
    // Throws AppError.
    void close(const SenderBoxes &boxes, bool showsCurrent);

private:
    explicit SenderList(std::shared_ptr<db::Database> file) : db_(std::move(file)) {}
    void read();
    void moveToKey(qint64 key);

    std::shared_ptr<db::Database> db_;
    std::vector<std::pair<qint64, SenderBoxes>> rows_;
    int pos_ = 0;
};

} // namespace print
