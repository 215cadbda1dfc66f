#pragma once

#include "session/SecretStore.h"

#include <QHash>
#include <QString>

// A secret store in memory; with answers off it behaves like a desktop
// without a store.
class FakeSecretStore : public SecretStore
{
public:
    bool answers = true;
    QHash<QString, QString> entries;

    bool Write(const QString& key, const QString& secret) override
    {
        if (!answers)
            return false;
        entries.insert(key, secret);
        return true;
    }
    std::optional<QString> Read(const QString& key) override
    {
        if (!answers || !entries.contains(key))
            return std::nullopt;
        return entries.value(key);
    }
    bool Remove(const QString& key) override
    {
        entries.remove(key);
        return answers;
    }
};
