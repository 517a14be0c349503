#include "platform/codec.h"

#include <QStringList>
#include <cerrno>
#include <iconv.h>

namespace codec {
namespace {

// One converter per direction and thread: opening iconv is costly and a converter keeps state.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter() { if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    iconv_t get() const { return cd_; }
    void reset() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
private:
    iconv_t cd_;
};

const Converter &encoder()
{
    thread_local Converter c("CP949", "UTF-16LE");
    return c;
}

const Converter &decoder()
{
    thread_local Converter c("UTF-16LE", "CP949");
    return c;
}

} // namespace

QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    if (text.isEmpty())
        return out;
    const Converter &c = encoder();
    c.reset();
    out.reserve(text.size() * 2);
    const char16_t *data = reinterpret_cast<const char16_t *>(text.utf16());
    qsizetype i = 0;
    const qsizetype n = text.size();
    char buf[256];
    while (i < n) {
        char *in = const_cast<char *>(reinterpret_cast<const char *>(data + i));
        size_t inLeft = size_t(n - i) * 2;
        char *o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(c.get(), &in, &inLeft, &o, &oLeft);
        out.append(buf, o - buf);
        i = n - qsizetype(inLeft / 2);
        if (r == size_t(-1) && errno != E2BIG) {
            // A character the code page lacks (a surrogate pair counts as one character).
            out.append('?');
            const bool pair = QChar::isHighSurrogate(data[i]) && i + 1 < n && QChar::isLowSurrogate(data[i + 1]);
            i += pair ? 2 : 1;
            c.reset();
        }
    }
    return out;
}

namespace {
// Hands each character of the text that the code page lacks to `take`, in order, as often as it occurs.
template <class Take>
void forEachOutside(const QString &text, Take &&take)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80 || (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3))
            continue;   // ASCII and the Hangul syllables are all in the code page
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if (toAnsi(one) == "?")
            take(one);
    }
}
} // namespace

QStringList outsideCodePage(const QString &text)
{
    QStringList out;
    forEachOutside(text, [&out](const QString &one) {
        if (!out.contains(one))
            out << one;
    });
    return out;
}

int countOutsideCodePage(const QString &text)
{
    int n = 0;
    forEachOutside(text, [&n](const QString &) { ++n; });
    return n;
}

QString fromAnsi(const QByteArray &bytes)
{
    QString out;
    if (bytes.isEmpty())
        return out;
    const Converter &c = decoder();
    c.reset();
    out.reserve(bytes.size());
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    char16_t buf[256];
    while (i < n) {
        char *in = const_cast<char *>(bytes.constData() + i);
        size_t inLeft = size_t(n - i);
        char *o = reinterpret_cast<char *>(buf);
        size_t oLeft = sizeof buf;
        size_t r = iconv(c.get(), &in, &inLeft, &o, &oLeft);
        out.append(QStringView(buf, (reinterpret_cast<char16_t *>(o) - buf)));
        i = n - qsizetype(inLeft);
        if (r == size_t(-1) && errno != E2BIG) {
            // Invalid or truncated sequence: one "?" for a lead byte with its partner, or for the lone byte.
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            out.append(QLatin1Char('?'));
            i += (b >= 0x80 && i + 1 < n) ? 2 : 1;
            c.reset();
        }
    }
    return out;
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        out += toAnsi(l);
        out += "\r\n";
    }
    return out;
}

} // namespace codec
