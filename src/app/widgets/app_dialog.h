#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The look every dialog of the application shares: a heading with the title, a body and a row
// of buttons on the right. Opened with open(); deletes itself when closed.
class AppDialog : public QDialog {
    Q_OBJECT

public:
    AppDialog(const QString& title, QWidget* parent);

    QVBoxLayout* body() const { return body_; }
    // Adds a button to the bottom row; the default one answers Enter.
    QPushButton* addButton(const QString& label, const QString& objectName, bool isDefault = false);

private:
    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
};
