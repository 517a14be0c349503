#pragma once
// How the print windows' renderers read a number typed in an option box: the leading number of the text, 0 when
// there is none (also for a number too large to read).
#include "platform/app_error.h"
#include "platform/vb.h"

namespace print {

inline double optionNumber(const QString &text)
{
    try {
        return vb::Val(text);
    } catch (const AppError &) {
        return 0;
    }
}

} // namespace print
