#pragma once
// The send results of the messaging account: the results request and its plain-text reply, the rows the results
// window lists, the cancel or delete of ticked messages and the export workbook. Outcomes come back as values;
// the window shows them.
//
// The reply is UTF-8 text, one message a line (LF; a CR anywhere is ignored), fields split by TAB:
//   0 message key, 1 send time, 2 request time (later than now: a reservation), 3 recipient label,
//   4 message type ("0" short, "5" long or picture), 5 the picture's server-side name (empty without one),
//   6 recipient number, 7 carrier result code (empty while not finished; 4100 and 6600 delivered),
//   8 message text, 9 the provider that sent it ("aligo"; empty or missing for the service's own sending).
// A line with fewer fields reads the missing ones as empty.
#include "common/web_client.h"
#include "platform/desktop.h"
#include "platform/workbook.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

struct AppState;

namespace sms {

struct SmsSession;

// The four kinds of the list (the request's kubun).
enum ResultKind : int { ShortDone = 0, ShortPending = 1, LongDone = 2, LongPending = 3 };
// Kinds still being sent or waiting for their reserved time: their action is a cancel with refund.
inline bool pendingKind(int kubun) { return kubun == ShortPending || kubun == LongPending; }

// The row-limit choices, the first selected at start; "전체" asks for every row (top=0).
QStringList rowLimitChoices();
int rowLimitTop(const QString &choice);

// The largest reply the list takes: a "전체" list of a busy month stays well below it.
inline constexpr qint64 kMaxResultsReplyBytes = 64 * 1024 * 1024;

// The columns of the list.
enum ResultColumn : int {
    ColTick = 0, ColNumber, ColReserved, ColRequestTime, ColLabel, ColPhone, ColSendTime, ColResult, ColReason,
    ColBody, ColKey, ResultColumnCount
};
// The header texts of columns 1 to 10 (column 0 is the tick-all box).
QStringList resultHeaders();

// Whether a load of `rows` rows met the row limit `top` (0: none): the list may hold only part of the results.
bool rowLimitReached(int rows, int top);
// "표시 한도 100건에 닿았습니다"
QString rowLimitNotice(int top);
// The choices after `current` (larger limits and "전체"); none after "전체".
QStringList largerRowLimits(const QString &current);
// The question offering the next larger choice, naming the others.
QString largerLimitQuestion(int top, const QStringList &larger);

struct ResultsQuery {
    QString id;          // the messaging account
    QDate firstDay;      // sent as given: within one month the first may lie after the last
    QDate lastDay;
    int kubun = ShortDone;
    int fail = -1;       // the hidden result filter: -1 before it is filled, then 0 (all)
    int top = 100;       // 0: no limit
};
// "/api/admin/sms/results?id=..&startDate=..&endDate=..&kubun=..&fail=..&top=..", every value percent-encoded.
QString resultsPath(const ResultsQuery &query);

// The present local time as the reply writes times ("yyyy-MM-dd HH:mm:ss"), which request times are compared with.
QString resultsNow(const QDateTime &now);

// "성공" for 4100 and 6600, "실패(<code>)" for another code; without a code "예약" when the request time, compared
// as text, is later than now, else "전송중".
QString resultText(const QString &code, const QString &requestTime, const QString &now);

// One message of the list.
struct ResultRow {
    QStringList fields;   // the reply line's fields
    int number = 0;       // its place in the reply, from 1
    QString result;       // the result text
    bool reserved = false;   // no result yet and a request time later than now

