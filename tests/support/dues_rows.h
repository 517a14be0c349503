#pragma once
// Dues rows built in code, for the tests that sum what a member owes.
#include "members/record_display.h"

#include <optional>

namespace fixture {

// A row of the dues table: year, month index (0 January), amount (nullopt: Null), 납입여부 (0 unpaid, 1 paid).
inline members::DuesRow duesRow(int year, int month, std::optional<qint64> amount, int paid = 0, qint64 member = 1)
{
    members::DuesRow r;
    r.member = member;
    r.year = year;
    r.month = month;
    r.amount = amount;
    r.paid = paid;
    return r;
}

} // namespace fixture
