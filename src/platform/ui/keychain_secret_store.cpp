/*
 * Runs each keyring operation as a QtKeychain job and waits for it in a local event loop, so the
 * asynchronous library can be used as a plain call. Write, read and remove set up their own job
 * and hand it to the shared run, which turns the job's error into a Result.
 */
#include "platform/ui/keychain_secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
SecretStore::Result resultOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError: return SecretStore::Result::Ok;
    case QKeychain::EntryNotFound: return SecretStore::Result::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::NotImplemented: return SecretStore::Result::NoKeyring;
    default: return SecretStore::Result::Failed;
    }
}

template <class J>
SecretStore::Result run(J &job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events still run here; user input waits until the job is done.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return resultOf(job);
}
} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

SecretStore::Result KeychainSecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

SecretStore::Result KeychainSecretStore::read(const QString &key, QString &secret)
{
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    const Result r = run(job);
    // On a failure the caller's secret stays as it was.
    if (r == Result::Ok)
        secret = job.textData();
    return r;
}

SecretStore::Result KeychainSecretStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    return run(job);
}
