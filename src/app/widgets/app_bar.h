#pragma once

#include <QWidget>

class ElidedLabel;
class QHBoxLayout;
class QToolButton;

// The coloured bar at the top of a screen: an optional back button, the title and icon actions.
class AppBar : public QWidget {
    Q_OBJECT

public:
    explicit AppBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Adds an icon button on the right; its tooltip is also its accessible name.
    QToolButton* addAction(const QString& iconName, const QString& tooltip, const QString& objectName);
    // Adds an icon button on the left of the title (the menu button of the home screen).
    QToolButton* addLeadingAction(const QString& iconName, const QString& tooltip, const QString& objectName);
    // Shows the back arrow on the left; the button emits backRequested().
    QToolButton* showBackButton(const QString& tooltip = QStringLiteral("Back"));
    // Adds a widget at the right edge, after the actions (a clock, a busy indicator).
    void addTrailingWidget(QWidget* widget);

Q_SIGNALS:
    void backRequested();

private:
    QHBoxLayout* layout_;
    ElidedLabel* titleLabel_;
};
