/*
 * Carries the send results from request to list, cancel and export. A query becomes a request
 * path, and a status 200 reply is split into rows whose result text and reserved flag are fixed
 * against one `now` passed in by the caller. Ticked rows are grouped into batches and cancelled
 * one request at a time, each success updating the balance in the session; shown rows can instead
 * be written to a workbook. Failures return as values holding the message to show, and the
 * row-limit helpers supply the wording when a list may be cut short.
 */
#include "sms/send_results.h"

#include "common/app_state.h"
#include "common/json_text.h"
#include "common/logged_call.h"
#include "common/web_client.h"
#include "sms/messaging_client.h"
#include "sms/provider_choice.h"
#include "sms/result_codes.h"
#include "sms/sms_session.h"

#include <QDir>

#include <algorithm>

namespace sms {

namespace {

const QString kSource = QStringLiteral("frmSMSEnd");

bool delivered(const QString &code) { return code == u"4100" || code == u"6600"; }

} // namespace

QStringList rowLimitChoices()
{
    return {QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("10000"),
            QStringLiteral("25000"), QStringLiteral("전체")};
}

// The "전체" choice maps to 0, which the request and rowLimitReached both take as no limit. toInt
// also gives 0 for text that is not a number, so only the offered choices should be passed.
int rowLimitTop(const QString &choice) { return choice == u"전체" ? 0 : choice.toInt(); }

// Equality counts as reached because the row count alone cannot tell a full list from a cut one:
// exactly 100 rows at a limit of 100 gives true.
bool rowLimitReached(int rows, int top) { return top > 0 && rows >= top; }

QString rowLimitNotice(int top) { return QStringLiteral("표시 한도 %1건에 닿았습니다").arg(top); }

QStringList largerRowLimits(const QString &current)
{
    // Relies on the choices being listed from small to large: "2000" at index 2 leaves "10000",
    // "25000" and "전체". The last choice, or a text not in the list, leaves nothing.
    const QStringList choices = rowLimitChoices();
    const qsizetype at = choices.indexOf(current);
    return at < 0 ? QStringList() : choices.mid(at + 1);
}

QString largerLimitQuestion(int top, const QStringList &larger)
{
    // value(0) gives an empty text for an empty list, and the question would then name no limit;
    // ask it only when a larger choice exists.
    const QString next = larger.value(0);
    return rowLimitNotice(top) + QStringLiteral(". 더 있는 결과는 목록에 보이지 않습니다.\r\n")
        + QStringLiteral("한도를 %1(으)로 늘려 다시 가져오시겠습니까?\r\n(더 큰 한도: %2 - 왼쪽 위 목록에서 고를 수 있습니다)")
              .arg(next == u"전체" ? next : next + QStringLiteral("건"), larger.join(QStringLiteral(", ")));
}

QStringList resultHeaders()
{
    // The order must follow ResultColumn from ColNumber on: resultsSheet writes header c above the
    // text of column c + 1.
    return {QStringLiteral("순번"),     QStringLiteral("예약"),     QStringLiteral("의뢰시간"),
            QStringLiteral("성명"),     QStringLiteral("휴대폰"),   QStringLiteral("발송시간"),
            QStringLiteral("발송결과"), QStringLiteral("실패사유"), QStringLiteral("발송내용"),
            QStringLiteral("Key")};
}

QString resultsPath(const ResultsQuery &q)
{
    const QString dateMask = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("/api/admin/sms/results?id=") + ApiUrlEnc(q.id) + QStringLiteral("&startDate=")
        + ApiUrlEnc(q.firstDay.toString(dateMask)) + QStringLiteral("&endDate=")
        + ApiUrlEnc(q.lastDay.toString(dateMask)) + QStringLiteral("&kubun=") + ApiUrlEnc(QString::number(q.kubun))
        + QStringLiteral("&fail=") + ApiUrlEnc(QString::number(q.fail)) + QStringLiteral("&top=")
        + ApiUrlEnc(QString::number(q.top));
}

// Fixed-width parts from year down to second make text order equal time order, which the plain
// string comparisons in resultText and parseResults depend on.
QString resultsNow(const QDateTime &now) { return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString resultText(const QString &code, const QString &requestTime, const QString &now)
{
    if (delivered(code))
        return QStringLiteral("성공");
    if (!code.isEmpty())
        return QStringLiteral("실패(") + code + QLatin1Char(')');
    // Reached only without a code. With now at 18:30:00, a request time of 19:00:00 on the same
    // day is a reservation; an equal, earlier or empty one reads as being sent.
    return requestTime > now ? QStringLiteral("예약") : QStringLiteral("전송중");
}

QString ResultRow::text(int column) const
{
    // Column order differs from field order, so each column names its field: ColSendTime is column
    // 6 but reads field 1. The tick column and unknown numbers fall to the empty default.
    switch (column) {
    case ColNumber: return QString::number(number);
    case ColReserved: return reserved ? QStringLiteral("예약") : QString();
    case ColRequestTime: return field(2);
    case ColLabel: return field(3);
    case ColPhone: return field(6);
    case ColSendTime: return field(1);
    case ColResult: return result;
    case ColReason: return resultReason(field(7));
    case ColBody: return field(8);
    case ColKey: return field(0);
    default: return {};
    }
}

QString ResultRow::provider() const
{
    // Reduced to exactly "aligo" or empty, so that " Aligo " and "aligo" land in the same batch
    // when cancelBatches compares providers.
    return field(9).trimmed().compare(u"aligo", Qt::CaseInsensitive) == 0 ? QStringLiteral("aligo") : QString();
}

QVector<ResultRow> parseResults(QString reply, const QString &now)
{
    reply.remove(QLatin1Char('\r'));
    qsizetype end = reply.size();
    // Without this a reply closed by a line end would gain an empty last row: "a\nb\n\n" gives two
    // rows, not four. Empty lines in the middle stay and use up a number.
    while (end > 0 && reply.at(end - 1) == QLatin1Char('\n'))
        --end;
    reply.truncate(end);
    QVector<ResultRow> rows;
    if (reply.isEmpty())
        return rows;
    const QStringList lines = reply.split(QLatin1Char('\n'));
    rows.reserve(lines.size());
    int number = 0;
    for (const QString &line : lines) {
        ResultRow row;
        row.fields = line.split(QLatin1Char('\t'));
        row.number = ++number;
        const QString code = row.field(7);
        row.result = resultText(code, row.field(2), now);
        // The same test and the same `now` as resultText, so the flag and the "예약" text agree;
        // change both together.
        row.reserved = code.isEmpty() && row.field(2) > now;
        rows.push_back(std::move(row));
    }
    return rows;
}

ResultsFetch fetchResults(const AppState &state, const ResultsQuery &query, const QString &now,
                          const web::Watch &watch)
{
    return LoggedCall(kSource, QStringLiteral("sCountApi"), [&] {
        ResultsFetch out;
        int status = 0;
        QString reply;
        QString failure;
        const QString address = web::serviceAddress(state.serviceBase, resultsPath(query));
        const bool answered = web::HttpSendWatched(QStringLiteral("GET"), address, QString(), QString(), QString(),
                                                   kResultsLimitMs, watch, status, reply, kMaxResultsReplyBytes,
                                                   &failure);
        // Three endings: no answer, a status other than 200, and success. Rows are filled only in
        // the last, where an empty reply is still ok with no rows, so check ok and not the row
        // count to detect a failure.
        if (!answered) {
            out.failure = web::failureText(QStringLiteral("전송결과를 가져오지 못했습니다. 서버 응답이 없습니다."), failure);
        } else if (status != 200) {
            out.failure = QStringLiteral("전송결과를 가져오지 못했습니다. ") + web::errorStatusMessage(status) + QLatin1Char('.');
        } else {
            out.ok = true;
            out.rows = parseResults(std::move(reply), now);
        }
        return out;
    });
}

QString loadingCaption() { return QStringLiteral("전송결과보기 전송결과를 가져오는중...."); }

QString resultsCaption(int rows) { return QStringLiteral("전송결과보기 (검색결과 : %1)").arg(rows); }

QString failedCaption() { return QStringLiteral("전송결과보기 (전송결과를 가져오지 못했습니다)"); }

QString limitedCaption(int rows, int top)
{
    // Both values go into one arg call, which fills the places in a single pass and does not
    // search the inserted notice for further markers.
    return QStringLiteral("전송결과보기 (검색결과 : %1, %2)").arg(QString::number(rows), rowLimitNotice(top));
}

QString exportedText(int rows, int top, bool limitReached)
{
    QString text = QStringLiteral("목록에 표시된 %1건을 엑셀 파일로 저장했습니다.").arg(rows);
    // `top` is read only here, so it has no effect on the text while limitReached is false.
    if (limitReached)
        text += QStringLiteral("\r\n") + rowLimitNotice(top)
            + QStringLiteral(". 한도 밖의 결과는 들어 있지 않으니, 모두 저장하려면 한도를 늘려 다시 가져온 뒤 저장해 주십시오.");
    return text;
}

QString actionCaption(int kubun)
{
    return pendingKind(kubun) ? QStringLiteral("전송/예약취소") : QStringLiteral("완료된자료 삭제");
}

int messagePrice(const SmsSession &session, int kubun, bool picture)
{
    // The short kinds ignore the picture flag; any other kubun is priced as long.
    if (kubun == ShortDone || kubun == ShortPending)
        return session.shortPrice;
    return picture ? session.picturePrice : session.longPrice;
}

QString CancelBatch::cmids() const
{
    QStringList quoted;
    quoted.reserve(keys.size());
    // Each key is escaped and quoted, so a quote mark inside one cannot end its string early. No
    // keys gives "[]".
    for (const QString &k : keys)
        quoted << QLatin1Char('"') + JsonEsc(k) + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

QVector<CancelBatch> cancelBatches(const SmsSession &session, int kubun, const QVector<const ResultRow *> &bottomUp)
{
    QVector<CancelBatch> batches;
    // The rows are borrowed pointers and must be non-null and outlive the call. With one price and
    // providers "aligo", "", "aligo" from the bottom up, the first batch takes the first and third
    // keys and the second batch the middle one.
    for (const ResultRow *row : bottomUp) {
        const int price = messagePrice(session, kubun, row->picture());
        const QString provider = row->provider();
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const CancelBatch &b) {
            return b.pricePerMsg == price && b.provider == provider;
        });
        if (batch == batches.end()) {
            batches.push_back({price, {}, provider});
            // push_back may move the vector's storage and so invalidate the iterator; it is taken
            // again before the key is added.
            batch = batches.end() - 1;
        }
        batch->keys << row->key();
    }
    return batches;
}

CancelOutcome cancelMessages(const AppState &state, SmsSession &session, int kubun, const QVector<CancelBatch> &batches,
                             const web::Watch &watch)
{
    CancelOutcome out;
    if (batches.isEmpty()) {
        out.message = QStringLiteral("좌측을 클릭하여 체크된 자료만 삭제됩니다.");
        return out;
    }
    // The batches are separate requests with no rollback: a failure leaves the earlier ones done
    // and the later ones unsent. If batches of 3 and 2 succeed and the next fails, the outcome is
    // Failed with handled 5 and changed true, so the caller must look at changed as well as kind.
    for (const CancelBatch &batch : batches) {
        const CountReply r =
            SmsCancel(state, session.accountId, session.password, kubun, batch.pricePerMsg, batch.cmids(), watch);
        if (!r.ok) {
            out.kind = CancelOutcome::Kind::Failed;
            out.message = r.failure;
            if (out.changed)   // the earlier requests went through: the user must know they did
                out.message += QStringLiteral("\r\n\r\n먼저 처리된 건수 : ") + QString::number(out.handled);
            out.title = QStringLiteral("취소");
            return out;
        }
        out.changed = true;
        out.handled += r.sentCount;
        // Stored after each success rather than at the end, so the session keeps the new balance
        // even when a later batch fails.
        takeRemainingBalance(state, session, batch.provider, r.remainingBalance);
    }
    out.kind = CancelOutcome::Kind::Done;
    out.message = (pendingKind(kubun) ? QStringLiteral("취소/재충전 완료") : QStringLiteral("삭제 완료"))
        + QStringLiteral("\r\n건수 : ") + QString::number(out.handled);
    return out;
}

xlsx::Workbook resultsSheet(const QVector<const ResultRow *> &rows)
{
    // Columns E (휴대폰) and J (Key) in the sheet, after A (순번).
    constexpr int kPhoneColumn = ColPhone - 1;
    // The sheet has no tick column, so each list column moves one to the left: ColKey 10 becomes
    // index 9, column J.
    constexpr int kKeyColumn = ColKey - 1;
    xlsx::Workbook book;
    book.setColumnFormat(kPhoneColumn, xlsx::CellFormat().withNumberFormat(QStringLiteral("@")));
    book.setColumnFormat(kKeyColumn, xlsx::CellFormat().withNumberFormat(QStringLiteral("@")));
    book.writeText(0, 1, QStringLiteral(" SMS 리스트 "));
    const QStringList headers = resultHeaders();
    for (int c = 0; c < headers.size(); ++c)
        book.writeText(1, c, headers.at(c));
    // Row indexes count from 0: the title takes 0, the headers 1, and the data starts at 2.
    int r = 2;
    for (const ResultRow *row : rows) {
        // The number is the row's place in the reply, not in the sheet, so a list exported in
        // another order keeps its original numbers.
        book.writeNumber(r, 0, row->number);
        for (int column = ColNumber + 1; column < ResultColumnCount; ++column)
            book.writeText(r, column - 1, row->text(column));
        ++r;
    }
    return book;
}

ExportOutcome exportResults(const AppState &state, const xlsx::Workbook &sheet, const QDateTime &now,
                            const desktop::UrlOpener &open)
{
    ExportOutcome out;
    try {
        const xlsx::DatedSave saved =
            xlsx::saveDatedAndOpen(sheet, QDir(state.gsAppPath).filePath(QStringLiteral("Excel")), now, open);
        out.path = saved.path;
        out.kind = saved.opened ? ExportOutcome::Kind::Opened : ExportOutcome::Kind::Saved;
        out.message = saved.message;
    } catch (const AppError &e) {
        // `kind` is still Failed from its default here, as it is set only after the save returns.
        // Exceptions other than AppError pass on to the caller.
        LogError(kSource, QStringLiteral("xCmdExcel_Click"), e);
        out.message = e.description;
    }
    return out;
}

} // namespace sms
