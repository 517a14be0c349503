#pragma once
// This year's birthday of each member of the main list: a solar birthday keeps its month and day in the given
// year; a lunar one ("1" in 분기구분) is that lunar month and day of the year, turned into the solar date.
#include "addresses/member_batch.h"

#include <QList>
#include <QString>
#include <optional>

namespace addresses {

// birthday: "yyyy-mm-dd" (eight digits; month and day read at characters 6-7 and 9-10). Nothing when it is no
// date, when a lunar month is 00 or beyond 12, or when the year is outside the lunar table (1881..2050) for a lunar
// birthday. 29 February gives 28 February in a common year.
std::optional<QString> thisYearBirthday(const QString &birthday, const QString &calendarFlag, int year);

// 금년생일 자동등록 over listKeys for the working date's year: writes 금년생일 where it changes, in one transaction;
// a member without a usable birthday is skipped and counted (`left`).
BatchOutcome mnuSang(AppState &state, const QList<qint64> &listKeys, int year);

} // namespace addresses
