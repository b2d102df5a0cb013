/*
 * Runs a dialog over one LessonAudioFolder. fillList reloads the combo box from the folder's MP3
 * names, and updateButtons ties Use and Delete to having a selection, with Delete also requiring a
 * writable folder. Using a clip, or adding one successfully, accepts the dialog and emits
 * referenceChosen for the dialog's locale. Deleting asks for confirmation only when the
 * UsageFinder reports places that still play the clip. Adding goes through the active plugin's
 * file picker asynchronously and asks before a clash with a different file. Exceptions from the
 * folder are shown on the message screen.
 */
#include "widgets/mp3_files_dialog.h"

#include "platform/plugin_registry.h"
#include "utils/icon_mapper.h"
#include "app_theme.h"
#include "widgets/confirm_dialog.h"
#include "widgets/message_bar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Mp3FilesDialog::Mp3FilesDialog(LessonAudioFolder folder, QString locale, UsageFinder usage, QWidget* messageScreen,
                               QWidget* parent)
    : AppDialog(QStringLiteral("Manage MP3 Files"), parent), folder_(std::move(folder)), locale_(std::move(locale)),
      usage_(std::move(usage)), messageScreen_(messageScreen), existing_(new QWidget(this)),
      files_(new QComboBox(existing_)), delete_(new QPushButton(QStringLiteral("Delete Selected"), existing_)),
      use_(new QPushButton(QStringLiteral("Use Selected"), existing_)),
      add_(new QPushButton(IconMapper::uiIcon(QStringLiteral("add"), AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white), 20),
                           QStringLiteral("Add New MP3"), this)),
      readOnlyNote_(new QLabel(this))
{
    setObjectName(QStringLiteral("mp3FilesDialog"));
    setMinimumWidth(420);

    auto* existingLayout = new QVBoxLayout(existing_);
    existingLayout->setContentsMargins(0, 0, 0, 0);
    existingLayout->setSpacing(8);
    files_->setObjectName(QStringLiteral("mp3FileList"));
    files_->setPlaceholderText(QStringLiteral("Select existing MP3"));
    files_->setAccessibleName(QStringLiteral("Select existing MP3"));
    files_->setMinimumHeight(36);
    existingLayout->addWidget(files_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    delete_->setObjectName(QStringLiteral("deleteSelectedButton"));
    delete_->setProperty("flat", true);
    delete_->setStyleSheet(QStringLiteral("QPushButton { color: %1; } QPushButton:disabled { color: gray; }")
                               .arg(AppTheme::kError.name()));
    use_->setObjectName(QStringLiteral("useSelectedButton"));
    row->addWidget(delete_);
    row->addStretch(1);
    row->addWidget(use_);
    existingLayout->addLayout(row);
    auto* divider = new QFrame(existing_);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
    existingLayout->addWidget(divider);
    body()->addWidget(existing_);

    add_->setObjectName(QStringLiteral("addNewMp3Button"));
    body()->addWidget(add_, 0, Qt::AlignLeft);
    readOnlyNote_->setObjectName(QStringLiteral("audioReadOnlyNote"));
    readOnlyNote_->setProperty("secondary", true);
    readOnlyNote_->setWordWrap(true);
    readOnlyNote_->setText(QStringLiteral("Audio files can be added once the lesson set is an editable copy "
                                          "(\"Reset Lesson Set\" in the lesson set editor)."));
    // The note and the Add button depend on writability, read once here.
    readOnlyNote_->setVisible(!folder_.isWritable());
    add_->setEnabled(folder_.isWritable());
    body()->addWidget(readOnlyNote_);

    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(files_, &QComboBox::currentIndexChanged, this, &Mp3FilesDialog::updateButtons);
    connect(use_, &QPushButton::clicked, this, &Mp3FilesDialog::useSelected);
    connect(delete_, &QPushButton::clicked, this, &Mp3FilesDialog::deleteSelected);
    connect(add_, &QPushButton::clicked, this, &Mp3FilesDialog::addNew);
    fillList(QString());
}

QStringList Mp3FilesDialog::fileNames() const
{
    QStringList names;
    for (int row = 0; row < files_->count(); ++row)
        names.append(files_->itemText(row));
    return names;
}

// currentIndex is -1 while the placeholder shows, and this returns an empty string then.
QString Mp3FilesDialog::selectedName() const { return files_->currentIndex() >= 0 ? files_->currentText() : QString(); }

void Mp3FilesDialog::fillList(const QString& select)
{
    files_->clear();
    files_->addItems(folder_.mp3Names());
    // An empty select leaves the combo box on its placeholder; a name findText cannot find also
    // gives -1, so nothing is selected.
    files_->setCurrentIndex(select.isEmpty() ? -1 : files_->findText(select));
    // The whole existing-clip section, with Use and Delete, is hidden while the folder has no
    // MP3s.
    existing_->setVisible(files_->count() > 0);
    updateButtons();
    // Resize to fit, since showing or hiding the existing section changes the dialog's height.
    adjustSize();
}

void Mp3FilesDialog::updateButtons()
{
    const bool selected = files_->currentIndex() >= 0;
    use_->setEnabled(selected);
    delete_->setEnabled(selected && folder_.isWritable());
}

void Mp3FilesDialog::showMessage(const QString& text)
{
    // messageScreen_ is a QPointer, so a screen destroyed in the meantime reads as null and the
    // message falls back to the dialog's parent widget.
    MessageBar::show(messageScreen_ ? messageScreen_.data() : parentWidget(), text);
}

void Mp3FilesDialog::useSelected()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // accept runs before the signal, so the dialog is already hidden when receivers handle the
    // reference.
    accept();
    Q_EMIT referenceChosen(LessonAudioFolder::reference(locale_, name));
}

