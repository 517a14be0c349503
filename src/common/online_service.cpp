/*
 * Fetches notice texts and address search replies from the online service through the web client.
 * A notice travels from the download to a local file, then through NoticeText, which splits and
 * decodes it, and the file is removed once read. An address search is one JSON POST whose outcome
 * comes back in a result struct, so the caller can tell silence from an empty reply.
 */
#include "common/online_service.h"

#include "common/app_state.h"
#include "platform/error_log.h"
#include "common/logged_call.h"
#include "common/json_text.h"
#include "common/web_client.h"
#include "platform/codec.h"
#include "platform/safe_file.h"

#include <QFile>

namespace {
const QString kSource = QStringLiteral("online_service.cpp");

} // namespace

QString NoticeFolder(const AppState &state) { return web::serviceAddress(state.serviceBase, QStringLiteral("/Member")); }

QString NoticeDownloadName()
{
    QString name;
    // Letters of any script stay, Hangul included; other characters become "_" so that they cannot
    // act as path characters. "PC 01.A" gives "message_PC_01_A.txt".
    for (const QChar c : GetCompName())
        name += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return QStringLiteral("message_") + (name.isEmpty() ? QStringLiteral("aaa") : name) + QStringLiteral(".txt");
}

QString NoticeText(const QByteArray &bytes)
{
    // Lines end at CR or CR LF, as the notices have always been read; a lone LF stays inside its line.
    QList<QByteArray> lines;
    QByteArray line;
    // Tells a last line without a CR from nothing at all: "a\r" gives one line, "a\rb" gives two.
    // Splitting before decoding cuts no character, because the second byte of a code page 949 pair
    // is never as low as CR.
    bool open = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            lines.append(line);
            line.clear();
            open = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += bytes[i];
            open = true;
        }
    }
    if (open)
        lines.append(line);

    QString text;
    // The test is on the text so far, so only leading empty lines vanish: the lines "", "A", "",
    // "B" give "A", an empty line, then "B".
    for (const QByteArray &l : lines) {
        const QString s = codec::fromAnsi(l);
        if (text.isEmpty())
            text = s;
        else
            text += QStringLiteral("\r\n") + s;
    }
    return text;
}

bool DownloadFile(const QString &address, const QString &path)
{
    return LoggedCall(kSource, QStringLiteral("DownloadFile"), [&] {
        int status = 0;
        QByteArray body;
        // The path is written only after a 200, so an error page never lands in the file.
        if (!web::HttpGetBytes(address, web::kDefaultTimeoutMs, status, body) || status != 200)
            return false;
        safefile::writeOrThrow(path, body);
        return true;
    });
}

QString GetPublicMessage(const AppState &state, const QString &folder, const QString &file)
{
    // The two parts are joined without a separator, so gsAppPath has to end with one.
    const QString local = state.gsAppPath + NoticeDownloadName();
    try {
        if (!DownloadFile(folder + QLatin1Char('/') + file, local))
            return QStringLiteral("not");
        QFile f(local);
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(AppError::FileNotFound, QStringLiteral("파일을 열 수 없습니다: ") + local, kSource);
        const QString text = NoticeText(f.readAll());
        f.close();
        f.remove();
        return text;
    } catch (const AppError &e) {
        // An empty result therefore stands for a failure as well as for a notice without text;
        // only the log tells them apart.
        LogError(kSource, QStringLiteral("GetPublicMessage"), e);
        return QString();
    } catch (const std::exception &e) {
        LogError(kSource, QStringLiteral("GetPublicMessage"), toAppError(e));
        return QString();
    }
}

QString AddressSearch(const AppState &state, const QString &text)
{
    // Drops `answered` and `failure`; a caller that must explain an empty reply uses
    // SearchAddress.
    return SearchAddress(state, text).reply;
}

AddressSearchResult SearchAddress(const AppState &state, const QString &text)
{
    return LoggedCall(kSource, QStringLiteral("AddressSearch"), [&] {
        // The text sits inside a JSON string, where a raw quote would end it early, hence JsonEsc.
        const QString body = QStringLiteral("{\"query\":\"") + JsonEsc(text) + QStringLiteral("\"}");
        int status = 0;
        AddressSearchResult r;
        if (HttpSend(QStringLiteral("POST"), web::serviceAddress(state.serviceBase,
                                                                 QStringLiteral("/api/admin/address/search")),
                     body, QStringLiteral("Content-Type"), QStringLiteral("application/json"),
                     web::kDefaultTimeoutMs, status, r.reply, web::kDefaultMaxReplyBytes, &r.failure)
            && status == 200) {
            r.answered = true;
            return r;
        }
        // An answer with another status may have left its body here; clearing it keeps that from
        // being read as search results, while `failure` stays for the caller.
        r.reply.clear();
        return r;
    });
}

QString AddressSearchFailedText(const QString &failure)
{
    return web::failureText(QStringLiteral("주소 검색 서비스에 연결할 수 없습니다. 잠시 후 다시 해 주세요."), failure);
}
