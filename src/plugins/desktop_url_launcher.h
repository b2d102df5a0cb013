#pragma once

#include "platform/url_launcher.h"

// Opens web and mail addresses with the desktop's default programs.
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override;
};
