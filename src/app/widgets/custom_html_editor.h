#pragma once

#include "services/html_source_edit.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class RichTextView;

// Edits a lesson's content as HTML source: an "Edit" tab with a toolbar (speech word, MP3 clip,
// bold, italic, alignment, red text, yellow highlight, bulleted and numbered lists) above the
// source field, and a "View Rendered" tab that shows the text exactly as the lesson screen does,
// with its speech words and clips working.
//
// The toolbar edits go through the field's text cursor, so Ctrl+Z and Ctrl+Shift+Z undo and redo
// them like typing. A field that has never had the caret has no selection: the toolbar then
// appends its markup to the end of the text. The owner hears of every change of the text or of
// the selection through the change callback, with the whole text.
//
// MP3 clips live in the folder "audio" beside the lesson's file (only its folder is used); the
// content refers to them as locale + "/audio/" + file name.
class CustomHtmlEditor : public QWidget {
    Q_OBJECT

public:
    using ChangeCallback = std::function<void(const QString& text)>;

    CustomHtmlEditor(const QString& initialHtml, const QString& locale, ChangeCallback onChanged,
                     const QString& lessonFileLocation, QWidget* parent = nullptr);

    // A new initial text from the owner (after the lesson was reloaded): it becomes the text
    // being edited when it differs from it.
    void setInitialHtml(const QString& html);
    void setLessonFileLocation(const QString& path) { lessonFileLocation_ = path; }
    QString lessonFileLocation() const { return lessonFileLocation_; }

    QString text() const { return text_; }
    TextSelection selection() const;
    // The text the "View Rendered" tab shows.
    QString renderedText() const { return renderedText_; }

    QPlainTextEdit* sourceField() const { return source_; }
    QTabWidget* tabs() const { return tabs_; }
    RichTextView* preview() const { return preview_; }
    QToolButton* toolbarButton(const QString& objectName) const;

    void showTtsDialog();
    void showMp3Dialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEditTab();
    QWidget* buildPreviewTab();
    void addToolbarButton(QLayout* toolbar, const QString& objectName, const QString& icon, const QString& name,
                          const std::function<void()>& action);
    void insertTemplate(const QString& templ);
    void applyEdit(const std::optional<TextEdit>& edit);
    void onTextChanged();
    void notifyOwner();
    void refreshPreview();
    QStringList usersOf(const QString& reference) const;
    QWidget* messageScreen() const;

    QString locale_;
    ChangeCallback onChanged_;
    QString lessonFileLocation_;
    QTabWidget* tabs_;
    QPlainTextEdit* source_;
    RichTextView* preview_ = nullptr;
    QString text_;
    QString renderedText_;
    QString previewShows_;
    bool hasHadCaret_ = false;
    bool applyingEdit_ = false;
};
