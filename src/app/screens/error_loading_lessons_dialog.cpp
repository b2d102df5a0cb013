/*
 * Shows the error log's entries in a scrollable list with their lesson file paths removed.
 * showLoggedErrors reads the log, opens a dialog over the given screen and clears the log. The
 * constructor strips each entry and shows it as a selectable label. The Copy button puts the
 * stripped list on the clipboard and emits copied, which the screen turns into a message bar.
 */
#include "screens/error_loading_lessons_dialog.h"

#include "services/error_log_service.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

QString ErrorLoadingLessonsDialog::stripFilePathFromError(const QString& text)
{
    static const QRegularExpression lessonFile(QStringLiteral(R"((from\s+)(/[^:]+\.json|assets/[^:]+\.json))"));
    QString stripped = text;
    return stripped.replace(lessonFile, QStringLiteral("in lesson file"));
}

ErrorLoadingLessonsDialog* ErrorLoadingLessonsDialog::showLoggedErrors(QWidget* screen)
{
    ErrorLogService& log = ErrorLogService::instance();
    const QStringList entries = log.getErrors();
    if (entries.isEmpty())
        return nullptr;
    auto* dialog = new ErrorLoadingLessonsDialog(entries, screen);
    connect(dialog, &ErrorLoadingLessonsDialog::copied, screen,
            [screen] { MessageBar::show(screen, QStringLiteral("Errors copied to clipboard")); });
    dialog->open();
    // Cleared after the dialog opens, so each logged error is shown once.
    log.clearErrors();
    return dialog;
}

ErrorLoadingLessonsDialog::ErrorLoadingLessonsDialog(const QStringList& entries, QWidget* parent)
    : AppDialog(QStringLiteral("Error Loading Lessons"), parent)
{
    setObjectName(QStringLiteral("errorLoadingLessonsDialog"));
    resize(560, 420);
    for (const QString& entry : entries)
        entries_.append(stripFilePathFromError(entry));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setAlignment(Qt::AlignTop);
    for (const QString& entry : entries_) {
        auto* label = new QLabel(entry, list);
        label->setObjectName(QStringLiteral("errorEntry"));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setAccessibleName(entry);
        listLayout->addWidget(label);
    }
    scroll->setWidget(list);
    body()->addWidget(scroll, 1);

    QPushButton* copy = addButton(QStringLiteral("Copy"), QStringLiteral("copyErrorsButton"));
    QPushButton* ok = addButton(QStringLiteral("OK"), QStringLiteral("okButton"), true);
    connect(copy, &QPushButton::clicked, this, [this] {
        // One entry per line, in the stripped form the list shows.
        QApplication::clipboard()->setText(entries_.join(QLatin1Char('\n')));
        Q_EMIT copied();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
