// The real preferences store, kept in a temporary folder.
#include "qsettings_preferences_store.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class QSettingsPreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before open() so that this store, and every store the tests open later, keeps its
        // user-scope settings under the temporary folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        store.open();
    }

    // Declared before store, so the folder is created before the store and removed only after the
    // store is destroyed.
    QTemporaryDir folder;
    QSettingsPreferencesStore store;
};

TEST_F(QSettingsPreferencesStoreTest, ValuesKeepTheirTypeAcrossInstances)
{
    store.setString(QStringLiteral("custom_lesson_set_path"), QStringLiteral("/home/ana/Documents/lessonsets"));
    store.setString(QStringLiteral("locale_override"), QStringLiteral("42"));
    store.setInt(QStringLiteral("greetings_exercise_0"), 3);
    store.setInt(QStringLiteral("greetings_xp"), 0);

    // A second instance opened after the writes must read back both the values and their kinds.
    QSettingsPreferencesStore reopened;
    reopened.open();
    EXPECT_EQ(reopened.getString(QStringLiteral("custom_lesson_set_path")),
              QStringLiteral("/home/ana/Documents/lessonsets"));
    EXPECT_EQ(reopened.getString(QStringLiteral("locale_override")), QStringLiteral("42"));
    // "42" was stored as text, so it comes back as a string but never as an integer.
    EXPECT_FALSE(reopened.getInt(QStringLiteral("locale_override")).has_value()) << "a text is not an integer";
    EXPECT_EQ(reopened.getInt(QStringLiteral("greetings_exercise_0")), 3);
    // Zero must read back as a present value, not as missing.
    EXPECT_EQ(reopened.getInt(QStringLiteral("greetings_xp")), 0);
    // An integer is not offered as a string either.
    EXPECT_FALSE(reopened.getString(QStringLiteral("greetings_xp")).has_value());
    EXPECT_FALSE(reopened.getInt(QStringLiteral("missing")).has_value());
}

TEST_F(QSettingsPreferencesStoreTest, RemoveAndClearReachTheFile)
{
    store.setInt(QStringLiteral("a_exercise_0"), 1);
    store.setInt(QStringLiteral("a_exercise_1"), 2);
    store.remove(QStringLiteral("a_exercise_0"));
    QSettingsPreferencesStore reopened;
    reopened.open();
    // After the removal only the second key is left.
    EXPECT_EQ(reopened.keys(), QStringList{QStringLiteral("a_exercise_1")});

    store.clear();
    QSettingsPreferencesStore cleared;
    cleared.open();
    EXPECT_TRUE(cleared.keys().isEmpty());
}

TEST_F(QSettingsPreferencesStoreTest, KeysWithUnusualCharactersRoundTrip)
{
    // Keys with non-ASCII letters, spaces, '=', ';' and brackets; key i gets the value i + 1 (1,
    // 2, 3), so two mixed-up keys would show the wrong number.
    const QStringList keys = {QStringLiteral("lección 1_xp"), QStringLiteral("a b=c;d_exercise_0"),
                              QStringLiteral("[x]_xp")};
    for (int i = 0; i < keys.size(); ++i)
        store.setInt(keys[i], i + 1);
    QSettingsPreferencesStore reopened;
    reopened.open();
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(reopened.getInt(keys[i]), i + 1) << keys[i].toStdString();
}
}  // namespace
