/*
 * Collects the author's details, an optional photo and the public and lock choices, packs one
 * locale folder of the custom lesson set into an archive, and posts both as a multipart form. The
 * constructor builds the scrolling form and sizes the window. shareLesson checks the form, opens a
 * busy dialog and calls startUpload, which builds the archive in a temporary folder and starts an
 * HttpTransfer. When the transfer finishes, uploaded drops the transfer, the busy dialog and the
 * folder, then shows either the code dialog or a message. While upload_ is set, a share is under
 * way and further presses of Share do nothing.
 */
#include "screens/editor/share_lesson_dialog.h"

#include "app_theme.h"
#include "io/file_io.h"
#include "io/file_system_error.h"
#include "platform/plugin_registry.h"
#include "screens/editor/share_code_dialog.h"
#include "screens/editor/url_content_dialog.h"
#include "services/lesson_sharing_service.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/busy_dialog.h"
#include "widgets/card_list_view.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/switch_row.h"
#include "widgets/toggle_switch.h"
#include "widgets/window_fit.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {
// Side in pixels of the square PNG that encodePhoto produces.
constexpr int kPhotoSide = 80;
// The least of the form shown before the dialog would leave a small window.
constexpr int kMinFormHeight = 160;
// A picture file bigger than this, or wider or taller than kMaxPictureSide, is not read.
constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;
// Checked against the size the image reader reports before any pixels are decoded, so an oversized
// picture is refused without allocating its image.
constexpr int kMaxPictureSide = 10000;
// The picker offers only these extensions. encodePhoto still decides by whether the contents
// decode as a picture.
const QStringList kPictureExtensions = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")};
// The hrefs of the two links in the legal text. linkActivated hands one of them back, and any href
// other than kPrivacyLink opens the terms.
const QString kPrivacyLink = QStringLiteral("privacy");
const QString kTermsLink = QStringLiteral("terms");

// Turns an exception's UTF-8 message into text for the message bar.
QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}
}  // namespace

