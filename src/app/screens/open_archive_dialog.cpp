/*
 * Builds the confirmation shown before an archive replaces the installed lesson set. It has a line
 * naming the file, a form with the set's name, lesson count and languages, and a warning that
 * grows when an exam is running. Cancel rejects and the default "Replace lesson set" button
 * accepts. The static text helpers put English first and look up each language's full name through
 * LocalizationService.
 */
#include "screens/open_archive_dialog.h"

#include "services/localization_service.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// English leads, as it is the set's fallback language; the rest follow by code.
QStringList englishFirst(QStringList locales)
{
    // Only the first "en" is moved, and a list without it is returned unchanged: ["de", "en",
    // "fr"] becomes ["en", "de", "fr"].
    if (locales.removeOne(QStringLiteral("en")))
        locales.prepend(QStringLiteral("en"));
    return locales;
}

QString languageName(const QString& code)
{
    return LocalizationService::instance().getFullLanguageName(code);
}

// The set's own name, or the file name without its ending when the set has none.
QString setName(const LessonSetArchiveSummary& summary, const QString& fileName)
{
    if (!summary.name.isEmpty())
        return summary.name;
    const QString suffix = QStringLiteral(".lessonsets.zip");
    // "Spanish.lessonsets.zip" gives "Spanish"; a file name with any other ending is kept whole.
    return fileName.endsWith(suffix) ? fileName.chopped(suffix.size()) : fileName;
}

QLabel* wrappedLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Plain text keeps names and file names from the archive from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

OpenArchiveDialog::OpenArchiveDialog(const QString& archivePath, const LessonSetArchiveSummary& summary,
                                     bool examRunning, QWidget* parent)
    : AppDialog(QStringLiteral("Open lesson set?"), parent), details_(new QFormLayout)
{
    setObjectName(QStringLiteral("openArchiveDialog"));
    setMinimumWidth(420);
    const QString fileName = QFileInfo(archivePath).fileName();
    body()->addWidget(wrappedLabel(QStringLiteral("\u201C%1\u201D holds this lesson set:").arg(fileName),
                                   QStringLiteral("archiveFileText"), this));

    details_->setHorizontalSpacing(16);
    details_->setVerticalSpacing(6);
    details_->setLabelAlignment(Qt::AlignLeft);
    addDetail(QStringLiteral("Name"), setName(summary, fileName), QStringLiteral("archiveName"));
    addDetail(QStringLiteral("Lessons"), lessonCountText(summary), QStringLiteral("archiveLessonCount"));
    addDetail(QStringLiteral("Languages"), languagesText(summary), QStringLiteral("archiveLanguages"));
    body()->addLayout(details_);

    QString warning = QStringLiteral("It replaces the installed lesson set, and all progress is reset.");
    if (examRunning)
        warning += QStringLiteral(" The exam in progress ends without a result.");
    QLabel* warningLabel = wrappedLabel(warning, QStringLiteral("archiveWarningText"), this);
    warningLabel->setStyleSheet(QStringLiteral("font-weight: 500;"));
    body()->addWidget(warningLabel);

    cancel_ = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    confirm_ = addButton(QStringLiteral("Replace lesson set"), QStringLiteral("confirmButton"), true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
}

void OpenArchiveDialog::addDetail(const QString& label, const QString& value, const QString& objectName)
{
    auto* valueLabel = wrappedLabel(value, objectName, this);
    // Screen readers hear the caption with the value, for example "Lessons: 5".
    valueLabel->setAccessibleName(label + QStringLiteral(": ") + value);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* caption = new QLabel(label, this);
    caption->setStyleSheet(QStringLiteral("font-weight: 500;"));
    // The caption is tied to its value label as its buddy.
    caption->setBuddy(valueLabel);
    details_->addRow(caption, valueLabel);
}

QString OpenArchiveDialog::lessonCountText(const LessonSetArchiveSummary& summary)
{
    const QStringList locales = englishFirst(summary.locales);
    QSet<int> counts;
    for (const QString& locale : locales)
        counts.insert(summary.lessonCount(locale));
    // Equal counts collapse in the set: en 12 and fr 12 give "12", and with no locales the result
    // is "0". Only when counts differ is each language listed.
    if (counts.size() <= 1)
        return QString::number(counts.isEmpty() ? 0 : *counts.cbegin());
    QStringList parts;
    for (const QString& locale : locales)
        parts.append(QStringLiteral("%1 in %2").arg(summary.lessonCount(locale)).arg(languageName(locale)));
    return parts.join(QStringLiteral(", "));
}

QString OpenArchiveDialog::languagesText(const LessonSetArchiveSummary& summary)
{
    QStringList names;
    for (const QString& locale : englishFirst(summary.locales))
        names.append(languageName(locale));
    return names.join(QStringLiteral(", "));
}
