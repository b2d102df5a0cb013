#pragma once

class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

// The one process-wide factory of HTTP clients. Every request of the application goes through
// the shared client it installs, which keeps the platform's certificate validation and gives
// every request a transfer timeout.
class MyHttpOverrides {
public:
    static void install();
    static bool isInstalled();
    static QNetworkAccessManager& client();
    // A request with the application's timeout and redirect policy.
    static QNetworkRequest request(const QUrl& url);
    static void resetForTests();
};
