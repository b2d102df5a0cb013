#include "screens/editor/lesson_sharing_dialogs.h"

// The dialogs plug in here, for example
//     return [](QWidget* parent, const QString& language) { (new ShareLessonDialog(language, parent))->open(); };
LessonSharingDialogs::OpenShare LessonSharingDialogs::shareLesson()
{
    return {};
}

LessonSharingDialogs::OpenDelete LessonSharingDialogs::deleteLesson()
{
    return {};
}
