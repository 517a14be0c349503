#pragma once
// The program's rule for a procedure that logs: an error leaving its body is written to the error log under the
// procedure's source file and name, then passed on to the caller unchanged (a foreign exception as AppError).
#include "platform/app_error.h"
#include "platform/error_log.h"

#include <utility>

template <typename F> auto LoggedCall(const QString &source, const QString &procedure, F &&body)
{
    try {
        return std::forward<F>(body)();
    } catch (const AppError &e) {
        LogError(source, procedure, e);
        throw;
    } catch (const std::exception &e) {
        const AppError err = toAppError(e);
        LogError(source, procedure, err);
        throw err;
    }
}
