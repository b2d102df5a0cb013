#pragma once

#include <QWidget>

class FormField;
class QToolButton;

// A read-only field that holds a reference to a media file (a button's MP3, a question's
// picture). Only its folder button fills it (the owner answers pickRequested() and calls
// setText), and its clear button empties it.
class MediaReferenceField : public QWidget {
    Q_OBJECT

public:
    MediaReferenceField(const QString& label, const QString& objectName, const QString& pickLabel,
                        const QString& clearLabel, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    FormField* field() const { return field_; }
    QToolButton* pickButton() const { return pick_; }
    QToolButton* clearButton() const { return clear_; }

Q_SIGNALS:
    void pickRequested();
    // The user emptied the field.
    void cleared();

private:
    void updateClearButton();

    FormField* field_;
    QToolButton* pick_;
    QToolButton* clear_;
};
