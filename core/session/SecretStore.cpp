/*
 * Keeps secrets in the desktop's keychain through QtKeychain, unless another store has been
 * installed. PasswordStore picks the store at each call. Every keychain operation makes a job,
 * lets prepared set its key and options, and hands it to start; the outcome reaches the caller's
 * callback when the job finishes.
 */
#include "session/SecretStore.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace {

const QString ServiceName = QStringLiteral("QuibBaduk");

// The desktop's store through QtKeychain, without its clear-text fallback.
// Each job deletes itself once it has answered.
class KeychainStore : public SecretStore
{
public:
    void Write(const QString& key, const QString& secret, QObject* context, Done done) override
    {
        auto* job = prepared(new QKeychain::WritePasswordJob(ServiceName), key);
        job->setTextData(secret);
        start(job, context, [done](QKeychain::Job& j) { done(j.error() == QKeychain::NoError); });
    }

    void Read(const QString& key, QObject* context, ReadDone done) override
    {
        auto* job = prepared(new QKeychain::ReadPasswordJob(ServiceName), key);
        // The typed job is captured because textData belongs to the read job, not to the base
        // class passed in.
        start(job, context, [done, job](QKeychain::Job& j) {
            if (j.error() == QKeychain::NoError)
                done(job->textData());
            else
                done(std::nullopt);
        });
    }

    void Remove(const QString& key, QObject* context, Done done) override
    {
        auto* job = prepared(new QKeychain::DeletePasswordJob(ServiceName), key);
        start(job, context, [done](QKeychain::Job& j) {
            // A missing entry counts as removed, since nothing is left under the key.
            done(j.error() == QKeychain::NoError || j.error() == QKeychain::EntryNotFound);
        });
    }

private:
    template <typename JobType> static JobType* prepared(JobType* job, const QString& key)
    {
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        return job;
    }

    static void start(QKeychain::Job* job, QObject* context,
                      std::function<void(QKeychain::Job&)> answer)
    {
        // Connected before the start so that no answer is missed. If context is destroyed first,
        // Qt drops the connection and the callback does not run.
        QObject::connect(job, &QKeychain::Job::finished, context,
                         [answer](QKeychain::Job* j) { answer(*j); });
        job->start();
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

// The store is not owned: it must outlive its use here. Null brings the keychain back.
void SetPasswordStore(SecretStore* store)
{
    installed() = store;
}
