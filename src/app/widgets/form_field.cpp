/*
 * A labelled text input that holds either a QLineEdit or a QPlainTextEdit, chosen by Kind, with a
 * note label under it. The note shows the error when one is set and the helper text otherwise.
 * Exactly one of line_ and multiLine_ is created, and the accessors branch on line_. setText
 * raises settingText_ around the change so the multi-line change signal is not passed on as
 * textEdited.
 */
#include "widgets/form_field.h"

#include "app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

FormField::FormField(const QString& label, const QString& objectName, Kind kind, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), note_(new QLabel(this))
{
    setObjectName(objectName + QStringLiteral("Field"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label_->setProperty("secondary", true);
    label_->setWordWrap(true);
    layout->addWidget(label_);
    if (kind == Kind::MultiLine) {
        multiLine_ = new QPlainTextEdit(this);
        multiLine_->setObjectName(objectName);
        multiLine_->setTabChangesFocus(true);
        // QPlainTextEdit reports changes made by code too, so the flag raised in setText filters
        // those out; QLineEdit's textEdited already fires only for user edits.
        connect(multiLine_, &QPlainTextEdit::textChanged, this, [this] {
            if (!settingText_)
                Q_EMIT textEdited(multiLine_->toPlainText());
        });
        setVisibleLines(3);
    } else {
        line_ = new QLineEdit(this);
        line_->setObjectName(objectName);
        line_->setMinimumHeight(36);
        line_->setTextMargins(8, 0, 8, 0);
        if (kind == Kind::Password)
            line_->setEchoMode(QLineEdit::Password);
        connect(line_, &QLineEdit::textEdited, this, &FormField::textEdited);
    }
    editor()->setAccessibleName(label);
    // As the label's buddy, the editor receives focus when the label's mnemonic is used.
    label_->setBuddy(editor());
    layout->addWidget(editor());
    note_->setObjectName(objectName + QStringLiteral("Note"));
    note_->setWordWrap(true);
    // It stays hidden until refreshNote gives it text.
    note_->hide();
    layout->addWidget(note_);
}

QWidget* FormField::editor() const
{
    // line_ is set for Line and Password, multiLine_ for MultiLine, so exactly one of them is
    // non-null.
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(multiLine_);
}

QString FormField::label() const { return label_->text(); }

QString FormField::text() const { return line_ ? line_->text() : multiLine_->toPlainText(); }

void FormField::setText(const QString& text)
{
    settingText_ = true;
    if (line_) {
        line_->setText(text);
        line_->setCursorPosition(0);
    } else {
        multiLine_->setPlainText(text);
    }
    settingText_ = false;
}

void FormField::setPlaceholder(const QString& placeholder)
{
    if (line_)
        line_->setPlaceholderText(placeholder);
    else
        multiLine_->setPlaceholderText(placeholder);
}

void FormField::setHelperText(const QString& text)
{
    helper_ = text;
    refreshNote();
}

void FormField::setError(const QString& message)
{
    error_ = message;
    editor()->setProperty("invalid", !message.isEmpty());
    // An empty message clears the inline border, so the editor falls back to its inherited style.
    editor()->setStyleSheet(message.isEmpty() ? QString()
                                              : QStringLiteral("border: 2px solid %1;").arg(AppTheme::kError.name()));
    editor()->setAccessibleDescription(message);
    refreshNote();
}

QString FormField::error() const { return error_; }

void FormField::refreshNote()
{
    const bool isError = !error_.isEmpty();
    // The error wins over the helper; clearing the error brings the helper text back.
    note_->setText(isError ? error_ : helper_);
    note_->setProperty("secondary", !isError);
    note_->setStyleSheet(isError ? QStringLiteral("color: %1;").arg(AppTheme::kError.name()) : QString());
    // Unpolish and polish re-apply the style sheet so the changed "secondary" property takes
    // effect.
    note_->style()->unpolish(note_);
    note_->style()->polish(note_);
    note_->setVisible(!note_->text().isEmpty());
}

void FormField::setVisibleLines(int lines)
{
    // Single-line kinds ignore this.
    if (!multiLine_)
        return;
    // Example: with line spacing 17, frame width 1 and document margin 4, three lines give 3*17 +
    // (2 + 8) + 4 = 65 pixels.
    const int lineHeight = multiLine_->fontMetrics().lineSpacing();
    const int frame = 2 * multiLine_->frameWidth() + static_cast<int>(multiLine_->document()->documentMargin() * 2);
    multiLine_->setFixedHeight(lines * lineHeight + frame + 4);
}

void FormField::setInputHints(Qt::InputMethodHints hints) { editor()->setInputMethodHints(hints); }
