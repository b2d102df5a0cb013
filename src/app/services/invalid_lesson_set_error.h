#pragma once

#include "services/app_exception.h"

// Unpacked content that is no lesson set: it lacks the English interface strings "en/ui.json",
// which every lesson set needs as the fallback of all its locales.
class InvalidLessonSetError : public AppException {
public:
    InvalidLessonSetError()
        : AppException(QStringLiteral("Not a valid lesson set: \"en/ui.json\" is missing"))
    {
    }
};
