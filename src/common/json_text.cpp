#include "common/json_text.h"

#include "platform/app_error.h"
#include "common/logged_call.h"

#include <QSet>
#include <QStringDecoder>

namespace {

const QString kSource = QStringLiteral("json_text.cpp");
constexpr int kTypeMismatch = 13;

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

// A strict reading of a whole reply (one object or array, RFC 8259) that notes where the members named `key`
// hold their values. Qt's reader cannot serve here: it keeps neither the members' order, nor the first of a
// repeated key, nor a number's text. Nesting deeper than kMaxDepth counts as not JSON (the reply is then searched
// as text), so no reply can exhaust the stack.
class MemberScan {
public:
    // `topOnly`: only a member of the outermost object counts, and the whole text must be one object.
    // `noRepeats`: an object that names a member twice makes the text not valid (which of the two would count
    // is a guess).
    MemberScan(const QString &text, const QString &key, bool topOnly = false, bool noRepeats = false)
        : t_(text), key_(key), topOnly_(topOnly), noRepeats_(noRepeats)
    {
    }

    // True when the whole text is valid JSON; then found() tells whether the key is a member anywhere.
    bool run()
    {
        skipBlanks();
        if (!at('{') && (topOnly_ || !at('[')))
            return false;
        if (!value(0))
            return false;
        skipBlanks();
        return i_ == t_.size();
    }
    bool found() const { return start_ >= 0; }
    // The span of the chosen value: the shallowest member of that name, the first in the reply among equals.
    qsizetype valueStart() const { return start_; }
    qsizetype valueEnd() const { return end_; }

private:
    static constexpr int kMaxDepth = 200;

    bool at(char c) const { return i_ < t_.size() && t_.at(i_) == QLatin1Char(c); }
    bool isDigitAt(qsizetype k) const { return k < t_.size() && t_.at(k).unicode() >= '0' && t_.at(k).unicode() <= '9'; }
    void skipBlanks()
    {
        while (i_ < t_.size() && (at(' ') || at('\t') || at('\n') || at('\r')))
            ++i_;
    }

    // `depth` is the number of objects and arrays around the value.
    bool value(int depth)
    {
        if (at('{') || at('['))
            return depth < kMaxDepth && container(depth + 1, at('{'));
        if (at('"'))
            return string(nullptr);
        if (at('-') || isDigitAt(i_))
            return number();
        for (const char *word : {"true", "false", "null"}) {
            const QLatin1String w(word);
            if (QStringView(t_).mid(i_).startsWith(w)) {
                i_ += w.size();
                return true;
            }
        }
        return false;
    }

    // An object or array at its opening bracket; its members or elements are values at `depth`.
    bool container(int depth, bool isObject)
    {
        const char close = isObject ? '}' : ']';
        ++i_;
        skipBlanks();
        if (at(close)) {
            ++i_;
            return true;
        }
        QSet<QString> names;
        while (true) {
            skipBlanks();
            if (!(isObject ? member(depth, noRepeats_ ? &names : nullptr) : value(depth)))
                return false;
            skipBlanks();
            if (at(close)) {
                ++i_;
                return true;
            }
            if (!at(','))
                return false;
            ++i_;
        }
    }

    // "name": value, noting the value when the name is the key and no shallower one was seen. `seen`, when
    // given, holds the names of the object so far: a name already there is not valid.
    bool member(int depth, QSet<QString> *seen)
    {
        QString name;
        if (!at('"') || !string(&name))
            return false;
        if (seen) {
            if (seen->contains(name))
                return false;
            seen->insert(name);
        }
        skipBlanks();
        if (!at(':'))
            return false;
        ++i_;
        skipBlanks();
        const qsizetype from = i_;
        if (!value(depth))
            return false;
        if (name == key_ && (start_ < 0 || depth < depth_) && (!topOnly_ || depth == 1)) {
            start_ = from;
            end_ = i_;
            depth_ = depth;
        }
        return true;
    }

    // A string at its opening quote; its decoded text into `decoded` when given (member names).
    bool string(QString *decoded)
    {
        const qsizetype open = ++i_;
        while (i_ < t_.size()) {
            const ushort u = t_.at(i_).unicode();
            if (u == '"') {
                if (decoded)
                    *decoded = decodeStringAt(t_, open);
                ++i_;
                return true;
            }
            if (u < 0x20)
                return false;
            if (u == '\\') {
                if (++i_ >= t_.size())
                    return false;
                const ushort e = t_.at(i_).unicode();
                if (e == 'u') {
                    for (int k = 1; k <= 4; ++k)
                        if (i_ + k >= t_.size() || hexDigit(t_.at(i_ + k)) < 0)
                            return false;
                    i_ += 4;
                } else if (e > 0x7F || !QByteArrayView("\"\\/bfnrt").contains(char(e))) {
                    return false;
                }
            }
            ++i_;
        }
        return false;
    }

    bool number()
    {
        if (at('-'))
            ++i_;
        if (at('0'))
            ++i_;
        else if (!digits())
            return false;
        if (at('.')) {
            ++i_;
            if (!digits())
                return false;
        }
        if (at('e') || at('E')) {
            ++i_;
            if (at('+') || at('-'))
                ++i_;
            if (!digits())
                return false;
        }
        return true;
    }
    bool digits()
    {
        const qsizetype from = i_;
        while (isDigitAt(i_))
            ++i_;
        return i_ > from;
    }

