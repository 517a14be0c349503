/*
 * Turns the font names that layouts carry into families present here. One table serves two routes:
 * family() and isInstalled() look names up directly, while installSubstitutions() hands the same
 * pairs to Qt for windows that name a font themselves.
 */
#include "platform/fonts.h"

#include "platform/error_log.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace fonts {
namespace {

const QString kFallback = QStringLiteral("NanumMyeongjo");

const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("굴림"), QStringLiteral("NanumGothic")},
        {QStringLiteral("돋움"), QStringLiteral("NanumGothic")},
        {QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")},
        {QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding")},
        {QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("바탕체"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("궁서"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("궁서체"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("OCR-B-1"), QStringLiteral("OCR B")},
    };
    return t;
}

bool installed(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QString family(const QString &name)
{
    const QString key = name.trimmed();
    // A name outside the table maps to itself: " 굴림 " gives NanumGothic, "Arial" stays "Arial".
    const QString mapped = table().value(key, key);
    if (installed(mapped))
        return mapped;
    // Keyed by the requested name, so 굴림 and 돋움 are each logged though both lack NanumGothic.
    static QSet<QString> told;
    if (!told.contains(key)) {
        told.insert(key);
        LogError(QStringLiteral("fonts.cpp"), QStringLiteral("family"),
                 AppError(AppError::FileNotFound, QStringLiteral("글꼴 '%1'이(가) 없어 '%2'(으)로 대신합니다").arg(key, kFallback)));
    }
    // Returned without checking that it is installed.
    return kFallback;
}

bool isInstalled(const QString &name)
{
    const QString key = name.trimmed();
    return installed(table().value(key, key));
}

QFont font(const QString &name, double pointSize, bool bold)
{
    QFont f(family(name));
    // Qt rejects sizes of zero or less, so these keep the default size.
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void choosePlainFace(QFont &font)
{
    static const QString regular = QStringLiteral("Regular");
    // Bold text is skipped because a style name can override the weight in font matching.
    if (!font.bold() && QFontDatabase::styles(font.family()).contains(regular))
        font.setStyleName(regular);
}

void installSubstitutions()
{
    // Qt tries a substitute only when the named family is missing, whereas family() maps table
    // names regardless.
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        QFont::insertSubstitution(it.key(), it.value());
}

} // namespace fonts
