/*
 * Fetches one address and shows its body in a read-only text page. The constructor stacks a
 * loading, a text and a failure page and starts an HttpTransfer with a size cap. When the
 * transfer's finished signal arrives, loaded switches to the text or the failure page.
 */
#include "screens/editor/url_content_dialog.h"

#include "widgets/busy_indicator.h"
#include "widgets/window_fit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// These values double as the stack indices, so the pages must be inserted in this order.
enum Page { LoadingPage = 0, TextPage = 1, FailurePage = 2 };
}  // namespace

QString UrlContentDialog::titleFor(const QUrl& url)
{
    // Looks for "privacy" anywhere in the full address, case-sensitively; e.g. a path ending
    // "/privacy.txt" gives "Privacy Policy", and any other address gives "Terms of Service".
    return url.toString().contains(QLatin1String("privacy")) ? QStringLiteral("Privacy Policy")
                                                             : QStringLiteral("Terms of Service");
}

UrlContentDialog::UrlContentDialog(const QUrl& url, QWidget* parent)
    : AppDialog(titleFor(url), parent), pages_(new QStackedWidget(this)), text_(new QPlainTextEdit(this)),
      failure_(new QLabel(QStringLiteral("Failed to load content."), this)), transfer_(new HttpTransfer(this))
{
    setObjectName(QStringLiteral("urlContentDialog"));
    resize(WindowFit::within(parent, QSize(720, 560), QSize(280, 200)));

    auto* loading = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusyIndicator(40, loading), 0, Qt::AlignCenter);
    pages_->insertWidget(LoadingPage, loading);
    text_->setObjectName(QStringLiteral("urlContentText"));
    text_->setAccessibleName(windowTitle());
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pages_->insertWidget(TextPage, text_);
    failure_->setObjectName(QStringLiteral("urlContentFailure"));
    failure_->setAlignment(Qt::AlignCenter);
    pages_->insertWidget(FailurePage, failure_);
    body()->addWidget(pages_, 1);

    QPushButton* close = addButton(QStringLiteral("Close"), QStringLiteral("closeButton"), true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    transfer_->setBodyLimit(kMaxTextBytes);
    connect(transfer_, &HttpTransfer::finished, this, &UrlContentDialog::loaded);
    transfer_->get(url);
}

// True until the transfer has finished, whether it then succeeds or fails.
bool UrlContentDialog::isLoading() const { return pages_->currentIndex() == LoadingPage; }

void UrlContentDialog::loaded(const HttpTransfer::Result& result)
{
    // Only a missing answer counts as a failure; an error status that comes with a body still
    // shows that body.
    if (!result.isAnswered()) {
        pages_->setCurrentIndex(FailurePage);
        return;
    }
    text_->setPlainText(QString::fromUtf8(result.body));
    pages_->setCurrentIndex(TextPage);
}
