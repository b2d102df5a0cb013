/*
 * Hosts exercise screens for widget tests on a shown navigator that has a plain QWidget at the
 * bottom. SetUp sets up the services, forces the "en" locale, loads its texts and hands exam
 * results to ExamResultScreen. It then waits for the window to become active before any test
 * clicks. The open helper builds a screen from a lesson and one of its exercises and pushes it;
 * other helpers read the speech calls, the localized strings and named child widgets.
 */
#pragma once

#include "io/json_document.h"
#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "screens/exam_result_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"
#include "widgets/feedback_banner.h"
#include "widgets/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// Runs exercise screens on a navigator above a stand-in home screen, with the built-in English
// texts and fake speech.
class ExerciseScreenFixture : public ::testing::Test {
public:
    static std::shared_ptr<Lesson> lessonFrom(const QString& json)
    {
        // The lesson is parsed with std::nullopt as its second argument and shared, because
        // screens take it by shared_ptr.
        return std::make_shared<Lesson>(Lesson::fromJson(JsonDocument::parse(json.toUtf8()), std::nullopt));
    }

protected:
    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        LocalizationService::instance().load(std::nullopt);
        ExamProvider::instance().setResultPresenter(&ExamResultScreen::presentFrom);
        navigator.push(new QWidget);
        navigator.resize(900, 800);
        navigator.show();
        navigator.activateWindow();
        // Waiting for activation means simulated clicks and keys reach an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    }

    // A lesson "L" whose only exercise has the given kind, settings (JSON keys after a comma) and
    // questions (a JSON array).
    static std::shared_ptr<Lesson> lessonWithExercise(const char* type, const QString& settings, const QString& questions,
                                                      const QString& lessonKeys = QString())
    {
        // For example, type "fill", settings R"(,"reveal_period":0)" and questions "[]" give one
        // exercise {"type":"fill","title":"Practice","reveal_period":0,"questions":[]} in lesson
        // "L".
        return lessonFrom(QStringLiteral(R"({"lesson_id":"L","lesson_name":"Lesson"%1,
            "exercises":[{"type":"%2","title":"Practice"%3,"questions":%4}]})")
                              .arg(lessonKeys, QString::fromLatin1(type), settings, questions));
    }

    template <typename Screen>
    Screen* open(const std::shared_ptr<Lesson>& lesson, int exerciseIndex = 0)
    {
        auto* screen = new Screen(lesson, lesson->exercises.at(exerciseIndex));
        navigator.push(screen);
        // A 20 ms wait gives the pushed screen time to be shown before the test reads or clicks
        // it.
        QTest::qWait(20);
        return screen;
    }

    QStringList spoken()
    {
        QStringList texts;
        for (const QString& call : environment.speech().calls) {
            // Only the calls prefixed "speak:" count, and mid(6) drops that prefix, so
            // "speak:hola" yields "hola".
            if (call.startsWith(QStringLiteral("speak:")))
                texts.append(call.mid(6));
        }
        return texts;
    }

    static QString ui(const char* key) { return LocalizationService::instance().getString(QString::fromLatin1(key)); }

    // Clicks at the centre of the widget's own rectangle.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    template <typename Widget>
    static Widget* child(QWidget* screen, const char* name)
    {
        return screen->findChild<Widget*>(QString::fromLatin1(name));
    }

    // The banner's text, or nothing while it is hidden.
    static QString bannerText(QWidget* screen)
    {
        auto* banner = child<FeedbackBanner>(screen, "feedbackBanner");
        return banner && banner->isVisible() ? banner->text() : QString();
    }

    TestEnvironment environment;
    Navigator navigator;
};
