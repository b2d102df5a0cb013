/*
 * Builds the top screen of the lesson set editor: an app bar with a locale selector, a collapsible
 * card of set-wide options, a read-only notice and the current locale's lessons. All data comes
 * from the LocalizationService singleton. rebuild redraws the title, notice, selector and list
 * from it, both on each changed signal and whenever this screen returns to the top of the
 * navigator. Locale choices go through changeLocale, which offers to install a locale the store
 * cannot find. Deleting a lesson and resetting the set both ask first in a ConfirmDialog.
 */
#include "screens/editor/lesson_list_editor_screen.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "screens/editor/lesson_editor_screen.h"
#include "screens/editor/lesson_sharing_dialogs.h"
#include "screens/editor/ui_editor_screen.h"
#include "screens/error_loading_lessons_dialog.h"
#include "services/installed_lesson_set.h"
#include "services/locale_not_found_exception.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_dialog.h"
#include "widgets/editor_list_section.h"
#include "widgets/editor_list_view.h"
#include "widgets/locale_item_delegate.h"
#include "widgets/navigator.h"
#include "widgets/option_tile.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The locale the editor opens on and the one a reset switches to.
const QString kEnglish = QStringLiteral("en");
// Accent colour for exam lessons in the list; every other lesson gets a default QColor.
const QColor kExamOrange(0xF5, 0x7C, 0x00);

LocalizationService& store() { return LocalizationService::instance(); }

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }
}  // namespace

LessonListEditorScreen::LessonListEditorScreen(QWidget* parent)
    : EditorScreen(QString(), QStringLiteral("lessonListEditorScreen"), parent), localeSelector_(new QComboBox)
{
    auto* languageIcon = new QLabel;
    languageIcon->setPixmap(IconMapper::uiIcon(QStringLiteral("language"), Qt::white, 24).pixmap(24, 24));
    languageIcon->setAccessibleName(QStringLiteral("Locale"));
    appBar()->addTrailingWidget(languageIcon);
    localeSelector_->setObjectName(QStringLiteral("localeSelector"));
    localeSelector_->setAccessibleName(QStringLiteral("Locale"));
    localeSelector_->setToolTip(QStringLiteral("Locale to edit"));
    localeSelector_->setItemDelegate(new LocaleItemDelegate(localeSelector_));
    // The selector widens to fit the longest language name it holds.
    localeSelector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    localeSelector_->setStyleSheet(QStringLiteral(
        "QComboBox#localeSelector { background: transparent; color: white; border: none; font-size: 15px; "
        "padding: 4px 28px 4px 4px; }"
        "QComboBox#localeSelector:focus { background: rgba(255,255,255,50); border-radius: 4px; }"
        "QComboBox#localeSelector::down-arrow { image: url(:/icons/theme/arrow_drop_down_white.svg); }"));
    appBar()->addTrailingWidget(localeSelector_);
    // activated is emitted only for a user's choice, not for setCurrentIndex, so refilling the
    // selector never starts a locale switch. The index is mapped to the locale code stored as item
    // data.
    connect(localeSelector_, &QComboBox::activated, this,
            [this](int index) { changeLocale(localeSelector_->itemData(index).toString()); });

    QVBoxLayout* column = body();
    column->addWidget(buildOptionsCard());
    readOnlyNotice_ = new QLabel(QStringLiteral("The built-in lesson set cannot be changed. \"Reset Lesson Set\" makes "
                                                "an editable copy of its English lessons."));
    readOnlyNotice_->setObjectName(QStringLiteral("readOnlyNotice"));
    readOnlyNotice_->setWordWrap(true);
    readOnlyNotice_->setContentsMargins(28, 4, 28, 4);
    // The notice colour is chosen once, from the theme active when the screen is built.
    readOnlyNotice_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::isDark() ? "#FFB74D" : "#E65100"));
    column->addWidget(readOnlyNotice_);

    lessons_ = new EditorListSection(QString(), QStringLiteral("No lessons found for this locale."),
                                     QStringLiteral("lessons"));
    lessons_->list()->setAccessibleName(QStringLiteral("Lessons"));
    // Rows index shownLessons_, the snapshot taken by fillLessons. Activation and the edit button
    // both open the lesson editor.
    connect(lessons_->list(), &EditorListView::rowActivated, this, &LessonListEditorScreen::openLesson);
    connect(lessons_->list(), &EditorListView::editRequested, this, &LessonListEditorScreen::openLesson);
    connect(lessons_->list(), &EditorListView::deleteRequested, this, &LessonListEditorScreen::confirmAndDeleteLesson);
    column->addSpacing(4);
    column->addWidget(lessons_, 1);

    // Opening: the installed locales, then the set on English, whatever was active before. A
    // store that already shows English is not read again: with thousands of lessons that would
    // cost the author a noticeable wait for the very same list.
    loadAvailableLocales();
    try {
        if (store().currentLocale() != kEnglish || store().uiStrings().empty())
            store().switchLocale(kEnglish);
        // Set only when English was opened, or was already open; showEvent offers the logged
        // loading errors only in that case.
        openedOnEnglish_ = true;
    } catch (const std::exception& error) {
        qWarning().noquote() << "The lesson set editor cannot open English:" << errorText(error);
    }
    // The connection is made after the initial switch, so that switch does not reach rebuild, and
    // the first draw is done by the explicit call below.
    connect(&store(), &LocalizationService::changed, this, &LessonListEditorScreen::rebuild);
    rebuild();
}

