#pragma once
// The shell's menu commands that the main member screen offers (help menu, user settings, map).
#include "platform/desktop.h"

class QWidget;
struct AppState;

namespace shellcmd {

void mnuUser_Click(AppState &state, QWidget *parent);    // 사용자 설정 (modal)
void mnuHelp4_Click(const AppState &state, QWidget *parent);   // About (modal)
void mnuJiDo_Click(const AppState &state, QWidget *parent);    // 본사 약도 (modal)
void mnuRemote_Click(const AppState &state, QWidget *parent,
                     desktop::UrlOpener openUrl = desktop::openUrl);   // 원격지원요청 (modal)
// 자동 업데이트: asks, then starts the updater. True when it was started: the caller then closes its screen
// through its normal unload, which ends the program. A missing updater is told and nothing else happens.
bool mnuAutoUpdate_Click(const AppState &state);

} // namespace shellcmd
