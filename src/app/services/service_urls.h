#pragma once

#include <QString>

// Addresses of the outside services: the build settings, unless the environment overrides them
// (QUILLPAD_LESSON_SERVER_URL, QUILLPAD_DICTIONARY_URL) for local servers and tests.
class ServiceUrls {
public:
    // The lesson server's base URL, always ending in "/".
    static QString lessonServerBaseUrl();
    static QString dictionaryHost();
};
