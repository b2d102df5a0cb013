/*
 * Opens desktop file dialogs window-modally, without a nested event loop. The caller's answer is
 * delivered from dialog signals, and each dialog deletes itself once finished.
 */
#include "qt_file_picker.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {
// The answer sits in a shared holder that both slots capture. Whichever slot fires first takes it
// with exchange and calls it, so it runs once: with the path on fileSelected, or with nullopt on a
// cancel.
void answerOnce(QFileDialog* dialog, FilePicker::Answer answer)
{
    auto shared = std::make_shared<FilePicker::Answer>(std::move(answer));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [shared](const QString& path) {
        if (*shared)
            std::exchange(*shared, nullptr)(path);
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [shared, dialog](int) {
        if (*shared)
            std::exchange(*shared, nullptr)(std::nullopt);
        // Deleted later rather than at once, because the dialog is still emitting the signal.
        dialog->deleteLater();
    });
}
}  // namespace

void QtFilePicker::pickFileToOpen(QWidget* parent, const QString& title, const QStringList& extensions,
                                  Answer answer)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!extensions.isEmpty()) {
        QStringList patterns;
        for (const QString& extension : extensions)
            patterns.append(QStringLiteral("*.") + extension);
        // For example, extensions zip and txt become the filter "*.zip *.txt". With no extensions,
        // no filter is set and every file shows.
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    }
    answerOnce(dialog, std::move(answer));
    // open() returns at once, unlike exec(), and the answer arrives through the signals above.
    dialog->open();
}

void QtFilePicker::pickFileToSave(QWidget* parent, const QString& title, const QString& proposedName,
                                  Answer answer)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The save dialog starts in the documents folder with the proposed name already filled in.
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(proposedName);
    answerOnce(dialog, std::move(answer));
    dialog->open();
}
