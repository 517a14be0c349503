#pragma once
// Addresses the zip-code tests add to the stand-in's address book, so they know every hit a search gives.
#include "support/standin_service.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zipfixture {

inline standin::Address address(const QString &zip, const QString &sido, const QString &sigungu, const QString &road,
                                int number, const QString &dong = QStringLiteral("시험동"))
{
    standin::Address a;
    a.zip = zip;
    a.sido = sido;
    a.sigungu = sigungu;
    a.road = road;
    a.number = number;
    a.dong = dong;
    a.lot = QStringLiteral("1");
    return a;
}

inline const QString kSearchPath = QStringLiteral("/api/admin/address/search");

// The texts the address search was asked for, in order.
inline QStringList searchQueries(const standin::Service &service)
{
    QStringList q;
    for (const standin::Request &r : service.requests())
        if (r.path == kSearchPath)
            q << QJsonDocument::fromJson(r.body).object().value(QStringLiteral("query")).toString();
    return q;
}

} // namespace zipfixture
