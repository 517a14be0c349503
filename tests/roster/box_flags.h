#pragma once
// Field-box marks written as letters in test tables: P phone, D date, R resident number, S skip, C same-value check.
#include "roster/field_typing.h"

#include <QString>

inline roster::BoxFlags flagsOf(const QString &marks)
{
    roster::BoxFlags f;
    f.phone = marks.contains(QLatin1Char('P'));
    f.date = marks.contains(QLatin1Char('D'));
    f.resident = marks.contains(QLatin1Char('R'));
    f.skip = marks.contains(QLatin1Char('S'));
    f.sameCheck = marks.contains(QLatin1Char('C'));
    return f;
}
