#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A labelled text field of a form: the label above, the field, and under it either a helper
// text or a validation message in the error colour. The field's accessible name is the label.
class FormField : public QWidget {
    Q_OBJECT

public:
    enum class Kind {
        Line,      // one line
        Password,  // one line, characters hidden
        MultiLine, // several lines (setVisibleLines)
    };

    FormField(const QString& label, const QString& objectName, Kind kind = Kind::Line, QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text without emitting textEdited().
    void setText(const QString& text);
    void setPlaceholder(const QString& placeholder);
    void setHelperText(const QString& text);
    // Shows a validation message under the field (an empty one removes it).
    void setError(const QString& message);
    QString error() const;
    // Multi-line fields: how many lines are visible before the field scrolls.
    void setVisibleLines(int lines);
    void setInputHints(Qt::InputMethodHints hints);

    QString label() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multiLine_; }
    QWidget* editor() const;

Q_SIGNALS:
    // The user changed the text.
    void textEdited(const QString& text);

private:
    void refreshNote();

    QLabel* label_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multiLine_ = nullptr;
    QLabel* note_;
    QString helper_;
    QString error_;
    bool settingText_ = false;
};
