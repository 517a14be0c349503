#pragma once
// What the user chose on an import's mapping screen: for each source column the member field it fills, and for a
// sheet import the group and the delivery place of every imported member. The mapping screens fill it; the import
// runs read it.
#include <QList>
#include <QString>

namespace transfer {

// The entries of a column's field box: 0 "선택 안함", 1..34 the member field of position entry - 1, then the two
// memos and the delivery place.
inline constexpr int kChoiceCount = 38;
inline constexpr int kNotChosen = 0;
inline constexpr int kMemo1Choice = 35;        // 인물메모 -> 메모1
inline constexpr int kMemo2Choice = 36;        // 기타메모 -> 메모2
inline constexpr int kDeliveryChoice = 37;     // 인쇄위치 -> 배달장소
inline constexpr int kMaxSourceColumns = 72;   // columns past this take no part

// The member field position of a choice 1..34, -1 for the others.
constexpr int fieldPositionOf(int choice) { return choice >= 1 && choice <= 34 ? choice - 1 : -1; }

struct FieldMapping {
    QList<int> choices;           // choices[i]: the entry chosen for source column i (kNotChosen when none)
    QString group;                // sheet import: the group name; empty when none was given
    bool homeDelivery = false;    // sheet import: 배달장소 "1" (집) when true, "0" (회사) otherwise

    int choice(int column) const { return column >= 0 && column < choices.size() ? choices.at(column) : kNotChosen; }
};

} // namespace transfer
