#pragma once

#include <QAbstractButton>

class QLabel;

// A clickable row of an options card: an icon, a title and an optional subtitle. The whole row
// is one button whose accessible name is the title.
class OptionTile : public QAbstractButton {
    Q_OBJECT

public:
    OptionTile(const QString& iconName, const QString& title, const QString& objectName, QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    QString subtitle() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* subtitle_;
};
