#pragma once

#include "widgets/app_dialog.h"

class RichTextView;

// The notes of a mini story line: their HTML, scrollable, with speakable words and sound clips,
// and one "Close" button.
class MiniStoryNotesDialog : public AppDialog {
    Q_OBJECT

public:
    MiniStoryNotesDialog(const QString& notesHtml, QWidget* parent);

    RichTextView* notesView() const { return notes_; }

Q_SIGNALS:
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

private:
    RichTextView* notes_;
};
