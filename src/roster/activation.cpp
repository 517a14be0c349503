#include "roster/activation.h"

#include "platform/vb.h"

#include <QFile>

namespace roster {

bool readOrgData(const QString &path, std::array<QString, 8> &user)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = vb::readLines(f.readAll());
    for (int i = 0; i < int(user.size()) && i < lines.size(); ++i)
        user[i] = lines[i];
    return true;
}

bool showsCertificateButton(const Rules &rules, const QString &organisation)
{
    return rules.on(QStringLiteral("top.certificateButton"))
        && organisation.contains(rules.match(QStringLiteral("top.certificateButton")), Qt::CaseSensitive);
}

bool showsMemberCategory(const Rules &rules, const QString &loginId)
{
    return rules.on(QStringLiteral("top.memberCategory"))
        && loginId.startsWith(rules.match(QStringLiteral("top.memberCategory")), Qt::CaseSensitive);
}

} // namespace roster
