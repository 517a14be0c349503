#pragma once
// The browser round of a social sign-in, shared by the program's sign-in window and the message window: the
// loopback receiver opened, the provider's start page opened in the browser, the code awaited, and the code
// exchanged with the online service. What the answer means is each window's own.
#include "platform/desktop.h"
#include "shell/loopback_receiver.h"

#include <QString>
#include <chrono>
#include <functional>

namespace oauth {

// The providers of the three social sign-in buttons, in their order.
inline constexpr const char *kSocialProviders[] = {"google", "kakao", "naver"};

struct SocialRound {
    enum Status {
        Insecure,     // the service's address may not carry a sign-in secret (login::mayCarryPassword): nothing done
        NoPort,       // no loopback port could be opened
        Superseded,   // another round began, or the window is closing, while this one waited: it has the last word
        Cancelled,    // no code came before the time-out (the user left the browser)
        NoAnswer,     // the exchange of the code got no answer
        Answered,     // `reply` holds the exchange's answer
    };
    Status status = Insecure;
    QString reply;
    QString failure;   // NoAnswer: the web client's failure (empty when the service answered with another status)
};

// Told, just before the wait, which address went to the browser and whether a browser took it: the window shows
// it (a user without a browser opens it by hand) and may stop the listener to give the wait up.
using WaitShown = std::function<void(const QUrl &address, bool browserStarted)>;

// Runs the code's exchange with the online service: the window shows its wait pointer around it
// (withWaitPointer); without one the exchange runs bare.
using Exchanging = std::function<void(const std::function<void()> &exchange)>;

// `superseded` is asked once the wait is over. `exchanging` runs the code's exchange. The code buys
// a sign-in token: where the service's address may not carry the password, no port is opened, no browser shown
// and nothing sent (Insecure).
SocialRound socialRound(OAuthListener &listener, const QString &serviceBase, const QString &provider,
                        const desktop::UrlOpener &openUrl, std::chrono::milliseconds timeout,
                        const std::function<bool()> &superseded, const WaitShown &waiting = {},
                        const Exchanging &exchanging = {});

} // namespace oauth
