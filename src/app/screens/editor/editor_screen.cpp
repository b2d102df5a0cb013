/*
 * The shared frame of the authoring screens. The constructor puts an app bar above body_.
 * scrollingPage adds a scrolling form page to the body on first use. addFloatingSaveButton places
 * a button over the content, outside any layout, and resizeEvent moves it to the bottom-right
 * corner on every resize. handleBack, from BackGuard, asks through a ConfirmDialog before unsaved
 * changes are dropped, and leave() pops the screen from its navigator.
 */
#include "screens/editor/editor_screen.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QKeySequence>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kSaveButtonSize = 56;
constexpr int kSaveButtonMargin = 16;
}  // namespace

EditorScreen::EditorScreen(const QString& title, const QString& objectName, QWidget* parent)
    : QWidget(parent), appBar_(new AppBar(title, this)), body_(new QVBoxLayout)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_->showBackButton();
    // A screen not yet inside a navigator ignores the back button.
    connect(appBar_, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar_);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    layout->addLayout(body_, 1);
}

QVBoxLayout* EditorScreen::scrollingPage()
{
    // Built only once; later calls return the same layout, so subclasses can call this freely.
    if (page_)
        return page_;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("editorPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#editorPage { background: transparent; }"));
    page_ = new QVBoxLayout(page);
    // The bottom padding is 16 + 56 + 16 = 88 px, so the last field can scroll clear of the
    // floating button.
    page_->setContentsMargins(16, 16, 16, 16 + kSaveButtonSize + kSaveButtonMargin);
    page_->setSpacing(12);
    page_->setAlignment(Qt::AlignTop);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("editorScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page);
    body_->addWidget(scroll_, 1);
    return page_;
}

QToolButton* EditorScreen::addFloatingSaveButton(const QString& tooltip)
{
    // A child of the screen but in no layout, so it floats above the scroll area and is placed by
    // hand.
    saveButton_ = new QToolButton(this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setIcon(IconMapper::uiIcon(QStringLiteral("save"), AppTheme::isDark() ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white), 24));
    saveButton_->setIconSize(QSize(24, 24));
    saveButton_->setFixedSize(kSaveButtonSize, kSaveButtonSize);
    saveButton_->setToolTip(tooltip + QStringLiteral(" (Ctrl+S)"));
    saveButton_->setAccessibleName(tooltip);
    saveButton_->setCursor(Qt::PointingHandCursor);
    saveButton_->setFocusPolicy(Qt::StrongFocus);
    const QColor background = AppTheme::isDark() ? QColor(0x64, 0xB5, 0xF6) : AppTheme::kPrimary;
    saveButton_->setStyleSheet(QStringLiteral("QToolButton#saveButton { background: %1; border: none; border-radius: 16px; }"
                                              "QToolButton#saveButton:hover { background: %2; }"
                                              "QToolButton#saveButton:focus { border: 2px solid %3; }")
                                   .arg(background.name(), background.darker(112).name(),
                                        AppTheme::isDark() ? QStringLiteral("#ffffff") : QStringLiteral("#0d47a1")));
    connect(saveButton_, &QToolButton::clicked, this, &EditorScreen::saveRequested);
    auto* shortcut = new QShortcut(QKeySequence::Save, this);
    // The shortcut fires only while the focus is inside this screen, not on screens stacked below
    // it.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &EditorScreen::saveRequested);
    placeSaveButton();
    saveButton_->show();
    saveButton_->raise();
    return saveButton_;
}

void EditorScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSaveButton();
}

void EditorScreen::placeSaveButton()
{
    if (!saveButton_)
        return;
    // For an 800×600 screen the button sits at (728, 528), 16 px from the right and bottom edges.
    saveButton_->move(width() - kSaveButtonSize - kSaveButtonMargin, height() - kSaveButtonSize - kSaveButtonMargin);
    // Raised again because widgets added after the button would otherwise cover it.
    saveButton_->raise();
}

void EditorScreen::showMessage(const QString& text)
{
    MessageBar::show(this, text);
}

void EditorScreen::leave(const QString& message)
{
    Navigator* navigator = Navigator::of(this);
    // Pops only when this screen is on top. A second call after the screen has left, or a call on
    // a screen with no navigator, does nothing.
    if (!navigator || navigator->top() != this)
        return;
    navigator->pop();
    // After pop, top() is the screen below, which receives the message.
    if (!message.isEmpty())
        MessageBar::show(navigator->top(), message);
}

// Returning true tells the caller that back was handled here; false lets the normal back action go
// ahead. If the question is already open, it returns true without opening a second one. Choosing
// "Discard" calls leave(); "Keep Editing" stays on the screen.
bool EditorScreen::handleBack()
{
    if (!hasUnsavedChanges())
        return false;
    if (discardDialog_)
        return true;
    discardDialog_ = new ConfirmDialog(QStringLiteral("Discard Changes?"),
                                       QStringLiteral("The changes on this screen have not been saved. "
                                                      "Leaving now discards them."),
                                       QStringLiteral("Keep Editing"), QStringLiteral("Discard"), this);
    discardDialog_->setObjectName(QStringLiteral("discardChangesDialog"));
    connect(discardDialog_, &QDialog::accepted, this, [this] { leave(); });
    discardDialog_->open();
    return true;
}
