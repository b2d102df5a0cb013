/*
 * Lays out one titled list of an editor screen: a title row, the card list, and a label that
 * replaces the list while it has no rows. setItems switches between the list and the label.
 * addAddButton appends a button to the title row, forces that row visible and forwards its clicks
 * as addRequested. setFitToContents switches between a list that scrolls itself and one that grows
 * to fit its cards on a scrolling page.
 */
#include "widgets/editor_list_section.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/editor_list_view.h"
#include "widgets/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

EditorListSection::EditorListSection(const QString& title, const QString& emptyText, const QString& objectName,
                                     QWidget* parent)
    : QWidget(parent), name_(objectName), titleRow_(new QWidget(this)), title_(new QLabel(title, titleRow_)),
      list_(new EditorListView(this)), empty_(new QLabel(this)), emptyText_(emptyText)
{
    // Child object names are built from objectName plus a fixed suffix, so each part of the
    // section can be found by name.
    setObjectName(objectName + QStringLiteral("Section"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* row = new QHBoxLayout(titleRow_);
    row->setContentsMargins(16, 8, 12, 0);
    title_->setObjectName(objectName + QStringLiteral("Title"));
    title_->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    row->addWidget(title_, 1);
    titleRow_->setVisible(!title.isEmpty());
    layout->addWidget(titleRow_);

    list_->setObjectName(objectName + QStringLiteral("List"));
    // With no title, the object name stands in so the list still has an accessible name.
    list_->setAccessibleName(title.isEmpty() ? objectName : title);
    layout->addWidget(list_, 1);
    empty_->setObjectName(objectName + QStringLiteral("EmptyText"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setProperty("secondary", true);
    empty_->setWordWrap(true);
    empty_->setMinimumHeight(48);
    layout->addWidget(empty_, 1);
    // Starting with no items shows the empty text and hides the list.
    setItems({});
}

QToolButton* EditorListSection::addAddButton(const QString& tooltip)
{
    auto* add = new QToolButton(titleRow_);
    add->setObjectName(name_ + QStringLiteral("AddButton"));
    // This uses the same theme-dependent colour as the list's edit button.
    add->setIcon(IconMapper::uiIcon(QStringLiteral("add"), AppTheme::isDark() ? QColor(0x90, 0xCA, 0xF9) : AppTheme::kPrimaryDark, 24));
    add->setIconSize(QSize(24, 24));
    add->setAutoRaise(true);
    add->setToolTip(tooltip);
    add->setAccessibleName(tooltip);
    add->setCursor(Qt::PointingHandCursor);
    titleRow_->layout()->addWidget(add);
    titleRow_->show();
    connect(add, &QToolButton::clicked, this, &EditorListSection::addRequested);
    return add;
}

void EditorListSection::setItems(QList<EditorListItem> items)
{
    // none must be read before the move, since items is handed over to the list and no longer
    // usable afterwards.
    const bool none = items.isEmpty();
    list_->setItems(std::move(items));
    list_->setVisible(!none);
    ShownText::setLabel(empty_, none, emptyText_);
}

void EditorListSection::insertAboveList(QWidget* widget)
{
    // The widget takes the list's current place in the layout, pushing the list down below it. The
    // cast holds because the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(list_), widget);
}

void EditorListSection::setFitToContents(bool fit)
{
    list_->setFitToContents(fit);
    empty_->setAlignment(fit ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // On a form page the title lines up with the cards' left edge.
    titleRow_->layout()->setContentsMargins(fit ? 12 : 16, 8, 12, 0);
    // Only turning fit on sets the empty label's side margins; turning it off again leaves them in
    // place.
    if (fit)
        empty_->setContentsMargins(12, 0, 12, 0);
}
