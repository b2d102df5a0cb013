/*
 * Finds the lessons whose JSON text mentions an audio reference, either as typed or in its
 * attribute-escaped form. It skips the lesson stored at skipFile and returns a phrase naming each
 * match.
 */
#include "services/lesson_audio_usage.h"

#include "services/html_source_edit.h"
#include "services/localization_service.h"

#include <QFileInfo>

QStringList LessonAudioUsage::lessonsPlaying(const QString& reference, const QString& skipFile)
{
    const QString escaped = HtmlSourceEdit::escapeAttribute(reference);
    const QString skipped = skipFile.isEmpty() ? QString() : QFileInfo(skipFile).absoluteFilePath();
    QStringList users;
    for (const auto& lesson : LocalizationService::instance().lessons()) {
        // Paths are compared in absolute form, so a relative skipFile still matches the lesson's
        // stored path.
        if (!skipped.isEmpty() && lesson->filePath && QFileInfo(*lesson->filePath).absoluteFilePath() == skipped)
            continue;
        const QString data = QString::fromStdString(lesson->toJson().dump());
        if (data.contains(reference) || data.contains(escaped))
            users.append(QStringLiteral("the lesson \"%1\"").arg(lesson->lessonName));
    }
    return users;
}
