#pragma once
// Keyrings for tests: one that keeps secrets in memory, and one that behaves as a desktop without a keyring
// (every job fails at once).
#include "platform/secret_store.h"

#include <QMap>

class FakeSecretStore : public SecretStore {
public:
    Result write(const QString &key, const QString &secret) override
    {
        secrets[key] = secret;
        return Result::Ok;
    }
    Result read(const QString &key, QString &secret) override
    {
        if (!secrets.contains(key))
            return Result::NotFound;
        secret = secrets.value(key);
        return Result::Ok;
    }
    Result remove(const QString &key) override
    {
        return secrets.remove(key) ? Result::Ok : Result::NotFound;
    }
    QMap<QString, QString> secrets;
};

class NoSecretStore : public SecretStore {
public:
    Result write(const QString &, const QString &) override { return Result::NoKeyring; }
    Result read(const QString &, QString &) override { return Result::NoKeyring; }
    Result remove(const QString &) override { return Result::NoKeyring; }
};
