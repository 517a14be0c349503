/*
 * Turns a byte array into a QVariant tree by recursive descent, refusing what the grammar does not
 * allow. One Reader walks the bytes with a single cursor: value() looks at the first byte that is
 * not blank, hands over to string(), number() or literal(), and calls itself for the contents of
 * objects and arrays. A failure travels up as false, with the message of the place that found it.
 * parse() starts the walk and then makes sure that only blanks are left.
 */
#include "strict_json.h"

#include <QStringDecoder>

namespace strictjson {
namespace {

struct Reader {
    const QByteArray &s;
    qsizetype i = 0;
    QString error;

    // Returns false so that a caller can leave with it directly. The first message is kept, with
    // the cursor's position at that moment, which in string() may already be one past the
    // offending byte.
    bool fail(const char *what)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1 at byte %2").arg(QLatin1String(what)).arg(i);
        return false;
    }
    void blanks()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
    }
    bool literal(const char *word)
    {
        const qsizetype n = qsizetype(strlen(word));
        // mid() stops at the end of the input, so a cut-off word such as tru compares unequal and
        // nothing is read past the end.
        if (s.mid(i, n) != word)
            return fail("bad literal");
        i += n;
        return true;
    }
    static int hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Expects the cursor on the opening quote and leaves it after the closing one. The unescaped
    // bytes are collected first and decoded together, so a multi-byte character is not split.
    bool string(QString &out)
    {
        if (i >= s.size() || s[i] != '"')
            return fail("string expected");
        ++i;
        QByteArray raw;   // UTF-8 of the decoded text
        while (true) {
            if (i >= s.size())
                return fail("unterminated string");
            // As a plain char, a byte from 0x80 up could be negative and would pass for a control
            // character below.
            const auto c = static_cast<unsigned char>(s[i++]);
            if (c == '"')
                break;
            if (c < 0x20)
                return fail("raw control character in string");
            if (c != '\\') {
                raw += char(c);
                continue;
            }
            if (i >= s.size())
                return fail("unterminated escape");
            const char e = s[i++];
            switch (e) {
            case '"': raw += '"'; break;
            case '\\': raw += '\\'; break;
            case '/': raw += '/'; break;
            case 'b': raw += '\b'; break;
            case 'f': raw += '\f'; break;
            case 'n': raw += '\n'; break;
            case 'r': raw += '\r'; break;
            case 't': raw += '\t'; break;
            case 'u': {
                if (i + 4 > s.size())
                    return fail("short \\u escape");
                int code = 0;
                // The digits are added from the left: 0041 gives 0, 0, 4 and then 4 * 16 + 1 = 65,
                // the letter A.
                for (int k = 0; k < 4; ++k) {
                    const int d = hex(s[i + k]);
                    if (d < 0)
                        return fail("bad \\u escape");
                    code = code * 16 + d;
                }
                i += 4;
                raw += QString(QChar(char16_t(code))).toUtf8();
                break;
            }
            default:
                return fail("unknown escape");
            }
        }
        // Stateless makes a sequence cut off at the end count as an error. decode() does its work
        // when its result is assigned to out, so hasError() has to be asked after that.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out = utf8.decode(raw);
        return !utf8.hasError() || fail("string is not UTF-8");
    }
    bool number(QVariant &out)
    {
        const qsizetype start = i;
        if (i < s.size() && s[i] == '-')
            ++i;
        if (i >= s.size() || !isdigit(static_cast<unsigned char>(s[i])))
            return fail("bad number");
        // A leading zero must stand alone: of 01 just the 0 is taken, and the 1 left over makes
        // the caller fail.
        if (s[i] == '0')
            ++i;
        else
            while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
                ++i;
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (i >= s.size() || !isdigit(static_cast<unsigned char>(s[i])))
                return fail("bad fraction");
            while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
                ++i;
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            if (i >= s.size() || !isdigit(static_cast<unsigned char>(s[i])))
                return fail("bad exponent");
            while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
                ++i;
        }
        out = s.mid(start, i - start).toDouble();
        return true;
    }
    bool value(QVariant &out, int depth)
    {
        // Bounds the recursion. parse() starts at depth 0, so 65 nested values pass and the 66th
        // fails.
        if (depth > 64)
            return fail("too deep");
        blanks();
        if (i >= s.size())
            return fail("value expected");
        const char c = s[i];
        if (c == '{') {
            ++i;
            QVariantMap map;
            blanks();
            if (i < s.size() && s[i] == '}') {
                ++i;
                out = map;
                return true;
            }
            // After a comma the loop requires another key, so {"a":1,} fails at the brace with
            // "string expected".
            while (true) {
                blanks();
                QString key;
                if (!string(key))
                    return false;
                blanks();
                if (i >= s.size() || s[i] != ':')
                    return fail("colon expected");
                ++i;
                QVariant v;
                if (!value(v, depth + 1))
                    return false;
                // A repeated key replaces the earlier value without an error.
                map.insert(key, v);
                blanks();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '}') {
                    ++i;
                    out = map;
                    return true;
                }
                return fail("comma or closing brace expected");
            }
        }
        if (c == '[') {
            ++i;
            QVariantList list;
            blanks();
            if (i < s.size() && s[i] == ']') {
                ++i;
                out = list;
                return true;
            }
            // In [1,] the closing bracket is read as a value, ends up in number() and fails there.
            while (true) {
                QVariant v;
                if (!value(v, depth + 1))
                    return false;
                list.append(v);
                blanks();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') {
                    ++i;
                    out = list;
                    return true;
                }
                return fail("comma or closing bracket expected");
            }
        }
        if (c == '"') {
            QString text;
            if (!string(text))
                return false;
            out = text;
            return true;
        }
        if (c == 't') {
            out = true;
            return literal("true");
        }
        if (c == 'f') {
            out = false;
            return literal("false");
        }
        if (c == 'n') {
            out = QVariant();
            return literal("null");
        }
        // Whatever starts no other kind of value is tried as a number, so a stray character is
        // reported as "bad number".
        return number(out);
    }
};

} // namespace

QVariant parse(const QByteArray &utf8, bool *ok, QString *error)
{
    Reader r{utf8, 0, QString()};
    QVariant v;
    bool good = r.value(v, 0);
    if (good) {
        r.blanks();
        good = r.i == utf8.size() || r.fail("text after the value");
    }
    if (ok)
        *ok = good;
    if (error)
        *error = r.error;
    // A null document and a failure both give an empty QVariant; ok or error tells them apart.
    return good ? v : QVariant();
}

} // namespace strictjson
