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

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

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
    connect(appBar_, &AppBar::backRequested, this, [this] { Navigator::of(this)->goBack(); });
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
    fieldLabel_->setBuddy(localeField_);
    body->addWidget(fieldLabel_);
    body->addSpacing(4);
    localeField_->setObjectName(QStringLiteral("localeField"));
    localeField_->setItemDelegate(new LocaleItemDelegate(localeField_));
    localeField_->setMinimumWidth(280);
    localeField_->setMinimumHeight(40);
    body->addWidget(localeField_);
    body->addSpacing(24);
    body->addWidget(unlockRow_);
    layout->addLayout(body, 1);
    connect(unlockRow_, &QPushButton::clicked, this, &SettingsScreen::openUnlockDialog);

    connect(localeField_, &QComboBox::activated, this,
            [this](int index) { saveLocaleOverride(localeField_->itemData(index).toString()); });
    connect(&LocalizationService::instance(), &LocalizationService::changed, this, &SettingsScreen::rebuildTexts);
    loadSettings();
}

void SettingsScreen::loadSettings()
{
    const LocalizationService& store = LocalizationService::instance();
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
    bool locked = false;
    try {
        locked = store.hideExport();
    } catch (const std::exception& error) {
        qWarning().noquote() << error.what();
    }
    unlockRow_->setText(store.getString(QStringLiteral("unlock_lessonset_title")));
    unlockRow_->setAccessibleName(unlockRow_->text());
    unlockRow_->setVisible(locked);
}

void SettingsScreen::openUnlockDialog()
{
    auto* dialog = new UnlockLessonSetDialog(this);
    connect(dialog, &UnlockLessonSetDialog::answered, this, [this](bool opens) {
        if (opens)
            unlockLessonSet();
        else
            MessageBar::show(this, LocalizationService::instance().getString(QStringLiteral("incorrect_password_snackbar")));
    });
    dialog->open();
}

void SettingsScreen::unlockLessonSet()
{
    LocalizationService& store = LocalizationService::instance();
    try {
        store.updateLessonSetSecurity(false, std::nullopt);
    } catch (const std::exception& error) {
        // The built-in set cannot be written; its lock, if any, stays.
        MessageBar::show(this, QString::fromUtf8(error.what()));
        return;
    }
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

void SettingsScreen::fillLocaleField()
{
    const QSignalBlocker blocker(localeField_);
    localeField_->clear();
    const LocalizationService& store = LocalizationService::instance();
    for (const auto& [code, name] : store.languageNames()) {
        localeField_->addItem(name, code);
        const int row = localeField_->count() - 1;
        const bool available = availableLocales_.contains(code);
        localeField_->setItemData(row, available, LocaleItemDelegate::kAvailableRole);
        localeField_->setItemData(row, available ? name + QStringLiteral(", available") : name,
                                  Qt::AccessibleTextRole);
    }
    // A code outside the table is shown by its code, so the field never claims another language.
    if (selectedLocale_ && localeField_->findData(*selectedLocale_) < 0)
        localeField_->addItem(*selectedLocale_, *selectedLocale_);
    localeField_->setCurrentIndex(selectedLocale_ ? localeField_->findData(*selectedLocale_) : -1);
}

void SettingsScreen::restoreLocale(const QString& locale)
{
    LocalizationService& store = LocalizationService::instance();
    try {
        store.switchLocale(locale);
    } catch (const LocaleNotFoundException&) {
        store.load(store.customBasePath());
    }
}

bool SettingsScreen::saveLocaleOverride(const QString& code)
{
    if (code.isEmpty())
        return false;
    StorageService& storage = StorageService::instance();
    LocalizationService& store = LocalizationService::instance();
    const std::optional<QString> previousOverride = storage.getLocaleOverride();
    const QString previousLocale = store.currentLocale();
    storage.setLocaleOverride(code);
    try {
        store.switchLocale(code);
    } catch (const LocaleNotFoundException& error) {
        // A failed switch leaves the store without strings and lessons: go back to the locale in
        // use, so the application stays usable, and keep showing the previous choice.
        qWarning().noquote() << error.what();
        if (previousOverride)
            storage.setLocaleOverride(*previousOverride);
        else
            storage.clearLocaleOverride();
        restoreLocale(previousLocale);
        fillLocaleField();
        return false;
    }
    selectedLocale_ = code;
    fillLocaleField();
    MessageBar::show(this, QStringLiteral("Locale set to ") + store.getFullLanguageName(code));
    return true;
}
