#pragma once
// Window tests on screens of a given size: the offscreen platform reads its screens from a file. Call before the
// application object is made.
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

struct OffscreenScreen {
    QString name;   // the platform lists its screens by name; the first is the primary one
    QRect geometry;
};

// Writes the screens into `dir` and points QT_QPA_PLATFORM at them; false when the file cannot be written.
bool useOffscreenScreens(const QTemporaryDir &dir, const QList<OffscreenScreen> &screens);
