/*
 * A card built once in the constructor and filled by each setLesson call. The caller turns the
 * Base64 photo into a pixmap with decodePhoto and passes it in. Every text sits in a plain-text
 * label or button. The e-mail address and the website are flat buttons styled as links. Their
 * clicks rebuild the address from the stored item with emailAddress or websiteAddress and hand it
 * to the platform's URL launcher. The website shows as a link only when websiteAddress accepts it,
 * and otherwise as plain text. The install button only emits installRequested.
 */
#include "widgets/remote_lesson_card.h"

#include "app_theme.h"
#include "platform/plugin_registry.h"
#include "utils/icon_mapper.h"

#include <QBuffer>
#include <QDebug>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// An author's photo is a small picture (the application sends 80 by 80); anything far larger is
// refused before it is decoded.
constexpr int kMaxPhotoSide = 2048;

// Plain text, so a description or name from the server is never read as markup, and word wrap
// keeps long ones inside the card.
QLabel* plainLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QColor linkColor()
{
    // The dark theme gets a different blue, so the link stands out from the dark background.
    return AppTheme::isDark() ? QColor(0x64, 0xB5, 0xF6) : QColor(0x1E, 0x88, 0xE5);
}

// A link: blue underlined text with the hand cursor, operable like any button.
QPushButton* linkButton(const QString& objectName, QWidget* parent)
{
    // A QPushButton rather than a link in a label, so it takes Tab focus and opens with the
    // keyboard. The border is removed, so a tint shows focus instead.
    auto* link = new QPushButton(parent);
    link->setObjectName(objectName);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 0; color: %1; "
                                       "text-decoration: underline; font-weight: normal; text-align: left; }"
                                       "QPushButton:focus { border: none; background: rgba(33,150,243,40); }")
                            .arg(linkColor().name()));
    return link;
}

// A row of a caption ("Email: ") and its value.
QHBoxLayout* captionRow(const QString& caption, QWidget* value, QWidget* parent)
{
    // The value gets stretch 1, so it takes the rest of the row while the caption keeps its
    // natural width.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    row->addWidget(value, 1);
    return row;
}

// The round avatar: the photo cut to a circle, or a person icon on a tinted circle.
QPixmap avatarPixmap(const QPixmap& photo, qreal ratio)
{
    // The avatar is painted at the device pixel ratio so it stays sharp: at ratio 2 the 60-pixel
    // circle is 120×120 real pixels. The transparent fill leaves the corners outside the circle
    // see-through.
    const int side = RemoteLessonCard::kAvatarDiameter;
    QPixmap avatar(QSize(side, side) * ratio);
    avatar.setDevicePixelRatio(ratio);
    avatar.fill(Qt::transparent);
    QPainter painter(&avatar);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    // Both branches below draw only inside the circle.
    painter.setClipPath(circle);
    if (!photo.isNull()) {
        // The middle square of the photo, so that a photo that is not square is not squeezed.
        const int square = qMin(photo.width(), photo.height());
        // A 120×80 photo gives an 80-pixel square that starts at x=20, and that square is drawn
        // into the 60×60 circle.
        const QRect middle((photo.width() - square) / 2, (photo.height() - square) / 2, square, square);
        painter.drawPixmap(QRect(0, 0, side, side), photo, middle);
    } else {
        painter.fillRect(QRect(0, 0, side, side), AppTheme::primaryContainer());
        // The icon is two thirds of the side, 40 of 60 pixels, and is offset by 10 to sit in the
        // middle.
        const int icon = side * 2 / 3;
        painter.drawPixmap(QRect((side - icon) / 2, (side - icon) / 2, icon, icon),
                           IconMapper::uiIcon(QStringLiteral("person"), AppTheme::onPrimaryContainer(), icon)
                               .pixmap(QSize(icon, icon), ratio));
    }
    return avatar;
}
}  // namespace

