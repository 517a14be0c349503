/*
 * Fills SmsSettings from sms.ini through a table that pairs each key with a member, so unknown
 * keys are passed over and absent ones keep the member's default. A new setting needs both a
 * member and a table row.
 */
#include "sms/sms_settings.h"

#include "common/app_state.h"
#include "common/web_client.h"
#include "shell/text_lines.h"

namespace smssettings {

QString filePath(const AppState &state) { return state.gsWinDir + QStringLiteral("sms.ini"); }

SmsSettings load(const AppState &state)
{
    SmsSettings s;
    const struct {
        const char *key;
        QString SmsSettings::*field;
    } keys[] = {
        {"support_phone", &SmsSettings::supportPhone}, {"credit_page", &SmsSettings::creditPage},
        {"sending_server", &SmsSettings::sendingServer}, {"aligo_guide", &SmsSettings::aligoGuide},
        {"aligo_home", &SmsSettings::aligoHome},         {"aligo_key_page", &SmsSettings::aligoKeyPage},
        {"credit_account", &SmsSettings::creditAccount}, {"credit_holder", &SmsSettings::creditHolder},
    };
    for (const auto &[key, value] : shelltext::readSettings(filePath(state)))
        for (const auto &k : keys)
            if (key == QLatin1String(k.key))
                s.*(k.field) = value;
    return s;
}

QString pageAddress(const AppState &state, const QString &page)
{
    // The match is case-sensitive and needs the full scheme; "/sms-service/aligo-guide" has none
    // and goes behind serviceBase.
    if (page.startsWith(QLatin1String("https://")) || page.startsWith(QLatin1String("http://")))
        return page;
    return web::serviceAddress(state.serviceBase, page);
}

} // namespace smssettings
