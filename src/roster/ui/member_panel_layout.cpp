/*
 * Turns field positions and the panel's size into pixel rectangles, counted in twips from fixed
 * design coordinates. Boxes and captions use the same row grid, so each caption stays beside its
 * box. Room beyond the design size comes from panelRoom and enlarges the record area and the
 * normal list.
 */
#include "roster/ui/member_panel_layout.h"

#include "common/ui/window_helpers.h"
#include "common/ui/twips.h"

#include <QLabel>

#include <algorithm>

namespace roster::ui {

void setFieldCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    // The fit starts from the parent's font, so a smaller face set for an earlier caption does not
    // carry over. The label needs its parent and its width before this call.
    label->setFont(fontFittingWidth(label->parentWidget()->font(), caption, label->contentsRect().width(), 7));
}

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

QSize designSize() { return {twips::px(kPanelWidth), twips::px(kPanelHeight)}; }
} // namespace

QRect fieldBoxRect(int position)
{
    if (position < 20) {
        // Boxes 5 and 8 end at 2400, clear of the zip buttons at 2460.
        const int width = wideBox(position) ? 4635 : position == 5 || position == 8 ? 1200 : 2700;
        return twips::rect(1200, kTop + position * kRowHeight, width, 285);
    }
    // Positions 20..33 fill two columns of seven: position 29 gives k = 9, so left 10020 and top
    // 120 + 2 * 300 = 720.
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

QSize panelSize(QSize screen) { return screen.expandedTo(designSize()); }

QSize panelRoom(QSize panel)
{
    const QSize room = panel - designSize();
    // A panel smaller than the design has no room, never a negative one that would shrink the
    // areas.
    return {std::max(0, room.width()), std::max(0, room.height())};
}

QRect recordAreaRect(QSize panel)
{
    const QSize room = panelRoom(panel);
    return twips::rect(6030, 3300, 5800, 2990).adjusted(0, 0, room.width(), room.height());
}

ListGeometry listGeometry(bool enlarged, QSize panel, int cmdFirstTop)
{
    ListGeometry g;
    if (!enlarged) {
        g.sortFrame = twips::rect(90, kCommandRowTop, 5835, 405);
        g.listFrame = twips::rect(90, 6840, 4575, 2235).adjusted(0, 0, 0, panelRoom(panel).height());
        g.grid = g.listFrame.size() - QSize(twips::px(50), twips::px(20));
        return g;
    }
    const double width = twips::of(panel.width());
    g.sortFrame = twips::rect(90, 210, 5835, 405);
    // QRect::bottom() is top + height - 1, hence the + 1.
    const double top = twips::of(g.sortFrame.bottom() + 1) + 60;
    g.listFrame = QRect(twips::px(90), twips::px(top), twips::px(width - 180),
                        twips::px(twips::of(cmdFirstTop) - top - 105));
    g.grid = QSize(twips::px(width - 230), g.listFrame.height() - twips::px(20));
    g.cover = QRect(0, 0, panel.width(), cmdFirstTop);
    return g;
}

} // namespace roster::ui
