#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

// Shown instead of the application when loading the lesson set or building the root view fails.
// It reports the error with the content of the error log and offers no way onward.
class FatalStartupScreen : public QWidget {
    Q_OBJECT

public:
    FatalStartupScreen(const QString& error, const QString& stackTrace, const QString& logContent,
                       QWidget* parent = nullptr);

    // The text the copy action puts on the clipboard.
    QString clipboardText() const;
    QString detailsText() const;

private:
    void copyDetails();

    QString error_;
    QString stackTrace_;
    QString logContent_;
    QPlainTextEdit* details_;
};
