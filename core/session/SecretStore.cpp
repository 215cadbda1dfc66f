#include "session/SecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const QString ServiceName = QStringLiteral("QuibBaduk");

// The desktop's store through QtKeychain, without its clear-text fallback.
// Jobs run in a local event loop, so callers get their answer at once.
class KeychainStore : public SecretStore
{
public:
    bool Write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(ServiceName);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        job.setTextData(secret);
        return run(job);
    }

    std::optional<QString> Read(const QString& key) override
    {
        QKeychain::ReadPasswordJob job(ServiceName);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        if (!run(job))
            return std::nullopt;
        return job.textData();
    }

    bool Remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(ServiceName);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        return run(job) || job.error() == QKeychain::EntryNotFound;
    }

private:
    static bool run(QKeychain::Job& job)
    {
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        return job.error() == QKeychain::NoError;
    }
};

SecretStore*& installed()
{
    static SecretStore* store = nullptr;
    return store;
}

} // namespace

SecretStore& PasswordStore()
{
    if (installed())
        return *installed();
    static KeychainStore desktop;
    return desktop;
}

void SetPasswordStore(SecretStore* store)
{
    installed() = store;
}
