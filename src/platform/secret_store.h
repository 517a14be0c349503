#pragma once
// Where remembered passwords live: the desktop keyring, never a file. The program's implementation talks to the
// Secret Service through QtKeychain; tests use an in-memory store or one that has no keyring.
#include <QString>

class SecretStore {
public:
    enum class Result { Ok, NotFound, NoKeyring, Failed };
    virtual ~SecretStore() = default;
    virtual Result write(const QString &key, const QString &secret) = 0;
    virtual Result read(const QString &key, QString &secret) = 0;
    virtual Result remove(const QString &key) = 0;
};
