#pragma once
// The main screen's events run under its form's name, so that a failure is logged and shown as the screen's.
#include "common/app_state.h"
#include "common/ui/window_helpers.h"

#include <QString>
#include <functional>

inline void runTopEvent(const AppState &state, const QString &procedure, const std::function<void()> &action)
{
    RunEvent(QStringLiteral("Top.frm"), procedure, state.gsTitle, action);
}
