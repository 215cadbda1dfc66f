#pragma once

#include <QString>
#include <functional>
#include <optional>

class QObject;

// Where a saved login password is kept: the desktop's secret store, never a
// file. Every call returns at once and answers later, from the event loop,
// through its callback; the context must not be null, and an answer whose
// context is gone by then is dropped.
// Each answers false (or nothing) when no store answers.
class SecretStore
{
public:
    using Done = std::function<void(bool ok)>;
    // Nothing when the key is absent or no store answers.
    using ReadDone = std::function<void(std::optional<QString> secret)>;

    virtual ~SecretStore() = default;
    virtual void Write(const QString& key, const QString& secret, QObject* context, Done done) = 0;
    virtual void Read(const QString& key, QObject* context, ReadDone done) = 0;
    virtual void Remove(const QString& key, QObject* context, Done done) = 0;
};

// The process-wide store; tests install a fake, nullptr puts the desktop's back.
SecretStore& PasswordStore();
void SetPasswordStore(SecretStore* store);
