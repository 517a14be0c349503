#pragma once
// What the parts of the message window share while it is open: the messaging account and its sign-in, the
// prices, the balance, the provider link and the sender number. The message window owns one; the results window
// reads it. Plain values only, so the send runs and the results actions run in tests without a window.
#include <QString>

namespace sms {

// The outside provider's link as the online service last reported it.
struct ProviderLink {
    QString provider;             // "provider": "aligo" when the account's sending goes through Aligo
    bool ownSendingStopped = false;   // "dastrelStop" = "Y": only Aligo may be used
    QString aligoKeyMask;         // masked API key, for display
    QString aligoUserId;          // empty: no link
    int aligoSmsCount = 0;        // messages the Aligo balance allows, by kind
    int aligoLmsCount = 0;
    int aligoMmsCount = 0;
    int aligoPoint = 0;           // Aligo balance in won
    QString aligoError;           // error of the last Aligo balance query

    bool linked() const { return !aligoUserId.isEmpty(); }
};

// Prices of one message in won.
inline constexpr int kShortPrice = 19;
inline constexpr int kLongPrice = 49;
inline constexpr int kPicturePrice = 130;

struct SmsSession {
    // The messaging account (the id and password boxes); the password never leaves memory except to the service
    // and the keyring.
    QString accountId;
    QString password;
    bool signedIn = false;        // the id box's "Login" tag and the signed-in panel
    bool socialSignIn = false;    // signed in through a social provider's token
    qint64 balance = 0;           // mlBalance: the account's balance at the online service, in won
    QString mphone;               // the account's mobile number and e-mail as the sign-in reported them
    QString email;

    int shortPrice = kShortPrice;
    int longPrice = kLongPrice;
    int picturePrice = kPicturePrice;

    ProviderLink link;
    QString providerChoice;       // the user's choice of sending provider (smsprov.brv); "aligo" or empty (our own)
    QString senderNumber;         // the sender number box (sendno.brv)

    // The provider a send goes through: "aligo" when the user chose it and the link exists, else "" (our own).
    QString sendingProvider() const
    {
        return providerChoice == QLatin1String("aligo") && link.linked() ? QStringLiteral("aligo") : QString();
    }
};

} // namespace sms
