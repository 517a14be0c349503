#include "common/json_text.h"

#include "platform/app_error.h"
#include "common/logged_call.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QStringDecoder>
#include <QVariant>
#include <deque>

namespace {

const QString kSource = QStringLiteral("json_text.cpp");
constexpr int kTypeMismatch = 13;

QString valueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const QVariant n = v.toVariant();
        if (n.typeId() == QMetaType::LongLong)
            return QString::number(n.toLongLong());
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

// The key in the top-level object, else in the nested objects level by level.
QString findInDocument(const QJsonDocument &doc, const QString &key)
{
    std::deque<QJsonValue> pending;
    pending.push_back(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    while (!pending.empty()) {
        const QJsonValue v = pending.front();
        pending.pop_front();
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            const auto it = o.constFind(key);
            if (it != o.constEnd())
                return valueText(it.value());
            for (const QJsonValue &child : o)
                if (child.isObject() || child.isArray())
                    pending.push_back(child);
        } else if (v.isArray()) {
            for (const QJsonValue &child : v.toArray())
                if (child.isObject() || child.isArray())
                    pending.push_back(child);
        }
    }
    return QString();
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// A JSON string starting after its opening quote at `pos`, with its escapes decoded.
QString decodeStringAt(const QString &text, qsizetype pos)
{
    QString out;
    for (qsizetype i = pos; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            return out;
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text.at(++i);
        switch (e.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'b': out += QChar(0x08); break;
        case 'f': out += QChar(0x0C); break;
        case 'u': {
            int code = 0;
            bool ok = i + 4 < text.size();
            for (int k = 1; ok && k <= 4; ++k) {
                const int d = hexDigit(text.at(i + k));
                ok = d >= 0;
                code = code * 16 + d;
            }
            if (!ok) {
                out += e;
                break;
            }
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default: out += e; break;   // \" \\ \/ and anything else stand for themselves
        }
    }
    throw AppError(AppError::InvalidArgument, QStringLiteral("응답의 문자열이 닫히지 않았습니다"), kSource);
}

// For a reply that is not whole JSON: the first occurrence of "key", the first colon after it, blanks skipped.
QString scanText(const QString &text, const QString &key)
{
    const qsizetype at = text.indexOf(QLatin1Char('"') + key + QLatin1Char('"'));
    if (at < 0)
        return QString();
    const qsizetype colon = text.indexOf(QLatin1Char(':'), at + key.size() + 2);
    if (colon < 0)
        return QString();
    qsizetype i = colon + 1;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('"'))
        return decodeStringAt(text, i + 1);
    qsizetype end = i;
    while (end < text.size() && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('}'))
        ++end;
    const QString value = text.mid(i, end - i).trimmed();
    return value == QLatin1String("null") ? QString() : value;
}

QString escape(const QString &text, bool foldLines)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("\\\"");
        else if (foldLines && u == '\r') {
            out += QLatin1String("\\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (u == '\n')
            out += QLatin1String("\\n");
        else if (u == '\r')
            out += QLatin1String("\\r");
        else if (u == '\t')
            out += foldLines ? QLatin1String(" ") : QLatin1String("\\t");
        else if (u < 0x20)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// Bytes of consecutive escapes: one UTF-8 text when they form one, else one character per byte.
QString bytesText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : s;
}

} // namespace

QString JsonValue(const QString &reply, const QString &key)
{
    return LoggedCall(kSource, QStringLiteral("JsonValue"), [&] {
        if (reply.trimmed().isEmpty())
            return QString();
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8(), &err);
        if (err.error == QJsonParseError::NoError && !doc.isNull())
            return findInDocument(doc, key);
        return scanText(reply, key);
    });
}

QString JsonEsc(const QString &text) { return escape(text, true); }

QString pfJsonEsc(const QString &text) { return escape(text, false); }

QString UrlEncU8(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char ch : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' || b == '.'
            || b == '_' || b == '~') {
            out += QLatin1Char(char(b));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

QString UrlDecode(const QString &text)
{
    return LoggedCall(kSource, QStringLiteral("UrlDecode"), [&] {
        QString out;
        QByteArray pending;   // bytes of the escapes read so far in a row
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('%') && i + 2 < n) {
                const int hi = hexDigit(text.at(i + 1));
                const int lo = hexDigit(text.at(i + 2));
                if (hi < 0 || lo < 0)
                    throw AppError(kTypeMismatch, QStringLiteral("형식이 일치하지 않습니다"), kSource);
                pending.append(char(hi * 16 + lo));
                i += 2;
                continue;
            }
            if (!pending.isEmpty()) {
                out += bytesText(pending);
                pending.clear();
            }
            out += c == QLatin1Char('+') ? QChar(QLatin1Char(' ')) : c;
        }
        if (!pending.isEmpty())
            out += bytesText(pending);
        return out;
    });
}
