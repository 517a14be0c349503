#pragma once
// What a recording target holds, picked out for renderer tests: the texts of one content, their places as (y, x)
// (the order the primitives take them), the calls of one kind, the first text of one content.
#include "platform/canvas.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

inline QList<canvas::RecordingTarget::Call> textsOf(const canvas::RecordingTarget &target, const QString &text)
{
    QList<canvas::RecordingTarget::Call> found;
    for (const auto &t : target.texts())
        if (t.text == text)
            found << t;
    return found;
}

inline QList<QPointF> placesOf(const canvas::RecordingTarget &target, const QString &text)
{
    QList<QPointF> out;
    for (const auto &t : textsOf(target, text))
        out << QPointF(t.pos.y(), t.pos.x());
    return out;
}

inline QList<canvas::RecordingTarget::Call> callsOf(const canvas::RecordingTarget &target,
                                                    canvas::RecordingTarget::Kind kind)
{
    QList<canvas::RecordingTarget::Call> found;
    for (const auto &c : target.calls())
        if (c.kind == kind)
            found << c;
    return found;
}

// The first of `texts` that reads `text`, if any.
inline std::optional<canvas::RecordingTarget::Call> firstText(const QList<canvas::RecordingTarget::Call> &texts,
                                                              const QString &text)
{
    for (const auto &t : texts)
        if (t.text == text)
            return t;
    return std::nullopt;
}
