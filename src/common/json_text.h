#pragma once
// The small JSON and URL texts the online service speaks. Requests are built by joining text (callers keep the
// members in the order the service expects); replies are read one key at a time.
#include <QString>

// The value of one key of a reply, as text: a string's decoded text, a number or true/false as written, an object
// or array as written without blanks; "" for null, for a missing key and for an empty reply. A key not at the top
// level is looked for in the nested objects, the shallower first, in the reply's order; a key repeated in one
// object gives its first value. A reply that is not whole JSON (cut off) is searched as
// text, and a string value cut off before its closing quote is an InvalidArgument error (logged, then thrown).
QString JsonValue(const QString &reply, const QString &key);

// The value of a member of the reply's own object, as JsonValue gives it, for replies whose verdict must not be
// taken from elsewhere: a key inside a nested object, text that is not a JSON object (an error page, an array)
// and a missing key all give "". An object that is not whole (cut off) is an InvalidArgument error (logged, then
// thrown).
QString JsonTopValue(const QString &reply, const QString &key);

// Whether the reply is one JSON object read strictly: the whole text (blanks around it aside) one object as
// RFC 8259 writes it, nothing before or after it, no object naming a member twice, nested no deeper than 200.
// An error page, an array, an object cut off or followed by other text, and {"ok":true,"ok":false} are not.
bool JsonIsWholeObject(const QString &reply);

// What a reply's own "ok" says of a request, read strictly: Yes for true (the bare value or the string "true"),
// No for false (likewise), Unreadable when the reply is not JsonIsWholeObject or its "ok" is missing or anything
// else ("True", 1, null). Only Yes and No are sure answers.
enum class JsonOk { Unreadable, Yes, No };
JsonOk JsonOkOf(const QString &reply);

// Text made safe inside a JSON string, line breaks folded: a CR LF pair, a lone CR and a lone LF each become "\n",
// a tab a blank; other control characters are written as \u00XX.
QString JsonEsc(const QString &text);

// Text made safe inside a JSON string with its value kept exactly (for the sign-in body, where a password must
// reach the service as typed): backslash and quote escaped, every control character escaped, nothing folded.
QString pfJsonEsc(const QString &text);

// A JSON object written member by member in the order the caller gives (the service reads some bodies in order),
// with no blanks between the parts: {"a":"x","n":5,"list":[...]}.
class JsonObjectWriter {
public:
    // A text value escaped exactly (pfJsonEsc): passwords and ids reach the service as typed.
    JsonObjectWriter &text(const QString &key, const QString &value);
    // A text value whose line breaks are folded to "\n" and tabs to a blank (JsonEsc): message texts.
    JsonObjectWriter &foldedText(const QString &key, const QString &value);
    JsonObjectWriter &number(const QString &key, qint64 value);
    // A value that is itself JSON (an array or object the caller wrote), inserted as it is.
    JsonObjectWriter &raw(const QString &key, const QString &json);
    QString toString() const { return body_ + QLatin1Char('}'); }

private:
    void key(const QString &key);
    QString body_ = QStringLiteral("{");
};

// UTF-8 bytes percent-encoded: letters, digits and "-._~" kept, every other byte as %XX (upper case).
QString UrlEncU8(const QString &text);
inline QString UrlEncode(const QString &text) { return UrlEncU8(text); }

// A query value decoded: "+" is a blank, %XX escapes in a row are read as UTF-8 (a byte that fits no character
// becomes U+FFFD, the rest of the row is still decoded); a "%" among the last two characters is kept. A "%" followed by two characters that are not hexadecimal is a type-mismatch error (logged, then thrown).
QString UrlDecode(const QString &text);
