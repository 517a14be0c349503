#pragma once
// The one way the program speaks HTTP to the online service. Every call is synchronous: it waits in a local event
// loop that lets no user input through, and returns when an answer has arrived or the attempt has failed.
// Replies are decoded as UTF-8 whatever character set they declare.
#include <QByteArray>
#include <QString>
#include <functional>

namespace web {

// The time-out of HttpGet and of most callers of HttpPost, in milliseconds.
inline constexpr int kDefaultTimeoutMs = 8000;

// The largest reply a call takes unless its caller allows more; a larger one fails the call.
inline constexpr qint64 kDefaultMaxReplyBytes = 4 * 1024 * 1024;

// The failures of a call, as its `failure` text gives them: a reply larger than `maxBytes`; a redirect to another
// site, refused (followed by ": " and that address); redirects within the site in a loop; a server that did not
// answer in time (no data moving for the time-out, or the attempt's bound reached); a compressed reply, which is
// never asked for; and the plain one, no answer at all (no connection, a connection refused or dropped, an answer
// broken off).
QString tooLargeMessage(qint64 maxBytes);
QString refusedRedirectMessage();
// Redirects within the site that go on and on (more than Qt follows): the call ends without an answer.
QString tooManyRedirectsMessage();
QString timedOutMessage();
QString encodedReplyMessage();
QString noAnswerMessage();
// An answer that says nothing sure, for callers that tell why: an error status, and text that is not the reply
// they read (not JSON, cut off, followed by other text).
QString errorStatusMessage(int status);
QString unreadableReplyMessage();
// The user gave up waiting (a watched call's watch said stop): what was sent may still have been acted on.
QString cancelledMessage();

// What the user is told of a call that failed: the caller's own text for a server that did not answer
// (`noAnswer`) as it is for the plain failure (or none given), and with any other failure the reason on a line of
// its own after the text's first line ("원인: " and the failure), in the text's own line breaks, so that a reply too
// large, a refused redirect or a time-out reads as what it was.
QString failureText(const QString &noAnswer, const QString &failure);

// The online service's address of a path: base (AppState::serviceBase) and path joined by exactly one "/".
QString serviceAddress(const QString &base, const QString &path);

// A GET of a file's bytes as they are (no decoding), asking every cache on the way for a fresh copy. True when an
// answer arrived (status and body then set), with the same attempts, time-out, size and redirect rules as HttpSend.
bool HttpGetBytes(const QString &address, int timeoutMs, int &status, QByteArray &body,
                  qint64 maxBytes = kDefaultMaxReplyBytes, QString *failure = nullptr);

// How a caller watches a long call. `going`, when set, is asked every moment while the call waits (a wait window
// keeps itself painted there and lets its 취소 through); once it answers false the call ends at once with
// cancelledMessage() as its failure, unless the answer has already come. No byte arriving for `silenceMs` ends
// the call as timed out.
struct Watch {
    std::function<bool()> going;
    int silenceMs = 60000;
};

// HttpSend for a call the user may watch and cancel: the watch's silence ends it, and the whole call, both
// attempts included, ends at `limitMs` (also the longest silence). Otherwise as HttpSend.
bool HttpSendWatched(const QString &method, const QString &address, const QString &body, const QString &headerName,
                     const QString &headerValue, int limitMs, const Watch &watch, int &status, QString &reply,
                     qint64 maxReplyBytes = kDefaultMaxReplyBytes, QString *failure = nullptr);

} // namespace web

// One request: method as given ("GET", "POST", any other word is sent without a body; "post" in lower case still
// carries the body), the full address, the body (sent only for POST), one extra header (none when headerName is
// empty) and the time-out of the attempt in milliseconds: no data moving for that long ends it, and no attempt
// lasts longer than 13 seconds (name resolution and connection) plus twice the time-out.
// A reply larger than maxReplyBytes (announced or arriving) ends the transfer at once and fails the call, and what
// Qt's HTTP layer takes in ahead of the caller stays within a small read buffer. Replies are asked for
// uncompressed; a compressed one fails the call. A
// redirect is followed only to the same scheme and host; one elsewhere fails the call (so a POST never goes, nor
// turns into a GET, to another host), and one that would send the POST body again (307, 308) is the answer.
// True when an answer arrived, whatever its status: status and reply then hold the HTTP status and the body.
// False when none did: status 0 and an empty reply, with one error-log line per failed attempt; `failure`, when
// given, then gets the reason in Korean. A request is tried a second time only when the first attempt could not
// reach the server (no connection); a request that may have reached it (a POST whose answer did not come in time,
// a dropped connection) is never sent again.
bool HttpSend(const QString &method, const QString &address, const QString &body, const QString &headerName,
              const QString &headerValue, int timeoutMs, int &status, QString &reply,
              qint64 maxReplyBytes = web::kDefaultMaxReplyBytes, QString *failure = nullptr);

// A GET with the default time-out; the body of a 200 answer, else an empty text (also for an empty 200 answer).
QString HttpGet(const QString &address);

// A POST of a JSON body ("Content-Type: application/json"); the body of a 200 answer, else an empty text.
// `failure`, when given, gets HttpSend's failure (empty when an answer came, whatever its status).
QString HttpPost(const QString &address, const QString &body, int timeoutMs = web::kDefaultTimeoutMs,
                 QString *failure = nullptr);
