#include "screens/lesson_details_screen.h"

#include "models/lesson.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

LessonDetailsScreen::LessonDetailsScreen(std::shared_ptr<Lesson> lesson, std::optional<QString> studentName,
                                         QWidget* parent)
    : QWidget(parent), lesson_(std::move(lesson)), studentName_(std::move(studentName))
{
    setObjectName(QStringLiteral("lessonDetailsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* appBar = new AppBar(lesson_->lessonName, this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);
    auto* description = new QLabel(lesson_->shortDescription, this);
    description->setObjectName(QStringLiteral("lessonDescription"));
    description->setWordWrap(true);
    description->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(description);
    layout->addStretch(1);
}