QWidget* LessonListEditorScreen::buildOptionsCard()
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("lessonSetOptionsCard"));
    card->setProperty("card", true);
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(12, 12, 12, 4);
    // The card sits inside a plain holder widget so that the 12-pixel margins surround the card
    // itself.
    auto* holder = new QWidget;
    holder->setLayout(outer);
    outer->addWidget(card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);

    auto* header = new OptionTile(QStringLiteral("settings"), QStringLiteral("Edit LessonSet Options"),
                                  QStringLiteral("lessonSetOptionsHeader"));
    // The header is a toggle whose checked state means expanded; it starts unchecked to match the
    // collapsed body below.
    header->setCheckable(true);
    header->setChecked(false);
    header->setAccessibleDescription(QStringLiteral("Expands or collapses the lesson set options"));
    // The chevron is a child of the header and lets mouse events through, so clicking it still
    // toggles the header.
    auto* chevron = new QLabel(header);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->layout()->addWidget(chevron);
    layout->addWidget(header);

    optionsBody_ = new QWidget;
    optionsBody_->setObjectName(QStringLiteral("lessonSetOptions"));
    auto* options = new QVBoxLayout(optionsBody_);
    options->setContentsMargins(16, 0, 0, 4);
    options->setSpacing(0);
    uiStringsEntry_ = new OptionTile(QStringLiteral("translate"), QStringLiteral("Edit UI Strings"),
                                     QStringLiteral("editUiStringsEntry"));
    // The UI string editor is opened for the locale current at the time of the click, not at the
    // time the card was built.
    connect(uiStringsEntry_, &OptionTile::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(new UiEditorScreen(store().currentLocale()));
    });
    options->addWidget(uiStringsEntry_);
    auto* add = new OptionTile(QStringLiteral("add"), QStringLiteral("Add New Lesson"), QStringLiteral("addLessonEntry"));
    // A fresh unsaved lesson goes straight to the lesson editor; the list gains it only after that
    // editor saves it.
    connect(add, &OptionTile::clicked, this, [this] { openLessonEditor(newLesson()); });
    options->addWidget(add);
    auto* reset = new OptionTile(QStringLiteral("restore"), QStringLiteral("Reset Lesson Set"),
                                 QStringLiteral("resetLessonSetEntry"));
    reset->setSubtitle(QStringLiteral("Delete all custom lessons and restore default English lessons."));
    connect(reset, &OptionTile::clicked, this, &LessonListEditorScreen::resetLessonSet);
    options->addWidget(reset);
    // Sharing through the lesson server: shown once its dialogs exist.
    if (const LessonSharingDialogs::OpenShare share = LessonSharingDialogs::shareLesson()) {
        auto* entry = new OptionTile(QStringLiteral("share"), QStringLiteral("Share Lesson"), QStringLiteral("shareLessonEntry"));
        // The locale is read when the entry is clicked, so sharing always uses the locale shown at
        // that moment.
        connect(entry, &OptionTile::clicked, this, [this, share] { share(this, store().currentLocale()); });
        options->addWidget(entry);
    }
    if (const LessonSharingDialogs::OpenDelete withdraw = LessonSharingDialogs::deleteLesson()) {
        auto* entry = new OptionTile(QStringLiteral("cloud_off"), QStringLiteral("Delete Lesson"),
                                     QStringLiteral("deleteSharedLessonEntry"));
        connect(entry, &OptionTile::clicked, this, [this, withdraw] { withdraw(this); });
        options->addWidget(entry);
    }
    layout->addWidget(optionsBody_);

    // Expanding or collapsing shows or hides the option entries and swaps the chevron icon;
    // calling it with false draws the initial collapsed state.
    const auto showOptions = [this, chevron](bool expanded) {
        optionsBody_->setVisible(expanded);
        chevron->setPixmap(IconMapper::uiIcon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                              AppTheme::secondaryTextColor(), 24)
                               .pixmap(24, 24));
    };
    showOptions(false);
    connect(header, &OptionTile::toggled, this, showOptions);
    return holder;
}