    const QString &t_;
    const QString &key_;
    const bool topOnly_;
    const bool noRepeats_;
    qsizetype i_ = 0;
    qsizetype start_ = -1;
    qsizetype end_ = -1;
    int depth_ = 0;
};

// An object or array of a valid reply as compact JSON: its text as written, without the blanks between tokens.
QString compactText(QStringView json)
{
    QString out;
    out.reserve(json.size());
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar c = json.at(i);
        if (inString) {
            out += c;
            if (c == QLatin1Char('\\') && i + 1 < json.size())
                out += json.at(++i);
            else if (c == QLatin1Char('"'))
                inString = false;
        } else if (c == QLatin1Char('"')) {
            inString = true;
            out += c;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            out += c;
        }
    }
    return out;
}

// The text of a value of a valid reply: a string decoded, an object or array compact, null empty, the rest as
// written.
QString valueText(const QString &text, qsizetype start, qsizetype end)
{
    const QChar first = text.at(start);
    if (first == QLatin1Char('"'))
        return decodeStringAt(text, start + 1);
    const QStringView raw = QStringView(text).mid(start, end - start);
    if (first == QLatin1Char('{') || first == QLatin1Char('['))
        return compactText(raw);
    return raw == QLatin1String("null") ? QString() : raw.toString();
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

// Appends the text escaped.
void escapeInto(QString &out, const QString &text, bool foldLines)
{
    // Characters that need no escape are copied a run at a time: message bodies are long and mostly plain.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (u >= 0x20 && c != QLatin1Char('\\') && c != QLatin1Char('"'))
            continue;
        out += QStringView(text).sliced(plain, i - plain);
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
        else
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        plain = i + 1;
    }
    out += QStringView(text).sliced(plain);
}

QString escape(const QString &text, bool foldLines)
{
    QString out;
    out.reserve(text.size() + 8);
    escapeInto(out, text, foldLines);
    return out;
}

// Bytes of consecutive escapes read as UTF-8; a byte that fits no character becomes U+FFFD on its own, so the
// characters around it survive.
QString bytesText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return utf8.decode(bytes);
}

} // namespace

QString JsonValue(const QString &reply, const QString &key)
{
    return LoggedCall(kSource, QStringLiteral("JsonValue"), [&] {
        if (reply.trimmed().isEmpty())
            return QString();
        MemberScan scan(reply, key);
        if (scan.run())
            return scan.found() ? valueText(reply, scan.valueStart(), scan.valueEnd()) : QString();
        return scanText(reply, key);
    });
}

QString JsonTopValue(const QString &reply, const QString &key)
{
    return LoggedCall(kSource, QStringLiteral("JsonTopValue"), [&] {
        MemberScan scan(reply, key, true);
        if (scan.run())
            return scan.found() ? valueText(reply, scan.valueStart(), scan.valueEnd()) : QString();
        // An object broken off or garbled is a reply that cannot be read, as it is for JsonValue; other text
        // (an error page) simply holds no such member.
        if (reply.trimmed().startsWith(QLatin1Char('{')))
            throw AppError(AppError::InvalidArgument, QStringLiteral("응답이 온전한 JSON 객체가 아닙니다"), kSource);
        return QString();
    });
}

bool JsonIsWholeObject(const QString &reply)
{
    return MemberScan(reply, QString(), true, true).run();
}

JsonOk JsonOkOf(const QString &reply)
{
    if (!JsonIsWholeObject(reply))
        return JsonOk::Unreadable;
    const QString ok = JsonTopValue(reply, QStringLiteral("ok"));
    if (ok == QLatin1String("true"))
        return JsonOk::Yes;
    return ok == QLatin1String("false") ? JsonOk::No : JsonOk::Unreadable;
}

QString JsonEsc(const QString &text) { return escape(text, true); }

QString pfJsonEsc(const QString &text) { return escape(text, false); }

void JsonObjectWriter::key(const QString &key)
{
    if (body_.size() > 1)
        body_ += QLatin1Char(',');
    body_ += QLatin1Char('"');
    escapeInto(body_, key, false);
    body_ += QLatin1String("\":");
}

JsonObjectWriter &JsonObjectWriter::text(const QString &k, const QString &value)
{
    key(k);
    body_ += QLatin1Char('"');
    escapeInto(body_, value, false);
    body_ += QLatin1Char('"');
    return *this;
}

JsonObjectWriter &JsonObjectWriter::foldedText(const QString &k, const QString &value)
{
    key(k);
    body_ += QLatin1Char('"');
    escapeInto(body_, value, true);
    body_ += QLatin1Char('"');
    return *this;
}

JsonObjectWriter &JsonObjectWriter::number(const QString &k, qint64 value)
{
    key(k);
    body_ += QString::number(value);
    return *this;
}

JsonObjectWriter &JsonObjectWriter::raw(const QString &k, const QString &json)
{
    key(k);
    body_ += json;
    return *this;
}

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
