#pragma once
// The batch record tools of the main screen's menus over the main list (its keys in list order): first address
// lines filled from the zip code, blanks trimmed from the first twenty fields, the print flag set or cleared.
// Each writes only the rows that change, in one transaction, and returns what the window shows.
#include "addresses/member_batch.h"

#include <QList>
#include <QString>

namespace addresses {

// The busy window's texts.
inline const QString kBusyNewJuso = QStringLiteral("주소자동입력중 제거중...");
inline const QString kBusySpace = QStringLiteral("전체 필드 스페이스 제거중...");
inline const QString kBusyPrintFlag = QStringLiteral("인쇄제외 체크자료 원상복구...");

// The addr key of a member's zip code: six digits, with or without the hyphen, give "nnn-nnn"; five digits are
// their own key; anything else gives "" (no look-up).
QString zipAddrKey(const QString &memberZip);

// 주소 자동입력: for each group whose line 1 is empty (Null counts as empty) and whose zip code is filled, line 1 gets
// the Address of the first addr row of that zip. Needs state.gdbZip; an empty addr is refused with a message and
// changes nothing. `changed` counts members written, `left` the groups whose zip the table lacks.
BatchOutcome mnuNewJuso(AppState &state, const QList<qint64> &listKeys);

// 모든 필드의 좌우스페이스 지우기: leading and trailing blanks (U+0020 only) off fields 0..19; Null stays Null.
BatchOutcome mnuSpace(AppState &state, const QList<qint64> &listKeys);

// 모두 인쇄안함으로 변경 (excluded) / 모두 인쇄함으로 변경: 입력일시 "1" / "0" for the listed members, one statement.
// Refused while a new member is being entered (entering: the add button is hidden).
BatchOutcome setPrintFlag(AppState &state, const QList<qint64> &listKeys, bool excluded, bool entering);

} // namespace addresses
