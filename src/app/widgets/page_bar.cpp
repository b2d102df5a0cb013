/*
 * Builds a centred row: a previous button, a position label and a next button. The bar does not
 * keep track of the page itself. The buttons and two shortcuts that work across the whole window
 * only emit previousRequested or nextRequested. The owner then moves to the new page and calls
 * setPage, which rewrites the label and enables each button only where there is a page to go to.
 */
#include "widgets/page_bar.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

namespace {
// Both buttons share this look: the icon in the primary colour, with the name as the tooltip and
// the accessible name.
QToolButton* pageButton(const QString& icon, const QString& name, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(icon, AppTheme::kPrimary, 24));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
} // namespace

PageBar::PageBar(QWidget* parent)
    : QWidget(parent), previous_(pageButton(QStringLiteral("arrow_back"), QStringLiteral("Previous page"),
                                            QStringLiteral("previousPageButton"), this)),
      position_(new QLabel(this)),
      next_(pageButton(QStringLiteral("arrow_forward"), QStringLiteral("Next page"),
                       QStringLiteral("nextPageButton"), this))
{
    setObjectName(QStringLiteral("pageBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    // The stretches on both sides keep the three controls together in the middle.
    layout->addStretch(1);
    layout->addWidget(previous_);
    position_->setObjectName(QStringLiteral("pagePosition"));
    position_->setAlignment(Qt::AlignCenter);
    position_->setMinimumWidth(120);
    layout->addWidget(position_);
    layout->addWidget(next_);
    layout->addStretch(1);
    connect(previous_, &QToolButton::clicked, this, &PageBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &PageBar::nextRequested);

    // A window-wide shortcut fires even while this bar is hidden on a screen lower in the stack,
    // so the handler checks visibility and the button's enabled state before it emits.
    auto* backward = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    backward->setContext(Qt::WindowShortcut);
    connect(backward, &QShortcut::activated, this, [this] {
        if (isVisible() && previous_->isEnabled())
            Q_EMIT previousRequested();
    });
    auto* forward = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    forward->setContext(Qt::WindowShortcut);
    connect(forward, &QShortcut::activated, this, [this] {
        if (isVisible() && next_->isEnabled())
            Q_EMIT nextRequested();
    });
}

void PageBar::setPage(int page, int count)
{
    // The page counts from 0: page 1 of 7 shows "Page 2 of 7". Page 6 of 7 disables next, and page
    // 0 disables previous.
    position_->setText(QStringLiteral("Page %1 of %2").arg(page + 1).arg(count));
    // The label's accessible name follows its text, so a screen reader announces the current
    // position.
    position_->setAccessibleName(position_->text());
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < count);
}

QString PageBar::positionText() const
{
    return position_->text();
}
