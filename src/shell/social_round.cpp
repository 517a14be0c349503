/*
 * Runs one browser sign-in from start to finish on the caller's thread and reports how far it came
 * through the round's status. The state value made at the start goes into the start address and is
 * handed to the listener again for the wait.
 */
#include "shell/social_round.h"

#include "common/web_client.h"
#include "shell/account_login.h"

#include <QUrl>

namespace oauth {

SocialRound socialRound(OAuthListener &listener, const QString &serviceBase, const QString &provider,
                        const desktop::UrlOpener &openUrl, std::chrono::milliseconds timeout,
                        const std::function<bool()> &superseded, const WaitShown &waiting,
                        const Exchanging &exchanging)
{
    SocialRound round;
    if (!login::mayCarryPassword(serviceBase))
        return round;
    const QString st = OAuthNewState();
    const int port = listener.start();
    if (port == 0) {
        round.status = SocialRound::NoPort;
        return round;
    }
    const QUrl start(login::desktopStartAddress(serviceBase, provider, port, st));
    const bool started = openUrl(start);
    if (waiting)
        waiting(start, started);
    const QString code = listener.waitForCode(st, timeout);
    // Asked before the listener is stopped: a newer round may already be using the same listener,
    // and stopping it here would end that round's wait.
    if (superseded && superseded()) {
        round.status = SocialRound::Superseded;
        return round;
    }
    listener.stop();
    if (code.isEmpty()) {
        round.status = SocialRound::Cancelled;
        return round;
    }
    const auto exchange = [&] {
        round.reply = HttpPost(login::exchangeAddress(serviceBase, code), QString(), web::kDefaultTimeoutMs,
                               &round.failure);
    };
    if (exchanging)
        exchanging(exchange);
    else
        exchange();
    // An empty reply counts as no answer; round.failure then carries what HttpPost reported.
    round.status = round.reply.isEmpty() ? SocialRound::NoAnswer : SocialRound::Answered;
    return round;
}

} // namespace oauth