    QString field(int i) const { return i >= 0 && i < fields.size() ? fields.at(i) : QString(); }
    QString key() const { return field(0); }
    bool picture() const { return !field(5).isEmpty(); }
    // The provider the message went through, as a send names it: "aligo", or "" for the service's own.
    QString provider() const;
    // The text of a column 1 to 10 as the list shows it.
    QString text(int column) const;
};

// The reply's rows: CRs removed, trailing line ends dropped, then one row per line (an empty line in the middle is
// a row too); an empty reply has none.
QVector<ResultRow> parseResults(QString reply, const QString &now);

struct ResultsFetch {
    bool ok = false;           // an answer with status 200 came
    QVector<ResultRow> rows;
    QString failure;           // when !ok: what the user is told
};
// `watch`: the wait window over the request. The list may be large: the request may take up to
// kResultsLimitMs in all, as long as bytes keep coming.
inline constexpr int kResultsLimitMs = 300000;
ResultsFetch fetchResults(const AppState &state, const ResultsQuery &query, const QString &now,
                          const web::Watch &watch = {});

// The window's caption: before the first load, and after a load of n rows.
QString loadingCaption();
QString resultsCaption(int rows);
QString failedCaption();

// The caption after a load that met its row limit: the count and the notice.
QString limitedCaption(int rows, int top);

// The caption of the cancel-or-delete button of a kind.
QString actionCaption(int kubun);

// --- cancel and delete ---

// The won per message a cancel names: a short kind the short price, a long kind the long price, a picture message
// the picture price (each message is refunded at the price it was sent for).
int messagePrice(const SmsSession &session, int kubun, bool picture);

// One cancel request: keys that share a price and a provider, in the list's order from the bottom up.
struct CancelBatch {
    int pricePerMsg = 0;
    QStringList keys;
    QString provider;          // where the messages were charged, so where the refund goes: "aligo" or ""
    // The keys as a JSON array of strings: ["C","B","A"].
    QString cmids() const;
};
// The ticked rows, given from the bottom of the list up, grouped by provider and price in that order (the first
// batch is that of the lowest ticked row).
QVector<CancelBatch> cancelBatches(const SmsSession &session, int kubun, const QVector<const ResultRow *> &bottomUp);

inline QString cancelQuestion() { return QStringLiteral("선택된 자료를 삭제하시겠습니까?"); }
inline QString cancelTitle() { return QStringLiteral("자료취소"); }

struct CancelOutcome {
    enum class Kind { NothingTicked, Done, Failed };
    Kind kind = Kind::NothingTicked;
    int handled = 0;           // messages the service handled (all batches that succeeded)
    bool changed = false;      // some batch succeeded: the list and the balance changed
    QString message;           // what the user is told (the failure as the service gave it)
    QString title;             // its title ("취소" for a failure, else empty: the program's title)
};
// Sends one cancel request per batch with the session's account; stops at the first that fails (its message then
// also counts what earlier batches handled). Each success keeps the remaining balance the service returned with
// the batch's provider: the Aligo balance for messages sent through Aligo, else the account's own.
CancelOutcome cancelMessages(const AppState &state, SmsSession &session, int kubun,
                             const QVector<CancelBatch> &batches, const web::Watch &watch = {});

// --- export ---

// The export sheet: B1 " SMS 리스트 ", row 2 the headers, then one row per list row in the order given (the
// texts of columns 1 to 10). Running numbers are number cells; every other cell is text, columns E and J
// formatted as text ("@") so numbers and keys keep their leading zeros.
xlsx::Workbook resultsSheet(const QVector<const ResultRow *> &rows);

// What the user is told after an export of `rows` shown rows: only the rows shown were written, and when the
// list met its row limit, that results beyond it are not in the file. `top` is the limit (0: none).
QString exportedText(int rows, int top, bool limitReached);

struct ExportOutcome {
    enum class Kind { Opened, Saved, Failed };
    Kind kind = Kind::Failed;
    QString path;
    QString message;   // empty when opened
};
// Saves the sheet as Excel/<yyyyMMddhhmmss>.xlsx under the program folder (a fresh name when it is taken) and
// hands it to the desktop's program.
ExportOutcome exportResults(const AppState &state, const xlsx::Workbook &sheet, const QDateTime &now,
                            const desktop::UrlOpener &open);

} // namespace sms