void LessonListEditorScreen::showEvent(QShowEvent* event)
{
    EditorScreen::showEvent(event);
    // The setup below runs only on the first show; later shows do nothing beyond the base class.
    if (firstShown_)
        return;
    firstShown_ = true;
    // Editors above may have reloaded the set without a notification; redraw on coming back.
    if (Navigator* navigator = Navigator::of(this)) {
        // When this screen becomes the top again, an editor above it has been closed, so the list
        // is rebuilt from the store.
        connect(navigator, &Navigator::topChanged, this, [this](QWidget* top) {
            if (top == this)
                rebuild();
        });
    }
    // After the first frame, so that the dialog opens over the screen.
    QTimer::singleShot(0, this, [this] {
        if (openedOnEnglish_)
            ErrorLoadingLessonsDialog::showLoggedErrors(this);
    });
}

void LessonListEditorScreen::loadAvailableLocales()
{
    // installedLocales_ drives both the sort rank and the installed marks in the selector, so it
    // is read again after each switch, install or reset.
    installedLocales_ = store().getAvailableLocales();
    fillLocaleSelector();
}

void LessonListEditorScreen::rebuild()
{
    const QString locale = store().currentLocale();
    appBar()->setTitle(QStringLiteral("Editing Lessons for ") + locale);
    uiStringsEntry_->setSubtitle(QStringLiteral("Edit UI strings for ") + locale);
    // Without a custom base path, the store is reading the built-in set, and the notice explaining
    // that it is read-only is shown.
    readOnlyNotice_->setVisible(!store().customBasePath().has_value());
    fillLocaleSelector();
    fillLessons();
}

EditorListView* LessonListEditorScreen::lessonList() const { return lessons_->list(); }

// The locale codes in the order the selector shows them, read from each item's data.
QStringList LessonListEditorScreen::localeOrder() const
{
    QStringList codes;
    for (int row = 0; row < localeSelector_->count(); ++row)
        codes.append(localeSelector_->itemData(row).toString());
    return codes;
}

