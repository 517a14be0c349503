#include "roster/ui/member_panel_layout.h"

#include "shell/ui/twips.h"

namespace roster::ui {

namespace {
constexpr int kRowHeight = 300;
constexpr int kTop = 120;

bool wideBox(int position)
{
    switch (position) {
    case 3: case 4: case 6: case 7: case 9: case 15: case 16:
        return true;
    default:
        return false;
    }
}
} // namespace

QRect fieldBoxRect(int position)
{
    if (position < 20) {
        const int width = wideBox(position) ? 4635 : position == 5 || position == 8 ? 1200 : 2700;
        return twips::rect(1200, kTop + position * kRowHeight, width, 285);
    }
    const int k = position - 20;
    const int left = k < 7 ? 7110 : 10020;
    return twips::rect(left, kTop + (k % 7) * kRowHeight, 1750, 285);
}

QRect fieldLabelRect(int position)
{
    if (position < 20)
        return twips::rect(90, kTop + position * kRowHeight + 30, 1080, 255);
    const int k = position - 20;
    const int left = k < 7 ? 6030 : 8940;
    return twips::rect(left, kTop + (k % 7) * kRowHeight + 30, 1050, 255);
}

} // namespace roster::ui
