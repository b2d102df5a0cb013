#pragma once

#include "services/http_transfer.h"
#include "widgets/app_dialog.h"

#include <QUrl>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

// Shows a plain text the lesson server keeps (its terms of service or privacy policy): a
// progress indicator while it loads, then the text as the server sent it, whatever the status,
// or "Failed to load content." when no answer came. Titled "Privacy Policy" when the address
// names "privacy", otherwise "Terms of Service".
class UrlContentDialog : public AppDialog {
    Q_OBJECT

public:
    // The longest text shown; anything larger counts as a failure.
    static constexpr qint64 kMaxTextBytes = 1024 * 1024;

    UrlContentDialog(const QUrl& url, QWidget* parent);

    static QString titleFor(const QUrl& url);
    bool isLoading() const;
    QPlainTextEdit* textView() const { return text_; }
    QLabel* failureLabel() const { return failure_; }

private:
    void loaded(const HttpTransfer::Result& result);

    QStackedWidget* pages_;
    QPlainTextEdit* text_;
    QLabel* failure_;
    HttpTransfer* transfer_;
};
