#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

// The round 40-pixel icon buttons of the editors' forms (add, remove, pick a file, clear): the
// label is their tooltip and accessible name, and Tab reaches them.
class IconToolButton {
public:
    // An invalid colour: the theme's accent for actions.
    static QToolButton* create(QWidget* parent, const QString& iconName, const QString& label, const QString& objectName,
                               const QColor& color = QColor());
};