RemoteLessonCard::RemoteLessonCard(QWidget* parent)
    : QFrame(parent), avatar_(new QLabel(this)), description_(plainLabel(QStringLiteral("itemDescription"), this)),
      language_(plainLabel(QStringLiteral("itemLanguage"), this)), author_(plainLabel(QStringLiteral("itemAuthor"), this)),
      email_(linkButton(QStringLiteral("itemEmail"), this)), website_(linkButton(QStringLiteral("itemWebsite"), this)),
      websiteText_(plainLabel(QStringLiteral("itemWebsiteText"), this)),
      install_(new QPushButton(QStringLiteral("Install"), this))
{
    setObjectName(QStringLiteral("remoteLessonCard"));
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);

    // The top row puts the avatar at the top beside the titles. The stretch under the titles keeps
    // the description and the language at the top when the avatar is taller.
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    avatar_->setObjectName(QStringLiteral("itemAvatar"));
    avatar_->setFixedSize(kAvatarDiameter, kAvatarDiameter);
    top->addWidget(avatar_, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    description_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    titles->addWidget(description_);
    language_->setProperty("secondary", true);
    titles->addWidget(language_);
    titles->addStretch(1);
    top->addLayout(titles, 1);
    layout->addLayout(top);

    layout->addSpacing(8);
    layout->addWidget(author_);
    layout->addSpacing(2);
    layout->addLayout(captionRow(QStringLiteral("Email: "), email_, this));
    layout->addSpacing(2);
    // One container holds both the website link and the plain website label, and setLesson shows
    // only one of them.
    auto* websiteValue = new QWidget(this);
    auto* websiteLayout = new QHBoxLayout(websiteValue);
    websiteLayout->setContentsMargins(0, 0, 0, 0);
    websiteLayout->addWidget(website_);
    websiteLayout->addWidget(websiteText_, 1);
    layout->addLayout(captionRow(QStringLiteral("Website: "), websiteValue, this));
    layout->addSpacing(8);
    install_->setObjectName(QStringLiteral("installButton"));
    install_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(install_, 0, Qt::AlignLeft);

    // The link clicks go to private slots that read item_, so they always use the item last given
    // to setLesson.
    connect(install_, &QPushButton::clicked, this, &RemoteLessonCard::installRequested);
    connect(email_, &QPushButton::clicked, this, &RemoteLessonCard::openEmail);
    connect(website_, &QPushButton::clicked, this, &RemoteLessonCard::openWebsite);
}

void RemoteLessonCard::setLesson(const RemoteLesson& item, const QString& languageLabel, const QPixmap& photo)
{
    // The item is stored because openEmail and openWebsite rebuild their addresses from it at
    // click time.
    item_ = item;
    showsPhoto_ = !photo.isNull();
    // The avatar is redrawn at the widget's ratio at the time of this call.
    avatar_->setPixmap(avatarPixmap(photo, devicePixelRatioF()));
    avatar_->setAccessibleName(showsPhoto_ ? QStringLiteral("Photo of ") + item.authorName
                                           : QStringLiteral("No photo"));
    description_->setText(item.shortDescription);
    language_->setText(languageLabel);
    author_->setText(QStringLiteral("Author: ") + item.authorName);
    email_->setText(item.email);
    email_->setAccessibleName(QStringLiteral("Email ") + item.email);
    // The same test as in openWebsite, so a link appears only when a click can open it. Both
    // widgets get the text, and visibility alone picks which one shows.
    const bool linked = websiteAddress(item.website).has_value();
    website_->setVisible(linked);
    websiteText_->setVisible(!linked);
    website_->setText(item.website);
    website_->setAccessibleName(QStringLiteral("Website ") + item.website);
    websiteText_->setText(item.website);
    install_->setAccessibleDescription(QStringLiteral("Installs ") + item.shortDescription);
    setAccessibleName(item.shortDescription);
    setAccessibleDescription(languageLabel + QStringLiteral(", by ") + item.authorName);
}

// A missing or empty text gives a null pixmap, and the card then draws the person icon.
QPixmap RemoteLessonCard::decodePhoto(const std::optional<QString>& photoBase64)
{
    if (!photoBase64 || photoBase64->isEmpty())
        return {};
    // With AbortOnBase64DecodingErrors a stray character fails the whole decode instead of being
    // skipped.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(photoBase64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QByteArray bytes = *decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader reads only the header, so the sides are checked before any decoding. A 3000×100
    // picture is refused for its width, and a format that reports no size is refused as well.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPhotoSide || size.height() > kMaxPhotoSide)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // Kept small: the card shows it at the avatar's size, and lists keep many of them.
    const int kept = 3 * kAvatarDiameter;
    if (image.width() > kept || image.height() > kept)
        return QPixmap::fromImage(image.scaled(kept, kept, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return QPixmap::fromImage(image);
}

QUrl RemoteLessonCard::emailAddress(const QString& email)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(email, QUrl::DecodedMode);
    return url;
}

std::optional<QUrl> RemoteLessonCard::websiteAddress(const QString& website)
{
    // Blank or whitespace-only text is never a link.
    const QString text = website.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().isEmpty())
        url = QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address must parse, have a host and use http or https. "https:" alone has no host and is
    // refused.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

void RemoteLessonCard::openEmail()
{
    // When the launcher fails, the only result is a warning in the log.
    if (!PluginRegistry::active().urlLauncher().launch(emailAddress(item_.email)))
        qWarning().noquote() << "Could not open a mail to" << item_.email;
}

void RemoteLessonCard::openWebsite()
{
    // No address means the link was hidden, so nothing is launched.
    const std::optional<QUrl> address = websiteAddress(item_.website);
    if (address && !PluginRegistry::active().urlLauncher().launch(*address))
        qWarning().noquote() << "Could not open" << address->toString();
}
