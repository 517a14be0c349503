#pragma once
// Where the 34 field boxes and their captions sit on the member panel, in twips (the caption window places its
// boxes at the same spots).
#include <QRect>

namespace roster::ui {

// The box of field position i (0..33) and its caption label.
QRect fieldBoxRect(int position);
QRect fieldLabelRect(int position);

// The size of the content panel xFrame.
constexpr int kPanelWidth = 11900;
constexpr int kPanelHeight = 9300;

} // namespace roster::ui
