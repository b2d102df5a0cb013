#pragma once

#include <QLabel>

// A one-line label that cuts its text with an ellipsis when it is narrower than the text, and
// can always shrink. text() and the accessible name keep the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as drawn at the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
