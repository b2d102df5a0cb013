#pragma once

#include "models/remote_lesson.h"

#include <QFrame>
#include <QPixmap>
#include <QUrl>
#include <optional>

class QLabel;
class QPushButton;

// One item the lesson server offers, as a card: the author's photo (or a person icon), the short
// description with the item's language under it, the author, the e-mail address and the website
// as links, and the "Install" button. Every text comes from the server and is shown as plain
// text, never as markup.
class RemoteLessonCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int kAvatarDiameter = 60;

    explicit RemoteLessonCard(QWidget* parent = nullptr);

    // Shows an item; photo is the decoded picture (decodePhoto), null for the person icon.
    void setLesson(const RemoteLesson& item, const QString& languageLabel, const QPixmap& photo);
    const RemoteLesson& lesson() const { return item_; }
    QPushButton* installButton() const { return install_; }
    QPushButton* emailLink() const { return email_; }
    QPushButton* websiteLink() const { return website_; }
    bool showsPhoto() const { return showsPhoto_; }

    // The picture a "photoBase64" text holds (standard Base64), or a null pixmap when it is
    // absent, empty, not Base64, not a picture or implausibly large. Large pictures come back
    // scaled down to a few times the avatar's size.
    static QPixmap decodePhoto(const std::optional<QString>& photoBase64);
    // "mailto:" + the address, with the address kept as the path so that nothing it holds
    // ("?attach=...") becomes a parameter of the mail.
    static QUrl emailAddress(const QString& email);
    // The website as a web address: http and https as given, a bare host name as https; none for
    // any other scheme (file:, javascript:, ...), which is then shown as plain text.
    static std::optional<QUrl> websiteAddress(const QString& website);

Q_SIGNALS:
    void installRequested();

private:
    void openEmail();
    void openWebsite();

    RemoteLesson item_;
    QLabel* avatar_;
    QLabel* description_;
    QLabel* language_;
    QLabel* author_;
    QPushButton* email_;
    QPushButton* website_;
    QLabel* websiteText_;
    QPushButton* install_;
    bool showsPhoto_ = false;
};