void LessonListEditorScreen::fillLocaleSelector()
{
    const QString current = store().currentLocale();
    QList<QPair<QString, QString>> languages = store().languageNames();
    // The current locale first, then the installed ones, each group by code.
    std::stable_sort(languages.begin(), languages.end(), [&](const auto& a, const auto& b) {
        const auto rank = [&](const QString& code) {
            return code == current ? 0 : (installedLocales_.contains(code) ? 1 : 2);
        };
        const int rankA = rank(a.first);
        const int rankB = rank(b.first);
        // With current fr and installed de and en, the order is fr, de, en, then every uninstalled
        // code sorted by code. stable_sort keeps the store's order only for equal codes.
        return rankA != rankB ? rankA < rankB : a.first < b.first;
    });
    // Signals stay blocked while the items are replaced and the current index is set, so no slot
    // sees the emptied or half-filled selector.
    const QSignalBlocker blocker(localeSelector_);
    localeSelector_->clear();
    for (const auto& [code, name] : languages) {
        localeSelector_->addItem(name, code);
        const int row = localeSelector_->count() - 1;
        const bool installed = installedLocales_.contains(code);
        // The delegate reads the installed flag from kAvailableRole, and screen readers hear ",
        // installed" after the language name.
        localeSelector_->setItemData(row, installed, LocaleItemDelegate::kAvailableRole);
        localeSelector_->setItemData(row, installed ? name + QStringLiteral(", installed") : name, Qt::AccessibleTextRole);
    }
    // findData gives -1 when the current locale has no entry among the language names, which
    // leaves the selector with no current item.
    localeSelector_->setCurrentIndex(localeSelector_->findData(current));
}

void LessonListEditorScreen::fillLessons()
{
    // The shared pointers are kept so that row numbers coming from the view map to the lessons as
    // drawn until the next fillLessons.
    shownLessons_ = store().lessons();
    QList<EditorListItem> items;
    items.reserve(shownLessons_.size());
    for (const std::shared_ptr<Lesson>& lesson : shownLessons_)
        items.append({lesson->lessonName, lesson->shortDescription, lesson->iconName,
                      lesson->isExamLesson() ? kExamOrange : QColor()});
    lessons_->setItems(std::move(items));
}

Lesson LessonListEditorScreen::newLesson()
{
    Lesson lesson;
    // The id is new_lesson_ followed by the current millisecond count, so each new lesson made at
    // a different moment gets a different id.
    lesson.lessonId = QStringLiteral("new_lesson_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    lesson.lessonName = QStringLiteral("New Lesson");
    lesson.sortOrder = 999;
    return lesson;
}

void LessonListEditorScreen::openLesson(int row)
{
    // Rows outside the snapshot are ignored.
    if (row >= 0 && row < shownLessons_.size())
        openLessonEditor(*shownLessons_.at(row));
}

void LessonListEditorScreen::openLessonEditor(const Lesson& lesson)
{
    // Nothing happens without a navigator; otherwise the lesson editor is pushed for the store's
    // current locale.
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new LessonEditorScreen(lesson, store().currentLocale()));
}

// ---------------------------------------------------------------------------------------------
// Locales

void LessonListEditorScreen::changeLocale(const QString& code)
{
    // An empty code comes from an item without data and changes nothing.
    if (code.isEmpty())
        return;
    const QString previous = store().currentLocale();
    try {
        store().switchLocale(code);
    } catch (const LocaleNotFoundException&) {
        offerLocaleInstall(code, previous);
        return;
    } catch (const std::exception& error) {
        // Other failures are only reported; the locale list is still read again below.
        showMessage(QStringLiteral("Failed to switch locale: ") + errorText(error));
    }
    loadAvailableLocales();
}

void LessonListEditorScreen::offerLocaleInstall(const QString& code, const QString& previous)
{
    auto* dialog = new ConfirmDialog(QStringLiteral("Locale Not Found"),
                                     QStringLiteral("This localization (%1) does not exist. Would you like to install it?")
                                         .arg(code),
                                     QStringLiteral("Cancel"), QStringLiteral("Install"), this);
    dialog->setObjectName(QStringLiteral("localeNotFoundDialog"));
    // finished covers accepting, cancelling and closing the dialog, so any answer other than
    // Install switches back to the previous locale.
    connect(dialog, &QDialog::finished, this, [this, code, previous](int answer) {
        if (answer == QDialog::Accepted)
            installLocale(code, previous);
        else
            returnToLocale(previous);
        loadAvailableLocales();
    });
    dialog->open();
}

