#pragma once

#include <QLabel>
#include <QPointer>

// A short message at the bottom of a screen, shown for four seconds. It is a child of the screen
// that asked for it, so it vanishes with that screen; a newer message replaces an older one.
class MessageBar : public QLabel {
    Q_OBJECT

public:
    static constexpr int kDisplayMilliseconds = 4000;

    // Shows `text` on `screen`; does nothing when the screen is gone.
    static MessageBar* show(QWidget* screen, const QString& text);
    // The message bar currently shown on a screen, if any.
    static MessageBar* current(const QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MessageBar(QWidget* screen, const QString& text);
    void placeAtBottom();
};
