#pragma once

#include <QAbstractButton>

class QToolButton;
class RichTextView;

// One table in a list of tables: a table icon, the title and a play button that starts a drill.
// The whole card is a button that opens the table. The title is either one bold line without
// markup, cut with an ellipsis, or the title's HTML rendered, whose speakable words can be
// tapped (or reached with Tab and spoken with Enter) without opening the table.
class TableCard : public QAbstractButton {
    Q_OBJECT

public:
    enum class TitleStyle { PlainLine, RichText };

    TableCard(const QString& title, TitleStyle style, QWidget* parent = nullptr);

    QToolButton* tryItButton() const { return tryIt_; }
    // The rendered title; null for a plain line.
    RichTextView* richTitle() const { return richTitle_; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void tryItRequested();
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTitle(const QString& title, TitleStyle style);
    bool isOverSpeakableWord(const QPoint& position) const;

    RichTextView* richTitle_ = nullptr;
    QToolButton* tryIt_;
    bool titlePressed_ = false;
};
