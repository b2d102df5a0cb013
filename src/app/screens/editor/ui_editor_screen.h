#pragma once

#include "io/json.h"
#include "screens/editor/editor_screen.h"

#include <QMap>
#include <optional>

class FormField;
class QLabel;
class QVBoxLayout;
class SwitchRow;

// Edits the interface strings of one locale (its ui.json) as a form: a switch for every true or
// false value, a number field for every whole number, a text field for every text, and a
// read-only row for any other value, which is saved unchanged. It also sets the lesson set lock:
// the "Hide Export/Editor Options" switch and an optional unlock password, stored only as a
// fresh salt and its hash. Nothing is written before the save button.
class UiEditorScreen : public EditorScreen {
    Q_OBJECT

public:
    explicit UiEditorScreen(QString locale, QWidget* parent = nullptr);

    const QString& locale() const { return locale_; }
    bool isBusy() const { return busy_; }
    // The strings as edited, in the file's key order.
    const Json& editedStrings() const { return edited_; }
    FormField* passwordField() const { return password_; }
    SwitchRow* hideExportSwitch() const { return hideExport_; }
    // The row of a key (a FormField, a SwitchRow or an unsupported row); null when not shown.
    QWidget* rowFor(const QString& key) const { return rows_.value(key); }

    // Loads the strings of the locale; returns the error text when that failed.
    std::optional<QString> loadUiStrings();
    // Writes the edited strings (and a typed password); returns the error text when that failed.
    std::optional<QString> saveUiStringsChanges();

    static QString typeName(const Json& value);

protected:
    bool hasUnsavedChanges() const override;
    void showEvent(QShowEvent* event) override;

private:
    void initUiStrings();
    void rebuildForm();
    QWidget* makeRow(const std::string& key, const Json& value);
    void save();

    QString locale_;
    Json edited_ = Json::object();
    Json loaded_ = Json::object();
    bool busy_ = true;
    bool started_ = false;
    QWidget* progress_;
    QWidget* form_;
    QVBoxLayout* rowsLayout_;
    FormField* password_;
    SwitchRow* hideExport_;
    QMap<QString, QWidget*> rows_;
    QString savedPassword_;
};
