#pragma once

#include "session/SecretStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// A secret store in memory; with answers off it behaves like a desktop
// without a store. Like the desktop's, it answers from the event loop; while
// held it keeps its answers until release().
class FakeSecretStore : public SecretStore
{
public:
    bool answers = true;
    bool held = false;
    QHash<QString, QString> entries;

    void Write(const QString& key, const QString& secret, QObject* context, Done done) override
    {
        if (answers)
            entries.insert(key, secret);
        answer(context, [done, ok = answers] { done(ok); });
    }
    void Read(const QString& key, QObject* context, ReadDone done) override
    {
        std::optional<QString> secret;
        if (answers && entries.contains(key))
            secret = entries.value(key);
        answer(context, [done, secret] { done(secret); });
    }
    void Remove(const QString& key, QObject* context, Done done) override
    {
        entries.remove(key);
        answer(context, [done, ok = answers] { done(ok); });
    }

    qsizetype pending() const { return m_pending.size(); }
    void release()
    {
        held = false;
        const auto pending = std::exchange(m_pending, {});
        for (const auto& [context, call] : pending)
            if (context)
                call();
    }

private:
    void answer(QObject* context, std::function<void()> call)
    {
        if (held)
            m_pending.append({QPointer<QObject>(context), std::move(call)});
        else
            QTimer::singleShot(0, context, std::move(call));
    }

    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_pending;
};
