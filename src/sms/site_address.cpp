/*
 * Keeps the service address in the first line of service.txt and supplies the texts for changing
 * it. A caller has to ask refusal before write, because write stores the trimmed address without
 * checking it. read falls back when the file does not load or its first line is blank.
 */
#include "sms/site_address.h"

#include "platform/option_file.h"
#include "shell/account_login.h"

#include <QUrl>

namespace smssite {
namespace {
QString servicePath(const QString &settingsFolder) { return settingsFolder + QStringLiteral("service.txt"); }
} // namespace

QString questionText() { return QStringLiteral("접속 사이트를 다시 입력해 주세요"); }
QString titleText() { return QStringLiteral("접속사이트변경"); }

std::optional<QString> refusal(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() && login::mayCarryPassword(address))
        return std::nullopt;
    return QStringLiteral("접속 사이트는 https:// 로 시작하는 주소(또는 이 컴퓨터의 체험용 서버)만 쓸 수 있습니다.");
}

QString confirmText(const QString &address)
{
    return QStringLiteral("접속 사이트를 ") + address.trimmed() + QStringLiteral("(으)로 바꾸시겠습니까?");
}

QString changedText(const QString &address)
{
    return QStringLiteral("접속 사이트를 ") + address.trimmed()
        + QStringLiteral("로 수정하였습니다. 재실행 해주시기 바랍니다.");
}

QString read(const QString &settingsFolder, const QString &fallback)
{
    OptionFile f(servicePath(settingsFolder));
    const QString first = f.load() ? f.lineAt(0, QString()).trimmed() : QString();
    return first.isEmpty() ? fallback : first;
}

void write(const QString &settingsFolder, const QString &address)
{
    OptionFile f(servicePath(settingsFolder));
    f.load();
    f.setLine(0, address.trimmed());
    f.save();
}

} // namespace smssite
