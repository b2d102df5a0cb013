#pragma once

#include <QLabel>
#include <QPointer>

class QNetworkReply;

// The picture of a question. A web address is downloaded, a name beginning "assets/" comes from
// the built-in assets (both shown 150 pixels high), and anything else is a file inside the active
// lesson set's folder, shown at its own size. Nothing is shown when there is no such picture.
class QuestionImage : public QLabel {
    Q_OBJECT

public:
    static constexpr int kHeight = 150;
    // Pictures larger than this are not shown.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    explicit QuestionImage(const QString& reference, QWidget* parent = nullptr);
    ~QuestionImage() override;

    // True once a picture is shown.
    bool hasPicture() const { return !pixmap().isNull(); }

Q_SIGNALS:
    // A download ended, with or without a picture.
    void loaded();

private:
    void loadFromWeb(const QString& url);
    void loadFromLessonSet(const QString& relativePath);
    void showImage(const QImage& image, bool fixedHeight);

    QPointer<QNetworkReply> reply_;
};
