#pragma once
// How the main screen addresses member fields: by position in the member table (data::member::Position).
// Positions 0..33 are the screen fields (boxes and captions); the member key codeman sits at 52. The sort boxes and
// the column-order file name an item: item k is position k for k = 0..33, item 34 ("일련번호순") is codeman, -1
// (nothing chosen) is the name.
#include "data/member_positions.h"

#include <array>

namespace members {

constexpr int kScreenFields = data::member::ScreenFieldCount;   // positions 0..33
constexpr int kSerialItem = 34;      // the "일련번호순" item of the sort and column lists

// One flag per screen field (a per-field option: numeric sort, date, phone ...).
using FieldFlags = std::array<bool, kScreenFields>;

// The field position an item of the sort or column lists stands for: 34 gives codeman, -1 the name field.
constexpr int itemPosition(int item)
{
    return item == kSerialItem ? data::member::Codeman : item == -1 ? data::member::Name : item;
}

} // namespace members
