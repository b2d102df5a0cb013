/*
 * Widget tests for the settings screen's locale picker and for the about screen, each built on a
 * TestEnvironment whose services are initialised first. The settings fixture writes a lesson-set
 * folder with English and Russian strings and one lesson each, and points StorageService at it.
 * LocalizationService is loaded only inside show(), so a test can set the locale override or the
 * default QLocale before the screen reads them. The tests then drive the combo box or the save
 * call and check that the stored override, the loaded locale and lessons, the message bar and the
 * app bar title agree.
 */
#include "build_settings.h"
#include "screens/about_screen.h"
#include "screens/settings_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/locale_item_delegate.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.initServices();
        // Only en and ru get a folder here; every other language the picker lists has none, which
        // the availability marks and the refused save below depend on.
        LessonSetBuilder(root())
            .uiJson(QStringLiteral("en"), R"({"app_title":"English","settings_title":"Settings"})")
            .uiJson(QStringLiteral("ru"), R"({"app_title":"Russian","settings_title":"Настройки"})")
            .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1)
            .lesson(QStringLiteral("ru"), QStringLiteral("r1"), 1);
        // Makes the folder just built the lesson source, so load(root()) in show() and later
        // locale switches read it.
        StorageService::instance().setCustomLessonSetPath(root());
    }

    QString root() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    // The localization is loaded before the screen is constructed because the screen fills its
    // picker and picks its selection from what is loaded at that moment.
    SettingsScreen* show()
    {
        LocalizationService::instance().load(root());
        auto* screen = new SettingsScreen;
        navigator.push(screen);
        navigator.show();
        return screen;
    }
    // Looks the row up by item data, the locale code, not by the shown name; returns -1 when the
    // code is not listed.
    int rowOf(SettingsScreen* screen, const QString& code) const { return screen->localeField()->findData(code); }

    TestEnvironment environment;
    // Declared after the environment, so by C++ member order the navigator and its screens are
    // destroyed while the environment still exists.
    Navigator navigator;
};

TEST_F(SettingsScreenTest, ShowsEveryLanguageAndMarksTheAvailableOnes)
{
    StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    SettingsScreen* screen = show();
    QComboBox* field = screen->localeField();
    // Every known language is listed whether or not its folder exists, so the count is sixteen
    // rather than two.
    ASSERT_EQ(field->count(), 16);
    EXPECT_EQ(field->itemText(0), QStringLiteral("English"));
    // Counts rows that the delegate's availability role marks; only en and ru have folders, so
    // exactly two.
    int marked = 0;
    for (int row = 0; row < field->count(); ++row)
        marked += field->itemData(row, LocaleItemDelegate::kAvailableRole).toBool() ? 1 : 0;
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(field->itemData(rowOf(screen, QStringLiteral("ru")), LocaleItemDelegate::kAvailableRole).toBool());
    EXPECT_EQ(field->currentText(), QStringLiteral("English"));
}

TEST_F(SettingsScreenTest, WithoutOverrideTheCurrentLocaleIsSelected)
{
    // A default-constructed QLocale copies the current default, so it can be put back once the
    // screen has read ru_RU.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    SettingsScreen* screen = show();
    QLocale::setDefault(previous);
    // With no override the screen reduces the default locale ru_RU to its language code ru to
    // choose the row.
    EXPECT_EQ(screen->selectedLocale(), QStringLiteral("ru"));
    EXPECT_EQ(screen->localeField()->currentText(), QStringLiteral("Russian"));
}

TEST_F(SettingsScreenTest, ChoosingAnAvailableLocaleSwitchesAndSaysSo)
{
    StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    SettingsScreen* screen = show();
    // setCurrentIndex does not emit activated, so the test emits it by hand, as a user's pick from
    // the list would.
    screen->localeField()->setCurrentIndex(rowOf(screen, QStringLiteral("ru")));
    Q_EMIT screen->localeField()->activated(rowOf(screen, QStringLiteral("ru")));
    EXPECT_EQ(StorageService::instance().getLocaleOverride(), QStringLiteral("ru"));
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("ru"));
    // Switching reloads the lessons, so the first one is now the Russian set's r1.
    EXPECT_EQ(LocalizationService::instance().lessons().first()->lessonId, QStringLiteral("r1"));
    ASSERT_NE(MessageBar::current(screen), nullptr);
    EXPECT_EQ(MessageBar::current(screen)->text(), QStringLiteral("Locale set to Russian"));
    // The app bar is retitled from settings_title in the Russian strings file.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Настройки"));
}

TEST_F(SettingsScreenTest, ALocaleWithoutStringsKeepsThePreviousChoiceAndAWorkingSet)
{
    StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    SettingsScreen* screen = show();
    // de has no folder here, so the save returns false and the picker, message bar, loaded
    // strings, lessons and stored override all stay on en.
    EXPECT_FALSE(screen->saveLocaleOverride(QStringLiteral("de")));
    EXPECT_EQ(screen->localeField()->currentText(), QStringLiteral("English"));
    EXPECT_EQ(MessageBar::current(screen), nullptr);
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(LocalizationService::instance().appTitle(), QStringLiteral("English"));
    EXPECT_FALSE(LocalizationService::instance().lessons().isEmpty());
    EXPECT_EQ(StorageService::instance().getLocaleOverride(), QStringLiteral("en"));
}

// Needs only initialised services, not the settings fixture's lesson folder.
TEST(AboutScreenTest, ShowsTheFixedTextsAndOpensTheWebsite)
{
    TestEnvironment environment;
    environment.initServices();
    AboutScreen screen;
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("productName"))->text(), QStringLiteral("Wordwell"));
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("version"))->text(), QStringLiteral("Version: 1.2.2+26"));
    EXPECT_TRUE(screen.findChild<QLabel*>(QStringLiteral("description"))->text().endsWith(
        QStringLiteral("\n\nBug reports: ") + QString::fromUtf8(BuildSettings::kContactEmail)));
    // The environment records launched URLs instead of opening them, so one entry means the button
    // launched exactly once.
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("websiteButton")), Qt::LeftButton);
    ASSERT_EQ(environment.urls().launched.size(), 1);
    EXPECT_EQ(environment.urls().launched.first(), QUrl(QString::fromUtf8(BuildSettings::kWebsiteUrl)));
}
}  // namespace
