/*
 * Checks StorageService against the PreferencesStore provided by TestEnvironment. The tests cover
 * reads of absent values, the key names written, the floor on experience points, and the two reset
 * operations. SetUp calls initServices before each test body, and the tests inspect the store
 * directly through environment.preferences().
 */
#include "services/storage_service.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace {
class StorageServiceTest : public ::testing::Test {
protected:
    void SetUp() override { environment.initServices(); }

    TestEnvironment environment;
    // Bound when the fixture is built, before SetUp runs initServices; it is used only inside test
    // bodies.
    StorageService& storage = StorageService::instance();
};

TEST_F(StorageServiceTest, AbsentValuesReadAsZeroOrAbsent)
{
    EXPECT_EQ(storage.getExerciseScore(QStringLiteral("lesson"), 0), 0);
    EXPECT_EQ(storage.getLessonXp(QStringLiteral("lesson")), 0);
    EXPECT_FALSE(storage.getCustomLessonSetPath().has_value());
    EXPECT_FALSE(storage.getLocaleOverride().has_value());
}

TEST_F(StorageServiceTest, UsesTheDocumentedKeys)
{
    storage.setExerciseScore(QStringLiteral("greetings"), 2, 4);
    storage.updateLessonXp(QStringLiteral("greetings"), 1);
    storage.setCustomLessonSetPath(QStringLiteral("/sets/lessonsets"));
    storage.setLocaleOverride(QStringLiteral("de"));
    PreferencesStore& store = environment.preferences();
    // Scores are stored under "<lesson>_exercise_<index>" and experience under "<lesson>_xp".
    EXPECT_EQ(store.getInt(QStringLiteral("greetings_exercise_2")), 4);
    EXPECT_EQ(store.getInt(QStringLiteral("greetings_xp")), 1);
    EXPECT_EQ(store.getString(QStringLiteral("custom_lesson_set_path")), QStringLiteral("/sets/lessonsets"));
    EXPECT_EQ(store.getString(QStringLiteral("locale_override")), QStringLiteral("de"));
}

TEST_F(StorageServiceTest, ExperiencePointsNeverGoBelowZero)
{
    const QString lesson = QStringLiteral("verbs");
    // Each pair is a delta and the expected total. Starting from 0, -1 stays at 0, then the total
    // goes 1, 2, 1, 0, a further -1 keeps 0, and +1 gives 1.
    const std::vector<std::pair<int, int>> steps = {{-1, 0}, {+1, 1}, {+1, 2}, {-1, 1}, {-1, 0}, {-1, 0}, {+1, 1}};
    for (const auto& [delta, expected] : steps) {
        storage.updateLessonXp(lesson, delta);
        EXPECT_EQ(storage.getLessonXp(lesson), expected) << "after applying " << delta;
    }
}

TEST_F(StorageServiceTest, ResetExerciseScoreRemovesOnlyThatKey)
{
    storage.setExerciseScore(QStringLiteral("a"), 0, 3);
    storage.setExerciseScore(QStringLiteral("a"), 1, 2);
    storage.resetExerciseScore(QStringLiteral("a"), 0);
    EXPECT_FALSE(environment.preferences().getInt(QStringLiteral("a_exercise_0")).has_value());
    EXPECT_EQ(storage.getExerciseScore(QStringLiteral("a"), 1), 2);
}

TEST_F(StorageServiceTest, ResetAllScoresKeepsOnlyTheCustomLessonSetPath)
{
    storage.setCustomLessonSetPath(QStringLiteral("/sets/lessonsets"));
    storage.setLocaleOverride(QStringLiteral("de"));
    storage.setExerciseScore(QStringLiteral("a"), 0, 3);
    storage.updateLessonXp(QStringLiteral("a"), 1);
    storage.resetAllScores();
    // The locale override is removed along with scores and experience; only the custom path key is
    // left.
    EXPECT_EQ(environment.preferences().keys(), QStringList{QStringLiteral("custom_lesson_set_path")});
    EXPECT_EQ(storage.getCustomLessonSetPath(), QStringLiteral("/sets/lessonsets"));
}

TEST_F(StorageServiceTest, ResetAllScoresWithoutCustomPathLeavesAnEmptyStore)
{
    storage.setLocaleOverride(QStringLiteral("de"));
    storage.resetAllScores();
    EXPECT_TRUE(environment.preferences().keys().isEmpty());
}
}  // namespace
