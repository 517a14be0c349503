#pragma once
// The desktop keyring through QtKeychain (Secret Service). Each call waits for its job; where no keyring runs the
// job fails at once and the call answers NoKeyring. The library's plain-text fallback is never used.
#include "platform/secret_store.h"

class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("dongmun"));
    Result write(const QString &key, const QString &secret) override;
    Result read(const QString &key, QString &secret) override;
    Result remove(const QString &key) override;

private:
    QString service_;
};
