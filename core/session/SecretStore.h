#pragma once

#include <QString>
#include <optional>

// Where a saved login password is kept: the desktop's secret store, never a
// file. Each call answers false (or nothing) when no store answers.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual bool Write(const QString& key, const QString& secret) = 0;
    // Nothing when the key is absent or no store answers.
    virtual std::optional<QString> Read(const QString& key) = 0;
    virtual bool Remove(const QString& key) = 0;
};

// The process-wide store; tests install a fake, nullptr puts the desktop's back.
SecretStore& PasswordStore();
void SetPasswordStore(SecretStore* store);
