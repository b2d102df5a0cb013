#pragma once

#include "platform/preferences_store.h"

#include <QMap>
#include <QVariant>

// A preferences store that lives only in memory: used by the headless lesson set check, which
// must not touch the user's real progress, and by tests.
class MemoryPreferencesStore : public PreferencesStore {
public:
    void open() override { opened_ = true; }
    bool isOpen() const { return opened_; }
    std::optional<QString> getString(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    void setString(const QString& key, const QString& value) override { values_[key] = value; }
    void setInt(const QString& key, qint64 value) override { values_[key] = value; }
    void remove(const QString& key) override { values_.remove(key); }
    void clear() override { values_.clear(); }
    QStringList keys() const override { return values_.keys(); }

private:
    bool opened_ = false;
    QMap<QString, QVariant> values_;
};
