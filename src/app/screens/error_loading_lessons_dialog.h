#pragma once

#include "widgets/app_dialog.h"

#include <QStringList>

// Lists the problems met while loading a lesson set, one selectable entry each, without the
// paths of the lesson files. "Copy" puts them on the clipboard; "OK" closes.
class ErrorLoadingLessonsDialog : public AppDialog {
    Q_OBJECT

public:
    ErrorLoadingLessonsDialog(const QStringList& entries, QWidget* parent);

    const QStringList& shownEntries() const { return entries_; }
    // Replaces "from " + a lesson file path or asset key with "in lesson file".
    static QString stripFilePathFromError(const QString& text);
    // Shows the error log's entries over `screen` (nothing when the log is empty), with "Copy"
    // reporting on the screen's message bar, and clears the log.
    static ErrorLoadingLessonsDialog* showLoggedErrors(QWidget* screen);

Q_SIGNALS:
    void copied();

private:
    QStringList entries_;
};
