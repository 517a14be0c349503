#pragma once
// The wait window over a call of the online service that the user may give up on, and the watch that hands the
// window to the call. The window goes when this ends.
#include "common/web_client.h"
#include "platform/ui/wait_window.h"

class ServiceWait {
public:
    ServiceWait(QWidget *parent, const QString &title, const QString &text) : window_(parent, title)
    {
        window_.start(text);
    }
    ~ServiceWait() { window_.finish(); }
    ServiceWait(const ServiceWait &) = delete;
    ServiceWait &operator=(const ServiceWait &) = delete;

    web::Watch watch()
    {
        web::Watch w;
        w.going = [this] { return window_.going(); };
        return w;
    }
    WaitWindow &window() { return window_; }

private:
    WaitWindow window_;
};
