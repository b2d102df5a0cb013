#include "services/my_http_overrides.h"

#include "build_settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<QNetworkAccessManager>& sharedClient()
{
    static std::unique_ptr<QNetworkAccessManager> client;
    return client;
}

// The client goes while the application object still exists, together with the replies that were
// let go with deleteLater(): left to the end of the process, it would outlive the event loop and
// take with it objects that can only be freed by that loop.
void releaseClientAtQuit()
{
    sharedClient().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

void MyHttpOverrides::install()
{
    auto& client = sharedClient();
    if (client)
        return;
    client = std::make_unique<QNetworkAccessManager>();
    if (QCoreApplication::instance())
        qAddPostRoutine(releaseClientAtQuit);
    // Certificates are checked by Qt's defaults; nothing here may ever relax them.
    client->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    client->setTransferTimeout(BuildSettings::kHttpTimeoutMs);
}

bool MyHttpOverrides::isInstalled() { return sharedClient() != nullptr; }

QNetworkAccessManager& MyHttpOverrides::client()
{
    if (!sharedClient())
        throw std::logic_error("MyHttpOverrides::install() has not run");
    return *sharedClient();
}

QNetworkRequest MyHttpOverrides::request(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(BuildSettings::kHttpTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

void MyHttpOverrides::resetForTests() { sharedClient().reset(); }