ShareLessonDialog::ShareLessonDialog(const QString& language, QWidget* parent)
    : AppDialog(QStringLiteral("Share Lesson"), parent), language_(language),
      authorName_(new FormField(QStringLiteral("Author Name"), QStringLiteral("authorName"))),
      email_(new FormField(QStringLiteral("Email*"), QStringLiteral("email"))),
      website_(new FormField(QStringLiteral("Website"), QStringLiteral("website"))),
      shortDescription_(
          new FormField(QStringLiteral("Short Description"), QStringLiteral("shortDescription"), FormField::Kind::MultiLine)),
      deletePassword_(new FormField(QStringLiteral("Delete Password"), QStringLiteral("deletePassword"),
                                    FormField::Kind::Password)),
      pickImage_(new QPushButton(QStringLiteral("Pick Image"))), photoCheck_(new QLabel),
      makePublic_(new SwitchRow(QStringLiteral("Make lesson public"), QStringLiteral("makePublicSwitch"))),
      lock_(new SwitchRow(QStringLiteral("Lock lesson (prevent re-export)"), QStringLiteral("lockSwitch"))),
      legal_(new QLabel), terms_(new ToggleSwitch)
{
    setObjectName(QStringLiteral("shareLessonDialog"));
    setMinimumWidth(520);

    // The form scrolls inside the dialog body while the buttons added later stay outside the
    // scroll area.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("shareForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CardListView::useSlimScrollBar(scroll);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("shareFormContent"));
    buildForm(form);
    scroll->setWidget(form);
    // The form lies on the dialog's own background, not on a page-coloured box.
    scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    // Even in a short window at least kMinFormHeight of the form stays visible.
    scroll->setMinimumHeight(kMinFormHeight);
    // Stretch 1 gives the scroll area all the height the dialog gains.
    body()->addWidget(scroll, 1);

    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    share_ = addButton(QStringLiteral("Share"), QStringLiteral("shareButton"), true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(share_, &QPushButton::clicked, this, &ShareLessonDialog::shareLesson);
    authorName_->lineEdit()->setFocus();

    // The whole form when the window has room for it; otherwise the form scrolls and the buttons
    // stay in sight.
    const int chrome = sizeHint().height() - scroll->sizeHint().height();
    // The first size shows the whole form, the second only kMinFormHeight of it. For example, a
    // dialog hint of 700 with a scroll hint of 500 gives chrome 200, so the sizes are 200 plus the
    // form's hint and 200 + 160 = 360.
    resize(WindowFit::within(parent, QSize(minimumWidth(), chrome + form->sizeHint().height()),
                             QSize(minimumWidth(), chrome + kMinFormHeight)));
}

ShareLessonDialog::~ShareLessonDialog() = default;

void ShareLessonDialog::buildForm(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(12);
    layout->addWidget(authorName_);
    layout->addWidget(email_);
    // The "Please enter your email" error clears as soon as the author types in the field again.
    connect(email_, &FormField::textEdited, this, [this] { email_->setError(QString()); });
    layout->addWidget(website_);
    shortDescription_->setVisibleLines(3);
    layout->addWidget(shortDescription_);
    layout->addWidget(deletePassword_);
    layout->addSpacing(4);
    layout->addWidget(buildPhotoRow());
    layout->addWidget(makePublic_);
    layout->addWidget(lock_);
    layout->addWidget(buildLegalRow());
    layout->addStretch(1);
}

QWidget* ShareLessonDialog::buildPhotoRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("photoRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* caption = new QLabel(QStringLiteral("Photo (80x80):"), row);
    layout->addWidget(caption);
    pickImage_->setObjectName(QStringLiteral("pickImageButton"));
    pickImage_->setCursor(Qt::PointingHandCursor);
    connect(pickImage_, &QPushButton::clicked, this, &ShareLessonDialog::pickAndResizeImage);
    layout->addWidget(pickImage_);
    photoCheck_->setObjectName(QStringLiteral("photoCheck"));
    // The green check shows that a photo is stored. It stays hidden until a pick succeeds and is
    // never hidden again, because a photo can only be replaced.
    photoCheck_->setPixmap(IconMapper::uiIcon(QStringLiteral("check_circle"), QColor(0x4C, 0xAF, 0x50), 24).pixmap(24, 24));
    photoCheck_->setAccessibleName(QStringLiteral("Photo picked"));
    photoCheck_->hide();
    layout->addWidget(photoCheck_);
    layout->addStretch(1);
    return row;
}

QWidget* ShareLessonDialog::buildLegalRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("legalRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    // %1 is the href, %2 the colour and %3 the visible text. The colour is chosen from the theme
    // once, when the row is built.
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>");
    const QString linkColor = AppTheme::isDark() ? QStringLiteral("#64B5F6") : QStringLiteral("#1E88E5");
    legal_->setObjectName(QStringLiteral("legalText"));
    legal_->setTextFormat(Qt::RichText);
    legal_->setText(QStringLiteral("I accept the ") + link.arg(kPrivacyLink, linkColor, QStringLiteral("Policy"))
                    + QStringLiteral(" and ") + link.arg(kTermsLink, linkColor, QStringLiteral("Terms of Service")));
    legal_->setWordWrap(true);
    // Keyboard access to the links lets the policy and terms be opened without a mouse.
    legal_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    legal_->setAccessibleName(QStringLiteral("I accept the Policy and Terms of Service"));
    legal_->setStyleSheet(QStringLiteral("font-size: 15px;"));
    // which is kPrivacyLink or kTermsLink. The matching address from LessonSharingService is shown
    // inside the app.
    connect(legal_, &QLabel::linkActivated, this, [this](const QString& which) {
        showUrlContentDialog(which == kPrivacyLink ? LessonSharingService::privacyAddress()
                                                   : LessonSharingService::termsAddress());
    });
    layout->addWidget(legal_, 1);
    terms_->setObjectName(QStringLiteral("termsSwitch"));
    // The switch carries the text of the sentence it accepts, so it is announced with that
    // meaning.
    terms_->setAccessibleName(legal_->accessibleName());
    layout->addWidget(terms_, 0, Qt::AlignVCenter);
    return row;
}

// open() returns at once. The content dialog is a child of this one and goes when this dialog is
// destroyed.
void ShareLessonDialog::showUrlContentDialog(const QUrl& url)
{
    (new UrlContentDialog(url, this))->open();
}

// ---------------------------------------------------------------------------------------------
// The photo

std::optional<QString> ShareLessonDialog::encodePhoto(const QString& path)
{
    // Any FileSystemError while reading, such as for a file over kMaxPictureBytes, means no photo.
    QByteArray bytes;
    try {
        bytes = FileIO::readFile(path, kMaxPictureBytes);
    } catch (const FileSystemError&) {
        return std::nullopt;
    }
    // The picture is decoded from the bytes already read, so the byte limit covers exactly what is
    // decoded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An invalid size means the format gives no size up front. The picture is then decoded, and
    // only a failed decode refuses it.
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide))
        return std::nullopt;
    const QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    // The picture is stretched, not cropped. For example, 400 by 200 becomes 80 by 80, squeezed to
    // half its width.
    const QImage photo = picture.scaled(kPhotoSide, kPhotoSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!photo.save(&out, "PNG"))
        return std::nullopt;
    // Base64 output is plain ASCII, so the Latin-1 conversion is exact.
    return QString::fromLatin1(png.toBase64());
}

