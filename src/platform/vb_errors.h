#pragma once
// The run-time errors that the files of vb.h raise, under the one source name they have always carried.
#include "platform/app_error.h"

#include <QString>

namespace vb::detail {

inline const QString kSource = QStringLiteral("vb.cpp");

inline AppError overflow() { return AppError(AppError::Overflow, QStringLiteral("오버플로"), kSource); }

} // namespace vb::detail
