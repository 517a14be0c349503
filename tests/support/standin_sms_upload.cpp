// The stand-in's picture store of the message window: POST /api/admin/sms/lms-upload with
// {"filename":"...","data":"<base64>"}. It keeps JPEG pictures of at most the program's size limit under their
// name in data().uploads and refuses the rest with {"ok":false,"message":...}; a name already taken is refused
// too, so a test sees two uploads that would overwrite each other.
#include "standin_service.h"

#include "sms/picture_attachment.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace standin {
namespace {

Response reply(bool ok, const QString &message = QString())
{
    QJsonObject o{{QStringLiteral("ok"), ok}};
    if (!message.isEmpty())
        o.insert(QStringLiteral("message"), message);
    return Response::json(ok ? 200 : 400, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool plainName(const QString &name)
{
    return !name.isEmpty() && name.size() <= 200 && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.'));
}

} // namespace

void installSmsUploadRoutes(Service &s)
{
    s.route("POST", QStringLiteral("/api/admin/sms/lms-upload"), [&s](const Request &r) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(r.body, &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            return reply(false, QStringLiteral("잘못된 요청입니다."));
        const QJsonObject body = doc.object();
        const QString name = body.value(QStringLiteral("filename")).toString();
        const QByteArray data = body.value(QStringLiteral("data")).toString().toLatin1();
        if (!plainName(name))
            return reply(false, QStringLiteral("파일 이름이 올바르지 않습니다."));
        const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return reply(false, QStringLiteral("그림 자료가 올바르지 않습니다."));
        if (decoded.decoded.size() > sms::kPictureByteLimit)
            return reply(false, QStringLiteral("그림 파일이 너무 큽니다."));
        if (!decoded.decoded.startsWith("\xFF\xD8\xFF"))
            return reply(false, QStringLiteral("JPG 그림만 받습니다."));
        if (s.data().uploads.contains(name))
            return reply(false, QStringLiteral("같은 이름의 파일이 이미 있습니다."));
        s.data().uploads.insert(name, decoded.decoded);
        s.record(QStringLiteral("upload\t") + name + QLatin1Char('\t') + QString::number(decoded.decoded.size()));
        return reply(true);
    });
}

} // namespace standin
