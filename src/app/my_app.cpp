#include "my_app.h"

#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "services/tts_service.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : QWidget(parent), navigator_(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    navigator_->push(new LessonListScreen);

    TtsService& speech = TtsService::instance();
    connect(&speech, &TtsService::unavailable, this, &MyApp::showSpeechUnavailable);
    // Found out before this view existed (an engine that failed at once, no voice for the language).
    if (const std::optional<QString> reason = speech.unavailableReason())
        showSpeechUnavailable(*reason);
}

QString MyApp::speechUnavailableText(const QString& reason)
{
    return QStringLiteral("Speech is not available: ") + reason;
}

void MyApp::showSpeechUnavailable(const QString& reason)
{
    MessageBar::show(navigator_->top(), speechUnavailableText(reason));
}

QString MyApp::title() { return LocalizationService::instance().appTitle(); }
