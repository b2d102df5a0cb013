#include "screens/lesson_list_screen.h"

#include "services/localization_service.h"
#include "widgets/app_bar.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

LessonListScreen::LessonListScreen(QWidget* parent)
    : QWidget(parent), appBar_(new AppBar(QString(), this)), description_(new QLabel(this)),
      lessonList_(new QListWidget(this))
{
    setObjectName(QStringLiteral("lessonListScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    description_->setObjectName(QStringLiteral("appDescription"));
    description_->setWordWrap(true);
    description_->setProperty("secondary", true);
    body->addWidget(description_);
    lessonList_->setObjectName(QStringLiteral("lessonList"));
    lessonList_->setAccessibleName(QStringLiteral("Lessons"));
    lessonList_->setSpacing(4);
    body->addWidget(lessonList_, 1);
    layout->addLayout(body, 1);

    connect(&LocalizationService::instance(), &LocalizationService::changed, this,
            &LessonListScreen::refresh);
    refresh();
}

void LessonListScreen::refresh()
{
    const LocalizationService& store = LocalizationService::instance();
    appBar_->setTitle(store.appTitle());
    description_->setText(store.appDescription());
    lessonList_->clear();
    for (const auto& lesson : store.lessons()) {
        auto* item = new QListWidgetItem(lesson->lessonName, lessonList_);
        item->setToolTip(lesson->shortDescription);
        item->setData(Qt::AccessibleTextRole, lesson->lessonName);
        item->setData(Qt::AccessibleDescriptionRole, lesson->shortDescription);
    }
}
