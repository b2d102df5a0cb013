#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The per-user key-value store that survives restarts. Values are texts or integers.
// Failures of the underlying store are thrown as std::runtime_error.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    // Opens the store; throws when it cannot be used.
    virtual void open() = 0;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setInt(const QString& key, qint64 value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual void clear() = 0;
    virtual QStringList keys() const = 0;
};
