#pragma once

#include "widgets/back_guard.h"
#include "widgets/confirm_dialog.h"

#include <QPointer>
#include <QWidget>

class AppBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The frame every authoring screen shares: an app bar with the back button and the title, a
// body below it, optionally a scrolling form page and a floating save button (also Ctrl+S).
//
// Leaving: a screen that reports unsaved changes (hasUnsavedChanges) asks before the back
// button, Escape or Alt+Left discard them. leave() closes the screen without asking and can
// hand a message to the screen below, where it stays readable after this one is gone.
class EditorScreen : public QWidget, public BackGuard {
    Q_OBJECT

public:
    // The height the floating save button takes at the bottom, its margin included.
    static constexpr int kFloatingButtonSpace = 56 + 16;

    EditorScreen(const QString& title, const QString& objectName, QWidget* parent = nullptr);

    AppBar* appBar() const { return appBar_; }
    // The column under the app bar; a list that fills the screen goes here.
    QVBoxLayout* body() const { return body_; }
    // A vertically scrolling page (padding 16) in the body, made on first use; forms go here.
    QVBoxLayout* scrollingPage();
    QScrollArea* scrollArea() const { return scroll_; }

    // The round save button at the bottom right; it and Ctrl+S emit saveRequested().
    QToolButton* addFloatingSaveButton(const QString& tooltip);
    QToolButton* floatingSaveButton() const { return saveButton_; }

    void showMessage(const QString& text);
    // Closes the screen without asking; a message, when given, appears on the screen below.
    void leave(const QString& message = QString());

    bool handleBack() override;
    // The question asked before unsaved changes are discarded, while it is open.
    ConfirmDialog* discardDialog() const { return discardDialog_; }

Q_SIGNALS:
    void saveRequested();

protected:
    virtual bool hasUnsavedChanges() const { return false; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSaveButton();

    AppBar* appBar_;
    QVBoxLayout* body_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* page_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QPointer<ConfirmDialog> discardDialog_;
};
