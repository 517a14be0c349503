#pragma once
// Raises gbBusy (a command moves through the member list; the record display stays still) for the guard's life and
// lowers it on every way out, a thrown error included.
#include "common/app_state.h"

class BusyGuard {
public:
    explicit BusyGuard(AppState &state) : state_(state) { state_.gbBusy = true; }
    ~BusyGuard() { state_.gbBusy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    AppState &state_;
};
