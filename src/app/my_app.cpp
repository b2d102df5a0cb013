#include "my_app.h"

#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "widgets/navigator.h"

#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : QWidget(parent), navigator_(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    navigator_->push(new LessonListScreen);
}

QString MyApp::title() { return LocalizationService::instance().appTitle(); }
