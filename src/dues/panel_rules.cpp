#include "dues/panel_rules.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "platform/vb.h"

namespace dues {

QString amountForEditing(const QString &shown)
{
    return Su(shown);
}

QString amountForShowing(const QString &typed)
{
    return vb::Format(vb::Val(Su(typed)), QStringLiteral("###,###,##0"));
}

bool dateRuleTakes(QChar key)
{
    // Backspace, Ctrl+C, Ctrl+V, Ctrl+X as the characters they type.
    return key != QChar(8) && key != QChar(3) && key != QChar(22) && key != QChar(24);
}

QString dateBeforeKey(const QString &text, QChar key)
{
    // A separator the user types himself goes in as it is: "2023" and "." give "2023.", never "2023..".
    if (!dateRuleTakes(key) || key == QLatin1Char('.') || key == QLatin1Char('-'))
        return text;
    const QLatin1Char dash('-');
    QString out = text;
    QString t = TrimSpaces(out);
    if (LenH(t) == 4 && !t.endsWith(dash))
        out += QLatin1Char('.');
    t = TrimSpaces(out);
    const int n = LenH(t);
    const bool dashedMonth = t.size() >= 7 && t[6] == dash && n > 6;
    if (!dashedMonth && n == 7 && !t.endsWith(dash))
        out += QLatin1Char('.');
    return out;
}

std::pair<QDate, QDate> certificatePeriod(int workYear)
{
    return {QDate(workYear, 1, 1), QDate(workYear, 12, 1)};
}

} // namespace dues
