#include "print/envelope_layout.h"

#include "platform/app_error.h"
#include "platform/option_file.h"
#include "platform/paths.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <cmath>

namespace print {

namespace {

constexpr qint64 kLargestLayout = 64 * 1024;   // 30 short lines; anything larger is not a layout

struct LayoutScreen {
    EnvelopeScreen screen;
    const char16_t *folder;
    const char16_t *caption;
};

constexpr LayoutScreen kScreens[] = {
    {EnvelopeScreen::PutSend, u"소봉투", u"소봉투(연속용지)-"},
    {EnvelopeScreen::Jung, u"중봉투", u"중봉투(연속용지)-"},
    {EnvelopeScreen::Card, u"일반봉투", u"일반봉투,카드,엽서 인쇄-"},
    {EnvelopeScreen::Big, u"대봉투", u"대봉투(연속용지)-"},
};

const LayoutScreen *screenOf(int kind)
{
    const EnvelopeScreen screen = envelopeVariant(kind).screen;
    for (const LayoutScreen &s : kScreens)
        if (s.screen == screen)
            return &s;
    return nullptr;
}

// None for text that is not a number and for a number CInt cannot hold, so that the caller leaves
// the box alone.
std::optional<int> boxCoordinate(const QString &line)
{
    const QString v = OptionFile::wholeValue(line);
    if (!vb::IsNumeric(v))
        return std::nullopt;
    try {
        return vb::CInt(vb::Val(v));
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace

QString layoutFolder(const QString &programFolder, int kind)
{
    const LayoutScreen *s = screenOf(kind);
    if (!s)
        return {};
    return paths::withSlash(programFolder) + QStringLiteral("인쇄폼저장/") + QString::fromUtf16(s->folder) + u'/';
}

LayoutDialog layoutDialog(const QString &programFolder, int kind, bool save)
{
    LayoutDialog d{save ? QStringLiteral("새화일 만들기") : QStringLiteral("화일 열기"), layoutFolder(programFolder, kind),
                   save};
    if (!d.folder.isEmpty())
        QDir().mkpath(d.folder);
    return d;
}

QString layoutCaptionPrefix(int kind)
{
    const LayoutScreen *s = screenOf(kind);
    return s ? QString::fromUtf16(s->caption) : QString();
}

QString layoutPath(const QString &chosen)
{
    return chosen.right(4).compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0 ? chosen
                                                                                    : chosen + QStringLiteral(".txt");
}

QStringList layoutLines(const EnvelopeSettings &settings, int senderPosition)
{
    QStringList lines = settingsRecord(settings);
    // The record has to fill exactly 17 lines for box 0 to land on index 17, where applyLayout
    // looks for it: 17 + 12 + 1 makes the 30 of kLayoutLines.
    for (int i = 0; i < 6; ++i)
        lines << vb::PrintNumber(settings.PicJul[i].x()) << vb::PrintNumber(settings.PicJul[i].y());
    lines << vb::PrintNumber(senderPosition);
    return lines;
}

int applyLayout(EnvelopeSettings &settings, const QStringList &lines)
{
    // Kept aside because the record lines applied below may overwrite it.
    const QString honorific = settings.honorific;
    for (int i = 0; i < std::min<qsizetype>(lines.size(), 17); ++i) {
        if (i >= 1 && i <= 5)
            settings.*text1Entry(kFirstText1 + i) = lines[i];   // margins are whole lines here on every screen
        else
            applySettingsLine(settings, i, lines[i]);
    }
    settings.honorific = honorific;
    for (int box = 0; box < 6; ++box) {
        const int line = 17 + 2 * box;
        // A box needs both its lines: a file of 18 lines ends after box 0's x, and that half is
        // not applied.
        if (line + 1 >= lines.size())
            break;
        const auto left = boxCoordinate(lines[line]);
        const auto top = boxCoordinate(lines[line + 1]);
        if (left && top)
            settings.PicJul[box] = QPoint(*left, *top);
    }
    if (lines.size() < kLayoutLines)
        return 0;   // a line 30 that cannot be read counts as the first sender
    const QString place = OptionFile::wholeValue(lines[kLayoutLines - 1]);
    if (!vb::IsNumeric(place))
        return 0;
    // Halves go to the even number, 2.5 to 2. The range is tested before the cast, because casting
    // a double that int cannot hold is undefined; such a value gives -1, as for no sender.
    const double rounded = std::nearbyint(vb::Val(place));
    return rounded >= INT_MIN && rounded <= INT_MAX ? int(rounded) : -1;
}

QString writeLayout(const QString &path, const QStringList &lines)
{
    try {
        vb::writeLines(path, lines);
    } catch (const AppError &e) {
        // Both texts go into one arg call, so a "%2" within the path is not taken for the second
        // placeholder.
        return QStringLiteral("%1 화일을 저장하지 못했습니다: %2").arg(path, e.description);
    }
    return {};
}

std::optional<QStringList> readLayout(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kLargestLayout)
        return std::nullopt;
    return vb::readLines(f.read(kLargestLayout));
}

} // namespace print
