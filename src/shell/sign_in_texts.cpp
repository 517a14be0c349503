/*
 * Holds the sign-in window's decisions and texts as plain functions without shared state. A
 * clipboard paste takes two steps: parsePaste splits the text into id and password, and
 * pasteQuestion shows the masked copy for confirmation before the window fills its fields.
 */
#include "shell/sign_in_texts.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace signin {

bool screenLargeEnough(int widthTwips, int heightTwips) { return widthTwips >= 12000 && heightTwips >= 9000; }

QString screenTooSmallText()
{
    return QStringLiteral("이 프로그램은 해상도 800*600(작은글꼴)이상에서 작동됩니다\n"
                          "시작-설정-제어판-디스플레이에서 해상도를 조정하시기 바랍니다");
}

bool isNotice(const QString &text) { return text.size() > 5; }
bool isUrgent(const QString &text) { return text.startsWith(QLatin1Char('<')); }
QString scrollingCaption(const QString &notice) { return QString(30, QLatin1Char(' ')) + notice; }

QString rotateLeft(const QString &caption)
{
    // The length stays the same, so repeated ticks bring the caption back to its start: "abc"
    // becomes "bca", then "cab".
    return caption.isEmpty() ? caption : caption.mid(1) + caption.at(0);
}

bool isOpenableLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QString defaultNotice()
{
    return QStringLiteral("동문회원관리 프로그램을 이용해 주셔서 감사합니다.\r\n\r\n"
                          "프로그램 사용 중 궁금하신 점은 아래로 연락 주십시요.\r\n"
                          "  고객지원: 02-000-0000 (평일 09:00 ~ 18:00)\r\n"
                          "  전자우편: support@brevold.example\r\n\r\n"
                          "원격지원이 필요하시면 아래의 [원격지원] 단추를 눌러 주십시요.");
}

std::optional<Pasted> parsePaste(const QString &clipboard)
{
    QString text = clipboard.trimmed();
    for (QChar &c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    if (text.isEmpty())
        return std::nullopt;
    Pasted p;
    p.shown = text;
    if (!text.contains(QLatin1Char('/'))) {
        p.id = text;
        return p;
    }
    p.hasSlash = true;
    // The last slash decides, and blanks bound the words beside it: "id: hong/pw12 memo" gives the
    // id "hong" and the password "pw12". With "a/b/c" the id is "b" and the password "c".
    const QStringList pieces = text.split(QLatin1Char('/'));
    const QStringList before = pieces.at(pieces.size() - 2).trimmed().split(QLatin1Char(' '));
    const QStringList after = pieces.last().trimmed().split(QLatin1Char(' '));
    p.id = before.last();
    p.password = after.first();
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    const qsizetype at = text.indexOf(p.password, slash + 1);
    if (!p.password.isEmpty() && at >= 0)
        p.shown = text.left(at) + QString(p.password.size(), QLatin1Char('*')) + text.mid(at + p.password.size());
    return p;
}

QString pasteQuestion(const Pasted &p)
{
    return QStringLiteral("클립보드 내용을 붙여넣기 하시겠습니까?\n\n") + p.shown;
}

} // namespace signin