void LessonListEditorScreen::installLocale(const QString& code, const QString& previous)
{
    // If either installing or switching throws, the error is shown and the store goes back to the
    // locale that was current before the choice.
    try {
        store().installLocale(code, store().getFullLanguageName(code));
        store().switchLocale(code);
        showMessage(QStringLiteral("Locale %1 installed successfully!").arg(code.toUpper()));
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("Failed to install locale: ") + errorText(error));
        returnToLocale(previous);
    }
}

void LessonListEditorScreen::returnToLocale(const QString& previous)
{
    try {
        // When even the previous locale cannot be opened, rebuild redraws the screen from whatever
        // the store now holds.
        store().switchLocale(previous);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Cannot return to the locale" << previous << ":" << errorText(error);
        rebuild();
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting and resetting

void LessonListEditorScreen::confirmAndDeleteLesson(int row)
{
    if (row < 0 || row >= shownLessons_.size())
        return;
    // The lesson is held as a shared pointer, so the confirm slot still has it even if the list is
    // rebuilt while the dialog is open.
    const std::shared_ptr<Lesson> lesson = shownLessons_.at(row);
    auto* dialog = new ConfirmDialog(QStringLiteral("Confirm Deletion"),
                                     QStringLiteral("Are you sure you want to delete \"%1\"?").arg(lesson->lessonName),
                                     QStringLiteral("Cancel"), QStringLiteral("Delete"), this);
    dialog->setObjectName(QStringLiteral("confirmDeletionDialog"));
    connect(dialog, &QDialog::accepted, this, [this, lesson] {
        // The locale is read when Delete is pressed; it names the folder in the message below.
        const QString locale = store().currentLocale();
        try {
            store().deleteLesson(lesson->lessonId, locale);
        } catch (const std::exception& error) {
            showMessage(QStringLiteral("Failed to delete lesson: ") + errorText(error));
            return;
        }
        // The store keeps a lesson whose file has gone from the folder behind the editor's back.
        const auto& remaining = store().lessons();
        if (std::any_of(remaining.begin(), remaining.end(),
                        [&](const std::shared_ptr<Lesson>& kept) { return kept->lessonId == lesson->lessonId; }))
            showMessage(QStringLiteral("Lesson not deleted: its file is no longer in the folder %1.").arg(locale));
    });
    dialog->open();
}

void LessonListEditorScreen::resetLessonSet()
{
    auto* dialog = new ConfirmDialog(QStringLiteral("Confirm Reset"),
                                     QStringLiteral("Are you sure you want to reset the lesson set? This will delete all "
                                                    "custom lessons and restore the default English lesson set."),
                                     QStringLiteral("Cancel"), QStringLiteral("Reset"), this);
    dialog->setObjectName(QStringLiteral("confirmResetDialog"));
    // runReset runs only when the user presses Reset; cancelling leaves everything as it was.
    connect(dialog, &QDialog::accepted, this, &LessonListEditorScreen::runReset);
    dialog->open();
}

// The new set is built beside "lessonsets" and swapped in only when complete, so a failure
// leaves the previous set as it was.
void LessonListEditorScreen::runReset()
{
    try {
        // The steps run in order: install the built-in English set, clear all scores, load the new
        // folder, record it as the custom set path, then switch to English. A throw at any step
        // skips the steps after it and is reported.
        InstalledLessonSet::installBuiltInEnglish();
        const QString target = InstalledLessonSet::folder();
        StorageService::instance().resetAllScores();
        store().load(target);
        StorageService::instance().setCustomLessonSetPath(target);
        store().switchLocale(kEnglish);
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("Failed to reset lesson set: ") + errorText(error));
        return;
    }
    // The installed locales are read again because the new set may hold different ones than the
    // set it replaced.
    loadAvailableLocales();
    showMessage(QStringLiteral("Lesson set reset successfully!"));
}