void ShareLessonDialog::pickAndResizeImage()
{
    // The picker may call back after the dialog has been closed and deleted. self is null by then,
    // and the callback does nothing.
    QPointer<ShareLessonDialog> self(this);
    PluginRegistry::active().filePicker().pickFileToOpen(
        this, QStringLiteral("Pick Image"), kPictureExtensions, [self](std::optional<QString> path) {
            // A cancelled pick arrives as no path.
            if (!self || !path)
                return;
            // A file that is no picture changes nothing, without a word.
            if (const std::optional<QString> photo = encodePhoto(*path)) {
                // A later successful pick replaces the stored photo. A failed one keeps the
                // earlier photo.
                self->photo_ = photo;
                self->photoCheck_->show();
            }
        });
}

// ---------------------------------------------------------------------------------------------
// Sharing

bool ShareLessonDialog::isSharing() const { return !upload_.isNull(); }

void ShareLessonDialog::showMessage(const QString& text)
{
    // On the screen the dialog belongs to, where the user's eyes go once the dialog is done.
    MessageBar::show(parentWidget() ? parentWidget() : this, text);
}

void ShareLessonDialog::closeProgress()
{
    // progress_ is a QPointer, so it is null once the busy dialog has been deleted. done(Accepted)
    // closes it.
    if (progress_)
        progress_->done(QDialog::Accepted);
}

void ShareLessonDialog::shareLesson()
{
    // Presses of Share while a transfer is running are ignored.
    if (isSharing())
        return;
    // Email is the only required field, and only its presence is checked.
    if (email_->text().isEmpty()) {
        email_->setError(QStringLiteral("Please enter your email"));
        email_->lineEdit()->setFocus();
        return;
    }
    // Removes an error left by an earlier attempt before the other checks.
    email_->setError(QString());
    if (!terms_->isChecked()) {
        showMessage(QStringLiteral("You must accept the Policy and Terms of Service."));
        return;
    }
    // A locked lesson needs a delete password. With lock off, an empty password passes.
    if (lock_->isChecked() && deletePassword_->text().isEmpty()) {
        showMessage(QStringLiteral("You can't lock a lesson without setting a delete password."));
        return;
    }
    // The busy dialog opens before startUpload runs. Every way out of startUpload that starts no
    // transfer must therefore close it, as its early returns and the catch below do.
    progress_ = new BusyDialog(this);
    progress_->open();
    try {
        // Exceptions from creating the folder, building the archive or preparing the upload all
        // end in the same message.
        startUpload();
    } catch (const std::exception& error) {
        closeProgress();
        // Resetting deletes the temporary folder with anything already written to it.
        scratch_.reset();
        showMessage(QStringLiteral("An error occurred: ") + errorText(error));
    }
}

