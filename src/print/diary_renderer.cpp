#include "print/diary_renderer.h"
#include "print/print_kind.h"

#include "common/byte_text.h"
#include "platform/vb.h"
#include "print/diary_options.h"

#include <algorithm>

namespace print {
namespace {

const QString kRule(47, QLatin1Char('-'));
constexpr int kSheetBoxes = 36;   // boxes of both sides of a sheet: the empty boxes fill up to a multiple of it
constexpr int kGroupBytes = 20;

struct Fields {
    QString zip, line1, line2;
};

Fields addressFields(AddressChoice choice)
{
    if (choice == AddressChoice::Home)
        return {QStringLiteral("우편번호2"), QStringLiteral("주소21"), QStringLiteral("주소22")};
    return {QStringLiteral("우편번호1"), QStringLiteral("주소11"), QStringLiteral("주소12")};
}

// The group right-aligned in 20 bytes; one of 20 bytes or more as it is.
QString alignedGroup(const QString &group)
{
    const int pad = kGroupBytes - LenH(group);
    return pad > 0 ? QString(pad, QLatin1Char(' ')) + group : group;
}

} // namespace

std::array<DiaryStrip, 3> diaryStrips(int page, int perPage, bool twoSided, bool evenSides, double left,
                                      double step)
{
    const int r = perPage / 3;
    // The first box of each strip, before the page's offset, in strip units of r.
    std::array<int, 3> starts{0, 1, 2};
    if (twoSided)
        starts = evenSides ? std::array<int, 3>{5, 3, 1} : std::array<int, 3>{0, 2, 4};
    const int offset = (twoSided ? 2 * perPage : perPage) * (page - 1);
    std::array<DiaryStrip, 3> strips;
    for (int s = 0; s < 3; ++s)
        strips[s] = {offset + starts[s] * r + 1, offset + (starts[s] + 1) * r, left + s * step};
    return strips;
}

void drawDiaryPage(PageContext &page)
{
    Primitives &p = *page.draw;
    if (page.preview)
        p.canvas().clear();
    if (!page.fontName.isEmpty())
        p.canvas().setFontName(page.fontName);
    int size = vb::CInt(page.sizes[0]);
    p.psPrnFontSize(size);

    const DiarySettings defaults;
    const DiarySettings &set = (page.run && page.run->settingsAs<DiarySettings>())
                                   ? *page.run->settingsAs<DiarySettings>() : defaults;
    const double top = vb::Val(set.txtPos[0]), pitch = vb::Val(set.txtPos[1]);
    const double left = vb::Val(set.txtPos[2]), step = vb::Val(set.txtPos[3]);
    const int perPage = std::max(3, page.recordsPerPage);
    const int rowsPerStrip = perPage / 3;

    const int members = page.rows ? page.rows->count() : 0;
    // Empty boxes frame the rest of the last sheet: up to the next multiple of 36 above the member count.
    const int lastBox = (members / kSheetBoxes + 1) * kSheetBoxes;
    const Fields addr = addressFields(page.run ? page.run->address : AddressChoice::Company);
    const QString group = members > 0 ? page.rows->sharedText(QStringLiteral("그룹")) : QString();

    // Boxes are drawn in number order; each strip's numbers are one run, so taking the strips by their first
    // number visits every box of the page in that order.
    auto strips = diaryStrips(page.page, perPage, set.twoSided, set.evenSides, left, step);
    std::sort(strips.begin(), strips.end(), [](const DiaryStrip &a, const DiaryStrip &b) { return a.first < b.first; });

    for (const DiaryStrip &strip : strips) {
        double y = top;
        int row = 0;
        for (int k = strip.first; k <= strip.last && k <= lastBox; ++k) {
            y = row == 0 ? top : y + pitch;
            ++row;
            const double x = strip.x;
            const bool member = k <= members;
            const int at = k - 1;
            auto field = [&](const QString &name) { return member ? page.rows->text(at, name) : QString(); };
            if (y == top)
                p.psPrnText(y - 4, x, kRule);
            p.psPrnText(y, x, QStringLiteral("Name ") + field(QStringLiteral("성명")));
            p.psPrnText(y, x + 36, QStringLiteral("Tel1.") + field(QStringLiteral("전화1")));
            p.psPrnText(y + 4, x, QStringLiteral("Tel2.") + field(QStringLiteral("전화2")));
            p.psPrnText(y + 4, x + 36, QStringLiteral("Tel3.") + field(QStringLiteral("전화3")));
            p.psPrnText(y + 8, x, QStringLiteral("Tel4.") + field(QStringLiteral("전화4")));
            p.psPrnText(y + 8, x + 36, QStringLiteral("Tel5.") + field(QStringLiteral("전화5")));
            if (member) {
                p.psPrnText(y + 12, x, field(addr.zip));
                p.psPrnText(y + 12, x + 16, field(addr.line1));
                p.psPrnText(y + 16, x + 16, field(addr.line2));
            }
            p.psPrnText(y + 20, x, kRule);
            if (row == rowsPerStrip) {
                p.psPrnText(y + 24, x, QStringLiteral("PAGE ") + QString::number(k / rowsPerStrip));
                if (member)
                    p.psPrnText(y + 24, x + 40, alignedGroup(group));
            }
        }
    }
}

void registerDiaryRenderer() { registerRenderer(kDiary, drawDiaryPage); }

} // namespace print
