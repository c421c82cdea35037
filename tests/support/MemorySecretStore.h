#pragma once

#include "platform/orvoaccount/TokenStore.h"

#include <QHash>
#include <QString>

#include <memory>

// Puts an in-memory secret store behind OrvoAccount::TokenStore::create for
// the fixture's lifetime. Every store it opens shares `entries`, as handles
// on the real secret store do. Header-only: tests that use it link the
// platform layer anyway.
class MemorySecretStore
{
public:
    // appId -> key -> value
    QHash<QString, QHash<QString, QString>> entries;
    // false: create() gives null, as when no secret store answers.
    bool available = true;
    // true: lookups fail, as when the user refuses to unlock the store.
    bool lookupsFail = false;
    // true: writes keep nothing and say so, as a locked collection does.
    bool writesFail = false;
    // How often create() was asked for a store.
    int opened = 0;

    MemorySecretStore()
    {
        OrvoAccount::TokenStore::setFactory(
            [this](const QString& appId) -> std::unique_ptr<OrvoAccount::TokenStore> {
                ++opened;
                if (!available)
                    return nullptr;
                return std::make_unique<Handle>(entries[appId], lookupsFail, writesFail);
            });
    }
    ~MemorySecretStore() { OrvoAccount::TokenStore::setFactory({}); }
    MemorySecretStore(const MemorySecretStore&) = delete;
    MemorySecretStore& operator=(const MemorySecretStore&) = delete;

    // Whether `text` is part of any stored value.
    bool holdsText(const QString& text) const
    {
        for (const auto& store : entries) {
            for (const QString& value : store) {
                if (value.contains(text))
                    return true;
            }
        }
        return false;
    }

private:
    class Handle : public OrvoAccount::TokenStore
    {
    public:
        Handle(QHash<QString, QString>& store, bool lookupsFail, bool writesFail)
            : m_store(store), m_lookupsFail(lookupsFail), m_writesFail(writesFail)
        { }

        Entry lookup(const QString& key) override
        {
            if (m_lookupsFail)
                return { std::nullopt, true };
            const auto found = m_store.constFind(key);
            return { found != m_store.constEnd() ? std::optional<QString>(*found) : std::nullopt,
                false };
        }
        bool write(const QString& key, const QString& value) override
        {
            if (m_writesFail)
                return false;
            m_store.insert(key, value);
            return true;
        }
        bool remove(const QString& key) override
        {
            m_store.remove(key);
            return true;
        }

    private:
        QHash<QString, QString>& m_store;
        bool m_lookupsFail;
        bool m_writesFail;
    };
};
