#pragma once
// Fonts as a plain QPainter program keeps them: each made once at its point size and kept by family, size and
// weight, with its metrics at one device's resolution.
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>
#include <memory>
#include <vector>

namespace bench {

class KeptFonts {
public:
    struct Font {
        QString family;
        double points;
        bool bold;
        QFont font;
        QFontMetricsF metrics;
    };
    explicit KeptFonts(const QPaintDevice &device) : m_device(device) {}
    // The font, made the first time it is asked for; it stays where it is while the shelf lives.
    const Font &get(const QString &family, double points, bool bold);

private:
    const QPaintDevice &m_device;
    std::vector<std::unique_ptr<Font>> m_fonts;
};

} // namespace bench
