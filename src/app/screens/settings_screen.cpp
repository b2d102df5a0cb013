/*
 * Shows and applies the interface locale. The constructor builds an app bar, a heading, a labelled
 * drop-down of languages and an unlock row. loadSettings then reads the stored override, or the
 * locale in use, and the locales the lesson set has. rebuildTexts fills every widget from the
 * localization store, and it is also connected to the store's changed signal, so a locale switch
 * re-translates the screen and refills the drop-down in place. A choice in the drop-down goes
 * through saveLocaleOverride, which stores it, switches the store and undoes both if the locale is
 * not found; a successful unlock replaces this screen on the navigator with a new one.
 */
#include "screens/settings_screen.h"

#include "screens/unlock_lesson_set_dialog.h"

#include "services/locale_not_found_exception.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "widgets/app_bar.h"
#include "widgets/drawer_entry.h"
#include "widgets/locale_item_delegate.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/shown_text.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

SettingsScreen::SettingsScreen(QWidget* parent)
    : QWidget(parent), appBar_(new AppBar(QString(), this)), heading_(new QLabel(this)), fieldLabel_(new QLabel(this)),
      localeField_(new QComboBox(this)),
      unlockRow_(new DrawerEntry(QStringLiteral("lock_open"), QString(), QStringLiteral("unlockLessonSetRow"), this))
{
    setObjectName(QStringLiteral("settingsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_->showBackButton();
    // Back goes through the navigator found from this widget; if there is none, the press does
    // nothing.
    connect(appBar_, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(0);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    heading_->setObjectName(QStringLiteral("localeHeading"));
    heading_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 500;"));
    body->addWidget(heading_);
    body->addSpacing(8);
    fieldLabel_->setObjectName(QStringLiteral("localeFieldLabel"));
    fieldLabel_->setProperty("secondary", true);
    // Ties the label to the drop-down, so a mnemonic in the label's text moves focus to the field.
    fieldLabel_->setBuddy(localeField_);
    body->addWidget(fieldLabel_);
    body->addSpacing(4);
    localeField_->setObjectName(QStringLiteral("localeField"));
    // The delegate is parented to the drop-down, which owns it and deletes it with itself.
    localeField_->setItemDelegate(new LocaleItemDelegate(localeField_));
    localeField_->setMinimumWidth(280);
    localeField_->setMinimumHeight(40);
    body->addWidget(localeField_);
    body->addSpacing(24);
    body->addWidget(unlockRow_);
    layout->addLayout(body, 1);
    connect(unlockRow_, &QPushButton::clicked, this, &SettingsScreen::openUnlockDialog);

    // activated fires on a user's choice, not on the setCurrentIndex calls in fillLocaleField, so
    // refilling the field never saves an override. What is saved is the item's data, the locale
    // code, not its shown name.
    connect(localeField_, &QComboBox::activated, this,
            [this](int index) { saveLocaleOverride(localeField_->itemData(index).toString()); });
    connect(&LocalizationService::instance(), &LocalizationService::changed, this, &SettingsScreen::rebuildTexts);
    // Runs last because rebuildTexts writes into every widget built above.
    loadSettings();
}

void SettingsScreen::loadSettings()
{
    const LocalizationService& store = LocalizationService::instance();
    // The stored override wins; without one, the field starts on the locale the store is using.
    selectedLocale_ = StorageService::instance().getLocaleOverride().value_or(store.currentLocale());
    availableLocales_ = store.getAvailableLocales();
    rebuildTexts();
}

void SettingsScreen::rebuildTexts()
{
    const LocalizationService& store = LocalizationService::instance();
    appBar_->setTitle(store.getString(QStringLiteral("settings_title")));
    heading_->setText(store.getString(QStringLiteral("locale_setting_label")));
    fieldLabel_->setText(store.getString(QStringLiteral("select_locale_label")));
    localeField_->setAccessibleName(fieldLabel_->text());
    fillLocaleField();
    refreshUnlockRow();
}

void SettingsScreen::refreshUnlockRow()
{
    const LocalizationService& store = LocalizationService::instance();
    // Stays false when hideExport throws, so a failing check hides the row and only logs a warning
    // instead of stopping the screen.
    bool locked = false;
    try {
        locked = store.hideExport();
    } catch (const std::exception& error) {
        qWarning().noquote() << error.what();
    }
    // A hidden row keeps no text: screen readers would still read it out.
    const QString title = locked ? store.getString(QStringLiteral("unlock_lessonset_title")) : QString();
    unlockRow_->setText(title);
    ShownText::setNamed(unlockRow_, locked, title);
}

void SettingsScreen::openUnlockDialog()
{
    auto* dialog = new UnlockLessonSetDialog(this);
    // opens reports whether the password was accepted; a wrong one only shows a message and leaves
    // the lesson set as it was.
    connect(dialog, &UnlockLessonSetDialog::answered, this, [this](bool opens) {
        if (opens)
            unlockLessonSet();
        else
            MessageBar::show(this, LocalizationService::instance().getString(QStringLiteral("incorrect_password_snackbar")));
    });
    // open() returns at once; the answer arrives later through the answered signal handled above.
    dialog->open();
}

void SettingsScreen::unlockLessonSet()
{
    LocalizationService& store = LocalizationService::instance();
    try {
        // Any std::exception from the store is shown to the learner as its own text, and the
        // screen stays as it is.
        store.updateLessonSetSecurity(false, std::nullopt);
    } catch (const std::exception& error) {
        // The built-in set cannot be written; its lock, if any, stays.
        MessageBar::show(this, QString::fromUtf8(error.what()));
        return;
    }
    // The message and the navigator are taken before pop, and after pop only these locals are
    // used, never a member of this screen.
    const QString message = store.getString(QStringLiteral("lessonset_unlocked_snackbar"));
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    // A fresh screen, shown without the unlock row.
    navigator->pop();
    auto* reopened = new SettingsScreen;
    navigator->push(reopened);
    MessageBar::show(reopened, message);
}

// Brings the drop-down's items and current item in line with the language table. Items are
// changed in place, never cleared: this runs while the drop-down is still delivering the choice
// that led here, and its list (and what screen readers hold of it) must stay valid.
void SettingsScreen::fillLocaleField()
{
    // Blocks every signal of the drop-down until the function returns, so the item edits and
    // setCurrentIndex below reach none of this screen's handlers.
    const QSignalBlocker blocker(localeField_);
    QList<QPair<QString, QString>> entries = LocalizationService::instance().languageNames();
    // A code outside the table is shown by its code, so the field never claims another language.
    if (selectedLocale_ && std::none_of(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.first == *selectedLocale_; }))
        entries.append({*selectedLocale_, *selectedLocale_});

    // Surplus items go from the end only, so the rows that remain keep their indexes; with five
    // items and four entries, only index 4 is removed.
    while (localeField_->count() > entries.size())
        localeField_->removeItem(localeField_->count() - 1);
    for (qsizetype row = 0; row < entries.size(); ++row) {
        const auto& [code, name] = entries.at(row);
        const int index = static_cast<int>(row);
        // A missing row is appended; the checks below then find it already equal and change
        // nothing.
        if (index >= localeField_->count())
            localeField_->addItem(name, code);
        // Each role is written only when it differs, so a row that has not changed is left
        // untouched.
        if (localeField_->itemText(index) != name)
            localeField_->setItemText(index, name);
        if (localeField_->itemData(index) != code)
            localeField_->setItemData(index, code);
        const bool available = availableLocales_.contains(code);
        if (localeField_->itemData(index, LocaleItemDelegate::kAvailableRole) != available)
            localeField_->setItemData(index, available, LocaleItemDelegate::kAvailableRole);
        const QString spoken = available ? name + QStringLiteral(", available") : name;
        if (localeField_->itemData(index, Qt::AccessibleTextRole) != spoken)
            localeField_->setItemData(index, spoken, Qt::AccessibleTextRole);
    }
    // findData gives -1 when no item has the code, and -1 is also used when nothing is selected;
    // setCurrentIndex(-1) leaves the field with no current item.
    const int current = selectedLocale_ ? localeField_->findData(*selectedLocale_) : -1;
    if (localeField_->currentIndex() != current)
        localeField_->setCurrentIndex(current);
}

bool SettingsScreen::saveLocaleOverride(const QString& code)
{
    // An item without a code saves nothing and changes nothing.
    if (code.isEmpty())
        return false;
    StorageService& storage = StorageService::instance();
    LocalizationService& store = LocalizationService::instance();
    // The previous override and selection are kept so a failed switch can restore both exactly,
    // including the case of no override at all.
    const std::optional<QString> previousOverride = storage.getLocaleOverride();
    const std::optional<QString> previousSelection = selectedLocale_;
    storage.setLocaleOverride(code);
    // Chosen before the switch, so that the screens the switch refreshes (this one too) show it.
    selectedLocale_ = code;
    try {
        store.switchLocale(code);
    } catch (const LocaleNotFoundException& error) {
        // The store keeps the locale in use; so does the preference, and the field goes back to
        // showing the previous choice.
        qWarning().noquote() << error.what();
        selectedLocale_ = previousSelection;
        if (previousOverride)
            storage.setLocaleOverride(*previousOverride);
        else
            storage.clearLocaleOverride();
        fillLocaleField();
        return false;
    }
    fillLocaleField();
    // The confirmation uses the store's full language name for the code.
    MessageBar::show(this, QStringLiteral("Locale set to ") + store.getFullLanguageName(code));
    return true;
}
