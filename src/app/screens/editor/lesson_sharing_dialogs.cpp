/*
 * Both functions are non-empty, so both entries show; each creates its dialog under the given
 * parent and opens it with open().
 */
#include "screens/editor/lesson_sharing_dialogs.h"

#include "screens/editor/delete_lesson_dialog.h"
#include "screens/editor/share_lesson_dialog.h"

LessonSharingDialogs::OpenShare LessonSharingDialogs::shareLesson()
{
    return [](QWidget* parent, const QString& language) { (new ShareLessonDialog(language, parent))->open(); };
}

LessonSharingDialogs::OpenDelete LessonSharingDialogs::deleteLesson()
{
    return [](QWidget* parent) { (new DeleteLessonDialog(parent))->open(); };
}
