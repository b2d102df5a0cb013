/*
 * The root widget holds the navigator, whose first screen is the lesson list. openLessonSetArchive
 * previews an archive and, when it is usable, asks through a dialog kept in a QPointer; accepting
 * it calls replaceLessonSet, which resets a running exam, pops back to the first screen and hands
 * the path to that screen.
 */
#include "my_app.h"

#include "providers/exam_provider.h"
#include "screens/lesson_list_screen.h"
#include "screens/open_archive_dialog.h"
#include "services/lesson_set_actions.h"
#include "services/localization_service.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QDebug>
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

OpenArchiveDialog* MyApp::openArchiveDialog() const { return archiveDialog_.data(); }

void MyApp::openLessonSetArchive(const QString& path)
{
    qInfo().noquote() << "Info: Asked to open the lesson set archive" << path;
    // Only one question stays open; the QPointer becomes null once an earlier dialog is destroyed,
    // so a finished one is skipped.
    if (archiveDialog_)
        archiveDialog_->reject();
    QWidget* screen = navigator_->top();
    const LessonSetActions::ArchivePreview preview = LessonSetActions::previewArchive(path);
    // A refused archive gets its message over the current top screen and no dialog.
    if (!preview.outcome.ok) {
        MessageBar::show(screen, preview.outcome.message);
        return;
    }
    auto* dialog = new OpenArchiveDialog(path, preview.summary, ExamProvider::instance().isRunning(), screen);
    archiveDialog_ = dialog;
    // The path is captured by value, so the slot opens the archive this dialog was built for.
    connect(dialog, &QDialog::accepted, this, [this, path] { replaceLessonSet(path); });
    dialog->open();
}

void MyApp::replaceLessonSet(const QString& path)
{
    // The screens above the home screen show lessons of the set that is about to go, and a
    // running exam belongs to one of them.
    if (ExamProvider::instance().isRunning())
        ExamProvider::instance().resetExam();
    navigator_->popUntilFirst();
    // When the first screen is not a LessonListScreen the cast yields null and nothing is opened.
    if (auto* home = qobject_cast<LessonListScreen*>(navigator_->top()))
        home->openArchive(path);
}
