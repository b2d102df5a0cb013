#pragma once

#include "services/http_transfer.h"
#include "widgets/app_dialog.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class BusyDialog;
class FormField;
class QLabel;
class QPushButton;
class QTemporaryDir;
class SwitchRow;
class ToggleSwitch;

// "Share Lesson": uploads the lessons of one locale of the active lesson set to the lesson server
// with the author's details and an optional 80 by 80 photo, public or private, optionally locked,
// once the author has accepted the terms. The server's code for the item is shown in a dialog of
// its own. The form is checked when "Share" is pressed; refusals and failures are messages at the
// bottom of the screen the dialog was opened from, and the dialog stays open with its contents.
// The archive is made in a private temporary folder that is deleted after the upload.
//
//     (new ShareLessonDialog(localeCode, screen))->open();
class ShareLessonDialog : public AppDialog {
    Q_OBJECT

public:
    ShareLessonDialog(const QString& language, QWidget* parent);
    ~ShareLessonDialog() override;

    const QString& language() const { return language_; }
    FormField* authorNameField() const { return authorName_; }
    FormField* emailField() const { return email_; }
    FormField* websiteField() const { return website_; }
    FormField* shortDescriptionField() const { return shortDescription_; }
    FormField* deletePasswordField() const { return deletePassword_; }
    SwitchRow* makePublicRow() const { return makePublic_; }
    SwitchRow* lockRow() const { return lock_; }
    ToggleSwitch* termsSwitch() const { return terms_; }
    QLabel* legalText() const { return legal_; }
    QPushButton* pickImageButton() const { return pickImage_; }
    QPushButton* shareButton() const { return share_; }
    const std::optional<QString>& photo() const { return photo_; }
    // An upload is under way.
    bool isSharing() const;

    // The picture file at path scaled to exactly 80 by 80 pixels (the aspect ratio is not kept),
    // as PNG in standard Base64; none when the file cannot be read or is not a picture.
    static std::optional<QString> encodePhoto(const QString& path);

Q_SIGNALS:
    // The server took the lesson under this code (the code dialog is then shown).
    void shared(const QString& code);

private:
    void buildForm(QWidget* form);
    QWidget* buildPhotoRow();
    QWidget* buildLegalRow();
    void pickAndResizeImage();
    void showUrlContentDialog(const QUrl& url);
    void shareLesson();
    void startUpload();
    void uploaded(const HttpTransfer::Result& result);
    void showCode(const QString& code);
    void showMessage(const QString& text);
    void closeProgress();

    QString language_;
    FormField* authorName_;
    FormField* email_;
    FormField* website_;
    FormField* shortDescription_;
    FormField* deletePassword_;
    QPushButton* pickImage_;
    QLabel* photoCheck_;
    SwitchRow* makePublic_;
    SwitchRow* lock_;
    QLabel* legal_;
    ToggleSwitch* terms_;
    QPushButton* share_;
    std::optional<QString> photo_;
    QPointer<BusyDialog> progress_;
    QPointer<HttpTransfer> upload_;
    std::unique_ptr<QTemporaryDir> scratch_;
};