void Mp3FilesDialog::deleteSelected()
{
    const QString name = selectedName();
    // Also skips a listed name the folder no longer contains.
    if (name.isEmpty() || !folder_.contains(name))
        return;
    // Without a UsageFinder, every clip counts as unused and is deleted without a prompt.
    const QStringList users = usage_ ? usage_(LessonAudioFolder::reference(locale_, name)) : QStringList();
    if (users.isEmpty()) {
        deleteFile(name);
        return;
    }
    auto* confirm = new ConfirmDialog(QStringLiteral("Delete Audio File?"),
                                      QStringLiteral("%1 is still played by %2. Once it is deleted, learners hear "
                                                     "nothing there.")
                                          .arg(name, users.join(QStringLiteral(", "))),
                                      QStringLiteral("Cancel"), QStringLiteral("Delete"), this);
    confirm->setObjectName(QStringLiteral("confirmDeleteAudioDialog"));
    // open returns at once, so the deletion runs later from the accepted signal. The name is
    // captured by value, so the file deleted is the one named in the prompt.
    connect(confirm, &QDialog::accepted, this, [this, name] { deleteFile(name); });
    confirm->open();
}

void Mp3FilesDialog::deleteFile(const QString& name)
{
    try {
        // A false return without an exception leaves the list as it is and shows no message.
        if (!folder_.remove(name))
            return;
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("Failed to delete MP3: ") + QString::fromUtf8(error.what()));
        return;
    }
    fillList(QString());
    showMessage(name + QStringLiteral(" deleted."));
}

void Mp3FilesDialog::addNew()
{
    // The picker answers through a callback; the QPointer lets the callback see that the dialog
    // was destroyed meanwhile and do nothing.
    QPointer<Mp3FilesDialog> self(this);
    PluginRegistry::active().filePicker().pickFileToOpen(
        this, QStringLiteral("Choose an MP3 File"), {QStringLiteral("mp3")}, [self](std::optional<QString> picked) {
            if (!self || !picked || picked->isEmpty())
                return;
            const QString name = QFileInfo(*picked).fileName();
            // canonicalFilePath resolves links and relative parts. Picking the folder's own copy
            // of the file compares equal, so it is added without asking.
            const bool sameFile = QFileInfo(*picked).canonicalFilePath()
                                  == QFileInfo(self->folder_.path() + QLatin1Char('/') + name).canonicalFilePath();
            // No clash, or the clash is the same file: copy under the original name directly.
            if (!self->folder_.contains(name) || sameFile) {
                self->addPicked(*picked, name);
                return;
            }
            auto* ask = new AppDialog(QStringLiteral("Audio File Exists"), self);
            ask->setObjectName(QStringLiteral("audioFileExistsDialog"));
            auto* text = new QLabel(QStringLiteral("The audio folder already has a file named %1. Replace it, "
                                                   "or keep both and add the new one as %2?")
                                        .arg(name, self->folder_.freeName(name)),
                                    ask);
            text->setWordWrap(true);
            ask->body()->addWidget(text);
            QPushButton* cancel = ask->addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
            QPushButton* keepBoth = ask->addButton(QStringLiteral("Keep Both"), QStringLiteral("keepBothButton"));
            QPushButton* replace = ask->addButton(QStringLiteral("Replace"), QStringLiteral("replaceButton"), true);
            const QString source = *picked;
            connect(cancel, &QPushButton::clicked, ask, &QDialog::reject);
            // Keep Both calls freeName again at click time rather than reusing the name computed
            // for the prompt.
            connect(keepBoth, &QPushButton::clicked, self, [self, ask, source, name] {
                ask->accept();
                self->addPicked(source, self->folder_.freeName(name));
            });
            connect(replace, &QPushButton::clicked, self, [self, ask, source, name] {
                ask->accept();
                self->addPicked(source, name);
            });
            ask->open();
        });
}

void Mp3FilesDialog::addPicked(const QString& source, const QString& name)
{
    try {
        folder_.addCopy(source, name);
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("Failed to add MP3: ") + QString::fromUtf8(error.what()));
        return;
    }
    // Reloading selects the added clip before the dialog is accepted and the reference is emitted.
    fillList(name);
    showMessage(name + QStringLiteral(" added."));
    accept();
    Q_EMIT referenceChosen(LessonAudioFolder::reference(locale_, name));
}
