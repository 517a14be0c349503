/*
 * Looks a font up by exact size, weight and family, and makes it on a miss. Entries are separate
 * heap objects, so returned references survive the vector's growth; the device must outlive them.
 */
#include "support/kept_fonts.h"

#include <algorithm>

namespace bench {

const KeptFonts::Font &KeptFonts::get(const QString &family, double points, bool bold)
{
    const auto kept = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto &f) {
        return f->points == points && f->bold == bold && f->family == family;
    });
    if (kept != m_fonts.end())
        return **kept;
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return *m_fonts.emplace_back(std::make_unique<Font>(Font{family, points, bold, f, QFontMetricsF(f, &m_device)}));
}

} // namespace bench
