#pragma once

#include <QStringList>
#include <QWidget>

class EditorListView;
class FormField;
class QToolButton;

// A list of short texts (a question's choices, the items of its hidden answer): an input line
// with an add button above the entries, each with a delete button. Enter in the input line adds
// too; Ctrl+Up / Ctrl+Down on an entry move it. Added texts are trimmed; an empty input line adds
// nothing.
class TextListEditor : public QWidget {
    Q_OBJECT

public:
    TextListEditor(const QString& inputLabel, const QString& objectName, QWidget* parent = nullptr);

    QStringList texts() const { return texts_; }
    void setTexts(QStringList texts);
    FormField* input() const { return input_; }
    QToolButton* addButton() const { return add_; }
    EditorListView* list() const { return list_; }

    // What the add button and Enter do.
    void addFromInput();

Q_SIGNALS:
    void changed();

private:
    void refresh();

    QStringList texts_;
    FormField* input_;
    QToolButton* add_;
    EditorListView* list_;
};
