#pragma once

#include "home_lesson_list.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/navigator.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// Runs the study aids the way a learner reaches them: the home screen of a lesson set written
// for the test (or of the built-in set) in a navigator, its menu, and the lesson screen. Speech
// and sound go to the fakes of the test environment.
class StudyAidFixture : public ::testing::Test {
public:
    // A lesson without exercises (so never locked) with more keys after a comma, e.g.
    // R"("flash_cards":[...])".
    static QByteArray lessonJson(const QString& id, int sortOrder, const QString& keys = QString())
    {
        return QStringLiteral(R"({"lesson_id":"%1","lesson_name":"Lesson %1","sort_order":%2,"exercises":[]%3})")
            .arg(id)
            .arg(sortOrder)
            .arg(keys.isEmpty() ? QString() : QStringLiteral(",") + keys)
            .toUtf8();
    }

protected:
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    }

    // Writes a set with these lessons (en/<id>.json), loads it and shows its home screen.
    LessonListScreen* showHome(const QList<std::pair<QString, QByteArray>>& lessons)
    {
        const QString root = QDir(environment.documents()).filePath(QStringLiteral("lessonsets"));
        LessonSetBuilder set(root);
        set.uiJson(QStringLiteral("en"), R"({"app_title":"Study set","teaching":"es-ES"})");
        for (const auto& [id, json] : lessons)
            set.file(QStringLiteral("en/") + id + QStringLiteral(".json"), json);
        StorageService::instance().setCustomLessonSetPath(root);
        LocalizationService::instance().load(root);
        return pushHome();
    }

    LessonListScreen* showBuiltInHome()
    {
        LocalizationService::instance().load(std::nullopt);
        return pushHome();
    }

    // Opens the menu with its button and clicks one of its entries.
    void clickMenuEntry(const char* objectName)
    {
        auto* home = qobject_cast<LessonListScreen*>(navigator->widget(0));
        ASSERT_NE(home, nullptr);
        QTest::mouseClick(home->findChild<QToolButton*>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::qWait(250); // the menu slides in
        auto* entry = home->drawer()->findChild<QPushButton*>(QString::fromLatin1(objectName));
        ASSERT_NE(entry, nullptr) << objectName;
        ASSERT_TRUE(entry->isVisible()) << objectName;
        QTest::mouseClick(entry, Qt::LeftButton);
        QTest::qWait(20);
    }

    // Clicks a lesson's card on the home screen.
    LessonDetailsScreen* openLesson(const QString& id)
    {
        const bool clicked = HomeLessonList::click(navigator.get(), id);
        EXPECT_TRUE(clicked) << id.toStdString();
        if (!clicked)
            return nullptr;
        QTest::qWait(20);
        return qobject_cast<LessonDetailsScreen*>(navigator->top());
    }

    template <typename Screen>
    Screen* top() const
    {
        return qobject_cast<Screen*>(navigator->top());
    }

    // What the fake speech engine was asked to say, in order.
    QStringList spoken()
    {
        QStringList texts;
        for (const QString& call : environment.speech().calls) {
            if (call.startsWith(QStringLiteral("speak:")))
                texts.append(call.mid(6));
        }
        return texts;
    }

    TestEnvironment environment;
    std::unique_ptr<Navigator> navigator;

private:
    LessonListScreen* pushHome()
    {
        navigator = std::make_unique<Navigator>();
        navigator->resize(900, 760);
        auto* home = new LessonListScreen;
        navigator->push(home);
        navigator->show();
        navigator->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(navigator.get()));
        QTest::qWait(20);
        return home;
    }
};
