/*
 * Keeps progress and two settings in the active plugin's preferences store through one
 * process-wide instance. init() opens the store and must come first, because every accessor goes
 * through store(), which throws std::logic_error until then. Per-lesson values are found by keys
 * built from the lesson id, so reads and writes must use the same id and index.
 */
#include "services/storage_service.h"

#include "platform/plugin_registry.h"
#include "platform/preferences_store.h"

#include <algorithm>
#include <stdexcept>

StorageService& StorageService::instance()
{
    // A function-local static, created on first use; the private constructor makes it the only
    // instance.
    static StorageService service;
    return service;
}

void StorageService::init()
{
    PreferencesStore& preferences = PluginRegistry::active().preferences();
    // The store is opened before store_ is set, so if open() throws, isInitialised() stays false.
    preferences.open();
    store_ = &preferences;
}

PreferencesStore& StorageService::store() const
{
    if (!store_)
        throw std::logic_error("StorageService used before init()");
    return *store_;
}

std::optional<QString> StorageService::getCustomLessonSetPath() const
{
    return store().getString(kCustomLessonSetPathKey);
}

void StorageService::setCustomLessonSetPath(const QString& path)
{
    store().setString(kCustomLessonSetPathKey, path);
}

std::optional<QString> StorageService::getLocaleOverride() const
{
    return store().getString(kLocaleOverrideKey);
}

void StorageService::setLocaleOverride(const QString& code)
{
    store().setString(kLocaleOverrideKey, code);
}

void StorageService::clearLocaleOverride()
{
    store().remove(kLocaleOverrideKey);
}

QString StorageService::exerciseKey(const QString& lessonId, int index)
{
    return lessonId + QStringLiteral("_exercise_") + QString::number(index);
}

QString StorageService::xpKey(const QString& lessonId)
{
    return lessonId + QStringLiteral("_xp");
}

int StorageService::getExerciseScore(const QString& lessonId, int index) const
{
    return static_cast<int>(store().getInt(exerciseKey(lessonId, index)).value_or(0));
}

void StorageService::setExerciseScore(const QString& lessonId, int index, int score)
{
    store().setInt(exerciseKey(lessonId, index), score);
}

void StorageService::resetExerciseScore(const QString& lessonId, int index)
{
    store().remove(exerciseKey(lessonId, index));
}

int StorageService::getLessonXp(const QString& lessonId) const
{
    return static_cast<int>(store().getInt(xpKey(lessonId)).value_or(0));
}

void StorageService::updateLessonXp(const QString& lessonId, int delta)
{
    // A missing key counts as 0; with 5 stored and a delta of -8 the sum is -3, which is stored as
    // 0.
    const qint64 updated = store().getInt(xpKey(lessonId)).value_or(0) + delta;
    store().setInt(xpKey(lessonId), std::max<qint64>(updated, 0));
}

void StorageService::resetAllScores()
{
    // Read before clear() so it can be written back; the locale override is not kept.
    const std::optional<QString> customPath = getCustomLessonSetPath();
    store().clear();
    if (customPath)
        setCustomLessonSetPath(*customPath);
}
