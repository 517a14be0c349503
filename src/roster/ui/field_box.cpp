/*
 * Switches a line edit between Korean and Latin input and answers the input method's language
 * query from that mode.
 */
#include "roster/ui/field_box.h"

#include <QGuiApplication>
#include <QInputMethod>

void FieldBox::setHangulMode(bool on)
{
    // Boxes that are not Hangul-only (home page, e-mail) prefer Latin input.
    setInputMethodHints(on ? Qt::ImhNone : Qt::ImhPreferLatin);
    if (hangul_ == on)
        return;
    // Stored before the update below, which makes the input method query the box again.
    hangul_ = on;
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImPreferredLanguage | Qt::ImHints);
}

QVariant FieldBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImPreferredLanguage && hangul_)
        return QStringLiteral("ko_KR");
    return QLineEdit::inputMethodQuery(query);
}