void ShareLessonDialog::startUpload()
{
    // Without a custom base path there is no folder of lessons to pack. The message treats the
    // active set as bundled.
    const std::optional<QString> root = LocalizationService::instance().customBasePath();
    if (!root) {
        closeProgress();
        showMessage(QStringLiteral("Sharing of bundled lessons is not supported."));
        return;
    }
    // A folder of our own with a random name, readable by us alone, deleted with everything in it.
    const QString temporary = PluginRegistry::active().directories().temporaryDirectory();
    QDir().mkpath(temporary);
    // QTemporaryDir replaces XXXXXX with random characters and removes the folder and its contents
    // when scratch_ is reset or destroyed.
    scratch_ = std::make_unique<QTemporaryDir>(QDir(temporary).filePath(QStringLiteral("lesson_export_XXXXXX")));
    if (!scratch_->isValid())
        throw FileSystemError(QStringLiteral("Cannot create a temporary folder in %1: %2")
                                  .arg(temporary, scratch_->errorString())
                                  .toStdString());
    // The path is built before the name check only so the message can show it.
    const QString localeFolder = QDir(*root).filePath(language_);
    // The locale code names one folder of the set, never a path that leads elsewhere.
    const bool plainName = !language_.isEmpty() && language_ != QLatin1String(".") && language_ != QLatin1String("..")
        && !language_.contains(QLatin1Char('/')) && !language_.contains(QLatin1Char('\\'));
    // "en" passes the check, while "." and "../en" fail it. A plain name whose folder does not
    // exist gets the same message.
    if (!plainName || !QFileInfo(localeFolder).isDir()) {
        closeProgress();
        scratch_.reset();
        showMessage(QStringLiteral("Lesson directory not found: ") + localeFolder);
        return;
    }
    // The archive is written into the temporary folder, and the lock choice goes into the archive.
    const QString archive = LessonSharingService::buildArchive(localeFolder, lock_->isChecked(), scratch_->path());

    LessonSharingService::ShareForm form;
    form.language = language_;
    form.authorName = authorName_->text();
    form.email = email_->text();
    form.website = website_->text();
    form.shortDescription = shortDescription_->text();
    form.deletePassword = deletePassword_->text();
    form.isPublic = makePublic_->isChecked();
    form.photoBase64 = photo_;
    // The multipart body is built from the form fields and the archive at that path.
    QHttpMultiPart* parts = LessonSharingService::uploadForm(form, archive);
    // The transfer is a child of the dialog. isSharing is true from here until uploaded clears
    // upload_.
    upload_ = new HttpTransfer(this);
    // Bounds how much of the server's answer is read.
    upload_->setBodyLimit(LessonSharingService::kMaxAnswerBytes);
    connect(upload_, &HttpTransfer::finished, this, &ShareLessonDialog::uploaded);
    upload_->postMultipart(LessonSharingService::uploadAddress(), parts);
}

void ShareLessonDialog::uploaded(const HttpTransfer::Result& result)
{
    // deleteLater is used because this runs from the transfer's own finished signal.
    upload_->deleteLater();
    upload_.clear();
    closeProgress();
    // The archive is no longer needed once the transfer has ended, whatever its outcome.
    scratch_.reset();
    try {
        // No HTTP answer at all. Its error text goes through the catch to the same message as
        // other failures.
        if (!result.isAnswered())
            throw std::runtime_error(result.error.toStdString());
        // For a status other than 200 only the reason phrase is shown, and the body is not read.
        if (result.status != 200) {
            showMessage(QStringLiteral("Error: ") + result.reasonPhrase);
            return;
        }
        // A body that cannot be read as an answer throws and is reported by the catch below.
        const LessonSharingService::Answer answer = LessonSharingService::readUploadAnswer(result.body);
        if (answer.success)
            showCode(answer.code);
        else
            showMessage(QStringLiteral("Error: ") + answer.message);
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("An error occurred: ") + errorText(error));
    }
}

void ShareLessonDialog::showCode(const QString& code)
{
    // The code dialog is a child of this one and is opened without blocking.
    auto* dialog = new ShareCodeDialog(code, this);
    // Closing the code closes the share dialog with it.
    connect(dialog, &QDialog::finished, this, [this] { accept(); });
    dialog->open();
    // Emitted right after the code dialog opens, before the author closes it.
    Q_EMIT shared(code);
}
