#pragma once

#include <QMainWindow>

// The one application window. It remembers its size and position between runs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreSavedGeometry();
};
