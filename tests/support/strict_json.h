#pragma once
// A strict JSON reader for tests (RFC 8259: no raw control characters in strings, no trailing commas, nothing
// after the value), written apart from the program's own JSON code so that it can judge what the program builds.
// Qt's parser lets raw control characters through and so cannot.
#include <QVariant>

namespace strictjson {

// The document's value (QVariantMap, QVariantList, QString, double, bool, or a null QVariant for null); `ok`
// false, and `error` set, when the text is not exactly one JSON value.
QVariant parse(const QByteArray &utf8, bool *ok, QString *error = nullptr);

} // namespace strictjson
