#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class AppBar;

// The interface language: every language of the table in a drop-down, the ones the lesson set has
// strings for in green with a check mark. Choosing one stores it as the locale override and
// switches the lesson set to it. While the lesson set is locked, a row below unlocks it with its
// unlock password; the screen then opens afresh, without the row.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    const std::optional<QString>& selectedLocale() const { return selectedLocale_; }
    const QStringList& availableLocales() const { return availableLocales_; }
    QComboBox* localeField() const { return localeField_; }
    // The unlock row; hidden while the lesson set is not locked.
    QPushButton* unlockRow() const { return unlockRow_; }

    // Applies a chosen locale; returns false (and changes nothing shown) when the switch fails.
    bool saveLocaleOverride(const QString& code);

private:
    void loadSettings();
    void rebuildTexts();
    void fillLocaleField();
    void refreshUnlockRow();
    void openUnlockDialog();
    void unlockLessonSet();

    AppBar* appBar_;
    QLabel* heading_;
    QLabel* fieldLabel_;
    QComboBox* localeField_;
    QPushButton* unlockRow_;
    std::optional<QString> selectedLocale_;
    QStringList availableLocales_;
};
