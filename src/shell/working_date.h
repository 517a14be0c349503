#pragma once
// The working date: the day the user set in the main frame's date box, which the screens take as "today" for
// payment and entry dates, birthdays of the year, cash-book dates, certificates and giro slips.
#include "common/app_state.h"

#include <QDate>

// The frame's date while the frame exists; the computer's date before that (and in tests without a frame).
inline QDate WorkingDate(const AppState &state)
{
    return state.workingDateSource ? state.workingDateSource() : QDate::currentDate();
}
