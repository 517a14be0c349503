/*
 * Writes the wanted screens as JSON into the caller's temporary directory and names that file in
 * QT_QPA_PLATFORM. Qt reads the variable when the application object is constructed, so the
 * directory has to last at least until then.
 */
#include "support/offscreen_screens.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool useOffscreenScreens(const QTemporaryDir &dir, const QList<OffscreenScreen> &screens)
{
    QJsonArray list;
    for (const OffscreenScreen &s : screens)
        list.append(QJsonObject{{QStringLiteral("name"), s.name},
                                {QStringLiteral("x"), s.geometry.x()},
                                {QStringLiteral("y"), s.geometry.y()},
                                {QStringLiteral("width"), s.geometry.width()},
                                {QStringLiteral("height"), s.geometry.height()},
                                {QStringLiteral("logicalDpi"), 96},
                                {QStringLiteral("dpr"), 1}});
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), list}}).toJson(QJsonDocument::Compact));
    f.close();
    // Set only after the file is written and closed; when it can't be opened, the function has
    // already returned and the variable keeps its old value.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    return true;
}
