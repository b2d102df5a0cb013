#pragma once

#include <QDialog>

// A progress indicator shown as a dialog while the application waits for the lesson server: modal,
// without a frame, and not dismissed by the user (Escape and the window's close do nothing). The
// code that opened it closes it with done().
class BusyDialog : public QDialog {
    Q_OBJECT

public:
    explicit BusyDialog(QWidget* parent);

    // Closes the dialog; the only way it closes.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closing_ = false;
};
