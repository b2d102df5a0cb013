#pragma once

// Shared set-up of the authoring screen tests: a custom lesson set in the documents folder,
// opened in the store with English as the chosen locale, and a navigator to push screens on.
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/app_bar.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class EditorFixture : public ::testing::Test {
protected:
    static inline const QByteArray kStrings = R"({"app_title":"Test Set","teaching":"es-ES"})";

    void SetUp() override
    {
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
        navigator = std::make_unique<Navigator>();
        navigator->resize(900, 800);
    }

    QString root() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    QString enFile(const QString& name) const { return root() + QStringLiteral("/en/") + name; }
    LessonSetBuilder customSet() const { return LessonSetBuilder(root()); }

    // Activates the custom set as start-up would.
    void openCustomSet()
    {
        StorageService::instance().setCustomLessonSetPath(root());
        LocalizationService::instance().load(root());
    }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator->push(screen);
        if (!navigator->isVisible())
            navigator->show();
        settle();
        return screen;
    }

    template <typename Screen>
    Screen* top() const
    {
        return qobject_cast<Screen*>(navigator->top());
    }

    // The open (visible) dialog of a type, anywhere in the navigator.
    template <typename Dialog>
    Dialog* dialog() const
    {
        for (Dialog* found : navigator->findChildren<Dialog*>()) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }

    QString message() const
    {
        const MessageBar* bar = MessageBar::current(navigator->top());
        return bar ? bar->text() : QString();
    }

    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is hidden";
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    static void clickButton(QWidget* parent, const char* objectName)
    {
        ASSERT_NE(parent, nullptr) << objectName;
        click(parent->findChild<QPushButton*>(QString::fromUtf8(objectName)));
    }

    // Lets posted work run: timers of 0 ms, deferred deletes of closed dialogs and popped screens.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    TestEnvironment environment;
    std::unique_ptr<Navigator> navigator;
};
