#include "screens/error_loading_lessons_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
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

ErrorLoadingLessonsDialog::ErrorLoadingLessonsDialog(const QStringList& entries, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("errorLoadingLessonsDialog"));
    setWindowTitle(QStringLiteral("Error Loading Lessons"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 420);
    for (const QString& entry : entries)
        entries_.append(stripFilePathFromError(entry));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    auto* heading = new QLabel(windowTitle(), this);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    layout->addWidget(heading);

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
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("copyErrorsButton"));
    copy->setProperty("flat", true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttons->addWidget(copy);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(entries_.join(QLatin1Char('\n')));
        Q_EMIT copied();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
