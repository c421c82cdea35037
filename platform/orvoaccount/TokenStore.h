#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace OrvoAccount {

// Text secrets keyed by application id and key, kept in the desktop's secret
// store. There is no plain-text fallback: without a secret store create()
// gives null. Every call is synchronous.
class TokenStore
{
public:
    using Factory = std::function<std::unique_ptr<TokenStore>(const QString& appId)>;

    virtual ~TokenStore() = default;

    // The store of `appId`, or null when no secret store answers.
    static std::unique_ptr<TokenStore> create(const QString& appId);

    // Puts another store behind every later create() (tests use an in-memory
    // one); an empty factory brings back the desktop's secret store.
    static void setFactory(Factory factory);

    // What a lookup found: the text last written under the key, or none; a
    // failed lookup (the store could not tell, e.g. its unlock was refused)
    // finds none either.
    struct Entry
    {
        std::optional<QString> text;
        bool failed = false;
    };

    virtual Entry lookup(const QString& key) = 0;
    // The text last written under the key; no value when there is none.
    std::optional<QString> read(const QString& key) { return lookup(key).text; }
    // Replaces the entry; true when stored.
    virtual bool write(const QString& key, const QString& value) = 0;
    // Deletes the entry; true when it is gone (also when there was none).
    virtual bool remove(const QString& key) = 0;
};

} // namespace OrvoAccount
