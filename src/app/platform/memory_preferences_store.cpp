/*
 * Reads values back from the in-memory map and answers only when the stored variant has the
 * requested type, so a key written with setInt reads as absent through getString, and the reverse.
 */
#include "platform/memory_preferences_store.h"

std::optional<QString> MemoryPreferencesStore::getString(const QString& key) const
{
    const auto found = values_.find(key);
    if (found == values_.end() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

std::optional<qint64> MemoryPreferencesStore::getInt(const QString& key) const
{
    const auto found = values_.find(key);
    if (found == values_.end() || found->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return found->toLongLong();
}
