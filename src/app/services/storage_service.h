#pragma once

#include <QString>
#include <optional>

class PreferencesStore;

// The learner's progress and two settings, kept in the platform's preferences store.
// Exercise scores live under lessonId + "_exercise_" + index, experience points under
// lessonId + "_xp". Failures of the store reach the caller.
class StorageService {
public:
    static inline const QString kCustomLessonSetPathKey = QStringLiteral("custom_lesson_set_path");
    static inline const QString kLocaleOverrideKey = QStringLiteral("locale_override");

    static StorageService& instance();

    // Opens the preferences store of the active plugin registry; must run before anything else.
    void init();
    bool isInitialised() const { return store_ != nullptr; }

    std::optional<QString> getCustomLessonSetPath() const;
    void setCustomLessonSetPath(const QString& path);
    std::optional<QString> getLocaleOverride() const;
    void setLocaleOverride(const QString& code);
    void clearLocaleOverride();

    int getExerciseScore(const QString& lessonId, int index) const;
    void setExerciseScore(const QString& lessonId, int index, int score);
    void resetExerciseScore(const QString& lessonId, int index);

    int getLessonXp(const QString& lessonId) const;
    // Adds delta to the lesson's points; the stored value never goes below 0.
    void updateLessonXp(const QString& lessonId, int delta);

    // Clears every key except the custom lesson set path, which is written back.
    void resetAllScores();

    static QString exerciseKey(const QString& lessonId, int index);
    static QString xpKey(const QString& lessonId);

    void resetForTests() { store_ = nullptr; }

private:
    StorageService() = default;
    PreferencesStore& store() const;

    PreferencesStore* store_ = nullptr;
};
