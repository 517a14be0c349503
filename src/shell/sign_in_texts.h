#pragma once
// The sign-in window's rules that need no window: the screen-size test, the notices and the clipboard paste.
#include <QString>
#include <optional>

namespace signin {

// The program needs at least 12000 x 9000 twips (800 x 600 pixels).
bool screenLargeEnough(int widthTwips, int heightTwips);
QString screenTooSmallText();

// A fetched notice counts only when it is longer than 5 characters (the failure text "not" never does).
bool isNotice(const QString &text);
// A main notice that begins with "<" blinks.
bool isUrgent(const QString &text);
// The scrolling strip's caption: 30 blanks, then the notice, so that it enters from the right.
QString scrollingCaption(const QString &notice);
// One tick of the strip: the first character moves to the end.
QString rotateLeft(const QString &caption);
// A link from the service is opened only when it is an http or https address.
bool isOpenableLink(const QString &link);
// Shown in the notice box when the service has no main notice.
QString defaultNotice();

// An id and password pasted from the clipboard ("... id/password ..."), or a bare id.
struct Pasted {
    bool hasSlash = false;
    QString id;
    QString password;
    QString shown;   // the text for the question, the password masked with "*"
};
// Empty when the clipboard text holds nothing but blanks.
std::optional<Pasted> parsePaste(const QString &clipboard);
QString pasteQuestion(const Pasted &p);

} // namespace signin
