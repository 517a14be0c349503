#pragma once
// The small JSON pieces every area of the stand-in answers with.
#include "standin_service.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

inline QByteArray jsonOf(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// {"message": text} with the status.
inline Response message(int status, const QString &text)
{
    return Response::json(status, jsonOf(QJsonObject{{QStringLiteral("message"), text}}));
}

// The request body as a JSON object; false when it is not one.
inline bool bodyObject(const Request &r, QJsonObject &out)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    out = doc.object();
    return true;
}

} // namespace standin
