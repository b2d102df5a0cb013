#pragma once

#include <QUrl>

// Opens web and "mailto:" addresses in the user's browser or mail program.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool launch(const QUrl& url) = 0;
};
