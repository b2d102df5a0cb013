#pragma once

#include <optional>
#include <string>

// The terms of service and privacy policy that authors accept before they share ("tos.txt",
// "privacy.txt"). A school puts its own texts into the data folder under these names; until it
// does, the server's defaults below describe what this server does with what it receives.
class LegalTexts {
public:
    // The text for "tos.txt" or "privacy.txt": the data folder's file when there is one,
    // otherwise the default. Nothing for any other name.
    static std::optional<std::string> text(const std::string& name, const std::string& dataFolder);

    static const std::string& defaultTermsOfService();
    static const std::string& defaultPrivacyPolicy();
};
