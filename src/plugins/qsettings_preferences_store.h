#pragma once

#include "platform/preferences_store.h"

#include <memory>

class QSettings;

// The platform's per-user preferences (QSettings in its native format). Every write is flushed
// at once and a failure is thrown, so progress is never silently lost.
class QSettingsPreferencesStore : public PreferencesStore {
public:
    QSettingsPreferencesStore();
    ~QSettingsPreferencesStore() override;

    void open() override;
    std::optional<QString> getString(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    void setInt(const QString& key, qint64 value) override;
    void remove(const QString& key) override;
    void clear() override;
    QStringList keys() const override;

private:
    QSettings& settings() const;
    void flush();

    std::unique_ptr<QSettings> settings_;
};
