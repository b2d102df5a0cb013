/*
 * Builds and runs the form that edits one locale's interface strings. The constructor lays out a
 * loading bar and a hidden form. The first showEvent defers loadUiStrings, which reads the
 * locale's strings from the shared LocalizationService into edited_ and loaded_, clears busy_ and
 * calls rebuildForm to make one row per key. Each row writes its changes straight into edited_,
 * and hasUnsavedChanges compares edited_ with loaded_. save, from the button or Ctrl+S, hands
 * edited_ plus any new salt and hash to the service and then makes both copies equal.
 */
#include "screens/editor/ui_editor_screen.h"

#include "services/localization_service.h"
#include "services/password_service.h"
#include "widgets/app_bar.h"
#include "widgets/concealable_widget.h"
#include "widgets/form_field.h"
#include "widgets/switch_row.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These keys are drawn by fixed widgets, not as rows; the salt and hash are never shown and pass
// through edits unchanged.
const std::string kHideExport = "hide_export";
const std::string kSalt = "unlock_password_salt";
const std::string kHash = "unlock_password_hash";

// The screen keeps no service of its own: loading and saving both go through this shared instance.
LocalizationService& store() { return LocalizationService::instance(); }

QString qtext(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

UiEditorScreen::UiEditorScreen(QString locale, QWidget* parent)
    : EditorScreen(QStringLiteral("Editing UI for ") + locale, QStringLiteral("uiEditorScreen"), parent),
      locale_(std::move(locale)), progress_(new ConcealableWidget), form_(new ConcealableWidget), rowsLayout_(new QVBoxLayout),
      password_(new FormField(QStringLiteral("Unlock Password (leave empty to keep current or remove)"),
                              QStringLiteral("unlockPassword"), FormField::Kind::Password)),
      hideExport_(new SwitchRow(QStringLiteral("Hide Export/Editor Options"), QStringLiteral("hideExportSwitch")))
{
    // The button and the shortcut both lead to save, which ignores them until the load has
    // finished.
    QToolButton* saveAction = appBar()->addAction(QStringLiteral("save"), QStringLiteral("Save UI strings"),
                                                  QStringLiteral("saveUiStringsButton"));
    connect(saveAction, &QToolButton::clicked, this, &UiEditorScreen::save);
    auto* shortcut = new QShortcut(QKeySequence::Save, this);
    // Ctrl+S fires only while focus is inside this screen.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &UiEditorScreen::save);

    auto* progressLayout = new QVBoxLayout(progress_);
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("loadingIndicator"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(160);
    bar->setAccessibleName(QStringLiteral("Loading"));
    progressLayout->addWidget(bar, 0, Qt::AlignCenter);
    body()->addWidget(progress_, 1);

    QVBoxLayout* page = scrollingPage();
    page->addWidget(form_);
    auto* formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(12);
    password_->setHelperText(QStringLiteral("Learners need it to unlock a locked lesson set in Settings. "
                                            "Only a salted hash of it is stored."));
    formLayout->addWidget(password_);
    formLayout->addWidget(hideExport_);
    // The hide switch writes into edited_ directly, so toggling it counts as an unsaved change
    // like any row.
    connect(hideExport_, &SwitchRow::toggled, this, [this](bool checked) { edited_[kHideExport] = checked; });
    rowsLayout_->setSpacing(12);
    formLayout->addLayout(rowsLayout_);
    scrollArea()->hide();
}

void UiEditorScreen::showEvent(QShowEvent* event)
{
    EditorScreen::showEvent(event);
    if (started_)
        return;
    // Only the first show starts a load; showing the screen again after hiding it keeps the
    // current edits.
    started_ = true;
    // A zero timer runs the load from the event loop after the show has finished, so the busy
    // indicator can appear first.
    QTimer::singleShot(0, this, &UiEditorScreen::initUiStrings);
}

void UiEditorScreen::initUiStrings()
{
    if (const std::optional<QString> failure = loadUiStrings())
        showMessage(QStringLiteral("Error loading UI strings: ") + *failure);
}

std::optional<QString> UiEditorScreen::loadUiStrings()
{
    std::optional<QString> failure;
    try {
        LocalizationService& service = store();
        service.load(service.customBasePath());
        // The reload picks the preferred locale; the strings edited are always those of ours.
        if (service.currentLocale() != locale_)
            service.switchLocale(locale_);
        edited_ = service.uiStrings();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // This runs on failure too: loaded_ takes whatever edited_ holds (the empty starting object if
    // nothing was read). A failed load therefore shows no unsaved changes, and the form still
    // replaces the loading bar.
    loaded_ = edited_;
    busy_ = false;
    rebuildForm();
    return failure;
}

void UiEditorScreen::rebuildForm()
{
    progress_->setVisible(busy_);
    scrollArea()->setVisible(!busy_);
    // Emptied before the widgets below are deleted, so rowFor never hands out a deleted row.
    rows_.clear();
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto hide = edited_.find(kHideExport);
    // Checked only for a real boolean true; a missing key, the string "true" or the number 1 all
    // leave it off.
    hideExport_->setChecked(hide != edited_.end() && hide->is_boolean() && hide->get<bool>());
    for (const auto& [key, value] : edited_.items()) {
        if (key == kHideExport || key == kSalt || key == kHash)
            continue;
        QWidget* row = makeRow(key, value);
        rows_.insert(qtext(key), row);
        rowsLayout_->addWidget(row);
    }
}

// Names a JSON value's kind for the unsupported-type row: objects, arrays, floats and null get
// friendly names, and any other kind falls back to the library's own type name.
QString UiEditorScreen::typeName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object:
        return QStringLiteral("object");
    case Json::value_t::array:
        return QStringLiteral("list");
    case Json::value_t::number_float:
        return QStringLiteral("decimal number");
    case Json::value_t::null:
        return QStringLiteral("null");
    default:
        return qtext(value.type_name());
    }
}

// Picks the widget from the value's JSON type: booleans become switches, whole numbers and texts
// become fields, and anything else becomes a read-only row. Object names are "ui_" plus the key,
// e.g. key "title" gives "ui_title", or "ui_titleRow" for a read-only row.
QWidget* UiEditorScreen::makeRow(const std::string& key, const Json& value)
{
    const QString name = qtext(key);
    const QString objectName = QStringLiteral("ui_") + name;
    if (value.is_boolean()) {
        auto* row = new SwitchRow(name, objectName);
        row->setChecked(value.get<bool>());
        connect(row, &SwitchRow::toggled, this, [this, key](bool checked) { edited_[key] = checked; });
        return row;
    }
    if (value.is_number_integer()) {
        auto* field = new FormField(name, objectName);
        field->setInputHints(Qt::ImhFormattedNumbersOnly);
        // Unsigned values print through quint64, so values above the qint64 range keep their
        // digits.
        field->setText(value.is_number_unsigned() ? QString::number(value.get<quint64>())
                                                  : QString::number(value.get<qint64>()));
        connect(field, &FormField::textEdited, this, [this, key, field](const QString& text) {
            bool ok = false;
            // Surrounding spaces are ignored: " 42 " stores 42, while "4.5" or an empty text fail
            // and leave the stored number as it was.
            const qint64 number = text.trimmed().toLongLong(&ok);
            if (ok)
                edited_[key] = number;
            // A text that is no whole number keeps the last number; say which one.
            field->setHelperText(ok ? QString()
                                    : QStringLiteral("Not a whole number: %1 is kept.").arg(qtext(edited_[key].dump())));
        });
        return field;
    }
    if (value.is_string()) {
        const QString text = qtext(value.get<std::string>());
        // The kind is fixed when the row is made: a text gets a multi-line field only if it held a
        // line break when loaded.
        const bool multiLine = text.contains(QLatin1Char('\n'));
        auto* field = new FormField(name, objectName, multiLine ? FormField::Kind::MultiLine : FormField::Kind::Line);
        field->setText(text);
        connect(field, &FormField::textEdited, this,
                [this, key](const QString& edited) { edited_[key] = edited.toStdString(); });
        return field;
    }
    // Objects, arrays, decimals and null get no editor; their value stays in edited_ untouched and
    // is saved back as loaded.
    auto* row = new QWidget;
    row->setObjectName(objectName + QStringLiteral("Row"));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    auto* title = new QLabel(name, row);
    title->setStyleSheet(QStringLiteral("font-size: 15px;"));
    auto* subtitle = new QLabel(QStringLiteral("Unsupported type: ") + typeName(value), row);
    subtitle->setObjectName(QStringLiteral("unsupportedType"));
    subtitle->setProperty("secondary", true);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    row->setAccessibleName(name);
    row->setAccessibleDescription(subtitle->text());
    return row;
}

// Dirty when any value differs from the last load or save, or when a typed password differs from
// the one last saved; an empty field never counts.
bool UiEditorScreen::hasUnsavedChanges() const
{
    const QString password = password_->text();
    return edited_ != loaded_ || (!password.isEmpty() && password != savedPassword_);
}

std::optional<QString> UiEditorScreen::saveUiStringsChanges()
{
    try {
        // Works on a copy, so a failed write leaves edited_ and loaded_ as they were and the
        // changes stay pending.
        Json strings = edited_;
        const QString password = password_->text();
        // An empty field leaves the loaded salt and hash in place; a typed password gets a freshly
        // generated salt on every save.
        if (!password.isEmpty()) {
            const QString salt = PasswordService::generateSalt();
            strings[kSalt] = salt.toStdString();
            strings[kHash] = PasswordService::hashPassword(password, salt).toStdString();
        }
        store().saveUiStrings(locale_, strings);
        edited_ = strings;
        loaded_ = strings;
        // Remembered so that the same text left in the field no longer counts as an unsaved
        // change.
        savedPassword_ = password;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

void UiEditorScreen::save()
{
    // Ignored before the load finishes, so the empty starting object is never handed to the
    // service as the locale's strings.
    if (busy_)
        return;
    if (const std::optional<QString> failure = saveUiStringsChanges())
        showMessage(QStringLiteral("Error saving UI strings: ") + *failure);
    else
        showMessage(QStringLiteral("UI strings saved successfully!"));
}
