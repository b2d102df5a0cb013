#pragma once

#include <QColor>
#include <QPushButton>

// One row of the side menu: an icon and a label, the whole row clickable and focusable.
class DrawerEntry : public QPushButton {
    Q_OBJECT

public:
    DrawerEntry(const QString& iconName, const QString& label, const QString& objectName,
                QWidget* parent = nullptr, const QColor& color = QColor());

    void setIconName(const QString& iconName);

private:
    QColor color_;
};
